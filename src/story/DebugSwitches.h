// The debug switches: the settings-store values through which testers turn on the QA tools
// (the debug mode, the game speed, the test books, the server override, the reading debug panel,
// the one-shot automatic reading, the translator, the single-book mode, the test device id).
// They exist only in a debuggable build. Everything that reads or writes one goes through here,
// so a release build holds none of their keys: there every switch reads as its default, writes
// are dropped, and the switch names are not in the program at all.
// They live with the story engine, which reads most of them; the QA tools (debug/) set them.
//
//   if (DebugSwitches::GetBool(settings, DebugSwitch::InAppDebugMode)) ShowPanel();
//   DebugSwitches::SetBool(settings, DebugSwitch::AutoRead, false);
//
// QUORVEL_DEBUG_TOOLS (1 in a debuggable build, 0 in a release build) comes from the build.
#pragma once

#ifndef QUORVEL_DEBUG_TOOLS
#error "QUORVEL_DEBUG_TOOLS must be defined by the build (1 debuggable, 0 release)"
#endif

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class SettingsStore;
}

namespace Quorvel {

enum class DebugSwitch {
  InAppDebugMode,    // bool: the QA panel, debug request logs, chat jumps, the translator
  GameSpeed,         // float: the engine's time scale set by the QA panel
  TestChapterBooks,  // text: book ids joined by ","
  TestServerUrl,     // text: the server address used instead of the built-in one
  OpenReadTestDebug, // bool: the reading debug panel in the in-reading menu
  AutoRead,          // bool: one-shot robot reading of the next chapter started
  AutoTranslate,     // bool: story texts and comments machine-translated on screen
  FirstBookMode,     // bool: the single-book mode
  TestTempUdid,      // text: the device id used instead of the phone's
};

class DebugSwitches {
 public:
  // Whether this build honours debug switches at all.
  static constexpr bool Available = QUORVEL_DEBUG_TOOLS != 0;

  // The settings key of a switch; empty in a release build.
  static std::string_view Key(DebugSwitch which);

  static bool Has(const platform::SettingsStore& settings, DebugSwitch which);
  static bool GetBool(const platform::SettingsStore& settings, DebugSwitch which, bool fallback = false);
  static void SetBool(platform::SettingsStore& settings, DebugSwitch which, bool value);
  static std::optional<float> GetFloat(const platform::SettingsStore& settings, DebugSwitch which);
  static void SetFloat(platform::SettingsStore& settings, DebugSwitch which, float value);
  static std::string GetString(const platform::SettingsStore& settings, DebugSwitch which);
  static void SetString(platform::SettingsStore& settings, DebugSwitch which, std::string_view value);
  static void Remove(platform::SettingsStore& settings, DebugSwitch which);

  // The ids of the test-book list, in stored order (empty in a release build).
  static std::vector<int> GetTestBooks(const platform::SettingsStore& settings);
  // Adds or removes one id of the test-book list (nothing in a release build).
  static void AddTestBook(platform::SettingsStore& settings, int bookId);
  static void RemoveTestBook(platform::SettingsStore& settings, int bookId);
};

}  // namespace Quorvel
