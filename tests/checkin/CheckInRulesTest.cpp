// The rules of the sign-in calendars and the task views, as tables: the day mask's bits and the
// states they give, the 7-day page's week start and cell count, the all-days page's run lines,
// the stage bar's fill, the month grid's scroll, the monthly mirrors, the daily-task title
// suffix, and the older task list's counting.
#include "activities/ContinuousSigninForm.h"
#include "activities/ContinuousSigninPages.h"
#include "activities/HomeRewardTaskPage.h"
#include "activities/MonthCheckInForm.h"
#include "activities/ActivityComponent.h"
#include "activities/TaskComponent.h"
#include "proto/SignRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Quorvel::ContinuousSigninState;
using S = ContinuousSigninState;

// The mask keeps two bits for each day: signed on its day at bit 64 - day, made up at bit 36 -
// day. Days 1 to 28 therefore take bits 63 down to 36 for the first kind and 35 down to 8 for the
// second, and the two ranges never meet. The shift is only defined while the bit number stays from
// 0 to 63, so day 0 must not be passed.
std::uint64_t Own(int day) { return std::uint64_t{1} << (64 - day); }
std::uint64_t MadeUp(int day) { return std::uint64_t{1} << (36 - day); }

TEST(DayMask, BitsAndStatesOfEachDay) {
  struct Case {
    const char* what;
    std::uint64_t mask;
    int day, today;
    S state;
  };
  const Case cases[] = {
      {"day 1 on its day is bit 63", std::uint64_t{1} << 63, 1, 5, S::Sign},
      {"day 28 on its day is bit 36", std::uint64_t{1} << 36, 28, 28, S::Sign},
      {"day 1 made up is bit 35", std::uint64_t{1} << 35, 1, 5, S::Sign},
      {"day 28 made up is bit 8", std::uint64_t{1} << 8, 28, 28, S::Sign},
      {"bits 0 to 7 mean nothing", 0xFF, 3, 5, S::UnSign},
      {"a neighbour's bit does not count", Own(2) | MadeUp(4), 3, 5, S::UnSign},
      {"today unsigned", 0, 5, 5, S::TodayUnSign},
      {"today signed", Own(5), 5, 5, S::Sign},
      {"a later day", 0, 6, 5, S::Future},
      {"an earlier day missed", 0, 4, 5, S::UnSign},
      {"day 29 has no bits", ~std::uint64_t{0}, 29, 29, S::None},
      {"today beyond day 28 cannot be signed", 0, 30, 30, S::None},
  };
  // The case's text is printed on a failure, so one wrong row is named while the rest still run.
  for (const Case& c : cases) EXPECT_EQ(Quorvel::SigninStateOf(c.mask, c.day, c.today), c.state) << c.what;
}

// Today is day 4 and is itself unsigned, yet the make-up must pick day 3: only days before today
// can be made up. The new bit goes into the made-up range, so the mask still tells a paid day from
// one signed on time.
TEST(DayMask, MakeUpFillsTheLatestMissedDayAndTheFlagFollows) {
  Proto::SCSignUserStatus status;
  status.set_today_number(4);
  status.set_sign_status(Own(1) | Own(2));
  status.set_is_supplement_sign(true);
  status.set_stage_day(2);
  // The stage asks for 3 days and starts without a status code. Filling day 3 raises stage_day
  // from 2 to 3, which is what turns this stage to HIT_STANDARD.
  auto* stage = status.add_stage_status();
  stage->set_day(3);
  Proto::SCUserSupplementSign paid;
  // The asset code is what is_diamond_supplement_sign is expected to follow below.
  paid.set_assets_code(Proto::DIAMOND);
  paid.set_depletion_amount(10);
  ASSERT_EQ(Quorvel::ApplyMakeUp(status, paid), 3);
  EXPECT_EQ(status.sign_status(), Own(1) | Own(2) | MadeUp(3));
  EXPECT_EQ(status.stage_day(), 3);
  EXPECT_EQ(status.stage_status(0).status_code(), Proto::HIT_STANDARD);
  EXPECT_TRUE(status.is_diamond_supplement_sign());
  // The flag is worked out again from the mask here. It was set to true by hand above, so a false
  // afterwards can only come from this call.
  Quorvel::ContinuousSigninForm::UpdateAllSignDaysData(status);
  EXPECT_FALSE(status.is_supplement_sign()) << "days 1 to 3 are all signed now";
  // Nothing left: no pop-up, nothing changes.
  const Proto::SCSignUserStatus before = status;
  // With days 1 to 3 signed there is no day to fill, so the result is empty and the mask must stay
  // as it was, even though the payment message is the same.
  EXPECT_FALSE(Quorvel::ApplyMakeUp(status, paid).has_value());
  EXPECT_EQ(status.sign_status(), before.sign_status());

  Proto::SCSignUserStatus first;
  first.set_today_number(1);
  first.set_is_supplement_sign(true);
  Quorvel::ContinuousSigninForm::UpdateAllSignDaysData(first);
  EXPECT_FALSE(first.is_supplement_sign()) << "day 1 has nothing before it";
}

