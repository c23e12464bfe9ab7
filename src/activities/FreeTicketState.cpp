// The free tickets of the activity component: one cool-down after another while the balance is
// under the limit, each grant asked of the server, caught up after the reader was away.
#include "activities/ActivityComponent.h"

#include "activities/ActivityComponentKit.h"
#include "services/CommonRewardsForm.h"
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

using activity_kit::FormatSpacedTime;
using activity_kit::IntUnder;
using activity_kit::ParseTimeMs;
using activity_kit::ServerNowMs;
using activity_kit::Settings;

// Gives the length of one cool-down in seconds. VIP status is asked on each call, so a change of
// status counts from the next cool-down that is computed; a timer already running keeps its
// length.
int ActivityComponent::CoolDownTime() const {
  QV_HOOK(this);
  return IsVipPlayer() ? coolDownTimeVip : coolDownTime;
}

int ActivityComponent::TicketLimit() const {
  QV_HOOK(this);
  return IsVipPlayer() ? ticketLimitVip : ticketLimit;
}

// Status 0 on the player's progress row means enabled; without a row the answer is false.
bool ActivityComponent::AutoAddTicketActivityEnable() const {
  QV_HOOK(this);
  const std::optional<Proto::UserActivityStatus> row = GetActivityProgress(AutoAddTicketActivityId);
  return row && row->status() == 0;
}

// Reads the rules and the player's progress into the fields, then either clears the stored end or
// resumes the cool-down from the server's cool_time. If the activity or the row is absent it
// returns before isInitActivityData is set, so OnTicketValueChanged goes on ignoring balance
// changes on a form that was never initialised.
void ActivityComponent::InitAutoAddTicket() {
  QV_HOOK(this);
  const std::optional<Proto::ActivityInfo> activity = GetActivity(AutoAddTicketActivityId);
  const std::optional<Proto::UserActivityStatus> row = GetActivityProgress(AutoAddTicketActivityId);
  if (!activity || !row) return;
  isInitActivityData = true;
  activityData = activity;
  activityProgressData = row;
  // The activity gives minutes and the fields hold seconds: 10 becomes 600.
  coolDownTime = activity->cool_down_time() * 60;
  coolDownTimeVip = activity->cool_down_time_vip() * 60;
  // With exceptions turned off, malformed text yields a discarded value instead of a throw.
  const nlohmann::json condition = nlohmann::json::parse(activity->extra_condition(), nullptr, false);
  ticketLimit = IntUnder(condition, "ticket_limit");
  ticketLimitVip = IntUnder(condition, "ticket_limit_vip");
  giftPackId = IntUnder(condition, "giftpackage_id");
  const nlohmann::json data = nlohmann::json::parse(row->data(), nullptr, false);
  // Only an explicit buy_pack of 0 makes the pack buyable; the default of -1 keeps a missing value
  // from reading as 0.
  buyAutoAddTicketGiftPackAble = IntUnder(data, "buy_pack", -1) == 0;
  PlayerComponent* player = GameEntry::Player();
  const int tickets = player != nullptr ? player->BagInfoData().Ticket() : 0;
  platform::SettingsStore* settings = Settings();
  // TicketLimit() reads the limits filled in above, so this test has to come after them. With the
  // balance full or either status not 0, no end may stay stored, because OnTicketValueChanged
  // takes a stored end as a cool-down under way.
  if (tickets >= TicketLimit() || activity->activity_status() != 0 || row->status() != 0) {
    if (settings != nullptr && settings->removeKey(TicketAutoAddEndTimeKey)) settings->save();
    return;
  }
  // The object test comes first because it also catches progress text that did not parse.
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

// The id goes back to 0 even when there is no session to cancel in, so 0 always means that no
// timer is held.
void ActivityComponent::CancelTicketTimer() {
  QV_HOOK(this);
  platform::Application* app = GameEntry::Base();
  if (ticketTimer != 0 && app != nullptr && app->hasSession()) app->timers().cancel(ticketTimer);
  ticketTimer = 0;
}

// Replaces any running timer, so at most one cool-down ticks at a time. Without a session it
// returns before touching the old one.
void ActivityComponent::RunTicketTimer(int seconds) {
  QV_HOOK(this, seconds);
  platform::Application* app = GameEntry::Base();
  if (app == nullptr || !app->hasSession()) return;
  CancelTicketTimer();
  myCoolDownTime = seconds;
  // The listeners hear the time left in every frame of the cool-down, and nothing runs between
  // cool-downs.
  ticketTimer = app->timers().countdown(
      this, static_cast<double>(seconds), platform::TimeKind::Real,
      [this](double elapsed) { TicketCountDownEvent.Invoke(static_cast<float>(myCoolDownTime - elapsed)); },
      [this] {
        // Cleared before the grant is asked for, since the answer may start a new cool-down and
        // would otherwise cancel a timer that has already finished.
        ticketTimer = 0;
        OnTicketGrantDue(ServerNowMs());
      });
  // Listeners get the full time at once instead of waiting for the first tick.
  TicketCountDownEvent.Invoke(static_cast<float>(myCoolDownTime));
}

// Stores the end, then waits for it or asks for the grant at once if it has passed. Together with
// OnAddTicketAnswer this catches up after an absence: with a 10-minute cool-down and an end 25
// minutes ago, grants are asked for the ends at -25, -15 and -5 minutes, then a timer runs for the
// remaining 5, provided the balance stays under the limit.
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
    // Rounded up to whole seconds so that the timer does not fire before the end: 1500 ms left
    // gives 2 seconds.
    RunTicketTimer(static_cast<int>((end - now + 999) / 1000));
  } else if (end <= now) {
    CancelTicketTimer();
    OnTicketGrantDue(end);
  }
  TicketCountDownStatusEvent.Invoke(true);
}

