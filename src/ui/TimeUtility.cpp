/*
 * Keeps a device clock, a time zone and an offset to the server's time, and reads, converts and
 * prints date-times with them. A date-time is a wall time in microseconds plus a kind that says
 * whether it is universal, local or unmarked, and the conversions depend on that kind. Now turns
 * the device clock into local time; SetServerTime stores how far the server is ahead of it, and
 * GetServerTime adds that again. Formatting goes through FormatDateTime, which loads a culture's
 * names once and walks the pattern run by run. Everything shares one state object.
 */
#include "ui/TimeUtility.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "shell/CompositeFormat.h"
#include "shell/LocalizationDictionary.h"

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Quorvel {

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// The range a date-time can hold: years 1 to 9999.
constexpr std::int64_t kMinMilliseconds = -62135596800000LL;
// Both ConvertUnixToDateTime overloads hold their input to this range, which also keeps the later
// factor of 1000 well inside 64 bits.
constexpr std::int64_t kMaxMilliseconds = 253402300799999LL;

// One instance serves the whole process and is used without a lock, so calls belong on one thread.
// client2ServerTime is the server's time minus the device's local time and is zero until set;
// hasServerTime tells a measured zero from no measurement.
struct State {
  TimeUtility::DeviceClock clock;
  std::unique_ptr<icu::TimeZone> zone;
  TimeSpan client2ServerTime{0};
  bool hasServerTime = false;
};

State& state() {
  static State s;
  return s;
}

icu::TimeZone& zone() {
  State& s = state();
  // The host zone is detected at first use and then kept, so a later change on the device goes
  // unnoticed until SetDeviceTimeZone is called with an empty id.
  if (!s.zone) s.zone.reset(icu::TimeZone::detectHostTimeZone());
  return *s.zone;
}

microseconds utcNow() {
  const State& s = state();
  if (s.clock) return s.clock();
  return std::chrono::duration_cast<microseconds>(
      std::chrono::system_clock::now().time_since_epoch());
}

// The zone's full offset (standard plus daylight) at a moment, given as universal or local time.
microseconds offsetAt(microseconds wall, bool wallIsLocal) {
  std::int32_t raw = 0;
  std::int32_t dst = 0;
  UErrorCode status = U_ZERO_ERROR;
  // ICU takes milliseconds as a double and returns both offsets in milliseconds. The flag decides
  // whether the value is read as local time, which matters near a daylight-saving change.
  zone().getOffset(static_cast<double>(wall.count()) / 1000.0, wallIsLocal ? 1 : 0, raw, dst,
                   status);
  // With no usable offset, local time equals universal time.
  if (U_FAILURE(status)) return microseconds{0};
  return std::chrono::duration_cast<microseconds>(milliseconds{static_cast<std::int64_t>(raw) + dst});
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' ||
                        s.front() == '\n')) {
    s.remove_prefix(1);
  }
  while (!s.empty() &&
         (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
    s.remove_suffix(1);
  }
  return s;
}

