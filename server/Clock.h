// The server's clock. Normally the system clock; tests may shift it by an offset or fix it at an
// instant. Every time the server reports or compares goes through it.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace server {

class ServerClock {
 public:
  enum class Mode { Real, Offset, Fixed };

  // Milliseconds since the Unix epoch.
  std::int64_t nowMs() const;
  std::int64_t nowSeconds() const { return floorDiv(nowMs(), 1000); }

  void setReal();
  void setOffsetMs(std::int64_t offsetMs);
  void setFixedMs(std::int64_t epochMs);
  Mode mode() const;
  std::int64_t offsetMs() const;

  static std::int64_t floorDiv(std::int64_t a, std::int64_t b);

 private:
  mutable std::mutex m_mutex;
  Mode m_mode = Mode::Real;
  std::int64_t m_offsetMs = 0;
  std::int64_t m_fixedMs = 0;
};

// "2024-05-01T10:00:00+00:00": ISO 8601 in UTC with an explicit offset.
std::string formatIsoUtc(std::int64_t epochSeconds);
// "2026-12-28T10:00:00+01:00": the instant as a player's clock reads it, with that player's offset.
std::string formatIsoZoned(std::int64_t epochSeconds, std::int64_t utcOffset);
// Reads "YYYY-MM-DDTHH:MM:SS" with an optional fraction and "Z" or "+HH:MM"/"-HH:MM" (no zone:
// UTC). Empty when the text is not of that form.
std::optional<std::int64_t> parseIsoSeconds(std::string_view text);

// The zone the server keeps for a player, from the standard offset a client sent when the player
// was first seen: real zones lie within 14 hours of UTC in whole quarter hours; anything else is
// taken as UTC.
std::int64_t playerZoneOffset(std::int64_t sentSeconds);

// The app day of an instant for a player whose standard offset from UTC is utcOffsetSeconds:
// days turn at 05:00 local time.
std::int64_t appDay(std::int64_t epochSeconds, std::int64_t utcOffsetSeconds);

}  // namespace server
