#include "platform/ads/AdNetwork.h"

#include "platform/core/Log.h"
#include "platform/net/WebRequests.h"

#include <nlohmann/json.hpp>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <chrono>

namespace platform::ads {

namespace {

constexpr double kConfirmTimeout = 10.0;
constexpr int kRewardAmount = 1;
const char* const kRewardName = "Reward";

std::string hex(const unsigned char* bytes, std::size_t size) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 0x0F];
  }
  return out;
}

std::string randomEventId() {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) return {};
  return hex(bytes, sizeof bytes);
}

bool isLoopback(const std::string& address) {
  for (const char* prefix : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/"})
    if (address.rfind(prefix, 0) == 0) return true;
  return false;
}

}  // namespace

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

AdNetwork::AdNetwork() = default;
AdNetwork::~AdNetwork() = default;

std::string AdNetwork::signReward(const std::string& key, const std::string& appKey, const std::string& userId,
                                  const std::string& placement, const std::string& eventId, long long timestamp) {
  const std::string text = appKey + "|" + userId + "|" + placement + "|" + eventId + "|" + std::to_string(timestamp);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
           text.size(), digest, &length) == nullptr)
    return {};
  return hex(digest, length);
}

void AdNetwork::attach(TimerService* timers, const MainLoop* loop) {
  if (m_timers != nullptr && timers != m_timers) {
    // The old session's timers go with it; what they would have done does not happen.
    cancel(m_rewardedLoad);
    cancel(m_interstitialLoad);
    if (m_showing) cancel(m_showing->timer);
  }
  m_timers = timers;
  m_loop = loop;
  if (timers == nullptr) {
    m_pool.reset();
    m_showing.reset();
    m_initialised = false;
    m_rewardedAvailable = false;
    m_interstitialLoading = false;
    m_interstitialReady = false;
    m_rewardedLoad = m_interstitialLoad = 0;
  }
}

void AdNetwork::init(const std::string& appKey) {
  m_appKey = appKey;
  if (m_initialised) return;
  m_initialised = true;
  log::info("ad network started for app " + appKey);
  loadRewarded();
}

void AdNetwork::validateIntegration() { log::info("ad network integration: the desktop stand-in, nothing to check"); }

std::string AdNetwork::pluginVersion() { return "desktop-1.0"; }

void AdNetwork::onApplicationPause(bool paused) { m_paused = paused; }

double AdNetwork::now() const { return m_loop != nullptr ? m_loop->realTime() : 0.0; }

void AdNetwork::cancel(TimerId& id) {
  if (id != 0 && m_timers != nullptr) m_timers->cancel(id);
  id = 0;
}

void AdNetwork::setBehaviour(AdKind kind, AdBehaviour behaviour) {
  (kind == AdKind::Rewarded ? m_rewardedBehaviour : m_interstitialBehaviour) = behaviour;
  if (kind == AdKind::Rewarded && m_initialised) {
    // A video already loaded stays; one that does not fill any more is not offered.
    if (behaviour == AdBehaviour::NoFill) setRewardedAvailable(false);
    else if (!m_rewardedAvailable && m_rewardedLoad == 0 && !m_showing) loadRewarded();
  }
}

AdBehaviour AdNetwork::behaviour(AdKind kind) const {
  return kind == AdKind::Rewarded ? m_rewardedBehaviour : m_interstitialBehaviour;
}

void AdNetwork::setRewardedAvailable(bool available) {
  if (available == m_rewardedAvailable) return;
  m_rewardedAvailable = available;
  rewardedVideoAvailabilityChanged.invoke(available);
}

void AdNetwork::loadRewarded() {
  if (m_timers == nullptr || !m_initialised || m_rewardedLoad != 0) return;
  m_rewardedLoad = m_timers->once(this, m_loadSeconds, TimeKind::Real, [this] {
    m_rewardedLoad = 0;
    if (m_rewardedBehaviour == AdBehaviour::NoFill) {
      // No fill: the network tries again later by itself.
      loadRewarded();
      return;
    }
    setRewardedAvailable(true);
  });
}

bool AdNetwork::isRewardedVideoAvailable() const {
  return m_initialised && m_rewardedAvailable && !m_showing && m_rewardedBehaviour != AdBehaviour::NoFill;
}

