// Small helpers the files of the activity component share: the settings, the server clock, the
// time texts of the activity rows, numbers inside an activity's JSON and events fired later.
#pragma once

#include "shell/GameEntry.h"
#include "ui/TimeUtility.h"

#include "platform/core/SettingsStore.h"
#include "platform/framework/Event.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace Quorvel::activity_kit {

inline platform::SettingsStore* Settings() { return GameEntry::Setting(); }

inline std::int64_t ServerNowMs() { return TimeUtility::GetServerTimestamp(); }

// "2026-12-28 10:00:00+00:00": the text the activity rows and the stored ends use.
inline std::string FormatSpacedTime(std::int64_t epochMs) {
  using namespace std::chrono;
  // Rounds down for times before 1970 too: -1 ms becomes (-1 - 999) / 1000 = -1 s, which prints as
  // 1969-12-31 23:59:59. Plain division would round toward zero and give 1970.
  const sys_seconds at{seconds{epochMs >= 0 ? epochMs / 1000 : (epochMs - 999) / 1000}};
  const sys_days day = floor<days>(at);
  const year_month_day date{day};
  const hh_mm_ss<seconds> time{at - day};
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02d:%02d:%02d+00:00", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return buffer;
}

// Empty text and text that does not parse both come back as nullopt, so a caller can treat "no
// time" and "bad time" alike.
inline std::optional<std::int64_t> ParseTimeMs(const std::string& text) {
  if (text.empty()) return std::nullopt;
  const std::optional<DateTime> parsed = TimeUtility::ParseDateTime(text);
  if (!parsed) return std::nullopt;
  return TimeUtility::GetTimestamp(*parsed);
}

// Takes a number, or a string that is an integer from its first character to its last. "12" gives
// 12, while "12a", " 12", an overflowing value, null or a bool gives the fallback.
inline int IntUnder(const nlohmann::json& json, const char* key, int fallback = 0) {
  if (!json.is_object() || !json.contains(key)) return fallback;
  const nlohmann::json& value = json[key];
  if (value.is_number()) return value.get<int>();
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    int out = fallback;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character it can't use and still reports success, so the end
    // pointer must be checked too. Without that, "12a" would count as 12.
    if (ec == std::errc() && ptr == text.data() + text.size()) return out;
  }
  return fallback;
}

// The event is dropped silently once the event component is gone, so callers need no check of
// their own during shutdown.
inline void FireLater(void* sender, platform::Ref<platform::GameEventArgs> args) {
  if (platform::EventComponent* events = GameEntry::Event()) events->Fire(sender, std::move(args));
}

}  // namespace Quorvel::activity_kit
