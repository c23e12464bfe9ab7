/*
 * Supplies the server's time, which can be real, shifted or frozen, and turns epoch seconds into
 * ISO text, back again, and into app days. The clock's mode and its two values share one mutex,
 * since setters may run while other threads ask for the time. The date functions hold no state and
 * work on whole days since 1970-01-01 plus a second of the day. They split with floorDiv so that
 * times before 1970 or shifted by a negative zone land on the right day.
 */
#include "server/Clock.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace server {

namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, so January and February belong to the year before and the leap
  // day falls at its end, where it shifts no other month.
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era is 400 years or 146097 days, and 719468 moves the origin from 0000-03-01 to 1970-01-01.
  // For 2000-03-01 the era is 5 and doe is 0, which gives 730485 - 719468 = 11017.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Inverse of daysFromCivil, with the same March-based year and 400-year eras; the results go out
// through y, m and d.
void civilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // The leap days are taken out before dividing by 365. The last term matters on an era's final
  // day: 146096 - 100 + 4 - 1 gives year 399, where without the 1 it would be 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  // mp counts from March as 0, so 10 and 11 are January and February, which the next line moves
  // into the following civil year.
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2 ? 1 : 0;
}

bool readNumber(std::string_view text, std::size_t pos, std::size_t count, int& out) {
  if (pos + count > text.size()) return false;
  // from_chars alone would accept a minus sign and stop quietly at the first non-digit, so each
  // character is checked beforehand.
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  const auto result = std::from_chars(text.data() + pos, text.data() + pos + count, out);
  return result.ec == std::errc();
}

}  // namespace

std::int64_t ServerClock::floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  // C++ division truncates toward zero; an inexact quotient with differing signs is one too high.
  // For -1 / 86400 it is 0 and becomes -1. b must not be 0.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

std::int64_t ServerClock::nowMs() const {
  const auto system = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  // The lock makes the mode and its value belong together; a setter can't change one between the
  // two reads.
  std::lock_guard lock(m_mutex);
  switch (m_mode) {
    case Mode::Real:
      return system;
    case Mode::Offset:
      return system + m_offsetMs;
    case Mode::Fixed:
      return m_fixedMs;
  }
  return system;
}

void ServerClock::setReal() {
  std::lock_guard lock(m_mutex);
  m_mode = Mode::Real;
  m_offsetMs = 0;
}

void ServerClock::setOffsetMs(std::int64_t offsetMs) {
  std::lock_guard lock(m_mutex);
  m_mode = Mode::Offset;
  m_offsetMs = offsetMs;
}

void ServerClock::setFixedMs(std::int64_t epochMs) {
  std::lock_guard lock(m_mutex);
  m_mode = Mode::Fixed;
  // The offset is left as it was, so offsetMs() still reports the last one set while the clock is
  // fixed.
  m_fixedMs = epochMs;
}

ServerClock::Mode ServerClock::mode() const {
  std::lock_guard lock(m_mutex);
  return m_mode;
}

std::int64_t ServerClock::offsetMs() const {
  std::lock_guard lock(m_mutex);
  return m_offsetMs;
}

std::string formatIsoUtc(std::int64_t epochSeconds) {
  const std::int64_t days = ServerClock::floorDiv(epochSeconds, 86400);
  const std::int64_t secondsOfDay = epochSeconds - days * 86400;
  std::int64_t y = 0;
  unsigned m = 0;
  unsigned d = 0;
  civilFromDays(days, y, m, d);
  // The template below has room for exactly four year digits, so other years take the slower
  // snprintf path.
  if (y < 0 || y > 9999) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02lld:%02lld:%02lld+00:00", static_cast<long long>(y), m, d,
                  static_cast<long long>(secondsOfDay / 3600), static_cast<long long>((secondsOfDay / 60) % 60),
                  static_cast<long long>(secondsOfDay % 60));
    return buffer;
  }
  // Every answer carries the server time: the common years are written digit by digit.
  std::string text = "0000-00-00T00:00:00+00:00";
  const auto put = [&text](std::size_t at, std::int64_t value, int digits) {
    // Digits are written from the right, so shorter values keep their leading zeros.
    for (int i = digits - 1; i >= 0; --i, value /= 10)
      text[at + static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
  };
  put(0, y, 4);
  put(5, m, 2);
  put(8, d, 2);
  put(11, secondsOfDay / 3600, 2);
  put(14, (secondsOfDay / 60) % 60, 2);
  put(17, secondsOfDay % 60, 2);
  return text;
}

