// The side menu of the home screen (form 101): a panel that slides in from the left over a dimmed
// background, with one row per place it leads to (messages, bag, language, FAQ, feedback, about,
// settings, gift code). A tap on the dimmed part or a swipe to the left closes it; the forms it
// opens lie above it and leave it open.
//
// Layout bindings: "Mask" (the dimming image, tapped to close), "Content" (the sliding panel)
// with "Content/List" (the rows' scroll view) and the rows "Content/List/Content/<Row>" for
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
#include "platform/widgets/ScrollRect.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::scene {
class Image;
}

namespace Quorvel {

class IImageWidget;

// The vertical list of the menu: a drag that starts more sideways than up or down is the menu's
// own swipe, handed on to the form while it lasts.
class HomeSettingsScrollRect : public platform::scene::CloneableAs<HomeSettingsScrollRect, platform::widgets::ScrollRect> {
 public:
  HomeSettingsScrollRect() = default;
  HomeSettingsScrollRect(const HomeSettingsScrollRect& other) : CloneableAs(other) {}
  bool IsParentDrag() const { return m_ParentDrag; }
  std::function<void(platform::input::PointerEventData&)> OnBeginDragEvent, OnDragEvent, OnEndDragEvent;

  void onBeginDrag(platform::input::PointerEventData& event) override;
  void onDrag(platform::input::PointerEventData& event) override;
  void onEndDrag(platform::input::PointerEventData& event) override;

 private:
  bool m_ParentDrag = false;
};

// The panel's own drag notifications, forwarded to the form.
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
  HomeSettingsScrollRect* scrollRect = nullptr;
  bool isPlayAni = false;
  float bgAlpha = 0.5F;
  platform::scene::Vec2 startDragPos{};
  float deltaX = 0.0F;
  float widthMult = 1.0F;
  AliveToken m_Alive;
};

}  // namespace Quorvel
