// The shared rewards pop-up and the reward toast in the assembled reader on its home screen: the
// cells it shows, what claiming credits, the watched ad that doubles, and the toasts that wait
// their turn. Pictures go to $QUORVEL_HOME_SHOTS when it is set.
#include "home/HomeTestSupport.h"

#include "player/BagComponent.h"
#include "player/PlayerComponent.h"
#include "services/CommonRewardsForm.h"
#include "ui/FormWidgets.h"
#include "ui/TimeUtility.h"

#include "platform/ads/AdNetwork.h"
#include "services/AdsSDKManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace {

using Quorvel::GameEntry;
using hometest::ReaderHarness;

// The form is looked up afresh on each call and null means it is not open, so the tests wait on
// this both for opening and for closing.
Quorvel::CommonRewardsForm* Popup() {
  return dynamic_cast<Quorvel::CommonRewardsForm*>(
      Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::UIFormId::CommonRewardsForm));
}

// A cell without the label gives an empty text, so a comparison fails with a message instead of
// crashing.
std::string CountOf(const Quorvel::CommonRewardItem* cell) {
  const Quorvel::ILabelWidget* label = Quorvel::FormWidgets::FindLabel(cell->object(), "Count");
  return label != nullptr ? label->GetText() : std::string();
}

bool IconShown(const Quorvel::CommonRewardItem* cell) {
  const platform::scene::SceneObject* icon = cell->object().find("Icon");
  return icon != nullptr && icon->activeSelf();
}

// The pop-up's panel as a reader sees it: the claim button stands clear below the reward cards,
// the ad button (when offered) below it, and the panel ends a margin below the last button.
void ExpectPanelFitsItsButtons(bool adOffered) {
  // World y grows upwards: a rectangle's y is its lower edge and yMax its upper one. With the
  // claim button's top at 100, the lower edge of every card has to be at 120 or above.
  const platform::scene::SceneObject& form = Popup()->object();
  const platform::scene::Rect panel = form.find("Panel")->rect().worldRect();
  const platform::scene::Rect claim = form.find("Panel/ClaimButton")->rect().worldRect();
  const platform::scene::Rect title = form.find("Panel/Title")->rect().worldRect();
  for (const Quorvel::CommonRewardItem* cell : Popup()->ActiveRewardItems()) {
    const platform::scene::Rect card = cell->object().rect().worldRect();
    EXPECT_GE(card.y - claim.yMax(), 20.0F) << "the claim button touches a reward card";
    EXPECT_GE(title.y - card.yMax(), 20.0F) << "a reward card touches the title";
  }
  // The margin is measured from whichever button is lowest, so the panel has to grow when the ad
  // button is offered and shrink when it is not: its lower edge lies 24 to 64 units below that
  // button.
  float lowest = claim.y;
  if (adOffered) {
    const platform::scene::Rect ad = form.find("Panel/DoubleButton")->rect().worldRect();
    EXPECT_GE(claim.y - ad.yMax(), 12.0F) << "the ad button touches the claim button";
    lowest = ad.y;
  }
  EXPECT_GE(lowest - panel.y, 24.0F);
  EXPECT_LE(lowest - panel.y, 64.0F) << "an empty area below the buttons";
}

class RewardsPopup : public ::testing::Test {
 protected:
  void SetUp() override {
    // The ad network is one shared instance, so its behaviour is set again for every test; one
    // test below leaves it at NoFill.
    platform::ads::AdNetwork::instance().setBehaviour(platform::ads::AdKind::Rewarded, platform::ads::AdBehaviour::Reward);
    harness.Server()->setAdSeconds(5.0);
    ASSERT_TRUE(harness.Start());
    // An ASSERT that fails in SetUp keeps the test body from running, so the tests can rely on the
    // home screen being there.
    ASSERT_TRUE(harness.RunUntil([&] { return hometest::HomeShown(harness); })) << harness.LogText();
    harness.RunFrames(30);
  }
  // The ad test installs a clock that refers to its own local variables. Those are gone by now,
  // while the harness is destroyed only after TearDown, so the clock has to be removed here.
  void TearDown() override { Quorvel::TimeUtility::SetDeviceClock(nullptr); }

  hometest::Shots shots;
  ReaderHarness harness;
};

