// The framework's configuration and scene components as the start-up procedures reach them:
// through the component registry until the entry object's table lists them.
#pragma once

#include "platform/framework/Config.h"
#include "platform/framework/SceneComponent.h"

#include <string_view>

namespace Quorvel {

class StartupComponents {
 public:
  static platform::ConfigComponent* Config();
  static platform::SceneComponent* Scene();
  // An integer configuration value; the fallback (logged) when it is missing.
  static int GetConfigInt(std::string_view key, int fallback);
};

}  // namespace Quorvel
