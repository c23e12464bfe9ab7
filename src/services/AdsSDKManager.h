// The application's only way to ads: whether a rewarded video or an interstitial is ready,
// showing one for a placement, and every outcome as an event on the main thread. The manager
// owns one network item (MediationAdsSDKItem), created by Init, which preloads interstitials
// every 15 seconds and turns the network's callbacks into the two ad events.
//
//   AdsSDKManager::Instance()->Init();                          // the preload procedure, once
//   if (AdsSDKManager::Instance()->CheckRewardAdIsReady()) AdsSDKManager::Instance()->ShowRewardedVideo("ChapterEnd");
//   events.Subscribe(OnRewardAdStatusChangedEventArgs::EventId, handler);   // result and placement
#pragma once

#include "helpers/PersistentSingleton.h"

#include "platform/framework/Event.h"
#include "platform/framework/ReferencePool.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class TimerService;
}

namespace Quorvel {

namespace Ads {
class AdsSdkItemBase;
}

enum class AdResultType { Loaded = 0, Closed = 1, Faild = 2, Shown = 3, ReceivedReward = 4, Clicked = 5 };

// One outcome of a rewarded video, with the placement of the video last shown.
class OnRewardAdStatusChangedEventArgs : public platform::GameEventArgs {
 public:
  using AdResultType = Quorvel::AdResultType;
  static constexpr int EventId = platform::eventIdOf("OnRewardAdStatusChangedEventArgs");
  int id() const override { return EventId; }
  void Clear() override;
  // A pooled instance with these values; firing it hands it back to the pool.
  static OnRewardAdStatusChangedEventArgs* Create(AdResultType adResultType, const std::string& placementName,
                                                  const void* userData);

  const void* UserData = nullptr;
  AdResultType Resut = AdResultType::Loaded;
  std::string PlacementName;
};

// One outcome of an interstitial.
class OnInterstitialAdStatusChangedEventArgs : public platform::GameEventArgs {
 public:
  enum class AdResultType { Loaded = 0, Closed = 1, Opened = 2, LoadFailed = 3, Shown = 4, ShowFailed = 5, Clicked = 6 };
  static constexpr int EventId = platform::eventIdOf("OnInterstitialAdStatusChangedEventArgs");
  int id() const override { return EventId; }
  void Clear() override;
  static OnInterstitialAdStatusChangedEventArgs* Create(AdResultType adResultType, const void* userData);
  // The result's name, as analytics reports it ("Loaded", "Closed", ...).
  static std::string ResultName(AdResultType adResultType);

  const void* UserData = nullptr;
  AdResultType Resut = AdResultType::Loaded;
};

class AdsSDKManager : public PersistentSingleton<AdsSDKManager> {
 public:
  static constexpr double CheckAdsSeconds = 15.0;

  AdsSDKManager();
  ~AdsSDKManager();

  // Creates the network item and starts the preload loop; a second call does nothing.
  void Init();
  bool CheckRewardAdIsReady();
  bool CheckInterstitialAdIsReady();
  // Shows a rewarded video when one is ready (true); otherwise nothing (false).
  bool ShowRewardedVideo(const std::string& placementName);
  bool ShowInterstitialAd(const std::string& placementName);
  // Shows a rewarded video for a page that only wants to know whether it earned its reward: done
  // is called once, true on the reward of that placement, false when it failed or was closed
  // without one. False (and no call) when no video is ready.
  bool WatchRewardedVideo(const std::string& placementName, std::function<void(bool rewarded)> done);
  // The application was paused or resumed.
  void OnApplicationPause(bool paused);
  // The session ends (the reader quits or restarts): the item lets go of the network and the
  // session's clock; the manager itself stays for the next session, whose preload starts a new item.
  void EndSession();
  Ads::AdsSdkItemBase* CurrentItem() const { return m_CurrentItem.get(); }

 protected:
  // The manager's object goes (only when the program ends): the item is released first.
  void onDestroy() override;

 private:
  // Asks the item to check its ads now and then every `time` seconds, for as long as it lives.
  void CheckAdsLoop(float time);

  void OnWatchEvent(void* sender, const platform::GameEventArgs& e);

  std::unique_ptr<Ads::AdsSdkItemBase> m_CurrentItem;
  std::string m_WatchPlacement;
  std::function<void(bool)> m_WatchDone;
  bool m_WatchSubscribed = false;
  platform::TimerService* m_LoopTimers = nullptr;
  std::uint64_t m_LoopTimer = 0;
};

}  // namespace Quorvel
