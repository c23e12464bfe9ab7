// Failed password logins, counted per account and per device. After a few failures each further
// one makes the key wait longer before the next try (1 s, 2 s, 4 s ... up to 15 minutes); a key
// is forgotten a day after its last failure, and the table never holds more than a fixed number
// of keys.
//
//   LoginThrottle throttle;
//   if (const auto wait = throttle.waitFor(account, device, now)) refuse("try again in", *wait);
//   ... check the password ...
//   ok ? throttle.succeeded(account) : throttle.failed(account, device, now);
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace server {

class LoginThrottle {
 public:
  struct Policy {
    int freeFailures = 5;              // failures before any wait
    std::int64_t firstWaitSeconds = 1;  // doubled with each failure after those
    std::int64_t longestWaitSeconds = 15 * 60;
    std::int64_t forgetAfterSeconds = 24 * 3600;
    std::size_t maxKeys = 50000;
  };

  LoginThrottle() : LoginThrottle(Policy{}, Policy{10, 1, 15 * 60, 24 * 3600, 50000}) {}
  LoginThrottle(Policy accounts, Policy devices) : m_accounts{accounts, {}}, m_devices{devices, {}} {}

  // Seconds the account or device must still wait before its next try; empty when it may try.
  std::optional<std::int64_t> waitFor(std::string_view account, std::string_view device, std::int64_t now);
  // Counts a failure for both; gives the wait it sets (0 while the free failures last).
  std::int64_t failed(std::string_view account, std::string_view device, std::int64_t now);
  // A right password clears the account's failures (a device's fade with time only).
  void succeeded(std::string_view account);

 private:
  struct Entry {
    int failures = 0;
    std::int64_t lastFailure = 0;
    std::int64_t blockedUntil = 0;
  };
  struct Table {
    Policy policy;
    std::unordered_map<std::string, Entry> entries;
  };

  static std::int64_t waitIn(Table& table, std::string_view key, std::int64_t now);
  static std::int64_t fail(Table& table, std::string_view key, std::int64_t now);
  static void makeRoom(Table& table, std::int64_t now);

  std::mutex m_mutex;
  Table m_accounts;
  Table m_devices;
};

}  // namespace server
