#include "startup/ProcedureCheckVersion.h"

#include "helpers/FileHelper.h"
#include "net/AccountWebRequests.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/framework/Download.h"
#include "platform/patch/PatchHook.h"
#include "player/LaunchServices.h"
#include "player/PlayerComponent.h"
#include "proto/MessageContract.h"
#include "services/StatisticsSDKManager.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"
#include "shell/NativeBridgeComponent.h"
#include "startup/LaunchLoadingForm.h"
#include "startup/ProcedurePreload.h"
#include "startup/ProcedureUpdateResource.h"
#include "startup/StoredCodePatch.h"
#include "ui/DialogForms.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <vector>

namespace Quorvel {

namespace {

platform::Application* runningApp() {
  platform::Application* app = GameEntry::Base();
  return app != nullptr && app->hasSession() ? app : nullptr;
}

LaunchLoadingForm* launchScreen() {
  BuiltinDataComponent* builtin = GameEntry::BuiltinData();
  return builtin != nullptr ? builtin->UpdateResourceFormTemplate() : nullptr;
}

void setProgress(LoadingResourcesType type, float value) {
  if (LaunchLoadingForm* screen = launchScreen()) screen->UpdateProgress(type, value);
}

std::vector<std::string> splitDots(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    parts.push_back(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return parts;
}

// A decimal segment; anything else reads as 0.
long long segmentValue(const std::string& text) {
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) return 0;
  return value;
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

void failLaunchAndQuit() {
  StatisticsSDKManager::Instance()->FailLaunch();
  LaunchServices::Current().Quit();
}

}  // namespace

ProcedureCheckVersion::VersionDesc ProcedureCheckVersion::VersionDesc::Parse(const std::string& text) {
  QV_HOOK(text);
  VersionDesc desc;
  if (text.empty()) return desc;
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return desc;
  const auto it = root.find("in_review");
  if (it != root.end() && it->is_boolean()) desc.in_review = it->get<bool>();
  return desc;
}

bool ProcedureCheckVersion::UseNativeDialog() const {
  QV_HOOK(this);
  return true;
}

platform::DownloadComponent* ProcedureCheckVersion::Downloads() {
  QV_HOOK();
  return GameEntry::Download();
}

bool ProcedureCheckVersion::NeedsForceUpdate(const std::string& minimumVersion, const std::string& appVersion) {
  QV_HOOK(minimumVersion, appVersion);
  if (trim(minimumVersion).empty()) return false;
  const std::vector<std::string> minimum = splitDots(trim(minimumVersion));
  const std::vector<std::string> app = splitDots(trim(appVersion));
  for (std::size_t i = 0; i < minimum.size(); ++i) {
    // A position the app's version does not have is not compared: 1.2.3.4 lets 1.2.3 go on.
    if (i >= app.size()) continue;
    const long long least = segmentValue(minimum[i]);
    const long long own = segmentValue(app[i]);
    if (least > own) return true;
    if (least < own) return false;
  }
  return false;
}

void ProcedureCheckVersion::OnInit(ProcedureOwner& owner) {
  QV_HOOK(this, owner);
  ProcedureBase::OnInit(owner);
  m_UpdateVersionListCallbacks.success = [this](const std::string&, const std::string& downloadUri) {
    if (!m_Entered) return;
    m_LatestVersionComplete = true;
    platform::log::info("Update latest version list from '" + downloadUri + "' success.");
  };
  m_UpdateVersionListCallbacks.failure = [this](const std::string& downloadUri, const std::string& errorMessage) {
    if (!m_Entered) return;
    platform::log::warning("Update latest version list from '" + downloadUri + "' failure, error message '" +
                           errorMessage + "'.");
    UIExtension::OpenRetryDialog(
        RestartResult::Updatefailed,
        [this] {
          StatisticsSDKManager::Instance()->RetryLaunch();
          UpdateVersion();
        },
        failLaunchAndQuit);
  };
  m_SuccessHandler = platform::EventHandler::member<&ProcedureCheckVersion::OnDownloadSuccess>(this);
  m_FailureHandler = platform::EventHandler::member<&ProcedureCheckVersion::OnDownloadFailure>(this);
  m_UpdateHandler = platform::EventHandler::member<&ProcedureCheckVersion::OnDownloadUpdate>(this);
}

void ProcedureCheckVersion::OnEnter(ProcedureOwner& owner) {
  QV_HOOK(this, owner);
  ProcedureBase::OnEnter(owner);
  m_Alive = std::make_shared<bool>(true);
  m_Entered = true;
  setProgress(LoadingResourcesType::CheckHotupdate, 0.0F);
  if (platform::EventComponent* events = GameEntry::Event()) {
    events->Subscribe(platform::DownloadSuccessEventArgs::EventId, m_SuccessHandler);
    events->Subscribe(platform::DownloadFailureEventArgs::EventId, m_FailureHandler);
    events->Subscribe(platform::DownloadUpdateEventArgs::EventId, m_UpdateHandler);
  }
  m_LatestVersionComplete = false;
  m_IsPackageModeComplete = false;
  m_ForceUpdateOpen = false;
  m_Md5.clear();
  apkSize = 0;
  platform::ResourceComponent* resources = GameEntry::Resource();
  m_IsPackageMode = resources != nullptr && resources->resourceMode() == platform::ResourceMode::Package;
  if (m_IsPackageMode) {
    std::weak_ptr<bool> alive = m_Alive;
    resources->initResources([this, alive] {
      if (!alive.expired()) m_IsPackageModeComplete = true;
    });
  }
  keyPath = StoredCodePatch::MarkerPath();
  path = StoredCodePatch::PatchPath();
  downloadPath = StoredCodePatch::DownloadPath();
  RequestVersion();
}

void ProcedureCheckVersion::RequestVersion() {
  QV_HOOK(this);
  BuiltinDataComponent* builtin = GameEntry::BuiltinData();
  if (builtin != nullptr && builtin->GetCurrentSCAppUpdateInfo() != nullptr) {
    const proto::SCAppUpdateInfo kept = *builtin->GetCurrentSCAppUpdateInfo();
    OnUpdateCheckResponse(true, &kept, std::string());
    return;
  }
  std::weak_ptr<bool> alive = m_Alive;
  auto* request = WebRequestHelper::Create<GetUpdateCheckWebRequest>();
  const int id = request->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCAppUpdateInfo>& answer, const std::string& message) {
        if (!alive.expired()) OnUpdateCheckResponse(success, answer.get(), message);
      });
  if (id < 0) OnUpdateCheckResponse(false, nullptr, "the request could not be sent");
}

