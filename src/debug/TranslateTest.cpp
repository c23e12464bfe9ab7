/*
 * Sends text to a web translation service with Chinese as the target and hands the answer to a
 * callback or writes it into a text element. Each request is a signed GET put into a pool, and a
 * per-frame updater, registered on demand, collects the answers. For text elements a table
 * remembers the id of the latest request, so an answer overtaken by a newer request, or arriving
 * after the element is destroyed, is dropped. The address and keys come from SetService while an
 * override is set, otherwise from the build's own data. Application shutdown empties the pool and
 * both tables.
 */
#include "debug/TranslateTest.h"

#include "story/DebugSwitches.h"
#include "helpers/MD5Util.h"
#include "player/PlayerComponent.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"
#include "ui/UIExtension.h"

#include "BuildSettings.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <random>

namespace Quorvel {

namespace {

// Tells the translator when a text element it waits for goes away.
class TranslateMark : public platform::scene::Component {
 public:
  explicit TranslateMark(const platform::scene::Text* element) : m_Element(element) {}

 protected:
  void onDestroy() override {
    if (TranslateTest* translator = TranslateTest::Instance()) translator->Forget(m_Element);
  }

 private:
  // Used purely as a lookup key and never dereferenced, so it does not matter whether the element
  // or this mark is destroyed first.
  const platform::scene::Text* m_Element;
};

std::string lower(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char can hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

int randomSalt() {
  // Seeded once, on the first call; later calls continue the same sequence. Both bounds are
  // inclusive, so the salt has one to five digits.
  static std::mt19937 engine{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, 99999)(engine);
}

}  // namespace

void TranslateTest::SetService(std::string baseUrl, std::string appId, std::string secretKey) {
  QV_HOOK(this, baseUrl, appId, secretKey);
  m_BaseUrl = std::move(baseUrl);
  m_AppId = std::move(appId);
  m_SecretKey = std::move(secretKey);
  // From here the override wins as a whole: an empty argument stays empty and is not filled in
  // from the build's data.
  m_Custom = true;
}

void TranslateTest::ResetService() {
  QV_HOOK(this);
  m_Custom = false;
  m_BaseUrl.clear();
  m_AppId.clear();
  m_SecretKey.clear();
}

std::string TranslateTest::BaseUrl() const {
  QV_HOOK(this);
  if (m_Custom) return m_BaseUrl;
  BuiltinDataComponent* builtin = GameEntry::BuiltinData();
  const BuildInfo* info = builtin != nullptr ? builtin->GetBuildInfo() : nullptr;
  // With no override and no build info the result is an empty string, which callers have to
  // expect.
  return info != nullptr ? info->BaseUrl : std::string();
}

std::string TranslateTest::SourceLanguage(platform::Language language) {
  QV_HOOK(language);
  switch (language) {
    case platform::Language::English: return "en";
    case platform::Language::French: return "fra";
    case platform::Language::German: return "de";
    case platform::Language::PortugueseBrazil:
    case platform::Language::PortuguesePortugal: return "pt";
    default: return "auto";
  }
}

// Joins the four parts without separators, so "a", "hi", "5" and "k" are hashed as "ahi5k". The
// text must be the raw one, before EscapeQuery, and the salt the same one the address carries.
std::string TranslateTest::Sign(const std::string& appId, const std::string& text, const std::string& salt, const std::string& key) {
  QV_HOOK(appId, text, salt, key);
  const std::string joined = appId + text + salt + key;
  return lower(MD5Util::GetMD5(std::span(reinterpret_cast<const std::uint8_t*>(joined.data()), joined.size())));
}

std::string TranslateTest::EscapeQuery(const std::string& text) {
  QV_HOOK(text);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Works byte by byte, so a multi-byte UTF-8 character becomes several escapes: "é" (C3 A9) gives
  // "%C3%A9", the high four bits picking the first digit and the low four the second. A space
  // gives "%20".
  for (unsigned char c : text) {
    if (std::isalnum(c) != 0 || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::optional<TranslateTest::Trans_Root> TranslateTest::ParseReply(const std::string& body) {
  QV_HOOK(body);
  // With exceptions turned off, malformed JSON yields a discarded value, which fails the object
  // test below instead of throwing.
  const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
  if (!reply.is_object()) return std::nullopt;
  // Missing and null members read as empty; a non-string value is kept as its JSON text, so the
  // number 52 becomes "52".
  const auto text = [&reply](const char* name) {
    const auto member = reply.find(name);
    if (member == reply.end() || member->is_null()) return std::string();
    return member->is_string() ? member->get<std::string>() : member->dump();
  };
  Trans_Root root;
  root.from = text("from");
  root.to = text("to");
  root.error_code = text("error_code");
  root.error_msg = text("error_msg");
  const auto results = reply.find("trans_result");
  if (results != reply.end() && results->is_array()) {
    for (const nlohmann::json& item : *results) {
      if (!item.is_object()) continue;
      const auto dst = item.find("dst");
      // An item without a string "dst" is skipped, while a missing "src" merely leaves that field
      // empty.
      if (dst == item.end() || !dst->is_string()) continue;
      const auto src = item.find("src");
      root.trans_result.push_back({src != item.end() && src->is_string() ? src->get<std::string>() : std::string(), dst->get<std::string>()});
    }
  }
  return root;
}

std::optional<std::string> TranslateTest::ReadReply(const std::string& body) {
  QV_HOOK(body);
  const std::optional<Trans_Root> root = ParseReply(body);
  // Any non-null, non-empty error_code means failure, even a numeric 0, since that arrives here as
  // "0". A reply with neither an error nor results counts as a success with an empty translation.
  if (!root || !root->error_code.empty()) return std::nullopt;
  std::string joined;
  for (const Trans_resultItem& item : root->trans_result) {
    // Comparing addresses finds the first item, so line breaks go only between parts: "A" and "B"
    // give "A\nB".
    if (&item != &root->trans_result.front()) joined += "\n";
    joined += item.dst;
  }
  return joined;
}

int TranslateTest::Translate(const std::string& text, Callback callback) {
  QV_HOOK(this, text, callback);
  // The element overload reads TranslateId just before calling this, so the id must be taken
  // exactly once per call and from this counter.
  const int id = TranslateId++;
  std::string appId = m_AppId, key = m_SecretKey;
  if (!m_Custom) {
    const nlohmann::json settings = nlohmann::json::parse(platform::generated::kBuildSettingsJson, nullptr, false);
    if (settings.is_object() && settings.contains("translator") && settings["translator"].is_object()) {
      appId = settings["translator"].value("appId", std::string());
      key = settings["translator"].value("secretKey", std::string());
    }
  }
  const std::string salt = std::to_string(randomSalt());
  platform::Language language = platform::Language::English;
  if (PlayerComponent* player = GameEntry::Player()) language = player->Settings().GetLanguage();
  std::string base = BaseUrl();
  // Exactly one slash is added when the base lacks it; an empty base is left alone.
  if (!base.empty() && base.back() != '/') base += '/';
  const std::string url = base + Path + "?q=" + EscapeQuery(text) + "&from=" + SourceLanguage(language) + "&to=zh&appid=" +
                          EscapeQuery(appId) + "&salt=" + salt + "&sign=" + Sign(appId, text, salt, key);
  if (!m_Pool) m_Pool = std::make_unique<platform::net::WebRequestPool>(2);
  platform::net::WebRequestOptions options;
  options.contentType = "text/html;charset=UTF-8";
  options.timeoutSeconds = TimeoutSeconds;
  // Held by shared pointer so that copies of the response handler share one callback. It may be
  // empty, hence the test before each call.
  auto done = std::make_shared<Callback>(std::move(callback));
  m_Pool->get(url, options, {}, [this, id, done](const platform::net::WebResponse& response) {
    if (response.success) {
      const std::string body(response.body.begin(), response.body.end());
      if (const std::optional<std::string> translation = ReadReply(body)) {
        if (*done) (*done)(true, id, *translation);
      } else {
        // The service answered but without a usable translation: the raw body is shown and also
        // passed to the callback as the failure text.
        UIExtension::OpenToast(GameEntry::UI(), body);
        if (*done) (*done)(false, id, body);
      }
    } else {
      UIExtension::OpenToast(GameEntry::UI(), response.error);
      if (*done) (*done)(false, id, response.error);
    }
    m_Callbacks.erase(id);
  });
  m_Callbacks[id] = nullptr;
  EnsurePolling();
  return id;
}

void TranslateTest::Translate(const std::string& text, platform::scene::Text* element) {
  QV_HOOK(this, text, element);
  platform::Application* app = platform::Application::current();
  // An empty text has nothing to translate (the service would answer it with an error toast).
  if (element == nullptr || text.empty() || app == nullptr || !app->hasSession()) return;
  // Both switches must be on for text elements; the callback overload checks neither.
  if (!DebugSwitches::GetBool(app->settings(), DebugSwitch::InAppDebugMode) ||
      !DebugSwitches::GetBool(app->settings(), DebugSwitch::AutoTranslate))
    return;
  // One mark per object is enough, however often its text is translated.
  if (element->object().getComponent<TranslateMark>() == nullptr) element->object().addComponent<TranslateMark>(element);
  const int requestId = TranslateId;  // the id the request below takes
  // Recorded before the request is sent and overwriting any earlier id. If requests 7 and 8 are
  // made for one element, a late answer to 7 finds 8 here and is ignored.
  m_TransCache[element] = requestId;
  Translate(text, [this, element](bool success, int id, const std::string& result) {
    const auto it = m_TransCache.find(element);
    // The table lookup comes before any use of the element, because Forget removes the entry when
    // the element goes away. On failure the element keeps its current text.
    if (it == m_TransCache.end() || it->second != id || !success) return;
    element->setText(result);
  });
}

void TranslateTest::Translate(const std::string& text, platform::scene::SceneObject* holder) {
  QV_HOOK(this, text, holder);
  if (holder != nullptr) Translate(text, holder->getComponent<platform::scene::Text>());
}

void TranslateTest::Forget(const platform::scene::Text* element) {
  QV_HOOK(this, element);
  m_TransCache.erase(element);
}

void TranslateTest::EnsurePolling() {
  QV_HOOK(this);
  platform::Application* app = platform::Application::current();
  // Registers one updater per application. Without a session nothing is registered, and the next
  // request tries again.
  if (app == nullptr || !app->hasSession() || m_PollingApp == app) return;
  // Answers are taken once a frame for as long as the session runs.
  m_PollingApp = app;
  app->loop().addUpdater(platform::frame_order::kDefault, [this](const platform::FrameTime&) { Poll(); });
  app->addShutdownListener([this](platform::ShutdownKind) {
    // Clearing this lets a later session register its updater again, even on the same application
    // object.
    m_PollingApp = nullptr;
    if (m_Pool) m_Pool->removeAll();
    m_Callbacks.clear();
    m_TransCache.clear();
  });
}

void TranslateTest::Poll() {
  QV_HOOK(this);
  if (m_Pool) m_Pool->poll();
}

}  // namespace Quorvel
