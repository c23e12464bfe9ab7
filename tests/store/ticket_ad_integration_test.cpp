// The out-of-tickets pop-up's video in the assembled reader against the local server: a player
// with no tickets waits for the next free one; a video watched to its end (confirmed by the ad
// network to the server) takes the activity's minutes off the server's wait, the countdown on
// screen shows the shorter wait, the video is counted, and the same confirmation pays nothing a
// second time.
#include "home/HomeWorld.h"

#include "account/TicketEmptyForm.h"
#include "services/AdsSDKManager.h"
#include "activities/ActivityComponent.h"
#include "home/HomeServices.h"
#include "net/ActivityWebRequests.h"
#include "player/PlayerComponent.h"
#include "ui/FormWidgets.h"
#include "ui/TimeUtility.h"

#include "platform/ads/AdNetwork.h"
#include "platform/core/SettingsStore.h"

#include "server/ActivityStore.h"
#include "server/AdsStore.h"
#include "server/Server.h"
#include "server/Store.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdlib>

namespace {

using Quorvel::GameEntry;

Quorvel::TicketEmptyForm* Form() {
  return dynamic_cast<Quorvel::TicketEmptyForm*>(
      Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::UIFormId::TicketEmptyForm));
}

std::string Label(platform::scene::SceneObject& root, const char* path) {
  const Quorvel::ILabelWidget* label = Quorvel::FormWidgets::FindLabel(root, path);
  return label != nullptr ? label->GetText() : std::string();
}

class TicketAd : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ads::AdNetwork::instance().setBehaviour(platform::ads::AdKind::Rewarded, platform::ads::AdBehaviour::Reward);
    world.Harness().Server()->setAdSeconds(1.0);
    ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
    me = GameEntry::Player()->PlayerData().UserId;
  }

  std::int64_t ServerNow() { return world.Harness().Server()->clock().nowSeconds(); }
  std::optional<std::int64_t> ServerWaitEnd() {
    std::optional<std::int64_t> end;
    world.Harness().Server()->withTransaction(
        [&](server::Database& db) { end = server::activitystore::ticketCoolDownEnd(db, me); });
    return end;
  }
  // The result code of one more report of the video through the reader's own request.
  int ReportVideoAgain() {
    bool done = false;
    int code = -1;
    auto* request = Quorvel::WebRequestHelper::Create<Quorvel::ActivityCompleteWebRequest>();
    const auto activity = GameEntry::Activity()->GetActivity(Quorvel::TicketEmptyForm::WatchAdActivityId);
    request->Request(
        [&](bool, const std::shared_ptr<Proto::SCSetActivityResponse>& answer, const std::string&) {
          done = true;
          if (answer != nullptr) code = Quorvel::resultOf(*answer).value_or(-1);
        },
        activity->activity_id(), activity->version_tag(), true, false);
    world.Settle([&] { return done; }, 2000);
    return code;
  }

  home_test::HomeWorld world;
  int me = 0;
};

TEST_F(TicketAd, AWatchedVideoShortensTheServersWaitAndTheCountdownOnScreenAndPaysOnce) {
  // No tickets, and three hours to the next free one.
  const std::int64_t end = ServerNow() + 3 * 3600;
  world.Harness().Server()->withTransaction([&](server::Database& db) {
    server::store::setBalances(db, me, 20, 0, 0);
    server::activitystore::setTicketCoolDownEnd(db, me, end);
  });
  bool refreshed = false, statuses = false;
  GameEntry::Player()->ServerLogin([&](bool) { refreshed = true; }, false, false);
  ASSERT_TRUE(world.Settle([&] { return refreshed; }, 600));
  Quorvel::HomeServices::RequestActivityProgress([&](bool) { statuses = true; }, false);
  ASSERT_TRUE(world.Settle([&] { return statuses && GameEntry::Activity()->TicketCountDownRunning(); }, 600))
      << world.Harness().LogText();

  Quorvel::TicketEmptyForm::OpenForm(2);
  ASSERT_TRUE(world.Settle([] { return Form() != nullptr && Form()->FreeTicketSecondsLeft() > 0; }, 1200))
      << world.Harness().LogText();
  Quorvel::TicketEmptyForm& form = *Form();
  ASSERT_EQ(form.ReduceTime(), 30);
  EXPECT_NEAR(form.FreeTicketSecondsLeft(), 3 * 3600, 5);
  EXPECT_EQ(form.WatchedAds(), 0);
  EXPECT_EQ(Label(form.object(), "Panel/WatchAd/Text"), "Watch a video (3 left)");
  world.Harness().RunFrames(30);
  world.Shot("out_of_tickets_before_video");

  ASSERT_TRUE(world.Tap(*form.object().find("Panel/WatchAd")));
  ASSERT_TRUE(world.Settle([&] { return form.WatchedAds() == 1; }, 3000)) << world.Harness().LogText();

  // The server's wait is 30 minutes shorter; the screen counts down the same wait.
  EXPECT_EQ(ServerWaitEnd(), end - 30 * 60);
  world.Harness().RunFrames(2);
  const std::int64_t serverLeft = end - 30 * 60 - ServerNow();
  EXPECT_NEAR(form.FreeTicketSecondsLeft(), serverLeft, 3);
  const std::string shown = Label(form.object(), "Panel/FreeTicketTime");
  EXPECT_NE(shown.find("a video: −30 min"), std::string::npos) << shown;
  EXPECT_NE(shown.find("02:29:"), std::string::npos) << shown;
  EXPECT_EQ(Label(form.object(), "Panel/WatchAd/Text"), "Watch a video (2 left)");
  // The reader's own record of the wait moved with it.
  const std::string stored =
      GameEntry::Setting()->getString(Quorvel::ActivityComponent::TicketAutoAddEndTimeKey);
  EXPECT_FALSE(stored.empty());
  world.Shot("out_of_tickets_after_video");

  // The confirmation is used up: the same report again is refused and changes nothing.
  EXPECT_EQ(ReportVideoAgain(), Proto::INELIGIBLE_GET_REWARD);
  EXPECT_EQ(ServerWaitEnd(), end - 30 * 60);
  world.Harness().Server()->withTransaction(
      [&](server::Database& db) { EXPECT_EQ(server::adsstore::unusedRewards(db, me), 0); });

  // Its own video closed before its end counts nothing, and a video started elsewhere after it
  // counts nothing either.
  world.Harness().Server()->setAdSeconds(5.0);
  ASSERT_TRUE(world.Settle([] { return Quorvel::AdsSDKManager::Instance()->CheckRewardAdIsReady(); }, 600));
  ASSERT_TRUE(world.Tap(*form.object().find("Panel/WatchAd")));
  world.Harness().RunFrames(10);
  platform::ads::AdNetwork::instance().closeShowingAd();
  world.Harness().Server()->setAdSeconds(0.5);
  ASSERT_TRUE(world.Settle([] { return Quorvel::AdsSDKManager::Instance()->CheckRewardAdIsReady(); }, 600));
  ASSERT_TRUE(Quorvel::AdsSDKManager::Instance()->ShowRewardedVideo("elsewhere"));
  world.Harness().RunFrames(200);
  EXPECT_EQ(form.WatchedAds(), 1);
  EXPECT_EQ(ServerWaitEnd(), end - 30 * 60);

  // The pop-up stays while the tickets fall short of the two it was opened for, and goes at two.
  GameEntry::Player()->BagInfoData().Set(1003, 1);
  world.Harness().RunFrames(5);
  EXPECT_NE(Form(), nullptr);
  GameEntry::Player()->BagInfoData().Set(1003, 2);
  EXPECT_TRUE(world.Settle([] { return Form() == nullptr; }, 120));
}

