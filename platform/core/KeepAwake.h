// The framework's keep-awake switch: while it is on the screen must not dim or lock. The desktop
// keeps the value for whoever drives the window; headless runs only record it.
//
//   const bool before = platform::keepAwake();
//   platform::setKeepAwake(true);
//   ...
//   platform::setKeepAwake(before);
#pragma once

namespace platform {

inline bool& keepAwakeFlag() {
  static bool on = false;
  return on;
}
inline bool keepAwake() { return keepAwakeFlag(); }
inline void setKeepAwake(bool on) { keepAwakeFlag() = on; }

}  // namespace platform
