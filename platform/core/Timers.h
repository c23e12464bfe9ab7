// One-shot and repeating timers and countdowns in game (scaled) or real time, run from the main loop.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "platform/core/Clock.h"
#include "platform/core/MainLoop.h"

namespace platform {

enum class TimeKind { Game, Real };

using TimerId = std::uint64_t;  // 0 is never a timer

class TimerService {
 public:
  using Callback = std::function<void()>;
  using FrameCallback = std::function<void(double elapsedSeconds)>;

  explicit TimerService(MainLoop& loop, int order = frame_order::kTimers);
  ~TimerService();
  TimerService(const TimerService&) = delete;
  TimerService& operator=(const TimerService&) = delete;

  // Calls back once, in the first frame whose time has advanced by at least delay seconds
  // (never in the frame it was set in).
  TimerId once(const void* owner, double delaySeconds, TimeKind kind, Callback callback);
  // Calls back every interval seconds, first after one interval. The beats keep their phase: a
  // frame that spans several beats calls back once. An interval that is not above 0 is refused
  // (logged, returns 0).
  TimerId repeat(const void* owner, double intervalSeconds, TimeKind kind, Callback callback);

  // A countdown of durationSeconds: onFrame is called in every frame after the one it was set in
  // with the seconds elapsed since the start (at most the duration, so the frame that reaches
  // the end tells the whole of it), and onDone once after that last onFrame. A program that
  // sleeps between frames is woken at each whole second of the countdown, when a count shown in
  // whole seconds changes, and at its end. A negative or infinite duration, or no onFrame, is refused
  // (logged, returns 0); onDone may be empty.
  TimerId countdown(const void* owner, double durationSeconds, TimeKind kind, FrameCallback onFrame,
                    Callback onDone);

  // A timer cancelled is never called again, also not later in the running frame. A callback
  // that throws is logged and its timer cancelled.
  bool cancel(TimerId id);
  std::size_t cancelAll(const void* owner);
  void cancelEverything();

  bool isActive(TimerId id) const { return m_timers.count(id) != 0; }
  // Real seconds from the loop's current frame until the earliest timer is due (0 when one is
  // due already), so that a program that sleeps between frames wakes on time; none when no
  // timer runs (or only game-time timers while time stands still).
  std::optional<double> secondsToNext() const;
  std::size_t count() const { return m_timers.size(); }

 private:
  struct Timer {
    const void* owner;
    TimeKind kind;
    Nanoseconds interval;  // 0 for a one-shot timer
    Nanoseconds due;
    std::uint64_t setInFrame;
    Callback callback;
    FrameCallback onFrame;  // set for a countdown only
    Nanoseconds start{0};   // a countdown's start
  };

  TimerId add(const void* owner, Nanoseconds delay, Nanoseconds interval, TimeKind kind,
              Callback callback);
  Nanoseconds now(TimeKind kind) const;
  void step();
  void stepCountdown(TimerId id, Timer& timer, Nanoseconds current);

  MainLoop& m_loop;
  std::map<TimerId, Timer> m_timers;
  TimerId m_nextId = 1;
  int m_updater = 0;
};

}  // namespace platform
