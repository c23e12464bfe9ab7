#include "startup/ProcedureLaunch.h"
#include "story/DebugSwitches.h"

#include "BuildSettings.h"
#include "helpers/FileHelper.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Resource.h"
#include "platform/patch/PatchHook.h"
#include "player/PlayerComponent.h"
#include "services/FirebaseSdkManager.h"
#include "services/StatisticsSDKManager.h"
#include "player/StatisticsAPI.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"
#include "shell/NativeBridgeComponent.h"
#include "startup/LaunchLoadingForm.h"
#include "startup/ProcedureSplash.h"
#include "player/LaunchServices.h"
#include "startup/StoredCodePatch.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include <algorithm>
#include <map>

namespace Quorvel {

std::string ProcedureLaunch::currentRunPatchMD5;

namespace {

constexpr const char* kDeepLinkBookKey = "ruvo://deep_link/readbook";
constexpr const char* kDeepLinkBookIdKey = "DeepLink_BookIdKey";

platform::Application* runningApp() {
  platform::Application* app = GameEntry::Base();
  return app != nullptr && app->hasSession() ? app : nullptr;
}

std::string lowerHex(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

// The query after "?" split at "&", each part at its first "="; repeated keys joined with ",".
std::map<std::string, std::string> parseQuery(const std::string& url) {
  std::map<std::string, std::string> values;
  const std::size_t question = url.find('?');
  if (question == std::string::npos) return values;
  std::string query = url.substr(question + 1);
  std::size_t start = 0;
  while (start <= query.size()) {
    const std::size_t amp = query.find('&', start);
    const std::string part = query.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
    if (!part.empty()) {
      const std::size_t eq = part.find('=');
      const std::string key = part.substr(0, eq);
      const std::string value = eq == std::string::npos ? std::string() : part.substr(eq + 1);
      auto [it, fresh] = values.emplace(key, value);
      if (!fresh) it->second += "," + value;
    }
    if (amp == std::string::npos) break;
    start = amp + 1;
  }
  return values;
}

std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

const char* variantOf(platform::Language language) {
  switch (language) {
    case platform::Language::ChineseSimplified:
      return "zh-cn";
    case platform::Language::ChineseTraditional:
      return "zh-tw";
    case platform::Language::English:
      return "en-us";
    case platform::Language::Korean:
      return "ko-kr";
    default:
      return "zh-cn";
  }
}

}  // namespace

bool ProcedureLaunch::UseNativeDialog() const {
  QV_HOOK(this);
  return true;
}

bool ProcedureLaunch::LoadPatchFile() {
  QV_HOOK();
  const std::string markerPath = StoredCodePatch::MarkerPath();
  const std::string patchPath = StoredCodePatch::PatchPath();
  const std::optional<std::string> marker = FileHelper::SafeReadAllText(markerPath);
  if (!marker.has_value()) return false;
  const std::size_t bar = marker->find('_');
  const bool twoParts = bar != std::string::npos && marker->find('_', bar + 1) == std::string::npos;
  const std::string appVersion = LaunchServices::Current().GameVersion();
  if (!twoParts || marker->substr(0, bar) != appVersion) {
    // A patch of another app version never runs here: its marker goes. The patch file is left
    // to the version check, which replaces or removes it.
    platform::log::info("The stored code patch is not for version " + appVersion + "; its marker is removed.");
    FileHelper::SafeDeleteFile(markerPath);
    return false;
  }
  const std::string md5 = marker->substr(bar + 1);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(patchPath, ec) || md5.empty() || md5 == currentRunPatchMD5) return false;
  const std::string actual = FileHelper::GenMd5Str(patchPath);
  if (lowerHex(actual) != lowerHex(md5)) {
    platform::log::warning("The stored code patch does not match its marker; it is removed.");
    FileHelper::SafeDeleteFile(patchPath);
    FileHelper::SafeDeleteFile(markerPath);
    return false;
  }
  if (!StoredCodePatch::Install(patchPath)) {
    // No later start tries the same patch again; this start goes on without it.
    FileHelper::SafeDeleteFile(markerPath);
    return false;
  }
  currentRunPatchMD5 = md5;
  return true;
}

void ProcedureLaunch::OnEnter(ProcedureOwner& owner) {
  QV_HOOK(this, owner);
  ProcedureBase::OnEnter(owner);
  m_Alive = std::make_shared<bool>(true);
  m_Entered = true;
  if (LoadPatchFile()) {
    platform::log::info("patch success");
    LaunchServices::Current().Restart();
    m_Entered = false;
    return;
  }
  m_InitOk = false;
  m_InitFirebaseOk = false;
  _logoSuccess = false;
  _requestTimeSuccess = false;
  _logoTime = 0;

  BuiltinDataComponent* builtin = GameEntry::BuiltinData();
  if (builtin != nullptr) builtin->InitBuildInfo();
  ApplySettings();
  if (builtin != nullptr) builtin->InitDefaultDictionary();

  StatisticsSDKManager::Instance()->RequestTrackingAuthorization();
  StatisticsSDKManager::Instance()->Init();
  // The app-link SDK of this build is always ready; its app events report the activation.
  FacebookAppEvents::Init();
  FacebookAppEvents::ActivateApp();
  InitCallback(true);
  std::weak_ptr<bool> alive = m_Alive;
  FirebaseSdkManager::Instance()->Init([this, alive](bool) {
    if (!alive.expired()) m_InitFirebaseOk = true;
  });
  StatisticsSDKManager::Instance()->StartLaunch();
  if (builtin != nullptr) builtin->InitDefaultReminder();

  LaunchLoadingForm* screen = builtin != nullptr ? builtin->UpdateResourceFormTemplate() : nullptr;
  if (screen != nullptr) {
    screen->Show([this, alive] {
      if (!alive.expired()) StartInitAndDownload();
    });
  } else {
    platform::log::warning("The launch screen is missing; the start-up goes on without its logo.");
    StartInitAndDownload();
  }

  NativeBridgeComponent* bridge = GameEntry::NativeBridge();
  const bool debuggable = bridge != nullptr ? bridge->IsInDebug() : platform::generated::kDebuggable;
  if (!debuggable) platform::log::setMinimumLevel(platform::log::Level::Error);
  if (debuggable) InitTestSever();
  if (!LaunchServices::Current().IsNetworkReachable()) {
    UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetText("UpdateResource.NetworkErrorTips"));
  }
  RequestVersion();
}

