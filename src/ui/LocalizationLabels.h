// Labels that fill themselves from the dictionary when they wake: their key and flags are
// design values of the form layouts. Each acts on the label port of its own object.
//
//   LocalizationText         (properties LocalizationKey, IgnoreText): plain labels
//   RichTextLocalizationEx   (properties mKey, IgnoreText): rich-text labels
//   TextChangeFontByLanguage (property m_key): only the font settings of a plain label
#pragma once

#include "platform/scene/SceneObject.h"

#include <string>

namespace Quorvel {

class LocalizationText : public platform::scene::CopyableComponent<LocalizationText> {
 public:
  std::string LocalizationKey;
  bool IgnoreText = false;
  LocalizationText() = default;
  LocalizationText(const LocalizationText& other)
      : CopyableComponent(other), LocalizationKey(other.LocalizationKey), IgnoreText(other.IgnoreText) {}

 protected:
  void awake() override;
};

class RichTextLocalizationEx : public platform::scene::CopyableComponent<RichTextLocalizationEx> {
 public:
  std::string mKey;
  bool IgnoreText = false;
  RichTextLocalizationEx() = default;
  RichTextLocalizationEx(const RichTextLocalizationEx& other)
      : CopyableComponent(other), mKey(other.mKey), IgnoreText(other.IgnoreText) {}

 protected:
  void awake() override;
};

class TextChangeFontByLanguage : public platform::scene::CopyableComponent<TextChangeFontByLanguage> {
 public:
  std::string m_key;
  TextChangeFontByLanguage() = default;
  TextChangeFontByLanguage(const TextChangeFontByLanguage& other) : CopyableComponent(other), m_key(other.m_key) {}

 protected:
  void awake() override;
};

class LocalizationLabels {
 public:
  // Registers the three behaviours in the component factory.
  static void RegisterTypes();
};

}  // namespace Quorvel