// Pages begin on days 1, 8, 15 and 22, and 22 is the last start: day 30 would fall in a week from
// 29 but stays on 22. The cells are what is left of the period from the start, at most seven: 10 -
// 8 + 1 = 3 for the short period, while 31 - 22 + 1 = 10 is cut to 7.
TEST(SevenDayPage, WeekStartAndCellCount) {
  struct Case {
    int today, total, start, cells;
  };
  const Case cases[] = {
      {1, 28, 1, 7}, {7, 28, 1, 7}, {8, 28, 8, 7}, {14, 28, 8, 7}, {15, 28, 15, 7},
      {21, 28, 15, 7}, {22, 28, 22, 7}, {27, 28, 22, 7}, {28, 28, 22, 7}, {30, 31, 22, 7},
      {8, 10, 8, 3},  // a 10-day period on its 8th day: days 8 to 10
      {1, 5, 1, 5},
  };
  for (const Case& c : cases) {
    const int start = Quorvel::ContinuousSigninSevenDaysPage::WeekStart(c.today);
    EXPECT_EQ(start, c.start) << "today " << c.today;
    EXPECT_EQ(Quorvel::ContinuousSigninSevenDaysPage::CellCount(c.total, start), c.cells)
        << "today " << c.today << " of " << c.total;
  }
}

// Builds a list with one state per day, UnSign unless the day is named. Days count from 1 and the
// vector from 0, hence d - 1; a day outside 1 to total would write past the vector, as nothing
// checks it.
std::vector<S> Signed(std::initializer_list<int> days, int total = 28) {
  std::vector<S> states(static_cast<std::size_t>(total), S::UnSign);
  for (int d : days) states[static_cast<std::size_t>(d - 1)] = S::Sign;
  return states;
}

