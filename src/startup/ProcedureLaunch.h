// The entrance procedure: stored code patch, settings, services, the logo and the update check.
#pragma once

#include "shell/ProcedureBase.h"

#include <string>

namespace Quorvel {

class ProcedureLaunch : public ProcedureBase {
 public:
  static constexpr const char* QualityLevelKey = "Setting.QualityLevel";
  static constexpr double RetrySeconds = 1.0;

  bool UseNativeDialog() const override;

  void OnEnter(ProcedureOwner& owner) override;
  void OnUpdate(ProcedureOwner& owner, double elapsedSeconds, double realElapsedSeconds) override;
  void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

  // Loads the stored code patch for this app version; true when one was loaded now.
  static bool LoadPatchFile();
  // The logo sequence is over.
  void StartInitAndDownload();
  void RequestVersion();
  void OnRequestServerTimeOver(bool result);
  // The app-link SDK: its initialisation and its app-link answer (the target address).
  void InitCallback(bool isInitialized);
  void HandleAppLinkResultResult(const std::string& targetUrl);

  // The MD5 of the code patch loaded into this process; kept across restarts.
  static std::string currentRunPatchMD5;

  bool InitOk() const { return m_InitOk; }
  bool InitFirebaseOk() const { return m_InitFirebaseOk; }
  bool RequestTimeSuccess() const { return _requestTimeSuccess; }
  bool LogoSuccess() const { return _logoSuccess; }
  int LogoTime() const { return _logoTime; }

 private:
  void GetDeepLink();
  void ApplySettings();
  void InitLogWindows();
  void InitTestSever();

  bool m_InitOk = false;
  bool m_InitFirebaseOk = false;
  bool _requestTimeSuccess = false;
  bool _logoSuccess = false;
  int _logoTime = 0;
  bool m_Entered = false;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
