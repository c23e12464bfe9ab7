// Dictionary access for the form layer: one localized value (text with its font data) per key,
// from the application's dictionary (LocalizationDictionary::Shared(), which lives in the
// framework's localization component), with its lookup contract ("<NoKey>" followed by the key
// for a missing key).
#pragma once

#include "shell/LocalizationDictionary.h"
#include "shell/LocalizationValueData.h"

#include <string>
#include <string_view>

namespace Quorvel {

class UILocalization {
 public:
  // The value of a key; "<NoKey>" followed by the key when it is missing.
  static LocalizationValueData GetString(std::string_view key);
  static std::string GetText(std::string_view key);
  static bool HasKey(std::string_view key);
  // Adds an entry (the start-up dictionary parse, and tests); false for an empty or known key.
  static bool AddString(std::string_view key, LocalizationValueData value);
  static void RemoveAll();
};

}  // namespace Quorvel
