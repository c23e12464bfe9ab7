// What the start-up procedures ask of the application around them: the app version, quitting
// and restarting, opening an address with the system, network reachability, the sound groups'
// volume, the quality level, the debugger window, the platform and the patch runtime. Each is a
// replaceable function with a working default, so the procedures run in the program and in
// tests alike. The table stands with the player's services, below the screens and the procedures
// that ask it.
#pragma once

#include "platform/patch/PatchRuntime.h"

#include <functional>
#include <string>
#include <string_view>

namespace Quorvel {

struct LaunchServices {
  // The application's own version text (the build description's GameVersion).
  std::function<std::string()> GameVersion;
  std::function<void()> Quit;
  std::function<void()> Restart;
  // Opens a web address with the system; only http and https addresses are opened.
  std::function<bool(const std::string& url)> OpenUrl;
  std::function<bool()> IsNetworkReachable;
  // The volume of a sound group, also stored in the setting "Setting.<group>Volume".
  std::function<void(std::string_view group, float volume)> SetSoundVolume;
  std::function<void(int level)> SetQualityLevel;
  std::function<void()> ShowDebugger;
  // The runtime that verifies and installs code patches.
  std::function<platform::patch::PatchRuntime&()> PatchRuntime;
  // Whether this runs as a phone application (patches and package downloads are phone-only).
  std::function<bool()> IsPhonePlatform;
  // Off the phone: the app link the reader was opened with, once per run (empty: none).
  std::function<std::string()> DesktopAppLink;

  static LaunchServices& Current();
  // Replaces the services; members left empty take their defaults.
  static void Install(LaunchServices services);
  static void Reset();
};

// Runs the sound group's volume change through the services.
void ApplySoundVolume(std::string_view group, float volume);

}  // namespace Quorvel
