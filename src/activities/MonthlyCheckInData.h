// The monthly check-in's month as the reader holds it: loaded from the server, counted down to
// the next midnight of the server's "now", and mirrored after each successful claim or make-up
// until the next load replaces it. Screens hear the countdown through two listener lists.
//
//   MonthlyCheckInData* month = MonthlyCheckInData::Instance();
//   month->GetMonthlyCheckInData([](bool ok) { if (ok) MonthCheckInForm::OpenForm(nullptr, false); }, true);
//   const int listener = month->MonthlyCheckInCountdownUpdate.Add([](float left) { ... });
#pragma once

#include "helpers/Singleton.h"

#include "platform/core/Timers.h"

#include "proto/MessageContract.h"
#include "sign.pb.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace Quorvel {

// A list of listeners, each removable by the number Add gave it.
template <class... Args>
class CountdownListeners {
 public:
  int Add(std::function<void(Args...)> listener) {
    m_Listeners.emplace(++m_Next, std::move(listener));
    return m_Next;
  }
  void Remove(int id) { m_Listeners.erase(id); }
  void Invoke(Args... args) {
    // A listener may remove itself or others while the list runs.
    const auto copy = m_Listeners;
    for (const auto& [id, listener] : copy)
      if (m_Listeners.count(id) != 0 && listener) listener(args...);
  }
  std::size_t Count() const { return m_Listeners.size(); }
  void Clear() { m_Listeners.clear(); }

 private:
  std::map<int, std::function<void(Args...)>> m_Listeners;
  int m_Next = 0;
};

class MonthlyCheckInData : public Singleton<MonthlyCheckInData> {
 public:
  static constexpr int ActivityId = 10021;

  // Loads the month; the callback (may be empty) hears whether it arrived with result 0.
  void GetMonthlyCheckInData(std::function<void(bool)> callback, bool showLoading);
  // A successful claim of that day (1-based): its cell finished, one more day counted.
  void OnMonthlyCheckInClaimReward(int day);
  // A successful make-up: the latest open cell from today back to day 1 is finished and counted,
  // make-ups are no longer offered; gives that day, or today when every such cell was finished.
  int OnMonthlyCheckInSupplement();

  bool monthlyCheckInEnable() const { return m_Enable; }
  const Proto::SCUserSignMonth* monthlyCheckInData() const { return m_Data ? m_Data.get() : nullptr; }
  Proto::SCUserSignMonth* mutableMonthlyCheckInData() { return m_Data ? m_Data.get() : nullptr; }
  // Today's day of month by the month's "now" (the device's day when the text is empty).
  int Today() const;
  float CountdownTotalSeconds() const { return m_TotalSeconds; }

  // Seconds left, a few times a second; then the countdown's end.
  CountdownListeners<float> MonthlyCheckInCountdownUpdate;
  CountdownListeners<> MonthlyCheckInCountdownComplete;

  // Holds a month straight away (start-up data and tests); arms the countdown like a load.
  void SetData(const Proto::SCUserSignMonth& data);
  // Forgets the month, the countdown and the listeners (the session ends).
  void ResetSession();

  // The seconds from an ISO "now" to the next midnight of its own day, always above 0.
  static float SecondsToNextMidnight(const std::string& now);

 private:
  void StartCountdown();
  void StopCountdown();

  bool m_Enable = false;
  std::shared_ptr<Proto::SCUserSignMonth> m_Data;
  std::function<void(bool)> m_RequestEndAction;
  platform::TimerService* m_Timers = nullptr;
  platform::TimerId m_Timer = 0;
  float m_TotalSeconds = 0.0F;
  double m_Elapsed = 0.0;
  int m_Load = 0;
};

}  // namespace Quorvel
