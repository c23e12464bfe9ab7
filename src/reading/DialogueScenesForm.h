// The form of dialogue and aside steps: the step is spoken in the aside panel (narration), the
// co-star panel or the protagonist panel (each with the speaker's portrait, name plate and
// thought bubble), with the step's choices under it. The other step forms of this build
// (StoryStepForm) show their text in one panel the same way.
//
// Layout: "Aside", "Costar", "Protagonist" (panels with "Name", "Box" carrying a
// ChatContentTextBase over "Box/Text", "Portrait" with a RoleAppearanceManager, "Mind"), and
// "Choices" (the choice list, see ChooseListManager).
#pragma once

#include "reading/ChatFormBase.h"
#include "reading/ChooseListManager.h"

namespace Quorvel {

class ChatContentTextBase;
class RoleAppearanceManager;

enum class NormalChatShowType { Aside = 0, Costar = 1, Protagonist = 2, Hint = 3 };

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

  // The panel that shows the current step, and its kind.
  platform::scene::SceneObject* LastShow() const { return lastShow; }
  NormalChatShowType ShowType() const { return m_ShowType; }
  ChooseListManager& ChooseList() { return m_ChooseList; }
  bool NeedShow() const { return needShow; }
  // The step's line is still being typed.
  bool Typing() const;

 protected:
  // Which panel speaks a row.
  virtual NormalChatShowType PanelOf(const DRChat& row) const;
  platform::scene::SceneObject* PanelObject(NormalChatShowType type) const;
  void OnTextShown();

  platform::scene::SceneObject* aside = nullptr;
  platform::scene::SceneObject* costar = nullptr;
  platform::scene::SceneObject* protagonist = nullptr;
  platform::scene::SceneObject* lastShow = nullptr;
  NormalChatShowType m_ShowType = NormalChatShowType::Aside;
  bool isSelectChat = false;
  bool needShow = false;
  ChooseListManager m_ChooseList;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

class DialogueScenesForm : public platform::scene::CloneableAs<DialogueScenesForm, StoryStepForm> {
 public:
  static constexpr const char* TypeName = "DialogueScenesForm";
  static void RegisterType();

 protected:
  NormalChatShowType PanelOf(const DRChat& row) const override;
};

}  // namespace Quorvel
