// The activity countdowns (the free tickets' cool-down, the month's and the reading boxes') tell
// their listeners the seconds left in every frame on the real-time clock, fractions included,
// driven frame by frame by the manual clock: the last frame tells 0 and completes, and nothing
// comes after the end. The screens still show whole seconds, counted up.
#include "ui/UITestSupport.h"

#include "activities/ActivityComponent.h"
#include "activities/ActivityComponentKit.h"
#include "activities/ActivityItems.h"
#include "shell/GameEntry.h"
#include "ui/TimeUtility.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The values a frame-by-frame countdown of `total` seconds tells in frames of `frame` seconds.
std::vector<float> FallingBy(float total, float frame) {
  std::vector<float> values;
  for (int k = 1; static_cast<float>(k) * frame <= total + 1e-4F; ++k) values.push_back(total - static_cast<float>(k) * frame);
  return values;
}

void ExpectValues(const std::vector<float>& told, const std::vector<float>& expected, const char* what) {
  ASSERT_EQ(told.size(), expected.size()) << what;
  for (std::size_t i = 0; i < told.size(); ++i) EXPECT_NEAR(told[i], expected[i], 1e-3F) << what << " frame " << i + 1;
}

TEST(ActivityCountdown, TheMonthCountdownTellsEveryFrameUntilItCompletes) {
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

  for (int i = 0; i < 6; ++i) world.step(0.25);
  EXPECT_EQ(completed, 0);
  EXPECT_NEAR(activities->MonthlyCheckInSecondsLeft(), 1.5F, 1e-3F);
  for (int i = 0; i < 10; ++i) world.step(0.25);
  ExpectValues(ticks, FallingBy(3.0F, 0.25F), "month");
  EXPECT_EQ(ticks.back(), 0.0F);
  EXPECT_EQ(completed, 1);
  activities->MonthlyCheckInCountdownUpdate.Remove(update);
  activities->MonthlyCheckInCountdownComplete.Remove(complete);
}

// The free tickets' cool-down: the time left falls frame by frame, in fractions of a second,
// stops at 0 when the cool-down ends, and then nothing of the component runs per frame. The
// ticket widget keeps showing whole seconds, changing once a second.
TEST(ActivityCountdown, TheTicketCoolDownTellsTheTimeLeftEveryFrameAndStopsAtItsEnd) {
  uitest::World world;
  Quorvel::ActivityComponent* activities = Quorvel::GameEntry::Activity();
  platform::Application* app = Quorvel::GameEntry::Base();
  platform::SettingsStore* settings = Quorvel::GameEntry::Setting();
  ASSERT_NE(activities, nullptr);
  ASSERT_NE(app, nullptr);
  ASSERT_NE(settings, nullptr);

  platform::scene::SceneObject& widget = world.scene.root().createChild("AutoAdd");
  auto& label = widget.addComponent<uitest::StandInText>();
  widget.addComponent<Quorvel::TicketAutoAdd>();
  std::vector<float> told;
  const int listener = activities->TicketCountDownEvent.Add([&](float left) { told.push_back(left); });

  // A stored end a few seconds ahead; shortening it by nothing starts its timer.
  settings->setString(Quorvel::ActivityComponent::TicketAutoAddEndTimeKey,
                      Quorvel::activity_kit::FormatSpacedTime(Quorvel::activity_kit::ServerNowMs() + 3000));
  ASSERT_FALSE(activities->ReduceTime(0));
  ASSERT_TRUE(activities->TicketCountDownRunning());
  ASSERT_EQ(told.size(), 1u) << "the whole wait at once";
  const float total = told.front();
  ASSERT_GE(total, 2.0F);
  ASSERT_EQ(total, std::floor(total)) << "a wait of whole seconds";
  const std::string whole = label.text;
  EXPECT_EQ(whole, Quorvel::TimeUtility::FormatCountdownTime(total, true, true));
  told.clear();

  world.step(0.25);
  world.step(0.25);
  EXPECT_EQ(label.text, whole) << "within its first second the widget shows the whole wait";
  world.step(0.25);
  EXPECT_EQ(label.text, whole);
  world.step(0.25);
  EXPECT_EQ(label.text, Quorvel::TimeUtility::FormatCountdownTime(total - 1.0F, true, true)) << "a second has passed";
  {
    platform::log::Capture log;  // the grant it then asks for has no server here
    for (int i = 0; i < 4 * static_cast<int>(total) + 8; ++i) world.step(0.25);
  }
  ExpectValues(told, FallingBy(total, 0.25F), "tickets");
  EXPECT_NEAR(told[0], total - 0.25F, 1e-3F) << "fractions of a second";
  EXPECT_EQ(told.back(), 0.0F);
  EXPECT_EQ(label.text, "00:00:00");
  EXPECT_FALSE(activities->TicketCountDownRunning());
  EXPECT_EQ(app->timers().cancelAll(activities), 0u) << "no timer of the component is left to run per frame";

  activities->TicketCountDownEvent.Remove(listener);
}

}  // namespace
