/*
 * Runs archive extraction through the zip helper and turns a finished folder job into events in
 * two stages. A folder request goes from ZipComponent to ZipManager, which hands the helper a job
 * to report to; when that job is told its result, it fires a ZipModule event. The component
 * listens for the module's events and fires application events with the same class names but
 * different ids. Extraction into a stream uses no job and fires no event, so its bool result is
 * the whole answer. Requests that arrive before init() run it on demand.
 */
#include "assets/ZipComponent.h"

#include "shell/GameEntry.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

namespace ZipModule {

// Counts up from 0 across the jobs made by Create, so 0 is a real serial and can't stand for "no
// job".
int UnzipCallback::s_Serial = 0;

// release() hands the reference to the caller, who has to wrap the pointer again. The job's
// Clear() does nothing, so a reused job is made fresh by the assignments here; Events is not among
// them and must be set afterwards.
UnzipCallback* UnzipCallback::Create(std::string filePath, std::string savePath,
                                                   platform::UserData userData) {
  QV_HOOK(filePath, savePath, userData);
  platform::Ref<UnzipCallback> job = platform::ReferencePool::acquire<UnzipCallback>();
  job->FilePath = std::move(filePath);
  job->SavePath = std::move(savePath);
  job->UserData = std::move(userData);
  job->SerialId = s_Serial++;
  return job.release();
}

void UnzipCallback::OnFinished(bool result, const std::string& message) {
  QV_HOOK(this, result, message);
  // Without an event component the result is dropped, success and failure alike.
  if (Events == nullptr) return;
  // Generic because the two outcome classes share their fields through a base but are acquired
  // from the pool as separate types.
  auto fill = [&](auto& e) {
    e.SerialId = SerialId;
    e.FilePath = FilePath;
    e.SavePath = SavePath;
    e.ErrorMessage = message;
    e.UserData = UserData;
  };
  if (result) {
    auto e = platform::ReferencePool::acquire<UnzipSuccessEventArgs>();
    fill(*e);
    Events->Fire(this, std::move(e));
  } else {
    auto e = platform::ReferencePool::acquire<UnzipFailureEventArgs>();
    fill(*e);
    Events->Fire(this, std::move(e));
  }
}

void ZipManager::AddUnzip(const std::string& filePath, const std::string& savePath, const std::string& password,
                          platform::UserData userData) {
  QV_HOOK(this, filePath, savePath, password, userData);
  platform::Ref<UnzipCallback> job(UnzipCallback::Create(filePath, savePath, std::move(userData)));
  // Must come before the helper starts: OnFinished reports nothing while Events is null, and a
  // pooled job can still carry an earlier pointer.
  job->Events = m_Events;
  ZipHelper::UnzipFile(filePath, savePath, password, job.get());
}

int ZipManager::AddUnzip(const std::string& filePath, const std::string& savePath, const std::string& password,
                         UnzipCallback& job) {
  QV_HOOK(this, filePath, savePath, password, job);
  // A job that brings its own event component keeps it and reports there instead.
  if (job.Events == nullptr) job.Events = m_Events;
  ZipHelper::UnzipFile(filePath, savePath, password, &job);
  return job.SerialId;
}

bool ZipManager::AddUnzip(const std::string& filePath, std::ostream* output, const std::string& password) {
  QV_HOOK(this, filePath, output, password);
  return ZipHelper::UnzipFile(filePath, output, password);
}

}  // namespace ZipModule

void UnzipOutcomeEventArgs::Clear() {
  QV_HOOK(this);
  SerialId = 0;
  FilePath.clear();
  SavePath.clear();
  ErrorMessage.clear();
  UserData.reset();
}

ZipComponent::ZipComponent(platform::EventComponent* events) : m_Events(events) {}

ZipComponent::~ZipComponent() = default;

void ZipComponent::init() {
  QV_HOOK(this);
  // Resolved first, because the manager and the subscription below both take this pointer.
  if (m_Events == nullptr) m_Events = GameEntry::Event();
  m_ZipManager = std::make_unique<ZipModule::ZipManager>(m_Events);
  m_Outcomes.Subscribe(m_Events, ZipModule::UnzipSuccessEventArgs::EventId, platform::EventHandler::member<&ZipComponent::OnZipSuccess>(this),
                       ZipModule::UnzipFailureEventArgs::EventId, platform::EventHandler::member<&ZipComponent::OnZipFailure>(this));
}

void ZipComponent::shutdown() {
  QV_HOOK(this);
  m_Outcomes.Unsubscribe();
}

void ZipComponent::AddUnzip(const std::string& filePath, const std::string& savePath) {
  QV_HOOK(this, filePath, savePath);
  AddUnzip(filePath, savePath, std::string(), platform::UserData());
}

void ZipComponent::AddUnzip(const std::string& filePath, const std::string& savePath, int priority) {
  QV_HOOK(this, filePath, savePath, priority);
  // The priority travels as user data and comes back in the event as an int; nothing here orders
  // jobs by it.
  AddUnzip(filePath, savePath, std::string(), platform::UserData(priority));
}

void ZipComponent::AddUnzip(const std::string& filePath, const std::string& savePath, platform::UserData userData) {
  QV_HOOK(this, filePath, savePath, userData);
  AddUnzip(filePath, savePath, std::string(), std::move(userData));
}

void ZipComponent::AddUnzip(const std::string& filePath, const std::string& savePath, const std::string& password,
                            platform::UserData userData) {
  QV_HOOK(this, filePath, savePath, password, userData);
  if (m_ZipManager == nullptr) init();
  m_ZipManager->AddUnzip(filePath, savePath, password, std::move(userData));
}

// The user data argument is ignored: the events carry what job.UserData already holds.
void ZipComponent::AddUnzip(const std::string& filePath, const std::string& savePath, const std::string& password,
                            ZipModule::UnzipCallback& job, platform::UserData /*userData*/) {
  QV_HOOK(this, filePath, savePath, password, job);
  if (m_ZipManager == nullptr) init();
  m_ZipManager->AddUnzip(filePath, savePath, password, job);
}

bool ZipComponent::AddUnzip(const std::string& filePath, std::ostream* output, const std::string& password) {
  QV_HOOK(this, filePath, output, password);
  if (m_ZipManager == nullptr) init();
  return m_ZipManager->AddUnzip(filePath, output, password);
}

template <class From, class To>
static void Refire(platform::EventComponent* events, void* sender, const platform::GameEventArgs& e) {
  // The cast relies on init() binding each handler to the id of exactly one event class; a handler
  // bound to another id would read the wrong type here.
  const auto& from = static_cast<const From&>(e);
  auto to = platform::ReferencePool::acquire<To>();
  to->SerialId = from.SerialId;
  to->FilePath = from.FilePath;
  to->SavePath = from.SavePath;
  to->ErrorMessage = from.ErrorMessage;
  to->UserData = from.UserData;
  events->Fire(sender, std::move(to));
}

void ZipComponent::OnZipSuccess(void* sender, const platform::GameEventArgs& e) {
  QV_HOOK(this, sender, e);
  Refire<ZipModule::UnzipSuccessEventArgs, UnzipSuccessEventArgs>(m_Events, sender, e);
}

void ZipComponent::OnZipFailure(void* sender, const platform::GameEventArgs& e) {
  QV_HOOK(this, sender, e);
  Refire<ZipModule::UnzipFailureEventArgs, UnzipFailureEventArgs>(m_Events, sender, e);
}

}  // namespace Quorvel
