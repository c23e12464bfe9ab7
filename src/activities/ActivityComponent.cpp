#include "activities/ActivityComponent.h"

#include "account/CommonRewardsForm.h"
#include "home/HomeServices.h"
#include "net/ActivityWebRequests.h"
#include "player/PlayerComponent.h"
#include "services/AdsSDKManager.h"
#include "shell/GameEntry.h"
#include "ui/TimeUtility.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/framework/ReferencePool.h"
#include "platform/patch/PatchHook.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Quorvel {

namespace {

constexpr int kDefaultWatchAdMax = 3;
constexpr int kDefaultCoolDownSeconds = 120;

// The whole numbers under a key of a JSON text (a list or one number); none for anything else.
std::vector<int> NumbersUnder(const std::string& text, const char* key) {
  std::vector<int> out;
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object() || !json.contains(key)) return out;
  const nlohmann::json& value = json[key];
  if (value.is_number_integer()) out.push_back(value.get<int>());
  if (value.is_array())
    for (const nlohmann::json& entry : value)
      if (entry.is_number_integer()) out.push_back(entry.get<int>());
  return out;
}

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

std::vector<int> ActivityComponent::AllPackage() const {
  QV_HOOK(this);
  const std::optional<Proto::ActivityInfo> activity = GetActivity(PromotionActivityId);
  return activity ? NumbersUnder(activity->extra_condition(), "giftpackage_id") : std::vector<int>();
}

std::vector<int> ActivityComponent::PackageBoughtList() const {
  QV_HOOK(this);
  const std::optional<Proto::UserActivityStatus> status = GetActivityProgress(PromotionActivityId);
  return status ? NumbersUnder(status->data(), "bought_list") : std::vector<int>();
}

bool ActivityComponent::PromotionActive() const {
  QV_HOOK(this);
  return PackageBoughtList().size() < AllPackage().size();
}

void ActivityComponent::ResetSession() {
  QV_HOOK(this);
  m_WatchAd.Reset();
  m_WatchAd = WatchAdCountDownActivity();
}

// ---- the store's free diamonds ----

int ActivityComponent::WatchAdCountDownActivity::WatchAdCount() const {
  QV_HOOK(this);
  if (m_Counted) return m_Count;
  const std::optional<Proto::UserActivityStatus> status = Instance()->GetActivityProgress(WatchAdActivityId);
  return status ? status->progress_num() : 0;
}

int ActivityComponent::WatchAdCountDownActivity::WatchAdMaxCount() const {
  QV_HOOK(this);
  const std::optional<Proto::ActivityInfo> activity = Instance()->GetActivity(WatchAdActivityId);
  if (!activity) return kDefaultWatchAdMax;
  return IsVipPlayer() ? activity->day_max_num_vip() : activity->day_max_num();
}

bool ActivityComponent::WatchAdCountDownActivity::WatchAdAvailable() const {
  QV_HOOK(this);
  return !m_CoolingDown && !m_WaitingForAd;
}

void ActivityComponent::WatchAdCountDownActivity::Refresh() {
  QV_HOOK(this);
  const std::optional<Proto::UserActivityStatus> status = Instance()->GetActivityProgress(WatchAdActivityId);
  const std::optional<Proto::ActivityInfo> activity = Instance()->GetActivity(WatchAdActivityId);
  if (!status || !activity) return;
  m_Count = status->progress_num();
  m_Counted = true;
  if (m_Count >= WatchAdMaxCount() || status->data().empty() || m_CoolingDown) return;
  // A cool-down that began before this run (the status holds the last video's time).
  const std::optional<DateTime> last = TimeUtility::ConverISO8601timeToDatetime(status->data());
  if (!last) return;
  const int coolDown = (IsVipPlayer() ? activity->cool_down_time_vip() : activity->cool_down_time()) * 60;
  const auto passed = (TimeUtility::GetServerTimestamp() - TimeUtility::GetTimestamp(*last)) / 1000;
  if (passed >= 0 && passed < coolDown) StartCoolDown(coolDown - static_cast<int>(passed));
}

bool ActivityComponent::WatchAdCountDownActivity::OnWatchAd(const std::string& placement) {
  QV_HOOK(this, placement);
  AdsSDKManager* ads = AdsSDKManager::Instance();
  if (!CheckActivitiesAvailable() || !WatchAdAvailable() || ads == nullptr || !ads->CheckRewardAdIsReady()) {
    UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("Toast.ADLoading"));
    return false;
  }
  platform::EventComponent* events = GameEntry::Event();
  if (events != nullptr && !m_Subscribed)
    m_Subscribed = events->Subscribe(OnRewardAdStatusChangedEventArgs::EventId,
                                     platform::EventHandler::member<&WatchAdCountDownActivity::OnAdEvent>(this));
  m_WaitingForAd = ads->ShowRewardedVideo(placement);
  if (m_WaitingForAd) Fire(OnWatchAdStatusChangedEventArgs::WatchAdStatus::Disable, 0);
  return m_WaitingForAd;
}