void ProcedureCheckVersion::OnUpdateCheckResponse(bool success, const proto::SCAppUpdateInfo* answer,
                                                  const std::string& message) {
  QV_HOOK(this, success, answer, message);
  if (!m_Entered) return;
  if (!success || answer == nullptr || resultOf(*answer) != 0) {
    platform::log::info("Check version failure, error message '" + message + "'.");
    UIExtension::OpenRetryDialog(
        RestartResult::NetworkError,
        [this, alive = std::weak_ptr<bool>(m_Alive)] {
          if (alive.expired()) return;
          StatisticsSDKManager::Instance()->RetryLaunch();
          RequestVersion();
        },
        failLaunchAndQuit);
    return;
  }
  m_VersionInfo = *answer;
  const bool inReview = VersionDesc::Parse(answer->version_desc()).in_review;
  if (PlayerComponent* player = GameEntry::Player()) {
    player->VersionData().Init(answer->latest_game_version(), answer->mini_apply_version(),
                               answer->assembly_csharp_patch_bytes_version(), answer->internal_resource_version(),
                               inReview);
  }
  platform::ResourceComponent* resources = GameEntry::Resource();
  if (resources != nullptr && resources->resourceMode() == platform::ResourceMode::Development) {
    m_LatestVersionComplete = true;
    return;
  }
  const std::string appVersion = LaunchServices::Current().GameVersion();
  platform::log::info("Latest game version is '" + answer->latest_game_version() + "', local game version is '" +
                      appVersion + "'.");
  if (NeedsForceUpdate(answer->mini_apply_version(), appVersion)) {
    OpenForceUpdateDialog();
    return;
  }
  if (resources != nullptr) resources->setUpdatePrefixUri(answer->game_update_url());
  UpdateCodeVersion();
}

