#include "activities/ActivityComponent.h"

#include "account/CommonRewardsForm.h"
#include "activities/ActivityDataWebRequests.h"
#include "activities/CheckInWebRequests.h"
#include "activities/TaskComponent.h"
#include "home/HomeServices.h"
#include "player/PlayerEvents.h"
#include "net/ActivityWebRequests.h"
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

namespace {


bool IsVipPlayer() {
  PlayerComponent* player = GameEntry::Player();
  return player != nullptr && player->PlayerData().IsVip();
}

}  // namespace

std::optional<Proto::ActivityInfo> ActivityComponent::GetActivity(int activityId) const {
  QV_HOOK(this, activityId);
  const auto& list = HomeServices::Current().ActivityListData;
  if (!list) return std::nullopt;
  for (const Proto::ActivityInfo& info : list())
    if (info.activity_id() == activityId) return info;
  return std::nullopt;
}

std::optional<Proto::UserActivityStatus> ActivityComponent::GetActivityProgress(int activityId) const {
  QV_HOOK(this, activityId);
  for (const Proto::UserActivityStatus& status : HomeServices::ActivityProgress())
    if (status.activity_id() == activityId) return status;
  return std::nullopt;
}

bool ActivityComponent::UpdateProgress(int activityId, int status, int progressNum) {
  QV_HOOK(this, activityId, status, progressNum);
  if (!_isInit && m_ProgressInFlight) return false;
  if (!_isInit && m_HasList) {
    RequestProgressData(nullptr, false);
    return false;
  }
  std::vector<Proto::UserActivityStatus> all = HomeServices::ActivityProgress();
  for (Proto::UserActivityStatus& entry : all) {
    if (entry.activity_id() != activityId) continue;
    entry.set_status(status);
    entry.set_progress_num(progressNum);
    HomeServices::SetActivityProgress(std::move(all));
    return true;
  }
  return false;
}

bool ActivityComponent::IsFirstPurchase(const std::string& productId) const {
  QV_HOOK(this, productId);
  const std::optional<Proto::ActivityInfo> activity = GetActivity(FirstPurchaseActivityId);
  if (!activity || activity->activity_status() == 1) return false;
  const std::optional<Proto::UserActivityStatus> status = GetActivityProgress(FirstPurchaseActivityId);
  if (!status) return true;
  return status->status() == 0 && status->data().find(productId) == std::string::npos;
}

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
        std::vector<Proto::UserActivityStatus> all = HomeServices::ActivityProgress();
        for (Proto::UserActivityStatus& entry : all)
          if (entry.activity_id() == FirstPurchaseActivityId) {
            entry.set_data(productId + entry.data());
            HomeServices::SetActivityProgress(std::move(all));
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
  m_WatchAd.Reset();
  m_WatchAd = WatchAdCountDownActivity();
  // The session's timers and events go with it; the listener lists belong to its screens.
  ticketTimer = m_RetryTimer = readTreasureCountdownTimer = monthlyCheckInCountdownTimer = 0;
  TicketCountDownEvent.Clear();
  TicketCountDownStatusEvent.Clear();
  ReadTreasureCountdownUpdate.Clear();
  ReadTreasureCountdownComplete.Clear();
  MonthlyCheckInCountdownUpdate.Clear();
  MonthlyCheckInCountdownComplete.Clear();
  m_HasList = false;
  promotionPackageId.reset();
  promotionActivityInfo.reset();
  activityStatus.reset();
  m_AllPackage.clear();
  m_PackageBoughtList.clear();
  m_PromotionSetUp = false;
  _getProgressAble = nullptr;
  _isInit = false;
  m_ProgressInFlight = false;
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
  m_Started = false;
  m_PauseListener = 0;
  LimitTimeDiscountActivityInfo.reset();
  LimitTimeDiscountRewardParamsInfo.reset();
  LimitTimeDiscountProductInfo.reset();
  LimitTimeDiscountUserDate = 0;
  HasJoinLimitTimeDiscountActivity = IsCompleteLimitTimeDiscountActivity = false;
}

// ---- the catalogue and the progress ----

namespace {

std::function<void(int)>& DiamondCardClaimOpener() {
  static std::function<void(int)> opener;
  return opener;
}

platform::SettingsStore* Settings() { return GameEntry::Setting(); }

std::int64_t ServerNowMs() { return TimeUtility::GetServerTimestamp(); }

// "2026-12-28 10:00:00+00:00": the text the activity rows and the stored ends use.
std::string FormatSpacedTime(std::int64_t epochMs) {
  using namespace std::chrono;
  const sys_seconds at{seconds{epochMs >= 0 ? epochMs / 1000 : (epochMs - 999) / 1000}};
  const sys_days day = floor<days>(at);
  const year_month_day date{day};
  const hh_mm_ss<seconds> time{at - day};
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02d:%02d:%02d+00:00", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return buffer;
}

std::optional<std::int64_t> ParseTimeMs(const std::string& text) {
  if (text.empty()) return std::nullopt;
  const std::optional<DateTime> parsed = TimeUtility::ParseDateTime(text);
  if (!parsed) return std::nullopt;
  return TimeUtility::GetTimestamp(*parsed);
}

int IntUnder(const nlohmann::json& json, const char* key, int fallback = 0) {
  if (!json.is_object() || !json.contains(key)) return fallback;
  const nlohmann::json& value = json[key];
  if (value.is_number()) return value.get<int>();
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    int out = fallback;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec == std::errc() && ptr == text.data() + text.size()) return out;
  }
  return fallback;
}

void FireLater(void* sender, platform::Ref<platform::GameEventArgs> args) {
  if (platform::EventComponent* events = GameEntry::Event()) events->Fire(sender, std::move(args));
}

}  // namespace

void ActivityComponent::SetDiamondCardClaimOpener(std::function<void(int)> opener) {
  QV_HOOK(opener);
  DiamondCardClaimOpener() = std::move(opener);
}

void ActivityComponent::OnlySetData(std::vector<Proto::ActivityInfo> list) {
  QV_HOOK(this, list);
  // An exchange sort by descending popup: entries of equal popup do not keep their order.
  for (std::size_t i = 0; i < list.size(); ++i)
    for (std::size_t j = i + 1; j < list.size(); ++j)
      if (list[i].popup() < list[j].popup()) std::swap(list[i], list[j]);
  HomeServices::SetActivityList(std::move(list));
  m_HasList = true;
}

