// The limited-time discount's state in the activity component: its activity, what the pack
// grants, the pack's product, the join time and whether the offer may be shown.
#include "activities/ActivityComponent.h"

#include "player/PurchaseComponent.h"
#include "shell/GameEntry.h"
#include "ui/TimeUtility.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

void ActivityComponent::SetUpLimitTimeDiscount() {
  QV_HOOK(this);
  const std::optional<Proto::ActivityInfo> activity = GetActivity(LimitTimeDiscountActivityId);
  if (!activity || activity->extra_reward().empty() || activity->extra_condition().empty()) return;
  const std::optional<LimitTimeDiscountMapActivityParams> reward = ParseLimitTimeDiscountMapActivity(activity->extra_reward());
  const std::optional<LimitTimeDiscountExtraConditionParams> condition =
      ParseLimitTimeDiscountExtraCondition(activity->extra_condition());
  if (!reward || !condition) {
    platform::log::error("ActivityComponent: the limited-time discount's parameters do not parse");
    // Only a product of an earlier set-up lets it go on.
    if (!LimitTimeDiscountProductInfo) return;
  } else {
    PurchaseComponent* purchase = GameEntry::Purchase();
    const auto products = purchase != nullptr ? purchase->StoreProductList() : nullptr;
    std::optional<Proto::ProductInfo> product;
    if (products != nullptr)
      for (const Proto::ProductInfo& entry : *products)
        if (entry.gift_package_id() == condition->giftpackage_id) {
          product = entry;
          break;
        }
    if (!product) return;
    LimitTimeDiscountRewardParamsInfo = *reward;
    LimitTimeDiscountProductInfo = *product;
  }
  const std::optional<Proto::UserActivityStatus> row = GetActivityProgress(LimitTimeDiscountActivityId);
  const std::optional<LimitTimeDiscountParams> data =
      row ? ParseLimitTimeDiscountData(row->data()) : std::optional<LimitTimeDiscountParams>();
  std::optional<DateTime> joined;
  if (data && !data->add_date.empty()) joined = TimeUtility::ParseDateTime(data->add_date);
  if (!joined) {
    JoinActivity(LimitTimeDiscountActivityId);
  } else {
    LimitTimeDiscountUserDate = TimeUtility::GetTimestamp(*joined);
    HasJoinLimitTimeDiscountActivity = true;
  }
  if (data) IsCompleteLimitTimeDiscountActivity = data->is_finished == 1;
  LimitTimeDiscountActivityInfo = *activity;
}

void ActivityComponent::JointLimitTimeDiscountActivity() {
  QV_HOOK(this);
  LimitTimeDiscountUserDate = TimeUtility::GetServerTimestamp();
  HasJoinLimitTimeDiscountActivity = true;
}

std::int64_t ActivityComponent::GetLimitTimeDiscountEndTime() const {
  QV_HOOK(this);
  if (!HasJoinLimitTimeDiscountActivity || !LimitTimeDiscountActivityInfo) return TimeUtility::GetServerTimestamp();
  return LimitTimeDiscountUserDate + static_cast<std::int64_t>(LimitTimeDiscountActivityInfo->cool_down_time()) * 60'000;
}

std::int64_t ActivityComponent::LimitTimeDiscountSecondsLeft() const {
  QV_HOOK(this);
  const std::int64_t window =
      LimitTimeDiscountActivityInfo ? static_cast<std::int64_t>(LimitTimeDiscountActivityInfo->cool_down_time()) * 60 : 0;
  const std::int64_t passedMs = TimeUtility::GetServerTimestamp() - LimitTimeDiscountUserDate;
  // Whole seconds passed, rounded towards the past so that a join a moment ago still counts the full window.
  const std::int64_t passed = passedMs >= 0 ? passedMs / 1000 : -((-passedMs + 999) / 1000);
  return window - passed;
}

bool ActivityComponent::CanShowLimitTimeDiscountActivity() const {
  QV_HOOK(this);
  if (!LimitTimeDiscountActivityInfo || !LimitTimeDiscountProductInfo || !LimitTimeDiscountRewardParamsInfo) return false;
  if (IsCompleteLimitTimeDiscountActivity || LimitTimeDiscountActivityInfo->activity_status() != 0) return false;
  if (!HasJoinLimitTimeDiscountActivity) return true;
  const std::int64_t left = LimitTimeDiscountSecondsLeft();
  return left >= 0 && left <= static_cast<std::int64_t>(LimitTimeDiscountActivityInfo->cool_down_time()) * 60;
}

}  // namespace Quorvel
