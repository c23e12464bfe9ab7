// Small helpers the economy forms share: finding and switching parts of a form, writing a label,
// binding a tap, a dictionary text with one argument, a toast, a price widget and the button
// statistics.
#pragma once

#include "services/StatisticsSDKManager.h"
#include "shell/CompositeFormat.h"
#include "shell/GameEntry.h"
#include "ui/FormWidgets.h"
#include "ui/RewardItem.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/scene/Image.h"
#include "platform/scene/SceneObject.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace Quorvel::account {

inline void Show(platform::scene::SceneObject* object, bool active) {
  if (object != nullptr && object->activeSelf() != active) object->setActive(active);
}
inline void Show(platform::scene::SceneObject& root, std::string_view path, bool active) { Show(root.find(path), active); }

inline void Write(platform::scene::SceneObject& root, std::string_view path, std::string text) {
  if (ILabelWidget* label = FormWidgets::FindLabel(root, path)) label->SetText(std::move(text));
}
inline std::string Read(platform::scene::SceneObject& root, std::string_view path) {
  ILabelWidget* label = FormWidgets::FindLabel(root, path);
  return label != nullptr ? label->GetText() : std::string();
}

inline void OnTap(platform::scene::SceneObject& root, std::string_view path, std::function<void()> action) {
  if (IClickWidget* click = FormWidgets::FindClick(root, path)) {
    click->RemoveAllClickListeners();
    click->AddClickListener(std::move(action));
  }
}

// The dictionary text of a key formatted with one argument; the bare text when it does not format.
inline std::string Format1(std::string_view key, const FormatArg& argument) {
  const std::array<FormatArg, 1> args{argument};
  const std::string pattern = UILocalization::GetText(key);
  return CompositeFormat::Format(pattern, args).value_or(pattern);
}

// A chapter id is its book id times this plus its number.
inline constexpr int kChapterIdToIndex = 1000;

inline void Click(const std::string& page, const std::string& name, int cardId = -1) {
  if (StatisticsSDKManager* stats = StatisticsSDKManager::Instance()) stats->ClickBtnStatistics(page, name, {}, -1, -1, -1, cardId);
}

inline void SetTexture(platform::scene::SceneObject& root, std::string_view path, platform::scene::TextureRef texture) {
  platform::scene::SceneObject* object = root.find(path);
  if (auto* raw = object != nullptr ? object->getComponent<platform::scene::RawImage>() : nullptr) raw->texture = std::move(texture);
}

inline void Toast(std::string_view key) { UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString(key)); }

inline RewardItem* PriceWidget(platform::scene::SceneObject& root, std::string_view path) {
  platform::scene::SceneObject* price = root.find(path);
  if (price == nullptr) return nullptr;
  auto& item = price->getOrAddComponent<RewardItem>();
  item.numTxt.set(price->find("Num"));
  item.iconImg.set(price->find("Icon"));
  return &item;
}

inline void ClearChildren(platform::scene::SceneObject* content) {
  if (content == nullptr) return;
  while (!content->childCount() == 0) content->destroyChild(content->child(content->childCount() - 1));
}

}  // namespace Quorvel::account