std::string formatIsoZoned(std::int64_t epochSeconds, std::int64_t utcOffset) {
  const std::int64_t local = epochSeconds + utcOffset;
  const std::int64_t days = ServerClock::floorDiv(local, 86400);
  const std::int64_t secondsOfDay = local - days * 86400;
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
  // The offset is made positive first, as the sign is printed separately and division would
  // otherwise give negative parts. Epoch 0 at -19800 prints 1969-12-31T18:30:00-05:30.
  const std::int64_t offsetMinutes = (utcOffset < 0 ? -utcOffset : utcOffset) / 60;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02lld:%02lld:%02lld%c%02lld:%02lld", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<long long>(secondsOfDay / 3600), static_cast<long long>((secondsOfDay / 60) % 60),
                static_cast<long long>(secondsOfDay % 60), utcOffset < 0 ? '-' : '+',
                static_cast<long long>(offsetMinutes / 60), static_cast<long long>(offsetMinutes % 60));
  return buffer;
}

std::optional<std::int64_t> parseIsoSeconds(std::string_view text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The length test must come first, since it guards the fixed positions read after it.
  if (text.size() < 19 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') ||
      text[13] != ':' || text[16] != ':')
    return std::nullopt;
  if (!readNumber(text, 0, 4, year) || !readNumber(text, 5, 2, month) || !readNumber(text, 8, 2, day) ||
      !readNumber(text, 11, 2, hour) || !readNumber(text, 14, 2, minute) || !readNumber(text, 17, 2, second))
    return std::nullopt;
  // Second 60 is allowed for leap seconds and counts as second 0 of the next minute.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  std::size_t pos = 19;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
  }
  // Text without a zone is read as UTC. A fraction has been skipped by now, so it is dropped, not
  // rounded.
  std::int64_t offset = 0;
  if (pos < text.size()) {
    if (text[pos] == 'Z' && pos + 1 == text.size()) {
      ++pos;
    } else if ((text[pos] == '+' || text[pos] == '-') && pos + 6 == text.size() && text[pos + 3] == ':') {
      int oh = 0, om = 0;
      if (!readNumber(text, pos + 1, 2, oh) || !readNumber(text, pos + 4, 2, om)) return std::nullopt;
      offset = (oh * 3600 + om * 60) * (text[pos] == '-' ? -1 : 1);
      pos += 6;
    } else {
      return std::nullopt;
    }
  }
  if (pos != text.size()) return std::nullopt;
  const std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  // The offset is subtracted because the text holds local time: 1970-01-01T02:00:00+02:00 gives
  // 7200 - 7200 = 0.
  return days * 86400 + hour * 3600 + minute * 60 + second - offset;
}

std::int64_t playerZoneOffset(std::int64_t sentSeconds) {
  constexpr std::int64_t kWidest = 14 * 3600;
  constexpr std::int64_t kQuarterHour = 900;
  // A rejected offset becomes UTC instead of an error: 20700 (5:45) passes, 20000 is no whole
  // quarter hour and gives 0.
  if (sentSeconds < -kWidest || sentSeconds > kWidest || sentSeconds % kQuarterHour != 0) return 0;
  return sentSeconds;
}

std::int64_t appDay(std::int64_t epochSeconds, std::int64_t utcOffsetSeconds) {
  // The day turns at 05:00 in the player's zone. At offset 0, second 17999 is still day -1 and
  // 18000 starts day 0.
  return ServerClock::floorDiv(epochSeconds + utcOffsetSeconds - 5 * 3600, 86400);
}

}  // namespace server