TEST_F(RewardsPopup, ShowsACellPerCountedRewardAndCreditsOnClaim) {
  Quorvel::PlayerComponent* player = GameEntry::Player();
  // Balances are read before the pop-up opens and compared as differences, so the tests do not
  // depend on what the player starts with.
  const int diamonds = player->BagInfoData().Diamond();
  const int stars = player->BagInfoData().Star();
  int claimed = 0;
  std::vector<Quorvel::RewardItemParams*> rewards{Quorvel::RewardItemParams::Create(1002, 5),
                                                  Quorvel::RewardItemParams::Create(1001, 0),
                                                  Quorvel::RewardItemParams::Create(1003, 2),
                                                  Quorvel::RewardItemParams::Create(15000, 4)};
  // The last argument turns on AutoAddReward, which makes claiming credit the bag.
  ASSERT_TRUE(Quorvel::CommonRewardsForm::OpenForm(
      Quorvel::CommonRewardsParams::Create(std::move(rewards), [&] { ++claimed; }, true)));
  ASSERT_TRUE(harness.RunUntil([] { return Popup() != nullptr; }, 300));
  // The icons may appear later than the cells, so the wait covers both. The third cell, id 15000,
  // is not held to showing an icon.
  ASSERT_TRUE(harness.RunUntil([] {
    const auto& cells = Popup()->ActiveRewardItems();
    return cells.size() == 3 && IconShown(cells[0]) && IconShown(cells[1]);
  }, 300)) << "the coins' cells show their icons";
  harness.RunFrames(30);
  shots.Take(harness, "rewards_popup");

  // Three cells (the count of 0 gets none), sized for four rewards.
  const auto& cells = Popup()->ActiveRewardItems();
  ASSERT_EQ(cells.size(), 3U);
  EXPECT_EQ(CountOf(cells[0]), "x5");
  EXPECT_EQ(CountOf(cells[1]), "x2");
  EXPECT_EQ(CountOf(cells[2]), "x4");
  // Index 3 is the size for four rewards: the size follows the number of rewards given, not the
  // three cells shown.
  EXPECT_EQ(cells[0]->object().rect().sizeDelta.x, Popup()->mItemSizeArr[3].x);
  EXPECT_FALSE(Popup()->WatchAdButtonShown());
  ExpectPanelFitsItsButtons(false);

  // The click is called on the form directly, so the button's presence is checked on its own.
  ASSERT_NE(Popup()->object().find("Panel/ClaimButton"), nullptr);
  Popup()->OnClaimClick();
  ASSERT_TRUE(harness.RunUntil([] { return Popup() == nullptr; }, 300));
  EXPECT_EQ(claimed, 1);
  EXPECT_EQ(player->BagInfoData().Diamond(), diamonds + 5);
  EXPECT_EQ(player->BagInfoData().Star(), stars) << "a count of 0 is not credited";
  // The id between coins and goods is shown and credited nowhere (no error, no balance).
  EXPECT_EQ(harness.LogText().find("bag Add 15000"), std::string::npos);
}

