// The rate limiter: a key's allowances run out and come back one at a time; keys are apart; a
// clock that goes back gives nothing back.
#include <gtest/gtest.h>

#include <string>

#include "server/RateLimiter.h"

namespace {

using server::RateLimiter;

TEST(RateLimiter, AllowancesRunOutAndComeBackOneAtATime) {
  RateLimiter limiter({3, 1000});
  const std::int64_t t = 5'000'000;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(limiter.take("a", t)) << i;
  EXPECT_EQ(limiter.take("a", t), 1000);
  EXPECT_EQ(limiter.take("a", t + 400), 600) << "a refused try takes nothing";
  EXPECT_FALSE(limiter.take("b", t)) << "another key has its own";
  EXPECT_FALSE(limiter.take("a", t + 1000));
  EXPECT_TRUE(limiter.take("a", t + 1000));
  // A clock that goes back gives nothing back; the bucket fills no further than its size.
  EXPECT_TRUE(limiter.take("a", t - 60'000));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(limiter.take("a", t + 3'600'000)) << i;
  EXPECT_TRUE(limiter.take("a", t + 3'600'000));
  EXPECT_EQ(server::waitSeconds(1), 1);
  EXPECT_EQ(server::waitSeconds(1001), 2);
}

TEST(RateLimiter, ABucketOfNoSizeSetsNoLimit) {
  RateLimiter open({0, 1000});
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(open.take("a", 0));
}

}  // namespace
