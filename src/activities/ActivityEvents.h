// The events and listener lists of the activities: a join or completion, the piggy bank's and the
// reading boxes' refresh, the state of the store's free-diamond video, and the countdowns that
// several screens show.
//
//   int handle = GameEntry::Activity()->TicketCountDownEvent.Add([](float secondsLeft) { ... });
//   GameEntry::Activity()->TicketCountDownEvent.Remove(handle);
#pragma once

#include "platform/framework/Event.h"

#include <cstddef>
#include <functional>
#include <map>

namespace Quorvel {

// Listeners that several screens add and remove while the component calls them all.
template <class... Args>
class ActivityListenerList {
 public:
  using Listener = std::function<void(Args...)>;
  int Add(Listener listener) {
    m_Listeners[++m_Next] = std::move(listener);
    return m_Next;
  }
  void Remove(int handle) { m_Listeners.erase(handle); }
  void Clear() { m_Listeners.clear(); }
  std::size_t Count() const { return m_Listeners.size(); }
  void Invoke(Args... args) {
    // A listener may remove itself (or another) while being told.
    const std::map<int, Listener> copy = m_Listeners;
    for (const auto& [handle, listener] : copy)
      if (m_Listeners.count(handle) != 0 && listener) listener(args...);
  }

 private:
  std::map<int, Listener> m_Listeners;
  int m_Next = 0;
};

// A join of an activity succeeded (the limited-time discount).
class OnJointActivityEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("OnJointActivityEventArgs");
  int id() const override { return EventId; }
  void Clear() override {}
  int ActivityType = 0;
};
// Announces a completed activity.
class OnCompleteActivityEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("OnCompleteActivityEventArgs");
  int id() const override { return EventId; }
  void Clear() override {}
  int ActivityType = 0;
};
class OnRefreshPiggyBankInfoEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("OnRefreshPiggyBankInfoEventArgs");
  int id() const override { return EventId; }
  void Clear() override {}
};
class OnRefreshReadTreasureInfoEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("OnRefreshReadTreasureInfoEventArgs");
  int id() const override { return EventId; }
  void Clear() override {}
  bool HasNewReward = false;
};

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

// The listener lists of the countdowns that several screens show: the seconds left, and the end.
using CountdownUpdateEvent = ActivityListenerList<float>;
using CountdownCompleteEvent = ActivityListenerList<>;

}  // namespace Quorvel
