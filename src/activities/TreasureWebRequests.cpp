/*
 * Carries the claim of one reading-progress reward: Request stores the stage and the reward half
 * before it calls AddWebRequest, because CSPostData builds the posted message from those two
 * fields.
 */
#include "activities/TreasureWebRequests.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

void ClaimReadTreasureRewardWebRequest::Request(Callback callback, int stageId, bool isVipReward) {
  QV_HOOK(this, callback, stageId, isVipReward);
  _stageId = stageId;
  _isVipReward = isVipReward;
  AddWebRequest(std::move(callback));
}

bool ClaimReadTreasureRewardWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string ClaimReadTreasureRewardWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/activity/reading_progress/claim";
}

Proto::CSUserReadingProgressClaimRequest ClaimReadTreasureRewardWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSUserReadingProgressClaimRequest message;
  message.set_stage_id(_stageId);
  // A VIP claim for stage 3 posts stage_id 3 with CLAIMED_VIP; without the flag the same stage
  // goes out as CLAIMED_NORMAL.
  message.set_claim_status(_isVipReward ? Proto::CLAIMED_VIP : Proto::CLAIMED_NORMAL);
  return message;
}

Proto::SCUserReadingProgressClaimResponse ClaimReadTreasureRewardWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCUserReadingProgressClaimResponse();
}

}  // namespace Quorvel
