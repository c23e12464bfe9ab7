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
#pragma once

#include "shell/LocalizationDictionary.h"

#include <any>
#include <cstddef>
#include <string_view>

namespace Quorvel {

class XmlLocalizationHelper {
 public:
  static constexpr std::size_t MaxDictionaryBytes = 16U * 1024U * 1024U;

  explicit XmlLocalizationHelper(LocalizationDictionary& dictionary) : m_Dictionary(&dictionary) {}
  XmlLocalizationHelper() : XmlLocalizationHelper(LocalizationDictionary::Shared()) {}

  // Adds the entries of the current language to the dictionary; true on success. The data must be
  // text (std::string, std::string_view or const char*). On a failure the parse stops with a
  // warning and returns false; entries added before the failure stay.
  bool ParseDictionary(const std::any& dictionaryData, const std::any& userData);
  bool ParseDictionary(std::string_view dictionaryText);

 private:
  LocalizationDictionary* m_Dictionary;
};

}  // namespace Quorvel
