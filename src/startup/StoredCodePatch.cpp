#include "startup/StoredCodePatch.h"

#include "helpers/FileHelper.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/framework/Resource.h"
#include "platform/net/Downloads.h"
#include "platform/patch/PatchHook.h"
#include "player/LaunchServices.h"
#include "shell/GameEntry.h"

#include <chrono>
#include <filesystem>

namespace Quorvel {

namespace {

std::filesystem::path folder() {
  if (platform::ResourceComponent* resources = GameEntry::Resource()) return resources->readWritePath();
  if (platform::Application* app = GameEntry::Base()) return app->dataPath();
  return std::filesystem::path(".");
}

}  // namespace

std::string StoredCodePatch::PatchPath() {
  QV_HOOK();
  return (folder() / PatchFileName).string();
}

std::string StoredCodePatch::MarkerPath() {
  QV_HOOK();
  return (folder() / MarkerFileName).string();
}

std::string StoredCodePatch::DownloadPath() {
  QV_HOOK();
  return platform::net::DownloadPool::temporaryPath(PatchPath()).string();
}

std::string StoredCodePatch::MarkerText(const std::string& appVersion, const std::string& md5) {
  QV_HOOK(appVersion, md5);
  return appVersion + "_" + md5;
}

std::string StoredCodePatch::MarkerMd5For(const std::string& appVersion) {
  QV_HOOK(appVersion);
  const std::optional<std::string> text = FileHelper::SafeReadAllText(MarkerPath());
  if (!text.has_value()) return {};
  const std::size_t bar = text->find('_');
  if (bar == std::string::npos || text->find('_', bar + 1) != std::string::npos) return {};
  if (text->substr(0, bar) != appVersion) return {};
  return text->substr(bar + 1);
}

bool StoredCodePatch::Install(const std::string& path) {
  QV_HOOK(path);
  const std::optional<Bytes> bytes = FileHelper::SafeReadAllBytes(path);
  if (!bytes.has_value()) return false;
  platform::log::info("Start loading the code patch " + path);
  const auto started = std::chrono::steady_clock::now();
  const platform::patch::PatchInstallResult result = LaunchServices::Current().PatchRuntime().install(*bytes);
  if (!result.ok()) {
    platform::log::error("The code patch was refused: " + result.message);
    return false;
  }
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  platform::log::info("The code patch is loaded in " + std::to_string(elapsed) + " ms.");
  return true;
}

}  // namespace Quorvel
