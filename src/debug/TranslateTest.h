// The debug translator: sends a text to the machine-translation endpoint and hands back the
// translation into Chinese. The endpoint is the translation stand-in of the local server (the
// reader's own server address); the application id and the secret key are build settings
// ("translator" in settings/build-settings.json). The key never leaves the device: it only enters
// the request's signature. Requests are told apart by their ids; answers come on the main thread.
//
//   const int id = TranslateTest::Instance()->Translate(text, [](bool ok, int id, const std::string& result) { ... });
//   TranslateTest::Instance()->Translate(text, label);  // only with the debug mode and auto-translate on
#pragma once

#include "helpers/PersistentSingleton.h"

#include "platform/framework/Localization.h"
#include "platform/net/WebRequests.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Application;
}
namespace platform::scene {
class SceneObject;
class Text;
}

namespace Quorvel {

class TranslateTest : public PersistentSingleton<TranslateTest> {
 public:
  using Callback = std::function<void(bool success, int id, const std::string& result)>;
  static constexpr const char* Path = "api/trans/vip/translate";
  static constexpr double TimeoutSeconds = 6000.0;

  // Starts a request and answers its id at once.
  int Translate(const std::string& text, Callback callback);
  // Replaces the element's text by its translation, when the debug mode and auto-translate are on.
  void Translate(const std::string& text, platform::scene::Text* element);
  // The same for the text element of a scene object (nothing when it has none).
  void Translate(const std::string& text, platform::scene::SceneObject* holder);
  // The element went away: its answer is dropped.
  void Forget(const platform::scene::Text* element);

  // The service, for tests (default: the server address of the build and the build settings).
  void SetService(std::string baseUrl, std::string appId, std::string secretKey);
  void ResetService();

  static std::string SourceLanguage(platform::Language language);
  // MD5 of appId + text + salt + key as 32 lower-case hex digits.
  static std::string Sign(const std::string& appId, const std::string& text, const std::string& salt, const std::string& key);
  static std::string EscapeQuery(const std::string& text);
  // The service's reply; every member is text.
  struct Trans_resultItem {
    std::string src;
    std::string dst;
  };
  struct Trans_Root {
    std::string from;
    std::string to;
    std::string error_code;
    std::string error_msg;
    std::vector<Trans_resultItem> trans_result;
  };
  // The reply read into its members, or none when it is no JSON object. A member sent as another
  // kind reads as its JSON text (an error code sent as a number is still an error code); a result
  // without a text translation is left out.
  static std::optional<Trans_Root> ParseReply(const std::string& body);
  // The joined translation of a reply, or none when the reply does not read or has an error code.
  static std::optional<std::string> ReadReply(const std::string& body);

  int TranslateId = 1;
  const std::map<const platform::scene::Text*, int>& TransCache() const { return m_TransCache; }
  std::size_t InFlight() const { return m_Callbacks.size(); }

 private:
  void EnsurePolling();
  void Poll();
  std::string BaseUrl() const;

  std::unique_ptr<platform::net::WebRequestPool> m_Pool;
  std::map<int, Callback> m_Callbacks;  // the requests in flight, by request id
  std::map<const platform::scene::Text*, int> m_TransCache;
  platform::Application* m_PollingApp = nullptr;
  std::string m_BaseUrl, m_AppId, m_SecretKey;
  bool m_Custom = false;
};

}  // namespace Quorvel