TEST_F(RewardsPopup, AWatchedAdDoublesOnceAndReportsTheSecondsWatched) {
  // The device clock moves with the reader's frames, so the ad's seconds can be told exactly.
  auto start = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  // The counter is atomic, so the clock may be read on another thread while the test advances it.
  // One step is 100000 microseconds, a tenth of a second.
  std::atomic<std::int64_t> frames{0};
  Quorvel::TimeUtility::SetDeviceClock([&] { return start + std::chrono::microseconds(frames.load() * 100000); });
  harness.Server()->setAdSeconds(3.0);
  // The start value of -1 tells a callback that never ran from one that reported 0 seconds.
  float watched = -1.0F;
  std::vector<Quorvel::RewardItemParams*> rewards{Quorvel::RewardItemParams::Create(1002, 5),
                                                  Quorvel::RewardItemParams::Create(1001, 1)};
  ASSERT_TRUE(Quorvel::CommonRewardsForm::OpenForm(
      Quorvel::CommonRewardsParams::CreateWithExRewardButton(std::move(rewards), [&](float s) { watched = s; })));
  ASSERT_TRUE(harness.RunUntil([] { return Popup() != nullptr; }, 300));
  harness.RunFrames(30);
  EXPECT_TRUE(Popup()->WatchAdButtonShown());
  shots.Take(harness, "rewards_popup_watch_ad");
  ExpectPanelFitsItsButtons(true);

  Popup()->OnWatchAdsBtnClick();
  // 3.1 s of device time pass while the video plays.
  for (int i = 0; i < 31; ++i) {
    // The clock moves before the frame runs, so the frame already sees the new time.
    frames += 1;
    harness.Frame();
  }
  // The button going away is the sign that the reward arrived, and it also rules out a second
  // doubling. The clock stands still during this wait, so extra frames add no watched time.
  ASSERT_TRUE(harness.RunUntil([] { return !Popup()->WatchAdButtonShown(); }, 600));
  const auto& cells = Popup()->ActiveRewardItems();
  ASSERT_EQ(cells.size(), 2U);
  EXPECT_EQ(CountOf(cells[0]), "x10");
  EXPECT_EQ(CountOf(cells[1]), "x2");
  const std::int64_t seconds = Popup()->TotalWatchAdsTime();
  // The 3.1 seconds are reported in whole seconds, and the range accepts rounding either way.
  EXPECT_GE(seconds, 3);
  EXPECT_LE(seconds, 4);

  // This is read after the video and before the claim, so the check below covers the claim alone.
  const int diamonds = GameEntry::Player()->BagInfoData().Diamond();
  Popup()->OnClaimClick();
  ASSERT_TRUE(harness.RunUntil([] { return Popup() == nullptr; }, 300));
  EXPECT_EQ(watched, static_cast<float>(seconds));
  EXPECT_EQ(GameEntry::Player()->BagInfoData().Diamond(), diamonds) << "this opener credits by itself";
}

TEST_F(RewardsPopup, AnAdStartedElsewhereDoublesNothing) {
  std::vector<Quorvel::RewardItemParams*> rewards{Quorvel::RewardItemParams::Create(1002, 5)};
  float watched = -1.0F;
  ASSERT_TRUE(Quorvel::CommonRewardsForm::OpenForm(
      Quorvel::CommonRewardsParams::CreateWithExRewardButton(std::move(rewards), [&](float s) { watched = s; })));
  ASSERT_TRUE(harness.RunUntil([] { return Popup() != nullptr; }, 300));
  harness.Server()->setAdSeconds(0.5);
  // The ad manager is shared by the whole reader, so the pop-up has to tell a video it asked for
  // from one started elsewhere.
  ASSERT_TRUE(Quorvel::AdsSDKManager::Instance()->ShowRewardedVideo("elsewhere"));
  harness.RunFrames(120);
  EXPECT_EQ(CountOf(Popup()->ActiveRewardItems().at(0)), "x5");
  EXPECT_TRUE(Popup()->WatchAdButtonShown());

  // Its own video closed before its end earns nothing, and it then waits no longer: a video
  // started elsewhere afterwards doubles nothing either.
  harness.Server()->setAdSeconds(5.0);
  // With five seconds to play, the video is still running when it is closed ten frames later, so
  // no reward is due.
  Popup()->OnWatchAdsBtnClick();
  harness.RunFrames(10);
  platform::ads::AdNetwork::instance().closeShowingAd();
  harness.RunFrames(10);
  harness.Server()->setAdSeconds(0.5);
  // The next video has to be ready first, or the ShowRewardedVideo call below would fail for a
  // reason that has nothing to do with the pop-up.
  ASSERT_TRUE(harness.RunUntil([] { return Quorvel::AdsSDKManager::Instance()->CheckRewardAdIsReady(); }, 300));
  ASSERT_TRUE(Quorvel::AdsSDKManager::Instance()->ShowRewardedVideo("elsewhere"));
  harness.RunFrames(120);
  EXPECT_EQ(CountOf(Popup()->ActiveRewardItems().at(0)), "x5");
  EXPECT_TRUE(Popup()->WatchAdButtonShown());

  // No video ready: a toast, and nothing changes.
  platform::ads::AdNetwork::instance().setBehaviour(platform::ads::AdKind::Rewarded, platform::ads::AdBehaviour::NoFill);
  Popup()->OnWatchAdsBtnClick();
  harness.RunFrames(10);
  EXPECT_TRUE(Quorvel::UIExtension::HasUIForm(GameEntry::UI(), Quorvel::UIFormId::ToastUIForm));
  Popup()->OnClaimClick();
  ASSERT_TRUE(harness.RunUntil([] { return Popup() == nullptr; }, 300));
  // The callback runs on every claim of this kind, here with 0 in place of the initial -1.
  EXPECT_EQ(watched, 0.0F) << "claimed without a video";
}

