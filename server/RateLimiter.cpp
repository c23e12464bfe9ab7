#include "server/RateLimiter.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace server {

double RateLimiter::filled(const Bucket& bucket, std::int64_t nowMs) const {
  // A clock that went back refills nothing.
  const std::int64_t elapsed = std::max<std::int64_t>(0, nowMs - bucket.atMs);
  const double refill = static_cast<double>(elapsed) / static_cast<double>(std::max<std::int64_t>(1, m_limit.refillMs));
  return std::min(static_cast<double>(m_limit.burst), bucket.allowances + refill);
}

void RateLimiter::makeRoom(std::int64_t nowMs) {
  if (m_buckets.size() < m_maxKeys) return;
  // Full buckets are as good as no bucket.
  std::erase_if(m_buckets, [&](const auto& item) { return filled(item.second, nowMs) >= m_limit.burst; });
  if (m_buckets.size() < m_maxKeys) return;
  // Else the fullest goes: it is the one nearest to being forgotten anyway.
  const auto fullest = std::max_element(m_buckets.begin(), m_buckets.end(), [&](const auto& a, const auto& b) {
    return filled(a.second, nowMs) < filled(b.second, nowMs);
  });
  m_buckets.erase(fullest);
}

std::optional<std::int64_t> RateLimiter::take(std::string_view key, std::int64_t nowMs) {
  std::lock_guard lock(m_mutex);
  if (m_limit.burst <= 0) return std::nullopt;
  auto it = m_buckets.find(std::string(key));
  if (it == m_buckets.end()) {
    makeRoom(nowMs);
    it = m_buckets.emplace(std::string(key), Bucket{static_cast<double>(m_limit.burst), nowMs}).first;
  }
  Bucket& bucket = it->second;
  bucket.allowances = filled(bucket, nowMs);
  bucket.atMs = std::max(bucket.atMs, nowMs);
  if (bucket.allowances >= 1.0) {
    bucket.allowances -= 1.0;
    return std::nullopt;
  }
  const double missing = 1.0 - bucket.allowances;
  return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(missing * static_cast<double>(m_limit.refillMs))));
}

std::int64_t steadyNowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::int64_t waitSeconds(std::int64_t waitMs) { return std::max<std::int64_t>(1, (waitMs + 999) / 1000); }

}  // namespace server
