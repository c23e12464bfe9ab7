// The telephone call: the caller's portrait and name at the top, and one line at a time in one
// of two panels, the lead's (with the call's choices) or the other party's.
//
// Layout: "Call/Caller/Portrait", "Call/Caller/Name", the panels "Call/Costar" and
// "Call/Protagonist" (each with "Portrait", "Name" and "Box" typing into "Box/Text"), and the
// choice list "Call/Choices".
#pragma once

#include "ui/AliveToken.h"
#include "reading/ChatFormBase.h"
#include "reading/ChooseListManager.h"

#include "platform/scene/Cloneable.h"

namespace platform::scene {
class Text;
}

namespace Quorvel {

class ChatContentTextBase;
class RoleAppearanceManager;

class TelephoneChatCostar : public platform::scene::CopyableComponent<TelephoneChatCostar> {
 public:
  TelephoneChatCostar() = default;
  TelephoneChatCostar(const TelephoneChatCostar& other) : CopyableComponent(other) {}
  static void RegisterTypes();

  virtual void Init(const ChatDataPtr& chatData, std::function<void()> showEnd);
  virtual void Close();
  bool TryEndShowTxtAni();
  ChatContentTextBase* Text() { return Bind(), m_Text; }
  RoleAppearanceManager* Portrait() { return Bind(), m_RoleAppearanceManager; }

 protected:
  void TypeLine(const ChatData& chatData, std::function<void()> showEnd);
  void Bind();

  RoleAppearanceManager* m_RoleAppearanceManager = nullptr;
  platform::scene::Text* nameTxt = nullptr;
  ChatContentTextBase* m_Text = nullptr;
  bool m_Bound = false;
};

class TelephoneChatProtagonist : public platform::scene::CloneableAs<TelephoneChatProtagonist, TelephoneChatCostar> {
 public:
  TelephoneChatProtagonist() = default;
  TelephoneChatProtagonist(const TelephoneChatProtagonist& other) : CloneableAs(other) {}

  void Init(const ChatDataPtr& chatData, std::function<void()> showEnd) override;
  void Close() override;

  // The call's choice list, shown by this panel.
  ChooseListManager* chooseListManager = nullptr;
};

class TelephoneDialogueForm : public platform::scene::CloneableAs<TelephoneDialogueForm, ChatFormBase> {
 public:
  static constexpr const char* TypeName = "TelephoneDialogueForm";
  static void RegisterType();
  TelephoneDialogueForm() = default;
  TelephoneDialogueForm(const TelephoneDialogueForm& other) : CloneableAs(other) {}

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) override;
  bool TryEndShowTxtAni() override;
  void RobotSelectNextChat() override;

  TelephoneChatCostar* CurrentPanel() const { return curChat; }
  TelephoneChatCostar* CostarPanel() const { return chatCostar; }
  TelephoneChatProtagonist* ProtagonistPanel() const { return chatProtagonist; }
  ChooseListManager& ChooseList() { return m_ChooseList; }
  int CallingRoleId() const { return callingRoleId; }

 private:
  RoleAppearanceManager* callingRoleAppearanceManager = nullptr;
  platform::scene::Text* callingRoleNameTxt = nullptr;
  TelephoneChatCostar* chatCostar = nullptr;
  TelephoneChatProtagonist* chatProtagonist = nullptr;
  ChooseListManager m_ChooseList;
  int callingRoleId = -1;
  TelephoneChatCostar* curChat = nullptr;
  ChatDataPtr m_CurrentChat;
  AliveToken m_Alive;
};

}  // namespace Quorvel
