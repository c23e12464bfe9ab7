// Small helpers the check-in, sign-in and task views share: switching parts, writing labels,
// colouring images and labels, canvas alpha, button state, a dictionary text with arguments, and
// loading an icon into an image for a binding that may have moved on meanwhile.
#pragma once

#include "shell/CompositeFormat.h"
#include "ui/AssetLoaders.h"
#include "ui/DateTime.h"
#include "ui/FormWidgets.h"
#include "ui/GoodsExtension.h"
#include "ui/GuiForm.h"
#include "ui/UILocalization.h"

#include "platform/scene/Canvas.h"
#include "platform/scene/SceneObject.h"
#include "platform/widgets/Button.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvel::checkin {

using platform::scene::SceneObject;

inline void Show(SceneObject* object, bool active) {
  if (object != nullptr && object->activeSelf() != active) object->setActive(active);
}
inline void Show(SceneObject& root, std::string_view path, bool active) { Show(root.find(path), active); }

inline void Write(SceneObject* object, std::string text) {
  if (ILabelWidget* label = FormWidgets::LabelOf(object)) label->SetText(std::move(text));
}
inline void Write(SceneObject& root, std::string_view path, std::string text) {
  if (ILabelWidget* label = FormWidgets::FindLabel(root, path)) label->SetText(std::move(text));
}
inline std::string Read(SceneObject& root, std::string_view path) {
  ILabelWidget* label = FormWidgets::FindLabel(root, path);
  return label != nullptr ? label->GetText() : std::string();
}
inline void TextColor(SceneObject& root, std::string_view path, platform::scene::Color color) {
  if (ILabelWidget* label = FormWidgets::FindLabel(root, path)) label->SetColor(color);
}
inline void ImageColor(SceneObject& root, std::string_view path, platform::scene::Color color) {
  if (IImageWidget* image = FormWidgets::FindImage(root, path)) image->SetColor(color);
}
inline void Alpha(SceneObject& object, float alpha) {
  object.getOrAddComponent<platform::scene::CanvasGroup>().alpha = alpha;
}
inline void OnTap(SceneObject& root, std::string_view path, std::function<void()> action) {
  if (IClickWidget* click = FormWidgets::FindClick(root, path)) {
    click->RemoveAllClickListeners();
    click->AddClickListener(std::move(action));
  }
}
inline void Interactable(SceneObject& root, std::string_view path, bool on) {
  if (SceneObject* object = root.find(path))
    if (auto* button = object->getComponent<platform::widgets::Button>()) button->setInteractable(on);
}

// An #RRGGBBAA colour.
constexpr platform::scene::Color Hex(unsigned rgba) {
  return {static_cast<float>((rgba >> 24) & 0xFF) / 255.0F, static_cast<float>((rgba >> 16) & 0xFF) / 255.0F,
          static_cast<float>((rgba >> 8) & 0xFF) / 255.0F, static_cast<float>(rgba & 0xFF) / 255.0F};
}

// The dictionary text of a key formatted with the arguments; the bare text when it does not format.
inline std::string Localized(std::string_view key, std::vector<FormatArg> args = {}) {
  const std::string pattern = UILocalization::GetText(key);
  if (args.empty()) return pattern;
  return CompositeFormat::Format(pattern, args).value_or(pattern);
}
inline std::string FormatText(std::string_view pattern, std::vector<FormatArg> args) {
  return CompositeFormat::Format(pattern, args).value_or(std::string(pattern));
}

// Loads a sprite by asset path into the image at path below root; a later call for the same
// binding counter wins, an earlier one that finishes late is dropped.
inline void LoadSprite(SpriteLoaderBehaviour& owner, SceneObject& root, std::string_view path,
                       const std::string& assetPath, const int* binding) {
  IImageWidget* image = FormWidgets::FindImage(root, path);
  SpriteLoader* loader = owner.GetSpriteLoader();
  if (image == nullptr || loader == nullptr || assetPath.empty()) return;
  const int expected = binding != nullptr ? *binding : 0;
  loader->LoadSprite(assetPath, [image, binding, expected](const std::string& spriteName) {
    if (binding != nullptr && *binding != expected) return;
    image->SetSprite(spriteName);
  });
}

// The day of the year (1 to 366) of a date and time.
inline int DayOfYear(const DateTime& time) {
  const std::chrono::year_month_day date = time.Date();
  const std::chrono::sys_days first{date.year() / std::chrono::January / 1};
  return static_cast<int>((std::chrono::sys_days{date} - first).count()) + 1;
}

// The icon of a reward id (normal, grey, ...; the several-pieces picture with many) into the
// image at path, turned as goods are when turned is set.
inline void LoadRewardIcon(SpriteLoaderBehaviour& owner, SceneObject& root, std::string_view path, int rewardId,
                           GoodsIconType type, bool many, const int* binding, bool turned = false) {
  LoadSprite(owner, root, path, GoodsExtension::GetGoodsOrCoinSpritePath(rewardId, type, many), binding);
  if (turned) SpriteLoader::SetGoodsRotation(rewardId, FormWidgets::FindImage(root, path));
}

}  // namespace Quorvel::checkin
