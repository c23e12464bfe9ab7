/*
 * Checks how the player's language, sound switches, paid periods and profile react to stored
 * values and calls. The surroundings are replaced through PlayerServices and PlayerRequests: a
 * test fills in the callbacks it needs, installs the set and then reads what the callbacks
 * recorded. An installed set stays in force until another Install or a Reset, so the order of
 * those calls decides the result. Each player keeps its settings in a temporary folder of its own.
 */
#include "PlayerTestSupport.h"

#include "player/CultureLanguages.h"
#include "shell/Constant.h"

#include <gtest/gtest.h>

namespace {

using namespace playertest;
using Quorvel::Language;

TEST(DefaultLanguage, ComesFromTheDeviceCulture) {
  struct Case {
    const char* culture;
    bool blackLogin;
    Language expected;
    const char* logged;
  };
  // The region matters for Portuguese: pt gives the Brazilian variant and pt-pt the European one,
  // while de-at falls to German. zh-cn is recognised in the log yet yields English; simplified
  // Chinese comes from black-login mode, which overrides de-at in the last row.
  const Case cases[] = {
      {"de-at", false, Language::German, "德语"},
      {"zh-cn", false, Language::English, "中文(简体)"},
      {"pt", false, Language::PortugueseBrazil, "葡萄牙语(巴西)"},
      {"pt-pt", false, Language::PortuguesePortugal, "葡萄牙语"},
      {"es-mx", false, Language::Spanish, "西班牙语"},
      {"en-us", false, Language::English, "英语(美国)"},
      {"xx-yy", false, Language::English, "未找到语言:xx-yy"},
      {"de-at", true, Language::ChineseSimplified, nullptr},
  };
  EXPECT_EQ(Quorvel::KnownCultureCount(), 355U);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.culture);
    TempFolder folder;
    PlayerFixture fx(folder.path());
    Quorvel::PlayerServices services;
    services.CultureName = [&c] { return std::string(c.culture); };
    services.IsBlackLoginMode = [&c] { return c.blackLogin; };
    Quorvel::PlayerServices::Install(services);
    // Capture starts before GetLanguage, because the culture lookup writes the text checked below.
    platform::log::Capture log;
    EXPECT_EQ(fx.player->Settings().GetLanguage(), c.expected);
    if (c.logged != nullptr) {
      EXPECT_TRUE(log.contains(c.logged)) << log.text();
    }
    EXPECT_FALSE(fx.app().settings().hasKey(Quorvel::Constant::LanguageSettingKey));  // read, not written
  }
  EXPECT_EQ(Quorvel::CultureNameFromLocale("de_AT.UTF-8@euro"), "de-at");
  EXPECT_EQ(Quorvel::CultureNameFromLocale("C.UTF-8"), "");
}

TEST(PlayerSettings, SwitchesAndLanguageAreStoredAndReadOnce) {
  TempFolder folder;
  PlayerFixture fx(folder.path());
  std::vector<std::pair<std::string, float>> volumes;
  std::vector<Language> applied;
  Quorvel::PlayerServices services;
  services.SetSoundVolume = [&](std::string_view group, float v) { volumes.emplace_back(group, v); };
  services.SetLocalizationLanguage = [&](Language l) { applied.push_back(l); };
  services.GetLocalizedString = [](std::string_view key) { return key == "Settings.I18n" ? std::string("5") : std::string(); };
  Quorvel::PlayerServices::Install(services);
  auto& settings = fx.player->Settings();
  EXPECT_TRUE(settings.Sound());
  EXPECT_TRUE(settings.Music());
  EXPECT_FALSE(settings.MusicHQ());
  settings.SetSound(false);
  settings.SetMusicHQ(true);
  EXPECT_FALSE(settings.Sound());
  EXPECT_EQ(fx.app().settings().getInt(Quorvel::Constant::SoundSettingKey, -1), 0);
  // One entry: SetMusicHQ changes no volume.
  EXPECT_EQ(volumes, (std::vector<std::pair<std::string, float>>{{"Sound", 0.0F}}));
  settings.SetLanguage(Language::French);
  EXPECT_EQ(applied, std::vector<Language>{Language::French});
  EXPECT_EQ(fx.app().settings().getInt(Quorvel::Constant::LanguageSettingKey, 0), 18);
  // The id is the number in the dictionary text for Settings.I18n, here 5, and not the stored enum
  // value 18.
  EXPECT_EQ(settings.LanguageId(), 5);

  // A stored switch outside 0 and 1 reads as off.
  TempFolder other;
  PlayerFixture second(other.path());
  second.app().settings().setInt(Quorvel::Constant::MusicSettingKey, 7);
  EXPECT_FALSE(second.player->Settings().Music());
  Quorvel::PlayerServices::Reset();
  EXPECT_EQ(second.player->Settings().LanguageId(), 0);  // no numeric dictionary text: English
}

