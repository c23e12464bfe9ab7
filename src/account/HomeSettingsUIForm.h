// The side menu of the home screen (form 101): a panel that slides in from the left over a dimmed
// background, with one row per place it leads to (messages, bag, language, FAQ, feedback, about,
// settings, gift code). A tap on the dimmed part or a swipe to the left closes it; the forms it
// opens lie above it and leave it open.
//
// Layout bindings: "Mask" (the dimming image, tapped to close), "Content" (the sliding panel)
// with "Content/List" (the rows' scroll view, a DropTransferScrollRect) and the rows "Content/List/Content/<Row>" for
// Messages, Bag, Language (with its picture "Language/Item/Flag"), FAQ, Feedback, About, Settings
// and GiftCode. Design values: "mLanguageSp" (twelve sprite names, one per language) and
// "mOpenJumpItemsTrans" (paths of the rows that jump in on opening).
//
//   UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::HomeSettingsUIForm, mainForm);
#pragma once

#include "account/AccountForms.h"
#include "ui/GuiForm.h"

#include "platform/framework/Localization.h"
#include "platform/input/PointerEvents.h"
#include "platform/scene/Cloneable.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::scene {
class Image;
}

namespace Quorvel {

class DropTransferScrollRect;
class IImageWidget;

// The drags of a pointer on the panel itself, forwarded to the form. Drags that start on the list
// reach the form through the list's own notifications instead.
class HomeSettingsPanelDrag : public platform::scene::CopyableComponent<HomeSettingsPanelDrag>,
                              public platform::input::BeginDragHandler,
                              public platform::input::DragHandler,
                              public platform::input::EndDragHandler {
 public:
  std::function<void(platform::input::PointerEventData&)> OnBegin, OnMove, OnEnd;
  void onBeginDrag(platform::input::PointerEventData& event) override;
  void onDrag(platform::input::PointerEventData& event) override;
  void onEndDrag(platform::input::PointerEventData& event) override;
};

class HomeSettingsUIForm : public platform::scene::CloneableAs<HomeSettingsUIForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "HomeSettingsUIForm";
  static constexpr float HiddenX = -840.0F;
  static void RegisterType();
  // The index of a language's picture, none for a language the menu has no picture of.
  static std::optional<int> LanguageSpriteIndex(platform::Language language);

  bool ApplyDesignValues(const nlohmann::json& properties) override;
  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

  void OnMessageClick();
  void OnBagClick();
  void OnLanguageClick();
  void OnFAQClick();
  void OnFeedbackClick();
  void OnAboutClick();
  void OnSettingClick();
  void OnGiftCodeClick();

  void OnBeginDrag(const platform::input::PointerEventData& event);
  void OnDrag(const platform::input::PointerEventData& event);
  void OnEndDrag(const platform::input::PointerEventData& event);
  // The list's notifications: a drag that starts up or down scrolls the list; one that starts
  // sideways is handed on and is then the menu's own swipe.
  void OnListBeginDrag(platform::scene::SceneObject* list);
  void OnListDrag(platform::scene::SceneObject* list);
  void OnListEndDrag(platform::scene::SceneObject* list);
  void PlayShowAni(bool withJump);
  void PlayCloseAni();
  bool IsPlayingCloseAni() const { return isPlayAni; }

  float playAniTime = 0.15F;
  std::vector<std::string> mLanguageSp;
  std::vector<std::string> mOpenJumpItemsTrans;

 private:
  void KillTweens();
  platform::scene::SceneObject* contentTrans = nullptr;
  platform::scene::Image* bgMaskImage = nullptr;
  platform::scene::SceneObject* bagBtnObj = nullptr;
  platform::scene::SceneObject* mCDKObj = nullptr;
  IImageWidget* languageImage = nullptr;
  DropTransferScrollRect* scrollRect = nullptr;
  bool isPlayAni = false;
  float bgAlpha = 0.5F;
  platform::scene::Vec2 startDragPos{};
  float deltaX = 0.0F;
  float widthMult = 1.0F;
  AliveToken m_Alive;
};

}  // namespace Quorvel
