// The daily loop of the assembled reader against the local server over several days of the
// server's clock: the diamond card claimed once a day (a repeat the same day refused), free
// tickets granted one cool-down after another while the reader was closed (caught up at the next
// start, each grant asked of and confirmed by the server), and the balances on the server the same
// as on the home bar after every step.
#include "home/HomeWorld.h"

#include "activities/ActivityComponent.h"
#include "activities/ActivityComponentKit.h"
#include "activities/DiamondCardForms.h"
#include "net/DiamondCardTreasureBoxWebRequests.h"
#include "player/PlayerComponent.h"
#include "ui/FormWidgets.h"
#include "ui/TimeUtility.h"

#include "server/ActivityStore.h"
#include "server/Clock.h"
#include "server/Server.h"
#include "server/Store.h"
#include "shell/GameEntry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Quorvel::GameEntry;
using platform::scene::SceneObject;

constexpr std::int64_t kDay1 = 1798452000;  // 2026-12-28T10:00:00Z
constexpr std::int64_t kCoolDown = 30 * 60;

std::string Iso(std::int64_t seconds) { return server::formatIsoUtc(seconds); }

class DailyLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(world.Harness().Control("clock", {{"fixed", Iso(kDay1)}}).is_null());
    ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
    m_Me = GameEntry::Player()->PlayerData().UserId;
  }
  server::store::Player ServerPlayer() {
    server::store::Player out;
    world.Harness().Server()->withTransaction([&](server::Database& db) {
      if (const auto player = server::store::loadPlayer(db, m_Me)) out = *player;
    });
    return out;
  }
  void SetServerTickets(int tickets) {
    world.Harness().Server()->withTransaction([&](server::Database& db) {
      server::Statement(db, "UPDATE players SET tickets = ? WHERE id = ?").bind(std::int64_t{tickets}, m_Me).run();
    });
  }
  std::optional<std::int64_t> ServerCoolDownEnd() {
    std::optional<std::int64_t> end;
    world.Harness().Server()->withTransaction([&](server::Database& db) { end = server::activitystore::ticketCoolDownEnd(db, m_Me); });
    return end;
  }
  // Closes the reader, moves the server's clock and starts the reader again.
  void ReopenAt(std::int64_t seconds) {
    ASSERT_FALSE(world.Harness().Control("clock", {{"fixed", Iso(seconds)}}).is_null());
    const int session = world.Harness().Reader().SessionCount();
    world.Harness().Reader().Restart();
    ASSERT_TRUE(world.Settle([&] { return world.Harness().Reader().SessionCount() > session && world.DiscoverReady(); },
                             20000))
        << world.Harness().LogText();
  }
  std::string Bar(const char* coin) {
    const Quorvel::ILabelWidget* label =
        Quorvel::FormWidgets::FindLabel(world.Form().object(), std::string("TopBar/Coins/") + coin + "/Count");
    return label != nullptr ? label->GetText() : std::string();
  }
  // The server's balances are what the home bar shows (once its count-up ended).
  void ExpectBalancesMatch(const char* step) {
    const server::store::Player player = ServerPlayer();
    EXPECT_TRUE(world.Settle([&] {
      return Bar("Diamond") == std::to_string(player.diamonds) && Bar("Ticket") == std::to_string(player.tickets);
    }, 300)) << step << ": server " << player.diamonds << " diamonds, " << player.tickets << " tickets; bar "
             << Bar("Diamond") << ", " << Bar("Ticket");
    EXPECT_EQ(GameEntry::Player()->BagInfoData().Diamond(), player.diamonds) << step;
    EXPECT_EQ(GameEntry::Player()->BagInfoData().Ticket(), player.tickets) << step;
  }
  Quorvel::DiamondCardDailyClaimForm* ClaimForm() {
    return dynamic_cast<Quorvel::DiamondCardDailyClaimForm*>(
        Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::UIFormId::DiamondCardDailyClaimForm));
  }
  // Asks the server for today's diamonds directly; the result code of its answer.
  int ClaimAgainDirectly() {
    int code = -1;
    bool done = false;
    auto* request = Quorvel::WebRequestHelper::Create<Quorvel::ClaimDiamondCardReward>();
    request->Request([&](bool success, const std::shared_ptr<Proto::SCActivityDiamondCardClaimResponse>& answer,
                         const std::string&) {
      done = true;
      if (success && answer != nullptr && answer->has_common()) code = static_cast<int>(answer->common().result());
    });
    world.Settle([&] { return done; }, 600);
    return code;
  }

  home_test::HomeWorld world;
  std::int64_t m_Me = 0;
};