// Reads exactly `count` digits at `pos`.
bool digits(std::string_view s, std::size_t& pos, std::size_t count, int& out) {
  // On failure pos and out keep their values; callers give up at the first false.
  if (pos + count > s.size()) return false;
  int value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = s[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += count;
  out = value;
  return true;
}

int truncToInt(double value) {
  // Converting a double outside the range of int is undefined in C++, so NaN and infinities become
  // 0 and large values stop at the limits.
  if (!std::isfinite(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(value);
}

std::string format(std::string_view pattern, std::initializer_list<FormatArg> args) {
  return CompositeFormat::Format(pattern, std::span<const FormatArg>(args.begin(), args.size()))
      .value_or(std::string());
}

std::string toUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// Month and day names, and the AM and PM designators of one culture.
struct CultureNames {
  std::vector<std::string> months;       // 12 full names
  std::vector<std::string> shortMonths;  // 12 abbreviations
  std::vector<std::string> days;         // 7 full names, Sunday first
  std::vector<std::string> shortDays;    // 7 abbreviations
  std::string am = "AM";
  std::string pm = "PM";
};

// Whether ICU has data for the locale's language (it falls back to its root data otherwise).
bool hasLanguageData(const icu::Locale& locale) {
  const std::string_view language = locale.getLanguage();
  if (language.empty()) return false;
  std::int32_t count = 0;
  const icu::Locale* available = icu::Locale::getAvailableLocales(count);
  for (std::int32_t i = 0; i < count; ++i) {
    // Just the language is compared, so a known language with an unfamiliar region still passes.
    if (language == available[i].getLanguage()) return true;
  }
  return false;
}

// Appends to the lists, so names must come in with all four empty. True is returned only for a
// complete set, which lets formatCustomDate index the lists without checks.
bool loadNames(const icu::Locale& locale, CultureNames& names) {
  UErrorCode status = U_ZERO_ERROR;
  icu::DateFormatSymbols symbols(locale, status);
  if (U_FAILURE(status)) return false;
  std::int32_t count = 0;
  const icu::UnicodeString* list =
      symbols.getMonths(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
  for (std::int32_t i = 0; i < count && i < 12; ++i) names.months.push_back(toUtf8(list[i]));
  list = symbols.getMonths(count, icu::DateFormatSymbols::FORMAT,
                           icu::DateFormatSymbols::ABBREVIATED);
  for (std::int32_t i = 0; i < count && i < 12; ++i) names.shortMonths.push_back(toUtf8(list[i]));
  list = symbols.getWeekdays(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
  // ICU numbers weekdays from 1 for Sunday and leaves entry 0 unused; starting at 0 would shift
  // every day name.
  for (std::int32_t i = 1; i < count && i <= 7; ++i) names.days.push_back(toUtf8(list[i]));
  list = symbols.getWeekdays(count, icu::DateFormatSymbols::FORMAT,
                             icu::DateFormatSymbols::ABBREVIATED);
  for (std::int32_t i = 1; i < count && i <= 7; ++i) names.shortDays.push_back(toUtf8(list[i]));
  list = symbols.getAmPmStrings(count);
  if (count >= 2) {
    names.am = toUtf8(list[0]);
    names.pm = toUtf8(list[1]);
  }
  return names.months.size() == 12 && names.shortMonths.size() == 12 && names.days.size() == 7 &&
         names.shortDays.size() == 7;
}

const CultureNames& namesOf(std::string_view cultureName) {
  static std::map<std::string, CultureNames, std::less<>> cache;
  // Unknown cultures are cached under their own name too, so the error below is logged once per
  // name. The returned reference stays valid because a map does not move its entries when it
  // grows.
  if (const auto found = cache.find(cultureName); found != cache.end()) return found->second;
  CultureNames names;
  bool known = false;
  if (cultureName.empty()) {
    known = loadNames(icu::Locale::getEnglish(), names);  // the invariant culture
  } else {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(cultureName, status);
    known = U_SUCCESS(status) && !locale.isBogus() && hasLanguageData(locale) &&
            loadNames(locale, names);
  }
  if (!known) {
    platform::log::error("Culture '" + std::string(cultureName) +
                         "' is not known; dates use English names");
    // A load that failed halfway may have filled some lists, and the English names would be
    // appended behind those entries.
    names = CultureNames{};
    loadNames(icu::Locale::getEnglish(), names);
  }
  return cache.emplace(std::string(cultureName), std::move(names)).first->second;
}

std::string padded(std::int64_t value, int width) {
  // The sign is put in front of the zeros and does not count toward the width: -5 at width 2 gives
  // "-05". Longer numbers are not cut.
  std::string text = std::to_string(value < 0 ? -value : value);
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
  }
  return value < 0 ? "-" + text : text;
}

std::string offsetText(microseconds offset, int letters) {
  const std::int64_t totalMinutes = std::chrono::duration_cast<std::chrono::minutes>(offset).count();
  // The sign is taken from the total, because dividing -30 minutes by 60 gives 0 hours and would
  // lose it; the result is "-00:30".
  const char sign = totalMinutes < 0 ? '-' : '+';
  const std::int64_t magnitude = totalMinutes < 0 ? -totalMinutes : totalMinutes;
  std::string out(1, sign);
  // For 330 minutes, one letter gives "+5", two give "+05" and three or more give "+05:30".
  if (letters == 1) return out + std::to_string(magnitude / 60);
  out += padded(magnitude / 60, 2);
  if (letters >= 3) out += ":" + padded(magnitude % 60, 2);
  return out;
}

// The layouts are the same for every culture; just the names and the AM and PM texts filled in
// later differ. An empty result means that the letter is not a standard pattern.
std::string_view standardPattern(char letter) {
  switch (letter) {
    case 'd': return "M/d/yyyy";
    case 'D': return "dddd, MMMM d, yyyy";
    case 'f': return "dddd, MMMM d, yyyy h:mm tt";
    case 'F': return "dddd, MMMM d, yyyy h:mm:ss tt";
    case 'g': return "M/d/yyyy h:mm tt";
    case 'G': return "M/d/yyyy h:mm:ss tt";
    case 'm':
    case 'M': return "MMMM d";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't': return "h:mm tt";
    case 'T': return "h:mm:ss tt";
    case 'y':
    case 'Y': return "MMMM yyyy";
    default: return {};
  }
}

std::string formatCustomDate(const DateTime& t, std::string_view pattern, const CultureNames& names) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    // The length of a run of equal letters selects the form: in March "M" gives 3, "MM" gives 03,
    // "MMM" the short name and four or more the full name.
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    const int n = static_cast<int>(run);
    switch (c) {
      case 'd':
        if (n == 1) out += std::to_string(t.Day());
        else if (n == 2) out += padded(t.Day(), 2);
        else if (n == 3) out += names.shortDays[static_cast<std::size_t>(t.DayOfWeek())];
        else out += names.days[static_cast<std::size_t>(t.DayOfWeek())];
        break;
      case 'M':
        if (n == 1) out += std::to_string(t.Month());
        else if (n == 2) out += padded(t.Month(), 2);
        else if (n == 3) out += names.shortMonths[static_cast<std::size_t>(t.Month() - 1)];
        else out += names.months[static_cast<std::size_t>(t.Month() - 1)];
        break;
      case 'y':
        if (n == 1) out += std::to_string(t.Year() % 100);
        else if (n == 2) out += padded(t.Year() % 100, 2);
        else out += padded(t.Year(), n);
        break;
      case 'h': {
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        const int hour = t.Hour() % 12 == 0 ? 12 : t.Hour() % 12;
        out += n == 1 ? std::to_string(hour) : padded(hour, 2);
        break;
      }
      case 'H':
        out += n == 1 ? std::to_string(t.Hour()) : padded(t.Hour(), 2);
        break;
      case 'm':
        out += n == 1 ? std::to_string(t.Minute()) : padded(t.Minute(), 2);
        break;
      case 's':
        out += n == 1 ? std::to_string(t.Second()) : padded(t.Second(), 2);
        break;
      case 'f':
      case 'F': {
        // Microseconds give six digits and the added zero a seventh. 5000 microseconds become
        // "0050000", which "fff" cuts to "005"; runs longer than seven add nothing.
        std::string fraction = padded(t.Microsecond(), 6) + "0";
        fraction.resize(std::min<std::size_t>(run, 7));
        // The capital form drops trailing zeros. If none are left, the point before them goes as
        // well, so "ss.FFF" at exactly 7 seconds gives "07".
        if (c == 'F') {
          while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
          if (fraction.empty() && !out.empty() && out.back() == '.') out.pop_back();
        }
        out += fraction;
        break;
      }
      case 't': {
        const std::string& designator = t.Hour() < 12 ? names.am : names.pm;
        out += n == 1 ? designator.substr(0, 1) : designator;
        break;
      }
      case 'z':
        // An unmarked value is treated as local time here, whereas the 'K' case below writes
        // nothing for it.
        out += offsetText(t.kind == DateTimeKind::Utc ? microseconds{0} : offsetAt(t.wall, true), n);
        break;
      case 'K':
        if (t.kind == DateTimeKind::Utc) out += "Z";
        else if (t.kind == DateTimeKind::Local) out += offsetText(offsetAt(t.wall, true), 3);
        break;
      case 'g':
        out += "A.D.";
        break;
      case '\'':
      case '"': {
        // Quoted text is copied as it stands, and without a closing quote the rest of the pattern
        // is taken. The index is set here, so the step by run at the end of the loop has to be
        // skipped.
        const std::size_t close = pattern.find(c, i + 1);
        const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
        out.append(pattern.substr(i + 1, end - i - 1));
        i = close == std::string_view::npos ? pattern.size() : close + 1;
        continue;
      }
      case '\\':
        // The character after the backslash is taken literally; a backslash at the very end writes
        // nothing.
        if (i + 1 < pattern.size()) out.push_back(pattern[i + 1]);
        i += 2;
        continue;
      case '%':
        ++i;  // the next letter is a pattern letter on its own
        continue;
      default:
        out.append(run, c);
        break;
    }
    i += run;
  }
  return out;
}

}  // namespace

void TimeUtility::SetDeviceClock(DeviceClock clock) {
  QV_HOOK(clock);
  // An empty function brings back the system clock. A stored server offset is not measured again,
  // so GetServerTime shifts along with the clock.
  state().clock = std::move(clock);
}

bool TimeUtility::SetDeviceTimeZone(std::string_view zoneId) {
  QV_HOOK(zoneId);
  if (zoneId.empty()) {
    state().zone.reset(icu::TimeZone::detectHostTimeZone());
    return true;
  }
  const icu::UnicodeString id = icu::UnicodeString::fromUTF8(
      icu::StringPiece(zoneId.data(), static_cast<std::int32_t>(zoneId.size())));
  std::unique_ptr<icu::TimeZone> candidate(icu::TimeZone::createTimeZone(id));
  // ICU answers an id it does not know with its "unknown" zone instead of null, so a null test
  // alone would accept misspelled ids. The zone in use stays when the id is refused.
  if (!candidate || *candidate == icu::TimeZone::getUnknown()) {
    platform::log::error("Unknown time zone '" + std::string(zoneId) + "'");
    return false;
  }
  state().zone = std::move(candidate);
  return true;
}

void TimeUtility::ResetServerTimeForTests() {
  QV_HOOK();
  state().client2ServerTime = TimeSpan{0};
  state().hasServerTime = false;
}

bool TimeUtility::HasServerTime() {
  QV_HOOK();
  return state().hasServerTime;
}

void TimeUtility::SetServerTimeOffset(TimeSpan offset) {
  QV_HOOK(offset);
  state().client2ServerTime = offset;
  state().hasServerTime = true;
}

TimeSpan TimeUtility::GetServerTimeOffset() {
  QV_HOOK();
  return state().client2ServerTime;
}

std::chrono::microseconds TimeUtility::GetDeviceTime() {
  QV_HOOK();
  return utcNow();
}

bool TimeUtility::SetServerTime(std::string_view serverTime) {
  QV_HOOK(serverTime);
  const std::optional<DateTime> parsed = ParseDateTime(serverTime);
  if (!parsed) {
    platform::log::error("SetServerTime: cannot read the server time '" + std::string(serverTime) +
                         "'");
    return false;
  }
  // Two seconds are added to the time received before the offset is taken. If the server says
  // 12:00:00 while the device shows 11:59:50, the offset is 12 seconds. An unreadable text has
  // returned above, leaving the former offset in force.
  const DateTime adjusted = *parsed + std::chrono::seconds{2};
  state().client2ServerTime = adjusted - Now();
  state().hasServerTime = true;
  return true;
}

DateTime TimeUtility::GetServerTime() {
  QV_HOOK();
  const DateTime now = Now();
  return state().hasServerTime ? now + state().client2ServerTime : now;
}

std::int64_t TimeUtility::GetServerTimestamp() {
  QV_HOOK();
  // No test of hasServerTime is needed, since the offset is zero whenever that flag is false.
  return GetTimestamp(Now() + state().client2ServerTime);
}

std::int64_t TimeUtility::GetTimestamp(const DateTime& dateTime) {
  QV_HOOK(dateTime);
  // Local and unmarked values are first moved to universal time through the device's zone;
  // fractions of a millisecond are dropped.
  return std::chrono::duration_cast<milliseconds>(ToUniversalTime(dateTime).wall).count();
}

std::int64_t TimeUtility::GetTimestamp() {
  QV_HOOK();
  return std::chrono::duration_cast<milliseconds>(utcNow()).count();
}

DateTime TimeUtility::Now() {
  QV_HOOK();
  return ToLocalTime(DateTime{utcNow(), DateTimeKind::Utc});
}

std::optional<DateTime> TimeUtility::ConvertUnixToDateTime(std::string_view milliseconds) {
  QV_HOOK(milliseconds);
  std::string_view text = trim(milliseconds);
  // from_chars does not accept a leading plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be one number, so "12ab" fails at the pointer test. Decimals and
  // exponents pass: "1.5e3" is 1500 milliseconds. The finite test is needed because from_chars
  // also reads "inf" and "nan".
  if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size() ||
      !std::isfinite(value) || value < static_cast<double>(kMinMilliseconds) ||
      value > static_cast<double>(kMaxMilliseconds)) {
    platform::log::error("ConvertUnixToDateTime: '" + std::string(milliseconds) +
                         "' is not a timestamp");
    return std::nullopt;
  }
  const auto micros = static_cast<std::int64_t>(value * 1000.0);
  return ToLocalTime(DateTime{microseconds{micros}, DateTimeKind::Utc});
}

