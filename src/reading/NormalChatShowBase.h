// The speech panels of the story step forms: narration (NormalChatAside), a hint line
// (HintNormalChat) and the two panels with a speaking character (NormalChatCostar on one side,
// NormalChatProtagonist on the other). Each panel is the typed text box of its speech box and
// drives the panel object above the box (which slides and fades, and holds the name plate, the
// portrait and the thought cloud).
//
//   panel->OnInit(step, [this] { OpenChatEnd(); }, [this] { TextAniEnd(); }, reInit);
//   panel->ShowChat();            // opens the panel first, or types into the open one
//   panel->OnClose([] { ... });   // slides / shrinks away
//
// A form that finds a plain ChatContentTextBase on a panel's "Box" puts the panel kind in its
// place (TakeOver), keeping the box's design; a layout may also name the panel kinds directly.
// Layout below the panel object: "Box" (the speech box, with "Pointer"), "Name/Label",
// a RoleAppearanceManager, "Mind" (the thought cloud), optionally "Title" (hint title line)
// and "TextArea" (sized with the portrait).
#pragma once

#include "reading/ChatContentTextBase.h"
#include "story/ChatData.h"

#include "platform/scene/Cloneable.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::scene {
class CanvasGroup;
}

namespace Quorvel {

class ChooseListManager;
class ILabelWidget;
class RoleAppearanceManager;

enum class NormalChatShowType { Aside = 0, Costar = 1, Protagonist = 2, Hint = 3 };

// The thought cloud of a speech panel: its small bubbles (the images under its object, or the
// object's own image when it has none) grow and fade in one after the other, hold for 2 s and
// start again, until stopped.
class MindBubbleAnimation : public platform::scene::CopyableComponent<MindBubbleAnimation> {
 public:
  MindBubbleAnimation() = default;
  // A copy builds its own sequence over its own bubbles.
  MindBubbleAnimation(const MindBubbleAnimation& other) : CopyableComponent(other) {}
  void StartAnimation();
  void StopAnimation();
  bool Playing() const { return m_Playing; }

 protected:
  void start() override;
  void onDestroy() override;

 private:
  std::vector<platform::scene::SceneObject*> Bubbles();
  void Reset();
  void BuildSequence();
  std::shared_ptr<platform::tween::Sequence> bubbleSequence;
  bool m_Playing = false;
};

class NormalChatShowBase : public platform::scene::CloneableAs<NormalChatShowBase, ChatContentTextBase> {
 public:
  static void RegisterTypes();
  // Puts a panel of this kind in place of the plain typed text of a panel's "Box", keeping its
  // design; a panel already there is returned as it is.
  template <class Kind>
  static Kind* TakeOver(platform::scene::SceneObject& panelObject);

  NormalChatShowBase() = default;
  NormalChatShowBase(const NormalChatShowBase& other) : CloneableAs(other) {}

  // The panel object this box speaks for: the box's parent (or the box itself at a form's root).
  platform::scene::SceneObject& Root();
  const platform::scene::SceneObject& Root() const;

  virtual NormalChatShowType ShowType() const { return NormalChatShowType::Aside; }
  virtual void OnInit(const ChatDataPtr& chatData, std::function<void()> openEnd, std::function<void()> aniEnd, bool reInit);
  virtual void OnOpen();
  virtual void OnOpenAni(std::function<void()> complete);
  virtual void OnOpenEnd();
  virtual void OnShowChat();
  virtual void OnShowChatAni(std::function<void()> complete);
  virtual void OnShowChatEnd();
  virtual void OnClose(std::function<void()> complete);
  virtual void OnCloseAni(std::function<void()> complete);
  void ShowChat();

  int RoleId() const { return roleId; }
  bool IsOpening() const { return isOpening; }
  bool IsOpenEnd() const { return isOpenEnd; }
  const ChatDataPtr& HeldChat() const { return m_ChatData; }
  // Whether the panel slides and fades; the one-panel forms show theirs at once.
  void SetAnimated(bool animated) { m_Animated = animated; }
  // The form's choice list, for the panels that show choices.
  virtual void SetChooseList(ChooseListManager*) {}
  // Puts the panel back where it is designed, shown and hidden as a closed form leaves it.
  void ResetPlace();

