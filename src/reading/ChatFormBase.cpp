#include "reading/ChatFormBase.h"

#include "reading/GameMenuForm.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "story/ChatStrategy.h"
#include "story/ReadingEvents.h"
#include "ui/UIExtension.h"

#include "platform/core/Application.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

namespace {
constexpr std::uintptr_t kAutoReadKey = 2;
}

std::uint64_t ChatFormBase::CurrentFrame() {
  QV_HOOK();
  platform::Application* app = GameEntry::Base();
  return app != nullptr && app->hasSession() ? app->loop().frameCount() : 0;
}

void ChatFormBase::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  GuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  if (!clickNextEnable) m_NotReadyFrame = CurrentFrame();
}

bool ChatFormBase::TestChatMode() {
  QV_HOOK();
  const BookDataComponent* book = GameEntry::BookData();
  return book != nullptr && book->TestChat;
}

void ChatFormBase::ReportFirstFreeChoice() {
  QV_HOOK(this);
  if (m_ChatData == nullptr || m_ChatData->selects == nullptr || m_ChatData->selects->empty()) return;
  std::shared_ptr<const DRSelect> free;
  for (const auto& option : *m_ChatData->selects) {
    if (option != nullptr && option->PriceNum.empty()) {
      free = option;
      break;
    }
  }
  if (platform::EventComponent* events = GameEntry::Event()) events->Fire(this, ChooseSelectEventArgs::Create(free, false));
}

void ChatFormBase::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  clickNextEnable = false;
}

void ChatFormBase::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  clickNextEnable = false;
  // A closed form's instance is reused for the next opening, with the lines and lists it
  // gathered. Within a reading they carry on; a new reading (the next chapter, or the same one
  // read again) starts without them.
  if (const ChatStrategyBase* strategy = platform::userDataPointer<ChatStrategyBase>(userData)) {
    if (m_Reading != 0 && strategy->Reading() != m_Reading) OnClear();
    m_Reading = strategy->Reading();
  }
  if (!m_AutoReadListening) {
    AutoReadGodModel::Instance().AddListener(this, kAutoReadKey, [this](bool on) { OnSetAutoRead(on); });
    m_AutoReadListening = true;
  }
}

void ChatFormBase::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  clickNextEnable = false;
  if (m_AutoReadListening) {
    AutoReadGodModel::Instance().RemoveListener(this, kAutoReadKey);
    m_AutoReadListening = false;
  }
  m_ChatData.reset();
  GuiForm::OnClose(isShutdown, userData);
}

void ChatFormBase::SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) {
  QV_HOOK(this, chatData, playSound);
  m_ChatData = chatData;
  playerSoundAction = playSound;
}

void ChatFormBase::TextAniEnd() {
  QV_HOOK(this);
  m_NotReadyFrame = CurrentFrame();
  if (playerSoundAction) playerSoundAction();
  if (AutoReadGodModel::Instance().IsAutoReadGodModel()) clickNextEnable = true;
}

void ChatFormBase::OnSetAutoRead(bool isActive) {
  QV_HOOK(this, isActive);
  if (isActive) clickNextEnable = true;
}

bool ChatFormBase::IsAvailable() const {
  QV_HOOK(this);
  return available();
}

void ChatFormBase::TryEndChat() {
  QV_HOOK(this);
  if (!clickNextEnable) return;
  if (TryEndShowTxtAni()) {
    m_NotReadyFrame = CurrentFrame();
    return;
  }
  // Input is read at the start of the frame after the one it was made in: a tap read in the frame
  // right after the step became ready or whole was made while the screen still showed it
  // unfinished (a slow frame of a scene change, say), so it does not end the step.
  if (CurrentFrame() < m_NotReadyFrame + 2) return;
  clickNextEnable = false;
  RobotSelectNextChat();
  if (platform::EventComponent* events = GameEntry::Event()) events->Fire(this, OnChatCompleteEventArgs::Create());
}

void ChatFormBase::OnChatOver(bool withAni, std::function<void()> complete) {
  QV_HOOK(this, withAni, complete);
  clickNextEnable = false;
  if (withAni && !TestChatMode()) {
    OnCloseWithAni(std::move(complete));
    return;
  }
  if (complete) complete();
}

void ChatFormBase::OnCloseWithAni(std::function<void()> complete) {
  QV_HOOK(this, complete);
  if (complete) complete();
}

bool ChatFormBase::OnReturn() {
  QV_HOOK(this);
  if (auto* menu = dynamic_cast<GameMenuForm*>(UIExtension::GetUIForm(GameEntry::UI(), UIFormId::GameMenuForm))) {
    return menu->OnReturn();
  }
  return false;
}

}  // namespace Quorvel