DateTime TimeUtility::ConvertUnixToDateTime(std::int64_t milliseconds) {
  QV_HOOK(milliseconds);
  // Unlike the text overload, which returns nothing, this one logs and goes on with the nearest
  // limit.
  const std::int64_t clamped = std::clamp(milliseconds, kMinMilliseconds, kMaxMilliseconds);
  if (clamped != milliseconds) {
    platform::log::error("ConvertUnixToDateTime: " + std::to_string(milliseconds) +
                         " lies outside the years 1 to 9999");
  }
  return ToLocalTime(DateTime{microseconds{clamped * 1000}, DateTimeKind::Utc});
}

std::optional<DateTime> TimeUtility::ConverISO8601timeToDatetime(std::string_view timeStr) {
  QV_HOOK(timeStr);
  if (timeStr.empty()) {
    platform::log::error("ConverISO8601timeToDatetime error timeStr is null or empty");
    // Empty input yields the current time, while unreadable input yields no value; callers that
    // test the result catch just the second case.
    return Now();
  }
  std::optional<DateTime> parsed = ParseDateTime(timeStr);
  if (!parsed) {
    platform::log::error("ConverISO8601timeToDatetime error: cannot read '" +
                         std::string(timeStr) + "'");
  }
  return parsed;
}

// Reads a date, optionally a time after "T" or a space, and optionally a zone. Seconds and their
// fraction may be left out. Without a zone the wall time is returned as written and unmarked; with
// one, the moment is converted to the device's local time. Any other trailing text makes the whole
// read fail.
std::optional<DateTime> TimeUtility::ParseDateTime(std::string_view text) {
  QV_HOOK(text);
  const std::string_view s = trim(text);
  std::size_t pos = 0;
  int year = 0;
  int month = 0;
  int day = 0;
  if (!digits(s, pos, 4, year) || pos >= s.size() || (s[pos] != '-' && s[pos] != '/')) {
    return std::nullopt;
  }
  const char separator = s[pos++];
  if (!digits(s, pos, 2, month) || pos >= s.size() || s[pos++] != separator ||
      !digits(s, pos, 2, day)) {
    return std::nullopt;
  }
  using namespace std::chrono;
  const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(day)}};
  // The calendar check refuses values such as month 13 or February 30.
  if (year < 1 || !date.ok()) return std::nullopt;

  int hour = 0;
  int minute = 0;
  int second = 0;
  std::int64_t fraction = 0;  // microseconds
  if (pos < s.size() && (s[pos] == 'T' || s[pos] == ' ')) {
    ++pos;
    if (!digits(s, pos, 2, hour) || pos >= s.size() || s[pos++] != ':' ||
        !digits(s, pos, 2, minute)) {
      return std::nullopt;
    }
    if (pos < s.size() && s[pos] == ':') {
      ++pos;
      if (!digits(s, pos, 2, second)) return std::nullopt;
      if (pos < s.size() && (s[pos] == '.' || s[pos] == ',')) {
        ++pos;
        // The first digit stands for tenths of a second, so ".25" adds 200000 and 50000
        // microseconds. After six digits the scale is 0, and further digits are read but add
        // nothing.
        std::int64_t scale = 100000;
        const std::size_t start = pos;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
          fraction += (s[pos] - '0') * scale;
          scale /= 10;
          ++pos;
        }
        if (pos == start) return std::nullopt;
      }
    }
    // Hour 24 and a leap second written as 60 are refused.
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  }
  DateTime result{duration_cast<microseconds>(sys_days{date}.time_since_epoch()) + hours{hour} +
                      minutes{minute} + seconds{second} + microseconds{fraction},
                  DateTimeKind::Unspecified};
  if (pos == s.size()) return result;

  // A zone designator: the moment is turned into local time.
  std::int64_t offsetMinutes = 0;
  if (s[pos] == 'Z' || s[pos] == 'z') {
    ++pos;
  } else if (s[pos] == '+' || s[pos] == '-') {
    const int sign = s[pos++] == '-' ? -1 : 1;
    int offsetHours = 0;
    int offsetRest = 0;
    if (!digits(s, pos, 2, offsetHours)) return std::nullopt;
    // The colon and the minutes are optional, so "+05:30", "+0530" and "+05" are all read.
    if (pos < s.size() && s[pos] == ':') ++pos;
    if (pos < s.size() && !digits(s, pos, 2, offsetRest)) return std::nullopt;
    if (offsetHours > 14 || offsetRest > 59) return std::nullopt;
    offsetMinutes = sign * (offsetHours * 60 + offsetRest);
  } else {
    return std::nullopt;
  }
  if (pos != s.size()) return std::nullopt;
  // The offset says how far the written time is ahead of universal time, so it is subtracted:
  // 10:00 at +02:00 is 08:00 universal. The kind must be set before ToLocalTime, which looks at
  // it.
  result.wall -= minutes{offsetMinutes};
  result.kind = DateTimeKind::Utc;
  return ToLocalTime(result);
}

