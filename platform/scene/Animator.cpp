/*
 * Switches child objects on and off by trigger name and keeps a clock for the state last played.
 * Playing a state also fires its trigger, but firing a trigger alone leaves the clock and the
 * current state as they were. The factory function builds the component from layout properties.
 */
#include "platform/scene/Animator.h"

#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Properties.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace platform::scene {

void Animator::setTrigger(std::string_view trigger) {
  m_lastTrigger = std::string(trigger);
  const auto state = states.find(trigger);
  if (state == states.end()) return;
  for (const auto& [name, child] : states) {
    if (child.empty()) continue;
    // Compares child names, not trigger names, so two states that share a child agree: whichever
    // is entered, the child is shown and not hidden again by the other's entry.
    if (SceneObject* shown = object().find(child)) shown->setActive(child == state->second);
  }
}

void Animator::play(std::string_view state, int /*layer*/, float normalizedTime) {
  setTrigger(state);
  m_current = std::string(state);
  const auto length = lengths.find(state);
  // A missing, zero or negative length counts as 1 second, which also keeps normalizedTime from
  // dividing by zero. Both must use the same rule: with length 2, playing from 0.25 sets 0.5
  // seconds, which reads back as 0.25.
  const float seconds = length != lengths.end() && length->second > 0.0F ? length->second : 1.0F;
  m_time = normalizedTime * seconds;
}

float Animator::normalizedTime() const {
  const auto length = lengths.find(m_current);
  const float seconds = length != lengths.end() && length->second > 0.0F ? length->second : 1.0F;
  // Not clamped or wrapped: 3 seconds into a state of length 2 gives 1.5.
  return m_time / seconds;
}

void Animator::update(const UpdateTime& time) { m_time += time.delta; }

void registerAnimatorType() {
  ComponentFactory::registerType("Animator", [](SceneObject& object, const nlohmann::json& p) {
    if (!p.is_null() && !p.is_object()) throw std::invalid_argument("properties: not an object");
    properties::warnUnknown(p.is_null() ? nlohmann::json::object() : p, "Animator", {"states", "lengths"});
    // Values are read into a staged animator first, so a bad one throws before any component is
    // added to the object.
    Animator staged;
    if (p.is_object() && p.contains("states")) {
      const nlohmann::json& states = p["states"];
      if (!states.is_object()) throw std::invalid_argument("states: not an object");
      for (const auto& [trigger, child] : states.items()) staged.states[trigger] = properties::string(child, "states");
    }
    if (p.is_object() && p.contains("lengths")) {
      const nlohmann::json& lengths = p["lengths"];
      if (!lengths.is_object()) throw std::invalid_argument("lengths: not an object");
      for (const auto& [state, seconds] : lengths.items()) staged.lengths[state] = properties::number(seconds, "lengths");
    }
    Animator& added = object.addComponent<Animator>();
    added.states = std::move(staged.states);
    added.lengths = std::move(staged.lengths);
    return true;
  });
}

}  // namespace platform::scene
