// The month of check-ins of the activity component: its load, today's cell, the countdown to the
// month's next midnight, and the claims.
#include "activities/ActivityComponent.h"

#include "activities/ActivityComponentKit.h"
#include "services/CommonRewardsForm.h"
#include "activities/ActivityDataWebRequests.h"
#include "activities/CheckInWebRequests.h"
#include "activities/TaskComponent.h"
#include "home/HomeServices.h"
#include "player/PlayerEvents.h"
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



// Stops the running countdown, marks the month as not ready and asks the server for a new one. The
// callback is held in a member until the answer comes, so a newer load replaces it and the earlier
// caller is not called.
void ActivityComponent::GetMonthlyCheckInData(std::function<void(bool)> callback, bool withLoadingPause) {
  QV_HOOK(this, callback, withLoadingPause);
  // The timer can only be cancelled through a live session's timer service; without one just the
  // id is forgotten.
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
    // After a failed load the earlier month stays stored but not enabled: the seconds left read 0
    // and today counts as not finished, while the day number still comes from the stored month.
    const bool ok = success && answer != nullptr && resultOk(*answer);
    if (ok) OnMonthlyCheckInDataLoaded(*answer);
    // Taken out before the call, so the callback can itself start a load without losing the action
    // it registers.
    const std::function<void(bool)> done = std::move(requestEndAction);
    requestEndAction = nullptr;
    if (done) done(ok);
  });
  // A negative id is handled as a failed load, so the caller still hears false. If the answer
  // handler has already run, the action is empty and nothing is called twice.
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
  // The countdown also gets the address of the remaining seconds, which MonthlyCheckInSecondsLeft
  // reads, so screens can ask at any time without listening.
  StartCountdown(monthlyCheckInCountdownTimer, monthlyCheckInCountdownTotalSeconds, MonthlyCheckInCountdownUpdate,
                 MonthlyCheckInCountdownComplete, &m_MonthSecondsLeft);
}

float ActivityComponent::SecondsToNextMidnight(const std::string& now) {
  QV_HOOK(now);
  // The time of day as the text states it: the server gives "now" in the player's own zone, and
  // its day turns at midnight of that zone.
  int h = 0, m = 0, sec = 0;
  // The time is read from position 11 of the text, after the date and its separator. 23:59:30
  // gives 86400 - 86370 = 30 seconds. A leap second, 23:59:60, would give 0 and is raised to 1.
  if (now.size() >= 19 && std::sscanf(now.c_str() + 11, "%2d:%2d:%2d", &h, &m, &sec) == 3 && h >= 0 && h < 24 &&
      m >= 0 && m < 60 && sec >= 0 && sec < 61)
    return static_cast<float>(std::max(1, 86400 - (h * 3600 + m * 60 + sec)));
  // Text that is too short or has no valid time counts as a full day.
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
  // The day of the month is the two characters at positions 8 and 9, so "07" gives 7. Short or
  // unreadable text leaves 0, which callers treat as no valid day.
  if (now.size() >= 10) std::from_chars(now.data() + 8, now.data() + 10, day);
  return day;
}

bool ActivityComponent::MonthlyCheckInTodayFinished() const {
  QV_HOOK(this);
  if (!monthlyCheckInEnable || !monthlyCheckInData) return false;
  const int today = MonthlyCheckInToday();
  const Proto::MonthData& month = monthlyCheckInData->data();
  // Days count from 1 and cells from 0. The range is tested first because the cell lookup needs a
  // valid index.
  return today >= 1 && today <= month.data_info_size() && month.data_info(today - 1).finish();
}

void ActivityComponent::OnMonthlyCheckInClaimReward(int day) {
  QV_HOOK(this, day);
  // A day without a cell changes nothing, so the count rises only together with a finished cell.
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
  // Walks back from today, or from the last cell if the month has fewer. With today 5, day 5
  // finished and day 4 open, day 4 is filled and the walk stops there.
  for (int i = std::min(today, month->data_info_size()) - 1; i >= 0; --i) {
    if (month->data_info(i).finish()) continue;
    month->mutable_data_info(i)->set_finish(true);
    filled = month->data_info(i).day();
    any = true;
    break;
  }
  // The offer ends even when no open cell was found; in that case today is returned and the count
  // stays as it was.
  month->set_can_supplement(false);
  // Only a cell that was filled counts as a sign.
  if (any) month->set_sign_count(month->sign_count() + 1);
  return filled;
}


}  // namespace Quorvel
