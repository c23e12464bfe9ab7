/*
 * Keeps one process-wide table of replaceable functions and derives a culture name from the
 * environment's locale text. The default entries answer with empty strings or false, or do
 * nothing, except CultureName, which computes its result through CultureNameFromLocale. Install
 * completes a partial table from the defaults before swapping it in, so callers need not test a
 * member before calling it.
 */
#include "player/PlayerServices.h"

#include "shell/HookTable.h"

#include "platform/patch/PatchHook.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace Quorvel {

namespace {

PlayerServices defaults() {
  PlayerServices s;
  s.DeviceId = [] { return std::string(); };
  s.CultureName = [] {
    // The first non-empty variable decides, even when it names no culture: LC_ALL=C with
    // LANG=de_DE.UTF-8 gives an empty name, and LANG is not consulted.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* value = std::getenv(name);
      if (value != nullptr && *value != '\0') return CultureNameFromLocale(value);
    }
    return std::string();
  };
  s.IsBlackLoginMode = [] { return false; };
  s.ApplicationVersion = [] { return std::string(); };
  s.SetLocalizationLanguage = [](Language) {};
  s.GetLocalizedString = [](std::string_view) { return std::string(); };
  s.SetSoundVolume = [](std::string_view, float) {};
  s.OpenToast = [](std::string_view) {};
  s.MessagingToken = [] { return std::string(); };
  s.IsFirebaseLogin = [] { return false; };
  s.FirebaseSdkLogout = [] {};
  s.StatisticsLogin = [](std::string_view) {};
  s.OnTicketValueChanged = [] {};
  return s;
}

PlayerServices& current() {
  static PlayerServices services = defaults();
  return services;
}

}  // namespace

PlayerServices& PlayerServices::Current() {
  QV_HOOK();
  return current();
}

void PlayerServices::Install(PlayerServices services) {
  QV_HOOK(services);
  // Members left empty get the defaults, not what an earlier Install gave them.
  const PlayerServices d = defaults();
  FillUnset(services.DeviceId, d.DeviceId);
  FillUnset(services.CultureName, d.CultureName);
  FillUnset(services.IsBlackLoginMode, d.IsBlackLoginMode);
  FillUnset(services.ApplicationVersion, d.ApplicationVersion);
  FillUnset(services.SetLocalizationLanguage, d.SetLocalizationLanguage);
  FillUnset(services.GetLocalizedString, d.GetLocalizedString);
  FillUnset(services.SetSoundVolume, d.SetSoundVolume);
  FillUnset(services.OpenToast, d.OpenToast);
  FillUnset(services.MessagingToken, d.MessagingToken);
  FillUnset(services.IsFirebaseLogin, d.IsFirebaseLogin);
  FillUnset(services.FirebaseSdkLogout, d.FirebaseSdkLogout);
  FillUnset(services.StatisticsLogin, d.StatisticsLogin);
  FillUnset(services.OnTicketValueChanged, d.OnTicketValueChanged);
  current() = std::move(services);
}

void PlayerServices::Reset() {
  QV_HOOK();
  current() = defaults();
}

std::string CultureNameFromLocale(std::string_view locale) {
  QV_HOOK(locale);
  // Without a '.' or '@' the search gives npos and substr keeps the whole text. "C.UTF-8" is cut
  // to "C" and so also gives an empty name.
  const std::size_t end = locale.find_first_of(".@");
  std::string_view base = locale.substr(0, end);
  if (base == "C" || base == "POSIX") return {};
  std::string name;
  for (char c : base) {
    // The cast is needed because std::tolower is undefined for negative values other than EOF, and
    // a plain char may be negative. "pt_BR.UTF-8" ends as "pt-br".
    name.push_back(c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return name;
}

}  // namespace Quorvel
