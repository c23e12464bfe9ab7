/*
 * Connects the ad network's callbacks to the game's ad events. Init first initialises the network
 * with the key from the build settings and then registers handlers owned by the item; Release
 * takes them off again, or the destructor if Release has not run. From then on calls go down to
 * the network directly and outcomes come up through the handlers, which log and, for many rewarded
 * video and interstitial callbacks, fire events. Two pieces of state link the directions: the
 * placement last shown, which rewarded events carry, and the loading flag, which keeps
 * interstitial loads from overlapping.
 */
#include "services/AdsSDKManagerItem.h"

#include "player/PlayerComponent.h"
#include "services/AdsSDKManager.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"

#include "BuildSettings.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <nlohmann/json.hpp>

namespace Quorvel::Ads {

namespace {

platform::ads::AdNetwork& Network() { return platform::ads::AdNetwork::instance(); }

// The network's app key of this build, from the build settings.
std::string AppKey() {
  // With exceptions switched off, malformed JSON gives a discarded value, which is no object, so
  // the next line returns an empty key instead of throwing.
  const auto settings = nlohmann::json::parse(platform::generated::kBuildSettingsJson, nullptr, false);
  if (!settings.is_object()) return {};
  const auto ads = settings.find("adNetwork");
  // The order of the tests matters: contains must come before the subscript, because reading a
  // missing key of a const json object is undefined, and is_string must hold before get, which
  // would throw on another type.
  if (ads == settings.end() || !ads->is_object() || !ads->contains("appKey") || !(*ads)["appKey"].is_string()) return {};
  return (*ads)["appKey"].get<std::string>();
}

// An error with code 12 and description "no ad" becomes "code 12 no ad".
std::string ErrorText(const platform::ads::AdError& error) {
  return "code " + std::to_string(error.code) + " " + error.description;
}

}  // namespace

// Kept apart from construction because a virtual call from the base constructor would not reach
// the derived class. The network is set up before the handlers are added.
void AdsSdkItemBase::Init(const void* data) {
  QV_HOOK(this, data);
  Oninit(data);
  OnInitCallback();
}

void AdsSdkItemBase::CheckAds() {
  QV_HOOK(this);
  OnCheckAds();
}

// Removes the handlers but does not destroy the item; its owner does that afterwards.
void AdsSdkItemBase::Release() {
  QV_HOOK(this);
  OnRemoveCallback();
}

void AdsSdkItemBase::LogStr(const std::string& text) const {
  QV_HOOK(this, text);
  platform::log::debug(LogTypeName() + ":" + text);
}

void AdsSdkItemBase::LogErrorStr(const std::string& text) const {
  QV_HOOK(this, text);
  platform::log::error(LogTypeName() + ":" + text);
}

// The handlers capture this, so an item destroyed without Release must still remove them, or the
// network would call into freed memory. After Release m_Registered is false and the removal is not
// repeated.
MediationAdsSDKItem::~MediationAdsSDKItem() {
  if (m_Registered) OnRemoveCallback();
}

std::string MediationAdsSDKItem::LogTypeName() const {
  QV_HOOK(this);
  return "Mediation";
}

void MediationAdsSDKItem::Oninit(const void*) {
  QV_HOOK(this);
  LogStr("init");
  Network().validateIntegration();
  LogStr("plugin version " + platform::ads::AdNetwork::pluginVersion());
  Network().init(AppKey());
}

// result is an AdResultType as a number. The event carries the placement of the last ShowRewards
// call and the item itself as UserData, a plain pointer that does not keep the item alive. Without
// an event component the outcome is dropped.
void MediationAdsSDKItem::FireReward(int result) {
  QV_HOOK(this, result);
  platform::EventComponent* events = GameEntry::Event();
  if (events == nullptr) return;
  events->Fire(this, platform::Ref<platform::GameEventArgs>(
                         OnRewardAdStatusChangedEventArgs::Create(static_cast<AdResultType>(result), m_PlacementName, this)));
}

// The interstitial enum numbers its outcomes differently: 4 is Shown here but ReceivedReward for a
// rewarded video, so a value must come from the matching enum.
void MediationAdsSDKItem::FireInterstitial(int result) {
  QV_HOOK(this, result);
  platform::EventComponent* events = GameEntry::Event();
  if (events == nullptr) return;
  events->Fire(this, platform::Ref<platform::GameEventArgs>(OnInterstitialAdStatusChangedEventArgs::Create(
                         static_cast<OnInterstitialAdStatusChangedEventArgs::AdResultType>(result), this)));
}

// Each add names this as owner, which is the key OnRemoveCallback uses to take the handler off. A
// handler added here needs a matching removeOwner line there, or it would outlive the item with a
// dangling this.
void MediationAdsSDKItem::OnInitCallback() {
  QV_HOOK(this);
  using platform::ads::AdError;
  using platform::ads::AdPlacement;
  using Reward = AdResultType;
  using Inter = OnInterstitialAdStatusChangedEventArgs::AdResultType;
  platform::ads::AdNetwork& n = Network();
  m_Registered = true;
  // Rewarded videos.
  n.rewardedVideoAdOpened.add([this] { LogStr("RewardedVideoAdOpenedEvent"); FireReward(static_cast<int>(Reward::Shown)); }, this);
  n.rewardedVideoAdRewarded.add([this](const AdPlacement& p) {
    LogStr("RewardedVideoAdRewardedEvent " + std::to_string(p.rewardAmount) + " " + p.rewardName + " at " + p.placementName);
    FireReward(static_cast<int>(Reward::ReceivedReward));
  }, this);
  n.rewardedVideoAdClosed.add([this] { LogStr("RewardedVideoAdClosedEvent"); FireReward(static_cast<int>(Reward::Closed)); }, this);
  n.rewardedVideoAdShowFailed.add([this](const AdError& e) {
    LogStr("RewardedVideoAdShowFailedEvent " + ErrorText(e));
    FireReward(static_cast<int>(Reward::Faild));
  }, this);
  n.rewardedVideoAdClicked.add([this](const AdPlacement& p) {
    LogStr("RewardedVideoAdClickedEvent " + p.placementName);
    FireReward(static_cast<int>(Reward::Clicked));
  }, this);
  // No event is fired here: AdsSDKManager asks the network for availability when it needs the
  // answer.
  n.rewardedVideoAvailabilityChanged.add([this](bool available) {
    LogStr(std::string("RewardedVideoAvailabilityChangedEvent ") + (available ? "true" : "false"));
  }, this);
  n.rewardedVideoAdStarted.add([this] { LogStr("RewardedVideoAdStartedEvent"); }, this);
  n.rewardedVideoAdEnded.add([this] { LogStr("RewardedVideoAdEndedEvent"); }, this);
  // The id reaches only the log; the event still carries the placement stored by ShowRewards.
  n.rewardedVideoAdOpenedDemandOnly.add([this](const std::string& id) {
    LogStr("RewardedVideoAdOpenedDemandOnlyEvent " + id);
    FireReward(static_cast<int>(Reward::Shown));
  }, this);
  n.rewardedVideoAdRewardedDemandOnly.add([this](const std::string& id) {
    LogStr("RewardedVideoAdRewardedDemandOnlyEvent " + id);
    FireReward(static_cast<int>(Reward::ReceivedReward));
  }, this);
  n.rewardedVideoAdShowFailedDemandOnly.add([this](const std::string& id, const AdError& e) {
    LogStr("RewardedVideoAdShowFailedDemandOnlyEvent " + id + " " + ErrorText(e));
    FireReward(static_cast<int>(Reward::Faild));
  }, this);
  n.rewardedVideoAdClickedDemandOnly.add([this](const std::string& id) {
    LogStr("RewardedVideoAdClickedDemandOnlyEvent " + id);
    FireReward(static_cast<int>(Reward::Clicked));
  }, this);
  n.rewardedVideoAdLoadedDemandOnly.add([this](const std::string& id) { LogStr("RewardedVideoAdLoadedDemandOnlyEvent " + id); }, this);
  n.rewardedVideoAdClosedDemandOnly.add([this](const std::string& id) { LogStr("RewardedVideoAdClosedDemandOnlyEvent " + id); }, this);
  n.rewardedVideoAdLoadFailedDemandOnly.add([this](const std::string& id, const AdError& e) {
    LogStr("RewardedVideoAdLoadFailedDemandOnlyEvent " + id + " " + ErrorText(e));
  }, this);
  // Interstitials.
  n.interstitialAdReady.add([this] {
    LogStr("InterstitialAdReadyEvent");
    m_IsLoadingInterstitial = false;
    StatisticsSDKManager::Instance()->InterstitialAdsStatistic("", "Loaded");
  }, this);
  n.interstitialAdLoadFailed.add([this](const AdError& e) {
    LogStr("InterstitialAdLoadFailedEvent " + ErrorText(e));
    // Without this reset LoadInterstitial would keep returning early and one failure would end the
    // preloading; with it the next periodic check tries again.
    m_IsLoadingInterstitial = false;
    FireInterstitial(static_cast<int>(Inter::LoadFailed));
    StatisticsSDKManager::Instance()->InterstitialAdsStatistic("", "LoadFailed");
  }, this);
  n.interstitialAdShowSucceeded.add([this] {
    LogStr("InterstitialAdShowSucceededEvent");
    m_IsLoadingInterstitial = false;
    FireInterstitial(static_cast<int>(Inter::Shown));
  }, this);
  n.interstitialAdShowFailed.add([this](const AdError& e) {
    LogStr("InterstitialAdShowFailedEvent " + ErrorText(e));
    FireInterstitial(static_cast<int>(Inter::ShowFailed));
  }, this);
  n.interstitialAdClicked.add([this] { LogStr("InterstitialAdClickedEvent"); FireInterstitial(static_cast<int>(Inter::Clicked)); }, this);
  n.interstitialAdOpened.add([this] { LogStr("InterstitialAdOpenedEvent"); FireInterstitial(static_cast<int>(Inter::Opened)); }, this);
  n.interstitialAdClosed.add([this] { LogStr("InterstitialAdClosedEvent"); FireInterstitial(static_cast<int>(Inter::Closed)); }, this);
  n.interstitialAdReadyDemandOnly.add([this](const std::string& id) { LogStr("InterstitialAdReadyDemandOnlyEvent " + id); }, this);
  n.interstitialAdLoadFailedDemandOnly.add([this](const std::string& id, const AdError& e) {
    LogStr("InterstitialAdLoadFailedDemandOnlyEvent " + id + " " + ErrorText(e));
  }, this);
  n.interstitialAdShowFailedDemandOnly.add([this](const std::string& id, const AdError& e) {
    LogStr("InterstitialAdShowFailedDemandOnlyEvent " + id + " " + ErrorText(e));
  }, this);
  n.interstitialAdClickedDemandOnly.add([this](const std::string& id) { LogStr("InterstitialAdClickedDemandOnlyEvent " + id); }, this);
  n.interstitialAdOpenedDemandOnly.add([this](const std::string& id) { LogStr("InterstitialAdOpenedDemandOnlyEvent " + id); }, this);
  n.interstitialAdClosedDemandOnly.add([this](const std::string& id) { LogStr("InterstitialAdClosedDemandOnlyEvent " + id); }, this);
  // Banners, the offer wall and impressions are only logged.
  n.bannerAdLoaded.add([this] { LogStr("BannerAdLoadedEvent"); }, this);
  n.bannerAdLoadFailed.add([this](const AdError& e) { LogStr("BannerAdLoadFailedEvent " + ErrorText(e)); }, this);
  n.bannerAdClicked.add([this] { LogStr("BannerAdClickedEvent"); }, this);
  n.bannerAdScreenPresented.add([this] { LogStr("BannerAdScreenPresentedEvent"); }, this);
  n.bannerAdScreenDismissed.add([this] { LogStr("BannerAdScreenDismissedEvent"); }, this);
  n.bannerAdLeftApplication.add([this] { LogStr("BannerAdLeftApplicationEvent"); }, this);
  n.offerwallOpened.add([this] { LogStr("OfferwallOpenedEvent"); }, this);
  n.offerwallClosed.add([this] { LogStr("OfferwallClosedEvent"); }, this);
  n.offerwallShowFailed.add([this](const AdError& e) { LogStr("OfferwallShowFailedEvent " + ErrorText(e)); }, this);
  n.offerwallAdCredited.add([this](const std::map<std::string, int>& credits) {
    // A missing key counts as 0: credits of 10 without a total log "credits 10 totalCredits 0".
    // find is used because operator[] does not work on a const map.
    const auto value = [&](const char* key) {
      const auto it = credits.find(key);
      return it != credits.end() ? std::to_string(it->second) : std::string("0");
    };
    LogStr("OfferwallAdCreditedEvent credits " + value("credits") + " totalCredits " + value("totalCredits"));
  }, this);
  n.getOfferwallCreditsFailed.add([this](const AdError& e) { LogStr("GetOfferwallCreditsFailedEvent " + ErrorText(e)); }, this);
  n.offerwallAvailable.add([this](bool available) {
    LogStr(std::string("OfferwallAvailableEvent ") + (available ? "true" : "false"));
  }, this);
  n.impressionSuccess.add([this](const std::string& data) { LogStr("ImpressionSuccessEvent " + data); }, this);
}

// Mirrors OnInitCallback callback by callback, since each removeOwner clears this item from one
// callback only.
void MediationAdsSDKItem::OnRemoveCallback() {
  QV_HOOK(this);
  platform::ads::AdNetwork& n = Network();
  m_Registered = false;
  n.rewardedVideoAdOpened.removeOwner(this);
  n.rewardedVideoAdRewarded.removeOwner(this);
  n.rewardedVideoAdClosed.removeOwner(this);
  n.rewardedVideoAdShowFailed.removeOwner(this);
  n.rewardedVideoAdClicked.removeOwner(this);
  n.rewardedVideoAvailabilityChanged.removeOwner(this);
  n.rewardedVideoAdStarted.removeOwner(this);
  n.rewardedVideoAdEnded.removeOwner(this);
  n.rewardedVideoAdOpenedDemandOnly.removeOwner(this);
  n.rewardedVideoAdRewardedDemandOnly.removeOwner(this);
  n.rewardedVideoAdShowFailedDemandOnly.removeOwner(this);
  n.rewardedVideoAdClickedDemandOnly.removeOwner(this);
  n.rewardedVideoAdLoadedDemandOnly.removeOwner(this);
  n.rewardedVideoAdClosedDemandOnly.removeOwner(this);
  n.rewardedVideoAdLoadFailedDemandOnly.removeOwner(this);
  n.interstitialAdReady.removeOwner(this);
  n.interstitialAdLoadFailed.removeOwner(this);
  n.interstitialAdShowSucceeded.removeOwner(this);
  n.interstitialAdShowFailed.removeOwner(this);
  n.interstitialAdClicked.removeOwner(this);
  n.interstitialAdOpened.removeOwner(this);
  n.interstitialAdClosed.removeOwner(this);
  n.interstitialAdReadyDemandOnly.removeOwner(this);
  n.interstitialAdLoadFailedDemandOnly.removeOwner(this);
  n.interstitialAdShowFailedDemandOnly.removeOwner(this);
  n.interstitialAdClickedDemandOnly.removeOwner(this);
  n.interstitialAdOpenedDemandOnly.removeOwner(this);
  n.interstitialAdClosedDemandOnly.removeOwner(this);
  n.bannerAdLoaded.removeOwner(this);
  n.bannerAdLoadFailed.removeOwner(this);
  n.bannerAdClicked.removeOwner(this);
  n.bannerAdScreenPresented.removeOwner(this);
  n.bannerAdScreenDismissed.removeOwner(this);
  n.bannerAdLeftApplication.removeOwner(this);
  n.offerwallOpened.removeOwner(this);
  n.offerwallClosed.removeOwner(this);
  n.offerwallShowFailed.removeOwner(this);
  n.offerwallAdCredited.removeOwner(this);
  n.getOfferwallCreditsFailed.removeOwner(this);
  n.offerwallAvailable.removeOwner(this);
  n.impressionSuccess.removeOwner(this);
}

// Only interstitials are preloaded by the periodic check; no load is requested for rewarded
// videos.
void MediationAdsSDKItem::OnCheckAds() {
  QV_HOOK(this);
  LoadInterstitial();
}

void MediationAdsSDKItem::ShowRewards(const std::string& placementName) {
  QV_HOOK(this, placementName);
  // Set before the network is called, because FireReward reads it for every outcome, including one
  // reported while the show call is still running. It stays until the next ShowRewards, so late
  // outcomes keep their placement.
  m_PlacementName = placementName;
  // The viewer's id travels with the network's reward confirmation to the app's server.
  if (PlayerComponent* player = GameEntry::Player()) Network().setDynamicUserId(std::to_string(player->ServerUserID()));
  Network().showRewardedVideo(placementName);
}

void MediationAdsSDKItem::LoadRewards() { QV_HOOK(this); }

bool MediationAdsSDKItem::IsRewardedVideoAvailable() {
  QV_HOOK(this);
  return Network().isRewardedVideoAvailable();
}

void MediationAdsSDKItem::OnPauseChanged(bool paused) {
  QV_HOOK(this, paused);
  LogStr(std::string("OnApplicationPause ") + (paused ? "true" : "false"));
  Network().onApplicationPause(paused);
}

void MediationAdsSDKItem::LoadInterstitial() {
  QV_HOOK(this);
  // The flag covers the time between request and answer, the network's own state the time after. A
  // check 15 seconds into a slow load, or with an ad waiting, therefore does nothing.
  if (m_IsLoadingInterstitial || Network().isInterstitialReady()) return;
  // Set before the request: if the network answers during the call, the handler's reset must come
  // last, or the flag would stay true with no load running.
  m_IsLoadingInterstitial = true;
  Network().loadInterstitial();
}

// Readiness is not tested here; AdsSDKManager::ShowInterstitialAd does that first. The placement
// is not kept, since interstitial events have no field for it.
void MediationAdsSDKItem::ShowInterstitial(const std::string& placementName) {
  QV_HOOK(this, placementName);
  Network().showInterstitial(placementName);
}

bool MediationAdsSDKItem::IsInterstitialReady() {
  QV_HOOK(this);
  return Network().isInterstitialReady();
}

bool MediationAdsSDKItem::IsOfferwallAvailable() {
  QV_HOOK(this);
  return Network().isOfferwallAvailable();
}

// The outcome is visible only in the log, through the offerwall handlers registered in
// OnInitCallback.
void MediationAdsSDKItem::ShowOfferwall() {
  QV_HOOK(this);
  Network().showOfferwall();
}

}  // namespace Quorvel::Ads
