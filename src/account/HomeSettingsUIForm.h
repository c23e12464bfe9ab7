// The home side menu (form 101): a panel that slides in from the left over a dimmed screen, with
// one row per screen it leads to (messages, bag, language, FAQ, feedback, about, settings, gift
// code). A tap on the mask or a swipe of more than 100 units to the left closes it.
//
// Layout bindings: "Mask" (the dimming image, a tap closes), "Content" (the panel) with
// "Content/List/Rows/<Row>" for the rows Messages, Bag, Language, FAQ, Feedback, About, Settings,
// GiftCode.
//
//   UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::HomeSettingsUIForm, mainForm);
#pragma once

#include "ui/GuiForm.h"

#include "platform/input/PointerEvents.h"
#include "platform/scene/Cloneable.h"

#include <memory>
#include <string>
#include <vector>

namespace Quorvel {

class HomeSettingsUIForm : public platform::scene::CloneableAs<HomeSettingsUIForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "HomeSettingsUIForm";
  static constexpr float playAniTime = 0.15F;
  static constexpr float kHiddenX = -840.0F;
  static void RegisterType();

  void OnMessagesClick();
  void OnBagClick();
  void OnOpenRow(const std::string& row);
  void ShowAni(bool withJump);
  void CloseAni();
  // The swipe to close, in UI units along x.
  void OnBeginDrag(float pointerX);
  void OnDrag(float pointerX);
  void OnEndDrag();
  bool IsClosing() const { return isPlayAni; }

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;

 private:
  platform::scene::SceneObject* contentTrans = nullptr;
  platform::scene::SceneObject* bgMask = nullptr;
  std::vector<platform::scene::SceneObject*> mOpenJumpItemsTrans;
  bool isPlayAni = false;
  float bgAlpha = 0.5F;
  float startDragPos = 0.0F;
  float deltaX = 0.0F;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
