/*
 * Sends login replies through the three ways into an account and checks what the player component
 * keeps from them, what it refuses, and what logout and a restart leave behind. A request is held
 * by the fake server until the test answers it, so the state before and after a reply can be
 * compared. The token and the password belong in the protected store, while the account name and
 * the keys scoped by user id go to the plain settings. Fixtures opened one after another on the
 * same folder stand for successive runs of the application.
 */
#include "PlayerTestSupport.h"

#include "player/PlayerRequestEnvironment.h"
#include "shell/Constant.h"

#include <gtest/gtest.h>

namespace {

using namespace playertest;
using Quorvel::Constant;
using Quorvel::PlayerComponent;

// The tests search log text and saved files for this value, so it has to be distinctive enough not
// to occur there by chance.
constexpr const char* kToken = "tok-4f9a-SECRET-77";

// A complete guest reply for user 1234. It sets no area, so the country the player already has is
// expected to stay. The periods surround the fixture's default start of 10 March 2024, which makes
// the ad-free period, the subscription and the day pass active.
Proto::SCGetUserInfo userInfoReply() {
  auto reply = okReply<Proto::SCGetUserInfo>();
  reply.set_auth_id(kToken);
  reply.set_user_id(1234);
  reply.set_diamonds(50);
  reply.set_ticket(7);
  reply.set_stars(300);
  reply.set_nick_name("Ada");
  reply.set_vip_start_time("2024-03-01T00:00:00+00:00");
  reply.set_vip_end_time("2024-04-01T00:00:00+00:00");
  reply.set_vip_auto_renew(true);
  reply.set_ad_start_time("2024-03-01T00:00:00Z");
  reply.set_ad_end_time("2024-03-20T00:00:00Z");
  reply.set_day_pass_start_time("2024-03-09T00:00:00Z");
  reply.set_day_pass_end_time("2024-03-11T00:00:00Z");
  reply.set_is_hidden(true);
  reply.set_privacy_policy(true);
  return reply;
}

// A template because two separate reply types, the outside account login and the password login,
// offer the same setters. The subscription and day pass times are empty on purpose: they must
// overwrite periods left by an earlier login, while the ad period stays active until 30 March.
template <class Reply>
void fillAccount(Reply& reply) {
  reply.mutable_common()->set_result(Proto::OK);
  reply.set_auth_id(kToken);
  reply.set_user_id(88);
  reply.set_diamonds(9);
  reply.set_ticket(2);
  reply.set_stars(40);
  reply.set_nick_name("Bea");
  reply.set_avatar("3");
  reply.set_area("12");
  reply.set_school("North");
  reply.set_profile("Reads at night");
  reply.set_firebase_id("fb-1");
  reply.set_vip_start_time("");
  reply.set_vip_end_time("");
  reply.set_ad_start_time("2024-03-01T00:00:00Z");
  reply.set_ad_end_time("2024-03-30T00:00:00Z");
  reply.set_day_pass_start_time("");
  reply.set_day_pass_end_time("");
}

class PlayerLoginTest : public ::testing::Test {
 protected:
  TempFolder folder;
};

// Every login reply overwrites the token (kept in the protected store only), the user id, the
// balances, the profile and the periods; the token shows in no log line and no plain store.
TEST_F(PlayerLoginTest, EveryLoginReplyOverwritesIdentityBalancesProfileAndPeriods) {
  // One way to log in, with the state expected afterwards. The login function has to complete the
  // whole exchange, including the server's answer, because the checks run directly after it.
  struct Case {
    const char* name;
    std::function<void(PlayerComponent&, FakeServer&)> login;
    int userId;
    int diamonds, tickets, stars;
    const char* nickname;
    int country;
    bool isLogin;
  };
  // The guest row expects country 5, the value set before the login, since that reply carries no
  // area; the account rows expect 12, parsed from the area text. Only the account rows count as
  // logged in.
  const Case cases[] = {
      {"guest",
       [](PlayerComponent& p, FakeServer& s) {
         // The callback writes to this local by reference, so the request must be answered before
         // the function returns.
         bool answered = false;
         p.ServerLogin([&](bool ok) { answered = ok; }, false, true);
         const auto reply = userInfoReply();
         FakeServer::answer(s.userInfo, true, &reply);
         EXPECT_TRUE(answered);
       },
       1234, 50, 7, 300, "Ada", 5, false},
      {"outside account",
       [](PlayerComponent& p, FakeServer&) {
         Proto::SCLogin reply;
         fillAccount(reply);
         p.SetUserDataBySCLogin(reply);
       },
       88, 9, 2, 40, "Bea", 12, true},
      {"password",
       [](PlayerComponent& p, FakeServer& s) {
         bool answered = false;
         p.BlackLogin([&](bool ok) { answered = ok; }, "bea@example.org", "pa55-word", true);
         Proto::SCBlackLogin reply;
         fillAccount(reply);
         FakeServer::answer(s.blackLogin, true, &reply);
         EXPECT_TRUE(answered);
       },
       88, 9, 2, 40, "Bea", 12, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each row keeps the stores of one login from satisfying the checks of the
    // next.
    TempFolder data;
    // The capture opens before the fixture is built, so lines logged during startup are searched
    // for the token and password too.
    platform::log::Capture log;
    PlayerFixture fx(data.path());
    PlayerComponent& p = *fx.player;
    // What an earlier login left: all of it is replaced.
    p.SetServerUserToken("old-token");
    p.SetServerUserID(5);
    p.PlayerData().SetData(5, "", "", "Old", 5, "", "", false, false, false, false);
    p.PlayerData().SetDayPassTime("2020-01-01T00:00:00Z", "2020-01-02T00:00:00Z");
    p.BagInfoData().SetDiamond(1);

    c.login(p, fx.server);

    EXPECT_EQ(p.ServerUserToken(), kToken);
    EXPECT_EQ(p.ServerUserID(), c.userId);
    EXPECT_EQ(p.PlayerData().UserId, c.userId);
    EXPECT_EQ(p.BagInfoData().Diamond(), c.diamonds);
    EXPECT_EQ(p.BagInfoData().Ticket(), c.tickets);
    EXPECT_EQ(p.BagInfoData().Star(), c.stars);
    EXPECT_EQ(p.PlayerData().Nickname, c.nickname);
    EXPECT_EQ(p.PlayerData().CountryId, c.country);
    EXPECT_EQ(p.IsLogin(), c.isLogin);
    // The old day pass end must be gone in every row: the guest reply brings a new one and the
    // account replies bring an empty text.
    EXPECT_NE(p.PlayerData().dayPassEndTime, "2020-01-02T00:00:00Z");
    EXPECT_TRUE(p.PlayerData().IsAdFree());

    // The token lives in the protected store, under its key, and nowhere in plain stores.
    EXPECT_EQ(fx.app().protectedStore().get(Constant::ServerUserTokenKey).value_or(""), kToken);
    // Both plain stores are written out first, so the search below covers the current values and
    // not just what an earlier save put on disk.
    fx.app().settings().save();
    fx.app().keyValues().save();
    for (const char* file : {platform::Application::kSettingsFile, platform::Application::kKeyValueFile}) {
      EXPECT_EQ(readAll(data.path() / file).find(kToken), std::string::npos) << file;
      EXPECT_EQ(readAll(data.path() / file).find("pa55-word"), std::string::npos) << file;
    }
    EXPECT_FALSE(log.contains(kToken));
    EXPECT_FALSE(log.contains("pa55-word"));
  }
}

// Looks at the order inside the login: the new-user flag is stored under a key that begins with
// the user id, so the id from the reply has to be in place before the flag is written. Otherwise
// the flag would land under -1, the id of a player who has not logged in, and user 1234 would
// never see it.
TEST_F(PlayerLoginTest, TheGuestLoginReplyAppliesPeriodsAndTheNewUserFlagUnderTheNewId) {
  PlayerFixture fx(folder.path(), localTime(2024, 3, 10, 12, 0, 0));
  PlayerComponent& p = *fx.player;
  EXPECT_EQ(p.ServerUserToken(), "");
  EXPECT_EQ(p.ServerUserID(), -1);
  p.ServerLogin(nullptr, false, false);
  ASSERT_EQ(fx.server.userInfo.size(), 1U);
  auto reply = userInfoReply();
  reply.set_is_new_user(true);
  FakeServer::answer(fx.server.userInfo, true, &reply);

  EXPECT_TRUE(p.PlayerData().IsVip());
  EXPECT_TRUE(p.PlayerData().IsAutoRenewVip());
  EXPECT_TRUE(p.PlayerData().IsAllBookDayPass());
  // The remaining time is counted in seconds up to midnight UTC. With a local zone of UTC the
  // clock stands at 12:00, which gives 12 * 3600 = 43200. The tolerance of one second absorbs the
  // rounding of float.
  EXPECT_NEAR(p.PlayerData().AllBookDayPassCountTime(),
              std::chrono::duration<float>(Quorvel::ParseDateTime("2024-03-11T00:00:00Z").value() -
                                           Quorvel::ServerClock::GetServerTime())
                  .count(),
              1.0F);
  EXPECT_TRUE(p.PlayerData().IsNewUser);
  EXPECT_TRUE(fx.app().settings().getBool("1234NeedCheckSelectPreferences_Key", false));
  EXPECT_FALSE(fx.app().settings().hasKey("-1NeedCheckSelectPreferences_Key"));
}

// Covers the three ways a reply can be unusable: the request failed, the result is an error, or
// the reply has no common part and so no result at all. In each the callback gets false and the
// earlier token and id remain.
TEST_F(PlayerLoginTest, FailedOrRefusedLoginsStoreNothing) {
  PlayerFixture fx(folder.path());
  PlayerComponent& p = *fx.player;
  p.SetServerUserToken("kept-token");
  p.SetServerUserID(5);
  std::vector<bool> results;
  // The three requests wait in one queue and are answered oldest first, so the results come in the
  // order of the answers below.
  for (int i = 0; i < 3; ++i) p.ServerLogin([&](bool ok) { results.push_back(ok); }, false, false);
  auto refused = userInfoReply();
  refused.mutable_common()->set_result(Proto::SERVER_ERROR);
  auto noCommon = userInfoReply();
  noCommon.clear_common();
  // The cast gives the null reply a type; with a bare nullptr the template argument of answer
  // could not be deduced.
  FakeServer::answer(fx.server.userInfo, false, static_cast<const Proto::SCGetUserInfo*>(nullptr));
  FakeServer::answer(fx.server.userInfo, true, &refused);
  FakeServer::answer(fx.server.userInfo, true, &noCommon);
  EXPECT_EQ(results, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(p.ServerUserToken(), "kept-token");
  EXPECT_EQ(p.ServerUserID(), 5);

  // The password login: refused and failed replies keep neither account nor password.
  std::vector<std::string> toasts;
  Quorvel::PlayerServices services;
  services.OpenToast = [&](std::string_view key) { toasts.emplace_back(key); };
  Quorvel::PlayerServices::Install(services);
  // Passing no callback is allowed; the outcome shows in the toasts instead. The first request is
  // answered with a user error and the second fails outright, and each has its own message.
  p.BlackLogin(nullptr, "acc", "pw", false);
  p.BlackLogin(nullptr, "acc", "pw", false);
  Proto::SCBlackLogin wrong;
  fillAccount(wrong);
  wrong.mutable_common()->set_result(Proto::USER_ERROR);
  FakeServer::answer(fx.server.blackLogin, true, &wrong);
  FakeServer::answer(fx.server.blackLogin, false, static_cast<const Proto::SCBlackLogin*>(nullptr));
  EXPECT_EQ(toasts, (std::vector<std::string>{"LoginWithPasswordUIForm.AccountOrPasswordError",
                                              "LoginWithPasswordUIForm.NetworkError"}));
  // Account and password are stored only after an accepted reply, so neither key may exist after
  // these two attempts.
  EXPECT_FALSE(fx.app().settings().hasKey(PlayerComponent::PasswordAccountKey));
  EXPECT_FALSE(fx.app().protectedStore().hasKey(PlayerComponent::PasswordPasswordKey));
  EXPECT_EQ(p.ServerUserToken(), "kept-token");
}

// The second reply arrives while the player is already logged in, so no further login event is
// fired. Its area is not a number, so the country stays at 12 from the first reply and an error is
// logged.
TEST_F(PlayerLoginTest, AccountLoginsFireTheLoginEventOnceAndBadAreasKeepTheCountry) {
  PlayerFixture fx(folder.path());
  EventRecorder events;
  events.subscribe(*fx.events, {Quorvel::OnLoginEventArgs::EventId, Quorvel::OnLogoutEventArgs::EventId});
  platform::log::Capture log;
  PlayerComponent& p = *fx.player;
  Proto::SCLogin reply;
  fillAccount(reply);
  p.SetUserDataBySCLogin(reply);
  reply.set_area("north");
  p.SetUserDataBySCLogin(reply);
  fx.dispatch();
  EXPECT_EQ(events.count(Quorvel::OnLoginEventArgs::EventId), 1);
  EXPECT_EQ(p.PlayerData().CountryId, 12);
  EXPECT_TRUE(log.contains("country Error："));
}

// Logs in with a password, writes a value scoped to that user and logs out. Scoped keys are the
// user id followed by the key name, so changing the id is enough to hide or restore the stored
// values.
TEST_F(PlayerLoginTest, LogoutForgetsTokenAndIdAndScopedKeysFollowTheUser) {
  PlayerFixture fx(folder.path());
  bool firebaseUser = true;
  int firebaseLogouts = 0;
  Quorvel::PlayerServices services;
  services.IsFirebaseLogin = [&] { return firebaseUser; };
  // Clearing the flag makes the login query answer false from here on, as after a real sign-out;
  // the counter then shows that logout signs out exactly once.
  services.FirebaseSdkLogout = [&] { ++firebaseLogouts; firebaseUser = false; };
  services.IsBlackLoginMode = [] { return true; };
  Quorvel::PlayerServices::Install(services);
  EventRecorder events;
  events.subscribe(*fx.events, {Quorvel::OnLogoutEventArgs::EventId});

  PlayerComponent& p = *fx.player;
  p.BlackLogin(nullptr, "bea", "secret-pw", false);
  Proto::SCBlackLogin reply;
  fillAccount(reply);
  // Replaces the id 88 from the helper, so the scoped key checked below starts with 1234.
  reply.set_user_id(1234);
  FakeServer::answer(fx.server.blackLogin, true, &reply);
  EXPECT_EQ(fx.app().settings().getString(PlayerComponent::PasswordAccountKey), "bea");
  EXPECT_EQ(fx.app().protectedStore().get(PlayerComponent::PasswordPasswordKey).value_or(""), "secret-pw");
  EXPECT_EQ(p.PlayerScopedKey("ProfileCardKey"), "1234ProfileCardKey");
  // Stored under the key for user 1234. After logout the same call reads under -1, finds nothing
  // and returns the default -7.
  p.SetInt("Scoped", 3);

  p.Logout();
  fx.dispatch();
  EXPECT_EQ(firebaseLogouts, 1);
  EXPECT_EQ(events.count(Quorvel::OnLogoutEventArgs::EventId), 1);
  EXPECT_EQ(p.ServerUserToken(), "");
  EXPECT_FALSE(fx.app().protectedStore().hasKey(Constant::ServerUserTokenKey));
  EXPECT_EQ(p.ServerUserID(), -1);
  EXPECT_FALSE(p.IsLogin());
  EXPECT_EQ(p.PlayerData().UserId, -1);
  EXPECT_EQ(p.PlayerScopedKey("ProfileCardKey"), "-1ProfileCardKey");
  EXPECT_EQ(p.GetInt("Scoped", -7), -7);
  // The password goes, the account stays for the next form.
  EXPECT_FALSE(fx.app().protectedStore().hasKey(PlayerComponent::PasswordPasswordKey));
  EXPECT_EQ(fx.app().settings().getString(PlayerComponent::PasswordAccountKey), "bea");
  // Taking the old id again makes the value 3 readable, which shows that logout leaves scoped data
  // in place.
  p.SetServerUserID(1234);
  EXPECT_EQ(p.GetInt("Scoped", -7), 3);
}

// Asking repeatedly must not use the flag up, so it is read three times within one run. The inner
// block ends that run before the second fixture opens the same folder.
TEST_F(PlayerLoginTest, TheFirstRunFlagHoldsForTheWholeFirstRunOnly) {
  {
    PlayerFixture fx(folder.path());
    EXPECT_TRUE(fx.player->IsFirstOpen());
    EXPECT_TRUE(fx.player->IsFirstOpen());
    EXPECT_TRUE(fx.player->IsFirstOpen());
  }
  PlayerFixture next(folder.path());
  EXPECT_FALSE(next.player->IsFirstOpen());
}

// The block matters: the first fixture must be destroyed, and its application stopped, before the
// second starts, because both work on the same global component registry and the same files.
TEST_F(PlayerLoginTest, TheTokenAndIdSurviveARestart) {
  {
    PlayerFixture fx(folder.path());
    fx.player->SetServerUserToken(kToken);
    fx.player->SetServerUserID(42);
  }
  PlayerFixture next(folder.path());
  EXPECT_EQ(next.player->ServerUserToken(), kToken);
  EXPECT_EQ(next.player->ServerUserID(), 42);
}

}  // namespace

namespace {

// The request base reads the player's facts through the environment, and the central result
// handling's refresh and logout reach the player.
TEST(PlayerRequestEnvironment, ReadsThePlayersFactsAndActsOnThePlayer) {
  TempFolder folder;
  PlayerFixture fx(folder.path());
  Quorvel::PlayerServices services;
  // The language id comes from a localized text, not from a setting: any key yields "6" here, and
  // the environment returns it as the number 6.
  services.GetLocalizedString = [](std::string_view) { return std::string("6"); };
  Quorvel::PlayerServices::Install(services);
  fx.player->SetServerUserToken(kToken);
  // Only the id in the player data is set, while the stored server user id is left alone, so 31
  // shows which of the two the environment reads.
  fx.player->PlayerData().UserId = 31;
  fx.player->VersionData().FullLogicCodeVersion = "2.4.1";
  fx.player->VersionData().DeviceId = "device-9";

  Quorvel::PlayerRequestEnvironment environment;
  EXPECT_EQ(environment.GetServerUserToken(), kToken);
  EXPECT_EQ(environment.GetUserId(), 31);
  EXPECT_EQ(environment.GetLanguageId(), 6);
  EXPECT_EQ(environment.GetFullLogicCodeVersion(), "2.4.1");
  EXPECT_EQ(environment.GetDeviceId(), "device-9");
  EXPECT_EQ(environment.GetClientIdentification(), Proto::ANDROID);

  environment.RefreshPlayerData();
  ASSERT_EQ(fx.server.userInfo.size(), 1U);
  EXPECT_EQ(fx.server.userInfoPushTokens.back(), "");  // a refresh sends no push token
  environment.Logout();
  EXPECT_EQ(environment.GetServerUserToken(), "");
}

}  // namespace
