// The localization component's dictionary reader: the application's XML dictionaries, read into
// the shared dictionary for the component's current language.
//
//   localization->setHelper(std::make_unique<ReaderDictionaryHelper>());
#pragma once

#include "platform/framework/Localization.h"

namespace Quorvel {

class ReaderDictionaryHelper : public platform::LocalizationHelper {
 public:
  // The dictionary's text, or its bytes read as text.
  bool ParseDictionary(const platform::DictionaryData& dictionaryData, const platform::UserData& userData) override;
};

}  // namespace Quorvel
