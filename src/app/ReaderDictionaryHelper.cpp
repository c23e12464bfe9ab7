/*
 * Reduces a dictionary payload, held as text or as raw bytes, to one string view and parses that
 * as XML into the shared dictionary. The owning component's language is set on the dictionary
 * first, so the parse runs with it in place.
 */
#include "app/ReaderDictionaryHelper.h"

#include "shell/LocalizationDictionary.h"
#include "shell/XmlLocalizationHelper.h"

#include "platform/patch/PatchHook.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Quorvel {

bool ReaderDictionaryHelper::ParseDictionary(const platform::DictionaryData& dictionaryData,
                                             const platform::UserData& userData) {
  QV_HOOK(this, dictionaryData, userData);
  const auto* text = std::get_if<std::string_view>(&dictionaryData);
  // Declared outside the branch because dictionaryText may view this buffer until the parse
  // returns.
  std::string converted;
  if (text == nullptr) {
    const auto& bytes = std::get<std::span<const std::byte>>(dictionaryData);
    converted.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  const std::string_view dictionaryText = text != nullptr ? *text : std::string_view(converted);
  if (platform::LocalizationComponent* owner = localization())
    LocalizationDictionary::Shared().SetLanguage(std::string(platform::languageName(owner->language())));
  return XmlLocalizationHelper(LocalizationDictionary::Shared()).ParseDictionary(dictionaryText);
}

}  // namespace Quorvel