 protected:
  void onDestroy() override;
  void BindPanel();
  bool Animated() const;
  static bool TestChat();
  // Work queued by the panel (opens, timers, typing callbacks) checks this and is dropped
  // when the panel starts anew or closes.
  std::weak_ptr<int> Token() const { return m_Token; }
  void StopAnimation();
  // The choice list's part of OnShowChatEnd, shared by the panels that show choices.
  void ShowChoicesThenEnd(ChooseListManager* list);

  platform::scene::CanvasGroup* m_CanvasGroup = nullptr;
  bool isOpening = false;
  bool isOpenEnd = false;
  ChatDataPtr m_ChatData;
  std::function<void()> openEndAction;
  std::function<void()> animationEndAction;
  std::string chatText;
  int roleId = 0;
  std::shared_ptr<platform::tween::Sequence> openSequence;
  std::shared_ptr<int> m_Token = std::make_shared<int>(0);
  bool m_Animated = true;
  bool m_PanelBound = false;
};

// Narration: no portrait; pops the box in and shows the step's choices under it.
class NormalChatAside : public platform::scene::CloneableAs<NormalChatAside, NormalChatShowBase> {
 public:
  static constexpr const char* TypeName = "NormalChatAside";
  NormalChatAside() = default;
  NormalChatAside(const NormalChatAside& other) : CloneableAs(other), openChatAniDuration(other.openChatAniDuration) {}

  NormalChatShowType ShowType() const override { return NormalChatShowType::Aside; }
  void OnInit(const ChatDataPtr& chatData, std::function<void()> openEnd, std::function<void()> aniEnd, bool reInit) override;
  void OnOpenAni(std::function<void()> complete) override;
  void OnShowChatEnd() override;
  void OnClose(std::function<void()> complete) override;
  void SetChooseList(ChooseListManager* list) override { m_ChooseListManager = list; }

  float openChatAniDuration = 0.3F;

 protected:
  void onDestroy() override;

  ChooseListManager* m_ChooseListManager = nullptr;
  platform::scene::SceneObject* mTextBgRectTrans = nullptr;
  platform::tween::TweenPtr rectTrTweener;
  platform::tween::TweenPtr canvasGroupTweener;
};

// A hint line: "text#title" types the text and puts the title on its own line; opens at once.
class HintNormalChat : public platform::scene::CloneableAs<HintNormalChat, NormalChatShowBase> {
 public:
  static constexpr const char* TypeName = "HintNormalChat";
  HintNormalChat() = default;
  HintNormalChat(const HintNormalChat& other) : CloneableAs(other), openChatAniDuration(other.openChatAniDuration) {}

  NormalChatShowType ShowType() const override { return NormalChatShowType::Hint; }
  void OnInit(const ChatDataPtr& chatData, std::function<void()> openEnd, std::function<void()> aniEnd, bool reInit) override;
  void OnShowChatEnd() override;
  void OnClose(std::function<void()> complete) override;
  void SetChooseList(ChooseListManager* list) override { m_ChooseListManager = list; }
  const std::string& TitleText() const { return m_Title; }

  float openChatAniDuration = 0.3F;

 protected:
  void onDestroy() override;

  ILabelWidget* mTitleText = nullptr;
  ChooseListManager* m_ChooseListManager = nullptr;
  platform::scene::SceneObject* mTextBgRectTrans = nullptr;
  platform::tween::TweenPtr rectTrTweener;
  platform::tween::TweenPtr canvasGroupTweener;
  std::string m_Title;
};

// A panel with a speaking character: name plate, portrait, face and thought cloud; slides in
// and out from its side.
class NormalChatRoleShowBase : public platform::scene::CloneableAs<NormalChatRoleShowBase, NormalChatShowBase> {
 public:
  NormalChatRoleShowBase() = default;
  NormalChatRoleShowBase(const NormalChatRoleShowBase& other)
      : CloneableAs(other),
        openAniDuration(other.openAniDuration),
        openFadeAniDuration(other.openFadeAniDuration),
        closeAniDuration(other.closeAniDuration),
        waitChangeFaceTime(other.waitChangeFaceTime),
        closePosition(other.closePosition) {}

