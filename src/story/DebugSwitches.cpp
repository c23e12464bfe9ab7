/*
 * Holds two sets of the same functions, and QUORVEL_DEBUG_TOOLS decides which is compiled. In the
 * first, Key maps a switch to its stored name and the others pass that name to the settings store
 * or, for the test books, to SettingExtension; nothing is cached, so a read asks the store anew.
 * The second touches no store and keeps the signatures, so callers need no conditions of their
 * own. A change to a signature must be made in both.
 */
#include "story/DebugSwitches.h"

#include "ui/SettingExtension.h"

#include "platform/core/SettingsStore.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

#if QUORVEL_DEBUG_TOOLS

// These spellings are what the store holds, so they must stay exactly as they are: after a change,
// values saved under the old key would no longer be found.
std::string_view DebugSwitches::Key(DebugSwitch which) {
  QV_HOOK(which);
  switch (which) {
    case DebugSwitch::InAppDebugMode: return "IN_APP_DEBUG_MODE";
    case DebugSwitch::GameSpeed: return "TEST_CHANGE_GAMESPEED";
    case DebugSwitch::TestChapterBooks: return "TestChapterBookKey";
    case DebugSwitch::TestServerUrl: return "TESTSEVERURL";
    case DebugSwitch::OpenReadTestDebug: return "OpenReadTestDebug";
    case DebugSwitch::AutoRead: return "AutoRead";
    case DebugSwitch::AutoTranslate: return "AutoTranslate";
    case DebugSwitch::FirstBookMode: return "FirstBookMode";
    case DebugSwitch::TestTempUdid: return "TEST_TEMP_UDID";
  }
  // Reached only by a value outside the enumeration. Without a default case, compilers can warn
  // when a new switch has no key.
  return {};
}

bool DebugSwitches::Has(const platform::SettingsStore& settings, DebugSwitch which) {
  QV_HOOK(settings, which);
  return settings.hasKey(Key(which));
}

bool DebugSwitches::GetBool(const platform::SettingsStore& settings, DebugSwitch which, bool fallback) {
  QV_HOOK(settings, which, fallback);
  return settings.getBool(Key(which), fallback);
}

void DebugSwitches::SetBool(platform::SettingsStore& settings, DebugSwitch which, bool value) {
  QV_HOOK(settings, which, value);
  settings.setBool(Key(which), value);
}

// An empty result means the switch was never set, which a plain float could not tell from a stored
// 1.
std::optional<float> DebugSwitches::GetFloat(const platform::SettingsStore& settings, DebugSwitch which) {
  QV_HOOK(settings, which);
  if (!settings.hasKey(Key(which))) return std::nullopt;
  // The key exists at this point, so 1.0F does not stand for an unset switch.
  return settings.getFloat(Key(which), 1.0F);
}

void DebugSwitches::SetFloat(platform::SettingsStore& settings, DebugSwitch which, float value) {
  QV_HOOK(settings, which, value);
  settings.setFloat(Key(which), value);
}

std::string DebugSwitches::GetString(const platform::SettingsStore& settings, DebugSwitch which) {
  QV_HOOK(settings, which);
  return settings.getString(Key(which));
}

void DebugSwitches::SetString(platform::SettingsStore& settings, DebugSwitch which, std::string_view value) {
  QV_HOOK(settings, which, value);
  settings.setString(Key(which), value);
}

// Removing a switch that is not set does nothing and never reaches removeKey.
void DebugSwitches::Remove(platform::SettingsStore& settings, DebugSwitch which) {
  QV_HOOK(settings, which);
  if (settings.hasKey(Key(which))) settings.removeKey(Key(which));
}

// This function and the two below leave the list's text format to SettingExtension, so they agree
// on how ids are stored.
std::vector<int> DebugSwitches::GetTestBooks(const platform::SettingsStore& settings) {
  QV_HOOK(settings);
  return SettingExtension::GetListInt(settings, Key(DebugSwitch::TestChapterBooks));
}

void DebugSwitches::AddTestBook(platform::SettingsStore& settings, int bookId) {
  QV_HOOK(settings, bookId);
  SettingExtension::AddListInt(settings, Key(DebugSwitch::TestChapterBooks), bookId);
}

void DebugSwitches::RemoveTestBook(platform::SettingsStore& settings, int bookId) {
  QV_HOOK(settings, bookId);
  SettingExtension::RemoveListInt(settings, Key(DebugSwitch::TestChapterBooks), bookId);
}

#else  // a release build: no switch exists

std::string_view DebugSwitches::Key(DebugSwitch which) {
  QV_HOOK(which);
  return {};
}

bool DebugSwitches::Has(const platform::SettingsStore& settings, DebugSwitch which) {
  QV_HOOK(settings, which);
  return false;
}

// Returns the caller's fallback even when it is true, so code that passes true has the feature on
// in a release build.
bool DebugSwitches::GetBool(const platform::SettingsStore& settings, DebugSwitch which, bool fallback) {
  QV_HOOK(settings, which, fallback);
  return fallback;
}

void DebugSwitches::SetBool(platform::SettingsStore& settings, DebugSwitch which, bool value) {
  QV_HOOK(settings, which, value);
}

// The same answer as for an unset switch in a debuggable build, so callers handle both in one
// branch.
std::optional<float> DebugSwitches::GetFloat(const platform::SettingsStore& settings, DebugSwitch which) {
  QV_HOOK(settings, which);
  return std::nullopt;
}

void DebugSwitches::SetFloat(platform::SettingsStore& settings, DebugSwitch which, float value) {
  QV_HOOK(settings, which, value);
}

std::string DebugSwitches::GetString(const platform::SettingsStore& settings, DebugSwitch which) {
  QV_HOOK(settings, which);
  return {};
}

void DebugSwitches::SetString(platform::SettingsStore& settings, DebugSwitch which, std::string_view value) {
  QV_HOOK(settings, which, value);
}

void DebugSwitches::Remove(platform::SettingsStore& settings, DebugSwitch which) {
  QV_HOOK(settings, which);
}

std::vector<int> DebugSwitches::GetTestBooks(const platform::SettingsStore& settings) {
  QV_HOOK(settings);
  return {};
}

void DebugSwitches::AddTestBook(platform::SettingsStore& settings, int bookId) {
  QV_HOOK(settings, bookId);
}

void DebugSwitches::RemoveTestBook(platform::SettingsStore& settings, int bookId) {
  QV_HOOK(settings, bookId);
}

#endif

}  // namespace Quorvel