DateTime TimeUtility::ToLocalTime(const DateTime& dateTime) {
  QV_HOOK(dateTime);
  if (dateTime.kind == DateTimeKind::Local) return dateTime;
  // An unmarked value counts as universal time here, a local one as itself.
  return DateTime{dateTime.wall + offsetAt(dateTime.wall, false), DateTimeKind::Local};
}

// Not the inverse of ToLocalTime for unmarked values. With a zone two hours ahead, an unmarked
// 10:00 becomes 08:00 universal here but 12:00 local there.
DateTime TimeUtility::ToUniversalTime(const DateTime& dateTime) {
  QV_HOOK(dateTime);
  if (dateTime.kind == DateTimeKind::Utc) return dateTime;
  // An unmarked value counts as local time here.
  return DateTime{dateTime.wall - offsetAt(dateTime.wall, true), DateTimeKind::Utc};
}

int TimeUtility::GetUtcOffset() {
  QV_HOOK();
  // The raw offset leaves out daylight saving, and the division keeps whole hours: a zone at 5:30
  // gives 5 and one at -3:30 gives -3.
  return zone().getRawOffset() / 3600000;
}

std::string TimeUtility::FormatShowTime(const DateTime& dateTime) {
  QV_HOOK(dateTime);
  const LocalizationDictionary& dictionary = LocalizationDictionary::Shared();
  const std::string pattern = dictionary.GetString("Message.DateFormat").GetValue();
  const std::string culture = dictionary.GetString("Message.CultureInfo").GetValue();
  return FormatDateTime(dateTime, pattern, culture);
}

