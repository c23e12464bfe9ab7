// Rewarded videos and outside sign-in in the assembled reader against the local server: the
// chapter end's video is shown as our own ad form, confirmed by the ad network to the server and
// credited by the server once; a video closed early earns nothing; a signed-in outside account
// is kept and restored at the next start.
#include "settings/SettingsWorld.h"

#include "player/PlayerComponent.h"
#include "reading/ChapterEndForm.h"
#include "services/CommonRewardsForm.h"
#include "account/ProviderSignInForm.h"
#include "services/AdShowForm.h"
#include "services/AdsSDKManager.h"
#include "services/FirebaseSdkManager.h"
#if QUORVEL_DEBUG_TOOLS
#include "debug/TranslateTest.h"  // the translator is a tester's tool of debuggable builds
#endif
#include "app/ReaderApplication.h"
#include "ui/UILocalization.h"

#include "platform/ads/AdNetwork.h"
#include "server/AdsStore.h"
#include "server/Store.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/widgets/InputField.h"

#include <cstdlib>

namespace {

using platform::ads::AdNetwork;
using Quorvel::GameEntry;
using Quorvel::UIFormId;
using settings_test::SettingsWorld;

std::int64_t ServerStars(SettingsWorld& world, std::int64_t playerId) {
  std::int64_t stars = -1;
  world.Harness().Server()->withTransaction([&](server::Database& db) {
    if (const auto player = server::store::loadPlayer(db, playerId)) stars = player->stars;
  });
  return stars;
}

class RewardedVideo : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Harness().Server()->setAdSeconds(3.0);
    ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
    me = GameEntry::Player()->ServerUserID();
    ASSERT_GT(me, 0);
    world.Harness().Server()->withTransaction(
        [&](server::Database& db) { server::store::issueVideoKey(db, me, "end-key-1", {0, 0, 10}, 0); });
  }

  Quorvel::ChapterEndForm* OpenChapterEnd() {
    Quorvel::ChapterEndForm::OpenForm(1001, nullptr, {{1001, 10}}, "end-key-1", {});
    return world.WaitForForm<Quorvel::ChapterEndForm>(UIFormId::ChapterEndForm);
  }
  bool WaitForAd() {
    return world.Harness().RunUntil([] { return Quorvel::AdsSDKManager::Instance()->CheckRewardAdIsReady(); }, 600);
  }

  SettingsWorld world;
  int me = 0;
};

TEST_F(RewardedVideo, AChapterEndVideoIsOurFormAndCreditsOnceThroughTheServer) {
  const std::int64_t before = ServerStars(world, me);
  auto* page = OpenChapterEnd();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(WaitForAd());

  // Closed early: the form goes, the page stays, nothing is credited anywhere.
  ASSERT_TRUE(world.Tap(*page->object().find("Content/WatchAdButton")));
  auto* ad = SettingsWorld::Form<Quorvel::AdShowForm>(UIFormId::AdShowForm);
  ASSERT_TRUE(world.Harness().RunUntil([&] { return (ad = SettingsWorld::Form<Quorvel::AdShowForm>(UIFormId::AdShowForm)) != nullptr; }, 60));
  world.Harness().RunFrames(20);
  EXPECT_EQ(ad->CountdownText(), "Reward in 3 s");
  world.Shot("ad_rewarded_countdown");
  ASSERT_TRUE(world.Tap(*ad->object().find("Close")));
  ASSERT_TRUE(world.Harness().RunUntil([] { return SettingsWorld::Form<Quorvel::AdShowForm>(UIFormId::AdShowForm) == nullptr; }, 60));
  world.Harness().RunFrames(60);
  EXPECT_EQ(ServerStars(world, me), before);
  EXPECT_NE(SettingsWorld::Form<Quorvel::ChapterEndForm>(UIFormId::ChapterEndForm), nullptr);
  EXPECT_EQ(world.Harness().RequestsTo("v1/reward_video/callback"), 0);

  // Watched to its end: the network confirms it to the server, the page claims with its key, the
  // server credits once, the rewards pop-up shows them, and its OK closes the page.
  ASSERT_TRUE(WaitForAd());
  ASSERT_TRUE(world.Tap(*page->object().find("Content/WatchAdButton")));
  const auto popup = [] { return SettingsWorld::Form<Quorvel::CommonRewardsForm>(UIFormId::CommonRewardsForm); };
  ASSERT_TRUE(world.Harness().RunUntil([&] { return popup() != nullptr; }, 1200)) << world.Harness().LogText();
  world.Harness().RunFrames(20);
  popup()->OnClaimClick();
  ASSERT_TRUE(world.Harness().RunUntil([] { return SettingsWorld::Form<Quorvel::ChapterEndForm>(UIFormId::ChapterEndForm) == nullptr; }, 1200))
      << world.Harness().LogText();
  EXPECT_EQ(SettingsWorld::Form<Quorvel::AdShowForm>(UIFormId::AdShowForm), nullptr);
  EXPECT_EQ(ServerStars(world, me), before + 10);
  EXPECT_EQ(GameEntry::Player()->BagInfoData().Star(), before + 10);
  EXPECT_EQ(world.Harness().RequestsTo("v1/reward_video/callback"), 1);
  world.Harness().Server()->withTransaction([&](server::Database& db) {
    EXPECT_EQ(server::adsstore::unusedRewards(db, me), 0);
    server::store::VideoReward reward;
    EXPECT_EQ(server::store::claimVideoKey(db, me, "end-key-1", 0, &reward), server::store::VideoClaim::AlreadyClaimed);
  });
}

