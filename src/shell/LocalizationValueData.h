// One localized value of a dictionary: the text together with the font, size, style and spacing
// to draw it with, so that every language can bring its own fonts and metrics.
#pragma once

#include "platform/framework/Localization.h"

#include <string>
#include <string_view>
#include <utility>

namespace Quorvel {

// The framework's localization component holds one shared instance of it per key.
class LocalizationValueData : public platform::LocalizedValue {
 public:
  LocalizationValueData() = default;
  LocalizationValueData(std::string value, std::string font, int fontSize, float textSpacing,
                        int fontStyle)
      : m_Value(std::move(value)),
        m_Font(std::move(font)),
        m_FontSize(fontSize),
        m_TextSpacing(textSpacing),
        m_FontStyle(fontStyle) {}

  const std::string& GetValue() const;
  void SetValueText(std::string value);
  const std::string& GetFont() const;
  void SetFont(std::string font);
  // 0 or less keeps the label's own size.
  int GetFontSize() const;
  void SetFontSize(int fontSize);
  // -1 keeps the label's own style.
  int GetFontStyle() const;
  void SetFontStyle(int fontStyle);
  // Letter spacing on plain labels, word spacing on rich-text labels; 0 means none.
  float GetTextSpacing() const;
  void SetTextSpacing(float textSpacing);

  // A new value with the given text and this value's font, size and spacing; the style is not
  // carried over (-1).
  LocalizationValueData SetValue(std::string value) const;

  // The default font name of the current language; empty until the preload sets it.
  static const std::string& GetDefaultFontName();
  static void SetDefaultFontName(std::string fontName);

  // The shared default value: empty text in the default font of the moment it was first read.
  static LocalizationValueData& DefaultValue();
  // The shared value that the two fallbacks below overwrite. Callers use a fallback at once and
  // keep only its text: the next fallback lookup overwrites it.
  static LocalizationValueData& DefaultShowValue();
  // "<NoKey>" followed by the key, in the shared default show value.
  static LocalizationValueData& GetDefaultValue(std::string_view key);
  // "<Error>" followed by the key, in the shared default show value.
  static LocalizationValueData& GetDefaultErrorValue(std::string_view key);

 private:
  std::string m_Value;
  std::string m_Font;
  int m_FontSize = -1;
  float m_TextSpacing = 0.0F;
  int m_FontStyle = -1;
};

}  // namespace Quorvel
