// The daily free-diamond videos of the event list in the assembled reader against the local
// server: a watched video starts the cool-down at once but moves the count only when the server
// has answered; the server pays once and counts the video for the achievements; the cool-down's
// end is kept, so a restart runs on from it; and a video the server refuses because today's are
// used up closes the entry with its toast and pays nothing.
#include "home/HomeWorld.h"

#include "activities/ActivityComponent.h"
#include "activities/ActivityComponentKit.h"
#include "activities/ActivityItems.h"
#include "activities/ActivityPages.h"
#include "net/AchievementsWebRequests.h"
#include "player/PlayerComponent.h"
#include "services/AdsSDKManager.h"
#include "services/CommonRewardsForm.h"
#include "ui/FormWidgets.h"
#include "ui/GradientEffects.h"
#include "ui/UIExtension.h"

#include "platform/ads/AdNetwork.h"
#include "platform/core/SettingsStore.h"
#include "server/Catalogue.h"
#include "server/Clock.h"
#include "server/Server.h"
#include "server/Store.h"
#include "shell/GameEntry.h"

#include <gtest/gtest.h>


namespace {

using Quorvel::GameEntry;
using Key = Quorvel::ActivityComponent::WatchAdCountDown;

constexpr std::int64_t kNoon = 1798459200;  // 2026-12-28T12:00:00Z

template <class T>
T* Form(Quorvel::UIFormId id) {
  auto* form = dynamic_cast<T*>(Quorvel::UIExtension::GetUIForm(GameEntry::UI(), id));
  return form != nullptr && !form->IsClosed() ? form : nullptr;
}
Quorvel::CommonRewardsForm* Popup() { return Form<Quorvel::CommonRewardsForm>(Quorvel::UIFormId::CommonRewardsForm); }
Quorvel::ActivityListForm* List() { return Form<Quorvel::ActivityListForm>(Quorvel::UIFormId::ActivityListForm); }
Quorvel::DailyWatchAdActivityItem* Entry() {
  Quorvel::ActivityListForm* list = List();
  if (list == nullptr) return nullptr;
  for (Quorvel::ActivityItem* item : list->Items())
    if (auto* entry = dynamic_cast<Quorvel::DailyWatchAdActivityItem*>(item)) return entry;
  return nullptr;
}
Key& Ads() { return GameEntry::Activity()->WatchAdCountDownActivity(); }

class DailyWatchAd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(world.Harness().Control("clock", {{"fixed", server::formatIsoUtc(kNoon)}}).is_null());
    world.Harness().Server()->setAdSeconds(1.0);
    platform::ads::AdNetwork::instance().setBehaviour(platform::ads::AdKind::Rewarded, platform::ads::AdBehaviour::Reward);
    ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
    me = GameEntry::Player()->PlayerData().UserId;
  }

  Quorvel::DailyWatchAdActivityItem* OpenList() {
    if (List() == nullptr && !Quorvel::ActivityListForm::OpenForm()) return nullptr;
    if (!world.Settle([] { return Entry() != nullptr && Entry()->Shown(); }, 2000)) return nullptr;
    world.Harness().RunFrames(10);
    return Entry();
  }
  bool WaitForAd() {
    return world.Harness().RunUntil([] { return Quorvel::AdsSDKManager::Instance()->CheckRewardAdIsReady(); }, 600);
  }
  server::store::Player ServerPlayer() {
    server::store::Player out;
    world.Harness().Server()->withTransaction([&](server::Database& db) {
      if (const auto player = server::store::loadPlayer(db, me)) out = *player;
    });
    return out;
  }
  std::int64_t AdEventPageReports() {
    std::int64_t total = 0;
    const std::int64_t day = server::appDay(kNoon, ServerPlayer().utcOffset);
    world.Harness().Server()->withTransaction([&](server::Database& db) {
      total = server::store::taskTotal(db, me, day,
                                       static_cast<int>(Quorvel::TaskType::AD_EVENT_PAGE));
    });
    return total;
  }
  static std::string ButtonText(Quorvel::ActivityItem& item) {
    const Quorvel::ILabelWidget* label = Quorvel::FormWidgets::FindLabel(item.object(), "Button/Text");
    return label != nullptr ? label->GetText() : std::string();
  }

  home_test::HomeWorld world;
  std::int64_t me = 0;
};

