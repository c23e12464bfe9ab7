// The server's activities for the whole run: the catalogue in pop-up order and the player's status
// row in each (one progress request at a time, whose callers are all answered by its answer), the
// free tickets that come one cool-down after another (each grant asked of the server, caught up
// after the reader was away), the store's free diamonds for a watched video, the offers (first
// purchase, promotion packages, the diamond card's daily claim) and the loads of the piggy bank,
// the reading boxes and the month of check-ins that several screens read.
//
//   ActivityComponent* activities = GameEntry::Activity();
//   activities->OnlySetData(list);
//   activities->RequestProgressData([](bool ok) { ... }, false);
//   int ticketsListener = activities->TicketCountDownEvent.Add([](float secondsLeft) { ... });
//   if (activities->IsFirstPurchase(product.product_id())) ...;
//   ActivityComponent::WatchAdCountDown& ads = activities->WatchAdCountDownActivity();
//   if (ads.CheckActivitiesAvailable() && ads.WatchAdAvailable()) ads.OnWatchAd("ActivityPage_WatchAds");
#pragma once

#include "activities/ActivityEvents.h"
#include "activities/ActivityType.h"

#include "net/ActivityWebRequests.h"

#include "platform/framework/Component.h"

#include "platform/core/Timers.h"
#include "platform/framework/Event.h"

#include "proto/ActivityTexts.h"
#include "proto/MessageContract.h"
#include "activity.pb.h"
#include "productlist.pb.h"
#include "sign.pb.h"
#include "productlist.pb.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel {

class ActivityComponent : public platform::Component {
 public:
  static constexpr int AutoAddTicketActivityId = ToInt(ActivityType::AutoAddTicket);
  static constexpr int DiamondCardActivityId = ToInt(ActivityType::DiamondCard);
  static constexpr int PiggyBankActivityId = ToInt(ActivityType::PiggyBank);
  static constexpr int TreasureChestActivityId = ToInt(ActivityType::TreasureChest);
  static constexpr int CheckInEveryMonthActivityId = ToInt(ActivityType::CheckInEveryMonth);
  static constexpr int LimitTimeDiscountActivityId = ToInt(ActivityType::LimitTimeDiscount);
  static constexpr const char* TicketAutoAddEndTimeKey = "ticket_auto_add_end_time";
  static constexpr const char* ActivityProgressValidTimeKey = "activity_progress_valid_time";
  static constexpr int FirstPurchaseActivityId = ToInt(ActivityType::FirstPurchase);
  static constexpr int WatchAdActivityId = ToInt(ActivityType::DailyWatchAd);
  static constexpr int PromotionActivityId = ToInt(ActivityType::Promotion);
  static constexpr const char* WatchAdPlacement = "ActivityPage_WatchAds";

  // ---- The catalogue and the player's progress ----
  // Keeps the list, sorted into pop-up order (larger popup first); asks nothing.
  void OnlySetData(std::vector<Proto::ActivityInfo> list);
  // The same, then asks for the progress.
  void SetData(std::vector<Proto::ActivityInfo> list);
  // The catalogue in pop-up order; empty until the first OnlySetData or SetData.
  const std::vector<Proto::ActivityInfo>& ActivityListData() const;
  bool HasActivityList() const { return m_ActivityListData.has_value(); }
  // Sends the progress request, or, while one is in flight, lets its answer call this callback
  // too (after the earlier ones).
  void RequestProgressData(std::function<void(bool)> callback, bool withLoadingPause);
  // Whether a progress answer was applied since the last request started.
  bool IsInit() const { return _isInit; }
  // The player's rows as last received (and changed here since).
  const std::vector<Proto::UserActivityStatus>& ProgressData() const { return _progressData; }
  // Rows handed over whole (the start-up's copy; tests).
  void SetProgressData(std::vector<Proto::UserActivityStatus> rows);
  std::optional<Proto::ActivityInfo> GetActivity(int activityId) const;
  std::optional<Proto::UserActivityStatus> GetActivityProgress(int activityId) const;
  // The row of an activity once progress is loaded; before, asks for it (callback replaces the
  // pending one and is answered when it arrives) and gives none.
  std::optional<Proto::UserActivityStatus> GetActivityProgress(const Proto::ActivityInfo* activity,
                                                               std::function<void(bool)> callback);
  // Sets the kept status of an activity; false when progress is not loaded (it is then asked
  // for) or no status of it is kept.
  bool UpdateProgress(int activityId, int status, int progressNum);
  // The activity is listed and switched on.
  bool ActivityEnable(int activityId) const;
  void JoinActivity(int activityId);
  // The player's row of the ad-free offer exists and is neither finished nor started.
  bool AdFreeEnable() const;
  // Whether the app day changed since the last progress answer (both moments moved back by
  // the reset hours); on a change the progress is asked for again.
  bool CheckUpdate(int resetHours);
  // The new app day: the progress comes again, and with it the timers and offers.
  void OnEnterNewDay();
  // Back from the background: the ticket and video cool-downs run on from their stored ends.
  void OnApplicationPause(bool paused);
  // Subscribes to the session's events (the new day, the ticket balance, pause and resume).
  void Start();