TEST_F(RewardedVideo, WithoutFillOrWhenTheShowFailsNothingIsShownOrCredited) {
  const std::int64_t before = ServerStars(world, me);
  auto* page = OpenChapterEnd();
  ASSERT_NE(page, nullptr);
  AdNetwork::instance().setBehaviour(platform::ads::AdKind::Rewarded, platform::ads::AdBehaviour::NoFill);
  EXPECT_FALSE(Quorvel::AdsSDKManager::Instance()->CheckRewardAdIsReady());
  ASSERT_TRUE(world.Tap(*page->object().find("Content/WatchAdButton")));
  EXPECT_TRUE(settings_test::ToastShown(Quorvel::UILocalization::GetText("Toast.ADLoading")));

  AdNetwork::instance().setBehaviour(platform::ads::AdKind::Rewarded, platform::ads::AdBehaviour::ShowFails);
  ASSERT_TRUE(WaitForAd());
  ASSERT_TRUE(world.Tap(*page->object().find("Content/WatchAdButton")));
  world.Harness().RunFrames(240);
  EXPECT_EQ(SettingsWorld::Form<Quorvel::AdShowForm>(UIFormId::AdShowForm), nullptr);
  EXPECT_NE(SettingsWorld::Form<Quorvel::ChapterEndForm>(UIFormId::ChapterEndForm), nullptr);
  EXPECT_EQ(ServerStars(world, me), before);
  AdNetwork::instance().setBehaviour(platform::ads::AdKind::Rewarded, platform::ads::AdBehaviour::Reward);
}

TEST(OutsideAccount, ASignedInAccountIsRestoredAtTheNextStart) {
  SettingsWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  const int guest = GameEntry::Player()->ServerUserID();
  bool answered = false;
  Quorvel::FirebaseSdkManager::Instance()->Login(Quorvel::FirebaseLoginType::Facebook,
                                                 [&](Quorvel::LoginResultType result) {
                                                   answered = true;
                                                   EXPECT_EQ(result, Quorvel::LoginResultType::Success);
                                                 });
  // The sign-in form is not open: the reader does not restart by itself.
  ASSERT_TRUE(world.Harness().RunUntil([&] { return answered; }, 600)) << world.Harness().LogText();
  const auto account = Quorvel::FirebaseSdkManager::Instance()->GetCurrentAuth();
  ASSERT_TRUE(account.has_value());
  EXPECT_EQ(Quorvel::FirebaseSdkManager::Instance()->LoginType(), Quorvel::FirebaseLoginType::Facebook);

  // A new start of the program: the account service brings the account back by itself, and the
  // login procedure signs in to the server with a fresh ID token of it.
  Quorvel::FirebaseSdkManager::Instance()->ResetForTests();
  ASSERT_TRUE(world.RestartToHome()) << world.Harness().LogText();
  ASSERT_TRUE(Quorvel::FirebaseSdkManager::Instance()->IsFirebaseLogin());
  EXPECT_EQ(Quorvel::FirebaseSdkManager::Instance()->GetCurrentAuth()->UserId, account->UserId);
  EXPECT_EQ(world.Harness().RequestsTo("v1/user/login"), 1);
  EXPECT_EQ(GameEntry::Player()->ServerUserID(), guest);
  int bound = 0;
  world.Harness().Server()->withTransaction([&](server::Database& db) {
    bound = static_cast<int>(server::store::playerForFirebaseId(db, account->UserId).value_or(0));
  });
  EXPECT_EQ(bound, guest);
  // Each refresh replaced the refresh token it used: the one kept is the new one, so the start
  // after next signs in as well.
  const int logins = world.Harness().RequestsTo("v1/user/login");
  Quorvel::FirebaseSdkManager::Instance()->ResetForTests();
  ASSERT_TRUE(world.RestartToHome()) << world.Harness().LogText();
  ASSERT_TRUE(Quorvel::FirebaseSdkManager::Instance()->IsFirebaseLogin());
  EXPECT_GT(world.Harness().RequestsTo("v1/user/login"), logins);
  EXPECT_EQ(GameEntry::Player()->ServerUserID(), guest);
  EXPECT_EQ(world.Harness().LogText().find("The ID token could not be refreshed"), std::string::npos) << world.Harness().LogText();
  Quorvel::FirebaseSdkManager::Instance()->Logout();
}

