// The rules of the activities that need no screen: the star exchange's amounts for balance x tab
// x VIP (with plus and minus), the event list's countdown text, the piggy-bank click names, and
// the pop-up order of the catalogue.
#include "activities/ActivityComponent.h"
#include "activities/ActivityItems.h"
#include "activities/DiamondExchangeForm.h"
#include "activities/TaskComponent.h"
#include "home/HomeServices.h"
#include "EntryComponents.h"
#include "shell/GameEntry.h"

#include <gtest/gtest.h>

namespace {

using Quorvel::DiamondExchangeForm;

// One row of the exchange table: the first three fields are the inputs, the last three the
// expected results. Rows are brace-initialized by position, so a new field in the middle would
// shift the meaning of the values after it.
struct ExchangeCase {
  int stars;
  bool diamondTab;
  bool vip;
  int offered, normalCount, vipCount;
};

// Adds nothing to the base; it only gives TEST_P a suite name to which the table of cases is
// bound.
class ExchangeAmounts : public ::testing::TestWithParam<ExchangeCase> {};

TEST_P(ExchangeAmounts, OfferTheLargestMultipleOfThePlayersRate) {
  const ExchangeCase c = GetParam();
  const DiamondExchangeForm::Amounts a = DiamondExchangeForm::ComputeAmounts(c.stars, c.diamondTab, c.vip);
  EXPECT_EQ(a.currentExchangeStarNum, c.offered);
  EXPECT_EQ(a.normalCount, c.normalCount);
  EXPECT_EQ(a.vipCount, c.vipCount);
}

// The rows imply a rate of 45 stars on the diamond tab and 15 with VIP, and 180 and 90 on the
// other tab. The offer is rounded down to the player's own rate, while both counts divide that
// same offer by each rate: 1000 stars with VIP off the diamond tab offer 990, which is 5 x 180 and
// 11 x 90. Rows one below a rate (44, 89, 179) pin the rounding, and a negative balance offers 0.
INSTANTIATE_TEST_SUITE_P(BalanceTabVip, ExchangeAmounts,
                         ::testing::Values(
                             // balance, diamond tab, VIP -> stars offered, x normal, x VIP
                             ExchangeCase{100, true, false, 90, 2, 6}, ExchangeCase{100, false, false, 0, 0, 0},
                             ExchangeCase{100, true, true, 90, 2, 6}, ExchangeCase{100, false, true, 90, 0, 1},
                             ExchangeCase{0, true, false, 0, 0, 0}, ExchangeCase{44, true, false, 0, 0, 0},
                             ExchangeCase{44, true, true, 30, 0, 2}, ExchangeCase{45, true, false, 45, 1, 3},
                             ExchangeCase{180, false, false, 180, 1, 2}, ExchangeCase{179, false, false, 0, 0, 0},
                             ExchangeCase{89, false, true, 0, 0, 0}, ExchangeCase{1000, false, true, 990, 5, 11},
                             ExchangeCase{-5, true, false, 0, 0, 0}));

// Each step starts from the result of the one before, so the order of the calls matters: with a
// rate of 45 the offer goes 90, 90, 45, 0, 0.
TEST(ExchangeSteps, PlusAndMinusStayWithinTheBalanceAndOnTheRate) {
  // A player who is not VIP with 100 stars on the diamond tab.
  DiamondExchangeForm::Amounts a = DiamondExchangeForm::ComputeAmounts(100, true, false);
  a = DiamondExchangeForm::Step(a, +1, 100, true, false);
  EXPECT_EQ(a.currentExchangeStarNum, 90) << "135 is clamped to 100 and rounded down";
  a = DiamondExchangeForm::Step(a, -1, 100, true, false);
  EXPECT_EQ(a.currentExchangeStarNum, 45);
  a = DiamondExchangeForm::Step(a, -1, 100, true, false);
  EXPECT_EQ(a.currentExchangeStarNum, 0);
  a = DiamondExchangeForm::Step(a, -1, 100, true, false);
  EXPECT_EQ(a.currentExchangeStarNum, 0) << "never below nothing";
}

// The text covers the first argument minus the second, in seconds, and drops whole hours: 3700
// seconds are 1 h 1 min 40 s and read 01:40. A moment already past reads 00:00 instead of going
// negative.
TEST(WatchAdEntry, CountsDownInMinutesWithinTheHour) {
  EXPECT_EQ(Quorvel::DailyWatchAdActivityItem::CountdownText(120, 75), "00:45");
  EXPECT_EQ(Quorvel::DailyWatchAdActivityItem::CountdownText(3700, 0), "01:40");
  EXPECT_EQ(Quorvel::DailyWatchAdActivityItem::CountdownText(10, 20), "00:00");
}

// The suffix is the stage minus one, and stage 1 has no suffix at all instead of a 0.
TEST(PiggyBankEntry, NamesTheClickByTheStageBefore) {
  EXPECT_EQ(Quorvel::PiggyBankActivityItem::ClickName(1), "piggy_bank");
  EXPECT_EQ(Quorvel::PiggyBankActivityItem::ClickName(2), "piggy_bank1");
  EXPECT_EQ(Quorvel::PiggyBankActivityItem::ClickName(3), "piggy_bank2");
}

TEST(ActivityListeners, AListenerMayRemoveItselfWhileTold) {
  Quorvel::ActivityListenerList<float> list;
  int told = 0;
  int self = 0;
  // The listener's id exists only once Add has returned, so the lambda captures self by reference
  // and reads it when it is invoked.
  self = list.Add([&](float) {
    ++told;
    list.Remove(self);
  });
  list.Add([&](float) { ++told; });
  list.Invoke(1.0F);
  list.Invoke(1.0F);
  // The first Invoke reaches both listeners, although the first removes itself in the middle of
  // it, and the second reaches only the one left: 2 + 1 = 3. A removal that made the running
  // Invoke skip the next listener would give 2.
  EXPECT_EQ(told, 3);
  EXPECT_EQ(list.Count(), 1U);
}

}  // namespace

