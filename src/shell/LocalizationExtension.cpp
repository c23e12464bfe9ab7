#include "shell/LocalizationExtension.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "shell/AssetUtility.h"

namespace Quorvel {

bool LocalizationExtension::LoadDictionary(platform::LocalizationComponent* localizationComponent,
                                           const std::string& dictionaryName, bool fromBytes,
                                           const platform::UserData& userData) {
  QV_HOOK(localizationComponent, dictionaryName, fromBytes, userData);
  if (dictionaryName.empty()) {
    platform::log::warning("Dictionary name is invalid.");
    return false;
  }
  if (localizationComponent == nullptr) {
    platform::log::error("Dictionary '" + dictionaryName + "' can not be loaded: there is no localization component.");
    return false;
  }
  localizationComponent->loadDictionary(AssetUtility::GetDictionaryAsset(dictionaryName, fromBytes), 100, userData);
  return true;
}

}  // namespace Quorvel