TEST(PlayerData, PeriodsAndProfileUpdates) {
  TempFolder folder;
  PlayerFixture fx(folder.path());
  auto& info = fx.player->PlayerData();
  const auto now = Quorvel::ServerClock::GetServerTime();
  const auto at = [&](int hours) { return Quorvel::FormatDateTimeIso8601(now + std::chrono::hours(hours)); };

  info.SetVipInfo("", at(10), false);
  EXPECT_FALSE(info.IsVip());
  info.SetVipInfo(at(-1), at(10), false);
  EXPECT_TRUE(info.IsVip());
  EXPECT_TRUE(info.IsAdFree());  // VIP alone is ad-free
  EXPECT_NEAR(info.GetVipRemainingTime(), 10.0, 1e-6);
  info.SetDayPassTime(at(-5), at(-1));
  EXPECT_FALSE(info.IsAllBookDayPass());
  // The pass ended an hour ago, and the countdown stops at 0 instead of going to -1.
  EXPECT_EQ(info.AllBookDayPassCountTime(), 0.0F);
  info.SetAdFreeTime("", "garbage");
  // An unreadable end date counts as no period. Both sources have to go, since VIP alone would
  // keep the player ad-free.
  info.SetVipInfo(at(-1), "garbage", false);
  EXPECT_FALSE(info.IsAdFree());

  EventRecorder events;
  events.subscribe(*fx.events, {Quorvel::OnPlayerDataUpdateEventArgs::EventId});
  const std::string nick = "Cleo";
  info.UpdateData(&nick, nullptr, 12, nullptr, nullptr);
  EXPECT_EQ(events.seen.size(), 2U);  // at once, one per change
  // Null pointers and a country of -1 mean no change; the flag is stored without an event.
  info.UpdateData(nullptr, nullptr, -1, nullptr, nullptr, std::nullopt, std::nullopt, std::nullopt, true);
  EXPECT_EQ(events.seen.size(), 2U);
  EXPECT_TRUE(info.MatureContent);

  info.SetData(3, "", "", "", 0, "", "", false, false, false, false);
  EXPECT_EQ(info.Nickname, "Cleo");
  // The 0 passed to SetData does not replace country 12.
  EXPECT_EQ(info.CountryId, 12);

  Proto::CSUpdateUserInfo sent;
  // Starting from the current set replaces one request and keeps the others.
  Quorvel::PlayerRequests requests = Quorvel::PlayerRequests::Current();
  requests.UpdateUserInfo = [&](const Proto::CSUpdateUserInfo& m, auto) { sent = m; };
  Quorvel::PlayerRequests::Install(requests);
  const std::string school = "South";
  // The message also carries fields that did not change, taken from the held values; country 12
  // travels as text in area.
  info.RequestUpdateUserInfo(nullptr, nullptr, nullptr, &school);
  EXPECT_EQ(sent.nick_name(), "Cleo");
  EXPECT_EQ(sent.area(), "12");
  EXPECT_EQ(sent.school(), "South");
  EXPECT_FALSE(sent.mature_content());  // SetData took the four flags as given
  EXPECT_EQ(info.School, "");  // nothing changes locally
}

}  // namespace