void ActivityComponent::SetData(std::vector<Proto::ActivityInfo> list) {
  QV_HOOK(this, list);
  OnlySetData(std::move(list));
  RequestProgressData(nullptr, false);
}

std::vector<Proto::ActivityInfo> ActivityComponent::ActivityListData() const {
  QV_HOOK(this);
  const auto& list = HomeServices::Current().ActivityListData;
  return list ? list() : std::vector<Proto::ActivityInfo>();
}

void ActivityComponent::RequestProgressData(std::function<void(bool)> callback, bool withLoadingPause) {
  QV_HOOK(this, callback, withLoadingPause);
  if (m_ProgressInFlight) {
    if (!callback) return;
    if (!_getProgressAble) {
      _getProgressAble = std::move(callback);
      return;
    }
    _getProgressAble = [first = std::move(_getProgressAble), second = std::move(callback)](bool ok) {
      first(ok);
      second(ok);
    };
    return;
  }
  _isInit = false;
  _getProgressAble = std::move(callback);
  m_ProgressInFlight = true;
  const std::uint64_t serial = ++m_ProgressSerial;
  auto* request = WebRequestHelper::Create<GetAllActivityProgressWebRequest>();
  request->_showLoadingPause = withLoadingPause;
  const int id = request->AddWebRequest(
      [this, serial](bool success, const std::shared_ptr<Proto::SCGetUserAllActivityStatusResponse>& answer,
                     const std::string&) {
        if (serial == m_ProgressSerial) OnProgressResponse(success, answer);
      });
  if (id < 0) {
    m_ProgressInFlight = false;
    InvokePending(false);
  }
}

void ActivityComponent::InvokePending(bool ok) {
  QV_HOOK(this, ok);
  // The pending callback stays set after it ran, until a lookup or a new request replaces it.
  if (const std::function<void(bool)> pending = _getProgressAble) pending(ok);
}

void ActivityComponent::OnProgressResponse(bool success,
                                           const std::shared_ptr<Proto::SCGetUserAllActivityStatusResponse>& answer) {
  QV_HOOK(this, success, answer);
  m_ProgressInFlight = false;
  if (!success || answer == nullptr || !resultOk(*answer)) {
    InvokePending(false);
    return;
  }
  _isInit = true;
  HomeServices::SetActivityProgress({answer->activity_data().begin(), answer->activity_data().end()});
  if (platform::SettingsStore* settings = Settings()) {
    settings->setString(ActivityProgressValidTimeKey, FormatSpacedTime(TimeUtility::GetTimestamp()));
    settings->save();
  }
  if (!m_HasList && ActivityListData().empty()) {
    platform::log::error("ActivityComponent OnProgressResponse ActivityListData == null");
    auto* request = WebRequestHelper::Create<GetActivityListWebRequest>();
    request->AddWebRequest([this](bool ok, const std::shared_ptr<Proto::SCGetActivityInfoResponse>& list, const std::string&) {
      if (ok && list != nullptr && resultOk(*list)) SetData({list->activity_list().begin(), list->activity_list().end()});
    });
    InvokePending(false);
    return;
  }
  InvokePending(true);
  InitAutoAddTicket();
  {
    const std::optional<Proto::ActivityInfo> watchAd = GetActivity(WatchAdActivityId);
    const std::optional<Proto::UserActivityStatus> watchAdRow = GetActivityProgress(WatchAdActivityId);
    if (watchAd && watchAdRow) m_WatchAd.InitWatchAdInfo(*watchAd, *watchAdRow);
  }
  SetUpLimitTimeDiscount();
  SetUpPromotion();
}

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
  if (!m_ProgressInFlight) {
    std::function<void(bool)> keep = std::move(_getProgressAble);
    RequestProgressData(std::move(keep), false);
  }
  return std::nullopt;
}

bool ActivityComponent::ActivityEnable(int activityId) const {
  QV_HOOK(this, activityId);
  const std::optional<Proto::ActivityInfo> activity = GetActivity(activityId);
  return activity && activity->activity_status() == 0;
}

