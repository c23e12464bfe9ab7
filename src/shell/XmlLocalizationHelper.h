// The application's dictionary reader: XML dictionaries into localized values.
//
//   <Dictionaries>
//     <Dictionary Language="English">
//       <String Key="Dialog.ConfirmButton" Value="OK" Font="Main" FontSize="32"
//               TextSpacing="0.5" FontStyle="1" />
//     </Dictionary>
//   </Dictionaries>
//
// Only the dictionaries of the current language are read, so one file can carry every language.
// A file with a DOCTYPE, or larger than MaxDictionaryBytes, is refused before it is read.
//
// Installed in a localization component (LocalizationExtension::UseXmlLocalizationHelper), it
// reads into that component and takes its language from it; made for a dictionary, it reads into
// that dictionary; made without either, it reads into LocalizationDictionary::Shared().
#pragma once

#include "shell/LocalizationDictionary.h"

#include "platform/framework/Localization.h"
#include "platform/framework/UserData.h"
#include "platform/patch/PatchHook.h"

#include <any>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace Quorvel {

class XmlLocalizationHelper : public platform::LocalizationHelper {
 public:
  static constexpr std::size_t MaxDictionaryBytes = 16U * 1024U * 1024U;

  explicit XmlLocalizationHelper(LocalizationDictionary& dictionary) : m_Dictionary(&dictionary) {}
  XmlLocalizationHelper() = default;

  // The framework's entry: the data of a text asset is parsed; the bytes of a ".bytes" asset are
  // not text and are refused with the invalid-type warning.
  bool ParseDictionary(const platform::DictionaryData& dictionaryData, const platform::UserData& userData) override;

  // Data of any other type: text (std::string, std::string_view, const char*, also inside a
  // std::any) is parsed; anything else is refused with a warning that names its type.
  template <class T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, platform::DictionaryData>)
  bool ParseDictionary(const T& dictionaryData, const platform::UserData& userData) {
    QV_HOOK(this, dictionaryData, userData);
    if constexpr (std::is_same_v<T, std::any>) {
      return ParseAnyDictionary(dictionaryData, userData);
    } else {
      return ParseAnyDictionary(std::any(dictionaryData), userData);
    }
  }

  // Adds the entries of the current language; true on success. On a failure the parse stops with
  // a warning and returns false; entries added before the failure stay.
  bool ParseDictionary(std::string_view dictionaryText);

 private:
  bool ParseAnyDictionary(const std::any& dictionaryData, const platform::UserData& userData);
  bool ParseInto(LocalizationDictionary& dictionary, std::string_view dictionaryText);

  LocalizationDictionary* m_Dictionary = nullptr;
};

}  // namespace Quorvel
