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
    if (SceneObject* shown = object().find(child)) shown->setActive(child == state->second);
  }
}

void registerAnimatorType() {
  ComponentFactory::registerType("Animator", [](SceneObject& object, const nlohmann::json& p) {
    if (!p.is_null() && !p.is_object()) throw std::invalid_argument("properties: not an object");
    properties::warnUnknown(p.is_null() ? nlohmann::json::object() : p, "Animator", {"states"});
    Animator staged;
    if (p.is_object() && p.contains("states")) {
      const nlohmann::json& states = p["states"];
      if (!states.is_object()) throw std::invalid_argument("states: not an object");
      for (const auto& [trigger, child] : states.items()) staged.states[trigger] = properties::string(child, "states");
    }
    object.addComponent<Animator>().states = std::move(staged.states);
    return true;
  });
}

}  // namespace platform::scene
