/*
 * Converts between TimeUtility's durations and system time points, and reads and writes date
 * texts. SetServerTime measures a server time against LocalNow and stores the difference through
 * SetServerTimeOffset; GetServerTime adds that difference back. The class holds no state of its
 * own, so a clock or offset set here also changes what other users of TimeUtility see.
 * ParseDateTime first reads the fields into a wall time, then turns it into a UTC instant with the
 * text's zone or, without one, the system's.
 */
#include "player/ServerClock.h"

#include "platform/patch/PatchHook.h"
#include "ui/TimeUtility.h"

#include <cstdint>
#include <ctime>
#include <utility>

namespace Quorvel {

// The offset and the local clock are TimeUtility's: this class only reads them as system time
// points, so that the player's code and the interface share one server time.

ServerClock::TimePoint ServerClock::LocalNow() {
  QV_HOOK();
  return TimePoint{} + std::chrono::duration_cast<TimePoint::duration>(TimeUtility::GetDeviceTime());
}

void ServerClock::SetLocalClockSource(Source source) {
  QV_HOOK(source);
  // An empty source must be caught here: wrapped in the lambda below it would look like a valid
  // clock and throw std::bad_function_call when read.
  if (!source) {
    TimeUtility::SetDeviceClock({});
    return;
  }
  // The lambda owns the source, so whatever the source refers to has to live until the clock is
  // replaced.
  TimeUtility::SetDeviceClock([source = std::move(source)] {
    return std::chrono::duration_cast<std::chrono::microseconds>(source().time_since_epoch());
  });
}

void ServerClock::SetServerTime(TimePoint serverTime) {
  QV_HOOK(serverTime);
  // With a local now of 100 s and a server time of 105 s the offset is 105 + 2 - 100 = 7 s, stored
  // as 7000 ms; GetServerTime then answers 107 s at that same moment.
  SetServerTimeOffset(
      std::chrono::duration_cast<std::chrono::milliseconds>(serverTime + std::chrono::seconds(2) - LocalNow()));
}

void ServerClock::SetServerTimeOffset(std::chrono::milliseconds offset) {
  QV_HOOK(offset);
  TimeUtility::SetServerTimeOffset(offset);
}

bool ServerClock::HasServerTime() {
  QV_HOOK();
  return TimeUtility::HasServerTime();
}

std::chrono::milliseconds ServerClock::ServerTimeOffset() {
  QV_HOOK();
  return std::chrono::duration_cast<std::chrono::milliseconds>(TimeUtility::GetServerTimeOffset());
}

ServerClock::TimePoint ServerClock::GetServerTime() {
  QV_HOOK();
  const TimePoint local = LocalNow();
  return TimeUtility::HasServerTime() ? local + TimeUtility::GetServerTimeOffset() : local;
}

void ServerClock::ResetServerTime() {
  QV_HOOK();
  TimeUtility::ResetServerTimeForTests();
}

namespace {

// Reads exactly `count` decimal digits at `pos`.
bool readDigits(std::string_view text, std::size_t& pos, std::size_t count, int& value) {
  // On failure neither pos nor value changes. Signs and blanks are refused, and a further digit is
  // left for the caller, whose separator check then rejects it.
  if (pos + count > text.size()) return false;
  int v = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  value = v;
  pos += count;
  return true;
}

std::int64_t daysFromCivil(int y, unsigned m, unsigned d) {
  // Counts days from 1970-01-01, negative before it: 2024-03-01 gives 19783. The date has to be
  // valid already, which ParseDateTime checks with date.ok().
  const std::chrono::sys_days days = std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d};
  return days.time_since_epoch().count();
}

// Seconds east of UTC of the local zone at a UTC instant.
long localOffsetAt(std::time_t instant) {
  std::tm local{};
  // An instant that cannot be converted counts as UTC.
  if (localtime_r(&instant, &local) == nullptr) return 0;
  return local.tm_gmtoff;
}

}  // namespace

