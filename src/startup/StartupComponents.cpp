#include "startup/StartupComponents.h"

#include "platform/core/Log.h"
#include "platform/framework/Component.h"
#include "platform/patch/PatchHook.h"

#include <string>

namespace Quorvel {

platform::ConfigComponent* StartupComponents::Config() {
  QV_HOOK();
  return platform::ComponentRegistry::global().get<platform::ConfigComponent>();
}

platform::SceneComponent* StartupComponents::Scene() {
  QV_HOOK();
  return platform::ComponentRegistry::global().get<platform::SceneComponent>();
}

int StartupComponents::GetConfigInt(std::string_view key, int fallback) {
  QV_HOOK(key, fallback);
  platform::ConfigComponent* config = Config();
  std::optional<int> value = config != nullptr ? config->getInt(key) : std::nullopt;
  if (!value) {
    platform::log::warning("Config '" + std::string(key) + "' is missing; " + std::to_string(fallback) + " is used.");
    return fallback;
  }
  return *value;
}

}  // namespace Quorvel
