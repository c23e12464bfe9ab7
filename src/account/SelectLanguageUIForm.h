// The language list (form 169): one toggle per language, named by the language's enumerator
// name; the stored language is ticked and moved to the top. Confirm stores a changed language
// and restarts the reader, after which every text and request follows it; confirming the
// stored language only closes the list.
//
//   SelectLanguageUIForm::OpenForm();
//
// Layout bindings: "Panel" (the panel that opens up), "Panel/List/Content/<Language>" (the
// toggles, each with its highlight "Select"), "Panel/List" (scroll view), "Panel/Arrow",
// "Panel/Confirm".
#pragma once

#include "ui/GuiForm.h"

#include "player/PlayerServices.h"

#include "platform/framework/Localization.h"
#include "platform/scene/Cloneable.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/Toggle.h"

#include <memory>
#include <optional>
#include <vector>

namespace Quorvel {

// The highlight of one language toggle: shown while the toggle is on.
class SelectLanguageToggleItem : public platform::scene::Component {
 public:
  // Finds the toggle on the same object and its highlight "Select", and follows the toggle.
  void Bind();
  platform::widgets::Toggle* Toggle() const { return toggle; }

 private:
  void OnValueChanged(bool on);

  platform::scene::SceneObject* selectBgTransform = nullptr;
  platform::widgets::Toggle* toggle = nullptr;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

class SelectLanguageUIForm : public platform::scene::CloneableAs<SelectLanguageUIForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "SelectLanguageUIForm";
  static void RegisterType();
  static std::optional<int> OpenForm();
  // 160 + 110 per visible toggle below six, else 880.
  static float ListHeight(int visibleToggles);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

  void OnConfirmClick();
  void OnScollRectValueChange(platform::scene::Vec2 position);

  Language PendingLanguage() const { return m_CurrentLanguage; }
  int VisibleToggleCount() const { return m_CurrentToggleNum; }
  const std::vector<platform::widgets::Toggle*>& Toggles() const { return m_Toggles; }

 private:
  void OnToggleValueChange(platform::widgets::Toggle* toggle, bool on);
  void OnToggleClick(platform::widgets::Toggle* toggle);

  platform::scene::SceneObject* mContentTrans = nullptr;
  platform::scene::SceneObject* mArrowTrans = nullptr;
  std::vector<platform::widgets::Toggle*> m_Toggles;
  Language m_CurrentLanguage = Language::English;
  int m_CurrentToggleNum = 0;
  platform::tween::TweenPtr m_ArrowTween;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
