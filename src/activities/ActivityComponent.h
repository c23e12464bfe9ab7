// What the store screens ask of the activities: an activity and the player's status in it (from
// the start-up data's list and the statuses the home screen keeps), whether a product still
// carries its first-purchase bonus, the promotion's gift packages, and the store's free diamonds
// for a watched video (activity 10004) with its daily count and cool-down.
//
//   ActivityComponent* activities = ActivityComponent::Instance();
//   if (activities->IsFirstPurchase(product.product_id())) ...;
//   ActivityComponent::WatchAdCountDownActivity& ads = activities->WatchAd();
//   if (ads.CheckActivitiesAvailable() && ads.WatchAdAvailable()) ads.OnWatchAd("ActivityPage_WatchAds");
#pragma once

#include "helpers/Singleton.h"

#include "platform/core/Timers.h"
#include "platform/framework/Event.h"

#include "proto/MessageContract.h"
#include "activity.pb.h"

#include <optional>
#include <string>
#include <vector>

namespace Quorvel {

// The state of the store's free-diamond video.
class OnWatchAdStatusChangedEventArgs : public platform::GameEventArgs {
 public:
  enum class WatchAdStatus { Ready = 0, Update = 1, Disable = 2, Close = 3 };
  static constexpr int EventId = platform::eventIdOf("OnWatchAdStatusChangedEventArgs");
  int id() const override { return EventId; }
  void Clear() override {}

  WatchAdStatus Status = WatchAdStatus::Ready;
  // With Update: the seconds of cool-down passed since it started.
  int LastTime = 0;
  int WatchAdCount = 0;
  int MaxCount = 0;
};

class ActivityComponent : public Singleton<ActivityComponent> {
 public:
  static constexpr int FirstPurchaseActivityId = 10006;
  static constexpr int WatchAdActivityId = 10004;
  static constexpr int PromotionActivityId = 10010;
  static constexpr const char* WatchAdPlacement = "ActivityPage_WatchAds";

  std::optional<Proto::ActivityInfo> GetActivity(int activityId) const;
  std::optional<Proto::UserActivityStatus> GetActivityProgress(int activityId) const;
  // Sets the kept status of an activity; false when no status of it is kept.
  bool UpdateProgress(int activityId, int status, int progressNum);

  // Whether the product's first purchase is still doubled.
  bool IsFirstPurchase(const std::string& productId) const;

  // The promotion of gift packages: its package ids in order, those bought, and whether any is left.
  std::vector<int> AllPackage() const;
  std::vector<int> PackageBoughtList() const;
  bool PromotionActive() const;

  class WatchAdCountDownActivity {
   public:
    int WatchAdCount() const;
    int WatchAdMaxCount() const;
    bool WatchAdAvailable() const;
    // Seconds of cool-down left when the countdown last started.
    int WatchAdRemainTime() const { return m_RemainTime; }
    bool CheckActivitiesAvailable() const { return WatchAdCount() < WatchAdMaxCount(); }
    // Shows a rewarded video for the placement when one may be watched and one is ready;
    // otherwise a toast. The reward is reported to the server and shown in the rewards pop-up.
    bool OnWatchAd(const std::string& placement);
    // Takes the count and the cool-down from the activity's status (after the statuses arrived).
    void Refresh();
    // Stops the cool-down (the session ends).
    void Reset();

   private:
    friend class ActivityComponent;
    void OnAdEvent(void* sender, const platform::GameEventArgs& e);
    void StartCoolDown(int seconds);
    void Fire(OnWatchAdStatusChangedEventArgs::WatchAdStatus status, int lastTime);
    void Report();

    int m_Count = 0;
    bool m_Counted = false;
    bool m_CoolingDown = false;
    int m_RemainTime = 0;
    int m_Elapsed = 0;
    bool m_WaitingForAd = false;
    bool m_Subscribed = false;
    platform::TimerService* m_Timers = nullptr;
    platform::TimerId m_Timer = 0;
  };
  WatchAdCountDownActivity& WatchAd() { return m_WatchAd; }
  // Forgets what this session held (its subscriptions, timers and counts).
  void ResetSession();

 private:
  WatchAdCountDownActivity m_WatchAd;
};

}  // namespace Quorvel
