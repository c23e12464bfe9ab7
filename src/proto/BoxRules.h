// Rules of the timed box activities: the diamond card's daily claim, the reading-progress boxes
// (which stages are complete, which rewards are still open, what a claim changes in the held
// reply, the countdown) and the saving pot (what a choice adds, when it is full, its offer and
// its product). The activities keep the last successful reply of each and update it with these
// until the next fetch replaces it.
#pragma once

#include "activity.pb.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Quorvel {

// ---- diamond card ----

// Whether today's diamonds may be claimed after the start-up info: false when the result is not
// 0, else whether they are still unclaimed.
bool DiamondCardClaimAllowed(const proto::SCGetUserActivityDiamondCardResponse& info);
// What one claim granted: the daily and the extra diamonds together (never below 0).
int64_t DiamondCardClaimTotal(const proto::SCActivityDiamondCardClaimResponse& answer);

// ---- reading-progress boxes ----

// The stage at place stageNumber - 1 of the reply, or none.
const proto::BoxInfo* FindReadingStage(const proto::SCGetReadingProgressBoxInfoResponse& reply, int stageNumber);
proto::BoxInfo* FindReadingStage(proto::SCGetReadingProgressBoxInfoResponse& reply, int stageNumber);
// A stage is complete when its number is below the current stage, or it is the current stage
// and the current progress reaches its progress_num.
bool IsReadingStageComplete(const proto::SCGetReadingProgressBoxInfoResponse& reply, int stageNumber);
// Whether a stage of that claim status still has a reward to claim: the normal one while it is
// unclaimed, the VIP one for a VIP player while that is unclaimed.
bool HasReadingRewardToClaim(proto::ReadingProgressClaimStatus status, bool isVip);
// The status after a successful claim of the normal or the VIP reward.
proto::ReadingProgressClaimStatus ClaimStatusAfterClaim(proto::ReadingProgressClaimStatus held, bool vipClaimed);
// Applies a successful claim to the held reply; false when it has no such stage.
bool ApplyReadingProgressClaim(proto::SCGetReadingProgressBoxInfoResponse& reply, int stageId, bool vipClaimed);
// The claim request: the stage and CLAIMED_VIP for the VIP reward, else CLAIMED_NORMAL.
void FillReadingProgressClaim(proto::CSUserReadingProgressClaimRequest& request, int stageId, bool vip);
// The countdown's length in seconds from the reply's start and end (milliseconds since the
// epoch, parsed by the caller); none when the end is not after the start.
std::optional<int64_t> ReadingProgressCountdownSeconds(int64_t startTimeMs, int64_t endTimeMs);
// The seconds left of a countdown of that length, the given seconds after the reply arrived
// (never below 0).
int64_t ReadingProgressSecondsLeft(int64_t lengthSeconds, int64_t secondsSinceReply);

// ---- saving pot ----

// Shown while the current pot is not bought.
bool IsSavingPotShown(const proto::SCGetSavingPotInfoResponse& pot);
bool IsSavingPotFull(const proto::SCGetSavingPotInfoResponse& pot);
// The share filled, 0 to 1 (a capacity of 0 or less counts as full when anything is saved).
float SavingPotProgress(const proto::SCGetSavingPotInfoResponse& pot);
// The offer is enabled from min_num saved on.
bool IsSavingPotOfferEnabled(const proto::SCGetSavingPotInfoResponse& pot);
// The pot's store product: "piggy_bank" followed by its stage, stage 1 while no reply is held.
std::string SavingPotProductAlias(const proto::SCGetSavingPotInfoResponse* held);

enum class SavingPotUpdate {
  Added,       // a free choice added free_count to the held progress (capped at the capacity)
  Unchanged,   // a free choice while the held pot is bought or full
  FetchAgain,  // a choice with a diamond price, or any choice while no reply is held
};
// What a choice the reader made does to the held pot.
SavingPotUpdate ApplySavingPotChoice(proto::SCGetSavingPotInfoResponse* held, bool diamondPriced);

}  // namespace Quorvel
