// A small animator: named triggers switch it between states, each state showing one named child
// of the animator's object (or none) and hiding the other state children. Enough for badges and
// toggled looks; there are no blend trees or timed transitions.
//
//   Layout: {"type": "Animator", "properties": {"states": {"SetAnimation": "Pulse", "SetNormal": ""}}}
//   animator.setTrigger("SetAnimation");   // shows child "Pulse", hides the other state children
#pragma once

#include "platform/scene/Cloneable.h"
#include "platform/scene/SceneObject.h"

#include <map>
#include <string>
#include <string_view>

namespace platform::scene {

class Animator : public CopyableComponent<Animator> {
 public:
  // Trigger name to the child shown in its state ("" shows none).
  std::map<std::string, std::string, std::less<>> states;

  // Enters the trigger's state; an unknown trigger is remembered but changes nothing shown.
  void setTrigger(std::string_view trigger);
  const std::string& lastTrigger() const { return m_lastTrigger; }

 private:
  std::string m_lastTrigger;
};

void registerAnimatorType();

}  // namespace platform::scene
