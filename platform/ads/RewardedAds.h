// The desktop stand-in of the ad network's rewarded videos: a video is ready, shown, watched for a
// set time and then rewarded and closed, or fails, like the phone's ad network. Outcomes come
// back through the listener on the main thread (timers of the running session).
//
//   platform::ads::RewardedAds::instance().setListener([](AdOutcome o, const std::string& placement) { ... });
//   if (ads.isReady()) ads.show(app.timers(), "store");
#pragma once

#include "platform/core/Timers.h"

#include <functional>
#include <string>

namespace platform::ads {

enum class AdOutcome { Loaded = 0, Closed = 1, Failed = 2, Shown = 3, ReceivedReward = 4, Clicked = 5 };

class RewardedAds {
 public:
  using Listener = std::function<void(AdOutcome, const std::string& placement)>;

  static RewardedAds& instance();

  void setListener(Listener listener) { m_listener = std::move(listener); }
  // Whether a video is loaded and may be shown (ready by default).
  bool isReady() const { return m_ready && !m_showing; }
  void setReady(bool ready) { m_ready = ready; }
  // Seconds of game time a video plays before its reward (5 by default).
  void setWatchSeconds(double seconds) { m_watchSeconds = seconds; }
  // Off: a video that is shown fails instead of rewarding.
  void setRewards(bool rewards) { m_rewards = rewards; }
  bool isShowing() const { return m_showing; }

  // Shows a video: Shown at once; after the watch time ReceivedReward and Closed (or Failed).
  // False (nothing happens) when no video is ready or there are no timers.
  bool show(TimerService* timers, const std::string& placement);
  // Stops a video that is playing without reward (the session ended).
  void reset();

 private:
  void notify(AdOutcome outcome, const std::string& placement) const;

  Listener m_listener;
  bool m_ready = true;
  bool m_rewards = true;
  bool m_showing = false;
  double m_watchSeconds = 5.0;
  TimerService* m_timers = nullptr;
  TimerId m_timer = 0;
};

}  // namespace platform::ads