  // ---- Free tickets ----
  // The seconds left of the running cool-down (fractions included), in every frame while it runs.
  ActivityListenerList<float> TicketCountDownEvent;
  // Whether a cool-down runs.
  ActivityListenerList<bool> TicketCountDownStatusEvent;
  int CoolDownTime() const;
  int TicketLimit() const;
  int GiftPackId() const { return giftPackId; }
  bool BuyAutoAddTicketGiftPackAble() const { return buyAutoAddTicketGiftPackAble; }
  bool AutoAddTicketActivityEnable() const;
  bool TicketCountDownRunning() const { return ticketTimer != 0; }
  // The ticket balance was set.
  void OnTicketValueChanged();
  // Moves the stored end earlier; true when it has passed (a grant is then asked for).
  bool ReduceTime(int seconds);
  // Grant reports sent since the last cool-down ended.
  int RequestAddTicketTime() const { return requestAddTicketTime; }

  // ---- The diamond card ----
  void CheckDiamondCardRewardClaimed(std::function<void(bool)> callback);
  bool ClaimDiamondCardDailyRewardAble() const { return claimDiamondCardDailyRewardAble; }
  void ClaimDiamondCardReward(bool withClaimForm);
  // Opens the daily claim form with the diamonds of an accepted claim (the assembly installs it).
  static void SetDiamondCardClaimOpener(std::function<void(int diamonds)> opener);

  // ---- Piggy bank, reading boxes, the month of check-ins ----
  void GetPiggyBankInfo(std::function<void(bool)> callback);
  bool PiggyBankEnable() const { return piggyBankEnable; }
  float GetPiggyBankCurrentProgress() const;
  bool GetPiggyBankFullState() const;
  // A story choice of that price (diamonds); true when it filled the jar.
  bool OnChooseSelected(int price);
  const std::optional<Proto::SCGetSavingPotInfoResponse>& PiggyBankInfo() const { return piggyBankInfo; }
  // The held answer itself, for the piggy-bank form that corrects it in place.
  Proto::SCGetSavingPotInfoResponse* MutablePiggyBankInfo() { return piggyBankInfo ? &*piggyBankInfo : nullptr; }
  // The store product of the jar: alias "piggy_bank" followed by its stage (1 before any load);
  // kept once found, until the jar's stage changes.
  std::optional<Proto::ProductInfo> PiggyBankProductInfo();
  void GetReadTreasureInfo(std::function<void(bool)> callback);
  bool ReadTreasureEnable() const { return readTreasureEnable; }
  bool ExistReadTreasureClaimableReward() const;
  bool ReadTreasureRewardEnable() const;
  // Whether one box still has something this player can claim.
  static bool ExistReward(const Proto::BoxInfo& box);
  void OnReadTreasureRewardClaimed(int stageId, bool vip);
  // Moves the held reading boxes on past every stage whose progress is complete.
  void CheckAddReadTreasureStage();
  static void CheckAddReadTreasureStage(Proto::SCGetReadingProgressBoxInfoResponse& info);
  const std::optional<Proto::SCGetReadingProgressBoxInfoResponse>& ReadTreasureInfo() const { return readTreasureInfo; }
  CountdownUpdateEvent ReadTreasureCountdownUpdate;
  CountdownCompleteEvent ReadTreasureCountdownComplete;
  void GetMonthlyCheckInData(std::function<void(bool)> callback, bool withLoadingPause);
  bool MonthlyCheckInEnable() const { return monthlyCheckInEnable; }
  const std::optional<Proto::SCUserSignMonth>& MonthlyCheckInData() const { return monthlyCheckInData; }
  // Today's day of the month on the month answer's clock (0 before a load).
  int MonthlyCheckInToday() const;
  // The month is loaded and today's cell is claimed.
  bool MonthlyCheckInTodayFinished() const;
  // Holds a month answer as a successful load does, and arms the countdown to its next midnight.
  void OnMonthlyCheckInDataLoaded(const Proto::SCUserSignMonth& answer);
  float MonthlyCheckInCountdownTotalSeconds() const { return monthlyCheckInCountdownTotalSeconds; }
  // Seconds left to the month's next midnight now (0 while no month is held).
  float MonthlyCheckInSecondsLeft() const;
  // The seconds from a "now" text of the month to the next midnight of its own day, always above 0.
  static float SecondsToNextMidnight(const std::string& now);
  void OnMonthlyCheckInClaimReward(int day);
  int OnMonthlyCheckInSupplement();
  CountdownUpdateEvent MonthlyCheckInCountdownUpdate;
  CountdownCompleteEvent MonthlyCheckInCountdownComplete;

