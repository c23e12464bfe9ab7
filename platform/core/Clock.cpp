/*
 * Converts seconds to nanoseconds with a cap in place of overflow, reads the steady clock, and
 * moves the manual clock forward only.
 */
#include "platform/core/Clock.h"

#include <cmath>
#include <limits>

namespace platform {

Nanoseconds secondsToNanoseconds(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0) return Nanoseconds{0};
  const double ns = std::round(seconds * 1e9);
  constexpr auto kMax = std::numeric_limits<Nanoseconds::rep>::max();
  // As a double, kMax rounds up to 2^63, the first value that does not fit.
  if (ns >= static_cast<double>(kMax)) return Nanoseconds{kMax};
  return Nanoseconds{static_cast<Nanoseconds::rep>(ns)};
}

Nanoseconds RealClock::now() const {
  return std::chrono::duration_cast<Nanoseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

void ManualClock::advance(Nanoseconds step) {
  if (step.count() > 0) m_now += step;
}

}  // namespace platform
