// The continuous sign-in's day mask, make-up day, rewards and stages, and the monthly check-in.
#include "proto/SignRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace {

using Quorvel::SignDayState;

// Days count down from the top bit: day 1 is bit 63 and day 28 is bit 36. Valid for days 1 to 28
// only, since day 29 would land on bit 35, the made-up bit of day 1.
constexpr uint64_t Own(int day) { return uint64_t{1} << (64 - day); }
// The second block follows directly below the first: day 1 is bit 35 and day 28 is bit 8.
constexpr uint64_t MadeUp(int day) { return uint64_t{1} << (36 - day); }

// Reduces rewards to type and count, so that a whole list, order included, is compared in one
// step.
std::vector<std::pair<int, int>> Pairs(const std::vector<proto::Reward>& rewards) {
  std::vector<std::pair<int, int>> pairs;
  for (const auto& r : rewards) pairs.emplace_back(r.reward_type(), r.count());
  return pairs;
}

TEST(SignDayMask, DayStates) {
  struct Case {
    const char* name;
    uint64_t mask;
    int day;
    int today;
    SignDayState expected;
  };
  // The cases also fix the order of the checks. The day range comes first, as a mask with all bits
  // set still gives Outside for days 0 and 29. The signed bits come before the comparison with
  // today, so a signed day 5 is Signed and not Future when today is 3.
  const Case cases[] = {
      {"nothing signed, day 1 is today", 0, 1, 1, SignDayState::Today},
      {"day 1 on its day (bit 63)", uint64_t{1} << 63, 1, 3, SignDayState::Signed},
      {"day 1 made up (bit 35)", uint64_t{1} << 35, 1, 3, SignDayState::Signed},
      {"day 1 with both bits", (uint64_t{1} << 63) | (uint64_t{1} << 35), 1, 3,
       SignDayState::Signed},
      {"day 28 on its day (bit 36)", uint64_t{1} << 36, 28, 28, SignDayState::Signed},
      {"day 28 made up (bit 8)", uint64_t{1} << 8, 28, 28, SignDayState::Signed},
      {"bits 7 to 0 carry nothing", 0xFF, 28, 28, SignDayState::Today},
      {"unsigned past day is missed", Own(1), 2, 3, SignDayState::Missed},
      {"after today is future", 0, 5, 3, SignDayState::Future},
      {"signed ahead still counts as signed", Own(5), 5, 3, SignDayState::Signed},
      {"day 29 lies outside", ~uint64_t{0}, 29, 29, SignDayState::Outside},
      {"day 0 lies outside", ~uint64_t{0}, 0, 1, SignDayState::Outside},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Quorvel::GetSignDayState(c.mask, c.day, c.today), c.expected) << c.name;
  }
  // Each day has its own two bits and no other.
  for (int day = 1; day <= Quorvel::kSignCalendarDays; ++day) {
    // Each helper must see only its own block. If one accepted the other's bit, a made-up day
    // would pass for one signed on its day.
    EXPECT_TRUE(Quorvel::IsSignedOnItsDay(Own(day), day)) << day;
    EXPECT_FALSE(Quorvel::IsMadeUp(Own(day), day)) << day;
    EXPECT_TRUE(Quorvel::IsMadeUp(MadeUp(day), day)) << day;
    EXPECT_FALSE(Quorvel::IsSignedOnItsDay(MadeUp(day), day)) << day;
    for (int other = 1; other <= Quorvel::kSignCalendarDays; ++other) {
      if (other == day) continue;
      // Both bits of one day are set at once and every other day must stay unsigned, which catches
      // a shift that is off by one or runs into the neighbouring block.
      EXPECT_FALSE(Quorvel::IsDaySigned(Own(day) | MadeUp(day), other)) << day << " " << other;
    }
  }
  // A day outside 1 to 28 leaves the mask as it was, instead of shifting into a bit that belongs
  // to another day.
  EXPECT_EQ(Quorvel::WithSignedOnItsDay(0, 29), 0U);
  EXPECT_EQ(Quorvel::WithMadeUp(0, 0), 0U);
  EXPECT_EQ(Quorvel::WithMadeUp(0, 28), uint64_t{1} << 8);
}

