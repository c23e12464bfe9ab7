// The piggy bank of the activity component: its load, the jar's progress and fill, and its store
// product.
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
using activity_kit::Settings;

void ActivityComponent::GetPiggyBankInfo(std::function<void(bool)> callback) {
  QV_HOOK(this, callback);
  // The slot is filled before the request goes out, because the answer handler and the
  // failed-start branch both read the callback from it.
  getPiggyBankInfoAction = std::move(callback);
  auto* request = WebRequestHelper::Create<GetPiggyBankInfoWebRequest>();
  const int id = request->AddWebRequest([this](bool success,
                                               const std::shared_ptr<Proto::SCGetSavingPotInfoResponse>& answer,
                                               const std::string&) {
    const bool ok = success && answer != nullptr && resultOk(*answer);
    if (ok) {
      // A bought jar turns the feature off here: progress then reads 0 and the full state reads
      // false, even though the info itself is still stored.
      piggyBankEnable = !answer->bought_status();
      piggyBankInfo = *answer;
    }
    // A copy is called, so the callback may start another load and overwrite the member while it
    // is still running.
    if (const std::function<void(bool)> done = getPiggyBankInfoAction) done(ok);
    if (ok) FireLater(this, platform::ReferencePool::acquire<OnRefreshPiggyBankInfoEventArgs>());
  });
  // A negative id counts as a request that did not start, so the caller is told false at once.
  if (id < 0 && getPiggyBankInfoAction) getPiggyBankInfoAction(false);
}

float ActivityComponent::GetPiggyBankCurrentProgress() const {
  QV_HOOK(this);
  // A target of 0 or less ends here, which keeps the division below from dividing by zero. With 30
  // of 120 the result is 0.25.
  if (!piggyBankEnable || !piggyBankInfo || piggyBankInfo->progress_num() <= 0) return 0.0F;
  return static_cast<float>(piggyBankInfo->cur_progress()) / static_cast<float>(piggyBankInfo->progress_num());
}

bool ActivityComponent::GetPiggyBankFullState() const {
  QV_HOOK(this);
  return piggyBankEnable && piggyBankInfo && piggyBankInfo->cur_progress() >= piggyBankInfo->progress_num();
}

bool ActivityComponent::OnChooseSelected(int price) {
  QV_HOOK(this, price);
  if (price < 1 && piggyBankInfo) {
    bool full = piggyBankInfo->cur_progress() >= piggyBankInfo->progress_num();
    // A free choice (price below 1) fills the local copy without asking the server. At 95 of 100
    // with a free_count of 10 the sum is 105, which is cut back to 100, and the method returns
    // true.
    if (!piggyBankInfo->bought_status() && piggyBankInfo->cur_progress() < piggyBankInfo->progress_num()) {
      piggyBankInfo->set_cur_progress(piggyBankInfo->cur_progress() + piggyBankInfo->free_count());
      if (piggyBankInfo->cur_progress() >= piggyBankInfo->progress_num()) {
        if (platform::SettingsStore* settings = Settings()) {
          // Reset only on the step that fills the jar; later free choices find it full and skip
          // this block.
          settings->setBool("piggyBankFormShowed", false);
          settings->save();
        }
        full = true;
        piggyBankInfo->set_cur_progress(piggyBankInfo->progress_num());
      }
    }
    GetReadTreasureInfo(nullptr);
    return full;
  }
  // A paid choice, or a jar not loaded yet, reloads from the server and returns false without
  // waiting for the answer.
  GetPiggyBankInfo(nullptr);
  GetReadTreasureInfo(nullptr);
  return false;
}

std::optional<Proto::ProductInfo> ActivityComponent::PiggyBankProductInfo() {
  QV_HOOK(this);
  const std::string alias = "piggy_bank" + std::to_string(piggyBankInfo ? piggyBankInfo->stage_id() : 1);
  // The alias carries the stage, so stage 3 looks for "piggy_bank3" and a product kept from stage
  // 2 no longer matches. Without info, stage 1 is assumed.
  if (piggyBankProductInfo && piggyBankProductInfo->alias() == alias) return piggyBankProductInfo;
  PurchaseComponent* purchase = GameEntry::Purchase();
  const std::shared_ptr<ProductList> products = purchase != nullptr ? purchase->StoreProductList() : nullptr;
  if (products == nullptr) return std::nullopt;
  for (const Proto::ProductInfo& product : *products)
    if (product.alias() == alias) {
      piggyBankProductInfo = product;
      return piggyBankProductInfo;
    }
  return std::nullopt;
}


}  // namespace Quorvel
