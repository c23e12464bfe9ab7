/*
 * Keeps makers in one map by type name and runs the matching one to put a component on an object.
 * A std::exception thrown by a maker ends in add as a logged error and false, so makers may throw
 * on bad properties.
 */
#include "platform/scene/ComponentFactory.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <map>

namespace platform::scene {

namespace {
std::map<std::string, ComponentFactory::Maker, std::less<>>& makers() {
  // Built on first use, so types can register during static initialisation; std::less<> lets find
  // take a string_view directly.
  static std::map<std::string, ComponentFactory::Maker, std::less<>> m;
  return m;
}
}  // namespace

void ComponentFactory::registerType(std::string typeName, Maker maker) {
  makers()[std::move(typeName)] = std::move(maker);
}

bool ComponentFactory::has(std::string_view typeName) { return makers().find(typeName) != makers().end(); }

bool ComponentFactory::add(SceneObject& object, std::string_view typeName, const nlohmann::json& properties) {
  auto it = makers().find(typeName);
  if (it == makers().end()) {
    log::error("layout: unknown component type " + std::string(typeName) + " on " + object.path());
    return false;
  }
  try {
    return it->second(object, properties);
  } catch (const std::exception& e) {
    log::error("layout: bad properties of " + std::string(typeName) + " on " + object.path() + ": " + e.what());
    return false;
  }
}

std::vector<std::string> ComponentFactory::typeNames() {
  std::vector<std::string> names;
  for (const auto& [name, maker] : makers()) names.push_back(name);
  return names;
}

}  // namespace platform::scene
