/*
 * Checks the configuration name, then the component, turns the name into its asset path and hands
 * that to the config component; true means only that the load was requested.
 */
#include "story/ConfigExtension.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "shell/AssetUtility.h"

namespace Quorvel {

bool ConfigExtension::LoadConfig(platform::ConfigComponent* configComponent, const std::string& configName,
                                 bool fromBytes, const platform::UserData& userData) {
  QV_HOOK(configComponent, configName, fromBytes, userData);
  if (configName.empty()) {
    platform::log::warning("Config name is invalid.");
    return false;
  }
  // Tested after the name, so an empty name with a null component gives the warning above and not
  // this error.
  if (configComponent == nullptr) {
    platform::log::error("Config '" + configName + "' can not be loaded: there is no config component.");
    return false;
  }
  configComponent->loadConfig(AssetUtility::GetConfigAsset(configName, fromBytes), 100, userData);
  return true;
}

}  // namespace Quorvel
