/*
 * Works on a local copy of the sign-in messages: the continuous calendar packs each day into two
 * bits of `sign_status`, the monthly one keeps a `finish` flag per entry. The query functions read
 * the mask or an entry and change nothing. The Apply functions are called once per successful
 * answer: they pick the day, mark it, raise the signed-day count and, for the continuous calendar,
 * finish by re-evaluating the stages. The counts are not derived from the marks, so both must be
 * changed together.
 */
#include "proto/SignRules.h"

#include "platform/patch/PatchHook.h"

#include <algorithm>
#include <limits>

namespace Quorvel {

namespace {

constexpr int kRewardStar = 1001;
constexpr int kRewardDiamond = 1002;
constexpr int kRewardTicket = 1003;
constexpr int kDaysPerWeek = 7;
constexpr int64_t kMillisecondsPerDay = 86400000;

bool InCalendar(int day) { return day >= 1 && day <= kSignCalendarDays; }

// Days 1 to 28 map to bits 63 down to 36 here and to bits 35 down to 8 in MadeUpBit, so the two
// ranges never overlap and bits 0 to 7 stay untouched. Callers test InCalendar first: day 0 would
// shift by 64, which is undefined.
uint64_t OwnDayBit(int day) { return uint64_t{1} << (64 - day); }
uint64_t MadeUpBit(int day) { return uint64_t{1} << (36 - day); }

// The product is formed in 64 bits and then clamped, so 1500000000 doubled gives 2147483647
// instead of overflowing.
int32_t Doubled(int32_t count, bool doubled) {
  if (!doubled) return count;
  const int64_t twice = int64_t{count} * 2;
  return static_cast<int32_t>(std::clamp<int64_t>(twice, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

void AddReward(std::vector<proto::Reward>& list, int32_t type, int32_t count) {
  // `emplace` adds a default message and returns an iterator to it, so it is filled in place.
  proto::Reward& reward = *list.emplace(list.end());
  reward.set_reward_type(type);
  reward.set_count(count);
}

void AddSignedDay(proto::SCSignUserStatus& status) {
  // At the int32 maximum the count stays put, since adding one would be signed overflow.
  if (status.stage_day() < std::numeric_limits<int32_t>::max()) {
    status.set_stage_day(status.stage_day() + 1);
  }
}

}  // namespace

bool IsSignedOnItsDay(uint64_t signStatus, int day) {
  QV_HOOK(signStatus, day);
  return InCalendar(day) && (signStatus & OwnDayBit(day)) != 0;
}

bool IsMadeUp(uint64_t signStatus, int day) {
  QV_HOOK(signStatus, day);
  return InCalendar(day) && (signStatus & MadeUpBit(day)) != 0;
}

bool IsDaySigned(uint64_t signStatus, int day) {
  QV_HOOK(signStatus, day);
  return IsSignedOnItsDay(signStatus, day) || IsMadeUp(signStatus, day);
}

SignDayState GetSignDayState(uint64_t signStatus, int day, int todayNumber) {
  QV_HOOK(signStatus, day, todayNumber);
  if (!InCalendar(day)) return SignDayState::Outside;
  // Tested before the comparison with today, so a day already signed reads Signed even when it is
  // today.
  if (IsDaySigned(signStatus, day)) return SignDayState::Signed;
  if (day == todayNumber) return SignDayState::Today;
  if (day > todayNumber) return SignDayState::Future;
  return SignDayState::Missed;
}

uint64_t WithSignedOnItsDay(uint64_t signStatus, int day) {
  QV_HOOK(signStatus, day);
  return InCalendar(day) ? (signStatus | OwnDayBit(day)) : signStatus;
}

uint64_t WithMadeUp(uint64_t signStatus, int day) {
  QV_HOOK(signStatus, day);
  return InCalendar(day) ? (signStatus | MadeUpBit(day)) : signStatus;
}

std::optional<int> FindMakeUpDay(uint64_t signStatus, int todayNumber) {
  QV_HOOK(signStatus, todayNumber);
  // Today itself is left out, as it can still be signed normally. With today 31 the search starts
  // at 28; with today 1 it starts at 0, so the loop does not run and no day is found.
  const int from = std::min(todayNumber - 1, kSignCalendarDays);
  for (int day = from; day >= 1; --day) {
    if (!IsDaySigned(signStatus, day)) return day;
  }
  return std::nullopt;
}

int64_t SignCalendarDayCount(int64_t startTimeMs, int64_t signEndTimeMs) {
  QV_HOOK(startTimeMs, signEndTimeMs);
  if (signEndTimeMs <= startTimeMs) return 0;
  // The difference can exceed the int64 range; taken unsigned it is exact, as the end is later.
  const auto span = static_cast<uint64_t>(signEndTimeMs) - static_cast<uint64_t>(startTimeMs);
  // The division drops a started day: a span of 36 hours counts as 1.
  return static_cast<int64_t>(span / static_cast<uint64_t>(kMillisecondsPerDay));
}

const proto::DestSignReward* FindDailySignReward(const proto::SCSignActivityBaseInfo& baseInfo,
                                                 int day) {
  QV_HOOK(baseInfo, day);
  const int count = baseInfo.sign_reward_size();
  if (count == 0 || day < 1) return nullptr;
  // With 7 entries day 9 takes index 1; with only 5 entries day 7 takes 6 % 5, again index 1. The
  // result points into `baseInfo` and must not be used after that message is changed or destroyed.
  const int index = ((day - 1) % kDaysPerWeek) % count;
  return &baseInfo.sign_reward(index);
}

std::vector<proto::Reward> SignRewardList(const proto::DestSignReward& bundle, bool doubled) {
  QV_HOOK(bundle, doubled);
  std::vector<proto::Reward> list;
  if (bundle.star() > 0) AddReward(list, kRewardStar, Doubled(bundle.star(), doubled));
  if (bundle.diamond() > 0) AddReward(list, kRewardDiamond, Doubled(bundle.diamond(), doubled));
  if (bundle.ticket() > 0) AddReward(list, kRewardTicket, Doubled(bundle.ticket(), doubled));
  // Unlike the three currencies, props are listed without a test for a count above 0.
  for (const proto::DestSignPropReward& prop : bundle.props()) {
    AddReward(list, prop.prop_id(), Doubled(prop.prop_number(), doubled));
  }
  return list;
}

void UpdateSignStageStates(proto::SCSignUserStatus& status) {
  QV_HOOK(status);
  for (proto::DestSignStageStatus& stage : *status.mutable_stage_status()) {
    // Just NOT_STANDARD stages move, so a RECEIVED stage is not offered again however often this
    // runs.
    if (stage.status_code() == proto::NOT_STANDARD && stage.day() <= status.stage_day()) {
      stage.set_status_code(proto::HIT_STANDARD);
    }
  }
}

void ApplyDailySign(proto::SCSignUserStatus& status) {
  QV_HOOK(status);
  status.set_sign_status(WithSignedOnItsDay(status.sign_status(), status.today_number()));
  // Must come before the stage update, which compares against the raised count: going from 6 to 7
  // signed days is what lets the stage of day 7 be reached. Repeating the call sets the same bit
  // again but still adds another day.
  AddSignedDay(status);
  UpdateSignStageStates(status);
}

std::optional<int> ApplyMakeUp(proto::SCSignUserStatus& status,
                               const proto::SCUserSupplementSign& answer) {
  QV_HOOK(status, answer);
  // The day is worked out from the local mask, while the answer supplies just the kind of payment.
  // With today 5 and days 1, 2 and 4 signed, day 3 is filled.
  const auto day = FindMakeUpDay(status.sign_status(), status.today_number());
  if (!day) return std::nullopt;
  status.set_sign_status(WithMadeUp(status.sign_status(), *day));
  AddSignedDay(status);
  if (answer.assets_code() == proto::DIAMOND) status.set_is_diamond_supplement_sign(true);
  UpdateSignStageStates(status);
  return day;
}

bool ApplyStageClaim(proto::SCSignUserStatus& status, int day) {
  QV_HOOK(status, day);
  for (proto::DestSignStageStatus& stage : *status.mutable_stage_status()) {
    // The first stage with this day count is taken, whatever its status was before.
    if (stage.day() == day) {
      stage.set_status_code(proto::RECEIVED);
      return true;
    }
  }
  return false;
}

void FillUserSign(proto::CSUserSign& request, int consumeSeconds) {
  QV_HOOK(request, consumeSeconds);
  const int consume = std::max(consumeSeconds, 0);
  request.set_consume(consume);
  request.set_is_ad(consume > 0);
}

bool IsBaseInfoCurrent(const proto::SCSignActivityBaseInfo& baseInfo,
                       const proto::SCSignUserStatus& status) {
  QV_HOOK(baseInfo, status);
  return baseInfo.sign_info_md5() == status.base_info_md5();
}

MonthDayState GetMonthDayState(const proto::MonthDataInfo& entry, int index, int today) {
  QV_HOOK(entry, index, today);
  // Tested first, so a claimed entry reads Claimed whether its day is past, present or later.
  if (entry.finish()) return MonthDayState::Claimed;
  const int day = index + 1;
  if (day == today) return MonthDayState::Today;
  if (day > today) return MonthDayState::NotYet;
  return MonthDayState::Missed;
}

void ApplyMonthClaim(proto::MonthData& month, int today) {
  QV_HOOK(month, today);
  // `today` counts from 1 and entries from 0. A day beyond the list marks nothing, yet the
  // claimed-day count below still rises.
  if (today >= 1 && today <= month.data_info_size()) {
    month.mutable_data_info(today - 1)->set_finish(true);
  }
  if (month.sign_count() < std::numeric_limits<int32_t>::max()) {
    month.set_sign_count(month.sign_count() + 1);
  }
}

std::optional<int> ApplyMonthMakeUp(proto::MonthData& month, int today) {
  QV_HOOK(month, today);
  // The search begins with today's own entry, unlike FindMakeUpDay. With today 10 and entries 9
  // and 8 finished, index 7 (day 8) is filled. An empty list starts the loop at -1 and gives none.
  for (int index = std::min(today - 1, month.data_info_size() - 1); index >= 0; --index) {
    proto::MonthDataInfo& entry = *month.mutable_data_info(index);
    if (entry.finish()) continue;
    entry.set_finish(true);
    month.set_can_supplement(false);
    if (month.sign_count() < std::numeric_limits<int32_t>::max()) {
      month.set_sign_count(month.sign_count() + 1);
    }
    return index;
  }
  return std::nullopt;
}

bool IsContinuesRewardReached(const proto::MonthData& month,
                              const proto::ContinuesSignRewardData& reward) {
  QV_HOOK(month, reward);
  return month.sign_count() >= reward.days();
}

bool IsVipDay(const proto::MonthDataInfo& entry) {
  QV_HOOK(entry);
  return entry.vip_multiple() > 1;
}

}  // namespace Quorvel
