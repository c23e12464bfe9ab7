// What the player, bag, card, store and red-dot components ask of neighbouring parts of the
// application that answer through other components (native bridge, localization, sound, toasts,
// sign-in services, analytics, activities). Each is a replaceable function with a harmless
// default, so that the components run before, and without, those parts; the start-up code
// connects the real ones.
#pragma once

#include "platform/framework/Localization.h"

#include <functional>
#include <string>
#include <string_view>

namespace Quorvel {

using Language = platform::Language;

struct PlayerServices {
  // The device id (the native bridge's unique id).
  std::function<std::string()> DeviceId;
  // The device's current culture name, lower-cased ("en-us"); by default read from the
  // environment's locale (LC_ALL, LC_MESSAGES, LANG).
  std::function<std::string()> CultureName;
  // The password-login flavour of the build.
  std::function<bool()> IsBlackLoginMode;
  // The application's own version text.
  std::function<std::string()> ApplicationVersion;
  // The localization component's current language, and a dictionary text by key.
  std::function<void(Language)> SetLocalizationLanguage;
  std::function<std::string(std::string_view key)> GetLocalizedString;
  // The volume of a sound group (also stored and saved by the sound side).
  std::function<void(std::string_view group, float volume)> SetSoundVolume;
  // A short toast of a dictionary key's text.
  std::function<void(std::string_view key)> OpenToast;
  // The sign-in services: the push token, whether an outside account is signed in, sign out.
  std::function<std::string()> MessagingToken;
  std::function<bool()> IsFirebaseLogin;
  std::function<void()> FirebaseSdkLogout;
  // The analytics account id.
  std::function<void(std::string_view loginId)> StatisticsLogin;
  // The activities' ticket refill countdown hears of every ticket balance write.
  std::function<void()> OnTicketValueChanged;

  // The services in use (every member set, to the defaults where nothing else was given).
  static PlayerServices& Current();
  // Replaces the services; members left empty take their defaults.
  static void Install(PlayerServices services);
  // Every member back to its default.
  static void Reset();
};

// The culture name of a locale text such as "de_AT.UTF-8@euro": "de-at"; empty for "C" and
// "POSIX".
std::string CultureNameFromLocale(std::string_view locale);

}  // namespace Quorvel
