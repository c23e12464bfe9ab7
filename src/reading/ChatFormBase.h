// The base of every reading form: how a step is handed over, when the reader may tap on, how a
// tap first completes the typing and then ends the step, how the form plays along with forced
// automatic reading, and how it leaves when the chat type changes. The form reports the end of a
// step by firing OnChatCompleteEventArgs.
//
//   form->SetData(step, playSound);   // once per step, while the form is available
//   form->ShowForm();                 // when the background has arrived
//   form->TryEndChat();               // a tap: completes typing first, then ends the step
#pragma once

#include "story/ChatData.h"
#include "ui/GuiForm.h"

#include <functional>

namespace Quorvel {

class ChatFormBase : public GuiForm {
 public:
  ChatFormBase() = default;

  virtual void RobotSelectNextChat() {}
  virtual void SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound);
  virtual void ShowForm() {}
  // The step it was given is on screen. Most forms draw a step as they are given it; the speech
  // panels wait until they are told to show it.
  virtual bool StepOnScreen() const { return true; }
  virtual void OnClear() {}
  virtual void OnChatOver(bool withAni, std::function<void()> complete);
  virtual void OnCloseWithAni(std::function<void()> complete);
  virtual bool TryEndShowTxtAni() { return false; }

  void TextAniEnd();
  void OnSetAutoRead(bool isActive);
  void TryEndChat();

  bool ClickNextEnable() const { return clickNextEnable; }
  const ChatDataPtr& CurrentData() const { return m_ChatData; }

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;
  // The back key leaves the chapter the way the overlay's home button does.
  bool OnReturn() override;

 protected:
  ChatFormBase(const ChatFormBase& other) : GuiForm(other) {}
  static bool TestChatMode();
  // Forced automatic reading ends a choice step with the step's first free option, as a reader
  // in a hurry would take it (no option when every one has a price); a step without options
  // reports nothing.
  void ReportFirstFreeChoice();

  bool clickNextEnable = false;
  std::function<void()> playerSoundAction;
  ChatDataPtr m_ChatData;

 private:
  static std::uint64_t CurrentFrame();

  bool m_AutoReadListening = false;
  // The last frame in which the step could not yet be ended, or its text was not yet whole.
  std::uint64_t m_NotReadyFrame = 0;
};

}  // namespace Quorvel
