#include "services/AdsSDKManager.h"

#include "shell/GameEntry.h"

#include "platform/ads/RewardedAds.h"
#include "platform/core/Application.h"
#include "platform/framework/ReferencePool.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

void OnRewardAdStatusChangedEventArgs::Clear() {
  QV_HOOK(this);
  PlacementName.clear();
}

AdsSDKManager::AdsSDKManager() {
  // Outcomes are delivered at once, on the main thread, to whoever listens now.
  platform::ads::RewardedAds::instance().setListener([](platform::ads::AdOutcome outcome, const std::string& placement) {
    platform::EventComponent* events = GameEntry::Event();
    if (events == nullptr) return;
    auto args = platform::ReferencePool::acquire<OnRewardAdStatusChangedEventArgs>();
    args->Resut = static_cast<AdResultType>(outcome);
    args->PlacementName = placement;
    events->FireNow(nullptr, std::move(args));
  });
}

bool AdsSDKManager::CheckRewardAdIsReady() {
  QV_HOOK(this);
  return platform::ads::RewardedAds::instance().isReady();
}

bool AdsSDKManager::ShowRewardedVideo(const std::string& placementName) {
  QV_HOOK(this, placementName);
  platform::Application* app = GameEntry::Base();
  if (app == nullptr || !app->hasSession()) return false;
  return platform::ads::RewardedAds::instance().show(&app->timers(), placementName);
}

}  // namespace Quorvel
