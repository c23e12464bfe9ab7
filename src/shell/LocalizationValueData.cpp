/*
 * Holds one localized text with its drawing metrics, plus the shared objects that stand in for
 * missing or badly formatted entries. Both fallbacks write into the single DefaultShowValue
 * object, so each call replaces the text of the one before. The default font name is copied into
 * the shared values when they are first built, so a later SetDefaultFontName does not reach them.
 */
#include "shell/LocalizationValueData.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

namespace {

// Built at first use, so the name can be read or set even during another file's static
// initialization.
std::string& defaultFontName() {
  static std::string name;
  return name;
}

LocalizationValueData makeDefault() {
  return LocalizationValueData(std::string(), defaultFontName(), -1, 0.0F, -1);
}

}  // namespace

const std::string& LocalizationValueData::GetValue() const {
  QV_HOOK(this);
  return m_Value;
}

void LocalizationValueData::SetValueText(std::string value) {
  QV_HOOK(this, value);
  m_Value = std::move(value);
}

const std::string& LocalizationValueData::GetFont() const {
  QV_HOOK(this);
  return m_Font;
}

void LocalizationValueData::SetFont(std::string font) {
  QV_HOOK(this, font);
  m_Font = std::move(font);
}

int LocalizationValueData::GetFontSize() const {
  QV_HOOK(this);
  return m_FontSize;
}

void LocalizationValueData::SetFontSize(int fontSize) {
  QV_HOOK(this, fontSize);
  m_FontSize = fontSize;
}

int LocalizationValueData::GetFontStyle() const {
  QV_HOOK(this);
  return m_FontStyle;
}

void LocalizationValueData::SetFontStyle(int fontStyle) {
  QV_HOOK(this, fontStyle);
  m_FontStyle = fontStyle;
}

float LocalizationValueData::GetTextSpacing() const {
  QV_HOOK(this);
  return m_TextSpacing;
}

void LocalizationValueData::SetTextSpacing(float textSpacing) {
  QV_HOOK(this, textSpacing);
  m_TextSpacing = textSpacing;
}

LocalizationValueData LocalizationValueData::SetValue(std::string value) const {
  QV_HOOK(this, value);
  return LocalizationValueData(std::move(value), m_Font, m_FontSize, m_TextSpacing, -1);
}

const std::string& LocalizationValueData::GetDefaultFontName() {
  QV_HOOK();
  return defaultFontName();
}

void LocalizationValueData::SetDefaultFontName(std::string fontName) {
  QV_HOOK(fontName);
  defaultFontName() = std::move(fontName);
}

LocalizationValueData& LocalizationValueData::DefaultValue() {
  QV_HOOK();
  static LocalizationValueData value = makeDefault();
  return value;
}

// Separate from DefaultValue, so that writing a fallback text leaves that one's text alone.
LocalizationValueData& LocalizationValueData::DefaultShowValue() {
  QV_HOOK();
  static LocalizationValueData value = makeDefault();
  return value;
}

LocalizationValueData& LocalizationValueData::GetDefaultValue(std::string_view key) {
  QV_HOOK(key);
  LocalizationValueData& value = DefaultShowValue();
  // The new text is complete before it is assigned, so key may even view the old text of this same
  // object.
  value.m_Value = "<NoKey>" + std::string(key);
  return value;
}

LocalizationValueData& LocalizationValueData::GetDefaultErrorValue(std::string_view key) {
  QV_HOOK(key);
  LocalizationValueData& value = DefaultShowValue();
  value.m_Value = "<Error>" + std::string(key);
  return value;
}

}  // namespace Quorvel