// The kept end is in whole seconds and the server-corrected clock is measured again after a
// restart: an end read back a second or two beyond one cool-down is that cool-down (shortened to
// it), one well beyond is none.
TEST_F(DailyWatchAd, AKeptEndASecondBeyondOneCoolDownStillCoolsDown) {
  ASSERT_NE(OpenList(), nullptr) << world.Harness().LogText();
  const int coolDown = Ads().WatchAdCoolDown();
  ASSERT_GT(coolDown, 10);
  const struct {
    std::int64_t beyondMs;
    bool cooling;
    int remain;
  } cases[] = {{2500, true, coolDown}, {-5500, true, coolDown - 6}, {30000, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.beyondMs);
    const std::int64_t end = Quorvel::activity_kit::ServerNowMs() + std::int64_t{coolDown} * 1000 + c.beyondMs;
    GameEntry::Setting()->setString(Key::NextWatchAdTimeKey, Quorvel::activity_kit::FormatSpacedTime(end));
    Ads().CheckWatchAdCoolDown();
    EXPECT_EQ(Ads().CoolDownRunning(), c.cooling);
    EXPECT_EQ(Ads().WatchAdAvailable(), !c.cooling);
    if (c.cooling) {
      EXPECT_LE(Ads().WatchAdRemainTime(), coolDown);
      EXPECT_GE(Ads().WatchAdRemainTime(), c.remain - 1);
    }
  }
}

