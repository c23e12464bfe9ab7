// Component types by name, so object templates (form layouts) can be described as data.
// Each component type registers a maker that adds it to an object and applies its properties.
#pragma once

#include "platform/scene/SceneObject.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::scene {

class ComponentFactory {
 public:
  // Adds the component to the object and applies the JSON properties; answers false (with a
  // logged error) when a property is malformed.
  using Maker = std::function<bool(SceneObject& object, const nlohmann::json& properties)>;

  static void registerType(std::string typeName, Maker maker);
  static bool has(std::string_view typeName);
  // Adds a component of the named type; unknown names are logged and answered false.
  static bool add(SceneObject& object, std::string_view typeName, const nlohmann::json& properties);
  static std::vector<std::string> typeNames();
};

}  // namespace platform::scene
