// The application's side of the ad network: whether a rewarded video is ready, showing one for a
// placement, and the outcome of each video as an event on the main thread. On the desktop the
// network is the platform's stand-in (platform/ads).
//
//   if (AdsSDKManager::Instance()->CheckRewardAdIsReady()) AdsSDKManager::Instance()->ShowRewardedVideo("");
//   events.Subscribe(OnRewardAdStatusChangedEventArgs::EventId, handler);
#pragma once

#include "helpers/Singleton.h"

#include "platform/framework/Event.h"

#include <string>

namespace Quorvel {

enum class AdResultType { Loaded = 0, Closed = 1, Faild = 2, Shown = 3, ReceivedReward = 4, Clicked = 5 };

// One outcome of a rewarded video, with the placement it was shown for.
class OnRewardAdStatusChangedEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("OnRewardAdStatusChangedEventArgs");
  int id() const override { return EventId; }
  void Clear() override;

  AdResultType Resut = AdResultType::Loaded;
  std::string PlacementName;
};

class AdsSDKManager : public Singleton<AdsSDKManager> {
 public:
  AdsSDKManager();
  bool CheckRewardAdIsReady();
  // Shows a rewarded video when one is ready; false otherwise.
  bool ShowRewardedVideo(const std::string& placementName);
};

}  // namespace Quorvel
