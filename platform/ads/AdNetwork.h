// The desktop stand-in of the ad mediation network: rewarded videos, which the network loads by
// itself, and interstitials, which are loaded on request. Like the phone's network it reports
// everything through its callbacks (signals) on the main thread, from the session's timers.
//
// What an ad does is set per kind: it fills and plays to its end (the default), does not fill,
// fills but fails to show, or is closed early by the viewer. A shown ad is handed to the
// presenter (the application's ad form), which shows the time left and may close it; without a
// presenter the ad plays unseen. A rewarded video is started by the network's service (on the
// local server), which gives its length; when it was watched to its end the service is told, and
// the service, having seen that length pass on its own clock, confirms it to the app's server
// with its signed server-to-server record. Only when the service says so does the viewer's
// "rewarded" callback follow. This library holds no key of the network's.
//
//   AdNetwork& net = AdNetwork::instance();
//   net.attach(&app.timers(), &app.loop());
//   net.init("7c3e0f8a2");
//   net.rewardedVideoAdRewarded.add([](const AdPlacement& p) { ... });
//   if (net.isRewardedVideoAvailable()) net.showRewardedVideo("ChapterEnd");
#pragma once

#include "platform/core/Signal.h"
#include "platform/core/Timers.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform::net {
class WebRequestPool;
}

namespace platform::ads {

enum class AdBehaviour { Reward = 0, NoFill = 1, ShowFails = 2, ClosesEarly = 3 };
enum class AdKind { Rewarded = 0, Interstitial = 1 };

// "reward", "nofill", "showfail", "closeearly"; nothing for another text.
std::optional<AdBehaviour> adBehaviourFromText(const std::string& text);

struct AdPlacement {
  std::string placementName;
  std::string rewardName;
  int rewardAmount = 0;
};

struct AdError {
  int code = 0;
  std::string description;
};

// What the presenter is asked to show.
struct AdView {
  AdKind kind = AdKind::Rewarded;
  std::string placement;
  double seconds = 0.0;
};

struct AdPresenter {
  std::function<void(const AdView&)> present;
  std::function<void()> dismiss;
};

class AdNetwork {
 public:
  static AdNetwork& instance();

  // The timers and frame clock of the running session; a detach (nullptrs) stops what is playing
  // or loading and forgets the initialisation, as a new start of the application would.
  void attach(TimerService* timers, const MainLoop* loop);
  // Starts the network: the first rewarded video loads at once.
  void init(const std::string& appKey);
  bool initialised() const { return m_initialised; }
  const std::string& appKey() const { return m_appKey; }
  void validateIntegration();
  static std::string pluginVersion();
  void onApplicationPause(bool paused);
  bool paused() const { return m_paused; }
  // The app's id of the viewer, carried by the reward confirmation.
  void setDynamicUserId(const std::string& userId) { m_userId = userId; }

  bool isRewardedVideoAvailable() const;
  // Empty name: the default placement.
  void showRewardedVideo(const std::string& placementName = {});
  void loadInterstitial();
  bool isInterstitialReady() const;
  void showInterstitial(const std::string& placementName = {});
  bool isOfferwallAvailable() const { return false; }
  void showOfferwall();

  // The ad on screen: its kind, placement and seconds left; closing it is the viewer's close.
  bool showing() const { return m_showing.has_value(); }
  double secondsLeft() const;
  void closeShowingAd();

  // Settings of the stand-in.
  void setBehaviour(AdKind kind, AdBehaviour behaviour);
  AdBehaviour behaviour(AdKind kind) const;
  void setLoadSeconds(double seconds) { m_loadSeconds = seconds; }
  void setWatchSeconds(double seconds) { m_watchSeconds = seconds; }
  double watchSeconds() const { return m_watchSeconds; }
  void setPresenter(AdPresenter presenter) { m_presenter = std::move(presenter); }
  // Where the network's service is (only a loopback address is used; empty: nowhere, and
  // videos play for the stand-in's own length and are confirmed to no one).
  void setNetworkAddress(std::function<std::string()> address);
  // Drives the confirmations in flight; once per frame.
  void poll();
  // Back to the start of the application: nothing loaded or shown, no listeners, presenter or
  // confirmation address kept. The network's own configuration (behaviours and timings) stays.
  void reset();

