/*
 * Drives the time helpers with a hand-moved clock, so each expected text and timestamp is exact.
 * The fixture feeds TimeUtility a device clock built from a start instant plus the manual clock's
 * elapsed time, picks a time zone and fills the shared dictionary with the texts and patterns the
 * formatters look up. Clock function, zone, server time and dictionary outlive a single test, so
 * set-up clears or sets them and tear-down resets them. Tests then move time with Advance and
 * compare wall times, timestamps or texts. Many expected server times carry 2 extra seconds,
 * because SetServerTime puts the server clock 2 s past the text it is given.
 */
#include "ui/TimeUtility.h"
#include "ui/UIUtility.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "shell/LocalizationDictionary.h"
#include "shell/XmlLocalizationHelper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using namespace std::chrono_literals;
using Quorvel::DateTime;
using Quorvel::DateTimeKind;
using Quorvel::LocalizationDictionary;
using Quorvel::TimeUtility;
using Quorvel::UIUtility;
using Quorvel::XmlLocalizationHelper;
using std::chrono::microseconds;

// Omitted time parts are zero, so Utc(2024, 7, 1) is midnight. The same numbers given to Local
// name another instant: in India, Local(1970, 1, 1, 5, 30) equals Utc(1970, 1, 1).
constexpr DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return DateTime::Make(y, mo, d, h, mi, s, ms, DateTimeKind::Utc);
}
constexpr DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return DateTime::Make(y, mo, d, h, mi, s, ms, DateTimeKind::Local);
}