void AdNetwork::showRewardedVideo(const std::string& placementName) {
  if (!m_initialised || m_timers == nullptr) {
    rewardedVideoAdShowFailed.invoke(AdError{508, "the network is not initialised"});
    return;
  }
  if (m_showing) {
    rewardedVideoAdShowFailed.invoke(AdError{1022, "an ad is already showing"});
    return;
  }
  if (!isRewardedVideoAvailable()) {
    rewardedVideoAdShowFailed.invoke(AdError{509, "no ads to show"});
    return;
  }
  setRewardedAvailable(false);
  if (m_rewardedBehaviour == AdBehaviour::ShowFails) {
    rewardedVideoAdShowFailed.invoke(AdError{1023, "the ad could not be shown"});
    loadRewarded();
    return;
  }
  m_showing = Showing{AdKind::Rewarded, placementName, now() + m_watchSeconds, 0};
  const bool early = m_rewardedBehaviour == AdBehaviour::ClosesEarly;
  m_showing->timer = m_timers->once(this, early ? m_watchSeconds / 2 : m_watchSeconds, TimeKind::Real,
                                    [this, early] {
                                      if (m_showing) m_showing->timer = 0;
                                      endShow(!early);
                                    });
  rewardedVideoAdOpened.invoke();
  rewardedVideoAdStarted.invoke();
  if (m_presenter.present) m_presenter.present(AdView{AdKind::Rewarded, placementName, m_watchSeconds});
}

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
  m_interstitialReady = false;
  if (m_interstitialBehaviour == AdBehaviour::ShowFails) {
    interstitialAdShowFailed.invoke(AdError{1023, "the ad could not be shown"});
    return;
  }
  m_showing = Showing{AdKind::Interstitial, placementName, now() + m_watchSeconds, 0};
  const bool early = m_interstitialBehaviour == AdBehaviour::ClosesEarly;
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
  const double left = m_showing->endsAt - now();
  return left > 0.0 ? left : 0.0;
}

void AdNetwork::closeShowingAd() {
  if (!m_showing) return;
  cancel(m_showing->timer);
  // A rewarded video closed before its end earns nothing.
  endShow(false);
}

void AdNetwork::endShow(bool watched) {
  if (!m_showing) return;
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
  confirmReward(ended.placement, [this, placement = ended.placement] {
    rewardedVideoAdRewarded.invoke(AdPlacement{placement, kRewardName, kRewardAmount});
    rewardedVideoAdClosed.invoke();
    loadRewarded();
  });
}

void AdNetwork::setRewardCallback(std::function<std::string()> address, std::string key) {
  m_callbackAddress = std::move(address);
  m_callbackKey = std::move(key);
}

void AdNetwork::confirmReward(const std::string& placement, std::function<void()> then) {
  std::string address = m_callbackAddress ? m_callbackAddress() : std::string();
  if (address.empty()) {
    then();
    return;
  }
  if (!isLoopback(address)) {
    // Rewards are confirmed to this machine's server only; nothing leaves it.
    log::error("The reward confirmation address is not on this machine: '" + address + "'.");
    then();
    return;
  }
  if (address.back() != '/') address += '/';
  const long long timestamp =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string eventId = randomEventId() + std::to_string(++m_eventSerial);
  const nlohmann::json record{{"app_key", m_appKey},
                              {"user_id", m_userId},
                              {"placement", placement},
                              {"event_id", eventId},
                              {"timestamp", timestamp},
                              {"reward_name", kRewardName},
                              {"reward_amount", kRewardAmount},
                              {"signature", signReward(m_callbackKey, m_appKey, m_userId, placement, eventId, timestamp)}};
  const std::string body = record.dump();
  net::WebRequestOptions options;
  options.contentType = "application/json";
  options.timeoutSeconds = kConfirmTimeout;
  if (!m_pool) m_pool = std::make_unique<net::WebRequestPool>(1);
  m_pool->post(address + "adnetwork/v1/reward", std::vector<std::uint8_t>(body.begin(), body.end()), options, {},
               [then = std::move(then)](const net::WebResponse& response) {
                 // The viewer's reward follows whatever the server made of it: the app's server
                 // decides what a confirmed video is worth, and refuses an unconfirmed one.
                 if (!response.success) log::warning("The reward confirmation was not accepted: " + response.error);
                 then();
               });
}

void AdNetwork::poll() {
  if (m_pool) m_pool->poll();
}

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

void AdNetwork::reset() {
  attach(nullptr, nullptr);
  clearSignals();
  m_presenter = {};
  m_callbackAddress = nullptr;
  m_callbackKey.clear();
  m_userId.clear();
  m_paused = false;
}

}  // namespace platform::ads
