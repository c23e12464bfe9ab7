// The ad network's reward confirmations and the test identity provider, against the server.
#include <nlohmann/json.hpp>

#include "ServerTestSupport.h"
#include "server/ActivityStore.h"
#include "server/AdsStore.h"
#include "server/Catalogue.h"
#include "activity.pb.h"
#include "common.pb.h"
#include "sign.pb.h"
#include "video_callback.pb.h"

#include <functional>

namespace servertest {
namespace {

using Json = nlohmann::json;

// The ad network's signature of a reward record (its fields joined by '|').
std::string signReward(const std::string& key, const std::string& appKey, const std::string& userId,
                       const std::string& placement, const std::string& eventId, long long timestamp) {
  return server::identity::hmacHex(key, appKey + "|" + userId + "|" + placement + "|" + eventId + "|" +
                                            std::to_string(timestamp));
}

class AdsIdentityTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    m_me = guestLogin();
  }
  std::int64_t id() const { return m_me.user_id(); }
  const std::string& token() const { return m_me.auth_id(); }

  // A reward confirmation as the ad network sends it, signed with `key` (the network's by
  // default), for this player unless told, made `age` seconds ago.
  int confirm(const std::string& eventId, const std::string& placement, std::optional<std::string> key = std::nullopt,
              std::optional<std::string> userId = std::nullopt, std::int64_t age = 0) {
    const auto& s = server::identity::settings();
    const std::string user = userId.value_or(std::to_string(id()));
    const long long at = m_server->clock().nowSeconds() - age;
    const Json body{{"app_key", s.adAppKey},
                    {"user_id", user},
                    {"placement", placement},
                    {"event_id", eventId},
                    {"timestamp", at},
                    {"signature", signReward(key.value_or(s.adCallbackKey), s.adAppKey, user,
                                                                       placement, eventId, at)}};
    const auto result = postJson("/adnetwork/v1/reward", body.dump());
    return result ? result->status : -1;
  }

  std::int64_t stars() { return userInfo(token()).stars(); }

  Json postIdentity(const std::string& path, const Json& body, int expectedStatus = 200) {
    const auto result = postJson(path, body.dump());
    EXPECT_TRUE(result) << path;
    if (!result) return Json();
    EXPECT_EQ(result->status, expectedStatus) << path << " " << result->body;
    return Json::parse(result->body, nullptr, false);
  }

  proto::SCGetUserInfo m_me;
};

TEST_F(AdsIdentityTest, AChapterEndVideoPaysOnceAndOnlyWhenTheNetworkConfirmedIt) {
  seed([&](server::Database& db) { server::store::issueVideoKey(db, id(), "key-1", {0, 0, 10}, 0); });
  const std::int64_t before = stars();
  proto::CSVideoCallBack claim;
  claim.set_video_key("key-1");

  // Closed early: the network confirms nothing, so the key pays nothing (and stays good).
  EXPECT_EQ((resultOf<proto::SCVideoCallBack>("v1/reward_video/callback", claim, token())), proto::INELIGIBLE_GET_REWARD);
  EXPECT_EQ(stars(), before);

  // A video of another placement does not pay for the chapter end.
  EXPECT_EQ(confirm("ev-other", "ActivityPage_WatchAds"), 200);
  EXPECT_EQ((resultOf<proto::SCVideoCallBack>("v1/reward_video/callback", claim, token())), proto::INELIGIBLE_GET_REWARD);

  // Watched to its end: confirmed, then credited once.
  EXPECT_EQ(confirm("ev-1", "ChapterEnd"), 200);
  const auto paid = call<proto::SCVideoCallBack>("v1/reward_video/callback", claim, token());
  ASSERT_TRUE(paid && Quorvel::resultOk(*paid));
  EXPECT_EQ(paid->user_balance().stars(), before + 10);
  // The key again (replayed), also with a fresh confirmation: refused.
  EXPECT_EQ(confirm("ev-2", "ChapterEnd"), 200);
  EXPECT_EQ((resultOf<proto::SCVideoCallBack>("v1/reward_video/callback", claim, token())), proto::REPEAT_INVALID_ERROR);
  // A key the server never issued (forged), or another player's: refused.
  claim.set_video_key("forged-key");
  EXPECT_EQ((resultOf<proto::SCVideoCallBack>("v1/reward_video/callback", claim, token())), proto::PARAM_ERROR);
  const auto other = guestLogin();
  seed([&](server::Database& db) { server::store::issueVideoKey(db, other.user_id(), "key-other", {0, 0, 10}, 0); });
  claim.set_video_key("key-other");
  EXPECT_EQ((resultOf<proto::SCVideoCallBack>("v1/reward_video/callback", claim, token())), proto::PARAM_ERROR);
  EXPECT_EQ(stars(), before + 10);
}