void ActivityComponent::WatchAdCountDownActivity::OnAdEvent(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto* args = dynamic_cast<const OnRewardAdStatusChangedEventArgs*>(&e);
  if (args == nullptr || !m_WaitingForAd || args->PlacementName != WatchAdPlacement) return;
  if (args->Resut == AdResultType::Faild) {
    m_WaitingForAd = false;
    Fire(OnWatchAdStatusChangedEventArgs::WatchAdStatus::Ready, 0);
    return;
  }
  if (args->Resut != AdResultType::ReceivedReward) return;
  m_WaitingForAd = false;
  m_Count = WatchAdCount() + 1;
  m_Counted = true;
  if (m_Count >= WatchAdMaxCount()) {
    Fire(OnWatchAdStatusChangedEventArgs::WatchAdStatus::Close, 0);
  } else {
    const std::optional<Proto::ActivityInfo> activity = Instance()->GetActivity(WatchAdActivityId);
    const int minutes = activity ? (IsVipPlayer() ? activity->cool_down_time_vip() : activity->cool_down_time()) : 0;
    StartCoolDown(minutes > 0 ? minutes * 60 : kDefaultCoolDownSeconds);
  }
  Report();
}

void ActivityComponent::WatchAdCountDownActivity::Report() {
  QV_HOOK(this);
  const std::optional<Proto::ActivityInfo> activity = Instance()->GetActivity(WatchAdActivityId);
  if (!activity) return;
  Instance()->UpdateProgress(WatchAdActivityId, m_Count >= WatchAdMaxCount() ? 1 : 0, m_Count);
  const bool vip = IsVipPlayer();
  const int diamonds = vip ? activity->reward_diamond_vip() : activity->reward_diamond();
  const int stars = vip ? activity->reward_star_vip() : activity->reward_star();
  auto* request = WebRequestHelper::Create<ActivityCompleteWebRequest>();
  request->Request(
      [diamonds, stars](bool success, const std::shared_ptr<Proto::SCSetActivityResponse>& answer, const std::string&) {
        if (!success || answer == nullptr || !resultOk(*answer)) return;
        // The server credited them; the pop-up only shows them, and its OK reads the balances.
        std::vector<RewardItemParams*> rewards;
        if (diamonds > 0) rewards.push_back(RewardItemParams::Create(static_cast<int>(RewardType::Diamond), diamonds));
        if (stars > 0) rewards.push_back(RewardItemParams::Create(static_cast<int>(RewardType::Star), stars));
        CommonRewardsForm::OpenForm(CommonRewardsParams::Create(
            std::move(rewards),
            [] {
              if (PlayerComponent* player = GameEntry::Player()) player->ServerLogin(nullptr, false, false);
            },
            false));
      },
      activity->activity_id(), activity->version_tag(), true, true);
}

void ActivityComponent::WatchAdCountDownActivity::StartCoolDown(int seconds) {
  QV_HOOK(this, seconds);
  platform::Application* app = GameEntry::Base();
  if (app == nullptr || !app->hasSession() || seconds <= 0) return;
  Reset();
  m_Timers = &app->timers();
  m_CoolingDown = true;
  m_RemainTime = seconds;
  m_Elapsed = 0;
  Fire(OnWatchAdStatusChangedEventArgs::WatchAdStatus::Update, 0);
  m_Timer = m_Timers->repeat(this, 1.0, platform::TimeKind::Real, [this] {
    ++m_Elapsed;
    if (m_Elapsed < m_RemainTime) {
      Fire(OnWatchAdStatusChangedEventArgs::WatchAdStatus::Update, m_Elapsed);
      return;
    }
    Reset();
    Fire(OnWatchAdStatusChangedEventArgs::WatchAdStatus::Ready, 0);
  });
}

void ActivityComponent::WatchAdCountDownActivity::Reset() {
  QV_HOOK(this);
  if (m_Timers != nullptr && m_Timer != 0) m_Timers->cancel(m_Timer);
  m_Timer = 0;
  m_Timers = nullptr;
  m_CoolingDown = false;
}

void ActivityComponent::WatchAdCountDownActivity::Fire(OnWatchAdStatusChangedEventArgs::WatchAdStatus status,
                                                       int lastTime) {
  QV_HOOK(this, status, lastTime);
  platform::EventComponent* events = GameEntry::Event();
  if (events == nullptr) return;
  auto args = platform::ReferencePool::acquire<OnWatchAdStatusChangedEventArgs>();
  args->Status = status;
  args->LastTime = lastTime;
  args->WatchAdCount = WatchAdCount();
  args->MaxCount = WatchAdMaxCount();
  events->FireNow(this, std::move(args));
}

}  // namespace Quorvel