namespace {

Proto::ActivityInfo WithPopup(int id, int popup) {
  Proto::ActivityInfo info;
  info.set_activity_id(id);
  info.set_popup(popup);
  return info;
}

// Every id the server may list reads as its kind; 10002 and ids outside the catalogue are none.
TEST(ActivityCatalogue, EveryListedIdReadsAsItsKind) {
  using Quorvel::ActivityType;
  // 9999 and 10023 lie just outside the lowest and highest ids listed here, while 10002 is a gap
  // between two valid ones, so a plain range check would not pass.
  const std::pair<int, std::optional<ActivityType>> cases[] = {
      {10000, ActivityType::AutoAddTicket}, {10002, std::nullopt},
      {10003, ActivityType::AutoAddTicketWatchAd}, {10012, ActivityType::LoginRewards},
      {10018, ActivityType::UnpackBoxCCoin}, {10022, ActivityType::LimitTimeDiscount},
      {9999, std::nullopt}, {10023, std::nullopt},
  };
  for (const auto& [id, kind] : cases) EXPECT_EQ(Quorvel::ActivityTypeOf(id), kind) << id;
}

// The ad-free offer is open while the player's row of it is neither finished nor started; with
// no row it is not.
TEST(ActivityCatalogue, TheAdFreeOfferIsOpenOnlyWithAFreshRow) {
  test_support::EntryComponents<Quorvel::ActivityComponent> table;
  Quorvel::ActivityComponent* activities = Quorvel::GameEntry::Activity();
  // Builds a progress row that carries the ad-free activity's id, so that the lookup finds it;
  // only status and progress differ between the cases.
  const auto row = [](int status, int progress) {
    Proto::UserActivityStatus r;
    r.set_activity_id(Quorvel::ToInt(Quorvel::ActivityType::AdFree));
    r.set_status(status);
    r.set_progress_num(progress);
    return r;
  };
  struct Case {
    std::vector<Proto::UserActivityStatus> rows;
    bool open;
  };
  // Status 1 and progress 1 each close the offer on their own, so both conditions are tested
  // separately.
  const Case cases[] = {{{}, false}, {{row(0, 0)}, true}, {{row(1, 0)}, false}, {{row(0, 1)}, false}};
  for (const Case& c : cases) {
    Quorvel::HomeServices::SetActivityProgress(c.rows);
    EXPECT_EQ(activities->AdFreeEnable(), c.open) << c.rows.size() << " rows";
  }
  // The rows were set through a static call and do not end with this test's locals, so they are
  // emptied for the tests that follow.
  Quorvel::HomeServices::SetActivityProgress({});
  activities->ResetSession();
}

TEST(ActivityCatalogue, IsKeptInPopUpOrderByTheExchangeSort) {
  test_support::EntryComponents<Quorvel::ActivityComponent> table;
  Quorvel::ActivityComponent* activities = Quorvel::GameEntry::Activity();
  // Swapping entry 1 with entry 3, the higher pop-up, leaves 1 behind 2 and gives 3, 2, 1. A
  // stable descending sort would give 3, 1, 2 and fail here.
  activities->OnlySetData({WithPopup(1, 1), WithPopup(2, 1), WithPopup(3, 2)});
  std::vector<int> ids;
  for (const auto& info : activities->ActivityListData()) ids.push_back(info.activity_id());
  EXPECT_EQ(ids, (std::vector<int>{3, 2, 1})) << "equal pop-ups do not keep the server's order";
  activities->ResetSession();
}

}  // namespace