// The provider's sign-in page: it offers this device's account, asks for its password, makes the
// account with the first one given and signs nobody in with another.
TEST(OutsideAccount, TheProvidersPageSignsInOnlyWithTheAccountsOwnPassword) {
  SettingsWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  world.Harness().SetAnswerProviderSignIn(false);
  Quorvel::FirebaseSdkManager* firebase = Quorvel::FirebaseSdkManager::Instance();
  const auto signIn = [&](const std::string& password) {
    std::optional<Quorvel::LoginResultType> result;
    firebase->Login(Quorvel::FirebaseLoginType::Google, [&](Quorvel::LoginResultType r) { result = r; });
    EXPECT_TRUE(world.Harness().RunUntil([] { return Quorvel::ProviderSignInForm::Current() != nullptr; }, 600));
    Quorvel::ProviderSignInForm* page = Quorvel::ProviderSignInForm::Current();
    if (page == nullptr) return result;
    page->SetPassword(password);
    page->OnSignInClick();
    EXPECT_TRUE(world.Harness().RunUntil([&] { return result.has_value(); }, 600)) << world.Harness().LogText();
    return result;
  };

  firebase->Login(Quorvel::FirebaseLoginType::Google, [](Quorvel::LoginResultType) {});
  ASSERT_TRUE(world.Harness().RunUntil([] { return Quorvel::ProviderSignInForm::Current() != nullptr; }, 600));
  Quorvel::ProviderSignInForm* page = Quorvel::ProviderSignInForm::Current();
  world.Harness().RunFrames(10);
  world.Shot("provider_sign_in_page");
  EXPECT_EQ(SettingsWorld::TextOf(page->object(), "Panel/Provider"), "Sign in with Google");
  EXPECT_EQ(SettingsWorld::TextOf(page->object(), "Panel/Account/Text").rfind("reader-", 0), 0U);
  // No password: the page says so and stays; cancelled: nobody is signed in.
  page->OnSignInClick();
  EXPECT_EQ(page->ErrorText(), "Enter your password.");
  EXPECT_EQ(Quorvel::ProviderSignInForm::Current(), page);
  // Typing in either field takes the message away; Sign in asks again while a field is empty.
  for (const bool account : {false, true}) {
    if (account) page->SetAccount(page->object().find("Panel/Account")->getComponent<platform::widgets::InputField>()->text() + "x");
    else page->SetPassword("s");
    EXPECT_EQ(page->ErrorText(), "") << (account ? "the account" : "the password") << " typed in";
    page->SetPassword("");
    page->OnSignInClick();
    EXPECT_EQ(page->ErrorText(), "Enter your password.");
  }
  page->OnCancelClick();
  world.Harness().RunFrames(30);
  EXPECT_FALSE(firebase->GetCurrentAuth().has_value());

  // The first password makes the account; another one later signs nobody in; its own does.
  EXPECT_EQ(signIn("first-secret"), Quorvel::LoginResultType::Success);
  ASSERT_TRUE(firebase->GetCurrentAuth().has_value());
  firebase->Logout();
  world.Harness().RunFrames(10);
  const auto refused = signIn("someone-elses-guess");
  EXPECT_TRUE(refused.has_value() && *refused != Quorvel::LoginResultType::Success);
  EXPECT_FALSE(firebase->GetCurrentAuth().has_value());
  EXPECT_EQ(signIn("first-secret"), Quorvel::LoginResultType::Success);
  firebase->Logout();
}