TEST_F(AdsIdentityTest, ConfirmationsAreRefusedWhenForgedReplayedOrForNobody) {
  EXPECT_EQ(confirm("ev-a", "ChapterEnd"), 200);
  EXPECT_EQ(confirm("ev-a", "ChapterEnd"), 409);                                    // replayed
  EXPECT_EQ(confirm("ev-old", "ChapterEnd", std::nullopt, std::nullopt, 3600), 403);  // of another time
  EXPECT_EQ(confirm("ev-new", "ChapterEnd", std::nullopt, std::nullopt, -3600), 403);
  EXPECT_EQ(confirm("ev-b", "ChapterEnd", std::string(64, 'f')), 403);               // another key
  EXPECT_EQ(confirm("ev-c", "ChapterEnd", std::nullopt, std::string("999999")), 404);  // no such player
  EXPECT_EQ(confirm("ev-d", "ChapterEnd", std::nullopt, std::string("-1")), 400);
  EXPECT_EQ(confirm("../x", "ChapterEnd"), 400);
  // A changed field breaks the signature: the record is taken as a whole.
  const auto& s = server::identity::settings();
  Json body{{"app_key", s.adAppKey},  {"user_id", std::to_string(id())}, {"placement", "ChapterEnd"},
            {"event_id", "ev-e"},     {"timestamp", m_server->clock().nowSeconds()},
            {"signature", signReward(s.adCallbackKey, s.adAppKey, std::to_string(id()), "ActivityPage_WatchAds", "ev-e",
                                     m_server->clock().nowSeconds())}};
  EXPECT_EQ(postJson("/adnetwork/v1/reward", body.dump())->status, 403);
  EXPECT_EQ(postJson("/adnetwork/v1/reward", "not json")->status, 400);
  seed([&](server::Database& db) { EXPECT_EQ(server::adsstore::unusedRewards(db, id()), 1); });
}

TEST_F(AdsIdentityTest, FreeDiamondsArePaidPerConfirmedVideo) {
  proto::CSSetActivityRequest report;
  report.set_activity_id(server::catalogue::kActivityWatchAdDiamonds);
  report.set_version_tag(1);
  report.set_video_status(1);
  EXPECT_EQ((resultOf<proto::SCSetActivityResponse>("v1/user/set_activity", report, token())),
            proto::INELIGIBLE_GET_REWARD);
  EXPECT_EQ(confirm("ev-store", "ActivityPage_WatchAds"), 200);
  EXPECT_EQ((resultOf<proto::SCSetActivityResponse>("v1/user/set_activity", report, token())), proto::OK);
}