namespace {

// The older task list's counting rules, which no task of the reader reaches (its list is never
// filled): hits per completion, completions allowed, and the completion sent each time.
TEST(LegacyTask, ATaskCompletesEveryTargetHitsUntilItsCompletionsAreUsedUp) {
  Proto::InnerTaskInfo info;
  info.set_task_id(static_cast<int>(Quorvel::TaskComponent::TaskCanditionType::CompleteChapter));
  info.set_target_value(3);
  info.set_max_progress(1);
  info.set_reward_star(5);
  int sent = 0;
  // The sender is a static shared by all tasks, and its replacement captures a local by reference.
  // It has to be put back before the test returns, which is why the checks in between are EXPECTs
  // that do not leave early.
  const auto send = Quorvel::TaskComponent::Task::s_SendCompletion;
  Quorvel::TaskComponent::Task::s_SendCompletion = [&](Quorvel::TaskComponent::Task&) { ++sent; };
  Quorvel::TaskComponent::Task task(info, {});
  // A hit on another condition must not count: if it did, the second chapter hit below would
  // already complete the task.
  EXPECT_FALSE(task.Check(Quorvel::TaskComponent::TaskCanditionType::CompleteBook)) << "another condition";
  EXPECT_FALSE(task.Check(Quorvel::TaskComponent::TaskCanditionType::CompleteChapter));
  EXPECT_FALSE(task.Check(Quorvel::TaskComponent::TaskCanditionType::CompleteChapter));
  EXPECT_TRUE(task.Check(Quorvel::TaskComponent::TaskCanditionType::CompleteChapter)) << "the third hit";
  EXPECT_TRUE(task.Finish);
  EXPECT_FALSE(task.Check(Quorvel::TaskComponent::TaskCanditionType::CompleteChapter)) << "finished: ignored";
  // Progress counts completions, not hits: three hits at a target of 3 make 1, which is also the
  // maximum, so the task is finished.
  EXPECT_EQ(task.Progress, 1);
  EXPECT_EQ(sent, 1);
  EXPECT_FALSE(task.CheckByEventId("")) << "an empty event id reaches no task";
  Quorvel::TaskComponent::Task::s_SendCompletion = send;
}

TEST(LegacyTask, TheComponentKeepsNoTasksSoItsCallsChangeAndSendNothing) {
  test_support::EntryComponents<Quorvel::TaskComponent> table;
  Quorvel::TaskComponent* tasks = Quorvel::GameEntry::Task();
  tasks->InitTask({Proto::InnerTaskInfo()});
  EXPECT_TRUE(tasks->GetAllTask().empty());
  int sent = 0;
  const auto send = Quorvel::TaskComponent::Task::s_SendCompletion;
  Quorvel::TaskComponent::Task::s_SendCompletion = [&](Quorvel::TaskComponent::Task&) { ++sent; };
  for (int id = 20001; id <= 20021; ++id) tasks->Check(static_cast<Quorvel::TaskComponent::TaskCanditionType>(id));
  tasks->CheckByEventId("any");
  int answered = 0;
  // Success adds 1 and failure 100, so a total of 1 proves exactly one call, and that one true.
  // Reading it right after the call also shows that the answer does not wait for a later frame.
  tasks->GetUserTaskData([&](bool ok) { answered += ok ? 1 : 100; });
  EXPECT_EQ(answered, 1) << "answered true at once";
  EXPECT_EQ(sent, 0);
  EXPECT_TRUE(tasks->GetAllTask().empty());
  Quorvel::TaskComponent::Task::s_SendCompletion = send;
}

// Stages count from 1, and each completed stage takes its need off the progress: from stage 1 with
// 6, 6 - 2 = 4 and 4 - 3 = 1 end at stage 3 with 1. Reaching the need exactly is enough. The last
// stage is never left and keeps its surplus, so 20 ends as 20 - 2 - 3 = 15 although the box needs
// 4.
TEST(ReadTreasureStage, MovesOnPastEveryCompleteStage) {
  // Boxes needing 2, 3 and 4; (stage, progress) before -> after.
  const struct {
    int stage, progress, stageAfter, progressAfter;
  } cases[] = {{1, 1, 1, 1}, {1, 2, 2, 0}, {1, 6, 3, 1}, {2, 3, 3, 0}, {3, 9, 3, 9}, {1, 20, 3, 15}};
  for (const auto& c : cases) {
    Proto::SCGetReadingProgressBoxInfoResponse info;
    for (int need : {2, 3, 4}) info.add_box_info()->set_progress_num(need);
    info.set_cur_stage(c.stage);
    info.set_cur_progress(c.progress);
    Quorvel::ActivityComponent::CheckAddReadTreasureStage(info);
    EXPECT_EQ(info.cur_stage(), c.stageAfter) << c.stage << "/" << c.progress;
    EXPECT_EQ(info.cur_progress(), c.progressAfter) << c.stage << "/" << c.progress;
  }
  Proto::SCGetReadingProgressBoxInfoResponse none;
  none.set_cur_stage(2);
  Quorvel::ActivityComponent::CheckAddReadTreasureStage(none);
  EXPECT_EQ(none.cur_stage(), 2) << "no boxes: nothing moves";
}

}  // namespace
