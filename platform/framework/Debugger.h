// The debugger window of the framework: whether its window is shown over the screen. The reader
// draws no window of its own for it; the switch is kept so that debug tools can ask and set it.
#pragma once

#include "platform/framework/Component.h"

namespace platform {

class DebuggerComponent : public Component {
 public:
  bool activeWindow() const { return m_activeWindow; }
  void setActiveWindow(bool active) { m_activeWindow = active; }

 private:
  bool m_activeWindow = false;
};

}  // namespace platform
