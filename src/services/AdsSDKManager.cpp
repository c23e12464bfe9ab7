/*
 * Runs ads for one session at a time: Init builds the network item and starts a repeating check,
 * and EndSession undoes both so that a later Init can start afresh. The show calls test readiness
 * first and then pass to the item; the outcome comes back separately, as pooled event arguments.
 * WatchRewardedVideo adds a single pending callback on top, which OnWatchEvent settles from those
 * events.
 */
#include "services/AdsSDKManager.h"

#include "services/AdsSDKManagerItem.h"
#include "shell/GameEntry.h"

#include "platform/core/Application.h"
#include "platform/core/Timers.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

void OnRewardAdStatusChangedEventArgs::Clear() {
  QV_HOOK(this);
  UserData = nullptr;
  Resut = AdResultType::Loaded;
  PlacementName.clear();
}

OnRewardAdStatusChangedEventArgs* OnRewardAdStatusChangedEventArgs::Create(AdResultType adResultType,
                                                                          const std::string& placementName,
                                                                          const void* userData) {
  QV_HOOK(adResultType, placementName, userData);
  auto args = platform::ReferencePool::acquire<OnRewardAdStatusChangedEventArgs>();
  args->Resut = adResultType;
  args->PlacementName = placementName;
  args->UserData = userData;
  // release gives up ownership to the caller, who must wrap the pointer again, as the network item
  // does with platform::Ref when it fires the event.
  return args.release();
}

void OnInterstitialAdStatusChangedEventArgs::Clear() {
  QV_HOOK(this);
  UserData = nullptr;
  Resut = AdResultType::Loaded;
}

OnInterstitialAdStatusChangedEventArgs* OnInterstitialAdStatusChangedEventArgs::Create(AdResultType adResultType,
                                                                                      const void* userData) {
  QV_HOOK(adResultType, userData);
  auto args = platform::ReferencePool::acquire<OnInterstitialAdStatusChangedEventArgs>();
  args->Resut = adResultType;
  args->UserData = userData;
  return args.release();
}

std::string OnInterstitialAdStatusChangedEventArgs::ResultName(AdResultType adResultType) {
  QV_HOOK(adResultType);
  switch (adResultType) {
    case AdResultType::Loaded: return "Loaded";
    case AdResultType::Closed: return "Closed";
    case AdResultType::Opened: return "Opened";
    case AdResultType::LoadFailed: return "LoadFailed";
    case AdResultType::Shown: return "Shown";
    case AdResultType::ShowFailed: return "ShowFailed";
    case AdResultType::Clicked: return "Clicked";
  }
  // Reached by a value outside the enum, such as 9 cast from an int, which gives "9".
  return std::to_string(static_cast<int>(adResultType));
}

AdsSDKManager::AdsSDKManager() = default;

AdsSDKManager::~AdsSDKManager() = default;

void AdsSDKManager::Init() {
  QV_HOOK(this);
  if (m_CurrentItem) return;
  m_CurrentItem = std::make_unique<Ads::MediationAdsSDKItem>();
  m_CurrentItem->Init(nullptr);
  CheckAdsLoop(static_cast<float>(CheckAdsSeconds));
}

void AdsSDKManager::CheckAdsLoop(float time) {
  QV_HOOK(this, time);
  if (m_CurrentItem) m_CurrentItem->CheckAds();
  platform::Application* app = GameEntry::Base();
  if (app == nullptr || !app->hasSession()) return;
  // Kept so that EndSession cancels on the very service that issued the timer id, without asking
  // the application again.
  m_LoopTimers = &app->timers();
  // The guard in Init matters here: a second loop would overwrite m_LoopTimer, and the first timer
  // could no longer be cancelled.
  m_LoopTimer = m_LoopTimers->repeat(this, time, platform::TimeKind::Real, [this] {
    if (m_CurrentItem) m_CurrentItem->CheckAds();
  });
}

bool AdsSDKManager::CheckRewardAdIsReady() {
  QV_HOOK(this);
  return m_CurrentItem != nullptr && m_CurrentItem->IsRewardedVideoAvailable();
}

bool AdsSDKManager::CheckInterstitialAdIsReady() {
  QV_HOOK(this);
  return m_CurrentItem != nullptr && m_CurrentItem->IsInterstitialReady();
}

bool AdsSDKManager::ShowRewardedVideo(const std::string& placementName) {
  QV_HOOK(this, placementName);
  if (!CheckRewardAdIsReady()) return false;
  m_CurrentItem->ShowRewards(placementName);
  return true;
}

bool AdsSDKManager::ShowInterstitialAd(const std::string& placementName) {
  QV_HOOK(this, placementName);
  if (!CheckInterstitialAdIsReady()) return false;
  m_CurrentItem->ShowInterstitial(placementName);
  return true;
}

bool AdsSDKManager::WatchRewardedVideo(const std::string& placementName, std::function<void(bool rewarded)> done) {
  QV_HOOK(this, placementName, done);
  // Checked before anything is stored, so a refused call leaves a watch already pending untouched.
  if (!CheckRewardAdIsReady()) return false;
  platform::EventComponent* events = GameEntry::Event();
  // The subscription is made once and kept for later watches until EndSession.
  if (events != nullptr && !m_WatchSubscribed)
    m_WatchSubscribed = events->Subscribe(OnRewardAdStatusChangedEventArgs::EventId,
                                          platform::EventHandler::member<&AdsSDKManager::OnWatchEvent>(this));
  // Stored before the show, so that an outcome fired during that call finds its callback.
  m_WatchPlacement = placementName;
  m_WatchDone = std::move(done);
  return ShowRewardedVideo(placementName);
}

void AdsSDKManager::OnWatchEvent(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto* args = dynamic_cast<const OnRewardAdStatusChangedEventArgs*>(&e);
  if (args == nullptr || !m_WatchDone || args->PlacementName != m_WatchPlacement) return;
  const bool rewarded = args->Resut == AdResultType::ReceivedReward;
  // Shown, Loaded and Clicked leave the watch pending; only the reward, a failure or a closing
  // settles it.
  if (!rewarded && args->Resut != AdResultType::Faild && args->Resut != AdResultType::Closed) return;
  // Emptied before the call, so that done may start another watch without its new callback being
  // wiped afterwards.
  std::function<void(bool)> done = std::move(m_WatchDone);
  m_WatchDone = nullptr;
  done(rewarded);
}

void AdsSDKManager::OnApplicationPause(bool paused) {
  QV_HOOK(this, paused);
  if (m_CurrentItem) m_CurrentItem->OnPauseChanged(paused);
}

void AdsSDKManager::onDestroy() {
  QV_HOOK(this);
  EndSession();
  PersistentSingleton::onDestroy();
}

void AdsSDKManager::EndSession() {
  QV_HOOK(this);
  if (m_LoopTimers != nullptr && m_LoopTimer != 0) m_LoopTimers->cancel(m_LoopTimer);
  m_LoopTimers = nullptr;
  m_LoopTimer = 0;
  if (m_WatchSubscribed)
    if (platform::EventComponent* events = GameEntry::Event())
      events->Unsubscribe(OnRewardAdStatusChangedEventArgs::EventId,
                          platform::EventHandler::member<&AdsSDKManager::OnWatchEvent>(this));
  m_WatchSubscribed = false;
  // A watch still pending is dropped without calling its done.
  m_WatchDone = nullptr;
  if (!m_CurrentItem) return;
  // The handlers are removed while the item still exists; reset then destroys it and lets Init
  // create a new one.
  m_CurrentItem->Release();
  m_CurrentItem.reset();
}

}  // namespace Quorvel