void ProcedureLaunch::ApplySettings() {
  QV_HOOK(this);
  PlayerComponent* player = GameEntry::Player();
  platform::LocalizationComponent* localization = GameEntry::Localization();
  platform::ResourceComponent* resources = GameEntry::Resource();
  const bool development = resources != nullptr && resources->resourceMode() == platform::ResourceMode::Development;
  platform::Language language = localization != nullptr ? localization->language() : platform::Language::English;
  if (player != nullptr) language = player->Settings().GetLanguage();
  if (localization != nullptr && !development) localization->setLanguage(language);
  platform::log::info("Init language settings complete, current language is '" +
                      std::string(platform::languageName(language)) + "'.");
  if (resources != nullptr && !development) {
    resources->setCurrentVariant(variantOf(language));
    platform::log::info("Init current variant complete.");
  }
  platform::Application* app = runningApp();
  const int quality = app != nullptr ? app->settings().getInt(QualityLevelKey, 5) : 5;
  LaunchServices::Current().SetQualityLevel(quality);
  platform::log::info("Init quality settings complete.");
  const bool music = player != nullptr ? player->Settings().Music() : true;
  const bool sound = player != nullptr ? player->Settings().Sound() : true;
  ApplySoundVolume("Music", music ? 1.0F : 0.0F);
  ApplySoundVolume("Sound", sound ? 1.0F : 0.0F);
  platform::log::info("Init sound settings complete.");
  InitLogWindows();
}

void ProcedureLaunch::InitLogWindows() {
  QV_HOOK(this);
  // The debugger window: a debuggable build whose debug switch is on.
  platform::Application* app = runningApp();
  if (platform::generated::kDebuggable && app != nullptr && DebugSwitches::Has(app->settings(), DebugSwitch::InAppDebugMode) &&
      DebugSwitches::GetBool(app->settings(), DebugSwitch::InAppDebugMode)) {
    DebugSwitches::SetBool(app->settings(), DebugSwitch::InAppDebugMode, true);
    LaunchServices::Current().ShowDebugger();
  }
}

void ProcedureLaunch::InitTestSever() {
  QV_HOOK(this);
  // A stored test server address replaces the build's for this run (debuggable builds only).
  BuiltinDataComponent* builtin = GameEntry::BuiltinData();
  platform::Application* app = runningApp();
  if (builtin == nullptr || app == nullptr) return;
  const std::string testServer = DebugSwitches::GetString(app->settings(), DebugSwitch::TestServerUrl);
  BuildInfo* info = builtin->GetMutableBuildInfo();
  if (!testServer.empty() && info != nullptr) info->BaseUrl = testServer;
}

void ProcedureLaunch::RequestVersion() {
  QV_HOOK(this);
  _requestTimeSuccess = false;
  BuiltinDataComponent* builtin = GameEntry::BuiltinData();
  std::weak_ptr<bool> alive = m_Alive;
  auto callback = [this, alive](bool result) {
    if (!alive.expired()) OnRequestServerTimeOver(result);
  };
  if (builtin == nullptr) {
    callback(false);
    return;
  }
  builtin->RequestServerTime(callback);
}

