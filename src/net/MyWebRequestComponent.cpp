/*
 * Keeps each request as a record in requestCallbackCache, under an id of its own, until its
 * outcome is delivered or it is removed. Framework events are matched to a record by FindSend; a
 * failure may go back into Send, otherwise the outcome passes through Deliver to DeliverNow.
 * During a pause outcomes wait in m_WaitingDatasCache, which update drains after the resume. A
 * record leaves the map before a callback it carries runs, so callbacks may add or remove
 * requests. init has to run first, as it makes the event subscription.
 */
#include "net/MyWebRequestComponent.h"

#include "shell/GameEntry.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

// Shared by all instances and counted up from 0, so -1 stays free to mean no request.
int MyWebRequestComponent::_staticId = 0;

// Returns the record to its initial values. Emptying the two callbacks also releases what they
// captured, and RequestId -1 marks a record with no send to remove.
void MyWebRequestComponent::WebRequestData::Clear() {
  QV_HOOK(this);
  Id = -1;
  RequestId = -1;
  Times = 0;
  LimitTimes = 0;
  Url.clear();
  PostData.clear();
  Timeout = 0.0;
  callback = nullptr;
  onRemoved = nullptr;
}

MyWebRequestComponent::MyWebRequestComponent(platform::WebRequestComponent* webRequest,
                                             platform::EventComponent* events)
    : m_WebRequest(webRequest), m_Events(events) {
  m_SuccessHandler = platform::EventHandler::member<&MyWebRequestComponent::OnWebRequestSuccess>(this);
  m_FailureHandler = platform::EventHandler::member<&MyWebRequestComponent::OnWebRequestFailure>(this);
}

MyWebRequestComponent::~MyWebRequestComponent() {
  Unsubscribe();
}

void MyWebRequestComponent::init() {
  QV_HOOK(this);
  // The entry object's table is filled before the components initialise.
  if (m_WebRequest == nullptr) m_WebRequest = GameEntry::WebRequest();
  if (m_Events == nullptr) m_Events = GameEntry::Event();
  m_IsPauseAllRequest = false;
  requestCallbackCache.clear();
  m_WaitingDatasCache.clear();
  Subscribe();
}

void MyWebRequestComponent::shutdown() {
  QV_HOOK(this);
  // Requests still in flight end without an outcome, as if removed: their senders close what
  // they opened (busy overlay, pooled request objects).
  std::map<int, platform::Ref<WebRequestData>> inFlight = std::move(requestCallbackCache);
  // A moved-from map has no guaranteed content, so it is cleared explicitly. An onRemoved callback
  // that calls Remove for one of these ids then finds nothing.
  requestCallbackCache.clear();
  m_WaitingDatasCache.clear();
  for (auto& [id, data] : inFlight) {
    if (m_WebRequest != nullptr && data->RequestId >= 0) m_WebRequest->removeWebRequest(data->RequestId);
    RemovedCallback onRemoved = std::move(data->onRemoved);
    data.reset();
    if (onRemoved) onRemoved();
  }
  Unsubscribe();
}

// Does nothing when already subscribed, so a repeated init does not register the handlers twice.
void MyWebRequestComponent::Subscribe() {
  QV_HOOK(this);
  if (m_Subscribed || m_Events == nullptr) return;
  m_Events->Subscribe(platform::WebRequestSuccessEventArgs::EventId, m_SuccessHandler);
  m_Events->Subscribe(platform::WebRequestFailureEventArgs::EventId, m_FailureHandler);
  m_Subscribed = true;
}

// Runs from both shutdown and the destructor; m_Subscribed makes the second call a no-op.
void MyWebRequestComponent::Unsubscribe() {
  QV_HOOK(this);
  if (!m_Subscribed || m_Events == nullptr) return;
  if (m_Events->Check(platform::WebRequestSuccessEventArgs::EventId, m_SuccessHandler)) {
    m_Events->Unsubscribe(platform::WebRequestSuccessEventArgs::EventId, m_SuccessHandler);
  }
  if (m_Events->Check(platform::WebRequestFailureEventArgs::EventId, m_FailureHandler)) {
    m_Events->Unsubscribe(platform::WebRequestFailureEventArgs::EventId, m_FailureHandler);
  }
  m_Subscribed = false;
}

platform::WebRequestComponent* MyWebRequestComponent::WebRequest() const {
  QV_HOOK(this);
  return m_WebRequest;
}

int MyWebRequestComponent::AddWebRequest(const std::string& url, const Bytes& postData, Callback callback,
                                         int limitTimes, RemovedCallback onRemoved) {
  QV_HOOK(this, url, postData, callback, limitTimes, onRemoved);
  platform::Ref<WebRequestData> data = platform::ReferencePool::acquire<WebRequestData>();
  data->Id = _staticId++;
  data->Times = 0;
  data->LimitTimes = limitTimes;
  data->Url = url;
  data->PostData = postData;
  data->Timeout = m_WebRequest != nullptr ? m_WebRequest->timeout()
                                          : platform::WebRequestComponent::kDefaultTimeoutSeconds;
  data->callback = std::move(callback);
  data->onRemoved = std::move(onRemoved);
  // Copied out because Send can finish the request before it returns: with no agent and no pause,
  // the callback runs inside this call and the record is gone afterwards.
  const int id = data->Id;
  WebRequestData& record = *data;
  // Stored before the send, because DeliverNow drops an outcome whose id is not in the map.
  requestCallbackCache.emplace(id, std::move(data));
  Send(record);
  return id;
}

