// The activity countdowns (the month's, the piggy bank's, the reading boxes') tick once a second
// on the real-time clock, driven frame by frame by the manual clock: each tick tells the seconds
// left, the last one tells 0 and completes, and nothing comes between ticks or after the end.
#include "ui/UITestSupport.h"

#include "activities/ActivityComponent.h"
#include "shell/GameEntry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ActivityCountdown, TicksOnceASecondUntilItCompletes) {
  uitest::World world;
  Quorvel::ActivityComponent* activities = Quorvel::GameEntry::Activity();
  ASSERT_NE(activities, nullptr);
  std::vector<float> ticks;
  int completed = 0;
  const int update = activities->MonthlyCheckInCountdownUpdate.Add([&](float left) { ticks.push_back(left); });
  const int complete = activities->MonthlyCheckInCountdownComplete.Add([&] { ++completed; });

  // Three seconds to the month's next midnight.
  Proto::SCUserSignMonth month;
  month.mutable_data()->set_now("2026-07-10T23:59:57Z");
  month.mutable_data()->add_data_info()->set_day(10);
  activities->OnMonthlyCheckInDataLoaded(month);
  ASSERT_FLOAT_EQ(activities->MonthlyCheckInCountdownTotalSeconds(), 3.0F);

  struct Frame {
    double at;  // seconds since the countdown started
    std::vector<float> ticks;
    int completed;
  };
  const Frame frames[] = {
      {0.25, {}, 0},           {0.75, {}, 0},           {1.0, {2.0F}, 0},          {1.5, {2.0F}, 0},
      {2.0, {2.0F, 1.0F}, 0},  {2.75, {2.0F, 1.0F}, 0}, {3.0, {2.0F, 1.0F, 0.0F}, 1}, {5.0, {2.0F, 1.0F, 0.0F}, 1},
  };
  double now = 0.0;
  for (const Frame& frame : frames) {
    while (now < frame.at) {
      world.step(0.25);
      now += 0.25;
    }
    EXPECT_EQ(ticks, frame.ticks) << "at " << frame.at << " s";
    EXPECT_EQ(completed, frame.completed) << "at " << frame.at << " s";
  }
  activities->MonthlyCheckInCountdownUpdate.Remove(update);
  activities->MonthlyCheckInCountdownComplete.Remove(complete);
}

}  // namespace
