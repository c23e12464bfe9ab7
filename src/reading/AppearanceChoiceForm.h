// Choosing a character's look: the character large in the middle, the choice's text with its
// position ("2/5") and price below, arrows (and swipes) to browse the choices with a sliding
// animation, a confirm button that buys the choice like any other, then a short banner (with a
// sparkle for a paid or a perfect choice) before the choice and the end of the step are
// reported. A hide button leaves only the character on screen; the show button brings the
// controls back. TextChatAppearanceChoiceForm is the text-chat twin, framed on a background.
//
// Layout: "Role" (slides) with "Role/Portrait" (RoleAppearanceManager), "Left", "Right",
// "Content" with "Content/Position" and "Content/Text", "Confirm" with "Confirm/Label" and the
// price group "Confirm/Price" ("Icon", "Card", "Value", "Bought", "Vip", "Vip/OldPrice"),
// "HideButton", "ShowButton", "Swipe" (CheckScroll), "Banner" (canvas group) with
// "Banner/Text", and the effects "DiamondPs" and "PerfectPs"; the twin adds "Frame"
// with "Frame/Man" and "Frame/Woman".
#pragma once

#include "reading/ChatFormBase.h"
#include "reading/ChooseListManager.h"

#include "platform/framework/Event.h"
#include "platform/input/PointerEvents.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <memory>

namespace Quorvel {

class RoleAppearanceManager;

// A swipe detector: one drag reports at most one slide, once it has gone more than
// slideTrigerDistance pixels sideways.
class CheckScroll : public platform::scene::CopyableComponent<CheckScroll>,
                    public platform::input::BeginDragHandler,
                    public platform::input::DragHandler,
                    public platform::input::EndDragHandler {
 public:
  static void RegisterType();
  float slideTrigerDistance = 10.0F;
  std::function<void()> onLeftSlide;
  std::function<void()> onRightSlide;

  void onBeginDrag(platform::input::PointerEventData& event) override;
  void onDrag(platform::input::PointerEventData& event) override;
  void onEndDrag(platform::input::PointerEventData& event) override;

 private:
  bool sendEvent = false;
  platform::scene::Vec2 startPos;
  float slideDistance = 0.0F;
};

// A choice's particle effect: Play shows the root emitter and plays it with its children, Stop
// stops them and hides it. Init moves the drawing order of every renderer of the effect to a new
// base, keeping their order among themselves.
class AppearanceChoicePs {
 public:
  void Bind(platform::scene::SceneObject* root);
  void Init(int depth);
  void Play();
  void Stop();
  bool Playing() const;
  int CurrentDepth() const { return m_CurrentDepth; }

 private:
  platform::scene::SceneObject* m_Root = nullptr;
  std::vector<platform::scene::ParticleSystem*> mParticleSystems;
  platform::scene::ParticleSystem* mMainParticleSystem = nullptr;
  int m_CurrentDepth = 0;
};

class AppearanceChoiceForm : public platform::scene::CloneableAs<AppearanceChoiceForm, ChatFormBase> {
 public:
  static constexpr const char* TypeName = "AppearanceChoiceForm";
  static constexpr float moveAniDuration = 0.3F;
  static constexpr float diamondChooseTextPositionX = -72.0F;
  static constexpr float hintWaitTime = 5.0F;
  static void RegisterType();

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;
  void RobotSelectNextChat() override;
  void SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) override;
  void OnClear() override;
  void OnCloseWithAni(std::function<void()> complete) override;

  void OnLeftClick() { ChangeIndex(-1); }
  void OnRightClick() { ChangeIndex(1); }
  void OnConfirmClick();
  void OnHideClick();
  void OnShowClick();
  void ChangeIndex(int offset);

  int CurIndex() const { return curIndex; }
  int ChoiceCount() const { return choiceCount; }
  bool IsShowButton() const { return isShowButton; }
  bool IsInChangeRoleAni() const { return isInChangeRoleAni; }
  bool LockChangeRole() const { return lockChangeRole; }
  bool InHintAni() const { return inHintAni; }
  bool ShowVipDiscountHint() const { return showVipDiscountHint; }
  int PortraitDraws() const { return m_PortraitDraws; }
  RoleAppearanceManager* Portrait() const { return roleAppearanceManager; }
  const AppearanceChoicePs& DiamondPs() const { return diamondChoosePs; }
  const AppearanceChoicePs& PerfectPs() const { return perfectChoosePs; }
  UISoundId LastSound() const { return m_LastSound; }

 protected:
  virtual bool PlaysConfirmSound() const { return true; }
  virtual void OnStepRole(const RoleInfo&) {}

