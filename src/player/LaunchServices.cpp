/*
 * Holds one process-wide table of replaceable functions through which start-up code reaches the
 * application around it. The table is filled with defaults on its first use; Install replaces it
 * as a whole and Reset puts the defaults back. The defaults look up GameEntry and PlayerServices
 * when they are called, not when the table is built, so building it needs neither of them.
 */
#include "player/LaunchServices.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SystemOpener.h"
#include "platform/patch/PatchHook.h"
#include "player/PlayerServices.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"

#include <memory>

namespace Quorvel {

namespace {

// Built on first use and kept until the program ends, so callers share one runtime and the
// returned reference stays valid.
platform::patch::PatchRuntime& defaultRuntime() {
  static platform::patch::PatchRuntime runtime(platform::patch::PatchRuntime::buildSettingsPublicKey());
  return runtime;
}

LaunchServices defaults() {
  LaunchServices s;
  s.GameVersion = [] {
    BuiltinDataComponent* builtin = GameEntry::BuiltinData();
    const BuildInfo* info = builtin != nullptr ? builtin->GetBuildInfo() : nullptr;
    // A missing component, missing build info or an empty version text falls through to
    // PlayerServices.
    if (info != nullptr && !info->GameVersion.empty()) return info->GameVersion;
    return PlayerServices::Current().ApplicationVersion();
  };
  s.Quit = [] {
    if (platform::Application* app = GameEntry::Base()) app->quit();
  };
  s.Restart = [] {
    if (platform::Application* app = GameEntry::Base()) app->restart();
  };
  s.OpenUrl = [](const std::string& url) { return platform::openWithSystem(url); };
  s.IsNetworkReachable = [] { return true; };
  s.SetSoundVolume = [](std::string_view group, float volume) {
    PlayerServices::Current().SetSoundVolume(group, volume);
  };
  s.SetQualityLevel = [](int) {};
  s.ShowDebugger = [] {};
  s.PatchRuntime = []() -> platform::patch::PatchRuntime& { return defaultRuntime(); };
  // Asks through Current() rather than defaultRuntime(), so an installed PatchRuntime decides this
  // answer too.
  s.IsPhonePlatform = [] { return LaunchServices::Current().PatchRuntime().patchesOffered(); };
  s.DesktopAppLink = [] { return std::string(); };
  return s;
}

LaunchServices& current() {
  static LaunchServices services = defaults();
  return services;
}

}  // namespace

LaunchServices& LaunchServices::Current() {
  QV_HOOK();
  return current();
}

void LaunchServices::Install(LaunchServices services) {
  QV_HOOK(services);
  const LaunchServices d = defaults();
  // Calling an empty std::function throws, so gaps are filled before the table is swapped in. They
  // take the defaults, not what was installed earlier: installing only Quit resets the other ten.
  if (!services.GameVersion) services.GameVersion = d.GameVersion;
  if (!services.Quit) services.Quit = d.Quit;
  if (!services.Restart) services.Restart = d.Restart;
  if (!services.OpenUrl) services.OpenUrl = d.OpenUrl;
  if (!services.IsNetworkReachable) services.IsNetworkReachable = d.IsNetworkReachable;
  if (!services.SetSoundVolume) services.SetSoundVolume = d.SetSoundVolume;
  if (!services.SetQualityLevel) services.SetQualityLevel = d.SetQualityLevel;
  if (!services.ShowDebugger) services.ShowDebugger = d.ShowDebugger;
  if (!services.PatchRuntime) services.PatchRuntime = d.PatchRuntime;
  if (!services.IsPhonePlatform) services.IsPhonePlatform = d.IsPhonePlatform;
  if (!services.DesktopAppLink) services.DesktopAppLink = d.DesktopAppLink;
  current() = std::move(services);
}

void LaunchServices::Reset() {
  QV_HOOK();
  current() = defaults();
}

void ApplySoundVolume(std::string_view group, float volume) {
  QV_HOOK(group, volume);
  LaunchServices::Current().SetSoundVolume(group, volume);
}

}  // namespace Quorvel