TEST_F(DailyLoop, TheDiamondCardIsClaimedEachDayAndTicketsComeWhileTheReaderIsClosed) {
  // Day 1, 10:00: three tickets, below the limit of five, started the cool-down on the server.
  EXPECT_EQ(ServerCoolDownEnd(), kDay1 + kCoolDown);
  EXPECT_TRUE(Quorvel::GameEntry::Activity()->TicketCountDownRunning());
  ExpectBalancesMatch("start");
  const std::int64_t diamonds = ServerPlayer().diamonds;
  world.Harness().Server()->withTransaction([&](server::Database& db) {
    server::activitystore::grantDiamondCard(db, m_Me, server::appDay(kDay1, 0));
  });
  // The tickets are spent elsewhere; the reader is closed for 3.5 cool-downs.
  SetServerTickets(0);
  const int grantsBefore = world.Harness().RequestsTo("v1/user/set_activity");
  ReopenAt(kDay1 + kCoolDown + 5 * kCoolDown / 2);

  // Caught up: three grants one after another (each answered before the next), the fourth
  // cool-down running with half of it left.
  ASSERT_TRUE(world.Settle([&] { return ServerPlayer().tickets == 3; }, 3000)) << world.Harness().LogText();
  // The server has stored the third grant; its answer, which starts the fourth cool-down, is
  // on its way.
  EXPECT_TRUE(world.Settle([&] { return Quorvel::GameEntry::Activity()->TicketCountDownRunning(); }, 3000));
  world.Harness().RunFrames(60);
  EXPECT_EQ(world.Harness().RequestsTo("v1/user/set_activity") - grantsBefore, 3);
  EXPECT_EQ(ServerCoolDownEnd(), kDay1 + 4 * kCoolDown);
  EXPECT_TRUE(Quorvel::GameEntry::Activity()->TicketCountDownRunning());
  EXPECT_EQ(Quorvel::GameEntry::Activity()->RequestAddTicketTime(), 1) << "each grant was accepted at once";

  // The day's diamonds: claimed by the home screen, shown in the claim form, credited on closing.
  ASSERT_TRUE(world.Settle([&] { return ClaimForm() != nullptr; }, 1200)) << world.Harness().LogText();
  world.Harness().RunFrames(30);
  EXPECT_EQ(ClaimForm()->DiamondsReward(), 20);
  ClaimForm()->Close();
  world.Harness().RunFrames(30);
  EXPECT_EQ(ServerPlayer().diamonds, diamonds + 20);
  ExpectBalancesMatch("day 1");
  EXPECT_EQ(ClaimAgainDirectly(), static_cast<int>(Proto::REPEAT_INVALID_ERROR)) << "once a day";
  EXPECT_EQ(ServerPlayer().diamonds, diamonds + 20);

  // Opened again the same day: nothing more to claim.
  ReopenAt(kDay1 + 4 * kCoolDown - 60);
  world.Harness().RunFrames(300);
  EXPECT_EQ(ClaimForm(), nullptr);
  EXPECT_FALSE(Quorvel::GameEntry::Activity()->ClaimDiamondCardDailyRewardAble());
  ExpectBalancesMatch("day 1, again");

  // Day 2: the two tickets left to the limit, then the cool-down stops; the day's diamonds.
  const int grantsDay2 = world.Harness().RequestsTo("v1/user/set_activity");
  ReopenAt(kDay1 + 86400);
  ASSERT_TRUE(world.Settle([&] { return ServerPlayer().tickets == 5; }, 3000)) << world.Harness().LogText();
  // The second day of the seven-day login comes first in the home pop-ups; closed, the claim follows.
  ASSERT_TRUE(world.Settle([&] {
    if (Quorvel::GuiForm* sevenDays = Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::UIFormId::SevenDayLoginActivityUIForm);
        sevenDays != nullptr && !sevenDays->IsClosed())
      sevenDays->Close();
    return ClaimForm() != nullptr;
  }, 1200));
  ClaimForm()->Close();
  world.Harness().RunFrames(60);
  EXPECT_EQ(world.Harness().RequestsTo("v1/user/set_activity") - grantsDay2, 2);
  EXPECT_EQ(ServerCoolDownEnd(), std::nullopt) << "at the limit the cool-down stands still";
  EXPECT_FALSE(GameEntry::Setting()->hasKey(Quorvel::ActivityComponent::TicketAutoAddEndTimeKey));
  EXPECT_EQ(ServerPlayer().diamonds, diamonds + 40);
  ExpectBalancesMatch("day 2");

  // Day 4 (day 3 missed): no tickets beyond the limit, the card pays for today only.
  const int grantsDay4 = world.Harness().RequestsTo("v1/user/set_activity");
  ReopenAt(kDay1 + 3 * 86400);
  ASSERT_TRUE(world.Settle([&] { return ClaimForm() != nullptr; }, 1200));
  ClaimForm()->Close();
  world.Harness().RunFrames(60);
  EXPECT_EQ(world.Harness().RequestsTo("v1/user/set_activity"), grantsDay4);
  EXPECT_EQ(ServerPlayer().diamonds, diamonds + 60);
  EXPECT_EQ(ServerPlayer().tickets, 5);
  ExpectBalancesMatch("day 4");
}

