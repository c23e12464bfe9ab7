#include "startup/ProcedureLoadPatch.h"

#include "helpers/FileHelper.h"
#include "platform/core/Log.h"
#include "platform/framework/Download.h"
#include "platform/framework/Resource.h"
#include "platform/net/Downloads.h"
#include "platform/patch/PatchHook.h"
#include "player/LaunchServices.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"
#include "startup/LaunchLoadingForm.h"
#include "startup/ProcedureCheckVersion.h"
#include "startup/StoredCodePatch.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace Quorvel {

namespace {

void setProgress(LoadingResourcesType type, float value) {
  BuiltinDataComponent* builtin = GameEntry::BuiltinData();
  if (builtin != nullptr && builtin->UpdateResourceFormTemplate() != nullptr)
    builtin->UpdateResourceFormTemplate()->UpdateProgress(type, value);
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

}  // namespace

std::optional<PatchVersionInfo> PatchVersionInfo::Parse(const std::string& json) {
  QV_HOOK(json);
  const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return std::nullopt;
  PatchVersionInfo info;
  for (auto [key, out] : {std::pair{"PatchUrl", &info.PatchUrl}, std::pair{"PatchMd5", &info.PatchMd5},
                          std::pair{"Version", &info.Version}}) {
    const auto it = root.find(key);
    if (it == root.end() || !it->is_string()) return std::nullopt;
    *out = it->get<std::string>();
  }
  return info;
}

bool ProcedureLoadPatch::UseNativeDialog() const {
  QV_HOOK(this);
  return false;
}

void ProcedureLoadPatch::OnInit(ProcedureOwner& owner) {
  QV_HOOK(this, owner);
  ProcedureBase::OnInit(owner);
  m_SuccessHandler = platform::EventHandler::member<&ProcedureLoadPatch::OnDownloadSuccess>(this);
  m_FailureHandler = platform::EventHandler::member<&ProcedureLoadPatch::OnDownloadFailure>(this);
}

void ProcedureLoadPatch::OnEnter(ProcedureOwner& owner) {
  QV_HOOK(this, owner);
  ProcedureBase::OnEnter(owner);
  m_Entered = true;
  const std::filesystem::path folder = GameEntry::Resource() != nullptr ? GameEntry::Resource()->readWritePath()
                                                                       : std::filesystem::path(".");
  m_PatchPath = (folder / PatchFileName).string();
  m_MarkerPath = (folder / MarkerFileName).string();
  m_DownloadPath = platform::net::DownloadPool::temporaryPath(m_PatchPath).string();
  setProgress(LoadingResourcesType::Patch, 0.0F);
  if (platform::EventComponent* events = GameEntry::Event()) {
    events->Subscribe(platform::DownloadSuccessEventArgs::EventId, m_SuccessHandler);
    events->Subscribe(platform::DownloadFailureEventArgs::EventId, m_FailureHandler);
  }
  patchComplete = false;
  RequestPatchVersion();
}

void ProcedureLoadPatch::RequestPatchVersion() {
  QV_HOOK(this);
  // The record has no address in this build.
  OnPatchVersionAnswer(false, "the patch version record has no source");
}

void ProcedureLoadPatch::OnPatchVersionAnswer(bool success, const std::string& text) {
  QV_HOOK(this, success, text);
  if (!success) {
    platform::log::error("Request of the patch version record (PatchVersionInfo) failed: " + text);
    patchComplete = true;
    return;
  }
  m_PatchVersionInfo = PatchVersionInfo::Parse(text);
  if (!m_PatchVersionInfo.has_value()) {
    platform::log::error("The patch version record (PatchVersionInfo) can not be read.");
    patchComplete = true;
    return;
  }
  CheckPatchVersion();
}

void ProcedureLoadPatch::CheckPatchVersion() {
  QV_HOOK(this);
  if (!m_PatchVersionInfo.has_value()) return;
  const PatchVersionInfo& info = *m_PatchVersionInfo;
  const std::optional<std::string> marker = FileHelper::SafeReadAllText(m_MarkerPath);
  std::error_code ec;
  if (LaunchServices::Current().GameVersion().starts_with(info.Version) && marker.has_value() &&
      *marker == info.PatchMd5 && std::filesystem::is_regular_file(m_PatchPath, ec)) {
    LoadPatch();
    return;
  }
  FileHelper::SafeDeleteFile(m_PatchPath);
  FileHelper::SafeDeleteFile(m_MarkerPath);
  FileHelper::SafeDeleteFile(m_DownloadPath);
  platform::DownloadComponent* downloads = ProcedureCheckVersion::Downloads();
  if (downloads == nullptr) {
    platform::log::info("No download component for the code patch.");
    patchComplete = true;
    return;
  }
  downloads->addDownload(m_PatchPath, info.PatchUrl, platform::UserData(this));
}

void ProcedureLoadPatch::LoadPatch() {
  QV_HOOK(this);
  std::error_code ec;
  if (m_PatchVersionInfo.has_value() && std::filesystem::is_regular_file(m_PatchPath, ec)) {
    if (lower(FileHelper::GenMd5Str(m_PatchPath)) != lower(m_PatchVersionInfo->PatchMd5)) {
      FileHelper::SafeDeleteFile(m_PatchPath);
      FileHelper::SafeDeleteFile(m_MarkerPath);
    } else if (!StoredCodePatch::Install(m_PatchPath)) {
      FileHelper::SafeDeleteFile(m_MarkerPath);
    }
  }
  patchComplete = true;
}

void ProcedureLoadPatch::OnDownloadSuccess(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto* args = dynamic_cast<const platform::DownloadSuccessEventArgs*>(&e);
  if (args == nullptr || !m_Entered || platform::userDataPointer<ProcedureLoadPatch>(args->userData) != this) return;
  if (m_PatchVersionInfo.has_value()) FileHelper::SafeWriteAllText(m_MarkerPath, m_PatchVersionInfo->PatchMd5);
  LoadPatch();
}

void ProcedureLoadPatch::OnDownloadFailure(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto* args = dynamic_cast<const platform::DownloadFailureEventArgs*>(&e);
  if (args == nullptr || !m_Entered || platform::userDataPointer<ProcedureLoadPatch>(args->userData) != this) return;
  platform::log::info("The code patch download failed: " + args->errorMessage);
  patchComplete = true;
}

void ProcedureLoadPatch::OnUpdate(ProcedureOwner& owner, double elapsedSeconds, double realElapsedSeconds) {
  QV_HOOK(this, owner, elapsedSeconds, realElapsedSeconds);
  ProcedureBase::OnUpdate(owner, elapsedSeconds, realElapsedSeconds);
  if (!m_Entered || !patchComplete) return;
  setProgress(LoadingResourcesType::Patch, 1.0F);
  owner.ChangeState<ProcedureCheckVersion>();
}

void ProcedureLoadPatch::OnLeave(ProcedureOwner& owner, bool isShutdown) {
  QV_HOOK(this, owner, isShutdown);
  m_Entered = false;
  if (platform::EventComponent* events = GameEntry::Event()) {
    events->Unsubscribe(platform::DownloadSuccessEventArgs::EventId, m_SuccessHandler);
    events->Unsubscribe(platform::DownloadFailureEventArgs::EventId, m_FailureHandler);
  }
  ProcedureBase::OnLeave(owner, isShutdown);
}

}  // namespace Quorvel
