/*
 * Fills labels from the dictionary in three variants that share one path: awake finds the label
 * port of its own object, looks up the key and applies the text or font settings it accepts. The
 * variants differ in which values count as unset and in how they report problems. RegisterTypes
 * connects them to the component factory, which hands over the key and flags from the layout;
 * awake does nothing useful until the key is set.
 */
#include "ui/LocalizationLabels.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/ComponentFactory.h"
#include "ui/FormWidgets.h"
#include "ui/GuiForm.h"
#include "ui/UILocalization.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace Quorvel {

namespace {

constexpr std::string_view kNoKey = "<NoKey>";

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool startsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

template <class T>
bool readText(const nlohmann::json& properties, const char* key, T& out) {
  // A missing property is no error: out keeps its default. Only a value of the wrong type returns
  // false.
  if (!properties.is_object() || !properties.contains(key)) return true;
  if (!properties.at(key).is_string()) return false;
  out = properties.at(key).get<std::string>();
  return true;
}

bool readFlag(const nlohmann::json& properties, const char* key, bool& out) {
  if (!properties.is_object() || !properties.contains(key)) return true;
  if (!properties.at(key).is_boolean()) return false;
  out = properties.at(key).get<bool>();
  return true;
}

}  // namespace

void LocalizationText::awake() {
  QV_HOOK(this);
  if (LocalizationKey.empty()) return;
  try {
    ILabelWidget* label = FormWidgets::LabelOf(&object());
    if (label == nullptr) return;
    const LocalizationValueData value = UILocalization::GetString(LocalizationKey);
    // Comes before the check of the text, so the font settings are applied even when the entry has
    // no usable text.
    if (IgnoreText) {
      FormWidgets::ApplyFontData(*label, value.GetFont(), value.GetFontSize(), value.GetFontStyle(),
                                 value.GetTextSpacing());
      return;
    }
    // Without a usable text the label is left wholly as designed, font included.
    if (value.GetValue().empty() || startsWith(value.GetValue(), kNoKey)) return;
    label->SetText(value.GetValue());
    FormWidgets::ApplyFontData(*label, value.GetFont(), value.GetFontSize(), value.GetFontStyle(),
                               value.GetTextSpacing());
  } catch (const std::exception&) {
    // The label keeps its designed text.
  }
}

void RichTextLocalizationEx::awake() {
  QV_HOOK(this);
  if (mKey.empty()) {
    platform::log::warning("LocalizationKey is null  " + object().path());
    return;
  }
  try {
    ILabelWidget* label = FormWidgets::LabelOf(&object());
    if (label == nullptr) return;
    const LocalizationValueData value = UILocalization::GetString(mKey);
    if (!value.GetFont().empty()) {
      // The current font stays when the entry names none or the named one cannot be had.
      if (UIFont font = GuiForm::GetRichTextFont(value.GetFont())) label->SetFont(font);
    }
    if (!IgnoreText && !value.GetValue().empty()) label->SetText(value.GetValue());
    // Zero or less means unset for size, spacing and style here, so a style of 0 does not reset a
    // designed style.
    if (value.GetFontSize() > 0) label->SetFontSize(value.GetFontSize());
    if (value.GetTextSpacing() > 0.0F) label->SetSpacing(value.GetTextSpacing());
    if (value.GetFontStyle() > 0) label->SetFontStyle(value.GetFontStyle());
  } catch (const std::exception& e) {
    platform::log::error("  LocalizationKey:" + mKey + "   " + e.what());
  }
}

void TextChangeFontByLanguage::awake() {
  QV_HOOK(this);
  if (m_key.empty()) {
    platform::log::warning("LocalizationKey is null  " + object().path());
    return;
  }
  try {
    ILabelWidget* label = FormWidgets::LabelOf(&object());
    if (label == nullptr) return;
    const LocalizationValueData value = UILocalization::GetString(m_key);
    // Unlike in the rich-text variant, the font is set without checking that the entry names one.
    label->SetFont(GuiForm::GetFont(value.GetFont()));
    if (value.GetFontSize() > 0) label->SetFontSize(value.GetFontSize());
    const float spacing = value.GetTextSpacing();
    // A spacing of 0 is passed on only to a label that already has a spacing effect, where it
    // replaces the old value. A negative spacing is ignored.
    if (spacing > 0.0F || (spacing == 0.0F && label->HasSpacingEffect())) label->SetSpacing(spacing);
    // Style 0 is accepted here; values outside 0 to 3 leave the label's style alone.
    if (value.GetFontStyle() >= 0 && value.GetFontStyle() <= 3) label->SetFontStyle(value.GetFontStyle());
  } catch (const std::exception& e) {
    platform::log::error("  LocalizationKey:" + m_key + "   " + e.what());
  }
}

void LocalizationLabels::RegisterTypes() {
  QV_HOOK();
  using platform::scene::ComponentFactory;
  using platform::scene::SceneObject;
  ComponentFactory::registerType("LocalizationText", [](SceneObject& object, const nlohmann::json& properties) {
    auto& c = object.addComponent<LocalizationText>();
    // The component is added before its properties are read. A key of the wrong type ends the &&
    // early, so IgnoreText is then not read and the factory gets false.
    return readText(properties, "LocalizationKey", c.LocalizationKey) && readFlag(properties, "IgnoreText", c.IgnoreText);
  });
  ComponentFactory::registerType("RichTextLocalizationEx", [](SceneObject& object, const nlohmann::json& properties) {
    auto& c = object.addComponent<RichTextLocalizationEx>();
    return readText(properties, "mKey", c.mKey) && readFlag(properties, "IgnoreText", c.IgnoreText);
  });
  ComponentFactory::registerType("TextChangeFontByLanguage", [](SceneObject& object, const nlohmann::json& properties) {
    auto& c = object.addComponent<TextChangeFontByLanguage>();
    return readText(properties, "m_key", c.m_key);
  });
}

}  // namespace Quorvel
