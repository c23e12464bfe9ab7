/*
 * Turns failed logins into waits using two tables, one keyed by account and one by device, each
 * under its own policy. The public methods take m_mutex and hand a table to the static helpers,
 * which do not lock, so a helper may run only while that lock is held. Times are seconds supplied
 * by the caller.
 */
#include "server/LoginThrottle.h"

#include <algorithm>

namespace server {

std::int64_t LoginThrottle::waitIn(Table& table, std::string_view key, std::int64_t now) {
  if (key.empty()) return 0;
  const auto it = table.entries.find(std::string(key));
  if (it == table.entries.end()) return 0;
  return std::max<std::int64_t>(0, it->second.blockedUntil - now);
}

std::int64_t LoginThrottle::fail(Table& table, std::string_view key, std::int64_t now) {
  if (key.empty()) return 0;
  auto it = table.entries.find(std::string(key));
  if (it == table.entries.end()) {
    makeRoom(table, now);
    it = table.entries.emplace(std::string(key), Entry{}).first;
  }
  Entry& entry = it->second;
  if (entry.failures > 0 && now - entry.lastFailure >= table.policy.forgetAfterSeconds) entry = Entry{};
  ++entry.failures;
  entry.lastFailure = now;
  const int over = entry.failures - table.policy.freeFailures;
  if (over <= 0) return 0;
  std::int64_t wait = table.policy.firstWaitSeconds;
  // With 5 free failures the 6th gives over = 1 and 1 s, the 8th 4 s, and the 16th 1024 s, cut to
  // 900 below. Stopping at the cap also keeps the doubling from overflowing.
  for (int i = 1; i < over && wait < table.policy.longestWaitSeconds; ++i) wait *= 2;
  wait = std::min(wait, table.policy.longestWaitSeconds);
  entry.blockedUntil = now + wait;
  return wait;
}

void LoginThrottle::makeRoom(Table& table, std::int64_t now) {
  if (table.entries.size() < table.policy.maxKeys) return;
  std::erase_if(table.entries, [&](const auto& item) {
    return now - item.second.lastFailure >= table.policy.forgetAfterSeconds && item.second.blockedUntil <= now;
  });
  if (table.entries.size() < table.policy.maxKeys) return;
  // Still full after the forgotten keys went, so the key whose last failure is furthest back gives
  // way.
  const auto oldest = std::min_element(table.entries.begin(), table.entries.end(), [](const auto& a, const auto& b) {
    return a.second.lastFailure < b.second.lastFailure;
  });
  table.entries.erase(oldest);
}

std::optional<std::int64_t> LoginThrottle::waitFor(std::string_view account, std::string_view device,
                                                   std::int64_t now) {
  std::lock_guard lock(m_mutex);
  const std::int64_t wait = std::max(waitIn(m_accounts, account, now), waitIn(m_devices, device, now));
  if (wait <= 0) return std::nullopt;
  return wait;
}

std::int64_t LoginThrottle::failed(std::string_view account, std::string_view device, std::int64_t now) {
  std::lock_guard lock(m_mutex);
  // std::max evaluates both arguments, so the failure is counted in both tables whichever wait is
  // longer.
  return std::max(fail(m_accounts, account, now), fail(m_devices, device, now));
}

void LoginThrottle::succeeded(std::string_view account) {
  std::lock_guard lock(m_mutex);
  m_accounts.entries.erase(std::string(account));
}

}  // namespace server