TEST_F(RewardsPopup, WireRewardsAreCreditedOnClaimAndTheCallbackRunsOnce) {
  std::vector<proto::Reward> wire(2);
  wire[0].set_reward_type(1003);
  wire[0].set_count(3);
  wire[1].set_reward_type(1001);
  wire[1].set_count(20);
  const int tickets = GameEntry::Player()->BagInfoData().Ticket();
  const int stars = GameEntry::Player()->BagInfoData().Star();
  int calls = 0;
  ASSERT_TRUE(Quorvel::CommonRewardsForm::OpenForm(wire, [&] { ++calls; }));
  ASSERT_TRUE(harness.RunUntil([] { return Popup() != nullptr; }, 300));
  // The pointer is kept for both taps, because a new lookup after the first claim might no longer
  // find the form.
  Quorvel::CommonRewardsForm* popup = Popup();
  popup->OnClaimClick();
  // No frame runs between the taps, so the form itself has to ignore the second. Otherwise the
  // callback would run twice and 6 tickets would be credited instead of 3.
  popup->OnClaimClick();  // a second tap on the closed pop-up
  ASSERT_TRUE(harness.RunUntil([] { return Popup() == nullptr; }, 300));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(GameEntry::Player()->BagInfoData().Ticket(), tickets + 3);
  EXPECT_EQ(GameEntry::Player()->BagInfoData().Star(), stars + 20);
}

TEST_F(RewardsPopup, ToastsOpenTogetherWaitTheirTurnAndAllClose) {
  ASSERT_TRUE(Quorvel::RewardToastForm::OpenForm(1002, 5));
  ASSERT_TRUE(Quorvel::RewardToastForm::OpenForm(1003, 1));
  ASSERT_TRUE(Quorvel::RewardToastForm::OpenForm(1001, 30));
  harness.RunFrames(2);
  // The total includes toasts still waiting for their turn, so it is 3 just after the calls.
  EXPECT_EQ(Quorvel::RewardToastForm::TotalShowNum(), 3);
  harness.RunFrames(70);
  shots.Take(harness, "reward_toast");
  // The limit of 480 frames has to cover all three toasts, since they show one after another.
  ASSERT_TRUE(harness.RunUntil([] { return Quorvel::RewardToastForm::TotalShowNum() == 0; }, 60 * 8));
}

TEST_F(RewardsPopup, AToastGivesItsParameterBackWhenItClosesOrItsLoadIsCancelled) {
  auto inUse = [] { return platform::ReferencePool::info<Quorvel::RewardToastParam>().usingCount; };
  const std::size_t before = inUse();
  ASSERT_TRUE(Quorvel::RewardToastForm::OpenForm(1002, 5));
  // The parameter is taken from the pool inside OpenForm, before any frame has run.
  EXPECT_EQ(inUse(), before + 1);
  // No frame has run since the toast was asked for, so it is still loading. The form never opens
  // and cannot return the parameter on closing, so cancelling the load has to do it.
  GameEntry::UI()->closeAllLoadingUIForms();
  EXPECT_EQ(inUse(), before) << "a toast that never opened";

  ASSERT_TRUE(Quorvel::RewardToastForm::OpenForm(1003, 1));
  ASSERT_TRUE(harness.RunUntil([] { return Quorvel::RewardToastForm::TotalShowNum() == 1; }, 60));
  // The parameter stays in use for as long as the toast shows.
  EXPECT_EQ(inUse(), before + 1);
  ASSERT_TRUE(harness.RunUntil([] { return Quorvel::RewardToastForm::TotalShowNum() == 0; }, 60 * 8));
  EXPECT_EQ(inUse(), before) << "a toast that showed and closed";
}

}  // namespace
