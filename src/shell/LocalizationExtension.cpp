/*
 * Gives a localization component its XML reader and asks it to load dictionary assets by name.
 * Neither method keeps state; both work on the component passed in.
 */
#include "shell/LocalizationExtension.h"

#include "shell/AssetUtility.h"
#include "shell/Constant.h"
#include "shell/XmlLocalizationHelper.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <memory>
#include <string>
#include <typeinfo>

namespace Quorvel {

// The check compares the exact run-time type, so even a helper derived from the placeholder counts
// as installed. A repeated call changes nothing, because XmlLocalizationHelper no longer matches.
void LocalizationExtension::UseXmlLocalizationHelper(platform::LocalizationComponent& localizationComponent) {
  QV_HOOK(localizationComponent);
  const platform::LocalizationHelper& current = localizationComponent.helper();
  // Only the framework's own placeholder is replaced: a helper someone installed stays.
  if (typeid(current) != typeid(platform::LocalizationHelper)) return;
  localizationComponent.setHelper(std::make_unique<XmlLocalizationHelper>());
}

bool LocalizationExtension::LoadDictionary(platform::LocalizationComponent* localizationComponent,
                                           std::string_view dictionaryName, bool fromBytes,
                                           const platform::UserData& userData) {
  QV_HOOK(localizationComponent, dictionaryName, fromBytes, userData);
  // Checked before the component, so an empty name gives the warning even when the component is
  // null too.
  if (dictionaryName.empty()) {
    platform::log::warning("Dictionary name is invalid.");
    return false;
  }
  if (localizationComponent == nullptr) {
    platform::log::error("Dictionary '" + std::string(dictionaryName) +
                         "' can not be loaded: there is no localization component.");
    return false;
  }
  localizationComponent->loadDictionary(AssetUtility::GetDictionaryAsset(dictionaryName, fromBytes),
                                        Constant::AssetPriority::DictionaryAsset, userData);
  // True means only that the load was requested; its outcome comes later with the event.
  return true;
}

}  // namespace Quorvel