TEST_F(AdsIdentityTest, SigningInWithTheTestProviderBindsTheOutsideAccount) {
  // Google: the provider's sign-in, then the sign-in with its credential.
  const Json credential = postIdentity("/identity/v1/provider/authorize", {{"provider", "google"}, {"account", "ann"}, {"password", "ann-secret"}});
  ASSERT_TRUE(credential.contains("id_token") && credential.contains("access_token"));
  const Json user = postIdentity("/identity/v1/accounts/signInWithIdp",
                                 {{"provider", "google"}, {"id_token", credential["id_token"]},
                                  {"access_token", credential["access_token"]}});
  ASSERT_TRUE(user.is_object() && user.contains("uid") && user.contains("id_token") && user.contains("refresh_token"));
  const std::string uid = user["uid"].get<std::string>();
  EXPECT_EQ(user["display_name"], "ann");
  // The same provider account is the same outside account (each sign-in with a credential of
  // its own).
  const Json another = postIdentity("/identity/v1/provider/authorize", {{"provider", "google"}, {"account", "ann"}, {"password", "ann-secret"}});
  const Json again = postIdentity("/identity/v1/accounts/signInWithIdp",
                                  {{"provider", "google"}, {"id_token", another["id_token"]}});
  EXPECT_EQ(again["uid"], uid);

  proto::CSLogin login;
  login.set_f_uid(uid);
  login.set_nick_name("Ann");
  login.set_login_type("google");
  login.set_f_access_token(user["id_token"].get<std::string>());
  const auto bound = call<proto::SCLogin>("v1/user/login", login, token());
  ASSERT_TRUE(bound && Quorvel::resultOk(*bound));
  EXPECT_EQ(bound->user_id(), id());
  EXPECT_EQ(bound->firebase_id(), uid);

  // A refreshed token is as good; a new device signing in with it continues the same player.
  const Json fresh = postIdentity("/identity/v1/token", {{"refresh_token", user["refresh_token"]}});
  login.set_f_access_token(fresh["id_token"].get<std::string>());
  const auto device = guestLogin();
  const auto continued = call<proto::SCLogin>("v1/user/login", login, device.auth_id());
  ASSERT_TRUE(continued && Quorvel::resultOk(*continued));
  EXPECT_EQ(continued->user_id(), id());
  EXPECT_EQ(userInfo(continued->auth_id()).user_id(), id());
  postIdentity("/identity/v1/token", {{"refresh_token", "unknown"}}, 401);
}

TEST_F(AdsIdentityTest, TokensOfAnotherKeyAccountKindOrTimeAreRefused) {
  const std::int64_t now = m_server->clock().nowSeconds();
  struct Case {
    const char* name;
    std::string token;
  };
  const std::string uid = "uid-of-ann";
  const Case cases[] = {
      {"another key", server::identity::signToken("id", uid, "google.com", now, now + 3600, "{}", std::string(64, 'a'))},
      {"another account", idTokenFor("uid-of-bob")},
      {"a provider's credential", server::identity::signToken("provider_id", uid, "google.com", now, now + 3600)},
      {"expired", server::identity::signToken("id", uid, "google.com", now - 7200, now - 1)},
      {"from the future", server::identity::signToken("id", uid, "google.com", now + 3600, now + 7200)},
      {"not a token", "abc.def"},
      {"empty", ""},
  };
  proto::CSLogin login;
  login.set_f_uid(uid);
  login.set_login_type("google");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    login.set_f_access_token(c.token);
    EXPECT_EQ((resultOf<proto::SCLogin>("v1/user/login", login, token())), proto::PARAM_ERROR);
  }
  EXPECT_EQ(userInfo(token()).firebase_id(), "");
  // A tampered payload breaks the signature.
  std::string good = idTokenFor(uid);
  const std::size_t dot = good.find('.');
  good[dot + 2] = good[dot + 2] == 'A' ? 'B' : 'A';
  login.set_f_access_token(good);
  EXPECT_EQ((resultOf<proto::SCLogin>("v1/user/login", login, token())), proto::PARAM_ERROR);
  login.set_f_access_token(idTokenFor(uid));
  EXPECT_EQ((resultOf<proto::SCLogin>("v1/user/login", login, token())), proto::OK);
}

