// The network items behind AdsSDKManager: an abstract base with the operations every ad network
// gives, and the one implementation for the ad mediation network, which registers for every
// callback of the network and fires the ad events (see AdsSDKManager.h).
//
//   auto item = std::make_unique<Ads::MediationAdsSDKItem>();
//   item->Init(nullptr);      // initialise the network, register the handlers
//   item->CheckAds();         // preload an interstitial when none is loading or ready
//   item->Release();          // remove the handlers
#pragma once

#include <string>
#include <vector>

namespace Quorvel::Ads {

class AdsSdkItemBase {
 public:
  virtual ~AdsSdkItemBase() = default;

  void Init(const void* data);
  void CheckAds();
  void Release();
  void LogStr(const std::string& text) const;
  void LogErrorStr(const std::string& text) const;

  virtual void OnInitCallback() = 0;
  virtual void OnRemoveCallback() = 0;
  virtual void OnCheckAds() = 0;
  virtual void ShowRewards(const std::string& placementName) = 0;
  virtual void LoadRewards() = 0;
  virtual bool IsRewardedVideoAvailable() = 0;
  virtual void OnPauseChanged(bool paused) = 0;
  virtual void LoadInterstitial() = 0;
  virtual void ShowInterstitial(const std::string& placementName) = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual bool IsOfferwallAvailable() = 0;
  virtual void ShowOfferwall() = 0;
  virtual void Oninit(const void* data) = 0;
  virtual std::string LogTypeName() const = 0;
};

class MediationAdsSDKItem : public AdsSdkItemBase {
 public:
  ~MediationAdsSDKItem() override;

  void OnInitCallback() override;
  void OnRemoveCallback() override;
  void OnCheckAds() override;
  void ShowRewards(const std::string& placementName) override;
  void LoadRewards() override;
  bool IsRewardedVideoAvailable() override;
  void OnPauseChanged(bool paused) override;
  void LoadInterstitial() override;
  void ShowInterstitial(const std::string& placementName) override;
  bool IsInterstitialReady() override;
  bool IsOfferwallAvailable() override;
  void ShowOfferwall() override;
  void Oninit(const void* data) override;
  std::string LogTypeName() const override;

  bool IsLoadingInterstitial() const { return m_IsLoadingInterstitial; }
  const std::string& PlacementName() const { return m_PlacementName; }

 private:
  void FireReward(int result);
  void FireInterstitial(int result);

  bool m_IsLoadingInterstitial = false;
  std::string m_PlacementName;
  bool m_Registered = false;
};

}  // namespace Quorvel::Ads