// The ad and sign-in managers and the translator outlive a restart of the session, as they
// outlive a scene change on the phone: the same instances, on their own objects of the
// surviving scene, serve the next session, where an ad still shows and a sign-in still works.
TEST(PersistentServices, ARestartKeepsTheSameManagersAndTheyStillWork) {
  SettingsWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  Quorvel::AdsSDKManager* ads = Quorvel::AdsSDKManager::Instance();
  Quorvel::FirebaseSdkManager* firebase = Quorvel::FirebaseSdkManager::Instance();
  ASSERT_NE(ads, nullptr);
  ASSERT_NE(firebase, nullptr);
  EXPECT_EQ(ads->object().name(), "(singleton) AdsSDKManager");
  EXPECT_EQ(firebase->object().name(), "(singleton) FirebaseSdkManager");
#if QUORVEL_DEBUG_TOOLS
  Quorvel::TranslateTest* translator = Quorvel::TranslateTest::Instance();
  ASSERT_NE(translator, nullptr);
  EXPECT_EQ(translator->object().name(), "(singleton) TranslateTest");
#endif
  EXPECT_EQ(ads->object().parent(), &platform::scene::Scene::persistent().root());

  ASSERT_TRUE(world.RestartToHome()) << world.Harness().LogText();
  EXPECT_EQ(Quorvel::AdsSDKManager::Instance(), ads);
  EXPECT_EQ(Quorvel::FirebaseSdkManager::Instance(), firebase);
#if QUORVEL_DEBUG_TOOLS
  EXPECT_EQ(Quorvel::TranslateTest::Instance(), translator);
#endif
  ASSERT_NE(ads->CurrentItem(), nullptr) << "the new session's preload started the network again";

  // A rewarded video still shows as our ad form.
  AdNetwork::instance().setBehaviour(platform::ads::AdKind::Rewarded, platform::ads::AdBehaviour::Reward);
  ASSERT_TRUE(world.Harness().RunUntil([&] { return ads->CheckRewardAdIsReady(); }, 600)) << world.Harness().LogText();
  std::optional<bool> rewarded;
  ASSERT_TRUE(ads->WatchRewardedVideo("ChapterEnd", [&](bool r) { rewarded = r; }));
  EXPECT_TRUE(world.Harness().RunUntil([] { return SettingsWorld::Form<Quorvel::AdShowForm>(UIFormId::AdShowForm) != nullptr; }, 60));
  ASSERT_TRUE(world.Harness().RunUntil([&] { return rewarded.has_value(); }, 1200)) << world.Harness().LogText();
  EXPECT_TRUE(*rewarded);

  // A sign-in with an outside account still works.
  std::optional<Quorvel::LoginResultType> result;
  firebase->Login(Quorvel::FirebaseLoginType::Facebook, [&](Quorvel::LoginResultType r) { result = r; });
  ASSERT_TRUE(world.Harness().RunUntil([&] { return result.has_value(); }, 600)) << world.Harness().LogText();
  EXPECT_EQ(*result, Quorvel::LoginResultType::Success);
  EXPECT_TRUE(firebase->GetCurrentAuth().has_value());
  firebase->Logout();
}

// The translator, a tester's tool, exists in debuggable builds only.
static void MakeTranslator() {
#if QUORVEL_DEBUG_TOOLS
  Quorvel::TranslateTest::Instance();
#endif
}
static bool TranslatorRefused() {
#if QUORVEL_DEBUG_TOOLS
  return Quorvel::TranslateTest::Instance() == nullptr;
#else
  return true;
#endif
}

// The end of the program destroys the managers; from then on each refuses to be made again. Run
// in a child process, since the refusal holds for the rest of the run.
TEST(PersistentServicesDeathTest, TheProgramsEndDestroysThemAndTheyAreNotMadeAgain) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Quorvel::AdsSDKManager* ads = Quorvel::AdsSDKManager::Instance();
        Quorvel::FirebaseSdkManager::Instance();
        MakeTranslator();
        ads->Init();
        const bool itemMade = ads->CurrentItem() != nullptr;
        platform::log::Capture log;
        Quorvel::ReaderApplication::DestroyPersistentServices();
        const bool refused = Quorvel::AdsSDKManager::Instance() == nullptr &&
                             Quorvel::FirebaseSdkManager::Instance() == nullptr && TranslatorRefused();
        const bool warned = log.contains(
            "[Singleton] Instance 'Quorvel.AdsSDKManager' already destroyed on application quit. Won't create again - "
            "returning null.");
        std::exit(itemMade && refused && warned ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