TEST_F(DailyWatchAd, CountsOnTheServersAnswerKeepsItsCoolDownAcrossARestartAndClosesWhenTheServerSaysNoneAreLeft) {
  Quorvel::DailyWatchAdActivityItem* entry = OpenList();
  ASSERT_NE(entry, nullptr) << world.Harness().LogText();
  EXPECT_EQ(Ads().WatchAdCount(), 0);
  EXPECT_EQ(Ads().WatchAdMaxCount(), static_cast<int>(server::catalogue::kWatchAdDiamondsPerDay));
  EXPECT_TRUE(Ads().WatchAdAvailable());
  {
    const platform::scene::SceneObject* button = entry->object().find("Button");
    const auto* gradient = button != nullptr ? button->getComponent<Quorvel::Gradient>() : nullptr;
    EXPECT_TRUE(gradient != nullptr && gradient->enabled()) << "a ready watch button shades";
  }
  const server::store::Player before = ServerPlayer();

  // Every status the button hears, with the counts it carries.
  using Status = Quorvel::OnWatchAdStatusChangedEventArgs::WatchAdStatus;
  struct Heard {
    Status status;
    int count, max, lastTime;
  };
  std::vector<Heard> heard;
  platform::EventHandler listener([&](void*, const platform::GameEventArgs& e) {
    const auto& args = static_cast<const Quorvel::OnWatchAdStatusChangedEventArgs&>(e);
    heard.push_back({args.Status, args.WatchAdCount, args.MaxCount, args.LastTime});
  });
  GameEntry::Event()->Subscribe(Quorvel::OnWatchAdStatusChangedEventArgs::EventId, listener);

  // ---- the first video: the report is slow, and the count waits for its answer ----
  ASSERT_TRUE(WaitForAd());
  world.Harness().Control("faults", {{"path", "v1/user/set_activity"}, {"kind", "delay"}, {"delay_ms", 1500}, {"times", 1}});
  entry->OnActivityClick();
  EXPECT_TRUE(entry->IsClick());
  EXPECT_FALSE(Ads().WatchAdAvailable()) << "the button waits while the video shows";
  ASSERT_TRUE(world.Settle([] { return Ads().CoolDownRunning(); }, 1200)) << world.Harness().LogText();
  EXPECT_EQ(Ads().WatchAdCount(), 0) << "not counted before the server answered";
  EXPECT_FALSE(GameEntry::Setting()->getString(Key::NextWatchAdTimeKey).empty()) << "the cool-down's end is kept";
  EXPECT_FALSE(Ads().OnWatchAd(Quorvel::ActivityComponent::WatchAdPlacement)) << "no second video while cooling down";
  {
    // Showing the video greys the button, and its end greys it again for the cool-down with this
    // video counted; neither is a tick, so neither carries a time.
    std::vector<Heard> disables;
    for (const Heard& h : heard)
      if (h.status == Status::Disable) disables.push_back(h);
    ASSERT_EQ(disables.size(), 2U);
    EXPECT_EQ(disables[0].count, 0);
    EXPECT_EQ(disables[1].count, 1) << "the cool-down after the video tells it counted";
    for (const Heard& h : disables) {
      EXPECT_EQ(h.lastTime, -1);
      EXPECT_EQ(h.max, Ads().WatchAdMaxCount());
    }
  }
  ASSERT_TRUE(world.Settle([] { return Popup() != nullptr; }, 2400)) << world.Harness().LogText();
  EXPECT_EQ(Ads().WatchAdCount(), 1);
  EXPECT_EQ(GameEntry::Activity()->GetActivityProgress(Quorvel::ActivityComponent::WatchAdActivityId)->progress_num(), 1);
  Popup()->OnClaimClick();
  ASSERT_TRUE(world.Settle([] { return Popup() == nullptr; }, 600));
  const server::store::Player paid = ServerPlayer();
  EXPECT_EQ(paid.diamonds, before.diamonds + server::catalogue::kWatchAdDiamonds);
  EXPECT_EQ(paid.stars, before.stars + server::catalogue::kWatchAdStars);
  EXPECT_TRUE(world.Settle([&] { return GameEntry::Player()->BagInfoData().Diamond() == paid.diamonds; }, 600))
      << "the pop-up's OK brings the server's balances";
  EXPECT_TRUE(world.Settle([&] { return AdEventPageReports() == 1; }, 600)) << "the achievement report of the video";
  // The entry counts down in minutes and seconds.
  world.Harness().RunFrames(70);
  {
    // A countdown of under twenty minutes, as "mm:ss".
    const std::string shown = ButtonText(*entry);
    const bool minutesSeconds = shown.size() == 5 && shown[0] == '0' && (shown[1] == '0' || shown[1] == '1') &&
                                shown[2] == ':' && shown[3] >= '0' && shown[3] <= '5' && shown[4] >= '0' && shown[4] <= '9';
    EXPECT_TRUE(minutesSeconds) << shown;
    const platform::scene::SceneObject* button = entry->object().find("Button");
    const auto* gradient = button != nullptr ? button->getComponent<Quorvel::Gradient>() : nullptr;
    ASSERT_NE(gradient, nullptr) << "the watch button shades with a gradient";
    EXPECT_FALSE(gradient->enabled()) << "a cooling-down button is flat grey";
  }
  world.Shot("event_list_watch_ad_cooling_down");

  // ---- the reader starts again: the cool-down runs on from its kept end ----
  GameEntry::Event()->Unsubscribe(Quorvel::OnWatchAdStatusChangedEventArgs::EventId, listener);
  const int session = world.Harness().Reader().SessionCount();
  world.Harness().Reader().Restart();
  ASSERT_TRUE(world.Settle([&] { return world.Harness().Reader().SessionCount() > session && world.DiscoverReady(); }, 20000))
      << world.Harness().LogText();
  entry = OpenList();
  ASSERT_NE(entry, nullptr) << world.Harness().LogText();
  EXPECT_EQ(Ads().WatchAdCount(), 1) << "the server's count";
  EXPECT_FALSE(Ads().WatchAdAvailable());
  EXPECT_TRUE(Ads().CoolDownRunning());
  EXPECT_GT(Ads().WatchAdRemainTime(), 0);
  EXPECT_LE(Ads().WatchAdRemainTime(), Ads().WatchAdCoolDown());

  // ---- the server has today's videos used up: its answer 99 closes the entry ----
  world.Harness().Server()->withTransaction([&](server::Database& db) {
    server::Statement(db, "UPDATE store_watch_ad_rewards SET count = ?, last_at = ? WHERE player_id = ?")
        .bind(server::catalogue::kWatchAdDiamondsPerDay, kNoon - 3600, me)
        .run();
  });
  // The kept end has passed (as after a long pause): the button is ready again on resume.
  GameEntry::Setting()->setString(Key::NextWatchAdTimeKey, "2026-12-28 11:00:00+00:00");
  Ads().CheckWatchAdCoolDown();
  EXPECT_TRUE(Ads().WatchAdAvailable());
  EXPECT_FALSE(Ads().CoolDownRunning());
  world.Harness().RunFrames(5);
  heard.clear();
  GameEntry::Event()->Subscribe(Quorvel::OnWatchAdStatusChangedEventArgs::EventId, listener);
  const server::store::Player beforeRefused = ServerPlayer();
  ASSERT_TRUE(WaitForAd());
  entry->OnActivityClick();
  ASSERT_TRUE(world.Settle([&] { return !entry->Shown(); }, 2400)) << "the entry closes for the day";
  world.Harness().RunFrames(30);
  EXPECT_FALSE(Ads().WatchAdAvailable());
  EXPECT_FALSE(Ads().CoolDownRunning());
  EXPECT_EQ(Ads().WatchAdCount(), 1) << "a refused video is not counted";
  EXPECT_EQ(Popup(), nullptr) << "nothing is shown as paid";
  const server::store::Player after = ServerPlayer();
  EXPECT_EQ(after.diamonds, beforeRefused.diamonds);
  EXPECT_EQ(after.stars, beforeRefused.stars);
  EXPECT_NE(world.Harness().LogText().find("DailyWatchAdActivityItem OnAdCloseCallback ReceivedReward"), std::string::npos);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back().status, Status::Close);
  EXPECT_EQ(heard.back().lastTime, -1) << "closing for the day is no tick";
  GameEntry::Event()->Unsubscribe(Quorvel::OnWatchAdStatusChangedEventArgs::EventId, listener);
}

}  // namespace