std::optional<ServerClock::TimePoint> ParseDateTime(std::string_view text) {
  QV_HOOK(text);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  std::size_t pos = 0;
  int year = 0;
  int month = 0;
  int day = 0;
  if (!readDigits(text, pos, 4, year)) return std::nullopt;
  if (pos >= text.size() || (text[pos] != '-' && text[pos] != '/')) return std::nullopt;
  const char dateSeparator = text[pos++];
  if (!readDigits(text, pos, 2, month)) return std::nullopt;
  // Both separators must match: "2024/03/01" is read, "2024-03/01" is not.
  if (pos >= text.size() || text[pos] != dateSeparator) return std::nullopt;
  ++pos;
  if (!readDigits(text, pos, 2, day)) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  // Two digits allow values such as month 13 or 30 February; they are refused here, before the day
  // count relies on them.
  if (!date.ok()) return std::nullopt;

  int hour = 0;
  int minute = 0;
  int second = 0;
  std::int64_t nanos = 0;
  bool hasZone = false;
  long zoneSeconds = 0;
  if (pos < text.size()) {
    if (text[pos] != 'T' && text[pos] != 't' && text[pos] != ' ') return std::nullopt;
    ++pos;
    if (!readDigits(text, pos, 2, hour)) return std::nullopt;
    if (pos >= text.size() || text[pos] != ':') return std::nullopt;
    ++pos;
    if (!readDigits(text, pos, 2, minute)) return std::nullopt;
    if (pos < text.size() && text[pos] == ':') {
      ++pos;
      if (!readDigits(text, pos, 2, second)) return std::nullopt;
      if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
        ++pos;
        // The first fraction digit is worth 100,000,000 ns and each further one a tenth of that:
        // ".25" gives 200,000,000 + 50,000,000. After nine digits the scale is 0, so further
        // digits are consumed but add nothing.
        std::int64_t scale = 100000000;
        std::size_t digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
          if (scale > 0) {
            nanos += (text[pos] - '0') * scale;
            scale /= 10;
          }
          ++pos;
          ++digits;
        }
        if (digits == 0) return std::nullopt;
      }
    }
    // An hour of 24 and a leap second of 60 are refused too.
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    if (pos < text.size()) {
      const char z = text[pos];
      if (z == 'Z' || z == 'z') {
        ++pos;
        hasZone = true;
      } else if (z == '+' || z == '-') {
        ++pos;
        int zh = 0;
        int zm = 0;
        if (!readDigits(text, pos, 2, zh)) return std::nullopt;
        if (pos < text.size() && text[pos] == ':') ++pos;
        if (pos < text.size() && !readDigits(text, pos, 2, zm)) return std::nullopt;
        if (zh > 23 || zm > 59) return std::nullopt;
        // Seconds east of UTC: "+05:30" gives 19800 and "-05:30" gives -19800.
        zoneSeconds = (z == '-' ? -1L : 1L) * (zh * 3600L + zm * 60L);
        hasZone = true;
      }
    }
    // Anything left over, such as a second zone or trailing words, makes the whole text invalid.
    if (pos != text.size()) return std::nullopt;
  }

  const std::int64_t wallSeconds = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
                                   hour * 3600LL + minute * 60LL + second;
  std::int64_t utcSeconds = 0;
  if (hasZone) {
    // East of UTC the wall clock is ahead, so the offset is subtracted: 2024-03-01T04:05:06+05:30
    // becomes 22:35:06 UTC on 29 February.
    utcSeconds = wallSeconds - zoneSeconds;
  } else {
    // A local time: find the instant whose local reading is this wall time (two passes settle
    // the offset around a change of summer time).
    std::int64_t guess = wallSeconds - localOffsetAt(static_cast<std::time_t>(wallSeconds));
    // The first pass looks up the offset as if the wall time were UTC. Where clocks go from UTC+1
    // to UTC+2 at 01:00 UTC, a wall time of 01:30 that day first gets +2 and the guess 23:30; the
    // offset there is +1, which gives the right 00:30 UTC.
    guess = wallSeconds - localOffsetAt(static_cast<std::time_t>(guess));
    utcSeconds = guess;
  }
  return ServerClock::TimePoint{} + std::chrono::duration_cast<ServerClock::TimePoint::duration>(
                                        std::chrono::seconds(utcSeconds) + std::chrono::nanoseconds(nanos));
}

std::string FormatDateTimeIso8601(ServerClock::TimePoint time) {
  QV_HOOK(time);
  // Floor rather than a cast, which rounds towards zero: half a second before 1970 must become
  // 23:59:59 of 1969-12-31, not midnight of 1970-01-01. Flooring to days likewise keeps the time
  // of day from being negative. Fractions of a second are dropped.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
  const auto days = std::chrono::floor<std::chrono::days>(seconds);
  const std::chrono::year_month_day date{days};
  const std::chrono::hh_mm_ss<std::chrono::seconds> clock{seconds - days};
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d+00:00", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return buffer;
}

int LocalDayOfYear(ServerClock::TimePoint time) {
  QV_HOOK(time);
  const std::time_t instant = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  // A time that cannot be converted counts as day 1.
  if (localtime_r(&instant, &local) == nullptr) return 1;
  // tm_yday starts at 0, so 1 March of a leap year is 31 + 29 + 1 = 61.
  return local.tm_yday + 1;
}

}  // namespace Quorvel