void ActivityComponent::JoinActivity(int activityId) {
  QV_HOOK(this, activityId);
  auto* request = WebRequestHelper::Create<JoinLimitDIscountActivityWebRequest>();
  request->Request(activityId, [this, activityId](bool success, const std::shared_ptr<Proto::SCCommonResponse>& answer,
                                                  const std::string&) {
    if (!success || answer == nullptr || !resultOk(*answer) || activityId != LimitTimeDiscountActivityId) return;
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
  if (events == nullptr || app == nullptr || !app->hasSession()) return;
  m_Started = true;
  events->Subscribe(OnEnterNewDayEventArgs::EventId, platform::EventHandler::member<&ActivityComponent::OnEvent>(this));
  events->Subscribe(BagDataUpdateEventArgs::EventId, platform::EventHandler::member<&ActivityComponent::OnEvent>(this));
  m_PauseListener = app->addPauseListener([this](bool paused) { OnApplicationPause(paused); });
}

void ActivityComponent::OnEvent(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  if (e.id() == OnEnterNewDayEventArgs::EventId) {
    OnEnterNewDay();
    return;
  }
  const auto* bag = dynamic_cast<const BagDataUpdateEventArgs*>(&e);
  if (bag != nullptr && bag->Type == RewardType::Ticket) OnTicketValueChanged();
}

void ActivityComponent::OnApplicationPause(bool paused) {
  QV_HOOK(this, paused);
  if (paused) return;
  platform::SettingsStore* settings = Settings();
  if (settings != nullptr && settings->hasKey(TicketAutoAddEndTimeKey) && !m_GrantInFlight) {
    const std::optional<std::int64_t> end = ParseTimeMs(settings->getString(TicketAutoAddEndTimeKey));
    StartTicketCountDown(FormatSpacedTime(end.value_or(ServerNowMs())));
  }
  m_WatchAd.CheckWatchAdCoolDown();
}

// ---- free tickets ----

int ActivityComponent::CoolDownTime() const {
  QV_HOOK(this);
  return IsVipPlayer() ? coolDownTimeVip : coolDownTime;
}

int ActivityComponent::TicketLimit() const {
  QV_HOOK(this);
  return IsVipPlayer() ? ticketLimitVip : ticketLimit;
}

bool ActivityComponent::AutoAddTicketActivityEnable() const {
  QV_HOOK(this);
  const std::optional<Proto::UserActivityStatus> row = GetActivityProgress(AutoAddTicketActivityId);
  return row && row->status() == 0;
}

void ActivityComponent::InitAutoAddTicket() {
  QV_HOOK(this);
  const std::optional<Proto::ActivityInfo> activity = GetActivity(AutoAddTicketActivityId);
  const std::optional<Proto::UserActivityStatus> row = GetActivityProgress(AutoAddTicketActivityId);
  if (!activity || !row) return;
  isInitActivityData = true;
  activityData = activity;
  activityProgressData = row;
  coolDownTime = activity->cool_down_time() * 60;
  coolDownTimeVip = activity->cool_down_time_vip() * 60;
  const nlohmann::json condition = nlohmann::json::parse(activity->extra_condition(), nullptr, false);
  ticketLimit = IntUnder(condition, "ticket_limit");
  ticketLimitVip = IntUnder(condition, "ticket_limit_vip");
  giftPackId = IntUnder(condition, "giftpackage_id");
  const nlohmann::json data = nlohmann::json::parse(row->data(), nullptr, false);
  buyAutoAddTicketGiftPackAble = IntUnder(data, "buy_pack", -1) == 0;
  PlayerComponent* player = GameEntry::Player();
  const int tickets = player != nullptr ? player->BagInfoData().Ticket() : 0;
  platform::SettingsStore* settings = Settings();
  if (tickets >= TicketLimit() || activity->activity_status() != 0 || row->status() != 0) {
    if (settings != nullptr && settings->removeKey(TicketAutoAddEndTimeKey)) settings->save();
    return;
  }
  if (!data.is_object() || !data.contains("cool_time") || data["cool_time"].is_null()) {
    platform::log::error("InitAutoAddTicket coolTime is null");
    return;
  }
  const std::string coolTime = data["cool_time"].is_string() ? data["cool_time"].get<std::string>() : std::string();
  if (coolTime.empty()) {
    platform::log::error("InitAutoAddTicket Convert coolTime error");
    return;
  }
  // A grant on its way goes on by itself; its answer starts the next cool-down.
  if (m_GrantInFlight) return;
  StartTicketCountDown(coolTime);
}

void ActivityComponent::CancelTicketTimer() {
  QV_HOOK(this);
  platform::Application* app = GameEntry::Base();
  if (ticketTimer != 0 && app != nullptr && app->hasSession()) app->timers().cancel(ticketTimer);
  ticketTimer = 0;
}

void ActivityComponent::StartTicketCountDown(const std::string& endText) {
  QV_HOOK(this, endText);
  platform::SettingsStore* settings = Settings();
  if (settings != nullptr) {
    settings->setString(TicketAutoAddEndTimeKey, endText);
    settings->save();
  }
  const std::int64_t now = ServerNowMs();
  // An end that does not read counts as now.
  const std::int64_t end = ParseTimeMs(endText).value_or(now);
  platform::Application* app = GameEntry::Base();
  if (end > now && app != nullptr && app->hasSession()) {
    CancelTicketTimer();
    myCoolDownTime = static_cast<int>((end - now + 999) / 1000);
    m_TicketElapsed = 0;
    ticketTimer = app->timers().repeat(this, 1.0, platform::TimeKind::Real, [this] {
      ++m_TicketElapsed;
      TicketCountDownEvent.Invoke(static_cast<float>(myCoolDownTime - m_TicketElapsed));
      if (m_TicketElapsed < myCoolDownTime) return;
      CancelTicketTimer();
      OnTicketGrantDue(ServerNowMs());
    });
    TicketCountDownEvent.Invoke(static_cast<float>(myCoolDownTime));
  } else if (end <= now) {
    CancelTicketTimer();
    OnTicketGrantDue(end);
  }
  TicketCountDownStatusEvent.Invoke(true);
}

void ActivityComponent::OnTicketGrantDue(std::int64_t nextStartMs) {
  QV_HOOK(this, nextStartMs);
  nextStartTime = nextStartMs;
  requestAddTicketTime = 0;
  RequestAddTicket();
}

void ActivityComponent::RequestAddTicket() {
  QV_HOOK(this);
  if (m_GrantInFlight) return;
  if (requestAddTicketTime > 3) {
    // Four refusals in a row: the login data and the progress come again, and with them the
    // server's own end of the cool-down.
    requestAddTicketTime = 0;
    if (PlayerComponent* player = GameEntry::Player())
      player->ServerLogin([this](bool) { RequestProgressData(nullptr, false); }, true, false);
    return;
  }
  if (!activityData) {
    platform::log::error("TicketCountDown RequestAddTicket error activityData is null");
    RequestProgressData([this](bool ok) { if (ok) RequestAddTicket(); }, true);
    return;
  }
  ++requestAddTicketTime;
  m_GrantInFlight = true;
  const std::uint64_t serial = m_ProgressSerial;
  auto* request = WebRequestHelper::Create<ActivityCompleteWebRequest>();
  request->Request(
      [this, serial](bool success, const std::shared_ptr<Proto::SCSetActivityResponse>& answer, const std::string& error) {
        if (serial != m_ProgressSerial && !m_HasList) return;  // the session ended meanwhile
        OnAddTicketAnswer(success, answer, error);
      },
      activityData->activity_id(), activityData->version_tag(), false, false);
}

void ActivityComponent::OnAddTicketAnswer(bool success, const std::shared_ptr<Proto::SCSetActivityResponse>& answer,
                                          const std::string& error) {
  QV_HOOK(this, success, answer, error);
  m_GrantInFlight = false;
  if (!success || answer == nullptr) {
    // Nothing more now: the stored end stays for the next resume or progress answer.
    platform::log::error("AddTicket activity complete request fail " + error);
    return;
  }
  if (!resultOk(*answer)) {
    const int code = answer->has_common() ? static_cast<int>(answer->common().result()) : -1;
    platform::log::error("AddTicket activity complete request fail result " +
                         Proto::DestResultCode_Name(static_cast<Proto::DestResultCode>(code)) + " message " +
                         (answer->has_common() ? answer->common().message() : std::string()));
    // Asked again after a growing pause (1, 2, 4 seconds), then the fourth refusal reloads.
    platform::Application* app = GameEntry::Base();
    if (app == nullptr || !app->hasSession()) return;
    const double delay = static_cast<double>(1 << std::min(requestAddTicketTime - 1, 4));
    if (m_RetryTimer != 0) app->timers().cancel(m_RetryTimer);
    m_RetryTimer = app->timers().once(this, delay, platform::TimeKind::Real, [this] {
      m_RetryTimer = 0;
      RequestAddTicket();
    });
    return;
  }
  PlayerComponent* player = GameEntry::Player();
  if (player != nullptr) player->BagInfoData().Add(static_cast<int>(RewardType::Ticket), 1);
  const int tickets = player != nullptr ? player->BagInfoData().Ticket() : 0;
  if (tickets < TicketLimit()) {
    // The next cool-down runs on from the end of this one, not from now.
    StartTicketCountDown(FormatSpacedTime(nextStartTime + static_cast<std::int64_t>(CoolDownTime()) * 1000));
    return;
  }
  TicketCountDownStatusEvent.Invoke(false);
  if (platform::SettingsStore* settings = Settings(); settings != nullptr && settings->removeKey(TicketAutoAddEndTimeKey))
    settings->save();
}

void ActivityComponent::OnTicketValueChanged() {
  QV_HOOK(this);
  if (!isInitActivityData) return;
  PlayerComponent* player = GameEntry::Player();
  platform::SettingsStore* settings = Settings();
  if (player == nullptr || settings == nullptr) return;
  const int tickets = player->BagInfoData().Ticket();
  if (tickets < TicketLimit()) {
    if (!settings->hasKey(TicketAutoAddEndTimeKey) && !m_GrantInFlight)
      StartTicketCountDown(FormatSpacedTime(ServerNowMs() + static_cast<std::int64_t>(CoolDownTime()) * 1000));
    return;
  }
  if (settings->removeKey(TicketAutoAddEndTimeKey)) settings->save();
  TicketCountDownStatusEvent.Invoke(false);
}

bool ActivityComponent::ReduceTime(int seconds) {
  QV_HOOK(this, seconds);
  platform::SettingsStore* settings = Settings();
  const std::int64_t now = ServerNowMs();
  // Without a running wait there is nothing to shorten: no refill is due.
  if (settings == nullptr || !settings->hasKey(TicketAutoAddEndTimeKey)) return false;
  std::int64_t end = ParseTimeMs(settings->getString(TicketAutoAddEndTimeKey)).value_or(now);
  end -= static_cast<std::int64_t>(seconds) * 1000;
  const std::string text = FormatSpacedTime(end);
  if (settings != nullptr) {
    settings->setString(TicketAutoAddEndTimeKey, text);
    settings->save();
  }
  platform::Application* app = GameEntry::Base();
  if (end > now && app != nullptr && app->hasSession()) {
    CancelTicketTimer();
    myCoolDownTime = static_cast<int>((end - now + 999) / 1000);
    m_TicketElapsed = 0;
    ticketTimer = app->timers().repeat(this, 1.0, platform::TimeKind::Real, [this] {
      ++m_TicketElapsed;
      TicketCountDownEvent.Invoke(static_cast<float>(myCoolDownTime - m_TicketElapsed));
      if (m_TicketElapsed < myCoolDownTime) return;
      CancelTicketTimer();
      OnTicketGrantDue(ServerNowMs());
    });
    // The screens that show the wait show the shorter one at once.
    TicketCountDownEvent.Invoke(static_cast<float>(myCoolDownTime));
    return false;
  }
  CancelTicketTimer();
  OnTicketGrantDue(end);
  return true;
}

// ---- the diamond card ----

void ActivityComponent::CheckDiamondCardRewardClaimed(std::function<void(bool)> callback) {
  QV_HOOK(this, callback);
  getStateSuccessAction = std::move(callback);
  auto* request = WebRequestHelper::Create<GetDiamondCardStateWebRequest>();
  const int id = request->Request([this](bool success,
                                         const std::shared_ptr<Proto::SCGetUserActivityDiamondCardResponse>& answer,
                                         const std::string&) {
    const std::function<void(bool)> done = getStateSuccessAction;
    if (!success || answer == nullptr) {
      if (done) done(false);
      return;
    }
    claimDiamondCardDailyRewardAble = resultOk(*answer) && !answer->daily_diamonds_claimed();
    if (done) done(true);
  });
  if (id < 0 && getStateSuccessAction) getStateSuccessAction(false);
}

void ActivityComponent::ClaimDiamondCardReward(bool withClaimForm) {
  QV_HOOK(this, withClaimForm);
  if (!claimDiamondCardDailyRewardAble) return;
  claimDiamondCardDailyRewardAble = false;
  withClaimRewardForm = withClaimForm;
  auto* request = WebRequestHelper::Create<Quorvel::ClaimDiamondCardReward>();
  request->Request([this](bool success, const std::shared_ptr<Proto::SCActivityDiamondCardClaimResponse>& answer,
                          const std::string&) {
    if (!success || answer == nullptr || !resultOk(*answer)) return;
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
  if (secondsLeft != nullptr) *secondsLeft = std::max(0.0F, seconds);
  platform::Application* app = GameEntry::Base();
  if (app == nullptr || !app->hasSession()) return;
  if (timer != 0) app->timers().cancel(timer);
  timer = 0;
  if (seconds <= 0) return;
  auto elapsed = std::make_shared<int>(0);
  platform::TimerId* slot = &timer;
  timer = app->timers().repeat(this, 1.0, platform::TimeKind::Real, [this, slot, seconds, elapsed, &update, &complete, secondsLeft] {
    ++*elapsed;
    const float left = seconds - static_cast<float>(*elapsed);
    if (secondsLeft != nullptr) *secondsLeft = std::max(0.0F, left);
    update.Invoke(std::max(0.0F, left));
    if (left > 0) return;
    if (platform::Application* base = GameEntry::Base(); base != nullptr && base->hasSession()) base->timers().cancel(*slot);
    *slot = 0;
    // A new day of the month with no screen to ask for it: the component fetches it itself, so
    // that the next screen reads today's month and not yesterday's.
    if (&complete == &MonthlyCheckInCountdownComplete && complete.Count() == 0) {
      GetMonthlyCheckInData(nullptr, false);
      return;
    }
    complete.Invoke();
  });
}

void ActivityComponent::GetPiggyBankInfo(std::function<void(bool)> callback) {
  QV_HOOK(this, callback);
  getPiggyBankInfoAction = std::move(callback);
  auto* request = WebRequestHelper::Create<GetPiggyBankInfoWebRequest>();
  const int id = request->AddWebRequest([this](bool success,
                                               const std::shared_ptr<Proto::SCGetSavingPotInfoResponse>& answer,
                                               const std::string&) {
    const bool ok = success && answer != nullptr && resultOk(*answer);
    if (ok) {
      piggyBankEnable = !answer->bought_status();
      piggyBankInfo = *answer;
    }
    if (const std::function<void(bool)> done = getPiggyBankInfoAction) done(ok);
    if (ok) FireLater(this, platform::ReferencePool::acquire<OnRefreshPiggyBankInfoEventArgs>());
  });
  if (id < 0 && getPiggyBankInfoAction) getPiggyBankInfoAction(false);
}

float ActivityComponent::GetPiggyBankCurrentProgress() const {
  QV_HOOK(this);
  if (!piggyBankEnable || !piggyBankInfo || piggyBankInfo->progress_num() <= 0) return 0.0F;
  return static_cast<float>(piggyBankInfo->cur_progress()) / static_cast<float>(piggyBankInfo->progress_num());
}

bool ActivityComponent::GetPiggyBankFullState() const {
  QV_HOOK(this);
  return piggyBankEnable && piggyBankInfo && piggyBankInfo->cur_progress() >= piggyBankInfo->progress_num();
}

bool ActivityComponent::OnChooseSelected(int price) {
  QV_HOOK(this, price);
  if (price < 1 && piggyBankInfo) {
    bool full = piggyBankInfo->cur_progress() >= piggyBankInfo->progress_num();
    if (!piggyBankInfo->bought_status() && piggyBankInfo->cur_progress() < piggyBankInfo->progress_num()) {
      piggyBankInfo->set_cur_progress(piggyBankInfo->cur_progress() + piggyBankInfo->free_count());
      if (piggyBankInfo->cur_progress() >= piggyBankInfo->progress_num()) {
        if (platform::SettingsStore* settings = Settings()) {
          settings->setBool("piggyBankFormShowed", false);
          settings->save();
        }
        full = true;
        piggyBankInfo->set_cur_progress(piggyBankInfo->progress_num());
      }
    }
    GetReadTreasureInfo(nullptr);
    return full;
  }
  GetPiggyBankInfo(nullptr);
  GetReadTreasureInfo(nullptr);
  return false;
}

std::optional<Proto::ProductInfo> ActivityComponent::PiggyBankProductInfo() {
  QV_HOOK(this);
  const std::string alias = "piggy_bank" + std::to_string(piggyBankInfo ? piggyBankInfo->stage_id() : 1);
  if (piggyBankProductInfo && piggyBankProductInfo->alias() == alias) return piggyBankProductInfo;
  PurchaseComponent* purchase = GameEntry::Purchase();
  const std::shared_ptr<ProductList> products = purchase != nullptr ? purchase->StoreProductList() : nullptr;
  if (products == nullptr) return std::nullopt;
  for (const Proto::ProductInfo& product : *products)
    if (product.alias() == alias) {
      piggyBankProductInfo = product;
      return piggyBankProductInfo;
    }
  return std::nullopt;
}

void ActivityComponent::GetReadTreasureInfo(std::function<void(bool)> callback) {
  QV_HOOK(this, callback);
  getReadTreasureInfoAction = std::move(callback);
  if (platform::Application* app = GameEntry::Base(); app != nullptr && app->hasSession() && readTreasureCountdownTimer != 0)
    app->timers().cancel(readTreasureCountdownTimer);
  readTreasureCountdownTimer = 0;
  auto* request = WebRequestHelper::Create<GetReadTreasureInfoWebRequest>();
  const int id = request->AddWebRequest([this](bool success,
                                               const std::shared_ptr<Proto::SCGetReadingProgressBoxInfoResponse>& answer,
                                               const std::string&) {
    const bool ok = success && answer != nullptr && resultOk(*answer);
    if (ok) {
      readTreasureEnable = true;
      readTreasureInfo = *answer;
      const std::optional<std::int64_t> start = ParseTimeMs(answer->start_time());
      const std::optional<std::int64_t> end = ParseTimeMs(answer->end_time());
      if (start && end && *end > *start) {
        readTreasureCountdownTotalSeconds = static_cast<float>(*end - *start) / 1000.0F;
        StartCountdown(readTreasureCountdownTimer, readTreasureCountdownTotalSeconds, ReadTreasureCountdownUpdate,
                       ReadTreasureCountdownComplete);
      }
    }
    if (const std::function<void(bool)> done = getReadTreasureInfoAction) done(ok);
    if (ok) {
      auto args = platform::ReferencePool::acquire<OnRefreshReadTreasureInfoEventArgs>();
      args->HasNewReward = ExistReadTreasureClaimableReward();
      FireLater(this, std::move(args));
    }
  });
  if (id < 0 && getReadTreasureInfoAction) getReadTreasureInfoAction(false);
}

bool ActivityComponent::ExistReward(const Proto::BoxInfo& box) {
  QV_HOOK(box);
  switch (box.claim_status()) {
    case Proto::CLAIMED_ALL:
      return false;
    case Proto::CLAIMED_NORMAL:
      return IsVipPlayer();
    default:
      return true;
  }
}

bool ActivityComponent::ExistReadTreasureClaimableReward() const {
  QV_HOOK(this);
  if (!readTreasureInfo || readTreasureInfo->box_info_size() == 0) return false;
  const auto& boxes = readTreasureInfo->box_info();
  const int count = boxes.size();
  const int stage = readTreasureInfo->cur_stage();
  if (stage == count && readTreasureInfo->cur_progress() >= boxes[count - 1].progress_num() &&
      ExistReward(boxes[count - 1]))
    return true;
  for (int i = 0; i <= stage - 2 && i < count; ++i)
    if (ExistReward(boxes[i])) return true;
  return false;
}

bool ActivityComponent::ReadTreasureRewardEnable() const {
  QV_HOOK(this);
  return readTreasureInfo && readTreasureInfo->box_info_size() > 0 &&
         ExistReward(readTreasureInfo->box_info(readTreasureInfo->box_info_size() - 1));
}

void ActivityComponent::OnReadTreasureRewardClaimed(int stageId, bool vip) {
  QV_HOOK(this, stageId, vip);
  if (!readTreasureInfo || stageId < 1 || stageId > readTreasureInfo->box_info_size()) return;
  Proto::BoxInfo* box = readTreasureInfo->mutable_box_info(stageId - 1);
  const Proto::ReadingProgressClaimStatus now = box->claim_status();
  if (now == Proto::CLAIMED_NOTHING) box->set_claim_status(vip ? Proto::CLAIMED_VIP : Proto::CLAIMED_NORMAL);
  else if (now == Proto::CLAIMED_NORMAL && vip) box->set_claim_status(Proto::CLAIMED_ALL);
  else if (now == Proto::CLAIMED_VIP && !vip) box->set_claim_status(Proto::CLAIMED_ALL);
}

void ActivityComponent::CheckAddReadTreasureStage() {
  QV_HOOK(this);
  if (readTreasureInfo) CheckAddReadTreasureStage(*readTreasureInfo);
}

void ActivityComponent::CheckAddReadTreasureStage(Proto::SCGetReadingProgressBoxInfoResponse& info) {
  QV_HOOK(info);
  const int count = info.box_info_size();
  if (count == 0) return;
  while (info.cur_stage() >= 1 && info.cur_stage() < count &&
         info.cur_progress() >= info.box_info(info.cur_stage() - 1).progress_num()) {
    info.set_cur_progress(info.cur_progress() - info.box_info(info.cur_stage() - 1).progress_num());
    info.set_cur_stage(info.cur_stage() + 1);
  }
  if (info.cur_stage() >= count) info.set_cur_stage(count);
}

void ActivityComponent::GetMonthlyCheckInData(std::function<void(bool)> callback, bool withLoadingPause) {
  QV_HOOK(this, callback, withLoadingPause);
  if (platform::Application* app = GameEntry::Base(); app != nullptr && app->hasSession() && monthlyCheckInCountdownTimer != 0)
    app->timers().cancel(monthlyCheckInCountdownTimer);
  monthlyCheckInCountdownTimer = 0;
  requestEndAction = std::move(callback);
  monthlyCheckInEnable = false;
  const std::uint64_t load = ++m_MonthLoad;
  auto* request = WebRequestHelper::Create<GetMonthCheckInInfoWebRequest>();
  request->ShowLoadPause = withLoadingPause;
  const int id = request->AddWebRequest([this, load](bool success, const std::shared_ptr<Proto::SCUserSignMonth>& answer,
                                                     const std::string&) {
    // Only the latest load's answer counts (an older one would bring back an older month).
    if (load != m_MonthLoad) return;
    const bool ok = success && answer != nullptr && resultOk(*answer);
    if (ok) OnMonthlyCheckInDataLoaded(*answer);
    const std::function<void(bool)> done = std::move(requestEndAction);
    requestEndAction = nullptr;
    if (done) done(ok);
  });
  if (id < 0) {
    const std::function<void(bool)> done = std::move(requestEndAction);
    requestEndAction = nullptr;
    if (done) done(false);
  }
}

void ActivityComponent::OnMonthlyCheckInDataLoaded(const Proto::SCUserSignMonth& answer) {
  QV_HOOK(this, answer);
  monthlyCheckInEnable = true;
  monthlyCheckInData = answer;
  monthlyCheckInCountdownTotalSeconds = SecondsToNextMidnight(answer.data().now());
  StartCountdown(monthlyCheckInCountdownTimer, monthlyCheckInCountdownTotalSeconds, MonthlyCheckInCountdownUpdate,
                 MonthlyCheckInCountdownComplete, &m_MonthSecondsLeft);
}

float ActivityComponent::SecondsToNextMidnight(const std::string& now) {
  QV_HOOK(now);
  // The time of day as the text states it: the server gives "now" in the player's own zone, and
  // its day turns at midnight of that zone.
  int h = 0, m = 0, sec = 0;
  if (now.size() >= 19 && std::sscanf(now.c_str() + 11, "%2d:%2d:%2d", &h, &m, &sec) == 3 && h >= 0 && h < 24 &&
      m >= 0 && m < 60 && sec >= 0 && sec < 61)
    return static_cast<float>(std::max(1, 86400 - (h * 3600 + m * 60 + sec)));
  return 86400.0F;
}

float ActivityComponent::MonthlyCheckInSecondsLeft() const {
  QV_HOOK(this);
  return monthlyCheckInEnable ? m_MonthSecondsLeft : 0.0F;
}

int ActivityComponent::MonthlyCheckInToday() const {
  QV_HOOK(this);
  if (!monthlyCheckInData) return 0;
  const std::string& now = monthlyCheckInData->data().now();
  int day = 0;
  if (now.size() >= 10) std::from_chars(now.data() + 8, now.data() + 10, day);
  return day;
}

bool ActivityComponent::MonthlyCheckInTodayFinished() const {
  QV_HOOK(this);
  if (!monthlyCheckInEnable || !monthlyCheckInData) return false;
  const int today = MonthlyCheckInToday();
  const Proto::MonthData& month = monthlyCheckInData->data();
  return today >= 1 && today <= month.data_info_size() && month.data_info(today - 1).finish();
}

void ActivityComponent::OnMonthlyCheckInClaimReward(int day) {
  QV_HOOK(this, day);
  if (!monthlyCheckInData || day < 1 || day > monthlyCheckInData->data().data_info_size()) return;
  Proto::MonthData* month = monthlyCheckInData->mutable_data();
  month->mutable_data_info(day - 1)->set_finish(true);
  month->set_sign_count(month->sign_count() + 1);
}

int ActivityComponent::OnMonthlyCheckInSupplement() {
  QV_HOOK(this);
  if (!monthlyCheckInData) return 0;
  Proto::MonthData* month = monthlyCheckInData->mutable_data();
  const int today = MonthlyCheckInToday();
  int filled = today;
  bool any = false;
  for (int i = std::min(today, month->data_info_size()) - 1; i >= 0; --i) {
    if (month->data_info(i).finish()) continue;
    month->mutable_data_info(i)->set_finish(true);
    filled = month->data_info(i).day();
    any = true;
    break;
  }
  month->set_can_supplement(false);
  // Only a cell that was filled counts as a sign.
  if (any) month->set_sign_count(month->sign_count() + 1);
  return filled;
}

// ---- the daily rewarded videos ----

namespace {

const char* AdResultName(AdResultType result) {
  switch (result) {
    case AdResultType::Loaded: return "Loaded";
    case AdResultType::Closed: return "Closed";
    case AdResultType::Faild: return "Faild";
    case AdResultType::Shown: return "Shown";
    case AdResultType::ReceivedReward: return "ReceivedReward";
    case AdResultType::Clicked: return "Clicked";
  }
  return "Unknown";
}

void ShowToast(const char* key) { UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString(key)); }

}  // namespace

void ActivityComponent::WatchAdCountDownActivity::InitWatchAdInfo(const Proto::ActivityInfo& activity,
                                                                  const Proto::UserActivityStatus& status) {
  QV_HOOK(this, activity, status);
  m_WatchAdActivityInfo = activity;
  m_WatchAdActivityStatus = status;
  const bool vip = IsVipPlayer();
  m_WatchAdCoolDown = (vip ? activity.cool_down_time_vip() : activity.cool_down_time()) * 60;
  m_WatchAdMaxCount = vip ? activity.day_max_num_vip() : activity.day_max_num();
  m_WatchAdCount = std::max(0, status.progress_num());
  if (m_WatchAdCount < m_WatchAdMaxCount) CheckWatchAdCoolDown();
}

void ActivityComponent::WatchAdCountDownActivity::CheckWatchAdCoolDown() {
  QV_HOOK(this);
  platform::SettingsStore* settings = Settings();
  if (settings != nullptr && settings->hasKey(NextWatchAdTimeKey)) {
    const std::string text = settings->getString(NextWatchAdTimeKey);
    if (const std::optional<std::int64_t> next = ParseTimeMs(text)) {
      const std::int64_t now = ServerNowMs();
      if (*next > now) {
        const int r = static_cast<int>((*next - now) / 1000);
        m_WatchAdRemainTime = r;
        // A stored end further away than one cool-down is not this cool-down's: it counts as none.
        if (r > 0 && r <= m_WatchAdCoolDown) {
          m_WatchAdAvailable = false;
          StartCoolDown(r);
          return;
        }
      }
    } else {
      if (settings->removeKey(NextWatchAdTimeKey)) settings->save();
      // The crash reporter keeps every error of the log.
      platform::log::error("Func CheckCoolDown Error:" + text);
    }
  }
  m_WatchAdAvailable = true;
  CancelTimer();
  Fire(OnWatchAdStatusChangedEventArgs::WatchAdStatus::Ready, -1);
}

void ActivityComponent::WatchAdCountDownActivity::StartCoolDown(int seconds) {
  QV_HOOK(this, seconds);
  CancelTimer();
  platform::Application* app = GameEntry::Base();
  if (app == nullptr || !app->hasSession() || seconds <= 0) return;
  m_Timers = &app->timers();
  m_Elapsed = 0;
  m_CurrentTime = -1;
  const int length = seconds;
  m_CountDownTimer = m_Timers->repeat(this, 1.0, platform::TimeKind::Real, [this, length] {
    ++m_Elapsed;
    if (m_Elapsed < length) {
      Tick();
      return;
    }
    // The cool-down is over: the next video may be watched.
    CancelTimer();
    m_WatchAdAvailable = true;
    if (platform::SettingsStore* store = Settings(); store != nullptr && store->removeKey(NextWatchAdTimeKey)) store->save();
    Fire(OnWatchAdStatusChangedEventArgs::WatchAdStatus::Ready, -1);
  });
  // The time left shows at once, not only a second later.
  Tick();
}

void ActivityComponent::WatchAdCountDownActivity::Tick() {
  QV_HOOK(this);
  if (m_Elapsed == m_CurrentTime) return;
  m_CurrentTime = m_Elapsed;
  Fire(OnWatchAdStatusChangedEventArgs::WatchAdStatus::Update, m_CurrentTime);
}

void ActivityComponent::WatchAdCountDownActivity::CancelTimer() {
  QV_HOOK(this);
  platform::Application* app = GameEntry::Base();
  // A timer of an earlier session went with that session's timer service.
  if (m_Timers != nullptr && m_CountDownTimer != 0 && app != nullptr && app->hasSession() && &app->timers() == m_Timers)
    m_Timers->cancel(m_CountDownTimer);
  m_CountDownTimer = 0;
  m_Timers = nullptr;
}

void ActivityComponent::WatchAdCountDownActivity::Reset() {
  QV_HOOK(this);
  CancelTimer();
}

bool ActivityComponent::WatchAdCountDownActivity::OnWatchAd(const std::string& placement) {
  QV_HOOK(this, placement);
  if (!m_WatchAdAvailable) {
    ShowToast(m_WatchAdCount < m_WatchAdMaxCount ? "Toast.DailyWatchAd.NoTime" : "Toast.DailyWatchAd.CountDown");
    return false;
  }
  if (m_WatchAdCount >= m_WatchAdMaxCount) {
    ShowToast("Toast.DailyWatchAd.CountDown");
    platform::log::error("daily watch ad time out");
    return false;
  }
  AdsSDKManager* ads = AdsSDKManager::Instance();
  if (ads == nullptr || !ads->CheckRewardAdIsReady()) {
    ShowToast("Toast.ADLoading");
    return false;
  }
  platform::EventComponent* events = GameEntry::Event();
  if (events != nullptr && !m_Subscribed)
    m_Subscribed = events->Subscribe(OnRewardAdStatusChangedEventArgs::EventId,
                                     platform::EventHandler::member<&WatchAdCountDownActivity::OnAdEvent>(this));
  m_WatchAdAvailable = false;
  Fire(OnWatchAdStatusChangedEventArgs::WatchAdStatus::Disable, 0);
  m_WaitingForAd = ads->ShowRewardedVideo(placement);
  if (!m_WaitingForAd) {
    // The network could not show it after all: the button is usable again.
    m_WatchAdAvailable = true;
    Fire(OnWatchAdStatusChangedEventArgs::WatchAdStatus::Ready, -1);
    ShowToast("Toast.ADLoading");
  }
  return m_WaitingForAd;
}

void ActivityComponent::WatchAdCountDownActivity::OnAdEvent(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto* args = dynamic_cast<const OnRewardAdStatusChangedEventArgs*>(&e);
  if (args == nullptr || !m_WaitingForAd || args->PlacementName != WatchAdPlacement) return;
  platform::log::info(std::string("DailyWatchAdActivityItem OnAdCloseCallback ") + AdResultName(args->Resut));
  if (args->Resut == AdResultType::Faild) {
    m_WaitingForAd = false;
    m_WatchAdAvailable = true;
    Fire(OnWatchAdStatusChangedEventArgs::WatchAdStatus::Ready, -1);
    return;
  }
  if (args->Resut != AdResultType::ReceivedReward) return;
  m_WaitingForAd = false;
  OnWatchAdEnd();
  if (TaskComponent* tasks = GameEntry::Task())
    tasks->Check(TaskComponent::TaskCanditionType::WatchAnRewardedAdsOnTheEventPanel);
}

void ActivityComponent::WatchAdCountDownActivity::OnWatchAdEnd() {
  QV_HOOK(this);
  // The count moves only when the server has accepted this video; the button waits meanwhile.
  const int count = m_WatchAdCount + 1;
  if (count < m_WatchAdMaxCount) {
    m_WatchAdAvailable = false;
    Fire(OnWatchAdStatusChangedEventArgs::WatchAdStatus::Disable, 0);
    m_WatchAdRemainTime = m_WatchAdCoolDown;
    StartCoolDown(m_WatchAdCoolDown);
    if (platform::SettingsStore* settings = Settings()) {
      settings->setString(NextWatchAdTimeKey, FormatSpacedTime(ServerNowMs() + std::int64_t{m_WatchAdCoolDown} * 1000));
      settings->save();
    }
  } else {
    m_WatchAdAvailable = false;
    Fire(OnWatchAdStatusChangedEventArgs::WatchAdStatus::Close, 0);
  }
  if (m_WatchAdActivityInfo) {
    auto* request = WebRequestHelper::Create<ActivityCompleteWebRequest>();
    ActivityComponent* owner = GameEntry::Activity();
    request->Request(
        [owner, count](bool success, const std::shared_ptr<Proto::SCSetActivityResponse>& answer, const std::string& error) {
          // The answer of an earlier session is for a player who is gone.
          if (GameEntry::Activity() != owner || owner == nullptr) return;
          owner->WatchAd().OnReportAnswer(count, success, answer, error);
        },
        m_WatchAdActivityInfo->activity_id(), m_WatchAdActivityInfo->version_tag(), true, true);
  }
  ReportTaskRewardsWebRequest::ReportTask(TaskType::AD_EVENT_PAGE, 1, {});
}

void ActivityComponent::WatchAdCountDownActivity::OnReportAnswer(int count, bool success,
                                                                 const std::shared_ptr<Proto::SCSetActivityResponse>& answer,
                                                                 const std::string& error) {
  QV_HOOK(this, count, success, answer, error);
  if (!success || answer == nullptr) {
    platform::log::error("daily watch ad activity complete request fail " + error);
    return;
  }
  const std::optional<int> result = resultOf(*answer);
  if (result && *result == Proto::OK) {
    m_WatchAdCount = std::max(m_WatchAdCount, count);
    GameEntry::Activity()->UpdateProgress(WatchAdActivityId, m_WatchAdCount >= m_WatchAdMaxCount ? 1 : 0, m_WatchAdCount);
    const bool vip = IsVipPlayer();
    const int diamonds = m_WatchAdActivityInfo ? (vip ? m_WatchAdActivityInfo->reward_diamond_vip() : m_WatchAdActivityInfo->reward_diamond()) : 0;
    const int stars = m_WatchAdActivityInfo ? (vip ? m_WatchAdActivityInfo->reward_star_vip() : m_WatchAdActivityInfo->reward_star()) : 0;
    // The server credited them; the pop-up only shows them, and its OK brings the server's balances.
    std::vector<RewardItemParams*> rewards;
    rewards.push_back(RewardItemParams::Create(static_cast<int>(RewardType::Diamond), diamonds));
    rewards.push_back(RewardItemParams::Create(static_cast<int>(RewardType::Star), stars));
    CommonRewardsForm::OpenForm(CommonRewardsParams::Create(
        std::move(rewards),
        [] {
          if (PlayerComponent* player = GameEntry::Player()) player->ServerLogin(nullptr, false, false);
        },
        false));
    return;
  }
  if (result && *result == Proto::GENERAL_ERROR) {
    // Today's videos are used up on the server's side.
    ShowToast("Toast.WatchAdTimeEmpty");
    CancelTimer();
    m_WatchAdAvailable = false;
    Fire(OnWatchAdStatusChangedEventArgs::WatchAdStatus::Close, 0);
    return;
  }
  platform::log::error("daily watch ad activity complete request fail result " + Proto::DestResultCode_Name(static_cast<Proto::DestResultCode>(result.value_or(-1))) +
                       " message " + answer->common().message());
}

void ActivityComponent::WatchAdCountDownActivity::Fire(OnWatchAdStatusChangedEventArgs::WatchAdStatus status,
                                                       int lastTime) {
  QV_HOOK(this, status, lastTime);
  platform::EventComponent* events = GameEntry::Event();
  if (events == nullptr) return;
  auto args = platform::ReferencePool::acquire<OnWatchAdStatusChangedEventArgs>();
  args->Status = status;
  args->LastTime = lastTime;
  args->WatchAdCount = m_WatchAdCount;
  args->MaxCount = m_WatchAdMaxCount;
  events->FireNow(this, std::move(args));
}

}  // namespace Quorvel
