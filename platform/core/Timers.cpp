/*
 * Keeps timers in a map ordered by id and advances them from one updater registered with the main
 * loop. The adding methods store an absolute due time on the chosen clock, and step() compares it
 * with that clock each frame, handing countdowns on to stepCountdown(). Callbacks may add or
 * cancel timers while step() runs, so it holds on to ids rather than references across a call. The
 * loop is kept by reference and must outlive the service. Nothing here locks, so calls belong on
 * the loop's thread.
 */
#include "platform/core/Timers.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace platform {

TimerService::TimerService(MainLoop& loop, int order) : m_loop(loop) {
  m_updater = m_loop.addUpdater(order, [this](const FrameTime&) { step(); });
}

// The updater captured this, so it has to leave the loop here; otherwise the next frame would step
// a destroyed object.
TimerService::~TimerService() { m_loop.remove(m_updater); }

Nanoseconds TimerService::now(TimeKind kind) const {
  return kind == TimeKind::Game ? m_loop.frame().timeNs : m_loop.frame().realTimeNs;
}

TimerId TimerService::add(const void* owner, Nanoseconds delay, Nanoseconds interval,
                          TimeKind kind, Callback callback) {
  if (!callback) {
    log::error("A timer without a callback was refused.");
    return 0;
  }
  // Ids only grow, so map order is creation order and an id kept after its timer ended does not
  // name a newer one.
  const TimerId id = m_nextId++;
  m_timers.emplace(id, Timer{owner, kind, interval, now(kind) + delay, m_loop.frameCount(),
                             std::move(callback), nullptr, Nanoseconds{0}});
  return id;
}

TimerId TimerService::once(const void* owner, double delaySeconds, TimeKind kind,
                           Callback callback) {
  return add(owner, secondsToNanoseconds(delaySeconds), Nanoseconds{0}, kind,
             std::move(callback));
}

TimerId TimerService::repeat(const void* owner, double intervalSeconds, TimeKind kind,
                             Callback callback) {
  const Nanoseconds interval = secondsToNanoseconds(intervalSeconds);
  // step() divides by the interval and takes 0 as the mark of a one-shot timer, so the converted
  // value is tested.
  if (interval.count() <= 0) {
    log::error("A repeating timer needs an interval above 0 seconds; refused " +
               std::to_string(intervalSeconds) + ".");
    return 0;
  }
  return add(owner, interval, interval, kind, std::move(callback));
}

TimerId TimerService::countdown(const void* owner, double durationSeconds, TimeKind kind,
                                FrameCallback onFrame, Callback onDone) {
  // NaN is not finite and is refused too. A duration of 0 passes: the next frame calls onFrame(0)
  // and then onDone.
  if (!std::isfinite(durationSeconds) || durationSeconds < 0.0 || !onFrame) {
    log::error("A countdown needs a finite duration of at least 0 seconds and a frame callback; refused " +
               std::to_string(durationSeconds) + ".");
    return 0;
  }
  const Nanoseconds duration = secondsToNanoseconds(durationSeconds);
  const TimerId id = m_nextId++;
  const Nanoseconds start = now(kind);
  m_timers.emplace(id, Timer{owner, kind, Nanoseconds{0}, start + duration, m_loop.frameCount(), std::move(onDone),
                             std::move(onFrame), start});
  return id;
}

bool TimerService::cancel(TimerId id) { return m_timers.erase(id) != 0; }

std::size_t TimerService::cancelAll(const void* owner) {
  std::size_t n = 0;
  for (auto it = m_timers.begin(); it != m_timers.end();) {
    // The owner is only compared, never dereferenced, so it may point to an object already
    // destroyed.
    if (it->second.owner == owner) {
      it = m_timers.erase(it);
      ++n;
    } else {
      ++it;
    }
  }
  return n;
}

void TimerService::cancelEverything() { m_timers.clear(); }

