// The form of dialogue and aside steps: the step is spoken in the aside panel (narration), the
// co-star panel or the protagonist panel (each with the speaker's portrait, name plate and
// thought bubble), with the step's choices under it. The other step forms of this build
// (StoryStepForm) show their text in one panel the same way.
//
// A panel stays open while the same character goes on speaking (the portrait is not drawn
// again, the text is typed anew); another co-star slides the panel out before the new one slides
// in, and a change of panel closes the old one while the new one opens. A character's face for
// the line (its EmotionId) is put on a moment after the text starts; a thought ("Think" 1) is
// typed in italics with the thought cloud playing.
//
// Layout: "Aside", "Costar", "Protagonist" (panels with "Name", "Box" carrying a
// ChatContentTextBase over "Box/Text", "Portrait" with a RoleAppearanceManager, "Mind"), and
// "Choices" (the choice list, see ChooseListManager).
#pragma once

#include "ui/AliveToken.h"
#include "reading/ChatFormBase.h"
#include "reading/ChooseListManager.h"
#include "reading/NormalChatShowBase.h"

#include "platform/tween/Tween.h"

#include <memory>
#include <vector>

namespace Quorvel {

class ChatContentTextBase;

class StoryStepForm : public platform::scene::CloneableAs<StoryStepForm, ChatFormBase> {
 public:
  static constexpr const char* TypeName = "StoryStepForm";
  static void RegisterType();

  void SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) override;
  void ShowForm() override;
  bool TryEndShowTxtAni() override;
  void RobotSelectNextChat() override;

  void OnInit(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

  void OnPause() override;
  void OnResume() override;
  void OnCover() override;
  void OnReveal() override;

  // The panel object that shows the current step, and its kind.
  platform::scene::SceneObject* LastShow() const { return lastShow != nullptr ? &lastShow->Root() : nullptr; }
  NormalChatShowBase* LastShowPanel() const { return lastShow; }
  NormalChatShowType ShowType() const { return m_ShowType; }
  ChooseListManager& ChooseList() { return m_ChooseList; }
  bool NeedShow() const { return needShow; }
  bool StepOnScreen() const override { return needShow; }
  // The step's line is still being typed.
  bool Typing() const;
  // The shown panel has finished opening (and is not closing).
  bool PanelOpen() const;
  // The step the current panel was given (none while it waits for another to close).
  bool IsInitData() const { return isInitData; }

 protected:
  // Which panel speaks a row.
  virtual NormalChatShowType GetNextShowChat(int chatType, int posId) const;
  NormalChatShowBase* PanelOf(NormalChatShowType type) const;
  // Whether panels slide and fade in and out; the one-panel forms show theirs at once.
  virtual bool AnimatesPanels() const { return false; }
  // Which panel kind the form's "Aside" object is.
  virtual bool HintAside() const { return false; }
  void OpenChatEnd();
  void OnTextShown();
  void InitPanel(NormalChatShowBase& panel, const ChatDataPtr& step, bool reInit);

  NormalChatShowBase* aside = nullptr;
  NormalChatShowBase* costar = nullptr;
  NormalChatShowBase* protagonist = nullptr;
  NormalChatShowBase* lastShow = nullptr;
  NormalChatProtagonist* m_protagonist = nullptr;
  NormalChatShowType m_ShowType = NormalChatShowType::Aside;
  bool isSelectChat = false;
  bool needShow = false;
  bool isInitData = false;
  std::shared_ptr<int> m_StepToken = std::make_shared<int>(0);
  ChooseListManager m_ChooseList;
  AliveToken m_Alive;
};

class DialogueScenesForm : public platform::scene::CloneableAs<DialogueScenesForm, StoryStepForm> {
 public:
  static constexpr const char* TypeName = "DialogueScenesForm";
  static void RegisterType();

 protected:
  NormalChatShowType GetNextShowChat(int chatType, int posId) const override;
  bool AnimatesPanels() const override { return true; }
};

}  // namespace Quorvel