TEST(SignDayMask, MakeUpDay) {
  struct Case {
    const char* name;
    uint64_t mask;
    int today;
    std::optional<int> expected;
  };
  // The search runs downward from the day before today, but from day 28 at the latest, and stops
  // at the first day with neither bit set. With days 4 and 2 signed and today 5, day 4 is passed
  // over and 3 is the answer. With today 40 and day 28 signed, it is 27.
  const Case cases[] = {
      {"first day: nothing before today", 0, 1, std::nullopt},
      {"nothing signed: the day before today", 0, 5, 4},
      {"latest missed day wins", Own(4) | Own(2), 5, 3},
      {"a made-up day is not missed again", Own(4) | MadeUp(3), 5, 2},
      {"all signed before today", Own(1) | Own(2) | MadeUp(3), 4, std::nullopt},
      {"today 29 searches from day 28", 0, 29, 28},
      {"today 40 still from day 28", Own(28), 40, 27},
      {"today unsigned is not a make-up", Own(1), 2, std::nullopt},
      {"today 0 has nothing", 0, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Quorvel::FindMakeUpDay(c.mask, c.today), c.expected) << c.name;
  }
}

// The steps work on one status and build on each other, so their order matters: day 1 is signed at
// the start, then day 3 is signed, then day 2 is made up, then a stage is claimed.
TEST(SignStatusCopy, SignMakeUpAndStageClaims) {
  proto::SCSignUserStatus status;
  status.set_today_number(3);
  status.set_sign_status(Own(1));
  status.set_stage_day(1);
  // Stage days are thresholds on the number of signed days. One day is signed so far, so both
  // stages start as not reached.
  for (const int day : {2, 3}) {
    auto* stage = status.add_stage_status();
    stage->set_day(day);
    stage->set_status_code(proto::NOT_STANDARD);
  }

  // The day to sign comes from today_number. Days 1 and 3 are now signed, so the stage count
  // becomes 2: the stage for 2 days is reached and the one for 3 is not.
  Quorvel::ApplyDailySign(status);
  EXPECT_EQ(status.sign_status(), Own(1) | Own(3));
  EXPECT_EQ(status.stage_day(), 2);
  EXPECT_EQ(status.stage_status(0).status_code(), proto::HIT_STANDARD);
  EXPECT_EQ(status.stage_status(1).status_code(), proto::NOT_STANDARD);

  proto::SCUserSupplementSign byCard;
  byCard.set_assets_code(proto::SUPPLEMENT_SIGN_CARD);
  // The answer says only how the make-up was paid. The day is found from the mask, here the gap at
  // day 2, and is returned.
  EXPECT_EQ(Quorvel::ApplyMakeUp(status, byCard), 2);
  EXPECT_EQ(status.sign_status(), Own(1) | Own(3) | MadeUp(2));
  // A made-up day counts toward the stages like one signed on its day: 1, 2 and 3 make three.
  EXPECT_EQ(status.stage_day(), 3);
  EXPECT_FALSE(status.is_diamond_supplement_sign());
  EXPECT_EQ(status.stage_status(1).status_code(), proto::HIT_STANDARD);

  // Nothing is left to make up: the copy stays as it is.
  proto::SCUserSupplementSign byDiamonds;
  byDiamonds.set_assets_code(proto::DIAMOND);
  // Comparing the serialized status covers all its fields at once, the diamond flag included,
  // which an answer paid with diamonds would otherwise set.
  const std::string before = status.SerializeAsString();
  EXPECT_EQ(Quorvel::ApplyMakeUp(status, byDiamonds), std::nullopt);
  EXPECT_EQ(status.SerializeAsString(), before);

  // The argument is the day of the stage, not its index: 2 finds entry 0. A day without a stage
  // gives false.
  EXPECT_TRUE(Quorvel::ApplyStageClaim(status, 2));
  EXPECT_EQ(status.stage_status(0).status_code(), proto::RECEIVED);
  EXPECT_FALSE(Quorvel::ApplyStageClaim(status, 9));

  // A received stage stays received when more days are signed.
  Quorvel::UpdateSignStageStates(status);
  EXPECT_EQ(status.stage_status(0).status_code(), proto::RECEIVED);
}

TEST(SignStatusCopy, DiamondMakeUpSetsItsFlag) {
  proto::SCSignUserStatus status;
  status.set_today_number(2);
  proto::SCUserSupplementSign answer;
  answer.set_assets_code(proto::DIAMOND);
  answer.set_depletion_amount(20);
  // Today is 2 and nothing is signed, so the only day before today, day 1, is made up.
  EXPECT_EQ(Quorvel::ApplyMakeUp(status, answer), 1);
  EXPECT_EQ(status.sign_status(), MadeUp(1));
  EXPECT_TRUE(status.is_diamond_supplement_sign());
}

