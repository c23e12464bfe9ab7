// Frame routines: C++20 coroutines resumed by the main loop. A routine is a function returning
// Routine that awaits one of the waits below:
//
//   platform::Routine blink(Label& label) {
//     co_await platform::wait::seconds(0.5);
//     label.hide();
//     co_await platform::wait::nextFrame();
//   }
//   scheduler.start(this, blink(label));
//
// A routine runs up to its first wait inside start(), then resumes from the loop. Only the
// waits of this header can be awaited.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/core/MainLoop.h"

namespace platform {

namespace wait {
// Resumes in the next frame.
struct NextFrame {};
// Resumes at the end of the frame, after every frame updater (when awaited during the end of a
// frame: at the end of the next one).
struct EndOfFrame {};
// Resumes in the first frame whose time has advanced by at least the given seconds since the
// wait began: scaled time, or real time for the real variant.
struct Seconds {
  double seconds;
  bool real;
};
// Resumes in the first frame in which the condition holds; does not wait when it already holds.
struct Until {
  std::function<bool()> condition;
};

inline NextFrame nextFrame() { return {}; }
inline EndOfFrame endOfFrame() { return {}; }
inline Seconds seconds(double value) { return {value, false}; }
inline Seconds realSeconds(double value) { return {value, true}; }
inline Until until(std::function<bool()> condition) { return {std::move(condition)}; }
}  // namespace wait

class Routine {
 public:
  enum class Wait { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Until };

  struct promise_type {
    Wait wait = Wait::None;
    Nanoseconds duration{0};
    std::function<bool()> condition;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    std::suspend_always await_transform(wait::NextFrame) {
      wait = Wait::NextFrame;
      return {};
    }
    std::suspend_always await_transform(wait::EndOfFrame) {
      wait = Wait::EndOfFrame;
      return {};
    }
    std::suspend_always await_transform(wait::Seconds w) {
      wait = w.real ? Wait::RealSeconds : Wait::Seconds;
      duration = secondsToNanoseconds(w.seconds);
      return {};
    }
    struct UntilAwaiter {
      bool ready;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    UntilAwaiter await_transform(wait::Until w);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over to the caller, who then destroys it.
  Handle release() { return std::exchange(m_handle, {}); }

 private:
  explicit Routine(Handle handle) : m_handle(handle) {}
  Handle m_handle;
};

using RoutineId = std::uint64_t;  // 0 is never a routine

// Runs frame routines from a main loop: the waits for a frame, seconds or a condition at the
// routine order of the frame, the end-of-frame waits at the end of the frame. Routines resume
// in the order they were started.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(MainLoop& loop, int order = frame_order::kRoutines);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Starts a routine owned by owner (any address, or null). It runs at once up to its first
  // wait. A routine that throws is logged and ended. Returns its id.
  RoutineId start(const void* owner, Routine routine);
  // Stops a routine: it never resumes and its locals are destroyed (a routine that stops
  // itself ends at its next wait). Returns false when it was not running.
  bool stop(RoutineId id);
  // Stops every routine of the owner; returns how many.
  std::size_t stopAll(const void* owner);
  // Stops every routine.
  void stopEverything();

  bool isRunning(RoutineId id) const;
  // Real seconds from the loop's current frame until the earliest wait for seconds ends (0 when
  // one has ended); none when no routine waits for seconds. Routines waiting for a frame or a
  // condition are not counted: they are looked at in every frame that runs.
  std::optional<double> secondsToNext() const;
  std::size_t count() const;
  std::size_t count(const void* owner) const;

 private:
  struct Entry {
    const void* owner;
    Routine::Handle handle;
    std::uint64_t mark = 0;  // frame or end-of-frame count when the wait began
    Nanoseconds target{0};   // the time the seconds wait ends
    bool running = false;
    bool stopped = false;
  };
  using Map = std::map<RoutineId, Entry>;

  void step(bool endOfFrame);
  bool ready(const Entry& entry, bool endOfFrame) const;
  void resume(Map::iterator it);
  void destroy(Map::iterator it);

  MainLoop& m_loop;
  Map m_routines;
  RoutineId m_nextId = 1;
  int m_updater = 0;
  int m_endOfFrame = 0;
};

}  // namespace platform
