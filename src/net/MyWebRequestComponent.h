// The transport of every server operation: posts an encrypted body through the framework's
// web-request component, sends it again at once when the transport fails (up to the sender's
// retry limit), and hands the outcome to the sender's callback on the main thread, in the order
// the requests complete. Outcomes can be held back (pause); every request is kept under an id
// by which its sender can cancel it.
//
// A request's time-out is the framework's setting in force when it is added; its resends keep
// that same time-out, whatever the setting is by then.
#pragma once

#include "helpers/CryptoEncoding.h"
#include "proto/MessageContract.h"

#include "platform/framework/Component.h"
#include "platform/framework/Event.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/WebRequestComponent.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Quorvel {

class MyWebRequestComponent : public platform::Component {
 public:
  // (success, response bytes or none, error text)
  using Callback = std::function<void(bool, const std::optional<Bytes>&, const std::string&)>;
  // Called when a request in flight is cancelled with Remove (its callback never runs).
  using RemovedCallback = std::function<void()>;

  // One request in flight; pooled.
  class WebRequestData : public platform::Reference {
   public:
    void Clear() override;

    int Id = -1;
    int Times = 0;
    int LimitTimes = 0;
    int RequestId = -1;
    std::string Url;
    Bytes PostData;
    double Timeout = 0.0;
    Callback callback;
    RemovedCallback onRemoved;
  };

  // One outcome held back by a pause.
  struct WaitingData {
    int Id = -1;
    std::optional<Bytes> Data;
    std::string Msg;
    bool Result = false;
  };

  // The user data of a send: names the request it belongs to.
  struct SendTag {
    int Id = -1;
  };

  // The framework components default to those of the global registry, looked up in init().
  explicit MyWebRequestComponent(platform::WebRequestComponent* webRequest = nullptr,
                                 platform::EventComponent* events = nullptr);
  ~MyWebRequestComponent() override;

  // Creates the request, sends it at once and answers its id.
  int AddWebRequest(const std::string& url, const Bytes& postData, Callback callback, int limitTimes,
                    RemovedCallback onRemoved = {});
  // Cancels a request in flight; unknown ids do nothing.
  void Remove(int id);
  void PauseAllWebRequest();
  void ResumeAllWebRequest();
  bool IsPauseAllRequest() const;
  bool IsInFlight(int id) const;
  int InFlightCount() const;

  // Protobuf encoding, then AES with the protocol key and IV. None when encryption fails.
  static std::optional<Bytes> SerializeProto(const ProtoMessage& message);
  // AES decryption with the protocol key and IV, then protobuf decoding into the message.
  // False (and the message left empty) when the bytes do not decrypt or decode.
  static bool DeSerializeProto(ProtoMessage& message, const Bytes& bytes);

  // The framework's web-request component used for sends (may be null before init()).
  platform::WebRequestComponent* WebRequest() const;

  void init() override;
  // Delivers at most one held outcome per frame while not paused.
  void update(double elapsedSeconds, double realElapsedSeconds) override;
  // Ends every request in flight without an outcome (their removal callbacks run).
  void shutdown() override;

 private:
  void Send(WebRequestData& data);
  void OnWebRequestSuccess(void* sender, const platform::GameEventArgs& e);
  void OnWebRequestFailure(void* sender, const platform::GameEventArgs& e);
  WebRequestData* FindSend(const std::any& userData, int serialId);
  void Deliver(int id, std::optional<Bytes> data, const std::string& msg, bool result);
  void DeliverNow(int id, const std::optional<Bytes>& data, const std::string& msg, bool result);
  void Subscribe();
  void Unsubscribe();

  static int _staticId;

  platform::WebRequestComponent* m_WebRequest;
  platform::EventComponent* m_Events;
  platform::EventHandler m_SuccessHandler;
  platform::EventHandler m_FailureHandler;
  bool m_Subscribed = false;
  bool m_IsPauseAllRequest = false;
  std::map<int, platform::Ref<WebRequestData>> requestCallbackCache;
  std::deque<WaitingData> m_WaitingDatasCache;
};

}  // namespace Quorvel