TEST_F(AdsIdentityTest, ProvidersGiveTheirOwnCredentials) {
  // Facebook gives an access token only; Apple an ID token bound to the app's nonce.
  const Json facebook = postIdentity("/identity/v1/provider/authorize", {{"provider", "facebook"}, {"account", "cy"}, {"password", "cy-secret"}});
  EXPECT_FALSE(facebook.contains("id_token"));
  const Json fbUser = postIdentity("/identity/v1/accounts/signInWithIdp",
                                   {{"provider", "facebook"}, {"access_token", facebook["access_token"]}});
  EXPECT_TRUE(fbUser.contains("uid"));
  const Json apple =
      postIdentity("/identity/v1/provider/authorize", {{"provider", "apple"}, {"account", "di"}, {"password", "di-secret"}, {"nonce", "n-1"}});
  EXPECT_FALSE(apple.contains("access_token"));
  postIdentity("/identity/v1/accounts/signInWithIdp",
               {{"provider", "apple"}, {"id_token", apple["id_token"]}, {"nonce", "n-2"}}, 401);
  const Json appleUser = postIdentity("/identity/v1/accounts/signInWithIdp",
                                      {{"provider", "apple"}, {"id_token", apple["id_token"]}, {"nonce", "n-1"}});
  EXPECT_TRUE(appleUser.contains("uid"));
  // A Google credential presented as Apple's, an unknown provider and a bad account name.
  const Json google = postIdentity("/identity/v1/provider/authorize", {{"provider", "google"}, {"account", "ed"}, {"password", "ed-secret"}});
  postIdentity("/identity/v1/accounts/signInWithIdp",
               {{"provider", "apple"}, {"id_token", google["id_token"]}, {"nonce", "x"}}, 401);
  postIdentity("/identity/v1/provider/authorize", {{"provider", "myspace"}, {"account", "ed"}, {"password", "ed-secret"}}, 400);
  postIdentity("/identity/v1/provider/authorize", {{"provider", "google"}, {"account", "a b"}, {"password", "ab-secret"}}, 400);
}