// Each pair holds the first and last day of a line, both counted from 1 and both included. A line
// needs at least two signed days in one row, so 6, 7 and 8 give only 6 to 7: day 8 starts the next
// row and stands alone there.
TEST(AllDaysPage, LinesJoinRunsWithinARowOfSeven) {
  using Runs = std::vector<std::pair<int, int>>;
  struct Case {
    const char* what;
    std::vector<S> states;
    Runs runs;
  };
  const Case cases[] = {
      {"1, 2, 3 and 5", Signed({1, 2, 3, 5}), Runs{{1, 3}}},
      {"6, 7 and 8: day 7 ends the row", Signed({6, 7, 8}), Runs{{6, 7}}},
      {"a lone day draws nothing", Signed({10}), Runs{}},
      {"a whole row", Signed({8, 9, 10, 11, 12, 13, 14}), Runs{{8, 14}}},
      {"across two rows", Signed({13, 14, 15, 16}), Runs{{13, 14}, {15, 16}}},
      {"a run reaching the end closes on day 28", Signed({26, 27, 28}), Runs{{26, 28}}},
      {"a run at the end of a short list stays open", Signed({9, 10}, 10), Runs{}},
      {"every day", Signed({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 14), Runs{{1, 7}, {8, 14}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Quorvel::ContinuousSigninAllDaysPage::LineRuns(c.states), c.runs) << c.what;
}

// With five stages each one owns a fifth of the bar, and the days between two stages fill their
// fifth evenly. For stage day 5 with the 3-day stage reached, the next stage is at 7, so the fill
// is 0.2 + (5 - 3) / (7 - 3) * 0.2 = 0.3.
TEST(StageBar, FillByTheLastStageReached) {
  Proto::SCSignActivityBaseInfo base;
  for (int day : {3, 7, 14, 21, 28}) base.add_stage_reward()->set_day(day);
  // The entries get a code but no day, so they can only be matched to the stage rewards by
  // position. The codes must be listed in the order of days 3, 7, 14, 21 and 28.
  auto status = [](int stageDay, std::vector<Proto::DestSignStageCode> codes) {
    Proto::SCSignUserStatus s;
    s.set_stage_day(stageDay);
    for (auto code : codes) s.add_stage_status()->set_status_code(code);
    return s;
  };
  using C = Proto::DestSignStageCode;
  // HIT_STANDARD and RECEIVED both count as reached; claiming a stage must not move the bar back.
  const C N = Proto::NOT_STANDARD, H = Proto::HIT_STANDARD, R = Proto::RECEIVED;
  struct Case {
    const char* what;
    Proto::SCSignUserStatus s;
    float fill;
  };
  const Case cases[] = {
      {"nothing signed: the least fill", status(0, {N, N, N, N, N}), 0.05F},
      {"two of three days to the first stage", status(2, {N, N, N, N, N}), (2.0F / 3.0F) / 5.0F},
      {"first stage reached, halfway to the second", status(5, {H, N, N, N, N}), 1.0F / 5.0F + (2.0F / 4.0F) / 5.0F},
      {"second stage claimed", status(7, {R, R, N, N, N}), 2.0F / 5.0F},
      {"the last stage reached is full whatever the days", status(3, {R, R, R, R, H}), 1.0F},
  };
  for (const Case& c : cases) {
    const auto fill = Quorvel::ContinuousSigninPageBase::ProgressOf(base, c.s);
    // This has to be an ASSERT, since the next line dereferences the optional.
    ASSERT_TRUE(fill.has_value()) << c.what;
    EXPECT_NEAR(*fill, c.fill, 1e-5) << c.what;
  }
  // An empty result differs from the least fill of 0.05: without stages there is no bar to draw at
  // all.
  EXPECT_FALSE(Quorvel::ContinuousSigninPageBase::ProgressOf(Proto::SCSignActivityBaseInfo(), status(3, {})).has_value())
      << "no stages: the bar is hidden";
}

TEST(SignRewards, BundleOrderIsStarsDiamondsTicketsThenProps) {
  Proto::DestSignReward bundle;
  bundle.set_ticket(2);
  bundle.set_star(5);
  // A zero amount must leave no entry, which is why three rewards are expected and not four. The
  // fields are also set out of order, so the list's order cannot come from the order of these
  // calls.
  bundle.set_diamond(0);
  auto* prop = bundle.add_props();
  prop->set_prop_id(20001);
  prop->set_prop_number(1);
  const auto list = Quorvel::GetRewardList(bundle);
  ASSERT_EQ(list.size(), 3U);
  EXPECT_EQ(list[0].reward_type(), 1001);
  EXPECT_EQ(list[1].reward_type(), 1003);
  // A prop appears under its own prop_id as the reward type, next to the fixed codes of the
  // currencies.
  EXPECT_EQ(list[2].reward_type(), 20001);
}

TEST(MonthGrid, TodaysRowScrollsIntoViewWithinTheContent) {
  using Quorvel::MonthCheckInForm;
  // 7 columns, cells 110 high, spacing 10; a 5-row month (590) in a 360 viewport.
  EXPECT_EQ(MonthCheckInForm::RowOffset(1, 7, 110, 10, 590, 360), 0.0F) << "day 1 is in the first row";
  // Day 8 is in row (8 - 1) / 7 = 1, and a row is 110 + 10 = 120 high.
  EXPECT_EQ(MonthCheckInForm::RowOffset(8, 7, 110, 10, 590, 360), 120.0F);
  // Day 31 is in row 4, which would ask for 4 * 120 = 480, but the content can only scroll by 590
  // - 360 = 230.
  EXPECT_EQ(MonthCheckInForm::RowOffset(31, 7, 110, 10, 590, 360), 230.0F) << "the last row stops at the content's end";
  EXPECT_EQ(MonthCheckInForm::RowOffset(31, 7, 110, 10, 590, 590), 0.0F) << "a grid that fits never scrolls";
}

// Builds a server answer for a month of the given length. The finished days must lie within 1 to
// days and be listed once each, because sign_count is taken from the length of that list and not
// from the cells.
Proto::SCUserSignMonth Month(int days, std::initializer_list<int> finished, const char* now) {
  Proto::SCUserSignMonth answer;
  Proto::MonthData* month = answer.mutable_data();
  month->set_now(now);
  for (int d = 1; d <= days; ++d) {
    auto* cell = month->add_data_info();
    cell->set_day(d);
  }
  // The cells must all exist by now: mutable_data_info reaches an existing element by index and
  // adds none.
  for (int d : finished) month->mutable_data_info(d - 1)->set_finish(true);
  month->set_sign_count(static_cast<int>(finished.size()));
  month->set_can_supplement(true);
  return answer;
}

TEST(MonthMirrors, ClaimAndMakeUpMarkTheRightCell) {
  Quorvel::ActivityComponent data;
  // Today is not sent as a number; the 10 expected next has to come from the date in now.
  data.OnMonthlyCheckInDataLoaded(Month(31, {1, 2, 3, 4, 5, 6, 7, 8}, "2026-07-10T12:00:00Z"));
  ASSERT_EQ(data.MonthlyCheckInToday(), 10);
  EXPECT_FALSE(data.MonthlyCheckInTodayFinished());
  // The search starts at today and goes back, so day 10 is filled before day 9. Cell index 9 is
  // day 10, the count goes from 8 to 9, and the offer of a make-up is withdrawn.
  EXPECT_EQ(data.OnMonthlyCheckInSupplement(), 10) << "days 9 and 10 open: today is looked at first";
  EXPECT_TRUE(data.MonthlyCheckInData()->data().data_info(9).finish());
  EXPECT_TRUE(data.MonthlyCheckInTodayFinished());
  EXPECT_FALSE(data.MonthlyCheckInData()->data().can_supplement());
  EXPECT_EQ(data.MonthlyCheckInData()->data().sign_count(), 9);

  data.OnMonthlyCheckInDataLoaded(Month(30, {1, 2, 3}, "2026-07-03T08:00:00Z"));
  data.OnMonthlyCheckInClaimReward(3);
  EXPECT_EQ(data.MonthlyCheckInData()->data().sign_count(), 4);
  // Days 1 to 3 are all finished, so the search finds no open cell. It still answers with today's
  // day, and callers cannot tell from the number alone that nothing was filled.
  EXPECT_EQ(data.OnMonthlyCheckInSupplement(), 3) << "nothing open: today's day";
  EXPECT_EQ(data.MonthlyCheckInData()->data().sign_count(), 4) << "only a filled cell counts";
  data.ResetSession();
  EXPECT_FALSE(data.MonthlyCheckInEnable());
}

// The time left is taken in the zone written in the text: 22:00 at -05:00 has two hours to go,
// although in UTC it is already 03:00 of the next day. Midnight itself and an empty text both give
// a whole day, never 0.
TEST(MonthMirrors, CountdownRunsToTheNextMidnightOfTheServersNow) {
  using A = Quorvel::ActivityComponent;
  EXPECT_FLOAT_EQ(A::SecondsToNextMidnight("2026-07-10T23:59:30Z"), 30.0F);
  EXPECT_FLOAT_EQ(A::SecondsToNextMidnight("2026-07-10T00:00:00Z"), 86400.0F);
  EXPECT_FLOAT_EQ(A::SecondsToNextMidnight("2026-07-10 22:00:00-05:00"), 7200.0F) << "the zone's own midnight";
  EXPECT_FLOAT_EQ(A::SecondsToNextMidnight(""), 86400.0F);
}

// 1073741824 doubled is 2147483648, one more than a 32-bit int holds, so the result stops at
// 2147483647 and does not wrap to a negative count. Counts below zero show as 0.
TEST(DailySignReward, TheVideoDoublesTheCountWithinWhatABalanceHolds) {
  using F = Quorvel::ContinuousSigninForm;
  struct Case {
    int count, multiple, shown;
  };
  const Case cases[] = {
      {5, 1, 5}, {5, 2, 10}, {0, 2, 0}, {-3, 2, 0}, {1073741824, 2, 2147483647}, {2147483647, 2, 2147483647},
  };
  for (const Case& c : cases) EXPECT_EQ(F::ScaledRewardCount(c.count, c.multiple), c.shown) << c.count << " x " << c.multiple;
}

TEST(DailyTaskTitle, ProgressSuffixByDoneStages) {
  using Quorvel::HomeReward_DailyTaskItem;
  // A title is "too tall" once it passes 20 characters (one line of this fake label).
  auto tooTall = [](const std::string& text) { return text.size() > 20; };
  struct Case {
    std::string title;
    int done, total;
    std::string shown;
  };
  const Case cases[] = {
      {"Read", 3, 3, "Read(<color=#F8588CFF>3/</color>3)"},
      {"Read", 2, 3, "Read(2/3)"},
      {"Complete one chapter", 2, 3, "Complete one chapter\n(2/3)"},
      {"A title far too long for one line", 1, 3, "A title far too long for one line(1/3)"},
  };
  for (const Case& c : cases) EXPECT_EQ(HomeReward_DailyTaskItem::TitleWithProgress(c.title, c.done, c.total, tooTall), c.shown);
}

TEST(TaskPageCache, NoDataMeansNothingToShowAndAllClaimed) {
  using P = Quorvel::HomeReward_TaskPage;
  // The data belongs to the page class and not to an instance, so whatever an earlier test left
  // must be dropped first.
  P::ClearData();
  // Without start-up data the page holds nothing.
  if (!P::CurrentData()) {
    EXPECT_TRUE(P::CheckClaimAll());
    EXPECT_FALSE(P::CheckCanShow(P::TaskType::DayTask));
    EXPECT_FALSE(P::CheckCanClaim(P::TaskType::DayTask));
  }
  Proto::SCGetTaskInfo data;
  auto* week = data.add_task_info();
  week->set_task_type(1);
  auto* group = week->add_groups();
  group->set_group("login_days");
  // Status 2 is a claimed stage and 1 is one that can be claimed; the single 1 is enough to show
  // the group and to offer the claim.
  for (int status : {2, 2, 1}) group->add_stage_list()->set_claim_status(status);
  P::SetCurrentData(data);
  EXPECT_TRUE(P::CheckCanShow(P::TaskType::DayTask));
  EXPECT_TRUE(P::CheckCanClaim(P::TaskType::DayTask));
  EXPECT_FALSE(P::CheckClaimAll());
  EXPECT_FALSE(P::CheckCanShow(P::TaskType::ReadTask));
  // The change is made through CurrentData(), so the checks below see it without a second
  // SetCurrentData.
  P::CurrentData()->mutable_task_info(0)->mutable_groups(0)->mutable_stage_list(2)->set_claim_status(2);
  EXPECT_FALSE(P::CheckCanShow(P::TaskType::DayTask)) << "every stage claimed: hidden on the reward tab";
  EXPECT_TRUE(P::CheckClaimAll());
  EXPECT_EQ(P::DailyTaskIconPath("dailylogin"), "Assets/GameMain/Sprites/Home/Reward/icon_dailylogin.png");
  EXPECT_EQ(P::DailyTaskIconPath("unknown"), "");
  // Leaves the shared data empty for the tests that run after this one.
  P::ClearData();
}

TEST(LegacyTasks, CountingCompletesOnTheTargetAndStopsAtTheLimit) {
  using T = Quorvel::TaskComponent;
  int sent = 0;
  // The hook is static and captures a local counter by reference, so it has to be cleared before
  // this test returns.
  T::Task::s_SendCompletion = [&sent](T::Task&) { ++sent; };
  Proto::InnerTaskInfo info;
  info.set_task_id(20001);
  // Three hits make one completion, and the task allows one completion. Progress counts
  // completions and not hits, which is why it is 1 after the third hit.
  info.set_target_value(3);
  info.set_max_progress(1);
  T::Task task(info, nullptr);
  EXPECT_FALSE(task.Check(T::TaskCanditionType::CompleteChapter));
  EXPECT_FALSE(task.Check(T::TaskCanditionType::CompleteBook)) << "another condition";
  EXPECT_FALSE(task.Check(T::TaskCanditionType::CompleteChapter));
  EXPECT_TRUE(task.Check(T::TaskCanditionType::CompleteChapter)) << "the third hit completes it";
  EXPECT_TRUE(task.Finish);
  EXPECT_FALSE(task.Check(T::TaskCanditionType::CompleteChapter)) << "finished: further hits are ignored";
  EXPECT_EQ(sent, 1);
  EXPECT_EQ(task.Progress, 1);
  T::Task::s_SendCompletion = nullptr;

  // The component itself holds no task: nothing counts, a load answers at once.
  T component;
  // The same task that counted above is handed in, yet the list stays empty.
  component.InitTask({info});
  EXPECT_TRUE(component.GetAllTask().empty());
  bool answered = false;
  // No frame is run between this call and the check, so the callback must be called before
  // GetUserTaskData returns, and with success.
  component.GetUserTaskData([&](bool ok) { answered = ok; });
  EXPECT_TRUE(answered);
  // With no tasks held, both calls must simply return; the empty list afterwards shows that
  // neither adds one.
  component.Check(T::TaskCanditionType::CompleteChapter);
  component.CheckByEventId("anything");
  EXPECT_TRUE(component.GetAllTask().empty());
}

}  // namespace
