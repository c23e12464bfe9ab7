// The daily rewarded videos of the activity component: today's count and limit, the cool-down
// between two videos, and the report of each watched video.
#include "activities/ActivityComponent.h"

#include "activities/ActivityComponentKit.h"
#include "services/CommonRewardsForm.h"
#include "activities/ActivityDataWebRequests.h"
#include "activities/CheckInWebRequests.h"
#include "activities/TaskComponent.h"
#include "home/HomeServices.h"
#include "player/PlayerEvents.h"
#include "net/AchievementsWebRequests.h"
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

using activity_kit::FormatSpacedTime;
using activity_kit::ParseTimeMs;
using activity_kit::ServerNowMs;

// How far the kept end of a cool-down may lie beyond one cool-down and still be that cool-down.
constexpr int kClockSlackSeconds = 2;
using activity_kit::Settings;

namespace {

// Gives the name used in the ad event's log line. With no default case the compiler can warn when
// a new result lacks one, and the return after the switch covers a value outside the enum.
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

// Takes over the activity's settings and the server's count, then restores a cool-down that was
// still running. The button's state is checked only while videos are left; at the limit this
// method fires no event.
void ActivityComponent::WatchAdCountDown::InitWatchAdInfo(const Proto::ActivityInfo& activity,
                                                                  const Proto::UserActivityStatus& status) {
  QV_HOOK(this, activity, status);
  m_WatchAdActivityInfo = activity;
  m_WatchAdActivityStatus = status;
  const bool vip = IsVipPlayer();
  // The activity gives minutes and the rest of the code counts seconds: a cool_down_time of 5
  // becomes 300.
  m_WatchAdCoolDown = (vip ? activity.cool_down_time_vip() : activity.cool_down_time()) * 60;
  m_WatchAdMaxCount = vip ? activity.day_max_num_vip() : activity.day_max_num();
  m_WatchAdCount = std::max(0, status.progress_num());
  if (m_WatchAdCount < m_WatchAdMaxCount) CheckWatchAdCoolDown();
}

// Decides between waiting and Ready from the end time kept in the settings. Only a future end that
// fits this cool-down starts the timer; a missing, past, unreadable or too distant end falls
// through to Ready at the bottom.
void ActivityComponent::WatchAdCountDown::CheckWatchAdCoolDown() {
  QV_HOOK(this);
  platform::SettingsStore* settings = Settings();
  if (settings != nullptr && settings->hasKey(NextWatchAdTimeKey)) {
    const std::string text = settings->getString(NextWatchAdTimeKey);
    if (const std::optional<std::int64_t> next = ParseTimeMs(text)) {
      const std::int64_t now = ServerNowMs();
      if (*next > now) {
        // Whole seconds, rounded down: 900 ms left gives 0, which the range check below takes as
        // over. With a cool-down of 300, a result of 301 or 302 is cut to 300, while 303 stays and
        // is refused.
        int r = static_cast<int>((*next - now) / 1000);
        // The end is kept in whole seconds and the server-corrected clock is measured again after
        // a restart, each to about a second: an end read back that little beyond one cool-down is
        // still this cool-down, shortened to it.
        if (r > m_WatchAdCoolDown && r <= m_WatchAdCoolDown + kClockSlackSeconds) r = m_WatchAdCoolDown;
        m_WatchAdRemainTime = r;
        // A stored end further away than one cool-down is not this cool-down's: it counts as none.
        if (r > 0 && r <= m_WatchAdCoolDown) {
          m_WatchAdAvailable = false;
          StartCoolDown(r);
          return;
        }
      }
    } else {
      // Text that cannot be parsed is removed at once, so the next check finds no key and does not
      // log the same error again.
      if (settings->removeKey(NextWatchAdTimeKey)) settings->save();
      // The crash reporter keeps every error of the log.
      platform::log::error("Func CheckCoolDown Error:" + text);
    }
  }
  m_WatchAdAvailable = true;
  CancelTimer();
  Fire(OnWatchAdStatusChangedEventArgs::WatchAdStatus::Ready, -1);
}

// Counts the given seconds with a one-second repeating timer, replacing one already running. It
// sends Update events while time is left, then clears the stored end and sends Ready. Without a
// session or with no seconds to count it only stops the old timer.
void ActivityComponent::WatchAdCountDown::StartCoolDown(int seconds) {
  QV_HOOK(this, seconds);
  CancelTimer();
  platform::Application* app = GameEntry::Base();
  if (app == nullptr || !app->hasSession() || seconds <= 0) return;
  m_Timers = &app->timers();
  m_Elapsed = 0;
  // Elapsed time starts at 0, so -1 here makes the first Tick see a change and fire.
  m_CurrentTime = -1;
  const int length = seconds;
  m_CountDownTimer = m_Timers->repeat(this, 1.0, platform::TimeKind::Real, [this, length] {
    ++m_Elapsed;
    // For a length of 3, Tick sends 0 at the start, then 1 and 2; the third beat ends the
    // cool-down instead of sending 3.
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

// Sends the elapsed seconds, counting up, not the seconds left. The comparison keeps one countdown
// from sending the same value twice.
void ActivityComponent::WatchAdCountDown::Tick() {
  QV_HOOK(this);
  if (m_Elapsed == m_CurrentTime) return;
  m_CurrentTime = m_Elapsed;
  Fire(OnWatchAdStatusChangedEventArgs::WatchAdStatus::Update, m_CurrentTime);
}

void ActivityComponent::WatchAdCountDown::CancelTimer() {
  QV_HOOK(this);
  platform::Application* app = GameEntry::Base();
  // A timer of an earlier session went with that session's timer service.
  if (m_Timers != nullptr && m_CountDownTimer != 0 && app != nullptr && app->hasSession() && &app->timers() == m_Timers)
    m_Timers->cancel(m_CountDownTimer);
  m_CountDownTimer = 0;
  m_Timers = nullptr;
}

void ActivityComponent::WatchAdCountDown::Reset() {
  QV_HOOK(this);
  CancelTimer();
}

// Starts a rewarded video and returns true only if it could be shown. The count and the cool-down
// are not touched here; they wait for the reward event. That event is handled only for
// WatchAdPlacement, so the placement passed in has to be that one for the video to count.
bool ActivityComponent::WatchAdCountDown::OnWatchAd(const std::string& placement) {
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
                                     platform::EventHandler::member<&WatchAdCountDown::OnAdEvent>(this));
  // Blocked before the video is asked for, so a second tap in the meantime ends at the first check
  // above.
  m_WatchAdAvailable = false;
  Fire(OnWatchAdStatusChangedEventArgs::WatchAdStatus::Disable, -1);
  m_WaitingForAd = ads->ShowRewardedVideo(placement);
  if (!m_WaitingForAd) {
    // The network could not show it after all: the button is usable again.
    m_WatchAdAvailable = true;
    Fire(OnWatchAdStatusChangedEventArgs::WatchAdStatus::Ready, -1);
    ShowToast("Toast.ADLoading");
  }
  return m_WaitingForAd;
}

// Acts on two results for this placement while a video is awaited: Faild gives the button back
// with no cool-down, ReceivedReward counts the video. The others are only logged.
void ActivityComponent::WatchAdCountDown::OnAdEvent(void*, const platform::GameEventArgs& e) {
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
  // Cleared first, so a repeated reward event for the same video is dropped by the check at the
  // top and the video is reported once.
  m_WaitingForAd = false;
  OnWatchAdEnd();
  if (TaskComponent* tasks = GameEntry::Task())
    tasks->Check(TaskComponent::TaskCanditionType::WatchAnRewardedAdsOnTheEventPanel);
}

// Runs once the reward was earned: starts the cool-down or closes the day, then reports the video
// to the server. With a limit of 5, the fourth video starts a cool-down and the fifth sends Close
// without one.
void ActivityComponent::WatchAdCountDown::OnWatchAdEnd() {
  QV_HOOK(this);
  // The count moves only when the server has accepted this video; the button waits meanwhile.
  const int count = m_WatchAdCount + 1;
  if (count < m_WatchAdMaxCount) {
    m_WatchAdAvailable = false;
    Fire(OnWatchAdStatusChangedEventArgs::WatchAdStatus::Disable, -1, count);
    m_WatchAdRemainTime = m_WatchAdCoolDown;
    StartCoolDown(m_WatchAdCoolDown);
    if (platform::SettingsStore* settings = Settings()) {
      // The end time, not the time left, is kept, so the cool-down goes on while the game is
      // closed. Widening to 64 bits before the multiplication keeps a long cool-down in
      // milliseconds from overflowing an int.
      settings->setString(NextWatchAdTimeKey, FormatSpacedTime(ServerNowMs() + std::int64_t{m_WatchAdCoolDown} * 1000));
      settings->save();
    }
  } else {
    m_WatchAdAvailable = false;
    Fire(OnWatchAdStatusChangedEventArgs::WatchAdStatus::Close, -1, count);
  }
  if (m_WatchAdActivityInfo) {
    auto* request = WebRequestHelper::Create<ActivityCompleteWebRequest>();
    ActivityComponent* owner = GameEntry::Activity();
    request->Request(
        [owner, count](bool success, const std::shared_ptr<Proto::SCSetActivityResponse>& answer, const std::string& error) {
          // The answer of an earlier session is for a player who is gone.
          if (GameEntry::Activity() != owner || owner == nullptr) return;
          owner->WatchAdCountDownActivity().OnReportAnswer(count, success, answer, error);
        },
        m_WatchAdActivityInfo->activity_id(), m_WatchAdActivityInfo->version_tag(), true, true);
  }
  // The task report goes out on its own: it waits neither for the activity's answer nor for
  // activity data to exist.
  ReportTaskRewardsWebRequest::ReportTask(TaskType::AD_EVENT_PAGE, 1, {});
}

// Handles the server's word on one reported video: OK moves the count and shows the rewards,
// GENERAL_ERROR closes the day, and anything else is logged with the count unchanged.
void ActivityComponent::WatchAdCountDown::OnReportAnswer(int count, bool success,
                                                                 const std::shared_ptr<Proto::SCSetActivityResponse>& answer,
                                                                 const std::string& error) {
  QV_HOOK(this, count, success, answer, error);
  if (!success || answer == nullptr) {
    platform::log::error("daily watch ad activity complete request fail " + error);
    return;
  }
  // An answer without a result code matches neither case below and is logged as -1.
  const std::optional<int> result = resultOf(*answer);
  if (result && *result == Proto::OK) {
    // Answers may arrive out of order: if 5 is confirmed before 4, the later answer must not take
    // the count back to 4.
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
    // GeneralError: today's videos are used up on the server's side.
    ShowToast("Toast.WatchAdTimeEmpty");
    // The cool-down that OnWatchAdEnd started would otherwise run out and send Ready for a day
    // that is already used up.
    CancelTimer();
    m_WatchAdAvailable = false;
    Fire(OnWatchAdStatusChangedEventArgs::WatchAdStatus::Close, -1);
    return;
  }
  platform::log::error("daily watch ad activity complete request fail result " + Proto::DestResultCode_Name(static_cast<Proto::DestResultCode>(result.value_or(-1))) +
                       " message " + answer->common().message());
}

// Sends the state to the listeners. Without a given count the confirmed one is used; the calls
// here pass a lastTime of -1 for every status but Update. Nothing is sent when there is no event
// component.
void ActivityComponent::WatchAdCountDown::Fire(OnWatchAdStatusChangedEventArgs::WatchAdStatus status,
                                                       int lastTime, std::optional<int> count) {
  QV_HOOK(this, status, lastTime, count);
  platform::EventComponent* events = GameEntry::Event();
  if (events == nullptr) return;
  auto args = platform::ReferencePool::acquire<OnWatchAdStatusChangedEventArgs>();
  args->Status = status;
  args->LastTime = lastTime;
  args->WatchAdCount = count.value_or(m_WatchAdCount);
  args->MaxCount = m_WatchAdMaxCount;
  events->FireNow(this, std::move(args));
}


}  // namespace Quorvel
