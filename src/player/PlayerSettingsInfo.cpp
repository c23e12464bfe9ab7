// The reader's switches (sound, music, HQ music) and its language, kept in the framework's settings.
#include "player/PlayerComponent.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include "player/BagComponent.h"
#include "player/CultureLanguages.h"
#include "player/PlayerEvents.h"
#include "player/PlayerRequests.h"
#include "player/RedDotComponent.h"
#include "player/ServerClock.h"
#include "proto/FieldRules.h"
#include "proto/MessageContract.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"

#include <chrono>
#include <ctime>
#include <limits>
#include <utility>

namespace Quorvel {

namespace {

// LanguageId() reads the text under this key as a number, so a dictionary has to hold a decimal id
// here to be recognized.
constexpr std::string_view kI18nKey = "Settings.I18n";

}  // namespace

// ---- SettingsInfo --------------------------------------------------------------------------------

bool PlayerComponent::SettingsInfo::Sound() {
  QV_HOOK(this);
  // -1 marks a value not read yet; after the first read the cached member answers. With nothing
  // stored the sound is on, and a stored number other than 1 counts as off.
  if (m_Sound == -1) m_Sound = m_Owner->FrameworkSettings().getInt(Constant::SoundSettingKey, 1);
  return m_Sound == 1;
}

void PlayerComponent::SettingsInfo::SetSound(bool on) {
  QV_HOOK(this, on);
  m_Sound = on ? 1 : 0;
  m_Owner->FrameworkSettings().setInt(Constant::SoundSettingKey, m_Sound);
  // The switch is all or nothing: on sends volume 1.0, off sends 0.0, after the cached and the
  // stored value are updated.
  PlayerServices::Current().SetSoundVolume("Sound", on ? 1.0F : 0.0F);
}

bool PlayerComponent::SettingsInfo::Music() {
  QV_HOOK(this);
  if (m_Music == -1) m_Music = m_Owner->FrameworkSettings().getInt(Constant::MusicSettingKey, 1);
  return m_Music == 1;
}

void PlayerComponent::SettingsInfo::SetMusic(bool on) {
  QV_HOOK(this, on);
  m_Music = on ? 1 : 0;
  m_Owner->FrameworkSettings().setInt(Constant::MusicSettingKey, m_Music);
  PlayerServices::Current().SetSoundVolume("Music", on ? 1.0F : 0.0F);
}

bool PlayerComponent::SettingsInfo::MusicHQ() {
  QV_HOOK(this);
  // Unlike the other two switches, this one is off when nothing is stored.
  if (m_MusicHQ == -1) m_MusicHQ = m_Owner->FrameworkSettings().getInt(Constant::MusicHQSettingKey, 0);
  return m_MusicHQ == 1;
}

// Only the cached and the stored value change. No service is told, so code that depends on the
// switch has to ask MusicHQ().
void PlayerComponent::SettingsInfo::SetMusicHQ(bool on) {
  QV_HOOK(this, on);
  m_MusicHQ = on ? 1 : 0;
  m_Owner->FrameworkSettings().setInt(Constant::MusicHQSettingKey, m_MusicHQ);
}

Language PlayerComponent::SettingsInfo::GetLanguage() {
  QV_HOOK(this);
  if (m_Language != Language::Unspecified) return m_Language;
  // Worked out before the read because it serves both as getInt's default and as the replacement
  // for an out-of-range number. Any log line it writes therefore appears even when a language is
  // stored.
  const Language fallback = GetDefaultLanguage();
  const int stored = m_Owner->FrameworkSettings().getInt(Constant::LanguageSettingKey, static_cast<int>(fallback));
  // A stored 0 or 300 lies outside 1 to 255 and gives the fallback. The fallback is cached but not
  // written to the settings here, so a later run without a stored language works it out again.
  m_Language = stored > 0 && stored <= 255 ? static_cast<Language>(stored) : fallback;
  return m_Language;
}

void PlayerComponent::SettingsInfo::SetLanguage(Language language) {
  QV_HOOK(this, language);
  m_Language = language;
  // GetLanguage() returns the value just cached, unless that is Unspecified: then it resolves one
  // from the settings, which this method has not overwritten yet because setInt comes after.
  PlayerServices::Current().SetLocalizationLanguage(GetLanguage());
  m_Owner->FrameworkSettings().setInt(Constant::LanguageSettingKey, static_cast<int>(language));
}

// The id comes from the text of the localization in use, not from m_Language; text that does not
// parse as a number gives the English id.
int PlayerComponent::SettingsInfo::LanguageId() const {
  QV_HOOK(this);
  const std::string text = PlayerServices::Current().GetLocalizedString(kI18nKey);
  if (const auto id = parseDecimalInt32(text)) return *id;
  return static_cast<int>(Proto::EN);
}

Language PlayerComponent::SettingsInfo::GetDefaultLanguage() const {
  QV_HOOK(this);
  // Tested first: in this mode the device's culture is not looked at.
  if (PlayerServices::Current().IsBlackLoginMode()) return Language::ChineseSimplified;
  const std::string culture = PlayerServices::Current().CultureName();
  // The C and POSIX locales name no culture: the desktop's own language is English then, which
  // is nothing to warn about.
  if (culture.empty()) {
    platform::log::info("The system locale names no language; the reader uses English.");
    return Language::English;
  }
  const CultureLanguage* known = FindCultureLanguage(culture);
  if (known == nullptr) {
    platform::log::warning("未找到语言:" + culture);
    return Language::English;
  }
  // A known culture is the normal case: noted, not warned about.
  platform::log::info(known->LogText.empty() ? std::string(known->Name) : std::string(known->LogText));
  return known->Value;
}


}  // namespace Quorvel