void ProcedureLaunch::OnRequestServerTimeOver(bool result) {
  QV_HOOK(this, result);
  if (!m_Entered) return;
  if (!result) {
    if (!_logoSuccess) {
      platform::Application* app = runningApp();
      std::weak_ptr<bool> alive = m_Alive;
      if (app != nullptr) {
        app->timers().once(this, RetrySeconds, platform::TimeKind::Game, [this, alive] {
          if (!alive.expired() && m_Entered) RequestVersion();
        });
      }
      return;
    }
    std::weak_ptr<bool> alive = m_Alive;
    UIExtension::OpenRetryDialog(
        RestartResult::NetworkError,
        [this, alive] {
          if (alive.expired() || !m_Entered) return;
          StatisticsSDKManager::Instance()->RetryLaunch();
          RequestVersion();
        },
        [] {
          StatisticsSDKManager::Instance()->FailLaunch();
          LaunchServices::Current().Quit();
        });
    return;
  }
  PlayerComponent* player = GameEntry::Player();
  if (player != nullptr && player->IsFirstOpen()) {
    StatisticsSDKManager::Instance()->InstallStatistics();
    if (_logoTime > 0) StatisticsSDKManager::Instance()->LogoPlayed(_logoTime);
  }
  _requestTimeSuccess = true;
}

void ProcedureLaunch::StartInitAndDownload() {
  QV_HOOK(this);
  BuiltinDataComponent* builtin = GameEntry::BuiltinData();
  LaunchLoadingForm* screen = builtin != nullptr ? builtin->UpdateResourceFormTemplate() : nullptr;
  if (screen != nullptr) screen->UpdateProgress(LoadingResourcesType::System, 0.0F);
  platform::Application* app = runningApp();
  _logoTime = app != nullptr ? static_cast<int>(app->loop().time()) : 0;
  _logoSuccess = true;
  PlayerComponent* player = GameEntry::Player();
  if (_requestTimeSuccess && player != nullptr && player->IsFirstOpen())
    StatisticsSDKManager::Instance()->LogoPlayed(_logoTime);
  m_InitOk = true;
}

void ProcedureLaunch::OnUpdate(ProcedureOwner& owner, double elapsedSeconds, double realElapsedSeconds) {
  QV_HOOK(this, owner, elapsedSeconds, realElapsedSeconds);
  ProcedureBase::OnUpdate(owner, elapsedSeconds, realElapsedSeconds);
  if (!m_Entered || !m_InitOk || !m_InitFirebaseOk || !_requestTimeSuccess) return;
  BuiltinDataComponent* builtin = GameEntry::BuiltinData();
  if (builtin != nullptr && builtin->UpdateResourceFormTemplate() != nullptr)
    builtin->UpdateResourceFormTemplate()->UpdateProgress(LoadingResourcesType::System, 1.0F);
  owner.ChangeState<ProcedureSplash>();
}

void ProcedureLaunch::OnLeave(ProcedureOwner& owner, bool isShutdown) {
  QV_HOOK(this, owner, isShutdown);
  m_Entered = false;
  // Answers of this entry that arrive later change nothing.
  m_Alive = std::make_shared<bool>(true);
  if (platform::Application* app = runningApp()) app->timers().cancelAll(this);
  ProcedureBase::OnLeave(owner, isShutdown);
}

void ProcedureLaunch::InitCallback(bool isInitialized) {
  QV_HOOK(this, isInitialized);
  if (!isInitialized) {
    platform::log::info("Failed to Initialize the Facebook SDK");
    return;
  }
  GetDeepLink();
}

void ProcedureLaunch::GetDeepLink() {
  QV_HOOK(this);
  if (platform::Application* app = runningApp()) app->settings().removeKey(kDeepLinkBookIdKey);
  // The phone's app links come from its SDK; elsewhere the link the reader was opened with
  // stands in for them.
  if (!LaunchServices::Current().IsPhonePlatform()) {
    const std::string link = LaunchServices::Current().DesktopAppLink();
    if (!link.empty()) HandleAppLinkResultResult(link);
    return;
  }
}

void ProcedureLaunch::HandleAppLinkResultResult(const std::string& targetUrl) {
  QV_HOOK(this, targetUrl);
  if (targetUrl.empty()) return;
  const std::map<std::string, std::string> query = parseQuery(targetUrl);
  platform::Application* app = runningApp();
  if (trim(targetUrl).starts_with(kDeepLinkBookKey)) {
    const auto it = query.find("book_id");
    if (it != query.end() && app != nullptr) {
      try {
        std::size_t used = 0;
        const int bookId = std::stoi(it->second, &used);
        if (used == it->second.size()) app->settings().setInt(kDeepLinkBookIdKey, bookId);
      } catch (const std::exception&) {
        // Not a book id: nothing is stored.
      }
    }
  }
  PlayerComponent* player = GameEntry::Player();
  if (player == nullptr || !player->IsFirstOpen()) return;
  std::map<std::string, std::string> campaign;
  for (const char* key : {"fbdk_campaign_name", "fbdk_adset_name", "fbdk_ad_name", "fbdk_book_id", "fbdk_book_language"}) {
    const auto it = query.find(key);
    if (it != query.end()) campaign[key] = it->second;
  }
  if (!campaign.empty()) StatisticsSDKManager::Instance()->SetProfileOnce(campaign);
}

}  // namespace Quorvel
