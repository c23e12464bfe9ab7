/*
 * Decides what the box activities may show or claim, and updates the replies their callers hold.
 * The functions keep no state of their own: queries read a reply passed in, while
 * ApplyReadingProgressClaim and ApplySavingPotChoice change it in place. Stage lookups go through
 * FindReadingStage, which does the range check for the functions built on it. Calling an update
 * twice is harmless for a reading claim but adds free_count again for a pot that is not yet full.
 */
#include "proto/BoxRules.h"

#include "platform/patch/PatchHook.h"

#include <algorithm>

namespace Quorvel {

using proto::ReadingProgressClaimStatus;

bool DiamondCardClaimAllowed(const proto::SCGetUserActivityDiamondCardResponse& info) {
  QV_HOOK(info);
  // An absent common reads as a default message whose result is 0, so without has_common an answer
  // lacking it would pass as a success.
  if (!info.has_common() || info.common().result() != 0) return false;
  return !info.daily_diamonds_claimed();
}

// Each part is raised to at least 0 on its own and widened to 64 bits before the addition: -5 and
// 20 give 20, not 15.
int64_t DiamondCardClaimTotal(const proto::SCActivityDiamondCardClaimResponse& answer) {
  QV_HOOK(answer);
  // A negative part is a server fault; it never takes diamonds away.
  return std::max<int64_t>(0, answer.gained_daily_diamonds()) + std::max<int64_t>(0, answer.gained_extra_diamonds());
}

// The pointer leads into the reply itself, so it is valid only while the reply lives and its box
// list is not changed.
const proto::BoxInfo* FindReadingStage(const proto::SCGetReadingProgressBoxInfoResponse& reply, int stageNumber) {
  QV_HOOK(reply, stageNumber);
  if (stageNumber < 1 || stageNumber > reply.box_info_size()) return nullptr;
  return &reply.box_info(stageNumber - 1);
}

proto::BoxInfo* FindReadingStage(proto::SCGetReadingProgressBoxInfoResponse& reply, int stageNumber) {
  QV_HOOK(reply, stageNumber);
  if (stageNumber < 1 || stageNumber > reply.box_info_size()) return nullptr;
  return reply.mutable_box_info(stageNumber - 1);
}

bool IsReadingStageComplete(const proto::SCGetReadingProgressBoxInfoResponse& reply, int stageNumber) {
  QV_HOOK(reply, stageNumber);
  const proto::BoxInfo* stage = FindReadingStage(reply, stageNumber);
  // A number outside the list is never complete, even when cur_stage lies beyond it.
  if (stage == nullptr) return false;
  // For an earlier stage cur_progress is not consulted, as it is compared only with the current
  // stage's goal.
  if (stageNumber < reply.cur_stage()) return true;
  return stageNumber == reply.cur_stage() && reply.cur_progress() >= stage->progress_num();
}

bool HasReadingRewardToClaim(ReadingProgressClaimStatus status, bool isVip) {
  QV_HOOK(status, isVip);
  switch (status) {
    case proto::CLAIMED_NOTHING:
    // CLAIMED_VIP leaves the normal reward open, which does not depend on being a VIP.
    case proto::CLAIMED_VIP:
      return true;
    case proto::CLAIMED_NORMAL:
      return isVip;
    default:
      return false;
  }
}

// The two rewards can be claimed in either order: from CLAIMED_NOTHING a VIP claim gives
// CLAIMED_VIP and a normal one after it CLAIMED_ALL. Repeating a claim leaves the status as it is.
ReadingProgressClaimStatus ClaimStatusAfterClaim(ReadingProgressClaimStatus held, bool vipClaimed) {
  QV_HOOK(held, vipClaimed);
  switch (held) {
    case proto::CLAIMED_NOTHING:
      return vipClaimed ? proto::CLAIMED_VIP : proto::CLAIMED_NORMAL;
    case proto::CLAIMED_NORMAL:
      return vipClaimed ? proto::CLAIMED_ALL : proto::CLAIMED_NORMAL;
    case proto::CLAIMED_VIP:
      return vipClaimed ? proto::CLAIMED_VIP : proto::CLAIMED_ALL;
    default:
      return held;
  }
}

bool ApplyReadingProgressClaim(proto::SCGetReadingProgressBoxInfoResponse& reply, int stageId, bool vipClaimed) {
  QV_HOOK(reply, stageId, vipClaimed);
  // The id is used as a place counted from 1, not matched against a field of the boxes.
  proto::BoxInfo* stage = FindReadingStage(reply, stageId);
  if (stage == nullptr) return false;
  stage->set_claim_status(ClaimStatusAfterClaim(stage->claim_status(), vipClaimed));
  return true;
}

void FillReadingProgressClaim(proto::CSUserReadingProgressClaimRequest& request, int stageId, bool vip) {
  QV_HOOK(request, stageId, vip);
  request.set_stage_id(stageId);
  request.set_claim_status(vip ? proto::CLAIMED_VIP : proto::CLAIMED_NORMAL);
}

std::optional<int64_t> ReadingProgressCountdownSeconds(int64_t startTimeMs, int64_t endTimeMs) {
  QV_HOOK(startTimeMs, endTimeMs);
  if (endTimeMs <= startTimeMs) return std::nullopt;
  // Division drops the part of a second: 1000 to 3999 gives 2. A span under one second gives 0,
  // which differs from none.
  return (endTimeMs - startTimeMs) / 1000;
}

int64_t ReadingProgressSecondsLeft(int64_t lengthSeconds, int64_t secondsSinceReply) {
  QV_HOOK(lengthSeconds, secondsSinceReply);
  // A negative elapsed time counts as 0, so the countdown never exceeds its length: 60 and -5 give
  // 60, 60 and 75 give 0.
  return std::max<int64_t>(0, lengthSeconds - std::max<int64_t>(0, secondsSinceReply));
}

bool IsSavingPotShown(const proto::SCGetSavingPotInfoResponse& pot) {
  QV_HOOK(pot);
  return !pot.bought_status();
}

bool IsSavingPotFull(const proto::SCGetSavingPotInfoResponse& pot) {
  QV_HOOK(pot);
  return pot.cur_progress() >= pot.progress_num();
}

float SavingPotProgress(const proto::SCGetSavingPotInfoResponse& pot) {
  QV_HOOK(pot);
  // Handled apart because the division below needs a capacity above 0.
  if (pot.progress_num() <= 0) return pot.cur_progress() > 0 ? 1.0F : 0.0F;
  // Both sides are cast first, since an integer division would give 0 for 30 of 40 instead of
  // 0.75.
  return std::clamp(static_cast<float>(pot.cur_progress()) / static_cast<float>(pot.progress_num()), 0.0F, 1.0F);
}

bool IsSavingPotOfferEnabled(const proto::SCGetSavingPotInfoResponse& pot) {
  QV_HOOK(pot);
  return pot.cur_progress() >= pot.min_num();
}

std::string SavingPotProductAlias(const proto::SCGetSavingPotInfoResponse* held) {
  QV_HOOK(held);
  return "piggy_bank" + std::to_string(held != nullptr ? held->stage_id() : 1);
}

SavingPotUpdate ApplySavingPotChoice(proto::SCGetSavingPotInfoResponse* held, bool diamondPriced) {
  QV_HOOK(held, diamondPriced);
  // The null test must come first, as the lines below read through held. A choice priced in
  // diamonds leaves the held pot untouched.
  if (held == nullptr || diamondPriced) return SavingPotUpdate::FetchAgain;
  // Past this line the progress is below the capacity, so the cap further down can never lower it.
  if (held->bought_status() || IsSavingPotFull(*held)) return SavingPotUpdate::Unchanged;
  // A negative amount from the server adds nothing; the sum never passes the capacity.
  const int64_t sum = int64_t{held->cur_progress()} + std::max(0, held->free_count());
  // With 95 saved, 10 free and a capacity of 100 this stores 100. The sum is built in 64 bits, and
  // the cap brings it back into int32 range before the cast.
  held->set_cur_progress(static_cast<int32_t>(std::min<int64_t>(sum, held->progress_num())));
  return SavingPotUpdate::Added;
}

}  // namespace Quorvel
