/*
 * Runs one frame at a time: the clock reading becomes real and scaled times in one shared frame
 * record, which is then passed to the updaters and after them to the end-of-frame callbacks. Both
 * lists stay sorted on insertion and draw handles from one counter. Callbacks may add or remove
 * entries while a list runs, because each run walks a copy.
 */
#include "platform/core/MainLoop.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "platform/core/Log.h"

namespace platform {

namespace {
Nanoseconds scaled(Nanoseconds real, double scale) {
  const double ns = std::round(static_cast<double>(real.count()) * scale);
  constexpr auto kMax = std::numeric_limits<Nanoseconds::rep>::max();
  // The largest count rounds up to 2^63 as a double, so anything reaching it is clamped before the
  // cast, which would otherwise be undefined.
  if (ns >= static_cast<double>(kMax)) return Nanoseconds{kMax};
  return Nanoseconds{static_cast<Nanoseconds::rep>(ns)};
}
}  // namespace

MainLoop::MainLoop(const Clock& clock)
    : m_clock(clock), m_startReading(clock.now()), m_lastReading(m_startReading) {}

int MainLoop::add(List& list, int order, Updater callback) {
  auto entry = std::make_shared<Entry>(Entry{m_nextHandle++, order, m_nextSequence++,
                                             std::move(callback)});
  // The new entry has the highest sequence, so it lands behind its equals: adding order 0 to
  // orders 0, 0, 900 inserts at index 2.
  const auto at = std::upper_bound(list.begin(), list.end(), entry,
                                   [](const auto& a, const auto& b) {
                                     if (a->order != b->order) return a->order < b->order;
                                     return a->sequence < b->sequence;
                                   });
  // Read before the move below empties the pointer.
  const int handle = entry->handle;
  list.insert(at, std::move(entry));
  return handle;
}

int MainLoop::addUpdater(int order, Updater updater) {
  return add(m_updaters, order, std::move(updater));
}

int MainLoop::addEndOfFrame(int order, Updater callback) {
  return add(m_endOfFrame, order, std::move(callback));
}

bool MainLoop::remove(int handle) {
  for (List* list : {&m_updaters, &m_endOfFrame}) {
    const auto it = std::find_if(list->begin(), list->end(),
                                 [handle](const auto& e) { return e->handle == handle; });
    if (it != list->end()) {
      (*it)->removed = true;
      list->erase(it);
      return true;
    }
  }
  return false;
}

bool MainLoop::setTimeScale(double scale) {
  if (!std::isfinite(scale) || scale < 0.0) {
    log::warning("Time scale " + std::to_string(scale) + " refused: it must be 0 or more.");
    return false;
  }
  m_timeScale = scale;
  return true;
}

void MainLoop::runList(const List& list, const char* what) {
  // The copied pointers also keep an entry alive while its own callback removes it; the shared
  // removed flag makes later ones skip.
  const List snapshot = list;  // callbacks may add or remove callbacks
  for (const auto& entry : snapshot) {
    if (entry->removed) continue;
    try {
      entry->callback(m_frame);
    } catch (const std::exception& e) {
      log::error(std::string(what) + " failed: " + e.what());
    } catch (...) {
      log::error(std::string(what) + " failed with an unknown exception.");
    }
  }
}

void MainLoop::runFrame() {
  if (m_inFrame) {
    log::error("A frame was started inside a frame; ignored.");
    return;
  }
  // A clock that steps back gives a delta of zero, never a negative one.
  const Nanoseconds reading = std::max(m_clock.now(), m_lastReading);
  const Nanoseconds realDelta = reading - m_lastReading;
  m_lastReading = reading;
  const Nanoseconds scaledDelta = scaled(realDelta, m_timeScale);

  m_frame.frameCount += 1;
  m_frame.timeScale = m_timeScale;
  m_frame.realTimeNs = reading - m_startReading;
  // Summed in whole nanoseconds, so rounding in the seconds does not build up over frames.
  m_frame.timeNs += scaledDelta;
  m_frame.unscaledDeltaTime = nanosecondsToSeconds(realDelta);
  m_frame.deltaTime = nanosecondsToSeconds(scaledDelta);
  m_frame.realTime = nanosecondsToSeconds(m_frame.realTimeNs);
  m_frame.time = nanosecondsToSeconds(m_frame.timeNs);

  m_inFrame = true;
  runList(m_updaters, "Frame updater");
  m_inEndOfFrame = true;
  ++m_endOfFrameCount;
  // The list is copied only now, so an end-of-frame callback added by an updater still runs in
  // this frame.
  runList(m_endOfFrame, "End-of-frame callback");
  m_inEndOfFrame = false;
  m_inFrame = false;
}

}  // namespace platform
