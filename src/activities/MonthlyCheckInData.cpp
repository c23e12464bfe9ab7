/*
 * Keeps one month of check-ins in memory and counts down to the next midnight after the month's
 * own "now". An answer from the server, or a month handed over directly, goes through SetData,
 * which copies it and restarts the countdown. Claims and make-ups then change that copy without
 * asking the server again. A load number ties each answer to its request, so an overtaken answer
 * is dropped.
 */
#include "activities/MonthlyCheckInData.h"

#include "activities/CheckInWebRequests.h"
#include "shell/GameEntry.h"
#include "ui/TimeUtility.h"

#include "platform/core/Application.h"
#include "platform/patch/PatchHook.h"

#include <chrono>

namespace Quorvel {

namespace {
// Both the timer's period in seconds and the step added to the elapsed time; the two must stay
// equal for the countdown to follow real time.
constexpr double kTick = 0.25;
}  // namespace

void MonthlyCheckInData::GetMonthlyCheckInData(std::function<void(bool)> callback, bool showLoading) {
  QV_HOOK(this, callback, showLoading);
  StopCountdown();
  m_RequestEndAction = std::move(callback);
  m_Enable = false;
  const int load = ++m_Load;
  WebRequestHelper::Create<GetMonthCheckInInfoWebRequest>()->Request(
      [this, load](bool success, const std::shared_ptr<Proto::SCUserSignMonth>& answer, const std::string&) {
        // Only the latest load's answer counts.
        if (load != m_Load) return;
        // Moved out and cleared before it is called, so a callback that starts another load does
        // not have its new callback wiped here.
        const std::function<void(bool)> done = std::move(m_RequestEndAction);
        m_RequestEndAction = nullptr;
        if (!success || answer == nullptr || !resultOk(*answer)) {
          if (done) done(false);
          return;
        }
        SetData(*answer);
        if (done) done(true);
      },
      showLoading);
}

void MonthlyCheckInData::SetData(const Proto::SCUserSignMonth& data) {
  QV_HOOK(this, data);
  m_Data = std::make_shared<Proto::SCUserSignMonth>(data);
  m_Enable = true;
  StartCountdown();
}

int MonthlyCheckInData::Today() const {
  QV_HOOK(this);
  const std::string now = m_Data ? m_Data->data().now() : std::string();
  const std::optional<DateTime> time = TimeUtility::ConverISO8601timeToDatetime(now);
  return time ? time->Day() : TimeUtility::Now().Day();
}

float MonthlyCheckInData::SecondsToNextMidnight(const std::string& now) {
  QV_HOOK(now);
  const std::optional<DateTime> time = TimeUtility::ConverISO8601timeToDatetime(now);
  const DateTime at = time ? *time : TimeUtility::Now();
  // Midnight is counted within the day of "now": at 23:59:30 this leaves 30 seconds.
  const auto left = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::days{1}) - at.TimeOfDay();
  const float seconds = static_cast<float>(std::chrono::duration<double>(left).count());
  return seconds > 0.0F ? seconds : 1.0F;
}

void MonthlyCheckInData::StartCountdown() {
  QV_HOOK(this);
  StopCountdown();
  m_TotalSeconds = SecondsToNextMidnight(m_Data ? m_Data->data().now() : std::string());
  m_Elapsed = 0.0;
  platform::Application* app = GameEntry::Base();
  if (app == nullptr || !app->hasSession()) return;
  m_Timers = &app->timers();
  m_Timer = m_Timers->repeat(this, kTick, platform::TimeKind::Real, [this] {
    // Time is counted in ticks, not read from a clock. With 1 second in total, listeners hear
    // 0.75, 0.5 and 0.25, and the fourth tick ends the countdown.
    m_Elapsed += kTick;
    const float left = m_TotalSeconds - static_cast<float>(m_Elapsed);
    if (left > 0.0F) {
      MonthlyCheckInCountdownUpdate.Invoke(left);
      return;
    }
    // Stopped before the listeners run, so one that holds a new month from here keeps the timer it
    // has just started.
    StopCountdown();
    MonthlyCheckInCountdownUpdate.Invoke(0.0F);
    MonthlyCheckInCountdownComplete.Invoke();
  });
}

void MonthlyCheckInData::StopCountdown() {
  QV_HOOK(this);
  // A timer of an earlier session went with that session's timer service.
  platform::Application* app = GameEntry::Base();
  // The stored service is only compared by address until it proves to be the current session's,
  // because the pointer may outlive the service.
  if (m_Timers != nullptr && m_Timer != 0 && app != nullptr && app->hasSession() && &app->timers() == m_Timers)
    m_Timers->cancel(m_Timer);
  m_Timer = 0;
}

void MonthlyCheckInData::OnMonthlyCheckInClaimReward(int day) {
  QV_HOOK(this, day);
  if (!m_Data) return;
  Proto::MonthData* month = m_Data->mutable_data();
  if (day >= 1 && day <= month->data_info_size()) month->mutable_data_info(day - 1)->set_finish(true);
  month->set_sign_count(month->sign_count() + 1);
}

int MonthlyCheckInData::OnMonthlyCheckInSupplement() {
  QV_HOOK(this);
  const int today = Today();
  if (!m_Data) return today;
  Proto::MonthData* month = m_Data->mutable_data();
  month->set_can_supplement(false);
  // Starting at the smaller of today and the cell count keeps the index valid. With today 10, days
  // 9 and 10 finished and day 8 open, day 8 is filled and returned.
  for (int index = std::min(today, month->data_info_size()) - 1; index >= 0; --index) {
    Proto::MonthDataInfo* cell = month->mutable_data_info(index);
    if (cell->finish()) continue;
    cell->set_finish(true);
    // Only a filled cell counts as one more day.
    month->set_sign_count(month->sign_count() + 1);
    return cell->day();
  }
  return today;
}

void MonthlyCheckInData::ResetSession() {
  QV_HOOK(this);
  m_Timer = 0;
  m_Timers = nullptr;
  m_Enable = false;
  m_Data.reset();
  m_RequestEndAction = nullptr;
  // An answer still on its way now carries an old number and cannot bring the month back.
  ++m_Load;
  MonthlyCheckInCountdownUpdate.Clear();
  MonthlyCheckInCountdownComplete.Clear();
}

}  // namespace Quorvel
