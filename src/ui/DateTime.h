// A calendar date and time of day with microsecond resolution that also records whether it is
// local time, universal time or unmarked, and the signed time span between two of them.
//
// A date-time is its wall reading: the microseconds since 1970-01-01 00:00:00 of its own clock.
// Differences and comparisons use the wall readings only, whatever the kinds; conversions
// between local and universal time go through TimeUtility, which knows the device's zone.
#pragma once

#include <chrono>
#include <cstdint>

namespace Quorvel {

enum class DateTimeKind { Unspecified, Utc, Local };

using TimeSpan = std::chrono::microseconds;

struct DateTime {
  std::chrono::microseconds wall{0};
  DateTimeKind kind = DateTimeKind::Unspecified;

  // No range checks: the parts must name a real date and time.
  static constexpr DateTime Make(int year, int month, int day, int hour = 0, int minute = 0,
                                 int second = 0, int millisecond = 0,
                                 DateTimeKind kind = DateTimeKind::Unspecified) {
    using namespace std::chrono;
    const sys_days date = year_month_day{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
    const auto time = hours{hour} + minutes{minute} + seconds{second} + milliseconds{millisecond};
    return {duration_cast<microseconds>(date.time_since_epoch()) + time, kind};
  }

  constexpr std::chrono::year_month_day Date() const {
    return std::chrono::year_month_day{
        std::chrono::floor<std::chrono::days>(std::chrono::sys_time<std::chrono::microseconds>(wall))};
  }
  // The time since midnight.
  constexpr std::chrono::microseconds TimeOfDay() const {
    return wall - std::chrono::floor<std::chrono::days>(wall);
  }
  constexpr int Year() const { return static_cast<int>(Date().year()); }
  constexpr int Month() const { return static_cast<int>(static_cast<unsigned>(Date().month())); }
  constexpr int Day() const { return static_cast<int>(static_cast<unsigned>(Date().day())); }
  // 0 is Sunday.
  constexpr int DayOfWeek() const {
    return static_cast<int>(std::chrono::weekday{std::chrono::sys_days{Date()}}.c_encoding());
  }
  constexpr int Hour() const {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::hours>(TimeOfDay()).count());
  }
  constexpr int Minute() const {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::minutes>(TimeOfDay()).count() % 60);
  }
  constexpr int Second() const {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::seconds>(TimeOfDay()).count() % 60);
  }
  // The microseconds within the second.
  constexpr std::int64_t Microsecond() const { return TimeOfDay().count() % 1000000; }

  constexpr DateTime operator+(TimeSpan span) const { return {wall + span, kind}; }
  constexpr DateTime operator-(TimeSpan span) const { return {wall - span, kind}; }
  constexpr TimeSpan operator-(const DateTime& other) const { return wall - other.wall; }
  friend constexpr bool operator==(const DateTime& a, const DateTime& b) { return a.wall == b.wall; }
  friend constexpr auto operator<=>(const DateTime& a, const DateTime& b) { return a.wall <=> b.wall; }
};

// The parts of a time span, each truncated toward zero and carrying the span's sign.
constexpr std::int64_t WholeDays(TimeSpan span) {
  return std::chrono::duration_cast<std::chrono::days>(span).count();
}
constexpr std::int64_t HoursPart(TimeSpan span) {
  return std::chrono::duration_cast<std::chrono::hours>(span).count() % 24;
}
constexpr std::int64_t MinutesPart(TimeSpan span) {
  return std::chrono::duration_cast<std::chrono::minutes>(span).count() % 60;
}

}  // namespace Quorvel