  // Whether the product's first purchase is still doubled.
  bool IsFirstPurchase(const std::string& productId) const;
  // Asks the server for the first-purchase bonus of a pack just bought; on its yes the player's
  // data (the balances) comes again from the server, the pack counts as used up, and the callback
  // hears true once that data is in; otherwise false.
  void GetFirstPurchaseRewards(const Proto::ProductInfo& product, std::function<void(bool)> callback);

  // The promotion of gift packages: its package ids in order, those bought, and whether any is left.
  std::vector<int> AllPackage() const;
  std::vector<int> PackageBoughtList() const;
  bool PromotionActive() const;
  // Rebuilt from activity 10010 and the player's row on every progress answer; a set-up that
  // finds neither only logs and keeps the earlier lists.
  void SetUpPromotion();
  // The package id at that index of the offer's "giftpackage_id" list, or -1; sets the promotion
  // up first when it never was.
  int GetPromotionPackageId(int index);

  // The daily rewarded videos for diamonds and stars: today's count and limit from the progress,
  // the cool-down between two videos (its end kept under "next_watch_ad_time", so that it
  // survives a restart), the button state the store and the event list show, and the report of
  // each watched video, whose answer alone moves the count.
  class WatchAdCountDown {
   public:
    static constexpr const char* NextWatchAdTimeKey = "next_watch_ad_time";
    int WatchAdCount() const { return m_WatchAdCount; }
    int WatchAdMaxCount() const { return m_WatchAdMaxCount; }
    bool WatchAdAvailable() const { return m_WatchAdAvailable; }
    // Seconds of cool-down left when the countdown last started.
    int WatchAdRemainTime() const { return m_WatchAdRemainTime; }
    int WatchAdCoolDown() const { return m_WatchAdCoolDown; }
    bool CheckActivitiesAvailable() const { return m_WatchAdCount < m_WatchAdMaxCount; }
    bool CoolDownRunning() const { return m_CountDownTimer != 0; }
    // Shows a rewarded video for the placement when one may be watched and one is ready;
    // otherwise a toast says why not. True while a video is being shown.
    bool OnWatchAd(const std::string& placement);
    // Takes the limits and today's count from the activity and the player's row (each progress answer).
    void InitWatchAdInfo(const Proto::ActivityInfo& activity, const Proto::UserActivityStatus& status);
    // Runs on from a stored cool-down end, or announces the button ready.
    void CheckWatchAdCoolDown();
    // Stops the cool-down timer (the session ends).
    void Reset();

   private:
    friend class ActivityComponent;
    void OnAdEvent(void* sender, const platform::GameEventArgs& e);
    void OnWatchAdEnd();
    void OnReportAnswer(int count, bool success, const std::shared_ptr<Proto::SCSetActivityResponse>& answer,
                        const std::string& error);
    void StartCoolDown(int seconds);
    void CancelTimer();
    void Tick();
    // count: the videos watched today as the event tells them (this one counted while its
    // report is on its way); the kept count by default.
    void Fire(OnWatchAdStatusChangedEventArgs::WatchAdStatus status, int lastTime,
              std::optional<int> count = std::nullopt);

    std::optional<Proto::ActivityInfo> m_WatchAdActivityInfo;
    std::optional<Proto::UserActivityStatus> m_WatchAdActivityStatus;
    int m_WatchAdCoolDown = 120;
    int m_WatchAdMaxCount = 3;
    int m_WatchAdCount = 0;
    bool m_WatchAdAvailable = true;
    int m_WatchAdRemainTime = 0;
    int m_CurrentTime = 0;
    int m_Elapsed = 0;
    // A video this object started is on screen.
    bool m_WaitingForAd = false;
    bool m_Subscribed = false;
    platform::TimerService* m_Timers = nullptr;
    platform::TimerId m_CountDownTimer = 0;
  };
  WatchAdCountDown& WatchAdCountDownActivity() { return m_WatchAdCountDownActivity; }
  // Forgets what this session held (its subscriptions, timers and counts).
  void ResetSession();
  // The session ends with the component.
  void shutdown() override;

