// The one place that says what time it is. The server is the authority on time: its current
// time arrives with the update-check reply and is kept as a fixed offset to the device's local
// clock. Also: Unix millisecond timestamps, the server's ISO-8601 texts, dates formatted with
// dictionary patterns, countdown texts, expiry and same-day tests.
//
// The device clock and the device's time zone can be replaced, so that tests drive the time.
#pragma once

#include "ui/DateTime.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Quorvel {

class TimeUtility {
 public:
  // Universal time since the Unix epoch; the system clock by default.
  using DeviceClock = std::function<std::chrono::microseconds()>;
  static void SetDeviceClock(DeviceClock clock);  // an empty clock restores the system clock
  // An IANA zone name ("Asia/Kolkata"); false (zone unchanged) for an unknown name. An empty name
  // restores the device's own zone.
  static bool SetDeviceTimeZone(std::string_view zoneId);
  // Forgets the server time: for tests only, the application never goes back.
  static void ResetServerTimeForTests();

  static bool HasServerTime();
  // The server offset itself, for the player's ServerClock, which reads the same clock through
  // system time points. Setting it marks the server time as known.
  static void SetServerTimeOffset(TimeSpan offset);
  static TimeSpan GetServerTimeOffset();
  // The device clock: universal time since the Unix epoch, without the server offset.
  static std::chrono::microseconds GetDeviceTime();
  // Keeps server time + 2 s − local now as the offset. A text the parser refuses logs an error,
  // keeps the previous offset and flag, and gives false.
  static bool SetServerTime(std::string_view serverTime);
  // The device's local now plus the server offset (kind Local).
  static DateTime GetServerTime();
  static std::int64_t GetServerTimestamp();
  // A date-time as a Unix millisecond timestamp; a value not marked universal is local time.
  static std::int64_t GetTimestamp(const DateTime& dateTime);
  // The device's now, without the server offset.
  static std::int64_t GetTimestamp();
  // The device's local now (kind Local).
  static DateTime Now();
  // A text of (fractional) milliseconds; none for a text that is not a number.
  static std::optional<DateTime> ConvertUnixToDateTime(std::string_view milliseconds);
  static DateTime ConvertUnixToDateTime(std::int64_t milliseconds);
  // An ISO-8601 date-time; one with "Z" or an offset is turned into local time. An empty text
  // logs an error and gives the device's local now; a text the parser refuses logs an error and
  // gives none.
  static std::optional<DateTime> ConverISO8601timeToDatetime(std::string_view timeStr);
  // The general date-time parser: "2024-03-05", "2024-03-05T10:20", "2024-03-05 10:20:30.125",
  // with "-" or "/" in the date, and an optional "Z", "+05:30", "+0530" or "+05".
  static std::optional<DateTime> ParseDateTime(std::string_view text);
  static DateTime ToLocalTime(const DateTime& dateTime);
  static DateTime ToUniversalTime(const DateTime& dateTime);
  // The hours of the device zone's standard offset: 5 for +05:30, -3 for -03:30.
  static int GetUtcOffset();

  // With the pattern of "Message.DateFormat" in the culture named by "Message.CultureInfo".
  static std::string FormatShowTime(const DateTime& dateTime);
  // With the pattern of "TimeFormat.Normal" in the current culture.
  static std::string FormatShowTimeNormal(const DateTime& dateTime);
  // A custom or one-letter date pattern ("yyyy-MM-dd HH:mm", "MMM d", "D") with the month and
  // day names of a culture ("en-US"); an unknown culture logs an error and uses English names.
  static std::string FormatDateTime(const DateTime& dateTime, std::string_view pattern,
                                    std::string_view cultureName);

  static std::string FormatCountdownTime(float seconds, bool withHour, bool withSeconds);
  static std::string Sec2Min(std::int64_t sec);
  // True when the server time is strictly later than the text; false (with an error logged) for
  // a text the parser refuses.
  static bool CheckExpiration(std::string_view timeStr);
  static bool CheckSameDay(const DateTime& a, const DateTime& b);

  // The culture of FormatShowTimeNormal.
  static constexpr std::string_view CurrentCultureName = "en-US";
};

}  // namespace Quorvel
