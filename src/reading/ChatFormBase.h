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
#include "story/ReadingViews.h"
#include "ui/GuiForm.h"

#include <functional>

namespace Quorvel {

class ChatFormBase : public GuiForm, public ChatStepView {
 public:
  ChatFormBase() = default;

  virtual void RobotSelectNextChat() {}
  void SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) override;
  void ShowForm() override {}
  virtual void OnClear() {}
  void OnChatOver(bool withAni, std::function<void()> complete) override;
  virtual void OnCloseWithAni(std::function<void()> complete);
  virtual bool TryEndShowTxtAni() { return false; }

  void TextAniEnd();
  void OnSetAutoRead(bool isActive);
  void TryEndChat() override;
  bool IsAvailable() const override;

  bool ClickNextEnable() const { return clickNextEnable; }
  const ChatDataPtr& CurrentData() const { return m_ChatData; }

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;
  // The back key leaves the chapter the way the overlay's home button does.
  bool OnReturn() override;

 protected:
  ChatFormBase(const ChatFormBase& other) : GuiForm(other), ChatStepView(other) {}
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
  // The reading the form last showed steps of (0: none yet).
  std::uint64_t m_Reading = 0;
  // The last frame in which the step could not yet be ended, or its text was not yet whole.
  std::uint64_t m_NotReadyFrame = 0;
};

}  // namespace Quorvel
