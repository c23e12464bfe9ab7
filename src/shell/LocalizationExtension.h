// The application's use of the framework's localization component: which reader it parses
// dictionaries with, and the loading of dictionary assets of the current language.
#pragma once

#include "platform/framework/Localization.h"
#include "platform/framework/UserData.h"

#include <string_view>

namespace Quorvel {

class LocalizationExtension {
 public:
  // Makes the component read dictionaries through XmlLocalizationHelper, into the component
  // itself and for its current language. A component that already has an application helper
  // keeps it. The entry object does this for the application's component when it starts.
  static void UseXmlLocalizationHelper(platform::LocalizationComponent& localizationComponent);

  // Loads the dictionary asset of that name for the current language (a ".bytes" asset when
  // fromBytes is set, else an ".xml" one) with the dictionary load priority; the end arrives as
  // the framework's load-dictionary success or failure event. An empty name warns "Dictionary
  // name is invalid." and loads nothing; false then, and without a component (logged).
  static bool LoadDictionary(platform::LocalizationComponent* localizationComponent, std::string_view dictionaryName,
                             bool fromBytes, const platform::UserData& userData);
};

}  // namespace Quorvel
