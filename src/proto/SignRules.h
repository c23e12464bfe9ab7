// Rules of the two sign-in calendars: the continuous sign-in's day mask (`sign_status`), the day
// a make-up fills, the reward bundles and stage states, and the monthly check-in's day states.
// The application keeps a copy of the server's answers and updates it with these after each
// successful sign, make-up or claim, until the next answer replaces it.
#pragma once

#include "sign.pb.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Quorvel {

// The continuous sign-in calendar has at most this many days; later days have no bits.
inline constexpr int kSignCalendarDays = 28;

// Day d (1 to 28) signed on its day: bit 64 - d. Day 1 is the most significant bit.
bool IsSignedOnItsDay(uint64_t signStatus, int day);
// Day d (1 to 28) made up later: bit 36 - d.
bool IsMadeUp(uint64_t signStatus, int day);
// Either of the day's two bits.
bool IsDaySigned(uint64_t signStatus, int day);

enum class SignDayState {
  Signed,   // on its day or made up
  Today,    // today and not yet signed
  Future,   // after today
  Missed,   // before today and unsigned: may be made up
  Outside,  // not a day of the calendar (below 1 or above 28)
};
SignDayState GetSignDayState(uint64_t signStatus, int day, int todayNumber);

// The mask with the day's bit set; a day outside the calendar leaves the mask unchanged.
uint64_t WithSignedOnItsDay(uint64_t signStatus, int day);
uint64_t WithMadeUp(uint64_t signStatus, int day);

// The day a make-up fills: the latest day from min(today - 1, 28) down to 1 with both bits clear.
std::optional<int> FindMakeUpDay(uint64_t signStatus, int todayNumber);

// Days of the calendar: whole days from the start to the end of signing (none when the end is not
// after the start).
int64_t SignCalendarDayCount(int64_t startTimeMs, int64_t signEndTimeMs);

// The daily reward of a day: entry (day - 1) mod 7 of `sign_reward`, taken modulo the list's
// actual length; none when the list is empty or the day is below 1.
const proto::DestSignReward* FindDailySignReward(const proto::SCSignActivityBaseInfo& baseInfo,
                                                 int day);

// A bundle as a reward list: stars (1001), diamonds (1002), tickets (1003) when above 0, then
// every prop; each count doubled when the day's ad was watched.
std::vector<proto::Reward> SignRewardList(const proto::DestSignReward& bundle, bool doubled);

// Every NOT_STANDARD stage whose day count is at most `stage_day` becomes HIT_STANDARD.
void UpdateSignStageStates(proto::SCSignUserStatus& status);
// After a successful daily sign: today's own bit, one more signed day, stage states.
void ApplyDailySign(proto::SCSignUserStatus& status);
// After a successful make-up: the chosen day's make-up bit, one more signed day, stage states,
// and the diamond make-up flag when diamonds paid. Returns the day filled, none when no day was
// missed (the copy is then unchanged).
std::optional<int> ApplyMakeUp(proto::SCSignUserStatus& status,
                               const proto::SCUserSupplementSign& answer);
// After a successful stage claim: the stage of that day count becomes RECEIVED. False when the
// copy has no such stage.
bool ApplyStageClaim(proto::SCSignUserStatus& status, int day);

// The daily sign request: `consume` the whole seconds of the watched ad (a negative span counts
// as none) and `is_ad` exactly when it is above 0.
void FillUserSign(proto::CSUserSign& request, int consumeSeconds);

// A stored base info is used only when its tag equals the status's tag exactly.
bool IsBaseInfoCurrent(const proto::SCSignActivityBaseInfo& baseInfo,
                       const proto::SCSignUserStatus& status);

// Monthly check-in: entry i of `data_info` is day i + 1.
enum class MonthDayState {
  Claimed,  // `finish`
  Today,    // claimable today
  NotYet,   // after today
  Missed,   // before today and not claimed
};
MonthDayState GetMonthDayState(const proto::MonthDataInfo& entry, int index, int today);

// After a successful claim of today: today's entry finished (when the month has it) and one more
// claimed day.
void ApplyMonthClaim(proto::MonthData& month, int today);
// After a successful make-up: the latest unfinished entry at or before today becomes finished,
// make-ups are no longer offered and one more day counts. Returns the entry's index, none when
// every such entry was already finished (the copy is then unchanged).
std::optional<int> ApplyMonthMakeUp(proto::MonthData& month, int today);

// An extra reward is reached once the claimed days reach its day count.
bool IsContinuesRewardReached(const proto::MonthData& month,
                              const proto::ContinuesSignRewardData& reward);
// A VIP day carries a multiple above 1.
bool IsVipDay(const proto::MonthDataInfo& entry);

}  // namespace Quorvel
