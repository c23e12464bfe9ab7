// The run's dictionary: dotted keys to localized values for the current language, one entry per
// key. It holds what the framework's localization component will hold once it exists, with the
// same lookup contract, so that the component can take the map over unchanged.
#pragma once

#include "shell/CompositeFormat.h"
#include "shell/LocalizationValueData.h"

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace Quorvel {

class LocalizationDictionary {
 public:
  // The one dictionary of the run.
  static LocalizationDictionary& Shared();

  // The current language by its enumeration name ("English", "ChineseSimplified", ...).
  const std::string& GetLanguage() const;
  void SetLanguage(std::string language);

  bool HasRawString(std::string_view key) const;
  // Refuses an empty key and a key it already holds (false); the held entry stays.
  bool AddRawString(std::string_view key, LocalizationValueData value);
  std::size_t GetDictionaryCount() const;
  // Forgets every entry (a restart for another language, and tests).
  void RemoveAllRawStrings();

  // The stored value itself, shared by every lookup of the key; "<NoKey>" + key when the key is
  // missing. An empty key is the caller's error: it is logged as "Key is invalid." and gives the
  // missing-key value.
  const LocalizationValueData& GetString(std::string_view key) const;
  // The stored text formatted with the arguments, as a new value (see SetValue); "<NoKey>" + key
  // when the key is missing, "<Error>" + key when the format fails.
  LocalizationValueData GetString(std::string_view key, std::span<const FormatArg> args) const;

 private:
  std::string m_Language = "English";
  std::map<std::string, LocalizationValueData, std::less<>> m_Dictionary;
};

}  // namespace Quorvel
