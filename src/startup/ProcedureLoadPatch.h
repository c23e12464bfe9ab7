// Handles a code patch and returns to the version check. No transition of the start-up leads
// here; the patch version record has no source in this build, so an entry reports the record
// as missing and goes back to the version check.
#pragma once

#include "platform/framework/Event.h"
#include "shell/ProcedureBase.h"

#include <optional>
#include <string>

namespace Quorvel {

struct PatchVersionInfo {
  std::string PatchUrl;
  std::string PatchMd5;
  std::string Version;
  // None when the text is not a JSON object with these three texts.
  static std::optional<PatchVersionInfo> Parse(const std::string& json);
};

class ProcedureLoadPatch : public ProcedureBase {
 public:
  static constexpr const char* PatchFileName = "quorvel_code_record.patch";
  static constexpr const char* MarkerFileName = "quorvel_code_record.patch.key";

  bool UseNativeDialog() const override;

  void OnInit(ProcedureOwner& owner) override;
  void OnEnter(ProcedureOwner& owner) override;
  void OnUpdate(ProcedureOwner& owner, double elapsedSeconds, double realElapsedSeconds) override;
  void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

  void RequestPatchVersion();
  // The answer of the patch version record (its text), or a failed request.
  void OnPatchVersionAnswer(bool success, const std::string& text);
  void CheckPatchVersion();
  bool PatchComplete() const { return patchComplete; }

 private:
  void LoadPatch();
  void OnDownloadSuccess(void* sender, const platform::GameEventArgs& e);
  void OnDownloadFailure(void* sender, const platform::GameEventArgs& e);

  std::string m_PatchPath;
  std::string m_MarkerPath;
  std::string m_DownloadPath;
  bool patchComplete = false;
  bool m_Entered = false;
  std::optional<PatchVersionInfo> m_PatchVersionInfo;
  platform::EventHandler m_SuccessHandler;
  platform::EventHandler m_FailureHandler;
};

}  // namespace Quorvel
