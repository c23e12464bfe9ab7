// The request base: one request class per server operation derives from WebRequestBase, closed
// over its request and response message types, and answers four questions: whether the busy
// overlay shows (openLoadingPauseForm), the operation's path (HeadUrl), a new request message
// built from the stored arguments (CSPostData) and a new empty response message (SCPostData).
//
// The base builds the full URL, fills the envelope, encodes and encrypts the message, hands it
// to the transport, and when the outcome comes back decrypts and decodes the answer, logs,
// applies the central result handling, calls the caller back and returns a pooled object to
// the pool:
//
//   auto* request = WebRequestHelper::Create<GetBookChapterDisplayInfoWebRequest>();
//   request->Request([](bool ok, const std::shared_ptr<Proto::SCBookPoint>& answer, const std::string& error) {
//     if (ok && answer && resultOk(*answer)) { ... }
//   }, bookId, true);
//
// A caller counts an operation as done only when success is true and the answer's result is 0.
#pragma once

#include "helpers/CryptoEncoding.h"
#include "net/MyWebRequestComponent.h"
#include "net/RequestServices.h"
#include "proto/MessageContract.h"
#include "shell/CompositeFormat.h"

#include "platform/core/Log.h"
#include "platform/framework/ReferencePool.h"
#include "platform/patch/PatchHook.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Quorvel {

// The root of every request class: ties request objects to the reference pool.
class WebRequestBaseEx : public platform::Reference {
 public:
  // True while the object is a pooled object handed out by WebRequestHelper::Create.
  bool UseReference = false;

  void Clear() override;
  virtual void OnRelease();
  virtual void OnInit();
  // Gives a pooled object back to the pool; does nothing for any other object.
  void Release();

  // The server's base address as the base keeps it: one final "/" removed.
  static std::string TrimBaseAddress(const std::string& baseUrl);
  // The address, exactly one "/", then the path without one leading "/" ("\" read as "/").
  static std::string CreateFullUrl(const std::string& address, const std::string& path);
  // A new envelope filled from the request environment at the moment of the call.
  static Proto::DestCommonRequest GetCSCommon();
  // The device's standard offset from UTC in whole seconds, daylight saving left out.
  static int GetStandardUtcOffsetSeconds();
  // The central result handling: true when it took the answer (the caller is not called back).
  static bool HandlingCommonUplink(const Proto::DestCommonResponse& common);
  // Whether whole-message debug logs are written: a debuggable build with the debug switch on.
  static bool DebugLogsEnabled();
  // The text form of a request for a log: a fresh envelope without the server token, and every
  // credential field hidden.
  static std::string RequestLogText(ProtoMessage& request);
  static MyWebRequestComponent* Transport();
  static bool HasWebRequestAgent();

 protected:
  void OpenOverlay(bool open, float delay);
  void CloseOverlay();
  static void LogSuccess(const std::string& url, const std::string& requestText, const std::string& responseText);
  static void LogError(const std::string& url, const std::string& requestText, std::size_t dataSize,
                       const std::string& error);

  bool m_OverlayOpen = false;
  bool m_Destroying = false;
};

// Hands out request objects from the reference pool.
class WebRequestHelper {
 public:
  template <class T>
  static T* Create() {
    QV_HOOK();
    platform::Ref<T> pooled = platform::ReferencePool::acquire<T>();
    T* object = pooled.release();
    object->UseReference = true;
    return object;
  }
};

template <ICSMessage TRequest, ISCMessage TResponse>
class WebRequestBase : public WebRequestBaseEx {
 public:
  using RequestMessage = TRequest;
  using ResponseMessage = TResponse;
  // (success, decoded answer or null, error text): the one completion of every operation.
  using Callback = std::function<void(bool, const std::shared_ptr<TResponse>&, const std::string&)>;

  WebRequestBase() = default;
  // An object destroyed while its request runs cancels it first.
  ~WebRequestBase() override {
    m_Destroying = true;
    RemoveRequest();
  }

  virtual bool openLoadingPauseForm() const {
    QV_HOOK(this);
    return false;
  }
  virtual std::string HeadUrl() const {
    QV_HOOK(this);
    return {};
  }
  virtual TRequest CSPostData() const {
    QV_HOOK(this);
    return TRequest();
  }
  virtual TResponse SCPostData() const {
    QV_HOOK(this);
    return TResponse();
  }

  // Sends; gives the transport's id, or -1 when nothing was sent (no callback follows then).
  int AddWebRequest(Callback callback) {
    QV_HOOK(this, callback);
    OpenOverlay(openLoadingPauseForm(), delayShowLoadingTime);
    const std::string path = HeadUrl();
    baseUrl = CreateFullUrl(Address(), path);
    std::optional<Bytes> body = SerializeCSPostData();
    onCompletedCallback = std::move(callback);
    MyWebRequestComponent* transport = Transport();
    if (!body || transport == nullptr || !HasWebRequestAgent()) {
      platform::log::error("Error message collected:" + path);
      CloseOverlay();
      Release();
      return -1;
    }
    postData = std::move(*body);
    IsRuning = true;
    Id = -1;
    const int id = transport->AddWebRequest(
        baseUrl, postData,
        [this](bool success, const std::optional<Bytes>& bytes, const std::string& error) {
          OnWebRequestCallback(success, bytes, error);
        },
        m_ReTryLimitTimes, [this] { OnRemoved(); });
    Id = id;
    return id;
  }
  int Request(Callback callback) {
    QV_HOOK(this, callback);
    return AddWebRequest(std::move(callback));
  }