void ProcedureCheckVersion::OpenForceUpdateDialog() {
  QV_HOOK(this);
  m_ForceUpdateOpen = true;
  DialogParams dialog;
  dialog.TitleStr = UILocalization::GetText("ForceUpdate.Title");
  dialog.MessageStr = UILocalization::GetText("ForceUpdate.Message");
  dialog.ConfirmStr = UILocalization::GetText("ForceUpdate.UpdateButton");
  dialog.CancelStr = UILocalization::GetText("ForceUpdate.QuitButton");
  dialog.Alignment = TextAnchor::MiddleCenter;
  std::weak_ptr<bool> alive = m_Alive;
  dialog.OnClickConfirm = [this, alive](const platform::UserData& userData) {
    if (!alive.expired()) GotoUpdateApp(userData);
  };
  dialog.OnClickCancel = [](const platform::UserData&) { LaunchServices::Current().Quit(); };
  UIExtension::OpenDialog(GameEntry::UI(), dialog);
  SetOldVersionKey();
}

void ProcedureCheckVersion::GotoUpdateApp(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  std::string address = m_VersionInfo.has_value() ? m_VersionInfo->android_apk_address() : std::string();
  BuiltinDataComponent* builtin = GameEntry::BuiltinData();
  const BuildInfo* info = builtin != nullptr ? builtin->GetBuildInfo() : nullptr;
  if (address.empty() && info != nullptr) address = info->AndroidAppUrl;
  if (!LaunchServices::Current().IsPhonePlatform()) {
    // The desktop never installs a downloaded package: it opens the download page.
    const std::string page = info != nullptr && !info->StandaloneAppUrl.empty() ? info->StandaloneAppUrl : address;
    LaunchServices::Current().OpenUrl(page);
    LaunchServices::Current().Quit();
    return;
  }
  const std::string trimmed = trim(address);
  if (lower(trimmed).ends_with(".apk")) {
    DownloadApk(trimmed);
    return;
  }
  LaunchServices::Current().OpenUrl(trimmed);
  LaunchServices::Current().Quit();
}

void ProcedureCheckVersion::DownloadApk(const std::string& url) {
  QV_HOOK(this, url);
  platform::Application* app = runningApp();
  const std::string apkPath = (app != nullptr ? app->dataPath() : std::filesystem::path(".")) / ApkFileName;
  FileHelper::SafeDeleteFile(apkPath);
  std::weak_ptr<bool> alive = m_Alive;
  // The size request runs beside the frame loop; the download starts when it has answered.
  GetFileSize(url, [this, alive, url, apkPath](std::int64_t size) {
    if (alive.expired()) return;
    apkSize = size;
    if (platform::DownloadComponent* downloads = Downloads()) {
      downloads->addDownload(apkPath, url, platform::UserData(this));
    } else {
      OnApkDownloadFailed(url, "no download component");
    }
  });
}

void ProcedureCheckVersion::GetFileSize(const std::string& url, std::function<void(std::int64_t)> callback) {
  QV_HOOK(this, url, callback);
  if (url.empty()) {
    platform::log::info("The resource link is empty!!");
    if (callback) callback(-1);
    return;
  }
  platform::DownloadComponent* downloads = Downloads();
  if (downloads == nullptr) {
    if (callback) callback(-1);
    return;
  }
  downloads->requestSize(url, [url, callback](std::int64_t length, long status, const std::string& error) {
    if (!error.empty()) {
      platform::log::info("url " + url + " GetResponse error " + error);
    } else if (status != 200) {
      platform::log::error("url " + url + " answered " + std::to_string(status));
    }
    if (callback) callback(length);
  });
}

