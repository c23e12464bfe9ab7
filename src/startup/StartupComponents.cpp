#include "startup/StartupComponents.h"

#include "shell/GameEntry.h"

#include "platform/core/Log.h"
#include "platform/framework/Config.h"
#include "platform/patch/PatchHook.h"

#include <string>

namespace Quorvel {

int StartupComponents::GetConfigInt(std::string_view key, int fallback) {
  QV_HOOK(key, fallback);
  platform::ConfigComponent* config = GameEntry::Config();
  std::optional<int> value = config != nullptr ? config->getInt(key) : std::nullopt;
  if (!value) {
    platform::log::warning("Config '" + std::string(key) + "' is missing; " + std::to_string(fallback) + " is used.");
    return fallback;
  }
  return *value;
}

}  // namespace Quorvel