  // Cancels the request while it runs: no callback follows.
  void RemoveRequest() {
    QV_HOOK(this);
    if (!IsRuning) return;
    IsRuning = false;
    MyWebRequestComponent* transport = Transport();
    if (transport != nullptr && transport->IsInFlight(Id)) {
      transport->Remove(Id);  // runs OnRemoved
    } else {
      OnRemoved();
    }
  }

  // The raw, still encrypted answer of the latest outcome (none after a transport failure).
  const std::optional<Bytes>& GetOriginBytes() const {
    QV_HOOK(this);
    return originBytes;
  }

  // The request body of the next send, as the base encrypts it (envelope included).
  std::optional<Bytes> SerializeCSPostData() const {
    QV_HOOK(this);
    TRequest message = CSPostData();
    setCommon(message, GetCSCommon());
    return MyWebRequestComponent::SerializeProto(message);
  }

  // Decodes answer bytes into currentData: none when they do not decrypt or decode, or carry no
  // `common`.
  void DeSerializeSCPostData(const Bytes& bytes) {
    QV_HOOK(this, bytes);
    currentData = std::make_shared<TResponse>(SCPostData());
    if (!MyWebRequestComponent::DeSerializeProto(*currentData, bytes) || !currentData->has_common()) currentData.reset();
  }

  // The decoded answer, or none when the bytes are missing or do not decode.
  std::shared_ptr<TResponse> GetData(const std::optional<Bytes>& bytes) {
    QV_HOOK(this, bytes);
    originBytes = bytes;
    if (!bytes || bytes->empty())
      platform::log::error(CompositeFormat::Text("WebRequest callback data is null url:{0}", {HeadUrl()}));
    currentData.reset();
    if (bytes) DeSerializeSCPostData(*bytes);
    return currentData;
  }

  int Id = -1;
  bool IsRuning = false;
  std::string baseUrl;
  Bytes postData;
  std::optional<Bytes> originBytes;
  std::shared_ptr<TResponse> currentData;
  Callback onCompletedCallback;
  int m_ReTryLimitTimes = 3;
  float delayShowLoadingTime = 0.2F;

 protected:
  // The base address of this pair of message types, fixed at its first use.
  static std::string Address() {
    QV_HOOK();
    if (!s_Address) s_Address = TrimBaseAddress(RequestServices::Environment().GetBaseUrl());
    return *s_Address;
  }

  void OnWebRequestCallback(bool success, const std::optional<Bytes>& bytes, const std::string& error) {
    QV_HOOK(this, success, bytes, error);
    IsRuning = false;
    CloseOverlay();
    const std::string path = HeadUrl();
    const bool debug = DebugLogsEnabled();
    if (success) {
      GetData(bytes);
      if (debug) {
        TRequest fresh = CSPostData();
        LogSuccess(baseUrl, RequestLogText(fresh), currentData ? debugJson(*currentData) : std::string());
      }
      if (currentData && HandlingCommonUplink(currentData->common())) {
        Release();
        return;
      }
      if (!currentData) success = false;
    } else {
      if (bytes) {
        GetData(bytes);
        if (currentData && HandlingCommonUplink(currentData->common())) {
          Release();
          return;
        }
      } else {
        originBytes.reset();
        currentData.reset();
      }
      std::string requestText;
      if (debug) {
        TRequest fresh = CSPostData();
        requestText = "上行：" + RequestLogText(fresh);
      }
      LogError(baseUrl, requestText, bytes ? bytes->size() : 0, error);
    }
    const bool delivered = success && currentData != nullptr;
    const bool pooled = UseReference;
    const Callback callback = onCompletedCallback;
    const std::shared_ptr<TResponse> data = currentData;
    // The callback may send this object again or (for an object the caller owns) destroy it:
    // nothing of this object is touched afterwards unless it is pooled.
    if (callback) callback(success, data, error);
    if (pooled) Release();
    if (!delivered) RequestServices::Environment().ReportWebRequestError(path);
  }

  // Refuses an entry call whose request message cannot be built: logs, calls back with a
  // failure, and gives a pooled object back. Nothing is sent and no busy overlay opens.
  void RefuseRequest(const Callback& callback, const std::string& reason) {
    QV_HOOK(this, callback, reason);
    platform::log::error("Request refused (" + HeadUrl() + "): " + reason);
    const bool pooled = UseReference;
    if (callback) callback(false, nullptr, reason);
    if (pooled) Release();
  }

  void OnRemoved() {
    QV_HOOK(this);
    IsRuning = false;
    CloseOverlay();
    if (!m_Destroying) Release();
  }

 private:
  static inline std::optional<std::string> s_Address;
};

}  // namespace Quorvel
