/*
 * Simulates an ad network on the desktop: rewarded videos and interstitials load, play and end by
 * timers, and listeners hear of it through signals. A rewarded video goes from loadRewarded
 * through showRewardedVideo, playRewarded and endShow to confirmReward, after which the next one
 * loads. An interstitial takes the shorter way through loadInterstitial, showInterstitial and
 * endShow, and earns nothing. Both kinds share the m_showing slot, so neither is offered while an
 * ad is up. Call attach before init, because init starts a load and loading does nothing without
 * timers; poll must keep running for the service's answers to arrive.
 */
#include "platform/ads/AdNetwork.h"

#include "platform/core/Log.h"
#include "platform/net/WebRequests.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

namespace platform::ads {

namespace {

constexpr double kNetworkTimeout = 10.0;
constexpr int kRewardAmount = 1;
const char* const kRewardName = "Reward";

// Each prefix ends in a colon or a slash, so a longer host name that merely begins with
// "localhost" does not match. The comparison is case-sensitive, and a bare host with neither port
// nor slash is refused.
bool isLoopback(const std::string& address) {
  for (const char* prefix : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/"})
    if (address.rfind(prefix, 0) == 0) return true;
  return false;
}

}  // namespace

// "fill" is a second spelling of "reward". The match is exact, so "Reward" gives nothing.
std::optional<AdBehaviour> adBehaviourFromText(const std::string& text) {
  if (text == "reward" || text == "fill") return AdBehaviour::Reward;
  if (text == "nofill") return AdBehaviour::NoFill;
  if (text == "showfail") return AdBehaviour::ShowFails;
  if (text == "closeearly") return AdBehaviour::ClosesEarly;
  return std::nullopt;
}

AdNetwork& AdNetwork::instance() {
  static AdNetwork network;
  return network;
}

// Constructor and destructor are defined here because the header only forward-declares
// WebRequestPool, and the unique_ptr member needs the complete type to delete it.
AdNetwork::AdNetwork() = default;
AdNetwork::~AdNetwork() = default;

void AdNetwork::attach(TimerService* timers, const MainLoop* loop) {
  if (m_timers != nullptr && timers != m_timers) {
    // The old session's timers go with it; what they would have done does not happen.
    cancel(m_rewardedLoad);
    cancel(m_interstitialLoad);
    if (m_showing) cancel(m_showing->timer);
  }
  // Assigned only after the cancels above: cancel() goes through m_timers, and the ids belong to
  // the service that issued them.
  m_timers = timers;
  m_loop = loop;
  if (timers == nullptr) {
    // Nothing polls for an outstanding answer once the pool is gone, so m_starting, which that
    // answer would have cleared, is cleared by hand. The ad on screen is dropped without endShow,
    // so no ended or closed signal fires.
    m_pool.reset();
    m_showing.reset();
    m_starting = false;
    m_initialised = false;
    m_rewardedAvailable = false;
    m_interstitialLoading = false;
    m_interstitialReady = false;
    m_rewardedLoad = m_interstitialLoad = 0;
  }
}

// A repeated call only replaces the app key; a new start needs a detach first.
void AdNetwork::init(const std::string& appKey) {
  m_appKey = appKey;
  if (m_initialised) return;
  // Set before loadRewarded(), which returns at once while this is false.
  m_initialised = true;
  log::info("ad network started for app " + appKey);
  loadRewarded();
}

void AdNetwork::validateIntegration() { log::info("ad network integration: the desktop stand-in, nothing to check"); }

std::string AdNetwork::pluginVersion() { return "desktop-1.0"; }

void AdNetwork::onApplicationPause(bool paused) { m_paused = paused; }

// Without a loop the clock stands at zero, so secondsLeft() keeps reporting the full length; the
// ad still ends, because its timer decides that and not this clock.
double AdNetwork::now() const { return m_loop != nullptr ? m_loop->realTime() : 0.0; }

// Id 0 means no timer. The caller's id is zeroed through the reference, so a second cancel does
// nothing.
void AdNetwork::cancel(TimerId& id) {
  if (id != 0 && m_timers != nullptr) m_timers->cancel(id);
  id = 0;
}

void AdNetwork::setBehaviour(AdKind kind, AdBehaviour behaviour) {
  (kind == AdKind::Rewarded ? m_rewardedBehaviour : m_interstitialBehaviour) = behaviour;
  // Interstitials need no step here, as their behaviour is read when the load timer fires and
  // again at the show. For rewarded videos, a pending load reads the new behaviour itself; one is
  // started only when none is pending, as after a loaded video was withdrawn by NoFill and the
  // behaviour then goes back to Reward.
  if (kind == AdKind::Rewarded && m_initialised) {
    // A video already loaded stays; one that does not fill any more is not offered.
    if (behaviour == AdBehaviour::NoFill) setRewardedAvailable(false);
    else if (!m_rewardedAvailable && m_rewardedLoad == 0 && !m_showing) loadRewarded();
  }
}

AdBehaviour AdNetwork::behaviour(AdKind kind) const {
  return kind == AdKind::Rewarded ? m_rewardedBehaviour : m_interstitialBehaviour;
}

// Signals changes only, and stores the new value first so that a listener asking back sees it.
void AdNetwork::setRewardedAvailable(bool available) {
  if (available == m_rewardedAvailable) return;
  m_rewardedAvailable = available;
  rewardedVideoAvailabilityChanged.invoke(available);
}

// At most one rewarded load is pending; a non-zero m_rewardedLoad turns further calls away.
void AdNetwork::loadRewarded() {
  if (m_timers == nullptr || !m_initialised || m_rewardedLoad != 0) return;
  m_rewardedLoad = m_timers->once(this, m_loadSeconds, TimeKind::Real, [this] {
    // Cleared first, or the retry below would take this load for a pending one and return. With
    // the default of one second, NoFill is tried again every second until the behaviour changes.
    m_rewardedLoad = 0;
    if (m_rewardedBehaviour == AdBehaviour::NoFill) {
      // No fill: the network tries again later by itself.
      loadRewarded();
      return;
    }
    setRewardedAvailable(true);
  });
}

// An ad of either kind on screen makes this false without touching m_rewardedAvailable, so no
// availability signal goes with it.
bool AdNetwork::isRewardedVideoAvailable() const {
  return m_initialised && m_rewardedAvailable && !m_showing && !m_starting && m_rewardedBehaviour != AdBehaviour::NoFill;
}

void AdNetwork::showRewardedVideo(const std::string& placementName) {
  if (!m_initialised || m_timers == nullptr) {
    rewardedVideoAdShowFailed.invoke(AdError{508, "the network is not initialised"});
    return;
  }
  // Tested before availability, which is also false while an ad is up and would give the less
  // exact "no ads to show".
  if (m_showing || m_starting) {
    rewardedVideoAdShowFailed.invoke(AdError{1022, "an ad is already showing"});
    return;
  }
  if (!isRewardedVideoAvailable()) {
    rewardedVideoAdShowFailed.invoke(AdError{509, "no ads to show"});
    return;
  }
  // The video is spent from here on, even if the show fails. The failing paths load the next one
  // themselves; a video that plays leaves that to endShow().
  setRewardedAvailable(false);
  if (m_rewardedBehaviour == AdBehaviour::ShowFails) {
    rewardedVideoAdShowFailed.invoke(AdError{1023, "the ad could not be shown"});
    loadRewarded();
    return;
  }
  std::string address = networkAddress();
  if (address.empty()) {
    // No network to ask (an offline session): the video plays for the stand-in's own length
    // and confirms nothing.
    playRewarded(placementName, m_watchSeconds, {});
    return;
  }
  // The network starts the video and says how long it runs; it counts that time itself.
  m_starting = true;
  const nlohmann::json request{{"app_key", m_appKey}, {"user_id", m_userId}, {"placement", placementName}};
  post(address + "adnetwork/v1/ads/show", request.dump(), [this, placementName](bool ok, const nlohmann::json& answer) {
    m_starting = false;
    const auto seconds = answer.find("seconds");
    const auto impression = answer.find("impression_id");
    // An answer without a numeric length and a text id counts as a failed show. The timers are
    // checked again because the answer comes later and playRewarded() uses them unchecked.
    if (!ok || seconds == answer.end() || !seconds->is_number() || impression == answer.end() || !impression->is_string() ||
        m_timers == nullptr) {
      rewardedVideoAdShowFailed.invoke(AdError{1023, "the ad could not be shown"});
      loadRewarded();
      return;
    }
    // A negative length from the service becomes 0, so the video ends as soon as its timer fires.
    playRewarded(placementName, std::max(0.0, seconds->get<double>()), impression->get<std::string>());
  });
}

void AdNetwork::playRewarded(const std::string& placementName, double seconds, const std::string& impressionId) {
  // Filled before the timer is made, because the timer's id is kept inside it, and before the
  // signals, so that listeners find showing() true.
  m_showing = Showing{AdKind::Rewarded, placementName, now() + seconds, 0, impressionId};
  const bool early = m_rewardedBehaviour == AdBehaviour::ClosesEarly;
  // An early close halves the timer but not endsAt: a 30-second video closes after 15 with about
  // 15 seconds still left, and counts as unwatched.
  m_showing->timer = m_timers->once(this, early ? seconds / 2 : seconds, TimeKind::Real, [this, early] {
    if (m_showing) m_showing->timer = 0;
    endShow(!early);
  });
  rewardedVideoAdOpened.invoke();
  rewardedVideoAdStarted.invoke();
  if (m_presenter.present) m_presenter.present(AdView{AdKind::Rewarded, placementName, seconds});
}

// Calls while one is loading or ready are ignored without a signal. After no fill nothing retries,
// unlike rewarded videos: the app has to ask again.
void AdNetwork::loadInterstitial() {
  if (m_timers == nullptr || !m_initialised || m_interstitialLoading || m_interstitialReady) return;
  m_interstitialLoading = true;
  m_interstitialLoad = m_timers->once(this, m_loadSeconds, TimeKind::Real, [this] {
    m_interstitialLoad = 0;
    m_interstitialLoading = false;
    if (m_interstitialBehaviour == AdBehaviour::NoFill) {
      interstitialAdLoadFailed.invoke(AdError{509, "no fill"});
      return;
    }
    m_interstitialReady = true;
    interstitialAdReady.invoke();
  });
}

bool AdNetwork::isInterstitialReady() const { return m_initialised && m_interstitialReady && !m_showing; }

void AdNetwork::showInterstitial(const std::string& placementName) {
  if (!isInterstitialReady() || m_timers == nullptr) {
    interstitialAdShowFailed.invoke(AdError{509, "no ads to show"});
    return;
  }
  // Spent even if the show fails below, and no new load follows by itself.
  m_interstitialReady = false;
  if (m_interstitialBehaviour == AdBehaviour::ShowFails) {
    interstitialAdShowFailed.invoke(AdError{1023, "the ad could not be shown"});
    return;
  }
  m_showing = Showing{AdKind::Interstitial, placementName, now() + m_watchSeconds, 0, {}};
  const bool early = m_interstitialBehaviour == AdBehaviour::ClosesEarly;
  // Ends with false whether early or not, since endShow() does not look at that for interstitials.
  // Closing early only shortens the time, from 5 seconds to 2.5 by default.
  m_showing->timer = m_timers->once(this, early ? m_watchSeconds / 2 : m_watchSeconds, TimeKind::Real, [this] {
    if (m_showing) m_showing->timer = 0;
    endShow(false);
  });
  interstitialAdOpened.invoke();
  interstitialAdShowSucceeded.invoke();
  if (m_presenter.present) m_presenter.present(AdView{AdKind::Interstitial, placementName, m_watchSeconds});
}

void AdNetwork::showOfferwall() { offerwallShowFailed.invoke(AdError{520, "no offer wall on this platform"}); }

double AdNetwork::secondsLeft() const {
  if (!m_showing) return 0.0;
  // May fall below zero when the timer fires a little after endsAt, hence the clamp.
  const double left = m_showing->endsAt - now();
  return left > 0.0 ? left : 0.0;
}

void AdNetwork::closeShowingAd() {
  if (!m_showing) return;
  // Cancelled before endShow() discards the id; a timer left running would later end whichever ad
  // is showing then.
  cancel(m_showing->timer);
  // A rewarded video closed before its end earns nothing.
  endShow(false);
}

void AdNetwork::endShow(bool watched) {
  if (!m_showing) return;
  // Copied so that the slot can be emptied before the presenter and the listeners are called; they
  // then see no ad on screen.
  const Showing ended = *m_showing;
  m_showing.reset();
  if (m_presenter.dismiss) m_presenter.dismiss();
  if (ended.kind == AdKind::Interstitial) {
    interstitialAdClosed.invoke();
    return;
  }
  rewardedVideoAdEnded.invoke();
  if (!watched) {
    rewardedVideoAdClosed.invoke();
    loadRewarded();
    return;
  }
  // The closed signal waits for the confirmation, so listeners hear ended, then rewarded if
  // granted, then closed. The placement is copied into the callback because the answer may come
  // after this method has returned.
  confirmReward(ended.impressionId, [this, placement = ended.placement](bool rewarded) {
    if (rewarded) rewardedVideoAdRewarded.invoke(AdPlacement{placement, kRewardName, kRewardAmount});
    rewardedVideoAdClosed.invoke();
    loadRewarded();
  });
}

void AdNetwork::setNetworkAddress(std::function<std::string()> address) { m_networkAddress = std::move(address); }

std::string AdNetwork::networkAddress() const {
  // Asked anew for each request, so the address may change between the show and its confirmation.
  // A refused address is treated like an empty one.
  std::string address = m_networkAddress ? m_networkAddress() : std::string();
  if (address.empty()) return {};
  if (!isLoopback(address)) {
    // The network's stand-in lives on this machine's server only; nothing leaves it.
    log::error("The ad network is not on this machine: '" + address + "'.");
    return {};
  }
  if (address.back() != '/') address += '/';
  return address;
}

void AdNetwork::post(const std::string& url, const std::string& body,
                     std::function<void(bool ok, const nlohmann::json& answer)> done) {
  net::WebRequestOptions options;
  options.contentType = "application/json";
  options.timeoutSeconds = kNetworkTimeout;
  if (!m_pool) m_pool = std::make_unique<net::WebRequestPool>(1);
  m_pool->post(url, std::vector<std::uint8_t>(body.begin(), body.end()), options, {},
               [done = std::move(done)](const net::WebResponse& response) {
                 // Parsed without exceptions: malformed text gives a discarded value, which is not
                 // an object and so fails the checks below.
                 const nlohmann::json answer =
                     nlohmann::json::parse(response.body.begin(), response.body.end(), nullptr, false);
                 if (!response.success) {
                   const std::string why = answer.is_object() && answer.contains("error") && answer["error"].is_string()
                                               ? answer["error"].get<std::string>()
                                               : response.error;
                   log::warning("The ad network refused: " + why);
                 }
                 // The callback gets an object in every case, empty if need be, so it can look up
                 // fields without checking the type of the answer first.
                 done(response.success && answer.is_object(), answer.is_object() ? answer : nlohmann::json::object());
               });
}

// The offline case calls back before this method returns, the other case later, when the answer
// arrives; callers have to work with both.
void AdNetwork::confirmReward(const std::string& impressionId, std::function<void(bool rewarded)> then) {
  const std::string address = networkAddress();
  if (impressionId.empty() || address.empty()) {
    // An offline video: the viewer's callback follows, and no server pays for it.
    then(true);
    return;
  }
  // The network checks that the video ran its full length and confirms it to the app's server
  // itself; the viewer is rewarded only when it did.
  post(address + "adnetwork/v1/ads/complete", nlohmann::json{{"impression_id", impressionId}}.dump(),
       [then = std::move(then)](bool ok, const nlohmann::json& answer) {
         // A missing "rewarded" field counts as no reward.
         then(ok && answer.value("rewarded", false));
       });
}

void AdNetwork::poll() {
  if (m_pool) m_pool->poll();
}

// Has to name every signal the class declares, as does listenerCount(); a signal added to the
// class belongs in both.
void AdNetwork::clearSignals() {
  rewardedVideoAvailabilityChanged.clear();
  rewardedVideoAdOpened.clear();
  rewardedVideoAdClosed.clear();
  rewardedVideoAdStarted.clear();
  rewardedVideoAdEnded.clear();
  rewardedVideoAdRewarded.clear();
  rewardedVideoAdShowFailed.clear();
  rewardedVideoAdClicked.clear();
  rewardedVideoAdOpenedDemandOnly.clear();
  rewardedVideoAdRewardedDemandOnly.clear();
  rewardedVideoAdShowFailedDemandOnly.clear();
  rewardedVideoAdClickedDemandOnly.clear();
  rewardedVideoAdLoadedDemandOnly.clear();
  rewardedVideoAdClosedDemandOnly.clear();
  rewardedVideoAdLoadFailedDemandOnly.clear();
  interstitialAdReady.clear();
  interstitialAdLoadFailed.clear();
  interstitialAdShowSucceeded.clear();
  interstitialAdShowFailed.clear();
  interstitialAdClicked.clear();
  interstitialAdOpened.clear();
  interstitialAdClosed.clear();
  interstitialAdReadyDemandOnly.clear();
  interstitialAdLoadFailedDemandOnly.clear();
  interstitialAdShowFailedDemandOnly.clear();
  interstitialAdClickedDemandOnly.clear();
  interstitialAdOpenedDemandOnly.clear();
  interstitialAdClosedDemandOnly.clear();
  bannerAdLoaded.clear();
  bannerAdLoadFailed.clear();
  bannerAdClicked.clear();
  bannerAdScreenPresented.clear();
  bannerAdScreenDismissed.clear();
  bannerAdLeftApplication.clear();
  offerwallOpened.clear();
  offerwallClosed.clear();
  offerwallShowFailed.clear();
  offerwallAdCredited.clear();
  getOfferwallCreditsFailed.clear();
  offerwallAvailable.clear();
  impressionSuccess.clear();
}

std::size_t AdNetwork::listenerCount() const {
  return rewardedVideoAvailabilityChanged.size() + rewardedVideoAdOpened.size() + rewardedVideoAdClosed.size() +
         rewardedVideoAdStarted.size() + rewardedVideoAdEnded.size() + rewardedVideoAdRewarded.size() +
         rewardedVideoAdShowFailed.size() + rewardedVideoAdClicked.size() + rewardedVideoAdOpenedDemandOnly.size() +
         rewardedVideoAdRewardedDemandOnly.size() + rewardedVideoAdShowFailedDemandOnly.size() +
         rewardedVideoAdClickedDemandOnly.size() + rewardedVideoAdLoadedDemandOnly.size() +
         rewardedVideoAdClosedDemandOnly.size() + rewardedVideoAdLoadFailedDemandOnly.size() +
         interstitialAdReady.size() + interstitialAdLoadFailed.size() + interstitialAdShowSucceeded.size() +
         interstitialAdShowFailed.size() + interstitialAdClicked.size() + interstitialAdOpened.size() +
         interstitialAdClosed.size() + interstitialAdReadyDemandOnly.size() + interstitialAdLoadFailedDemandOnly.size() +
         interstitialAdShowFailedDemandOnly.size() + interstitialAdClickedDemandOnly.size() +
         interstitialAdOpenedDemandOnly.size() + interstitialAdClosedDemandOnly.size() + bannerAdLoaded.size() +
         bannerAdLoadFailed.size() + bannerAdClicked.size() + bannerAdScreenPresented.size() +
         bannerAdScreenDismissed.size() + bannerAdLeftApplication.size() + offerwallOpened.size() +
         offerwallClosed.size() + offerwallShowFailed.size() + offerwallAdCredited.size() +
         getOfferwallCreditsFailed.size() + offerwallAvailable.size() + impressionSuccess.size();
}

// Detaches first, so the pending timers are cancelled before listeners and presenter go. The app
// key keeps its last value until the next init().
void AdNetwork::reset() {
  attach(nullptr, nullptr);
  clearSignals();
  m_presenter = {};
  m_networkAddress = nullptr;
  m_userId.clear();
  m_paused = false;
}

}  // namespace platform::ads
