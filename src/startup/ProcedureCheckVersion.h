// The version check: minimum version, force update, code patch offer and the resource version list.
#pragma once

#include "app.pb.h"
#include "platform/framework/Event.h"
#include "platform/framework/Resource.h"
#include "shell/ProcedureBase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class DownloadComponent;
}

namespace Quorvel {

class ProcedureCheckVersion : public ProcedureBase {
 public:
  struct VersionDesc {
    bool in_review = false;
    // False for an empty text or one that is not a JSON object.
    static VersionDesc Parse(const std::string& text);
  };
  static constexpr const char* ApkFileName = "temp.apk";
  static constexpr std::int64_t ApkFallbackSize = 100LL * 1024 * 1024;

  bool UseNativeDialog() const override;

  void OnInit(ProcedureOwner& owner) override;
  void OnEnter(ProcedureOwner& owner) override;
  void OnUpdate(ProcedureOwner& owner, double elapsedSeconds, double realElapsedSeconds) override;
  void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

  void RequestVersion();
  void OnUpdateCheckResponse(bool success, const proto::SCAppUpdateInfo* answer, const std::string& message);
  // The force-update dialog's confirm action.
  void GotoUpdateApp(const platform::UserData& userData);
  // The package size by one HEAD request: the content length for status 200, else -1.
  void GetFileSize(const std::string& url, std::function<void(std::int64_t)> callback);
  void SetOldVersionKey();
  void UpdateCodeVersion();
  void UpdateVersion();

  // True when the app version is below the minimum one (missing parts count as 0).
  static bool NeedsForceUpdate(const std::string& minimumVersion, const std::string& appVersion);
  // The framework's download component.
  static platform::DownloadComponent* Downloads();

  bool LatestVersionComplete() const { return m_LatestVersionComplete; }
  bool IsForceUpdateOpen() const { return m_ForceUpdateOpen; }
  std::int64_t ApkSize() const { return apkSize; }

 private:
  void OnDownloadSuccess(void* sender, const platform::GameEventArgs& e);
  void OnDownloadFailure(void* sender, const platform::GameEventArgs& e);
  void OnDownloadUpdate(void* sender, const platform::GameEventArgs& e);
  void OpenForceUpdateDialog();
  void OnPatchDownloadFailed(const std::string& message);
  void DownloadApk(const std::string& url);
  void OnApkDownloadFailed(const std::string& url, const std::string& message);

  bool m_LatestVersionComplete = false;
  bool m_IsPackageMode = false;
  bool m_IsPackageModeComplete = false;
  bool m_ForceUpdateOpen = false;
  std::optional<proto::SCAppUpdateInfo> m_VersionInfo;
  platform::UpdateVersionListCallbacks m_UpdateVersionListCallbacks;
  std::string m_Md5;
  std::string keyPath;
  std::string path;
  std::string downloadPath;
  std::int64_t apkSize = 0;
  bool m_Entered = false;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
  platform::EventHandler m_SuccessHandler;
  platform::EventHandler m_FailureHandler;
  platform::EventHandler m_UpdateHandler;
};

}  // namespace Quorvel
