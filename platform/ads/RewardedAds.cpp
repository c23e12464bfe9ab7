/*
 * Plays one pretend rewarded video at a time: show starts a timer on the caller's service, and
 * when it fires the outcome goes to the single listener. The service is remembered so that reset
 * can cancel that timer.
 */
#include "platform/ads/RewardedAds.h"

namespace platform::ads {

RewardedAds& RewardedAds::instance() {
  static RewardedAds ads;
  return ads;
}

bool RewardedAds::show(TimerService* timers, const std::string& placement) {
  if (timers == nullptr || !isReady()) return false;
  m_showing = true;
  m_timers = timers;
  notify(AdOutcome::Shown, placement);
  m_timer = timers->once(this, m_watchSeconds, TimeKind::Real, [this, placement] {
    // State is cleared before the listener is told, so isShowing() is already false in its
    // callback.
    m_timer = 0;
    m_showing = false;
    if (m_rewards) {
      notify(AdOutcome::ReceivedReward, placement);
      notify(AdOutcome::Closed, placement);
    } else {
      notify(AdOutcome::Failed, placement);
    }
  });
  return true;
}

void RewardedAds::reset() {
  if (m_timers != nullptr && m_timer != 0) m_timers->cancel(m_timer);
  m_timer = 0;
  m_timers = nullptr;
  m_showing = false;
}

void RewardedAds::notify(AdOutcome outcome, const std::string& placement) const {
  if (m_listener) m_listener(outcome, placement);
}

}  // namespace platform::ads