  // Callbacks, as the phone's network names them.
  Signal<bool> rewardedVideoAvailabilityChanged;
  Signal<> rewardedVideoAdOpened;
  Signal<> rewardedVideoAdClosed;
  Signal<> rewardedVideoAdStarted;
  Signal<> rewardedVideoAdEnded;
  Signal<const AdPlacement&> rewardedVideoAdRewarded;
  Signal<const AdError&> rewardedVideoAdShowFailed;
  Signal<const AdPlacement&> rewardedVideoAdClicked;
  Signal<const std::string&> rewardedVideoAdOpenedDemandOnly;
  Signal<const std::string&> rewardedVideoAdRewardedDemandOnly;
  Signal<const std::string&, const AdError&> rewardedVideoAdShowFailedDemandOnly;
  Signal<const std::string&> rewardedVideoAdClickedDemandOnly;
  Signal<const std::string&> rewardedVideoAdLoadedDemandOnly;
  Signal<const std::string&> rewardedVideoAdClosedDemandOnly;
  Signal<const std::string&, const AdError&> rewardedVideoAdLoadFailedDemandOnly;
  Signal<> interstitialAdReady;
  Signal<const AdError&> interstitialAdLoadFailed;
  Signal<> interstitialAdShowSucceeded;
  Signal<const AdError&> interstitialAdShowFailed;
  Signal<> interstitialAdClicked;
  Signal<> interstitialAdOpened;
  Signal<> interstitialAdClosed;
  Signal<const std::string&> interstitialAdReadyDemandOnly;
  Signal<const std::string&, const AdError&> interstitialAdLoadFailedDemandOnly;
  Signal<const std::string&, const AdError&> interstitialAdShowFailedDemandOnly;
  Signal<const std::string&> interstitialAdClickedDemandOnly;
  Signal<const std::string&> interstitialAdOpenedDemandOnly;
  Signal<const std::string&> interstitialAdClosedDemandOnly;
  Signal<> bannerAdLoaded;
  Signal<const AdError&> bannerAdLoadFailed;
  Signal<> bannerAdClicked;
  Signal<> bannerAdScreenPresented;
  Signal<> bannerAdScreenDismissed;
  Signal<> bannerAdLeftApplication;
  Signal<> offerwallOpened;
  Signal<> offerwallClosed;
  Signal<const AdError&> offerwallShowFailed;
  Signal<const std::map<std::string, int>&> offerwallAdCredited;
  Signal<const AdError&> getOfferwallCreditsFailed;
  Signal<bool> offerwallAvailable;
  Signal<const std::string&> impressionSuccess;

  // Listeners on every callback; a test checks that an owner removed all of its own.
  std::size_t listenerCount() const;

  AdNetwork();
  ~AdNetwork();
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

 private:
  struct Showing {
    AdKind kind;
    std::string placement;
    double endsAt = 0.0;
    TimerId timer = 0;
    std::string impressionId;  // the network's id of a rewarded video it started
  };

  void loadRewarded();
  void setRewardedAvailable(bool available);
  void endShow(bool watched);
  void playRewarded(const std::string& placementName, double seconds, const std::string& impressionId);
  void confirmReward(const std::string& impressionId, std::function<void(bool rewarded)> then);
  std::string networkAddress() const;
  void post(const std::string& url, const std::string& body, std::function<void(bool ok, const nlohmann::json& answer)> done);
  double now() const;
  void cancel(TimerId& id);
  void clearSignals();

  TimerService* m_timers = nullptr;
  const MainLoop* m_loop = nullptr;
  bool m_initialised = false;
  bool m_paused = false;
  std::string m_appKey;
  std::string m_userId;
  bool m_rewardedAvailable = false;
  bool m_interstitialLoading = false;
  bool m_interstitialReady = false;
  TimerId m_rewardedLoad = 0;
  TimerId m_interstitialLoad = 0;
  std::optional<Showing> m_showing;
  AdBehaviour m_rewardedBehaviour = AdBehaviour::Reward;
  AdBehaviour m_interstitialBehaviour = AdBehaviour::Reward;
  double m_loadSeconds = 1.0;
  double m_watchSeconds = 5.0;
  AdPresenter m_presenter;
  std::function<std::string()> m_networkAddress;
  bool m_starting = false;
  std::unique_ptr<net::WebRequestPool> m_pool;
  long long m_eventSerial = 0;
};

}  // namespace platform::ads