// The pop-up is destroyed while the server still answers the video's report: the answer touches
// no freed form, and the wait on screen elsewhere still ends 30 minutes sooner.
TEST_F(TicketAd, AVideoAnsweredAfterThePopUpIsGoneStillShortensTheWaitAndTouchesNoFreedForm) {
  const std::int64_t end = ServerNow() + 3 * 3600;
  world.Harness().Server()->withTransaction([&](server::Database& db) {
    server::store::setBalances(db, me, 20, 0, 0);
    server::activitystore::setTicketCoolDownEnd(db, me, end);
  });
  bool refreshed = false, statuses = false;
  GameEntry::Player()->ServerLogin([&](bool) { refreshed = true; }, false, false);
  ASSERT_TRUE(world.Settle([&] { return refreshed; }, 600));
  Quorvel::HomeServices::RequestActivityProgress([&](bool) { statuses = true; }, false);
  ASSERT_TRUE(world.Settle([&] { return statuses && GameEntry::Activity()->TicketCountDownRunning(); }, 600));
  Quorvel::TicketEmptyForm::OpenForm(2);
  ASSERT_TRUE(world.Settle([] { return Form() != nullptr && Form()->FreeTicketSecondsLeft() > 0; }, 1200));

  // The report of the video waits at the server; meanwhile the pop-up closes and is destroyed.
  world.Harness().Control("faults", {{"path", "v1/user/set_activity"}, {"kind", "delay"}, {"delay_ms", 2500}, {"times", 1}});
  httplib::Client control("127.0.0.1", world.Harness().Port());
  const auto reportArrived = [&] {
    const auto answer = control.Get("/__control/faults");
    if (!answer || answer->status != 200) return false;
    const nlohmann::json listed = nlohmann::json::parse(answer->body);
    for (const auto& fault : listed["faults"])
      if (fault.value("path", "") == "v1/user/set_activity") return false;
    return true;
  };
  ASSERT_TRUE(world.Tap(*Form()->object().find("Panel/WatchAd")));
  ASSERT_TRUE(world.Settle(reportArrived, 3000)) << world.Harness().LogText();
  Form()->Close();
  ASSERT_TRUE(world.Settle([] { return Form() == nullptr; }, 300));
  GameEntry::UI()->releaseUnusedInstances();

  // The answer arrives: the video is counted and the reader's wait moves with the server's.
  ASSERT_TRUE(world.Settle([] {
    const auto progress = GameEntry::Activity()->GetActivityProgress(Quorvel::TicketEmptyForm::WatchAdActivityId);
    return progress && progress->progress_num() == 1;
  }, 3000)) << world.Harness().LogText();
  EXPECT_EQ(ServerWaitEnd(), end - 30 * 60);
  const std::int64_t serverLeft = end - 30 * 60 - ServerNow();
  float shown = -1.0F;
  const int listener = GameEntry::Activity()->TicketCountDownEvent.Add([&](float left) { shown = left; });
  ASSERT_TRUE(world.Settle([&] { return shown >= 0.0F; }, 300));
  GameEntry::Activity()->TicketCountDownEvent.Remove(listener);
  EXPECT_NEAR(shown, static_cast<float>(serverLeft), 3.0F);
}

}  // namespace
