// Loading a dictionary of the current language
// ("Assets/GameMain/Localization/<language>/Dictionaries/<name>.xml") through the framework's
// localization component, which parses it with the application's dictionary helper.
#pragma once

#include "platform/framework/Localization.h"
#include "platform/framework/UserData.h"

#include <string>

namespace Quorvel {

class LocalizationExtension {
 public:
  // Starts the load at priority 100; the end comes through the localization component's load
  // events. False, with the warning "Dictionary name is invalid.", for an empty name; false
  // (logged) without a localization component.
  static bool LoadDictionary(platform::LocalizationComponent* localizationComponent, const std::string& dictionaryName,
                             bool fromBytes, const platform::UserData& userData);
};

}  // namespace Quorvel