// Begins a new grant with a fresh count of attempts. The moment passed in is kept because the
// following cool-down is measured from it.
void ActivityComponent::OnTicketGrantDue(std::int64_t nextStartMs) {
  QV_HOOK(this, nextStartMs);
  nextStartTime = nextStartMs;
  requestAddTicketTime = 0;
  RequestAddTicket();
}

// Sends one grant request at a time; a call made while one is under way does nothing. The count
// rises with each request sent, and retries come back here without resetting it.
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
    // The progress is loaded first and the grant asked again only if that succeeds; this detour
    // does not use up an attempt.
    RequestProgressData([this](bool ok) { if (ok) RequestAddTicket(); }, true);
    return;
  }
  ++requestAddTicketTime;
  m_GrantInFlight = true;
  // The answer is dropped only if this serial has moved and the activity list is gone as well; a
  // moved serial alone still lets it count.
  const std::uint64_t serial = m_ProgressSerial;
  auto* request = WebRequestHelper::Create<ActivityCompleteWebRequest>();
  request->Request(
      [this, serial](bool success, const std::shared_ptr<Proto::SCSetActivityResponse>& answer, const std::string& error) {
        if (serial != m_ProgressSerial && !HasActivityList()) return;  // the session ended meanwhile
        OnAddTicketAnswer(success, answer, error);
      },
      activityData->activity_id(), activityData->version_tag(), false, false);
}

void ActivityComponent::OnAddTicketAnswer(bool success, const std::shared_ptr<Proto::SCSetActivityResponse>& answer,
                                          const std::string& error) {
  QV_HOOK(this, success, answer, error);
  // Cleared first, because the retry and the next cool-down both lead back to RequestAddTicket,
  // which refuses while it is set.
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
    // The attempt count is 1 after the first request, so the pauses run 1, 2, 4 and 8 seconds;
    // after the last one RequestAddTicket finds the count at 4 and reloads instead of asking.
    const double delay = static_cast<double>(1 << std::min(requestAddTicketTime - 1, 4));
    if (m_RetryTimer != 0) app->timers().cancel(m_RetryTimer);
    m_RetryTimer = app->timers().once(this, delay, platform::TimeKind::Real, [this] {
      // Forgotten before asking again, so a later refusal does not cancel a timer that has already
      // run.
      m_RetryTimer = 0;
      RequestAddTicket();
    });
    return;
  }
  PlayerComponent* player = GameEntry::Player();
  // The server's answer carries the grant, and the local bag is raised by one to match before the
  // balance is compared with the limit.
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

// Starts a cool-down when the balance drops below the limit and ends the waiting state when it
// reaches it.
void ActivityComponent::OnTicketValueChanged() {
  QV_HOOK(this);
  if (!isInitActivityData) return;
  PlayerComponent* player = GameEntry::Player();
  platform::SettingsStore* settings = Settings();
  if (player == nullptr || settings == nullptr) return;
  const int tickets = player->BagInfoData().Ticket();
  if (tickets < TicketLimit()) {
    // A stored end means a cool-down is already counted, so further spending does not restart it:
    // with a limit of 5, going from 5 to 4 starts one, and going from 4 to 3 leaves its end alone.
    if (!settings->hasKey(TicketAutoAddEndTimeKey) && !m_GrantInFlight)
      StartTicketCountDown(FormatSpacedTime(ServerNowMs() + static_cast<std::int64_t>(CoolDownTime()) * 1000));
    return;
  }
  if (settings->removeKey(TicketAutoAddEndTimeKey)) settings->save();
  TicketCountDownStatusEvent.Invoke(false);
}

// Moves the stored end forward by the given seconds and returns true when that makes the ticket
// due, false when a shorter wait goes on.
bool ActivityComponent::ReduceTime(int seconds) {
  QV_HOOK(this, seconds);
  platform::SettingsStore* settings = Settings();
  const std::int64_t now = ServerNowMs();
  // Without a stored end (or with one that does not read) the wait counts from now, so any
  // shortening makes the next ticket due at once.
  std::optional<std::int64_t> stored;
  if (settings != nullptr && settings->hasKey(TicketAutoAddEndTimeKey))
    stored = ParseTimeMs(settings->getString(TicketAutoAddEndTimeKey));
  std::int64_t end = stored.value_or(now);
  end -= static_cast<std::int64_t>(seconds) * 1000;
  const std::string text = FormatSpacedTime(end);
  if (settings != nullptr) {
    settings->setString(TicketAutoAddEndTimeKey, text);
    settings->save();
  }
  platform::Application* app = GameEntry::Base();
  if (end > now && app != nullptr && app->hasSession()) {
    // The screens that show the wait show the shorter one at once.
    RunTicketTimer(static_cast<int>((end - now + 999) / 1000));
    return false;
  }
  CancelTicketTimer();
  // The shortened end is passed on, not the present, so surplus time carries over: with 90 seconds
  // left, a cut of 120 puts the end 30 seconds back, and a following 600-second cool-down then
  // ends 570 seconds from now.
  OnTicketGrantDue(end);
  return true;
}


}  // namespace Quorvel