TEST(SignRewards, DailyRewardAndRewardLists) {
  proto::SCSignActivityBaseInfo baseInfo;
  // The star amount shows which entry was picked: 100 + index.
  for (int i = 0; i < 7; ++i) baseInfo.add_sign_reward()->set_star(100 + i);
  struct Case {
    int day;
    int expectedStar;
  };
  // The seven rewards repeat: day 8 gives (8 - 1) % 7 = 0, the first entry again, and day 9 the
  // second.
  for (const Case& c : {Case{1, 100}, Case{2, 101}, Case{7, 106}, Case{8, 100}, Case{9, 101}}) {
    const auto* reward = Quorvel::FindDailySignReward(baseInfo, c.day);
    ASSERT_NE(reward, nullptr) << c.day;
    EXPECT_EQ(reward->star(), c.expectedStar) << c.day;
  }
  // Both a day below 1 and an empty list give a null pointer, so callers have to test the result
  // before using it.
  EXPECT_EQ(Quorvel::FindDailySignReward(baseInfo, 0), nullptr);
  EXPECT_EQ(Quorvel::FindDailySignReward(proto::SCSignActivityBaseInfo(), 3), nullptr);
  // A short list (the server broke its invariant) never reads past its end.
  proto::SCSignActivityBaseInfo shortInfo;
  shortInfo.add_sign_reward()->set_star(1);
  shortInfo.add_sign_reward()->set_star(2);
  ASSERT_NE(Quorvel::FindDailySignReward(shortInfo, 7), nullptr);
  // Day 7 with two entries gives the first, in line with (7 - 1) % 2 = 0.
  EXPECT_EQ(Quorvel::FindDailySignReward(shortInfo, 7)->star(), 1);

  proto::DestSignReward bundle;
  bundle.set_ticket(2);
  bundle.set_star(5);
  bundle.set_diamond(3);
  auto* prop = bundle.add_props();
  prop->set_prop_id(20001);
  prop->set_prop_number(1);
  using P = std::vector<std::pair<int, int>>;
  // The order of the list is fixed as stars (1001), diamonds (1002), tickets (1003), then props
  // under their own ids. The bundle was filled in another order to show that this does not matter.
  EXPECT_EQ(Pairs(Quorvel::SignRewardList(bundle, false)),
            (P{{1001, 5}, {1002, 3}, {1003, 2}, {20001, 1}}));
  // The flag doubles every count, those of props too.
  EXPECT_EQ(Pairs(Quorvel::SignRewardList(bundle, true)),
            (P{{1001, 10}, {1002, 6}, {1003, 4}, {20001, 2}}));
  // Amounts of zero make no entry, so an empty bundle stays empty when doubled. Negative amounts
  // are left out as well.
  EXPECT_TRUE(Quorvel::SignRewardList(proto::DestSignReward(), true).empty());
  proto::DestSignReward negative;
  negative.set_star(-4);
  EXPECT_TRUE(Quorvel::SignRewardList(negative, false).empty());
  proto::DestSignReward huge;
  // Doubling this would overflow int32. The count has to stop at the maximum and not wrap to a
  // negative number.
  huge.set_diamond(std::numeric_limits<int32_t>::max());
  EXPECT_EQ(Pairs(Quorvel::SignRewardList(huge, true)),
            (P{{1002, std::numeric_limits<int32_t>::max()}}));
}

TEST(SignRequests, UserSignAndBaseInfoTag) {
  struct Case {
    int consume;
    int sentConsume;
    bool isAd;
  };
  // The ad flag follows from the amount: above 0 it is set. A negative amount is sent as 0 and so
  // without the flag.
  for (const Case& c : {Case{0, 0, false}, Case{1, 1, true}, Case{45, 45, true}, Case{-3, 0, false}}) {
    proto::CSUserSign request;
    Quorvel::FillUserSign(request, c.consume);
    EXPECT_EQ(request.consume(), c.sentConsume) << c.consume;
    EXPECT_EQ(request.is_ad(), c.isAd) << c.consume;
  }

  proto::SCSignActivityBaseInfo cached;
  cached.set_sign_info_md5("AbC");
  proto::SCSignUserStatus status;
  status.set_base_info_md5("AbC");
  EXPECT_TRUE(Quorvel::IsBaseInfoCurrent(cached, status));
  // The digests are compared exactly, so a difference in letter case alone makes the cached copy
  // count as outdated.
  status.set_base_info_md5("abc");
  EXPECT_FALSE(Quorvel::IsBaseInfoCurrent(cached, status));
}

TEST(SignCalendar, DayCount) {
  constexpr int64_t kDay = 86400000;
  struct Case {
    int64_t start;
    int64_t end;
    int64_t days;
  };
  // Only full days count: one millisecond short of seven days gives 6. An end at or before the
  // start gives 0. The last case spans 2^64 - 1 milliseconds, more than int64 can hold, so the
  // difference has to be taken in unsigned arithmetic.
  const Case cases[] = {
      {0, 28 * kDay, 28},
      {1000, 1000 + 7 * kDay - 1, 6},
      {5 * kDay, 5 * kDay, 0},
      {5 * kDay, 0, 0},
      {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
       static_cast<int64_t>(std::numeric_limits<uint64_t>::max() / kDay)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Quorvel::SignCalendarDayCount(c.start, c.end), c.days) << c.start << " " << c.end;
  }
}