 private:
  void ChangeState();
  void InitShow();
  void ChangeAppearance();
  void ShowBtnAni(std::function<void()> complete, float wait);
  void HideBtnAni(std::function<void()> complete, bool endShowBtn, bool endHide);
  void ShowChangeButtonHintAni(bool enable);
  void OnChooseItemSuccess(bool isSuccess, bool isPurchase);
  void OnSubscriptionComplete(void* sender, const platform::GameEventArgs& e);
  void OnChooseItemEffectActive(void* sender, const platform::GameEventArgs& e);
  const DRSelect* CurrentChoice() const;
  std::shared_ptr<const DRSelect> CurrentChoicePtr() const;
  void SetBannerScaleX(float x);

  platform::scene::SceneObject* chooseEndRectTr = nullptr;
  platform::scene::CanvasGroup* chooseEndCanvasGroup = nullptr;
  platform::scene::SceneObject* leftBtnRectTr = nullptr;
  platform::scene::SceneObject* rightBtnRectTr = nullptr;
  RoleAppearanceManager* roleAppearanceManager = nullptr;
  platform::scene::SceneObject* roleRectTr = nullptr;
  platform::scene::SceneObject* contentRectTr = nullptr;
  platform::scene::SceneObject* positionText = nullptr;
  platform::scene::SceneObject* contentTxt = nullptr;
  platform::scene::SceneObject* confirmBtnRectTr = nullptr;
  platform::scene::SceneObject* showBtn = nullptr;
  platform::scene::SceneObject* confirmTextRectTransform = nullptr;
  platform::scene::SceneObject* diamondTransform = nullptr;
  // The price group's parts, as in a choice button.
  IImageWidget* diamondImage = nullptr;
  ILabelWidget* diamondText = nullptr;
  platform::scene::SceneObject* boughtLineObject = nullptr;
  platform::scene::SceneObject* vipObject = nullptr;
  ILabelWidget* oldGemsText = nullptr;
  AppearanceChoicePs diamondChoosePs;
  AppearanceChoicePs perfectChoosePs;

  int choiceCount = 0;
  int curIndex = 0;
  bool showVipDiscountHint = false;
  bool isInButtonAni = false;
  bool isShowButton = false;
  bool isInChangeRoleAni = false;
  bool lockChangeRole = true;
  bool inHintAni = false;
  bool isFirstIn = true;
  bool m_Confirming = false;
  bool m_Bound = false;
  bool m_Subscribed = false;
  float checkHintWaitTime = 0.0F;
  float starScale = 1.0F;
  int m_PortraitDraws = 0;
  UISoundId m_LastSound = UISoundId::ClickConstumeSelect;
  std::shared_ptr<platform::tween::Sequence> moveSequence;
  std::shared_ptr<platform::tween::Sequence> chooseEndSequence;
  platform::tween::TweenPtr leftButtonHintTweener;
  platform::tween::TweenPtr rightButtonHintTweener;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

class TextChatAppearanceChoiceForm
    : public platform::scene::CloneableAs<TextChatAppearanceChoiceForm, AppearanceChoiceForm> {
 public:
  static constexpr const char* TypeName = "TextChatAppearanceChoiceForm";
  static void RegisterType();
  static constexpr const char* mManBgSp = "Assets/GameMain/Sprites/Common/Button/frame_man.png";
  static constexpr const char* mWoManBgSp = "Assets/GameMain/Sprites/Common/Button/frame_woman.png";

  void OnInit(const platform::UserData& userData) override;

 protected:
  bool PlaysConfirmSound() const override { return false; }
  void OnStepRole(const RoleInfo& role) override;

 private:
  // The portrait's frame and the image that shows its background.
  platform::scene::SceneObject* mRoleImgRectTrans = nullptr;
  IImageWidget* mBgMaskImg = nullptr;
};

// The character with the step's text and an ordinary choice list under it.
class AppearanceConfirmForm : public platform::scene::CloneableAs<AppearanceConfirmForm, ChatFormBase> {
 public:
  static constexpr const char* TypeName = "AppearanceConfirmForm";
  static void RegisterType();

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) override;
  void RobotSelectNextChat() override;

  ChooseListManager& ChooseList() { return chooseListManager; }
  RoleAppearanceManager* Portrait() const { return roleAppearanceManager; }

 private:
  platform::scene::SceneObject* contentText = nullptr;
  RoleAppearanceManager* roleAppearanceManager = nullptr;
  platform::scene::SceneObject* roleRectTr = nullptr;
  ChooseListManager chooseListManager;
  float starScale = 1.0F;
};

}  // namespace Quorvel