  // ---- The limited-time discount (10022) ----
  // Set up again from the catalogue and the player's row on every progress answer; a set-up that
  // stops early keeps the earlier values.
  std::optional<Proto::ActivityInfo> LimitTimeDiscountActivityInfo;
  std::optional<LimitTimeDiscountMapActivityParams> LimitTimeDiscountRewardParamsInfo;
  std::optional<Proto::ProductInfo> LimitTimeDiscountProductInfo;
  // When the player joined, ms since 1970 on the server clock.
  std::int64_t LimitTimeDiscountUserDate = 0;
  bool HasJoinLimitTimeDiscountActivity = false;
  bool IsCompleteLimitTimeDiscountActivity = false;
  void SetUpLimitTimeDiscount();
  // The join was accepted: the window starts now.
  void JointLimitTimeDiscountActivity();
  // The end of the window (ms since 1970, server clock); now while not joined.
  std::int64_t GetLimitTimeDiscountEndTime() const;
  bool CanShowLimitTimeDiscountActivity() const;
  // Seconds left in the window: the offer's minutes less the time since the join.
  std::int64_t LimitTimeDiscountSecondsLeft() const;

 private:
  void OnProgressResponse(bool success, const std::shared_ptr<Proto::SCGetUserAllActivityStatusResponse>& answer);
  // A progress request is on its way.
  bool ProgressPending() const { return progressWebRequest != nullptr && progressWebRequest->IsRuning; }
  void InvokePending(bool ok);
  void InitAutoAddTicket();
  void StartTicketCountDown(const std::string& endText);
  // A cool-down timer of that many whole seconds, in place of the running one.
  void RunTicketTimer(int seconds);
  void OnTicketGrantDue(std::int64_t nextStartMs);
  void RequestAddTicket();
  void OnAddTicketAnswer(bool success, const std::shared_ptr<Proto::SCSetActivityResponse>& answer,
                         const std::string& error);
  void CancelTicketTimer();
  void OnEvent(void* sender, const platform::GameEventArgs& e);
  // secondsLeft (may be none) follows the time left.
  void StartCountdown(platform::TimerId& timer, float seconds, ActivityListenerList<float>& update,
                      ActivityListenerList<>& complete, float* secondsLeft = nullptr);

  WatchAdCountDown m_WatchAdCountDownActivity;
  // The promotion: the "giftpackage_id" list as parsed (none when it is no list; an element that
  // is no number reads -1), the activity and the player's row it came from, and its lists.
  std::optional<std::vector<int>> promotionPackageId;
  std::optional<Proto::ActivityInfo> promotionActivityInfo;
  std::optional<Proto::UserActivityStatus> activityStatus;
  std::vector<int> m_AllPackage;
  std::vector<int> m_PackageBoughtList;
  bool m_PromotionSetUp = false;
  // The catalogue for the run, in pop-up order; none until a list was handed over.
  std::optional<std::vector<Proto::ActivityInfo>> m_ActivityListData;
  std::function<void(bool)> _getProgressAble;
  bool _isInit = false;
  std::vector<Proto::UserActivityStatus> _progressData;
  // The component's own request object, sent again for every progress request: while it runs,
  // the next caller waits on its answer.
  std::unique_ptr<GetAllActivityProgressWebRequest> progressWebRequest;
  std::uint64_t m_ProgressSerial = 0;

  // Free tickets.
  platform::TimerId ticketTimer = 0;
  int myCoolDownTime = 0;
  int coolDownTime = 0;
  int coolDownTimeVip = 0;
  std::optional<Proto::ActivityInfo> activityData;
  std::optional<Proto::UserActivityStatus> activityProgressData;
  int ticketLimit = 0;
  int ticketLimitVip = 0;
  int giftPackId = 0;
  bool isInitActivityData = false;
  bool buyAutoAddTicketGiftPackAble = false;
  int requestAddTicketTime = 0;
  std::int64_t nextStartTime = 0;  // ms since 1970, server clock
  bool m_GrantInFlight = false;
  platform::TimerId m_RetryTimer = 0;

  // The diamond card.
  bool claimDiamondCardDailyRewardAble = false;
  bool withClaimRewardForm = false;
  std::function<void(bool)> getStateSuccessAction;

  // The three loads.
  bool piggyBankEnable = false;
  bool readTreasureEnable = false;
  bool monthlyCheckInEnable = false;
  std::function<void(bool)> getPiggyBankInfoAction;
  std::function<void(bool)> getReadTreasureInfoAction;
  std::function<void(bool)> requestEndAction;
  std::optional<Proto::SCGetSavingPotInfoResponse> piggyBankInfo;
  std::optional<Proto::ProductInfo> piggyBankProductInfo;
  std::optional<Proto::SCGetReadingProgressBoxInfoResponse> readTreasureInfo;
  std::optional<Proto::SCUserSignMonth> monthlyCheckInData;
  platform::TimerId readTreasureCountdownTimer = 0;
  platform::TimerId monthlyCheckInCountdownTimer = 0;
  float readTreasureCountdownTotalSeconds = 0;
  float monthlyCheckInCountdownTotalSeconds = 0;
  float m_MonthSecondsLeft = 0;
  std::uint64_t m_MonthLoad = 0;

  bool m_Started = false;
  int m_PauseListener = 0;
};

}  // namespace Quorvel
