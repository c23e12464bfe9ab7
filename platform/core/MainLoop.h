// The main loop: one update per frame. Each frame reads the clock, advances the scaled and the
// real time, runs the frame updaters in order and then the end-of-frame callbacks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Clock.h"

namespace platform {

// The time of one frame. Times are measured from the loop's start; "scaled" times advance by
// the real frame time multiplied by the time scale.
struct FrameTime {
  std::uint64_t frameCount = 0;  // frames begun since the start: 1 during the first frame
  double deltaTime = 0.0;          // scaled seconds of this frame
  double unscaledDeltaTime = 0.0;  // real seconds of this frame
  double time = 0.0;               // scaled seconds since the start
  double realTime = 0.0;           // real seconds since the start
  double timeScale = 1.0;          // the scale this frame was advanced with
  Nanoseconds timeNs{0};           // exact forms of time and realTime
  Nanoseconds realTimeNs{0};
};

// Order numbers of the frame updaters that platform parts register; lower runs first, equal
// numbers run in the order they were added.
namespace frame_order {
inline constexpr int kInput = -1000;    // window and input events
inline constexpr int kDefault = 0;      // framework components and the application
inline constexpr int kTimers = 800;     // timers
inline constexpr int kRoutines = 900;   // frame routines waiting for a frame, seconds or a condition
inline constexpr int kLate = 1000;      // work that must see the frame's results
}  // namespace frame_order

class MainLoop {
 public:
  using Updater = std::function<void(const FrameTime&)>;

  // The clock must outlive the loop. Time starts at the clock's reading at construction.
  explicit MainLoop(const Clock& clock);
  MainLoop(const MainLoop&) = delete;
  MainLoop& operator=(const MainLoop&) = delete;

  // Adds a callback run once per frame, in order; returns its handle (never 0). One added
  // during a frame first runs in the next frame.
  int addUpdater(int order, Updater updater);
  // Adds a callback run once per frame after every updater (the end of the frame).
  int addEndOfFrame(int order, Updater callback);
  // Removes an updater or end-of-frame callback; it is not called again, also not later in the
  // frame that is running. Returns false for an unknown handle.
  bool remove(int handle);

  // Runs one frame. An updater that throws is logged; the frame goes on.
  void runFrame();

  // The time scale applies from the next frame. A negative or non-finite scale is refused.
  bool setTimeScale(double scale);
  double timeScale() const { return m_timeScale; }

  const FrameTime& frame() const { return m_frame; }
  std::uint64_t frameCount() const { return m_frame.frameCount; }
  double time() const { return m_frame.time; }
  double realTime() const { return m_frame.realTime; }
  double deltaTime() const { return m_frame.deltaTime; }
  double unscaledDeltaTime() const { return m_frame.unscaledDeltaTime; }

  // True between the start and the end of runFrame; inEndOfFrame during the end-of-frame part.
  bool inFrame() const { return m_inFrame; }
  bool inEndOfFrame() const { return m_inEndOfFrame; }
  // How many end-of-frame parts have begun.
  std::uint64_t endOfFrameCount() const { return m_endOfFrameCount; }

 private:
  struct Entry {
    int handle;
    int order;
    std::uint64_t sequence;
    Updater callback;
    bool removed = false;
  };
  using List = std::vector<std::shared_ptr<Entry>>;

  int add(List& list, int order, Updater callback);
  void runList(const List& list, const char* what);

  const Clock& m_clock;
  Nanoseconds m_startReading;
  Nanoseconds m_lastReading;
  double m_timeScale = 1.0;
  FrameTime m_frame;
  List m_updaters;
  List m_endOfFrame;
  int m_nextHandle = 1;
  std::uint64_t m_nextSequence = 0;
  std::uint64_t m_endOfFrameCount = 0;
  bool m_inFrame = false;
  bool m_inEndOfFrame = false;
};

}  // namespace platform
