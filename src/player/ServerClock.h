// The server-corrected clock and the date texts of the player's periods.
//
// The server's time is held as an offset to the local clock: once a server answer tells the time,
// GetServerTime() is the local now plus that offset, else the local now. The offset and the local
// clock are TimeUtility's (its server time and device clock), read here as system time points; the
// local clock can be replaced (tests drive it from a manual clock).
//
// Date texts are ISO 8601: a date, optionally a time ("T" or a blank between), optionally
// fractions of a second and a zone ("Z", "+hh:mm", "+hhmm" or "+hh"). A text without a zone is a
// local time.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Quorvel {

class ServerClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Source = std::function<TimePoint()>;

  // The local wall clock.
  static TimePoint LocalNow();
  // Replaces the local wall clock; none restores the system clock.
  static void SetLocalClockSource(Source source);

  // Takes the server's time from an answer: the offset becomes the server's time plus 2 seconds
  // minus the local now.
  static void SetServerTime(TimePoint serverTime);
  // Sets the offset directly.
  static void SetServerTimeOffset(std::chrono::milliseconds offset);
  static bool HasServerTime();
  static std::chrono::milliseconds ServerTimeOffset();
  // The local now plus the offset once the server's time is known, else the local now.
  static TimePoint GetServerTime();
  // Forgets the server's time (the offset becomes 0).
  static void ResetServerTime();
};

// Reads an ISO 8601 date text (see above); none when the text is not one. This is not
// TimeUtility::ParseDateTime: the two read different sets of texts (this one also takes a
// lower-case "t", the year 0000 and zones up to 23 hours; it refuses a zone after a bare date and
// trailing line breaks), and it reads a text without a zone in the system's time zone.
std::optional<ServerClock::TimePoint> ParseDateTime(std::string_view text);

// Writes a time as ISO 8601 in universal time with its offset: "2024-03-01T04:05:06+00:00".
std::string FormatDateTimeIso8601(ServerClock::TimePoint time);

// The day of the year (1 to 366) of a time in the local time zone.
int LocalDayOfYear(ServerClock::TimePoint time);

}  // namespace Quorvel
