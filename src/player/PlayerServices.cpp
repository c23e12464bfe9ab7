#include "player/PlayerServices.h"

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

template <class F>
void fill(F& member, const F& fallback) {
  if (!member) member = fallback;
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
  const PlayerServices d = defaults();
  fill(services.DeviceId, d.DeviceId);
  fill(services.CultureName, d.CultureName);
  fill(services.IsBlackLoginMode, d.IsBlackLoginMode);
  fill(services.ApplicationVersion, d.ApplicationVersion);
  fill(services.SetLocalizationLanguage, d.SetLocalizationLanguage);
  fill(services.GetLocalizedString, d.GetLocalizedString);
  fill(services.SetSoundVolume, d.SetSoundVolume);
  fill(services.OpenToast, d.OpenToast);
  fill(services.MessagingToken, d.MessagingToken);
  fill(services.IsFirebaseLogin, d.IsFirebaseLogin);
  fill(services.FirebaseSdkLogout, d.FirebaseSdkLogout);
  fill(services.StatisticsLogin, d.StatisticsLogin);
  fill(services.OnTicketValueChanged, d.OnTicketValueChanged);
  current() = std::move(services);
}

void PlayerServices::Reset() {
  QV_HOOK();
  current() = defaults();
}

std::string CultureNameFromLocale(std::string_view locale) {
  QV_HOOK(locale);
  const std::size_t end = locale.find_first_of(".@");
  std::string_view base = locale.substr(0, end);
  if (base == "C" || base == "POSIX") return {};
  std::string name;
  for (char c : base) {
    name.push_back(c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return name;
}

}  // namespace Quorvel