// The network's own service: it starts a video, counts its length on its own clock and only
// then confirms it to the server, once.
TEST_F(AdsIdentityTest, TheNetworkConfirmsAVideoOnlyAfterItsFullLengthOnItsOwnClock) {
  m_server->setAdSeconds(30);
  const auto& s = server::identity::settings();
  const Json started = postIdentity("/adnetwork/v1/ads/show",
                                    {{"app_key", s.adAppKey}, {"user_id", std::to_string(id())}, {"placement", "ChapterEnd"}});
  ASSERT_TRUE(started.contains("impression_id"));
  EXPECT_EQ(started["seconds"], 30.0);
  const Json complete{{"impression_id", started["impression_id"]}};
  postIdentity("/adnetwork/v1/ads/complete", complete, 409);  // too early
  seed([&](server::Database& db) { EXPECT_EQ(server::adsstore::unusedRewards(db, id()), 0); });
  server::ServerClock& clock = m_server->adNetworkClock();
  clock.setOffsetMs(clock.offsetMs() + 30'000);
  EXPECT_EQ(postIdentity("/adnetwork/v1/ads/complete", complete)["rewarded"], true);
  postIdentity("/adnetwork/v1/ads/complete", complete, 409);  // once
  seed([&](server::Database& db) { EXPECT_EQ(server::adsstore::unusedRewards(db, id()), 1); });
  // Only the app's key starts videos, only for players of ours; an unknown video is not confirmed.
  postIdentity("/adnetwork/v1/ads/show", {{"app_key", "forged"}, {"user_id", std::to_string(id())}, {"placement", "x"}}, 403);
  postIdentity("/adnetwork/v1/ads/show", {{"app_key", s.adAppKey}, {"user_id", "999999"}, {"placement", "x"}}, 404);
  postIdentity("/adnetwork/v1/ads/complete", {{"impression_id", "made-up"}}, 404);
}

// Every reward gated on a video, asked with no confirmation, after a forged, stale or replayed
// one, after one for another player, and then with a good one: paid once, for the good one only.
TEST_F(AdsIdentityTest, EveryAdGatedRewardIsPaidOnlyForAnUnusedConfirmationOfThisPlayer) {
  struct Reward {
    const char* name;
    const char* placement;
    std::function<void()> prepare;
    std::function<int()> claim;
  };
  const auto setActivity = [this](int activityId) {
    proto::CSSetActivityRequest report;
    report.set_activity_id(activityId);
    report.set_version_tag(1);
    report.set_video_status(1);
    return resultOf<proto::SCSetActivityResponse>("v1/user/set_activity", report, token());
  };
  const Reward rewards[] = {
      {"the chapter end's video", "ChapterEnd",
       [&] { seed([&](server::Database& db) { server::store::issueVideoKey(db, id(), "table-key", {0, 0, 10}, 0); }); },
       [&] {
         proto::CSVideoCallBack claim;
         claim.set_video_key("table-key");
         return resultOf<proto::SCVideoCallBack>("v1/reward_video/callback", claim, token());
       }},
      {"the store's free diamonds", "ActivityPage_WatchAds", [] {},
       [&] { return setActivity(server::catalogue::kActivityWatchAdDiamonds); }},
      {"the doubled check-in", "Signin", [] {},
       [&] {
         proto::CSUserSign sign;
         sign.set_consume(5);
         sign.set_is_ad(true);
         return resultOf<proto::SCCommonResponse>("/v1/sign/user_click", sign, token());
       }},
      {"the shorter wait for a free ticket", "", [] {},
       [&] { return setActivity(server::catalogue::kActivityTicketWatchAd); }},
      {"the idle reward's video bonus", "DailyIdle",
       [&] { EXPECT_EQ(setActivity(server::activitystore::kDailyIdleReward), proto::OK); },
       [&] { return resultOf<proto::SCGetWatchAdPrizeResponse>("v1/activity/get_watch_ad_prize", proto::CSGetWatchAdPrizeRequest(), token()); }},
  };
  const auto other = guestLogin("other-device");
  int serial = 0;
  for (const Reward& r : rewards) {
    SCOPED_TRACE(r.name);
    r.prepare();
    const std::string tag = std::to_string(++serial);
    EXPECT_NE(r.claim(), proto::OK) << "no confirmation";
    EXPECT_EQ(confirm("forged-" + tag, r.placement, std::string(64, 'e')), 403);
    EXPECT_NE(r.claim(), proto::OK) << "a forged confirmation";
    EXPECT_EQ(confirm("stale-" + tag, r.placement, std::nullopt, std::nullopt, 2 * 3600), 403);
    EXPECT_NE(r.claim(), proto::OK) << "a stale confirmation";
    EXPECT_EQ(confirm("theirs-" + tag, r.placement, std::nullopt, std::to_string(other.user_id())), 200);
    EXPECT_NE(r.claim(), proto::OK) << "another player's confirmation";
    EXPECT_EQ(confirm("mine-" + tag, r.placement), 200);
    EXPECT_EQ(confirm("mine-" + tag, r.placement), 409) << "replayed";
    EXPECT_EQ(r.claim(), proto::OK) << "a good confirmation";
    seed([&](server::Database& db) { EXPECT_EQ(server::adsstore::unusedRewards(db, id()), 0); });
  }
}

// A provider credential signs in once, however its signature is spelled; a refresh token gives
// one refresh and is replaced by the next, and one past its lifetime gives none.
TEST_F(AdsIdentityTest, ACredentialSignsInOnceAndRefreshTokensRotateAndExpire) {
  for (const std::string provider : {"google", "facebook", "apple"}) {
    SCOPED_TRACE(provider);
    const Json credential = postIdentity("/identity/v1/provider/authorize",
                                         {{"provider", provider}, {"account", "once-" + provider}, {"password", "once-secret"}, {"nonce", "n-1"}});
    const std::string field = provider == "facebook" ? "access_token" : "id_token";
    const Json signIn{{"provider", provider}, {field, credential[field]}, {"nonce", "n-1"}};
    const Json user = postIdentity("/identity/v1/accounts/signInWithIdp", signIn);
    ASSERT_TRUE(user.contains("uid"));
    const Json replayed = postIdentity("/identity/v1/accounts/signInWithIdp", signIn, 401);
    EXPECT_FALSE(replayed.contains("uid") || replayed.contains("refresh_token"));
    // The last base64 character of a 32-byte signature carries two unused bits: flipping one
    // spells the same signature another way.
    static constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string respelled = credential[field].get<std::string>();
    ASSERT_EQ(respelled.size() - respelled.rfind('.') - 1, 43U);
    respelled.back() = kDigits[kDigits.find(respelled.back()) ^ 1];
    Json again = signIn;
    again[field] = respelled;
    postIdentity("/identity/v1/accounts/signInWithIdp", again, 401);
  }
  // Two sign-ins to one account in the same second are two credentials.
  m_server->clock().setFixedMs(m_server->clock().nowMs());
  const Json first = postIdentity("/identity/v1/provider/authorize", {{"provider", "google"}, {"account", "twice"}, {"password", "twice-secret"}});
  const Json second = postIdentity("/identity/v1/provider/authorize", {{"provider", "google"}, {"account", "twice"}, {"password", "twice-secret"}});
  EXPECT_NE(first["id_token"], second["id_token"]);
  const Json user = postIdentity("/identity/v1/accounts/signInWithIdp", {{"provider", "google"}, {"id_token", first["id_token"]}});
  postIdentity("/identity/v1/accounts/signInWithIdp", {{"provider", "google"}, {"id_token", second["id_token"]}});

  // Rotation: each refresh revokes its token and hands over the next.
  std::string refresh = user["refresh_token"].get<std::string>();
  for (int i = 0; i < 3; ++i) {
    const Json fresh = postIdentity("/identity/v1/token", {{"refresh_token", refresh}});
    ASSERT_TRUE(fresh.contains("id_token") && fresh.contains("refresh_token"));
    EXPECT_TRUE(server::identity::verifyIdToken(fresh["id_token"].get<std::string>(), m_server->clock().nowSeconds()));
    EXPECT_NE(fresh["refresh_token"], refresh);
    postIdentity("/identity/v1/token", {{"refresh_token", refresh}}, 401);
    refresh = fresh["refresh_token"].get<std::string>();
  }
  // Expiry: a token unused for longer than its lifetime is refused, and stays refused.
  const std::int64_t now = m_server->clock().nowMs();
  m_server->clock().setFixedMs(now + 29LL * 86400 * 1000);
  refresh = postIdentity("/identity/v1/token", {{"refresh_token", refresh}})["refresh_token"].get<std::string>();
  m_server->clock().setFixedMs(now + 60LL * 86400 * 1000);
  const Json expired = postIdentity("/identity/v1/token", {{"refresh_token", refresh}}, 401);
  EXPECT_FALSE(expired.contains("id_token"));
  m_server->clock().setFixedMs(now + 29LL * 86400 * 1000);
  postIdentity("/identity/v1/token", {{"refresh_token", refresh}}, 401);
}

// A provider account is its owner's: its first sign-in sets its password, and no token of it is
// signed without that password.
TEST_F(AdsIdentityTest, AnotherPlayersOutsideAccountCannotBeSignedIntoWithoutItsPassword) {
  m_server->clock().setFixedMs(m_server->clock().nowMs());
  const Json owner = postIdentity("/identity/v1/provider/authorize",
                                  {{"provider", "google"}, {"account", "owner"}, {"password", "owners-secret"}});
  ASSERT_TRUE(owner.contains("id_token"));
  struct Attempt {
    const char* name;
    Json body;
    int status;
  };
  const Attempt attempts[] = {
      {"no password", {{"provider", "google"}, {"account", "owner"}}, 401},
      {"an empty password", {{"provider", "google"}, {"account", "owner"}, {"password", ""}}, 401},
      {"a wrong password", {{"provider", "google"}, {"account", "owner"}, {"password", "guessed-it"}}, 401},
      {"the password in another case", {{"provider", "google"}, {"account", "owner"}, {"password", "OWNERS-SECRET"}}, 401},
      {"Apple's nonce flow, no password", {{"provider", "apple"}, {"account", "owner"}, {"nonce", "n"}}, 401},
      {"a new account with a short password", {{"provider", "google"}, {"account", "newbie"}, {"password", "123"}}, 400},
  };
  for (const Attempt& a : attempts) {
    SCOPED_TRACE(a.name);
    const Json answer = postIdentity("/identity/v1/provider/authorize", a.body, a.status);
    EXPECT_FALSE(answer.contains("id_token") || answer.contains("access_token"));
  }
  // Each provider's account is its own: the same name at Apple is another account, with the
  // password its own first sign-in set; the nonce still binds its credential.
  const Json apple = postIdentity("/identity/v1/provider/authorize",
                                  {{"provider", "apple"}, {"account", "owner"}, {"password", "apple-secret"}, {"nonce", "n-9"}});
  postIdentity("/identity/v1/accounts/signInWithIdp", {{"provider", "apple"}, {"id_token", apple["id_token"]}, {"nonce", "n-8"}}, 401);
  postIdentity("/identity/v1/provider/authorize",
               {{"provider", "apple"}, {"account", "owner"}, {"password", "owners-secret"}, {"nonce", "n-9"}}, 401);
  // The owner's own password still works, and keeps working after the failures.
  EXPECT_TRUE(postIdentity("/identity/v1/provider/authorize",
                           {{"provider", "google"}, {"account", "owner"}, {"password", "owners-secret"}})
                  .contains("id_token"));
  // Guessing is slowed down: after a run of wrong passwords even the right one waits.
  for (int i = 0; i < 6; ++i)
    postIdentity("/identity/v1/provider/authorize", {{"provider", "google"}, {"account", "owner"}, {"password", "wrong-" + std::to_string(i)}},
                 401);
  postIdentity("/identity/v1/provider/authorize", {{"provider", "google"}, {"account", "owner"}, {"password", "owners-secret"}}, 429);
}

// Each confirmed out-of-tickets video takes its minutes off the running wait for the next free
// ticket, up to the day's number of videos.
TEST_F(AdsIdentityTest, ATicketVideoShortensTheWaitForTheNextFreeTicket) {
  const std::int64_t now = m_server->clock().nowSeconds();
  m_server->clock().setFixedMs(now * 1000);
  seed([&](server::Database& db) {
    server::Statement(db, "UPDATE players SET tickets = 0 WHERE id = ?").bind(id()).run();
    server::activitystore::setTicketCoolDownEnd(db, id(), now + 3 * 3600);
  });
  proto::CSSetActivityRequest report;
  report.set_activity_id(server::catalogue::kActivityTicketWatchAd);
  report.set_version_tag(1);
  report.set_video_status(1);
  for (int video = 1; video <= 3; ++video) {
    ASSERT_EQ(confirm("ticket-" + std::to_string(video), ""), 200);
    EXPECT_EQ((resultOf<proto::SCSetActivityResponse>("v1/user/set_activity", report, token())), proto::OK);
    seed([&](server::Database& db) {
      EXPECT_EQ(server::activitystore::ticketCoolDownEnd(db, id()), now + 3 * 3600 - video * 30 * 60);
    });
  }
  // The day's three are used: a fourth, even confirmed, is refused and keeps its confirmation.
  ASSERT_EQ(confirm("ticket-4", ""), 200);
  EXPECT_EQ((resultOf<proto::SCSetActivityResponse>("v1/user/set_activity", report, token())), proto::INELIGIBLE_GET_REWARD);
  seed([&](server::Database& db) { EXPECT_EQ(server::adsstore::unusedRewards(db, id()), 1); });
}

}  // namespace
}  // namespace servertest
