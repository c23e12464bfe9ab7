// Small helpers the economy forms share: finding and switching parts of a form, writing a label,
// binding a tap, and a dictionary text with one argument.
#pragma once

#include "shell/CompositeFormat.h"
#include "ui/FormWidgets.h"
#include "ui/UILocalization.h"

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

}  // namespace Quorvel::account