// The device clock is a manual clock started at a chosen universal time; the device lives in
// India (+05:30, no daylight saving) unless a test moves it.
class TimeUtilityTest : public ::testing::Test {
 protected:
  // A fatal assertion here keeps the test body from running, so no test goes on with a refused
  // zone or an unread dictionary.
  void SetUp() override {
    TimeUtility::ResetServerTimeForTests();
    ASSERT_TRUE(TimeUtility::SetDeviceTimeZone("Asia/Kolkata"));
    StartAt(Utc(2024, 3, 5, 2, 30));  // 08:00 local
    LocalizationDictionary& dictionary = LocalizationDictionary::Shared();
    // The dictionary is shared by the whole process, so strings left by other tests are dropped
    // before this set is parsed.
    dictionary.RemoveAllRawStrings();
    ASSERT_TRUE(XmlLocalizationHelper(dictionary).ParseDictionary(std::string_view(R"(
      <Dictionaries><Dictionary Language="English">
        <String Key="CommentsForm.SendTime.JustNow" Value="Just now" Font=""/>
        <String Key="CommentsForm.SendTime.MinuteAgo" Value="{0} minute ago" Font=""/>
        <String Key="CommentsForm.SendTime.MinutesAgo" Value="{0} minutes ago" Font=""/>
        <String Key="CommentsForm.SendTime.HourAgo" Value="{0} hour ago" Font=""/>
        <String Key="CommentsForm.SendTime.HoursAgo" Value="{0} hours ago" Font=""/>
        <String Key="CommentsForm.SendTime.DayAgo" Value="{0} day ago" Font=""/>
        <String Key="CommentsForm.SendTime.DaysAgo" Value="{0} days ago" Font=""/>
        <String Key="Message.DateFormat" Value="MMM d, yyyy" Font=""/>
        <String Key="Message.CultureInfo" Value="en-US" Font=""/>
        <String Key="TimeFormat.Normal" Value="yyyy/MM/dd HH:mm" Font=""/>
      </Dictionary></Dictionaries>)")));
  }
  // The clock function holds a pointer to this fixture, so it has to be replaced before the
  // fixture is destroyed; otherwise a later time query would read freed memory.
  void TearDown() override {
    TimeUtility::SetDeviceClock({});
    TimeUtility::SetDeviceTimeZone("");
    TimeUtility::ResetServerTimeForTests();
    LocalizationDictionary::Shared().RemoveAllRawStrings();
  }
  // Sets the instant at which the manual clock reads zero. Time already advanced is not taken
  // back, so a test that wants exactly this instant calls StartAt before any Advance.
  void StartAt(DateTime utc) {
    start = utc.wall;
    // The lambda reads start and clock at every call, so a later Advance shows at once without
    // installing the clock again.
    TimeUtility::SetDeviceClock(
        [this] { return start + std::chrono::duration_cast<microseconds>(clock.now()); });
  }
  void Advance(std::chrono::microseconds step) { clock.advance(step); }

  platform::ManualClock clock;
  // Microseconds since 1970 in universal time; dividing by 1000 gives the millisecond timestamp.
  microseconds start{0};
};

// Until a server time is set, the server getters fall back to the device clock: 02:30 universal
// plus 05:30 reads as 08:00 in both.
TEST_F(TimeUtilityTest, WithoutAServerTimeTheDeviceClockCounts) {
  EXPECT_FALSE(TimeUtility::HasServerTime());
  EXPECT_EQ(TimeUtility::Now(), Local(2024, 3, 5, 8, 0));
  EXPECT_EQ(TimeUtility::Now().kind, DateTimeKind::Local);
  EXPECT_EQ(TimeUtility::GetServerTime(), TimeUtility::Now());
  EXPECT_EQ(TimeUtility::GetServerTimestamp(), TimeUtility::GetTimestamp());
  EXPECT_EQ(TimeUtility::GetTimestamp(), start.count() / 1000);
}

TEST_F(TimeUtilityTest, TheServerClockIsAnOffsetToTheDeviceClock) {
  // Device 08:00 local; the server says 10:00 (unmarked: read as local wall time).
  ASSERT_TRUE(TimeUtility::SetServerTime("2024-03-05T10:00:00"));
  EXPECT_TRUE(TimeUtility::HasServerTime());
  EXPECT_EQ(TimeUtility::GetServerTime(), Local(2024, 3, 5, 10, 0, 2));  // 2 s ahead
  Advance(90s);
  EXPECT_EQ(TimeUtility::GetServerTime(), Local(2024, 3, 5, 10, 1, 32));
  // The server's local 10:01:32 less 05:30 is 04:31:32 universal.
  EXPECT_EQ(TimeUtility::GetServerTimestamp(),
            TimeUtility::GetTimestamp(Utc(2024, 3, 5, 4, 31, 32)));
  // The device timestamp ignores the server offset: 02:30:00 plus the 90 s advanced is 02:31:30.
  EXPECT_EQ(TimeUtility::GetTimestamp(), TimeUtility::GetTimestamp(Utc(2024, 3, 5, 2, 31, 30)));

  // A universal server time is turned into local time first; the new offset replaces the old.
  ASSERT_TRUE(TimeUtility::SetServerTime("2024-03-05T01:00:00Z"));  // 06:30 local
  // The offset is measured from the device time of this call, 08:01:30 by now, so the 90 s
  // advanced earlier do not show up in the result.
  EXPECT_EQ(TimeUtility::GetServerTime(), Local(2024, 3, 5, 6, 30, 2));

  // A text the parser refuses changes nothing.
  platform::log::Capture log;
  EXPECT_FALSE(TimeUtility::SetServerTime("yesterday"));
  EXPECT_FALSE(TimeUtility::SetServerTime(""));
  EXPECT_EQ(log.count(platform::log::Level::Error), 2);
  EXPECT_EQ(TimeUtility::GetServerTime(), Local(2024, 3, 5, 6, 30, 2));
}

TEST_F(TimeUtilityTest, TimestampsCountMillisecondsOfUniversalTime) {
  EXPECT_EQ(TimeUtility::GetTimestamp(Utc(1970, 1, 1)), 0);
  EXPECT_EQ(TimeUtility::GetTimestamp(Utc(1970, 1, 1, 0, 0, 0, 1)), 1);
  EXPECT_EQ(TimeUtility::GetTimestamp(Local(1970, 1, 1, 5, 30)), 0);
  EXPECT_EQ(TimeUtility::GetTimestamp(DateTime::Make(1970, 1, 1, 5, 30)), 0);  // unmarked: local
  EXPECT_EQ(TimeUtility::GetTimestamp(Utc(1970, 1, 1) + microseconds{999}), 0);  // truncated
  // Instants before 1970 give negative timestamps; they are not clamped to zero.
  EXPECT_EQ(TimeUtility::GetTimestamp(Utc(1969, 12, 31, 23, 59, 59, 999)), -1);

  EXPECT_EQ(TimeUtility::ConvertUnixToDateTime(std::int64_t{0}), Local(1970, 1, 1, 5, 30));
  EXPECT_EQ(TimeUtility::ConvertUnixToDateTime(std::int64_t{0}).kind, DateTimeKind::Local);
  // Numeric texts count milliseconds and may have a fraction: 1.5 ms is 1500 microseconds.
  EXPECT_EQ(TimeUtility::ConvertUnixToDateTime("1.5"),
            Local(1970, 1, 1, 5, 30) + microseconds{1500});
  EXPECT_EQ(TimeUtility::ConvertUnixToDateTime(" 86400000 "), Local(1970, 1, 2, 5, 30));
  platform::log::Capture log;
  EXPECT_FALSE(TimeUtility::ConvertUnixToDateTime("12abc").has_value());
  EXPECT_FALSE(TimeUtility::ConvertUnixToDateTime("1e300").has_value());
  EXPECT_EQ(TimeUtility::GetTimestamp(TimeUtility::ConvertUnixToDateTime(INT64_MAX)),
            253402300799999);  // clamped to the last millisecond of 9999, logged
  // One error each for the text with trailing letters, the number out of range and the clamped
  // value.
  EXPECT_EQ(log.count(platform::log::Level::Error), 3);
}

TEST_F(TimeUtilityTest, TimestampsUseTheOffsetOfTheirOwnDate) {
  // In a zone with summer time, a summer timestamp gets the summer offset, not the one of 1970.
  ASSERT_TRUE(TimeUtility::SetDeviceTimeZone("Europe/Berlin"));
  // Midnight universal on 1 July is 02:00 in Berlin (+2), while on 1 January it is 01:00 (+1).
  // Converting back has to use the same date's offset to reach the same timestamp.
  const std::int64_t summer = TimeUtility::GetTimestamp(Utc(2024, 7, 1));
  EXPECT_EQ(TimeUtility::ConvertUnixToDateTime(summer), Local(2024, 7, 1, 2, 0));
  EXPECT_EQ(TimeUtility::ConvertUnixToDateTime(TimeUtility::GetTimestamp(Utc(2024, 1, 1))),
            Local(2024, 1, 1, 1, 0));
  EXPECT_EQ(TimeUtility::GetTimestamp(Local(2024, 7, 1, 2, 0)), summer);
  EXPECT_EQ(TimeUtility::GetUtcOffset(), 1);  // standard offset, daylight ignored
}

TEST_F(TimeUtilityTest, ParsesIso8601Texts) {
  struct Case {
    const char* text;
    DateTime expected;
  };
  // A text without a zone keeps its wall time; one with a zone is converted to device local time.
  // For 10:20:30-0100, adding the hour gives 11:20:30 universal, and adding 05:30 gives 16:50:30.
  // Fraction digits past the sixth are cut, not rounded: .1234567 becomes 123456 microseconds.
  const Case cases[] = {
      {"2024-03-05", DateTime::Make(2024, 3, 5)},
      {"2024-03-05T10:20", DateTime::Make(2024, 3, 5, 10, 20)},
      {"2024-03-05 10:20:30", DateTime::Make(2024, 3, 5, 10, 20, 30)},
      {"2024/03/05 10:20:30", DateTime::Make(2024, 3, 5, 10, 20, 30)},
      {"2024-03-05T10:20:30.125", DateTime::Make(2024, 3, 5, 10, 20, 30, 125)},
      {"2024-03-05T10:20:30.1234567", DateTime::Make(2024, 3, 5, 10, 20, 30) + microseconds{123456}},
      {"2024-03-05T10:20:30Z", Local(2024, 3, 5, 15, 50, 30)},
      {"2024-03-05T10:20:30+05:30", Local(2024, 3, 5, 10, 20, 30)},
      {"2024-03-05T10:20:30-0100", Local(2024, 3, 5, 16, 50, 30)},
      {"2024-03-05T23:00:00+00", Local(2024, 3, 6, 4, 30)},
      {"  2024-02-29T00:00:00  ", DateTime::Make(2024, 2, 29)},
  };
  for (const Case& c : cases) {
    const std::optional<DateTime> parsed = TimeUtility::ParseDateTime(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(*parsed, c.expected) << c.text;
  }
  EXPECT_EQ(TimeUtility::ParseDateTime("2024-03-05T10:20Z")->kind, DateTimeKind::Local);
  EXPECT_EQ(TimeUtility::ParseDateTime("2024-03-05T10:20")->kind, DateTimeKind::Unspecified);
  // Each text breaks one rule, among them two-digit fields, real calendar dates (2023 has no 29
  // February), hours below 24, digits after a decimal point, the same separator twice and nothing
  // after the time.
  for (const char* bad : {"", "2024", "2024-3-5", "2023-02-29", "2024-13-01", "2024-03-05T24:00",
                          "2024-03-05T10:60", "2024-03-05T10:20:30.", "2024-03-05T10:20+25:00",
                          "2024-03-05T10:20 junk", "2024-03/05", "0000-01-01"}) {
    EXPECT_FALSE(TimeUtility::ParseDateTime(bad).has_value()) << bad;
  }

  platform::log::Capture log;
  // An empty text yields the current time and a log entry, whereas an unreadable one yields no
  // value. The equality can be exact because the manual clock stands still between the two calls.
  EXPECT_EQ(TimeUtility::ConverISO8601timeToDatetime(""), TimeUtility::Now());
  EXPECT_TRUE(log.contains("ConverISO8601timeToDatetime error timeStr is null or empty"));
  EXPECT_FALSE(TimeUtility::ConverISO8601timeToDatetime("soon").has_value());
}

TEST_F(TimeUtilityTest, CountdownTexts) {
  struct Case {
    float seconds;
    bool withHour;
    bool withSeconds;
    const char* expected;
  };
  // 3725 s is 1 h 2 min 5 s. Leaving out the hour drops it instead of folding it into the minutes,
  // so the text is 02:05 and not 62:05. Hours may pass two digits and do not wrap at a day,
  // fractions are cut, and a negative value keeps its sign in the seconds.
  const Case cases[] = {
      {3725, true, true, "01:02:05"},  {3725, true, false, "01:02"},
      {3725, false, true, "02:05"},    {3725, false, false, "02"},
      {360000, true, true, "100:00:00"}, {59.9F, true, true, "00:00:59"},
      {0, true, true, "00:00:00"},     {-5, false, true, "00:-05"},
      {86399, true, true, "23:59:59"}, {86400, true, true, "24:00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeUtility::FormatCountdownTime(c.seconds, c.withHour, c.withSeconds), c.expected)
        << c.seconds << " " << c.withHour << c.withSeconds;
  }
  // Values an int cannot hold never overflow.
  EXPECT_FALSE(TimeUtility::FormatCountdownTime(1e30F, true, true).empty());
  // NaN has no integer value and converting it is undefined in C++, so it has to be caught before
  // the cast; it reads as zero.
  EXPECT_EQ(TimeUtility::FormatCountdownTime(std::numeric_limits<float>::quiet_NaN(), true, true),
            "00:00:00");

  // Unlike FormatCountdownTime, Sec2Min shows a negative count as zero. 90000 s stays 25 hours,
  // with no day part.
  for (const auto& [sec, expected] : std::initializer_list<std::pair<std::int64_t, const char*>>{
           {-5, "00:00:00"}, {59, "00:00:59"}, {3725, "01:02:05"}, {90000, "25:00:00"}}) {
    EXPECT_EQ(TimeUtility::Sec2Min(sec), expected) << sec;
  }
}

TEST_F(TimeUtilityTest, ExpiryAndSameDay) {
  ASSERT_TRUE(TimeUtility::SetServerTime("2024-03-05T09:59:58"));  // server clock 10:00:00
  EXPECT_FALSE(TimeUtility::CheckExpiration("2024-03-05T10:00:00"));  // equal is not expired
  EXPECT_TRUE(TimeUtility::CheckExpiration("2024-03-05T09:59:59.999"));
  EXPECT_FALSE(TimeUtility::CheckExpiration("2024-03-05T04:30:01Z"));  // 10:00:01 local
  // The server clock moves along with the device clock, to 10:00:02, which is past the 10:00:01
  // that had not expired a moment ago.
  Advance(2s);
  EXPECT_TRUE(TimeUtility::CheckExpiration("2024-03-05T04:30:01Z"));
  platform::log::Capture log;
  // An unreadable date counts as not expired; only the log tells it apart from a date still to
  // come.
  EXPECT_FALSE(TimeUtility::CheckExpiration("not a date"));
  EXPECT_EQ(log.count(platform::log::Level::Error), 1);

  // Day, month and year all have to match: these pairs share the day number but not the month, lie
  // two minutes apart across midnight, or differ only in the year.
  EXPECT_FALSE(TimeUtility::CheckSameDay(Local(2024, 1, 5, 10), Local(2024, 2, 5, 10)));
  EXPECT_FALSE(TimeUtility::CheckSameDay(Local(2024, 1, 5, 23, 59), Local(2024, 1, 6, 0, 1)));
  EXPECT_FALSE(TimeUtility::CheckSameDay(Local(2023, 1, 5), Local(2024, 1, 5)));
  EXPECT_TRUE(TimeUtility::CheckSameDay(Local(2024, 1, 5, 0, 0), Local(2024, 1, 5, 23, 59, 59)));
}

TEST_F(TimeUtilityTest, UtcOffsetIsTheHoursOfTheStandardOffset) {
  EXPECT_EQ(TimeUtility::GetUtcOffset(), 5);
  ASSERT_TRUE(TimeUtility::SetDeviceTimeZone("America/St_Johns"));
  // The offset there is -03:30, and its half hour is cut toward zero, giving -3 and not -4.
  EXPECT_EQ(TimeUtility::GetUtcOffset(), -3);
  platform::log::Capture log;
  EXPECT_FALSE(TimeUtility::SetDeviceTimeZone("Nowhere/Special"));
  // A refused zone name leaves the former zone in force.
  EXPECT_EQ(TimeUtility::GetUtcOffset(), -3);
}

TEST_F(TimeUtilityTest, DatesWithDictionaryPatterns) {
  const DateTime t = Local(2024, 3, 5, 14, 7, 9, 45);
  EXPECT_EQ(TimeUtility::FormatShowTime(t), "Mar 5, 2024");
  EXPECT_EQ(TimeUtility::FormatShowTimeNormal(t), "2024/03/05 14:07");
  struct Case {
    const char* pattern;
    const char* culture;
    const char* expected;
  };
  // A lone letter such as d or D selects a whole standard date format, while %d asks for just the
  // day number. Quoted or backslashed text is copied as it stands.
  const Case cases[] = {
      {"yyyy-MM-dd HH:mm:ss.fff", "en-US", "2024-03-05 14:07:09.045"},
      {"h:mm tt", "en-US", "2:07 PM"},
      {"dddd, MMMM d", "en-US", "Tuesday, March 5"},
      {"ddd dd/MM/yy", "en-US", "Tue 05/03/24"},
      {"'Day' d \\d", "en-US", "Day 5 d"},
      {"%d", "en-US", "5"},
      {"HH:mm:ss.FFF", "en-US", "14:07:09.045"},
      {"HH:mm:ss.FFF", "", "14:07:09.045"},
      {"zzz", "en-US", "+05:30"},
      {"D", "en-US", "Tuesday, March 5, 2024"},
      {"d", "en-US", "3/5/2024"},
      {"d MMMM yyyy", "fr-FR", "5 mars 2024"},
      {"dddd", "de-DE", "Dienstag"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeUtility::FormatDateTime(t, c.pattern, c.culture), c.expected) << c.pattern;
  }
  // FFF drops trailing zeros. With no milliseconds at all the decimal point goes too, so the text
  // is 09 and not "09.".
  EXPECT_EQ(TimeUtility::FormatDateTime(Local(2024, 3, 5, 14, 7, 9), "ss.FFF", ""), "09");
  platform::log::Capture log;
  // An unknown culture is logged but still gives English text; an unknown lone format letter gives
  // an empty text.
  EXPECT_EQ(TimeUtility::FormatDateTime(t, "MMM d", "xx-Unknown-Culture"), "Mar 5");
  EXPECT_TRUE(log.contains("is not known"));
  EXPECT_EQ(TimeUtility::FormatDateTime(t, "Q", "en-US"), "");
}

TEST_F(TimeUtilityTest, CommentTimeAgoTextsAcrossDayBoundaries) {
  // The comment was sent at 23:30 local; the server clock equals the device clock (2 s ahead).
  StartAt(Utc(2024, 3, 5, 18, 0));  // 23:30 local
  ASSERT_TRUE(TimeUtility::SetServerTime("2024-03-05T23:29:58"));
  const char* sent = "2024-03-05T18:00:00Z";
  struct Step {
    std::chrono::seconds advanceBy;
    const char* expected;
  };
  // Each step adds to the ones before it, so the order matters: 59 s plus 1 s makes the first full
  // minute, and the last 1 min completes 7 × 24 h. Several pairs sit just below and exactly on a
  // threshold, which pins where the unit changes.
  const Step steps[] = {
      {0s, "Just now"},
      {59s, "Just now"},
      {1s, "1 minute ago"},  // 23:31
      {29min, "30 minutes ago"},  // 00:00 the next day: still minutes
      {29min + 59s, "59 minutes ago"},
      {1s, "1 hour ago"},
      {22h + 59min, "23 hours ago"},
      {1min, "1 day ago"},  // a whole day has passed, not a calendar day
      {24h, "2 days ago"},
      {4 * 24h + 23h + 59min, "6 days ago"},
      {1min, "Mar 5, 2024"},  // 7 days: the date
  };
  for (const Step& step : steps) {
    Advance(step.advanceBy);
    EXPECT_EQ(UIUtility::FormatCommentShowTime(sent), step.expected)
        << "after " << step.advanceBy.count() << " s";
  }
  // A send time in the future reads "Just now"; an unreadable one gives nothing.
  EXPECT_EQ(UIUtility::FormatCommentShowTime("2030-01-01T00:00:00Z"), "Just now");
  platform::log::Capture log;
  EXPECT_EQ(UIUtility::FormatCommentShowTime("garbage"), "");
}

}  // namespace