// Makes one attempt, the first or a resend, and stores its serial so that events of earlier
// attempts no longer match. Deliver may release the record, so data must not be touched after that
// call.
void MyWebRequestComponent::Send(WebRequestData& data) {
  QV_HOOK(this, data);
  const int serial = m_WebRequest != nullptr
                         ? m_WebRequest->addWebRequest(data.Url, data.PostData, std::any(SendTag{data.Id}), data.Timeout)
                         : -1;
  data.RequestId = serial;
  data.Times += 1;
  if (serial < 0) {
    // Nothing can carry the request: it fails at once, like a transport failure that no resend
    // can mend.
    platform::log::error("Web request could not be queued (no web-request agent): " + data.Url);
    Deliver(data.Id, std::nullopt, "No web-request agent", false);
  }
}

void MyWebRequestComponent::Remove(int id) {
  QV_HOOK(this, id);
  auto it = requestCallbackCache.find(id);
  if (it == requestCallbackCache.end()) return;
  platform::Ref<WebRequestData> data = std::move(it->second);
  // Erased first, so that nothing triggered by the removal or by onRemoved still finds the
  // request. An outcome already held for this id is dropped later by DeliverNow.
  requestCallbackCache.erase(it);
  if (m_WebRequest != nullptr && data->RequestId >= 0) m_WebRequest->removeWebRequest(data->RequestId);
  RemovedCallback onRemoved = std::move(data->onRemoved);
  data.reset();
  if (onRemoved) onRemoved();
}

// Holds back outcomes, not traffic: new requests are still sent and failed ones still resent
// during a pause.
void MyWebRequestComponent::PauseAllWebRequest() {
  QV_HOOK(this);
  m_IsPauseAllRequest = true;
}

void MyWebRequestComponent::ResumeAllWebRequest() {
  QV_HOOK(this);
  m_IsPauseAllRequest = false;
}

bool MyWebRequestComponent::IsPauseAllRequest() const {
  QV_HOOK(this);
  return m_IsPauseAllRequest;
}

// Stays true while a pause holds the outcome, because the record remains in the map until
// delivery.
bool MyWebRequestComponent::IsInFlight(int id) const {
  QV_HOOK(this, id);
  return requestCallbackCache.contains(id);
}

int MyWebRequestComponent::InFlightCount() const {
  QV_HOOK(this);
  return static_cast<int>(requestCallbackCache.size());
}

// Answers the record an event belongs to, or null. Example: request 7 goes out under serial 40,
// fails and is resent under 41; a late event with tag 7 and serial 40 is ignored, one with serial
// 41 matches.
MyWebRequestComponent::WebRequestData* MyWebRequestComponent::FindSend(const std::any& userData, int serialId) {
  QV_HOOK(this, userData, serialId);
  const auto* tag = std::any_cast<SendTag>(&userData);
  if (tag == nullptr) return nullptr;  // another user of the framework component
  auto it = requestCallbackCache.find(tag->Id);
  if (it == requestCallbackCache.end()) return nullptr;   // cancelled or already delivered
  if (it->second->RequestId != serialId) return nullptr;  // an earlier send of the request
  return it->second.get();
}

void MyWebRequestComponent::OnWebRequestSuccess(void* sender, const platform::GameEventArgs& e) {
  QV_HOOK(this, sender, e);
  const auto& args = static_cast<const platform::WebRequestSuccessEventArgs&>(e);
  WebRequestData* data = FindSend(args.userData, args.serialId);
  if (data == nullptr) return;
  Deliver(data->Id, args.responseBytes, std::string(), true);
}

void MyWebRequestComponent::OnWebRequestFailure(void* sender, const platform::GameEventArgs& e) {
  QV_HOOK(this, sender, e);
  const auto& args = static_cast<const platform::WebRequestFailureEventArgs&>(e);
  WebRequestData* data = FindSend(args.userData, args.serialId);
  if (data == nullptr) return;
  // Times already counts the send that failed. With LimitTimes 2, the failures at Times 1 and 2
  // are resent and the one at Times 3 is delivered; with LimitTimes 0 the first failure is final.
  if (data->Times <= data->LimitTimes) {
    Send(*data);
    return;
  }
  Deliver(data->Id, std::nullopt, args.errorMessage, false);
}

void MyWebRequestComponent::Deliver(int id, std::optional<Bytes> data, const std::string& msg, bool result) {
  QV_HOOK(this, id, data, msg, result);
  if (m_IsPauseAllRequest) {
    m_WaitingDatasCache.push_back(WaitingData{id, std::move(data), msg, result});
    return;
  }
  DeliverNow(id, data, msg, result);
}

void MyWebRequestComponent::DeliverNow(int id, const std::optional<Bytes>& data, const std::string& msg,
                                       bool result) {
  QV_HOOK(this, id, data, msg, result);
  auto it = requestCallbackCache.find(id);
  if (it == requestCallbackCache.end()) return;  // cancelled earlier
  platform::Ref<WebRequestData> record = std::move(it->second);
  requestCallbackCache.erase(it);
  Callback callback = std::move(record->callback);
  record.reset();
  if (callback) callback(result, data, msg);
}

void MyWebRequestComponent::update(double elapsedSeconds, double realElapsedSeconds) {
  QV_HOOK(this, elapsedSeconds, realElapsedSeconds);
  if (m_IsPauseAllRequest || m_WaitingDatasCache.empty()) return;
  // Taken out and popped before delivery, since the callback may itself change the queue, for
  // instance by pausing and adding a request that fails at once.
  WaitingData waiting = std::move(m_WaitingDatasCache.front());
  m_WaitingDatasCache.pop_front();
  DeliverNow(waiting.Id, waiting.Data, waiting.Msg, waiting.Result);
}

}  // namespace Quorvel
