// A small animator: named triggers switch it between states, each state showing one named child
// of the animator's object (or none) and hiding the other state children. Enough for badges and
// toggled looks; there are no blend trees or timed transitions. A state can also be played
// from its start: it then runs for its length (1 s unless "lengths" says otherwise) and its
// normalised time (0 at the start, 1 at the end) grows with the frame time while the animator is
// enabled.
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

  // Seconds a state runs when played (1 when not given).
  std::map<std::string, float, std::less<>> lengths;
  // Plays a state (a trigger name) from a normalised time; layer 0 is the only layer.
  void play(std::string_view state, int layer = 0, float normalizedTime = 0.0F);
  // The state last played, and how far it has run (its time over its length).
  const std::string& currentState() const { return m_current; }
  float normalizedTime() const;

 protected:
  void update(const UpdateTime& time) override;

 private:
  std::string m_lastTrigger;
  std::string m_current;
  float m_time = 0.0F;
};

void registerAnimatorType();

}  // namespace platform::scene