void ProcedureCheckVersion::SetOldVersionKey() {
  QV_HOOK(this);
  platform::ResourceComponent* resources = GameEntry::Resource();
  const int resourceVersion = resources != nullptr ? resources->internalResourceVersion() : 0;
  const int patchVersion = m_VersionInfo.has_value() ? m_VersionInfo->assembly_csharp_patch_bytes_version() : 0;
  StatisticsSDKManager::Instance()->SaveOldVersion(LaunchServices::Current().GameVersion() + "." +
                                                   std::to_string(patchVersion) + "(" +
                                                   std::to_string(resourceVersion) + ")");
}

void ProcedureCheckVersion::UpdateCodeVersion() {
  QV_HOOK(this);
  if (!m_VersionInfo.has_value()) return;
  const std::string& offeredMd5 = m_VersionInfo->assembly_csharp_patch_bytes_md5();
  const bool offered = m_VersionInfo->has_logic_code() == 1 && !offeredMd5.empty() &&
                       LaunchServices::Current().IsPhonePlatform();
  std::error_code ec;
  if (!offered) {
    FileHelper::SafeDeleteFile(keyPath);
    FileHelper::SafeDeleteFile(path);
    UpdateVersion();
    return;
  }
  m_Md5 = StoredCodePatch::MarkerMd5For(LaunchServices::Current().GameVersion());
  if (!m_Md5.empty() && std::filesystem::is_regular_file(path, ec) && offeredMd5 == m_Md5) {
    UpdateVersion();
    return;
  }
  FileHelper::SafeDeleteFile(path);
  FileHelper::SafeDeleteFile(keyPath);
  FileHelper::SafeDeleteFile(downloadPath);
  platform::DownloadComponent* downloads = Downloads();
  if (downloads == nullptr) {
    OnPatchDownloadFailed("no download component");
    return;
  }
  downloads->addDownload(path, m_VersionInfo->assembly_csharp_patch_bytes(), platform::UserData(this));
  SetOldVersionKey();
}

void ProcedureCheckVersion::OnPatchDownloadFailed(const std::string& message) {
  QV_HOOK(this, message);
  platform::log::info("The code patch download failed: " + message);
  UIExtension::OpenRetryDialog(
      RestartResult::Updatefailed,
      [this, alive = std::weak_ptr<bool>(m_Alive)] {
        if (alive.expired()) return;
        StatisticsSDKManager::Instance()->RetryLaunch();
        UpdateCodeVersion();
      },
      failLaunchAndQuit);
}

void ProcedureCheckVersion::OnApkDownloadFailed(const std::string& url, const std::string& message) {
  QV_HOOK(this, url, message);
  platform::log::info("The application package download failed: " + message);
  // Retry downloads again; it never restarts in a loop.
  UIExtension::OpenRetryDialog(
      RestartResult::Updatefailed,
      [this, url, alive = std::weak_ptr<bool>(m_Alive)] {
        if (!alive.expired()) DownloadApk(url);
      },
      [] { LaunchServices::Current().Quit(); });
}

void ProcedureCheckVersion::UpdateVersion() {
  QV_HOOK(this);
  platform::ResourceComponent* resources = GameEntry::Resource();
  const int latest = m_VersionInfo.has_value() ? m_VersionInfo->internal_resource_version() : 0;
  if (!m_IsPackageMode && resources != nullptr &&
      resources->checkVersionList(latest) == platform::CheckVersionListResult::NeedUpdate) {
    resources->updateVersionList(m_VersionInfo->version_list_length(), m_VersionInfo->version_list_hash_code(),
                                 m_VersionInfo->version_list_zip_length(),
                                 m_VersionInfo->version_list_zip_hash_code(), latest, m_UpdateVersionListCallbacks);
    SetOldVersionKey();
    return;
  }
  m_LatestVersionComplete = true;
}

