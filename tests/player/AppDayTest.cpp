#include "PlayerTestSupport.h"

#include "ui/TimeUtility.h"

#include <gtest/gtest.h>

namespace {

using namespace playertest;
using Quorvel::OnEnterNewDayEventArgs;

class AppDayTest : public ::testing::Test {
 protected:
  TempFolder folder;
};

// The app day turns at 05:00 of the server clock; the check runs on every tenth frame and the
// first check of a run only remembers the day.
TEST_F(AppDayTest, ANewDayFiresOnceAtFiveAndNotAtTheFirstCheck) {
  PlayerFixture fx(folder.path(), localTime(2024, 3, 10, 4, 58, 0));
  EventRecorder events;
  events.subscribe(*fx.events, {OnEnterNewDayEventArgs::EventId});

  fx.frames(9, 10.0);  // 04:59:30, frame 9: no check yet
  fx.frame(10.0);      // frame 10 at 04:59:40: the first check only remembers the day
  fx.dispatch();
  EXPECT_EQ(events.count(OnEnterNewDayEventArgs::EventId), 0);

  fx.frames(9, 1.0);   // 04:59:49, frames 11..19
  fx.frame(10.0);      // frame 20 at 04:59:59
  fx.dispatch();
  EXPECT_EQ(events.count(OnEnterNewDayEventArgs::EventId), 0);

  fx.frames(9, 0.1);   // 05:00:00 passes between checks
  fx.frame(0.2);       // frame 30 at 05:00:00.1
  fx.dispatch();
  EXPECT_EQ(events.count(OnEnterNewDayEventArgs::EventId), 1);

  fx.frames(200, 60.0);  // the rest of the morning: the same app day
  fx.dispatch();
  EXPECT_EQ(events.count(OnEnterNewDayEventArgs::EventId), 1);
}

TEST_F(AppDayTest, ARunStartingAfterFiveFiresNothingAtStartAndTheServerOffsetCounts) {
  PlayerFixture fx(folder.path(), localTime(2024, 3, 10, 5, 30, 0));
  EventRecorder events;
  events.subscribe(*fx.events, {OnEnterNewDayEventArgs::EventId});
  fx.frames(30, 1.0);
  fx.dispatch();
  EXPECT_EQ(events.count(OnEnterNewDayEventArgs::EventId), 0);

  // The server's clock runs a day ahead: the next check sees another app day.
  Quorvel::ServerClock::SetServerTimeOffset(std::chrono::hours(24));
  fx.frames(10, 1.0);
  fx.dispatch();
  EXPECT_EQ(events.count(OnEnterNewDayEventArgs::EventId), 1);
}

TEST(AppDay, ItIsTheDayOfTheYearFiveHoursEarlier) {
  using Quorvel::PlayerComponent;
  EXPECT_EQ(PlayerComponent::AppDayOf(localTime(2024, 1, 2, 4, 59, 59)), 1);
  EXPECT_EQ(PlayerComponent::AppDayOf(localTime(2024, 1, 2, 5, 0, 0)), 2);
  EXPECT_EQ(PlayerComponent::AppDayOf(localTime(2024, 1, 1, 3, 0, 0)), 365);  // the last day of 2023
}

TEST(ServerClock, TheOffsetIsTheServerTimePlusTwoSecondsMinusTheLocalNow) {
  const auto local = localTime(2024, 3, 10, 12, 0, 0);
  Quorvel::ServerClock::SetLocalClockSource([local] { return local; });
  EXPECT_EQ(Quorvel::ServerClock::GetServerTime(), local);  // unknown yet: the local now
  Quorvel::ServerClock::SetServerTime(local + std::chrono::seconds(100));
  EXPECT_EQ(Quorvel::ServerClock::ServerTimeOffset(), std::chrono::seconds(102));
  EXPECT_EQ(Quorvel::ServerClock::GetServerTime(), local + std::chrono::seconds(102));
  Quorvel::ServerClock::ResetServerTime();
  Quorvel::ServerClock::SetLocalClockSource(nullptr);
}

// The player's clock and the interface's clock are one: a server time or a local clock set through
// either is seen by the other.
TEST(ServerClock, SharesTheServerTimeAndTheLocalClockWithTimeUtility) {
  using Quorvel::ServerClock;
  using Quorvel::TimeUtility;
  const auto millis = [](ServerClock::TimePoint t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
  };
  const ServerClock::TimePoint local = std::chrono::sys_days(std::chrono::year{2024} / 3 / 10) + std::chrono::hours(12);
  ServerClock::ResetServerTime();
  ServerClock::SetLocalClockSource([local] { return local; });
  EXPECT_EQ(TimeUtility::GetTimestamp(), millis(local));
  EXPECT_FALSE(TimeUtility::HasServerTime());

  // Through the interface's text: 100 s ahead, plus the 2 s both sides add.
  ASSERT_TRUE(TimeUtility::SetServerTime("2024-03-10T12:01:40Z"));
  EXPECT_TRUE(ServerClock::HasServerTime());
  EXPECT_EQ(ServerClock::ServerTimeOffset(), std::chrono::seconds(102));
  EXPECT_EQ(ServerClock::GetServerTime(), local + std::chrono::seconds(102));

  // Through the player's time point: the new offset replaces the old one on both sides.
  ServerClock::SetServerTime(local - std::chrono::seconds(30));
  EXPECT_EQ(TimeUtility::GetServerTimestamp(), millis(local - std::chrono::seconds(28)));
  EXPECT_EQ(TimeUtility::GetTimestamp(), millis(local));

  // A local clock set through the interface moves the player's clock too.
  TimeUtility::SetDeviceClock([local] {
    return std::chrono::duration_cast<std::chrono::microseconds>(local.time_since_epoch()) + std::chrono::hours(1);
  });
  EXPECT_EQ(ServerClock::LocalNow(), local + std::chrono::hours(1));
  EXPECT_EQ(ServerClock::GetServerTime(), local + std::chrono::hours(1) - std::chrono::seconds(28));

  ServerClock::ResetServerTime();
  EXPECT_FALSE(TimeUtility::HasServerTime());
  EXPECT_EQ(TimeUtility::GetServerTimeOffset(), Quorvel::TimeSpan{0});
  ServerClock::SetLocalClockSource(nullptr);
}

TEST(ServerClock, DateTextsByCase) {
  using Quorvel::ParseDateTime;
  const auto utc = [](int y, int mo, int d, int h, int mi, int s) {
    return std::chrono::sys_days(std::chrono::year{y} / mo / d) + std::chrono::hours(h) + std::chrono::minutes(mi) +
           std::chrono::seconds(s);
  };
  struct Case {
    const char* text;
    std::optional<Quorvel::ServerClock::TimePoint> expected;
  };
  const Case cases[] = {
      {"2024-03-01T04:05:06Z", utc(2024, 3, 1, 4, 5, 6)},
      {"2024-03-01T04:05:06+02:00", utc(2024, 3, 1, 2, 5, 6)},
      {"2024-03-01T04:05:06-0130", utc(2024, 3, 1, 5, 35, 6)},
      {"2024-03-01 04:05:06.250Z", utc(2024, 3, 1, 4, 5, 6) + std::chrono::milliseconds(250)},
      {" 2024/03/01 04:05Z ", utc(2024, 3, 1, 4, 5, 0)},
      {"2024-03-01T04:05:06", localTime(2024, 3, 1, 4, 5, 6)},
      {"2024-03-01", localTime(2024, 3, 1, 0, 0, 0)},
      {"", std::nullopt},
      {"yesterday", std::nullopt},
      {"2024-02-30T00:00:00Z", std::nullopt},
      {"2024-03-01T25:00:00Z", std::nullopt},
      {"2024-03-01T04:05:06Zjunk", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseDateTime(c.text), c.expected);
  }
  // What the bag writes, it reads back.
  const auto t = utc(2024, 12, 31, 23, 59, 58);
  EXPECT_EQ(Quorvel::FormatDateTimeIso8601(t), "2024-12-31T23:59:58+00:00");
  EXPECT_EQ(ParseDateTime(Quorvel::FormatDateTimeIso8601(t)), t);
}

}  // namespace
