/*
 * Holds the session's activity list and the player's progress rows, and answers questions by
 * matching the two on the activity id. A new list asks for the progress; a good answer replaces
 * the rows, tells whoever waits and then sets up the ticket, watch-ad, discount and promotion
 * parts that depend on them. Requests made while one is pending share its answer, and a serial
 * number keeps late answers out. Start connects the component to events once there is a session,
 * and ResetSession returns it to its empty state. Purchases, the diamond card and the countdowns
 * build on the same state.
 */
#include "activities/ActivityComponent.h"

#include "activities/ActivityComponentKit.h"
#include "services/CommonRewardsForm.h"
#include "activities/ActivityDataWebRequests.h"
#include "activities/CheckInWebRequests.h"
#include "activities/TaskComponent.h"
#include "home/HomeServices.h"
#include "player/PlayerEvents.h"
#include "net/ActivityWebRequests.h"
#include "net/DiamondCardTreasureBoxWebRequests.h"
#include "player/PlayerComponent.h"
#include "player/PurchaseComponent.h"
#include "services/AdsSDKManager.h"
#include "shell/GameEntry.h"
#include "ui/TimeUtility.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/framework/ReferencePool.h"
#include "platform/patch/PatchHook.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>

namespace Quorvel {

using activity_kit::FireLater;
using activity_kit::FormatSpacedTime;
using activity_kit::ParseTimeMs;
using activity_kit::ServerNowMs;
using activity_kit::Settings;

// Returns a copy, so changing the result does not change the list. An unknown id and a list that
// has not arrived both give nullopt.
std::optional<Proto::ActivityInfo> ActivityComponent::GetActivity(int activityId) const {
  QV_HOOK(this, activityId);
  for (const Proto::ActivityInfo& info : ActivityListData())
    if (info.activity_id() == activityId) return info;
  return std::nullopt;
}

std::optional<Proto::UserActivityStatus> ActivityComponent::GetActivityProgress(int activityId) const {
  QV_HOOK(this, activityId);
  for (const Proto::UserActivityStatus& status : _progressData)
    if (status.activity_id() == activityId) return status;
  return std::nullopt;
}

void ActivityComponent::SetProgressData(std::vector<Proto::UserActivityStatus> rows) {
  QV_HOOK(this, rows);
  _progressData = std::move(rows);
}

// Changes a row locally, without telling the server. While the first answer is pending nothing is
// written, since that answer replaces all rows. With a list but no loaded progress it starts a
// request instead. False therefore means that no row was changed, not that the activity is
// unknown.
bool ActivityComponent::UpdateProgress(int activityId, int status, int progressNum) {
  QV_HOOK(this, activityId, status, progressNum);
  if (!_isInit && ProgressPending()) return false;
  if (!_isInit && HasActivityList()) {
    RequestProgressData(nullptr, false);
    return false;
  }
  for (Proto::UserActivityStatus& entry : _progressData) {
    if (entry.activity_id() != activityId) continue;
    entry.set_status(status);
    entry.set_progress_num(progressNum);
    return true;
  }
  return false;
}

bool ActivityComponent::IsFirstPurchase(const std::string& productId) const {
  QV_HOOK(this, productId);
  const std::optional<Proto::ActivityInfo> activity = GetActivity(FirstPurchaseActivityId);
  if (!activity || activity->activity_status() == 1) return false;
  const std::optional<Proto::UserActivityStatus> status = GetActivityProgress(FirstPurchaseActivityId);
  // An open activity without a row means that nothing was bought under it yet.
  if (!status) return true;
  // The row's data is a text of product ids, so a product counts as bought once its id appears in
  // it.
  return status->status() == 0 && status->data().find(productId) == std::string::npos;
}

// Reports false when the server refuses. After an accepted answer the callback hears true whatever
// the login that follows brings, as that login only refreshes the player.
void ActivityComponent::GetFirstPurchaseRewards(const Proto::ProductInfo& product, std::function<void(bool)> callback) {
  QV_HOOK(this, product, callback);
  const std::string productId = product.product_id();
  auto* request = WebRequestHelper::Create<GetFirstPurchaseWebRequest>();
  request->Request(
      [productId, callback](bool success, const std::shared_ptr<Proto::SCSetActivityResponse>& answer, const std::string&) {
        if (!success || answer == nullptr || !resultOk(*answer)) {
          if (callback) callback(false);
          return;
        }
        if (ActivityComponent* activities = GameEntry::Activity())
          for (Proto::UserActivityStatus& entry : activities->_progressData)
            if (entry.activity_id() == FirstPurchaseActivityId) {
              // Puts the id into the local row, so that IsFirstPurchase turns false for this
              // product without a new progress request.
              entry.set_data(productId + entry.data());
              break;
            }
        PlayerComponent* player = GameEntry::Player();
        if (player == nullptr) {
          if (callback) callback(true);
          return;
        }
        player->ServerLogin([callback](bool) {
          if (callback) callback(true);
        }, false, false);
      },
      product);
}

void ActivityComponent::shutdown() {
  QV_HOOK(this);
  ResetSession();
}

void ActivityComponent::ResetSession() {
  QV_HOOK(this);
  m_WatchAdCountDownActivity.Reset();
  m_WatchAdCountDownActivity = WatchAdCountDown();
  // The session's timers and events go with it; the listener lists belong to its screens.
  ticketTimer = m_RetryTimer = readTreasureCountdownTimer = monthlyCheckInCountdownTimer = 0;
  TicketCountDownEvent.Clear();
  TicketCountDownStatusEvent.Clear();
  ReadTreasureCountdownUpdate.Clear();
  ReadTreasureCountdownComplete.Clear();
  MonthlyCheckInCountdownUpdate.Clear();
  MonthlyCheckInCountdownComplete.Clear();
  m_ActivityListData.reset();
  promotionPackageId.reset();
  promotionActivityInfo.reset();
  activityStatus.reset();
  m_AllPackage.clear();
  m_PackageBoughtList.clear();
  m_PromotionSetUp = false;
  _getProgressAble = nullptr;
  _isInit = false;
  _progressData.clear();
  progressWebRequest.reset();  // a request on its way is dropped without its answer
  // An answer compares the serial it was sent with to this one, so raising it makes answers from
  // the old session fall through.
  ++m_ProgressSerial;
  activityData.reset();
  activityProgressData.reset();
  isInitActivityData = false;
  buyAutoAddTicketGiftPackAble = false;
  requestAddTicketTime = 0;
  m_GrantInFlight = false;
  claimDiamondCardDailyRewardAble = false;
  withClaimRewardForm = false;
  getStateSuccessAction = nullptr;
  piggyBankEnable = readTreasureEnable = monthlyCheckInEnable = false;
  getPiggyBankInfoAction = getReadTreasureInfoAction = requestEndAction = nullptr;
  piggyBankInfo.reset();
  readTreasureInfo.reset();
  monthlyCheckInData.reset();
  ++m_MonthLoad;
  // Lets Start subscribe again for the next session.
  m_Started = false;
  m_PauseListener = 0;
  LimitTimeDiscountActivityInfo.reset();
  LimitTimeDiscountRewardParamsInfo.reset();
  LimitTimeDiscountProductInfo.reset();
  LimitTimeDiscountUserDate = 0;
  HasJoinLimitTimeDiscountActivity = IsCompleteLimitTimeDiscountActivity = false;
}


namespace {

// One opener shared by the whole program and created on first use. It is no part of the session,
// so ResetSession leaves it set.
std::function<void(int)>& DiamondCardClaimOpener() {
  static std::function<void(int)> opener;
  return opener;
}

}  // namespace

void ActivityComponent::SetDiamondCardClaimOpener(std::function<void(int)> opener) {
  QV_HOOK(opener);
  DiamondCardClaimOpener() = std::move(opener);
}

// Stores the list without asking for progress, which SetData adds. An example of the order: A and
// B with popup 1 and C with 2 become C, B, A, because C trades places with A.
void ActivityComponent::OnlySetData(std::vector<Proto::ActivityInfo> list) {
  QV_HOOK(this, list);
  // An exchange sort by descending popup: entries of equal popup do not keep their order.
  for (std::size_t i = 0; i < list.size(); ++i)
    for (std::size_t j = i + 1; j < list.size(); ++j)
      if (list[i].popup() < list[j].popup()) std::swap(list[i], list[j]);
  m_ActivityListData = std::move(list);
}

void ActivityComponent::SetData(std::vector<Proto::ActivityInfo> list) {
  QV_HOOK(this, list);
  OnlySetData(std::move(list));
  RequestProgressData(nullptr, false);
}

// The result is a reference, so a missing list needs a lasting empty one to point to. Callers
// cannot tell a missing list from an empty one here.
const std::vector<Proto::ActivityInfo>& ActivityComponent::ActivityListData() const {
  QV_HOOK(this);
  static const std::vector<Proto::ActivityInfo> none;
  return m_ActivityListData ? *m_ActivityListData : none;
}

// Starts a progress request or joins the one that is pending. A joining caller's callback runs on
// the same answer, after those already waiting, and its withLoadingPause has no effect because the
// request is already out.
void ActivityComponent::RequestProgressData(std::function<void(bool)> callback, bool withLoadingPause) {
  QV_HOOK(this, callback, withLoadingPause);
  if (ProgressPending()) {
    if (!callback) return;
    if (!_getProgressAble) {
      _getProgressAble = std::move(callback);
      return;
    }
    // Both callbacks are moved into one, which may itself hold earlier pairs, so three callers are
    // told in the order they asked.
    _getProgressAble = [first = std::move(_getProgressAble), second = std::move(callback)](bool ok) {
      first(ok);
      second(ok);
    };
    return;
  }
  // The rows stay but count as not loaded until the new answer arrives.
  _isInit = false;
  _getProgressAble = std::move(callback);
  // The answer carries this number and is used only while it is still the latest.
  const std::uint64_t serial = ++m_ProgressSerial;
  if (progressWebRequest == nullptr) progressWebRequest = std::make_unique<GetAllActivityProgressWebRequest>();
  progressWebRequest->_showLoadingPause = withLoadingPause;
  const int id = progressWebRequest->AddWebRequest(
      [this, serial](bool success, const std::shared_ptr<Proto::SCGetUserAllActivityStatusResponse>& answer,
                     const std::string&) {
        if (serial == m_ProgressSerial) OnProgressResponse(success, answer);
      });
  // A negative id is taken as a request that did not go out, so the caller is told here instead of
  // waiting for an answer.
  if (id < 0) InvokePending(false);
}

// Runs a copy, because the callback may itself ask for progress and so replace the stored function
// while it is running.
void ActivityComponent::InvokePending(bool ok) {
  QV_HOOK(this, ok);
  // The pending callback stays set after it ran, until a lookup or a new request replaces it.
  if (const std::function<void(bool)> pending = _getProgressAble) pending(ok);
}

void ActivityComponent::OnProgressResponse(bool success,
                                           const std::shared_ptr<Proto::SCGetUserAllActivityStatusResponse>& answer) {
  QV_HOOK(this, success, answer);
  // On failure the earlier rows are kept and _isInit stays false, so the next lookup asks again.
  if (!success || answer == nullptr || !resultOk(*answer)) {
    InvokePending(false);
    return;
  }
  // Set before the callbacks run, so that a lookup made inside one finds the new rows.
  _isInit = true;
  _progressData.assign(answer->activity_data().begin(), answer->activity_data().end());
  // CheckUpdate reads this time to decide whether the progress belongs to an earlier day.
  if (platform::SettingsStore* settings = Settings()) {
    settings->setString(ActivityProgressValidTimeKey, FormatSpacedTime(TimeUtility::GetTimestamp()));
    settings->save();
  }
  // Rows mean little without the list they refer to. The list is fetched, and SetData then asks
  // for the progress once more, while the present callers are told false now.
  if (!HasActivityList()) {
    platform::log::error("ActivityComponent OnProgressResponse ActivityListData == null");
    auto* request = WebRequestHelper::Create<GetActivityListWebRequest>();
    request->AddWebRequest([this](bool ok, const std::shared_ptr<Proto::SCGetActivityInfoResponse>& list, const std::string&) {
      if (ok && list != nullptr && resultOk(*list)) SetData({list->activity_list().begin(), list->activity_list().end()});
    });
    InvokePending(false);
    return;
  }
  // The callers hear first, and the setups that follow work on the same fresh rows.
  InvokePending(true);
  InitAutoAddTicket();
  {
    const std::optional<Proto::ActivityInfo> watchAd = GetActivity(WatchAdActivityId);
    const std::optional<Proto::UserActivityStatus> watchAdRow = GetActivityProgress(WatchAdActivityId);
    // The countdown needs the activity's settings as well as the player's row, so it is left alone
    // when either is missing.
    if (watchAd && watchAdRow) m_WatchAdCountDownActivity.InitWatchAdInfo(*watchAd, *watchAdRow);
  }
  SetUpLimitTimeDiscount();
  SetUpPromotion();
}

// With the progress loaded, the row is returned at once and the callback is stored but not called
// here. Otherwise the result is nullopt and the callback hears when the rows have arrived, after
// which the caller can look again.
std::optional<Proto::UserActivityStatus> ActivityComponent::GetActivityProgress(const Proto::ActivityInfo* activity,
                                                                                std::function<void(bool)> callback) {
  QV_HOOK(this, activity, callback);
  _getProgressAble = std::move(callback);
  if (_isInit) {
    if (activity == nullptr) {
      platform::log::error("GetActivityProgress error");
      return std::nullopt;
    }
    return GetActivityProgress(activity->activity_id());
  }
  if (!ProgressPending()) {
    std::function<void(bool)> keep = std::move(_getProgressAble);
    RequestProgressData(std::move(keep), false);
  }
  return std::nullopt;
}

// Status 0 is the enabled state; an activity that is not in the list counts as not enabled.
bool ActivityComponent::ActivityEnable(int activityId) const {
  QV_HOOK(this, activityId);
  const std::optional<Proto::ActivityInfo> activity = GetActivity(activityId);
  return activity && activity->activity_status() == 0;
}

// Needs a progress row with both status and progress at 0, so it is false before the progress is
// loaded for the first time.
bool ActivityComponent::AdFreeEnable() const {
  QV_HOOK(this);
  const std::optional<Proto::UserActivityStatus> row = GetActivityProgress(ToInt(ActivityType::AdFree));
  return row && row->status() == 0 && row->progress_num() == 0;
}

// Asks for fresh progress when the day has changed since the last good answer, and returns whether
// it asked. The day begins at resetHours and not at midnight. With 5, an answer stored on the 10th
// at 23:00 still holds on the 11th at 04:00, as both count as the 10th; from 05:00 on it is the
// 11th and the progress is requested.
bool ActivityComponent::CheckUpdate(int resetHours) {
  QV_HOOK(this, resetHours);
  using namespace std::chrono;
  const auto dayOfMonth = [resetHours](std::int64_t epochMs) {
    const sys_days day = floor<days>(sys_time<milliseconds>(milliseconds(epochMs) - hours(resetHours)));
    return static_cast<unsigned>(year_month_day(day).day());
  };
  platform::SettingsStore* settings = Settings();
  const std::optional<std::int64_t> stored =
      settings != nullptr && settings->hasKey(ActivityProgressValidTimeKey)
          ? ParseTimeMs(settings->getString(ActivityProgressValidTimeKey))
          : std::nullopt;
  // Progress never stored (or stored unreadably) is as old as a day that has passed.
  if (stored && dayOfMonth(*stored) == dayOfMonth(TimeUtility::GetTimestamp())) return false;
  RequestProgressData(nullptr, false);
  return true;
}

void ActivityComponent::JoinActivity(int activityId) {
  QV_HOOK(this, activityId);
  auto* request = WebRequestHelper::Create<JoinLimitDIscountActivityWebRequest>();
  request->Request(activityId, [this, activityId](bool success, const std::shared_ptr<Proto::SCCommonResponse>& answer,
                                                  const std::string&) {
    // Only the limited-time discount has local state to change; for other activities an accepted
    // join ends here.
    if (!success || answer == nullptr || !resultOk(*answer) || activityId != LimitTimeDiscountActivityId) return;
    // The joined state is set before the event goes out, so listeners read it already changed.
    JointLimitTimeDiscountActivity();
    auto args = platform::ReferencePool::acquire<OnJointActivityEventArgs>();
    args->ActivityType = activityId;
    FireLater(this, std::move(args));
  });
}

void ActivityComponent::OnEnterNewDay() {
  QV_HOOK(this);
  RequestProgressData(nullptr, false);
}

void ActivityComponent::Start() {
  QV_HOOK(this);
  if (m_Started) return;
  platform::EventComponent* events = GameEntry::Event();
  platform::Application* app = GameEntry::Base();
  // Leaves m_Started false, so a call made too early can be repeated once the session exists.
  if (events == nullptr || app == nullptr || !app->hasSession()) return;
  // From here on further calls do nothing, which keeps the handlers from being subscribed twice.
  m_Started = true;
  events->Subscribe(OnEnterNewDayEventArgs::EventId, platform::EventHandler::member<&ActivityComponent::OnEvent>(this));
  events->Subscribe(BagDataUpdateEventArgs::EventId, platform::EventHandler::member<&ActivityComponent::OnEvent>(this));
  m_PauseListener = app->addPauseListener([this](bool paused) { OnApplicationPause(paused); });
}

// Serves both subscriptions. The bag event concerns every kind of reward, and only a ticket change
// is passed on.
void ActivityComponent::OnEvent(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  if (e.id() == OnEnterNewDayEventArgs::EventId) {
    OnEnterNewDay();
    return;
  }
  const auto* bag = dynamic_cast<const BagDataUpdateEventArgs*>(&e);
  if (bag != nullptr && bag->Type == RewardType::Ticket) OnTicketValueChanged();
}

// Acts on the return to the foreground, when the countdowns have to catch up with the time that
// passed.
void ActivityComponent::OnApplicationPause(bool paused) {
  QV_HOOK(this, paused);
  if (paused) return;
  platform::SettingsStore* settings = Settings();
  // The ticket countdown is not restarted while a grant is in flight.
  if (settings != nullptr && settings->hasKey(TicketAutoAddEndTimeKey) && !m_GrantInFlight) {
    const std::optional<std::int64_t> end = ParseTimeMs(settings->getString(TicketAutoAddEndTimeKey));
    // A stored end that cannot be read is replaced by the server's present time.
    StartTicketCountDown(FormatSpacedTime(end.value_or(ServerNowMs())));
  }
  m_WatchAdCountDownActivity.CheckWatchAdCoolDown();
}


// ---- the diamond card ----

void ActivityComponent::CheckDiamondCardRewardClaimed(std::function<void(bool)> callback) {
  QV_HOOK(this, callback);
  // Kept in a member because the path for a request that did not go out needs it as well as the
  // answer.
  getStateSuccessAction = std::move(callback);
  auto* request = WebRequestHelper::Create<GetDiamondCardStateWebRequest>();
  const int id = request->Request([this](bool success,
                                         const std::shared_ptr<Proto::SCGetUserActivityDiamondCardResponse>& answer,
                                         const std::string&) {
    // A copy, so the callback may start another check and replace the member while it runs.
    const std::function<void(bool)> done = getStateSuccessAction;
    if (!success || answer == nullptr) {
      if (done) done(false);
      return;
    }
    // The callback's true means that the server answered, not that a reward is waiting. A refusal
    // also reports true but leaves the reward not claimable.
    claimDiamondCardDailyRewardAble = resultOk(*answer) && !answer->daily_diamonds_claimed();
    if (done) done(true);
  });
  if (id < 0 && getStateSuccessAction) getStateSuccessAction(false);
}

void ActivityComponent::ClaimDiamondCardReward(bool withClaimForm) {
  QV_HOOK(this, withClaimForm);
  if (!claimDiamondCardDailyRewardAble) return;
  // Cleared before the request leaves, so a second tap cannot send another claim. A new state
  // check can set it again.
  claimDiamondCardDailyRewardAble = false;
  withClaimRewardForm = withClaimForm;
  // The qualified name is needed, because inside this method the plain name means the method
  // itself and not the request class.
  auto* request = WebRequestHelper::Create<Quorvel::ClaimDiamondCardReward>();
  request->Request([this](bool success, const std::shared_ptr<Proto::SCActivityDiamondCardClaimResponse>& answer,
                          const std::string&) {
    if (!success || answer == nullptr || !resultOk(*answer)) return;
    // The daily and the extra diamonds are shown or credited as one sum: 30 and 10 give 40.
    const int diamonds = answer->gained_daily_diamonds() + answer->gained_extra_diamonds();
    if (withClaimRewardForm && DiamondCardClaimOpener()) {
      DiamondCardClaimOpener()(diamonds);
      return;
    }
    // Without the claim form (which credits on closing) the balance shows the server's grant at once.
    if (PlayerComponent* player = GameEntry::Player(); player != nullptr && diamonds > 0)
      player->BagInfoData().Add(static_cast<int>(RewardType::Diamond), diamonds);
  });
}

// ---- piggy bank, reading boxes, the month ----

void ActivityComponent::StartCountdown(platform::TimerId& timer, float seconds, ActivityListenerList<float>& update,
                                       ActivityListenerList<>& complete, float* secondsLeft) {
  QV_HOOK(this, timer, seconds, update, complete, secondsLeft);
  // Written before the early returns, so the value can be read even when no timer starts.
  if (secondsLeft != nullptr) *secondsLeft = std::max(0.0F, seconds);
  platform::Application* app = GameEntry::Base();
  if (app == nullptr || !app->hasSession()) return;
  // Restarting a countdown replaces the one in the same slot, so its listeners do not hear two at
  // once.
  if (timer != 0) app->timers().cancel(timer);
  timer = 0;
  // With no time left neither list is called; completion is only announced by a countdown that
  // ran.
  if (seconds <= 0) return;
  // The callbacks keep the addresses of the timer, both lists and secondsLeft, so these must live
  // as long as the countdown, as members of the component do and locals would not.
  platform::TimerId* slot = &timer;
  // The listeners hear the seconds left in every frame, fractions included, 0 in the last.
  timer = app->timers().countdown(
      this, static_cast<double>(seconds), platform::TimeKind::Real,
      [seconds, &update, secondsLeft](double elapsed) {
        // Elapsed time can pass the end within a frame, hence the floor: of 10 seconds, 3.25
        // elapsed leaves 6.75 and 10.02 leaves 0.
        const float left = std::max(0.0F, seconds - static_cast<float>(elapsed));
        if (secondsLeft != nullptr) *secondsLeft = left;
        update.Invoke(left);
      },
      [this, slot, &complete] {
        *slot = 0;
        // A new day of the month with no screen to ask for it: the component fetches it itself,
        // so that the next screen reads today's month and not yesterday's.
        if (&complete == &MonthlyCheckInCountdownComplete && complete.Count() == 0) {
          GetMonthlyCheckInData(nullptr, false);
          return;
        }
        complete.Invoke();
      });
}

}  // namespace Quorvel
