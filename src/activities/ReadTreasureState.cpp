// The reading boxes of the activity component: their load, which rewards are claimable, and the
// move past every completed stage.
#include "activities/ActivityComponent.h"

#include "activities/ActivityComponentKit.h"
#include "services/CommonRewardsForm.h"
#include "activities/ActivityDataWebRequests.h"
#include "activities/CheckInWebRequests.h"
#include "activities/TaskComponent.h"
#include "home/HomeServices.h"
#include "player/PlayerEvents.h"
#include "player/PlayerComponent.h"
#include "player/PurchaseComponent.h"
#include "services/AdsSDKManager.h"
#include "shell/GameEntry.h"
#include "ui/TimeUtility.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/framework/ReferencePool.h"
#include "platform/patch/PatchHook.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>

namespace Quorvel {

using activity_kit::FireLater;
using activity_kit::ParseTimeMs;

// Stops the running countdown, asks for the boxes and, on a good answer, stores a copy, starts a
// new countdown and raises the refresh event. The callback waits in a member, so a later call
// replaces it.
void ActivityComponent::GetReadTreasureInfo(std::function<void(bool)> callback) {
  QV_HOOK(this, callback);
  getReadTreasureInfoAction = std::move(callback);
  if (platform::Application* app = GameEntry::Base(); app != nullptr && app->hasSession() && readTreasureCountdownTimer != 0)
    app->timers().cancel(readTreasureCountdownTimer);
  readTreasureCountdownTimer = 0;
  auto* request = WebRequestHelper::Create<GetReadTreasureInfoWebRequest>();
  const int id = request->AddWebRequest([this](bool success,
                                               const std::shared_ptr<Proto::SCGetReadingProgressBoxInfoResponse>& answer,
                                               const std::string&) {
    const bool ok = success && answer != nullptr && resultOk(*answer);
    if (ok) {
      readTreasureEnable = true;
      readTreasureInfo = *answer;
      // The countdown starts only when both times parse and the end lies after the start. Its
      // length is the whole window: 3,600,000 ms between the two gives 3600 seconds.
      const std::optional<std::int64_t> start = ParseTimeMs(answer->start_time());
      const std::optional<std::int64_t> end = ParseTimeMs(answer->end_time());
      if (start && end && *end > *start) {
        readTreasureCountdownTotalSeconds = static_cast<float>(*end - *start) / 1000.0F;
        StartCountdown(readTreasureCountdownTimer, readTreasureCountdownTotalSeconds, ReadTreasureCountdownUpdate,
                       ReadTreasureCountdownComplete);
      }
    }
    // The local copy keeps the function alive while it runs, even if it calls back into this
    // method and replaces the member.
    if (const std::function<void(bool)> done = getReadTreasureInfoAction) done(ok);
    if (ok) {
      auto args = platform::ReferencePool::acquire<OnRefreshReadTreasureInfoEventArgs>();
      args->HasNewReward = ExistReadTreasureClaimableReward();
      FireLater(this, std::move(args));
    }
  });
  // A negative id is taken as a request that did not start, so the caller hears false here instead
  // of waiting for an answer.
  if (id < 0 && getReadTreasureInfoAction) getReadTreasureInfoAction(false);
}

// After a normal claim just the VIP share is left, which counts for a VIP player alone. The
// default covers an untouched box and one with only its VIP share taken; both still hold the
// normal share.
bool ActivityComponent::ExistReward(const Proto::BoxInfo& box) {
  QV_HOOK(box);
  switch (box.claim_status()) {
    case Proto::CLAIMED_ALL:
      return false;
    case Proto::CLAIMED_NORMAL:
      return IsVipPlayer();
    default:
      return true;
  }
}

bool ActivityComponent::ExistReadTreasureClaimableReward() const {
  QV_HOOK(this);
  if (!readTreasureInfo || readTreasureInfo->box_info_size() == 0) return false;
  const auto& boxes = readTreasureInfo->box_info();
  const int count = boxes.size();
  const int stage = readTreasureInfo->cur_stage();
  // The last box has no later stage to prove it complete, so its progress is compared directly.
  // The early return above keeps count - 1 a valid index.
  if (stage == count && readTreasureInfo->cur_progress() >= boxes[count - 1].progress_num() &&
      ExistReward(boxes[count - 1]))
    return true;
  // Stages count from 1, so the boxes already passed are 0 to stage - 2: at stage 3 of 5, boxes 0
  // and 1 are checked.
  for (int i = 0; i <= stage - 2 && i < count; ++i)
    if (ExistReward(boxes[i])) return true;
  return false;
}

// Asks about the last box alone, whether or not its progress is reached: once that box has nothing
// left for this player, the answer is false.
bool ActivityComponent::ReadTreasureRewardEnable() const {
  QV_HOOK(this);
  return readTreasureInfo && readTreasureInfo->box_info_size() > 0 &&
         ExistReward(readTreasureInfo->box_info(readTreasureInfo->box_info_size() - 1));
}

// Marks a claim in the stored copy, so later reward checks see it without a reload. The stage id
// counts from 1. Claiming one share and then the other ends at CLAIMED_ALL; repeating the same
// claim changes nothing.
void ActivityComponent::OnReadTreasureRewardClaimed(int stageId, bool vip) {
  QV_HOOK(this, stageId, vip);
  if (!readTreasureInfo || stageId < 1 || stageId > readTreasureInfo->box_info_size()) return;
  Proto::BoxInfo* box = readTreasureInfo->mutable_box_info(stageId - 1);
  const Proto::ReadingProgressClaimStatus now = box->claim_status();
  if (now == Proto::CLAIMED_NOTHING) box->set_claim_status(vip ? Proto::CLAIMED_VIP : Proto::CLAIMED_NORMAL);
  else if (now == Proto::CLAIMED_NORMAL && vip) box->set_claim_status(Proto::CLAIMED_ALL);
  else if (now == Proto::CLAIMED_VIP && !vip) box->set_claim_status(Proto::CLAIMED_ALL);
}

void ActivityComponent::CheckAddReadTreasureStage() {
  QV_HOOK(this);
  if (readTreasureInfo) CheckAddReadTreasureStage(*readTreasureInfo);
}

void ActivityComponent::CheckAddReadTreasureStage(Proto::SCGetReadingProgressBoxInfoResponse& info) {
  QV_HOOK(info);
  const int count = info.box_info_size();
  if (count == 0) return;
  // Progress counts within a stage, so each step subtracts what the finished box needed. With
  // boxes of 10, 20 and 30, stage 1 and progress 35 become stage 2 with 25, then stage 3 with 5.
  // The last stage keeps its full progress, which the claimable check relies on.
  while (info.cur_stage() >= 1 && info.cur_stage() < count &&
         info.cur_progress() >= info.box_info(info.cur_stage() - 1).progress_num()) {
    info.set_cur_progress(info.cur_progress() - info.box_info(info.cur_stage() - 1).progress_num());
    info.set_cur_stage(info.cur_stage() + 1);
  }
  if (info.cur_stage() >= count) info.set_cur_stage(count);
}


}  // namespace Quorvel
