/*
 * Runs coroutines in slices from two points of the main loop. Starting one moves its handle into a
 * map and resumes it at once; each await records its kind of wait in the coroutine's promise, and
 * resume() turns that into a frame mark or a target time. The loop's two callbacks then call
 * step(), which asks ready() about each suspended entry and resumes those whose wait is over.
 * Entries leave the map through destroy(), which also frees the coroutine frame.
 */
#include "platform/core/Routine.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace platform {

// The condition is tried inside the await itself. If it already holds, or is empty, the awaiter
// reports ready and the routine runs on without suspending. A condition that throws here throws
// inside the routine's body, which may catch it.
Routine::promise_type::UntilAwaiter Routine::promise_type::await_transform(wait::Until w) {
  wait = Wait::Until;
  condition = std::move(w.condition);
  const bool ready = !condition || condition();
  if (ready) {
    wait = Wait::None;
    condition = nullptr;
  }
  return {ready};
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (m_handle) m_handle.destroy();
    m_handle = std::exchange(other.m_handle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (m_handle) m_handle.destroy();
}

RoutineScheduler::RoutineScheduler(MainLoop& loop, int order) : m_loop(loop) {
  m_updater = m_loop.addUpdater(order, [this](const FrameTime&) { step(false); });
  m_endOfFrame = m_loop.addEndOfFrame(order, [this](const FrameTime&) { step(true); });
}

RoutineScheduler::~RoutineScheduler() {
  // The callbacks capture this, so they leave the loop before the entries are ended.
  m_loop.remove(m_updater);
  m_loop.remove(m_endOfFrame);
  stopEverything();
}

RoutineId RoutineScheduler::start(const void* owner, Routine routine) {
  Routine::Handle handle = routine.release();
  if (!handle) {
    log::error("A frame routine that was already handed over cannot be started.");
    return 0;
  }
  const RoutineId id = m_nextId++;
  const auto it = m_routines.emplace(id, Entry{owner, handle}).first;
  // The first slice runs before the caller has the id, so a routine without waits is already gone
  // from the map when start() returns.
  resume(it);
  return id;
}

bool RoutineScheduler::stop(RoutineId id) {
  const auto it = m_routines.find(id);
  if (it == m_routines.end() || it->second.stopped) return false;
  // A coroutine frame must not be destroyed while its body executes. The flag leaves that to
  // resume(), which still holds the entry when the body suspends.
  if (it->second.running) {
    it->second.stopped = true;  // ended once it reaches its next wait
  } else {
    destroy(it);
  }
  return true;
}

std::size_t RoutineScheduler::stopAll(const void* owner) {
  // Ids are gathered first because stop() erases from the map, and destructors of a routine's
  // locals may stop further routines. Those are then refused by stop() and not counted here.
  std::vector<RoutineId> ids;
  for (const auto& [id, entry] : m_routines) {
    if (entry.owner == owner && !entry.stopped) ids.push_back(id);
  }
  std::size_t stopped = 0;
  for (RoutineId id : ids) stopped += stop(id) ? 1 : 0;
  return stopped;
}

void RoutineScheduler::stopEverything() {
  std::vector<RoutineId> ids;
  for (const auto& [id, entry] : m_routines) ids.push_back(id);
  for (RoutineId id : ids) stop(id);
}

bool RoutineScheduler::isRunning(RoutineId id) const {
  const auto it = m_routines.find(id);
  return it != m_routines.end() && !it->second.stopped;
}

std::size_t RoutineScheduler::count() const {
  std::size_t n = 0;
  for (const auto& [id, entry] : m_routines) n += entry.stopped ? 0 : 1;
  return n;
}

std::size_t RoutineScheduler::count(const void* owner) const {
  std::size_t n = 0;
  for (const auto& [id, entry] : m_routines) n += (!entry.stopped && entry.owner == owner) ? 1 : 0;
  return n;
}

void RoutineScheduler::destroy(Map::iterator it) {
  // Marked first: destructors of the routine's locals may call back into the scheduler.
  it->second.stopped = true;
  // The entry stays in the map, marked and without its handle, while the locals are destroyed. A
  // nested stop() of the same id therefore finds it stopped and returns false instead of
  // destroying it twice.
  const Routine::Handle handle = std::exchange(it->second.handle, {});
  if (handle) handle.destroy();
  m_routines.erase(it);
}

std::optional<double> RoutineScheduler::secondsToNext() const {
  std::optional<double> next;
  const FrameTime& frame = m_loop.frame();
  const double scale = m_loop.timeScale();
  for (const auto& [id, entry] : m_routines) {
    if (entry.stopped || entry.running) continue;
    const Routine::Wait wait = entry.handle.promise().wait;
    if (wait != Routine::Wait::Seconds && wait != Routine::Wait::RealSeconds) continue;
    double left =
        std::max(0.0, nanosecondsToSeconds(entry.target - (wait == Routine::Wait::Seconds ? frame.timeNs : frame.realTimeNs)));
    if (wait == Routine::Wait::Seconds) {
      // Scaled time that stands still never reaches a target, so such a wait gives no estimate.
      // Otherwise 1 scaled second left at scale 0.5 becomes 1 / 0.5 = 2 real seconds.
      if (!(scale > 0.0)) continue;
      left /= scale;
    }
    if (!next || left < *next) next = left;
  }
  return next;
}

bool RoutineScheduler::ready(const Entry& entry, bool endOfFrame) const {
  const Routine::promise_type& p = entry.handle.promise();
  const FrameTime& frame = m_loop.frame();
  switch (p.wait) {
    case Routine::Wait::EndOfFrame:
      return endOfFrame && m_loop.endOfFrameCount() > entry.mark;
    case Routine::Wait::NextFrame:
      // The strict comparison makes a wait last at least one frame: begun in frame 10, it can end
      // in frame 11 at the earliest, even for seconds(0).
      return !endOfFrame && frame.frameCount > entry.mark;
    case Routine::Wait::Seconds:
      return !endOfFrame && frame.frameCount > entry.mark && frame.timeNs >= entry.target;
    case Routine::Wait::RealSeconds:
      return !endOfFrame && frame.frameCount > entry.mark && frame.realTimeNs >= entry.target;
    case Routine::Wait::Until:
      return !endOfFrame && frame.frameCount > entry.mark && p.condition && p.condition();
    case Routine::Wait::None:
      return !endOfFrame;
  }
  return false;
}

void RoutineScheduler::step(bool endOfFrame) {
  // Works on a snapshot, since resumed routines may start or stop others. Each id is looked up
  // again, and a routine started during this step is first considered in the next one. Map order
  // is id order, hence start order.
  std::vector<RoutineId> ids;
  ids.reserve(m_routines.size());
  for (const auto& [id, entry] : m_routines) ids.push_back(id);
  for (RoutineId id : ids) {
    const auto it = m_routines.find(id);
    if (it == m_routines.end() || it->second.stopped || it->second.running) continue;
    bool isReady = false;
    try {
      isReady = ready(it->second, endOfFrame);
    } catch (const std::exception& e) {
      log::error("Frame routine " + std::to_string(id) + " ended: its wait condition failed: " +
                 e.what());
      destroy(it);
      continue;
    } catch (...) {
      log::error("Frame routine " + std::to_string(id) + " ended: its wait condition failed.");
      destroy(it);
      continue;
    }
    if (isReady) resume(it);
  }
}

void RoutineScheduler::resume(Map::iterator it) {
  const RoutineId id = it->first;
  // This reference survives routines being started or stopped during the slice: map nodes do not
  // move, and the running flag keeps stop() from erasing this one.
  Entry& entry = it->second;
  Routine::promise_type& p = entry.handle.promise();
  p.wait = Routine::Wait::None;
  p.condition = nullptr;
  entry.running = true;
  entry.handle.resume();
  entry.running = false;

  // Checked before done(), because a routine that threw is also suspended at its final point and
  // would otherwise end without a log entry.
  if (p.error) {
    std::string what = "unknown exception";
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    log::error("Frame routine " + std::to_string(id) + " failed and was ended: " + what);
    destroy(it);
    return;
  }
  if (entry.stopped || entry.handle.done()) {
    destroy(it);
    return;
  }
  const FrameTime& frame = m_loop.frame();
  entry.mark = frame.frameCount;
  switch (p.wait) {
    case Routine::Wait::EndOfFrame:
      entry.mark = m_loop.endOfFrameCount();
      break;
    case Routine::Wait::Seconds:
      // Counted from the frame's time, not from the moment of the await: begun in a frame at 2.0
      // s, a wait of 0.5 s ends in the first later frame at 2.5 s or more.
      entry.target = frame.timeNs + p.duration;
      break;
    case Routine::Wait::RealSeconds:
      entry.target = frame.realTimeNs + p.duration;
      break;
    default:
      break;
  }
}

}  // namespace platform