std::optional<double> TimerService::secondsToNext() const {
  std::optional<double> next;
  const double scale = m_loop.timeScale();
  for (const auto& [id, timer] : m_timers) {
    Nanoseconds wake = timer.due;
    if (timer.onFrame) {
      // The next whole second of the countdown, unless its end comes first.
      constexpr Nanoseconds second{1'000'000'000};
      const Nanoseconds elapsed = std::max(Nanoseconds{0}, now(timer.kind) - timer.start);
      // At 2.3 s of a 4.5 s countdown the division gives 2, so the wake is at 3 s; at 4.2 s the
      // next whole second would be 5, so the end at 4.5 s wins.
      wake = std::min(wake, timer.start + (elapsed / second + 1) * second);
    }
    double left = std::max(0.0, nanosecondsToSeconds(wake - now(timer.kind)));
    if (timer.kind == TimeKind::Game) {
      // Game seconds become real ones by the scale: 3 game seconds at scale 2 take 1.5 real ones.
      // The negated test also skips a NaN scale.
      if (!(scale > 0.0)) continue;
      left /= scale;
    }
    if (!next || left < *next) next = left;
  }
  return next;
}

void TimerService::step() {
  // The ids are fixed before any callback runs: a timer added during the pass waits for the next
  // frame, and one cancelled during it is missed by find().
  std::vector<TimerId> ids;
  ids.reserve(m_timers.size());
  for (const auto& [id, timer] : m_timers) ids.push_back(id);
  for (TimerId id : ids) {
    auto it = m_timers.find(id);
    if (it == m_timers.end()) continue;
    Timer& timer = it->second;
    const Nanoseconds current = now(timer.kind);
    if (m_loop.frameCount() <= timer.setInFrame) continue;
    if (timer.onFrame) {
      stepCountdown(id, timer, current);
      continue;
    }
    if (current < timer.due) continue;

    Callback callback;
    if (timer.interval.count() == 0) {
      // Moved out and erased before the call, so the timer is already inactive inside its own
      // callback.
      callback = std::move(timer.callback);
      m_timers.erase(it);
    } else {
      // Missed beats are skipped in one move: due at 10 s, interval 2 s, now 15 s gives behind =
      // 2, and due becomes 16 s.
      const auto behind = (current - timer.due) / timer.interval;
      timer.due += timer.interval * (behind + 1);
      callback = timer.callback;  // a copy: the callback may cancel its own timer
    }
    try {
      // The callback may have erased the entry, so from here on only the id is used, not timer or
      // it.
      callback();
    } catch (const std::exception& e) {
      log::error("Timer " + std::to_string(id) + " failed and was cancelled: " + e.what());
      m_timers.erase(id);
    } catch (...) {
      log::error("Timer " + std::to_string(id) + " failed and was cancelled.");
      m_timers.erase(id);
    }
  }
}

void TimerService::stepCountdown(TimerId id, Timer& timer, Nanoseconds current) {
  // Worked out before onFrame runs, because a cancel in there destroys the entry that timer refers
  // to.
  const bool ends = current >= timer.due;
  const double elapsed = nanosecondsToSeconds(std::min(current, timer.due) - timer.start);
  const FrameCallback onFrame = timer.onFrame;  // a copy: the callback may cancel its own countdown
  try {
    onFrame(elapsed);
    if (!ends) return;
    auto it = m_timers.find(id);
    if (it == m_timers.end()) return;  // cancelled by its own frame callback
    // The entry goes before onDone runs, so the countdown no longer counts as active there; if
    // onDone throws, the erase in the handler finds nothing.
    Callback onDone = std::move(it->second.callback);
    m_timers.erase(it);
    if (onDone) onDone();
  } catch (const std::exception& e) {
    log::error("Countdown " + std::to_string(id) + " failed and was cancelled: " + e.what());
    m_timers.erase(id);
  } catch (...) {
    log::error("Countdown " + std::to_string(id) + " failed and was cancelled.");
    m_timers.erase(id);
  }
}

}  // namespace platform
