// How fast one client may do a thing (open accounts, make or resolve short links): a bucket of
// allowances per key that refills one allowance at a time. A key with an empty bucket waits for
// the next allowance; a key whose bucket has filled up again is forgotten, and the table never
// holds more than a fixed number of keys.
//
//   RateLimiter accounts({3, 20 * 60 * 1000});   // 3 at once, then one every 20 minutes
//   if (const auto wait = accounts.take(clientAddress, steadyMs)) refuse("try again in", *wait);
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace server {

struct RateLimit {
  int burst = 0;                  // allowances a key starts with; 0 or less: no limit
  std::int64_t refillMs = 60000;  // one more allowance after each of these, up to burst
};

class RateLimiter {
 public:
  explicit RateLimiter(RateLimit limit, std::size_t maxKeys = 50000) : m_limit(limit), m_maxKeys(maxKeys) {}

  // Takes an allowance for the key: empty when there was one, else the milliseconds until the
  // next (nothing is taken then).
  std::optional<std::int64_t> take(std::string_view key, std::int64_t nowMs);

 private:
  struct Bucket {
    double allowances = 0;
    std::int64_t atMs = 0;
  };
  // The bucket's allowances at nowMs.
  double filled(const Bucket& bucket, std::int64_t nowMs) const;
  void makeRoom(std::int64_t nowMs);

  mutable std::mutex m_mutex;
  RateLimit m_limit;
  std::size_t m_maxKeys;
  std::unordered_map<std::string, Bucket> m_buckets;
};

// Milliseconds of a clock that only goes forward (the limits run on it, whatever the server's
// own clock is set to).
std::int64_t steadyNowMs();

// Whole seconds to wait, rounded up (at least 1), for a client's message.
std::int64_t waitSeconds(std::int64_t waitMs);

}  // namespace server
