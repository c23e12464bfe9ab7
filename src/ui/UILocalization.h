// Dictionary access for the form layer: one localized value (text with its font data) per key.
//
// The run's dictionary and its value class come with the dictionary reader; until that reader
// is part of the build this header carries a small value class and map of its own with the same
// lookup contract ("<NoKey>" followed by the key for a missing key).
#pragma once

#include <string>
#include <string_view>

#if __has_include("shell/LocalizationDictionary.h")
#include "shell/LocalizationDictionary.h"
#include "shell/LocalizationValueData.h"
#define QUORVEL_UI_HAS_DICTIONARY 1
#else
#define QUORVEL_UI_HAS_DICTIONARY 0
#include <utility>

namespace Quorvel {

class LocalizationValueData {
 public:
  LocalizationValueData() = default;
  LocalizationValueData(std::string value, std::string font, int fontSize, float textSpacing, int fontStyle)
      : m_Value(std::move(value)),
        m_Font(std::move(font)),
        m_FontSize(fontSize),
        m_TextSpacing(textSpacing),
        m_FontStyle(fontStyle) {}

  const std::string& GetValue() const { return m_Value; }
  void SetValueText(std::string value) { m_Value = std::move(value); }
  const std::string& GetFont() const { return m_Font; }
  int GetFontSize() const { return m_FontSize; }
  int GetFontStyle() const { return m_FontStyle; }
  float GetTextSpacing() const { return m_TextSpacing; }
  LocalizationValueData SetValue(std::string value) const {
    return LocalizationValueData(std::move(value), m_Font, m_FontSize, m_TextSpacing, -1);
  }
  static const std::string& GetDefaultFontName() { return DefaultFontName(); }
  static void SetDefaultFontName(std::string fontName) { DefaultFontName() = std::move(fontName); }

 private:
  static std::string& DefaultFontName() {
    static std::string name;
    return name;
  }
  std::string m_Value;
  std::string m_Font;
  int m_FontSize = -1;
  float m_TextSpacing = 0.0F;
  int m_FontStyle = -1;
};

}  // namespace Quorvel
#endif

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