std::string TimeUtility::FormatShowTimeNormal(const DateTime& dateTime) {
  QV_HOOK(dateTime);
  const std::string pattern =
      LocalizationDictionary::Shared().GetString("TimeFormat.Normal").GetValue();
  return FormatDateTime(dateTime, pattern, CurrentCultureName);
}

std::string TimeUtility::FormatDateTime(const DateTime& dateTime, std::string_view pattern,
                                        std::string_view cultureName) {
  QV_HOOK(dateTime, pattern, cultureName);
  const CultureNames& names = namesOf(cultureName);
  if (pattern.empty()) pattern = "G";
  // A single character is looked up as a standard pattern, so "d" means the short date. For the
  // day number alone the pattern has to be "%d", which is two characters long and goes straight to
  // formatCustomDate.
  if (pattern.size() == 1) {
    const std::string_view standard = standardPattern(pattern[0]);
    if (standard.empty()) {
      platform::log::error("FormatDateTime: '" + std::string(pattern) + "' is not a date pattern");
      return std::string();
    }
    pattern = standard;
  }
  return formatCustomDate(dateTime, pattern, names);
}

std::string TimeUtility::FormatCountdownTime(float seconds, bool withHour, bool withSeconds) {
  QV_HOOK(seconds, withHour, withSeconds);
  // Each part is truncated on its own. 3725 seconds give 1 hour, 2 minutes (125 / 60) and 5
  // seconds, shown as "01:02:05" with both flags. Without withHour the full hours are left out,
  // not added to the minutes, so the same value shows as "02:05".
  const int hours = truncToInt(static_cast<double>(seconds / 3600.0F));
  const int minutes = truncToInt(static_cast<double>(std::fmod(seconds, 3600.0F) / 60.0F));
  const int secs = truncToInt(static_cast<double>(std::fmod(seconds, 60.0F)));
  if (withHour && withSeconds) return format("{0:00}:{1:00}:{2:00}", {hours, minutes, secs});
  if (withHour) return format("{0:00}:{1:00}", {hours, minutes});
  if (withSeconds) return format("{0:00}:{1:00}", {minutes, secs});
  return format("{0:00}", {minutes});
}

std::string TimeUtility::Sec2Min(std::int64_t sec) {
  QV_HOOK(sec);
  if (sec < 0) sec = 0;
  // Rounds down to a whole minute. For 3725 that is 3720, which gives 1 hour and 62 % 60 = 2
  // minutes; the seconds come from the original value.
  const std::int64_t m = sec / 60 * 60;
  return format("{0:00}:{1:00}:{2:00}", {static_cast<long long>(m / 3600),
                                         static_cast<long long>((m / 60) % 60),
                                         static_cast<long long>(sec % 60)});
}

bool TimeUtility::CheckExpiration(std::string_view timeStr) {
  QV_HOOK(timeStr);
  const std::optional<DateTime> limit = ConverISO8601timeToDatetime(timeStr);
  // A limit that cannot be read gives false, the same answer as one not yet reached.
  if (!limit) return false;
  return GetServerTime() > *limit;
}

bool TimeUtility::CheckSameDay(const DateTime& a, const DateTime& b) {
  QV_HOOK(a, b);
  // Neither value is converted here, so both should be of the same kind: one moment can fall on
  // different dates in local and universal time.
  return a.Date() == b.Date();
}

}  // namespace Quorvel