// On home's top bar the ticket widget shows the wait in whole seconds, while the cool-down's
// listeners hear the time left in every frame, fractions included.
TEST_F(DailyLoop, TheTopBarShowsTheTicketWaitInWholeSecondsWhileItsListenersHearEveryFrame) {
  Quorvel::ActivityComponent* activities = GameEntry::Activity();
  ASSERT_TRUE(activities->TicketCountDownRunning());
  std::vector<float> told;
  const int listener = activities->TicketCountDownEvent.Add([&](float left) { told.push_back(left); });
  world.Harness().RunFrames(90);
  activities->TicketCountDownEvent.Remove(listener);
  ASSERT_GE(told.size(), 90u) << "one value a frame";
  for (std::size_t i = 1; i < told.size(); ++i) EXPECT_LE(told[i], told[i - 1]) << "frame " << i;
  EXPECT_LT(told.back(), told.front());
  EXPECT_TRUE(std::any_of(told.begin(), told.end(), [](float left) { return left != std::floor(left); }))
      << "fractions of a second";
  EXPECT_LE(told.front(), static_cast<float>(kCoolDown));
  const Quorvel::ILabelWidget* label = Quorvel::FormWidgets::FindLabel(world.Form().object(), "TopBar/Coins/Ticket/AutoAdd");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetText(), Quorvel::TimeUtility::FormatCountdownTime(std::ceil(told.back()), true, true));
}

struct CatchUpCase {
  const char* name;
  int tickets;            // held when the reader closed
  int awayHalfCoolDowns;  // time closed after the cool-down's end, in half cool-downs
  int grants;             // grants the next start asks for
  bool running;           // a cool-down runs afterwards
};

class TicketCatchUp : public DailyLoop, public ::testing::WithParamInterface<CatchUpCase> {};

TEST_P(TicketCatchUp, GrantsOneCoolDownAfterAnotherUpToTheLimit) {
  const CatchUpCase c = GetParam();
  SetServerTickets(c.tickets);
  const int before = world.Harness().RequestsTo("v1/user/set_activity");
  // The cool-down ended at day 1 + 30 min; the reader opens that long after it.
  ReopenAt(kDay1 + kCoolDown + c.awayHalfCoolDowns * kCoolDown / 2);
  ASSERT_TRUE(world.Settle([&] { return ServerPlayer().tickets == std::min(5, c.tickets + c.grants); }, 3000))
      << world.Harness().LogText();
  world.Harness().RunFrames(120);
  EXPECT_EQ(world.Harness().RequestsTo("v1/user/set_activity") - before, c.grants);
  EXPECT_EQ(ServerPlayer().tickets, c.tickets + c.grants);
  EXPECT_EQ(Quorvel::GameEntry::Activity()->TicketCountDownRunning(), c.running);
  ExpectBalancesMatch(c.name);
}

INSTANTIATE_TEST_SUITE_P(
    AwayForAWhile, TicketCatchUp,
    ::testing::Values(CatchUpCase{"halfway", 0, -1, 0, true}, CatchUpCase{"just_due", 0, 0, 1, true},
                      CatchUpCase{"two_and_a_half", 0, 5, 3, true}, CatchUpCase{"two_below_the_limit", 3, 5, 2, false},
                      CatchUpCase{"at_the_limit", 5, 8, 0, false}),
    [](const ::testing::TestParamInfo<CatchUpCase>& param) { return std::string(param.param.name); });

}  // namespace