// Builds a month whose days run from 1 without gaps, so entry i is day i + 1. The sign count and
// the make-up permission keep their defaults, and tests that need them set them.
proto::MonthData Month(std::initializer_list<bool> finished) {
  proto::MonthData month;
  int day = 1;
  for (const bool f : finished) {
    auto* entry = month.add_data_info();
    entry->set_day(day++);
    entry->set_finish(f);
  }
  return month;
}

TEST(MonthCheckIn, DayStates) {
  const proto::MonthData month = Month({true, false, false, false});
  using Quorvel::MonthDayState;
  // Today is day 3, which is index 2. Day 1 is finished, day 2 is before today and unfinished, and
  // day 4 is still to come.
  const MonthDayState expected[] = {MonthDayState::Claimed, MonthDayState::Missed,
                                    MonthDayState::Today, MonthDayState::NotYet};
  for (int i = 0; i < month.data_info_size(); ++i) {
    EXPECT_EQ(Quorvel::GetMonthDayState(month.data_info(i), i, 3), expected[i]) << i;
  }
}

TEST(MonthCheckIn, ClaimAndMakeUp) {
  // Day 7, today claimed, days 3 and 5 missed: the make-up fills day 5.
  proto::MonthData month = Month({true, true, false, true, false, true, true, false});
  // Five entries are finished, so the count agrees with the list before the make-up.
  month.set_sign_count(5);
  month.set_can_supplement(true);
  // The result is an index, not a day: 4 stands for day 5. The search runs backward, so day 5 is
  // taken before the older gap at day 3.
  EXPECT_EQ(Quorvel::ApplyMonthMakeUp(month, 7), 4);
  EXPECT_TRUE(month.data_info(4).finish());
  EXPECT_FALSE(month.data_info(2).finish());
  // One make-up uses up the permission.
  EXPECT_FALSE(month.can_supplement());
  EXPECT_EQ(month.sign_count(), 6);

  proto::MonthData claim = Month({false, false});
  // Claiming writes only today's entry. Day 1 stays unfinished although it was missed, as filling
  // gaps is left to the make-up.
  Quorvel::ApplyMonthClaim(claim, 2);
  EXPECT_TRUE(claim.data_info(1).finish());
  EXPECT_FALSE(claim.data_info(0).finish());
  EXPECT_EQ(claim.sign_count(), 1);
  // A month that lacks today's entry still counts the claimed day and writes nowhere else.
  Quorvel::ApplyMonthClaim(claim, 5);
  EXPECT_EQ(claim.sign_count(), 2);
  EXPECT_EQ(claim.data_info_size(), 2);

  // Nothing to make up: unchanged.
  proto::MonthData full = Month({true, true});
  full.set_can_supplement(true);
  // Without a gap the permission is not used up and the count does not move.
  EXPECT_EQ(Quorvel::ApplyMonthMakeUp(full, 2), std::nullopt);
  EXPECT_TRUE(full.can_supplement());
  EXPECT_EQ(full.sign_count(), 0);
  // A today beyond the month searches from the month's last entry.
  proto::MonthData shortMonth = Month({true, false});
  // The day is limited to the two entries present, and the second is unfinished, so index 1 is
  // returned. can_supplement was not set on this month: the function does not test it, so a caller
  // that cares must do so first. A today of 0 leaves nothing to search.
  EXPECT_EQ(Quorvel::ApplyMonthMakeUp(shortMonth, 31), 1);
  EXPECT_EQ(Quorvel::ApplyMonthMakeUp(shortMonth, 0), std::nullopt);
}

TEST(MonthCheckIn, ExtraRewardsAndVipDays) {
  proto::MonthData month;
  month.set_sign_count(5);
  proto::ContinuesSignRewardData reward;
  // The threshold itself counts as reached: 5 signed days satisfy a reward for 5.
  for (const auto& [days, reached] : {std::pair{4, true}, std::pair{5, true}, std::pair{6, false}}) {
    reward.set_days(days);
    EXPECT_EQ(Quorvel::IsContinuesRewardReached(month, reward), reached) << days;
  }
  proto::MonthDataInfo entry;
  // A multiple of 0 or 1 does not change a reward, so a VIP day starts at 2.
  for (const auto& [multiple, vip] : {std::pair{0, false}, std::pair{1, false}, std::pair{2, true}}) {
    entry.set_vip_multiple(multiple);
    EXPECT_EQ(Quorvel::IsVipDay(entry), vip) << multiple;
  }
}

}  // namespace