void ProcedureCheckVersion::OnDownloadSuccess(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto* args = dynamic_cast<const platform::DownloadSuccessEventArgs*>(&e);
  if (args == nullptr || !m_Entered || platform::userDataPointer<ProcedureCheckVersion>(args->userData) != this) return;
  if (args->downloadPath == path) {
    const std::string expected = m_VersionInfo.has_value() ? m_VersionInfo->assembly_csharp_patch_bytes_md5() : "";
    const std::string actual = FileHelper::GenMd5Str(path);
    if (lower(actual) != lower(expected)) {
      FileHelper::SafeDeleteFile(path);
      OnPatchDownloadFailed("the MD5 of the download differs from the offer");
      return;
    }
    // Only a patch whose signature verifies is kept: a refused one would be fetched again at
    // every start.
    const std::optional<Bytes> bytes = FileHelper::SafeReadAllBytes(path);
    const platform::patch::PatchInstallResult check =
        bytes.has_value() ? LaunchServices::Current().PatchRuntime().check(*bytes)
                          : platform::patch::PatchInstallResult{platform::patch::PatchError::Malformed, "unreadable", 0};
    if (!check.ok()) {
      FileHelper::SafeDeleteFile(path);
      OnPatchDownloadFailed("the code patch was refused: " + check.message);
      return;
    }
    FileHelper::SafeWriteAllText(keyPath, StoredCodePatch::MarkerText(LaunchServices::Current().GameVersion(), expected));
    LaunchServices::Current().Restart();
    return;
  }
  if (lower(args->downloadUri).ends_with(".apk")) {
    NativeBridgeComponent* bridge = GameEntry::NativeBridge();
    if (bridge == nullptr || !bridge->Android_InstallApk(args->downloadPath))
      platform::log::warning("The downloaded application package was not handed to an installer.");
  }
}

void ProcedureCheckVersion::OnDownloadFailure(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto* args = dynamic_cast<const platform::DownloadFailureEventArgs*>(&e);
  if (args == nullptr || !m_Entered || platform::userDataPointer<ProcedureCheckVersion>(args->userData) != this) return;
  if (args->downloadPath == path) {
    OnPatchDownloadFailed(args->errorMessage);
    return;
  }
  OnApkDownloadFailed(args->downloadUri, args->errorMessage);
}

void ProcedureCheckVersion::OnDownloadUpdate(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto* args = dynamic_cast<const platform::DownloadUpdateEventArgs*>(&e);
  if (args == nullptr || !m_Entered || platform::userDataPointer<ProcedureCheckVersion>(args->userData) != this) return;
  if (!lower(args->downloadUri).ends_with(".apk")) return;
  const double total = apkSize > 0 ? static_cast<double>(apkSize) : static_cast<double>(ApkFallbackSize);
  setProgress(LoadingResourcesType::DownloadApk, static_cast<float>(static_cast<double>(args->currentLength) / total));
}

void ProcedureCheckVersion::OnUpdate(ProcedureOwner& owner, double elapsedSeconds, double realElapsedSeconds) {
  QV_HOOK(this, owner, elapsedSeconds, realElapsedSeconds);
  ProcedureBase::OnUpdate(owner, elapsedSeconds, realElapsedSeconds);
  if (!m_Entered) return;
  if (m_IsPackageMode) {
    if (m_IsPackageModeComplete && m_LatestVersionComplete) owner.ChangeState<ProcedurePreload>();
    return;
  }
  if (!m_LatestVersionComplete) return;
  platform::ResourceComponent* resources = GameEntry::Resource();
  if (resources != nullptr && resources->resourceMode() == platform::ResourceMode::Development) {
    owner.ChangeState<ProcedurePreload>();
  } else {
    owner.ChangeState<ProcedureUpdateResource>();
  }
}

void ProcedureCheckVersion::OnLeave(ProcedureOwner& owner, bool isShutdown) {
  QV_HOOK(this, owner, isShutdown);
  m_Entered = false;
  m_Alive = std::make_shared<bool>(true);
  if (platform::EventComponent* events = GameEntry::Event()) {
    events->Unsubscribe(platform::DownloadSuccessEventArgs::EventId, m_SuccessHandler);
    events->Unsubscribe(platform::DownloadFailureEventArgs::EventId, m_FailureHandler);
    events->Unsubscribe(platform::DownloadUpdateEventArgs::EventId, m_UpdateHandler);
  }
  ProcedureBase::OnLeave(owner, isShutdown);
}

}  // namespace Quorvel