namespace {

// A rewarded video that shortens the ticket wait while no wait is stored (the key was lost, or
// the reader never started one) makes the next ticket due at once: a grant is asked for.
TEST_F(DailyLoop, ShorteningTheTicketWaitWithNoStoredEndAsksForATicketAtOnce) {
  SetServerTickets(2);
  world.Harness().RunFrames(30);
  GameEntry::Setting()->removeKey(Quorvel::ActivityComponent::TicketAutoAddEndTimeKey);
  const int before = world.Harness().RequestsTo("v1/user/set_activity");
  EXPECT_TRUE(GameEntry::Activity()->ReduceTime(60));
  EXPECT_TRUE(world.Settle([&] { return world.Harness().RequestsTo("v1/user/set_activity") == before + 1; }, 600))
      << world.Harness().LogText();
}

// The day-change test: progress stored today (both moments moved back by the reset hours) is
// current; progress stored on an earlier day, or never readably, is asked for again.
TEST_F(DailyLoop, TheDayChangeTestAsksForTheProgressOnlyWhenTheStoredDayHasPassed) {
  using Key = Quorvel::ActivityComponent;
  world.Harness().RunFrames(30);
  const std::int64_t now = Quorvel::TimeUtility::GetTimestamp();
  struct Case {
    std::string stored;
    bool changed;
  };
  const Case cases[] = {
      {Quorvel::activity_kit::FormatSpacedTime(now), false},
      {Quorvel::activity_kit::FormatSpacedTime(now - 2 * 86400000LL), true},
      {"not a time", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    GameEntry::Setting()->setString(Key::ActivityProgressValidTimeKey, c.stored);
    const int before = world.Harness().RequestsTo("v1/user/activity");
    EXPECT_EQ(GameEntry::Activity()->CheckUpdate(0), c.changed);
    world.Harness().RunFrames(5);
    if (c.changed) {
      EXPECT_TRUE(world.Settle([&] { return world.Harness().RequestsTo("v1/user/activity") > before; }, 600));
      EXPECT_TRUE(world.Settle([] { return GameEntry::Activity()->IsInit(); }, 600));
    } else {
      EXPECT_EQ(world.Harness().RequestsTo("v1/user/activity"), before);
    }
  }
}

// One progress request at a time: callers that ask while it is on its way are answered by its
// answer in the order they asked; a lookup with a callback at that moment takes over alone; and
// local changes of a row hold until the next answer.
TEST_F(DailyLoop, ProgressCallersWaitingOnOneRequestAreAnsweredByItsAnswer) {
  Quorvel::ActivityComponent* activities = GameEntry::Activity();
  ASSERT_TRUE(world.Settle([&] { return activities->IsInit(); }, 600));
  world.Harness().RunFrames(10);

  std::vector<std::pair<int, bool>> heard;
  const auto caller = [&](int who) { return [&heard, who](bool ok) { heard.emplace_back(who, ok); }; };
  int before = world.Harness().RequestsTo("v1/user/activity");
  activities->RequestProgressData(caller(1), false);
  activities->RequestProgressData(caller(2), false);
  EXPECT_FALSE(activities->IsInit());
  const int watchAd = Quorvel::ToInt(Quorvel::ActivityType::DailyWatchAd);
  EXPECT_FALSE(activities->UpdateProgress(watchAd, 1, 2)) << "nothing is loaded while the answer is on its way";
  ASSERT_TRUE(world.Settle([&] { return heard.size() >= 2; }, 600));
  world.Harness().RunFrames(10);
  EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{1, true}, {2, true}}));
  EXPECT_EQ(world.Harness().RequestsTo("v1/user/activity"), before + 1) << "one request served both";

  heard.clear();
  before = world.Harness().RequestsTo("v1/user/activity");
  activities->RequestProgressData(caller(3), false);
  const std::optional<Proto::ActivityInfo> record = activities->GetActivity(watchAd);
  ASSERT_TRUE(record.has_value());
  EXPECT_FALSE(activities->GetActivityProgress(&*record, caller(4)).has_value());
  ASSERT_TRUE(world.Settle([&] { return !heard.empty(); }, 600));
  world.Harness().RunFrames(10);
  EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{4, true}})) << "the lookup's callback replaced the waiting one";
  EXPECT_EQ(world.Harness().RequestsTo("v1/user/activity"), before + 1);

  // Loaded: a row is changed in place and seen by the next lookup; a kind without a row is not.
  ASSERT_TRUE(activities->IsInit());
  ASSERT_TRUE(activities->GetActivityProgress(watchAd).has_value());
  EXPECT_TRUE(activities->UpdateProgress(watchAd, 1, 2));
  const std::optional<Proto::UserActivityStatus> row = activities->GetActivityProgress(&*record, nullptr);
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->status(), 1);
  EXPECT_EQ(row->progress_num(), 2);
  EXPECT_FALSE(activities->UpdateProgress(Quorvel::ToInt(Quorvel::ActivityType::UnpackBoxCCoin), 1, 1));
}

}  // namespace