  void OnInit(const ChatDataPtr& chatData, std::function<void()> openEnd, std::function<void()> aniEnd, bool reInit) override;
  void OnOpenAni(std::function<void()> complete) override;
  void OnShowChatAni(std::function<void()> complete) override;
  void OnClose(std::function<void()> complete) override;
  void OnCloseAni(std::function<void()> complete) override;

  void InitRoleInfo();
  void SetNormalMoodBg();
  void ChangeToNomalFace();
  void ChangeMoodBg();
  void ChangeFaceMood();
  void SetChatMind();
  void SetMoodSprite(int moodId);
  int MoodId() const { return m_MoodId; }

  float openAniDuration = 0.3F;
  float openFadeAniDuration = 0.3F;
  float closeAniDuration = 0.2F;
  float waitChangeFaceTime = 0.2F;
  platform::scene::Vec2 closePosition{};

 protected:
  void onDestroy() override;
  void BindRole();

  ILabelWidget* roleNameText = nullptr;
  platform::scene::SceneObject* roleRectTransform = nullptr;
  RoleAppearanceManager* roleAppearanceManager = nullptr;
  platform::scene::SceneObject* m_TextRectTrans = nullptr;
  platform::scene::SceneObject* mindBubble = nullptr;
  MindBubbleAnimation* mindBubbleAnimation = nullptr;
  platform::scene::SceneObject* chatTriangle = nullptr;
  std::shared_ptr<platform::tween::Sequence> showSequence;
  std::shared_ptr<platform::tween::Sequence> hideSequence;
  platform::tween::TweenPtr canvasGroupTweener;
  platform::tween::TweenPtr roleRectTrTweener;
  std::shared_ptr<platform::tween::Sequence> changeMoodBgTimer;
  std::shared_ptr<platform::tween::Sequence> changeFaceMoodTimer;
  bool m_KeepRole = false;
  bool m_ResetFace = false;
  int m_MoodId = 0;
  bool m_RoleBound = false;
};

class NormalChatCostar : public platform::scene::CloneableAs<NormalChatCostar, NormalChatRoleShowBase> {
 public:
  static constexpr const char* TypeName = "NormalChatCostar";
  NormalChatCostar() { closePosition = {250.0F, 0.0F}; }
  NormalChatCostar(const NormalChatCostar& other) = default;

  NormalChatShowType ShowType() const override { return NormalChatShowType::Costar; }
  void OnInit(const ChatDataPtr& chatData, std::function<void()> openEnd, std::function<void()> aniEnd, bool reInit) override;
};

class NormalChatProtagonist : public platform::scene::CloneableAs<NormalChatProtagonist, NormalChatRoleShowBase> {
 public:
  static constexpr const char* TypeName = "NormalChatProtagonist";
  NormalChatProtagonist() { closePosition = {-250.0F, 0.0F}; }
  NormalChatProtagonist(const NormalChatProtagonist& other) : CloneableAs(other) {}

  NormalChatShowType ShowType() const override { return NormalChatShowType::Protagonist; }
  void OnShowChatEnd() override;
  void OnClose(std::function<void()> complete) override;
  void SetChooseList(ChooseListManager* list) override { m_ChooseListManager = list; }
  void SetCurrentPsEnable(bool enable);

 protected:
  ChooseListManager* m_ChooseListManager = nullptr;
};

template <class Kind>
Kind* NormalChatShowBase::TakeOver(platform::scene::SceneObject& panelObject) {
  if (const auto found = panelObject.getComponentsInChildren<NormalChatShowBase>(true); !found.empty())
    return dynamic_cast<Kind*>(found.front());
  platform::scene::SceneObject* box = panelObject.find("Box");
  ChatContentTextBase* plain = box != nullptr ? box->getComponent<ChatContentTextBase>() : nullptr;
  platform::scene::SceneObject& holder = plain != nullptr ? *box : panelObject;
  Kind& panel = holder.addComponent<Kind>();
  if (plain != nullptr) {
    panel.contentTxtPath = plain->contentTxtPath;
    panel.withOpenCloseSizeAni = plain->withOpenCloseSizeAni;
    panel.autoSizeFitter = plain->autoSizeFitter;
    panel.layoutRectPath = plain->layoutRectPath;
    panel.sizeAnimationRectPath = plain->sizeAnimationRectPath;
    holder.removeComponent(*plain);
  }
  return &panel;
}

}  // namespace Quorvel
