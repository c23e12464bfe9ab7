// Clocks that drive the main loop: the real monotonic clock, and a manual clock that tests move
// forward by hand, frame by frame.
#pragma once

#include <chrono>

namespace platform {

using Nanoseconds = std::chrono::nanoseconds;

// Converts seconds to whole nanoseconds (rounded to the nearest); negative and non-finite
// values give 0.
Nanoseconds secondsToNanoseconds(double seconds);
inline double nanosecondsToSeconds(Nanoseconds value) {
  return static_cast<double>(value.count()) / 1e9;
}

class Clock {
 public:
  virtual ~Clock() = default;
  // A monotonic reading; only differences between readings mean anything.
  virtual Nanoseconds now() const = 0;
};

class RealClock final : public Clock {
 public:
  Nanoseconds now() const override;
};

class ManualClock final : public Clock {
 public:
  Nanoseconds now() const override { return m_now; }
  void advance(Nanoseconds step);
  void advanceSeconds(double seconds) { advance(secondsToNanoseconds(seconds)); }

 private:
  Nanoseconds m_now{0};
};

}  // namespace platform
