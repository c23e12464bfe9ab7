// Loading the packaged configuration lists ("Assets/GameMain/Configs/<name>.txt") into the
// framework's config component, and reading their values.
#pragma once

#include "platform/framework/Config.h"
#include "platform/framework/UserData.h"

#include <string>

namespace Quorvel {

class ConfigExtension {
 public:
  // Starts the load at priority 100; the end comes through the config component's load events.
  // False, with the warning "Config name is invalid.", for an empty name; false (logged) without
  // a config component.
  static bool LoadConfig(platform::ConfigComponent* configComponent, const std::string& configName, bool fromBytes,
                         const platform::UserData& userData);
};

}  // namespace Quorvel
