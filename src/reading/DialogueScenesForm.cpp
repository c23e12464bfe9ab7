/*
 * Speaks each story step through one of up to three panels (aside, costar, protagonist) and lists
 * its choices. SetData picks the panel for the row and hands it the step, ShowForm lets it appear,
 * and the panel reports back through OpenChatEnd and OnTextShown. lastShow is the panel that holds
 * the current step; needShow and isInitData together let ShowForm and a delayed panel change
 * finish in either order. StoryStepForm carries this whole flow, while DialogueScenesForm only
 * changes how rows map to panels and turns the panel animation on.
 */
#include "reading/DialogueScenesForm.h"

#include "reading/ChatContentTextBase.h"
#include "reading/RoleAppearanceManager.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "story/ChatStrategy.h"
#include "story/ReadingEvents.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"

#include "platform/patch/PatchHook.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Image.h"
#include "platform/scene/Text.h"
#include "platform/text/RichText.h"
#include "platform/tween/SceneTweens.h"

#include <algorithm>

namespace Quorvel {

void StoryStepForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<StoryStepForm>(TypeName);
}

void DialogueScenesForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<DialogueScenesForm>(TypeName);
}

void StoryStepForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  ChatFormBase::OnInit(userData);
  m_ChooseList.Bind(object().find("Choices"));
  aside = costar = protagonist = nullptr;
  m_protagonist = nullptr;
  if (platform::scene::SceneObject* panel = object().find("Aside")) {
    aside = HintAside() ? static_cast<NormalChatShowBase*>(NormalChatShowBase::TakeOver<HintNormalChat>(*panel))
                        : NormalChatShowBase::TakeOver<NormalChatAside>(*panel);
  }
  if (platform::scene::SceneObject* panel = object().find("Costar", platform::scene::mayMiss)) costar = NormalChatShowBase::TakeOver<NormalChatCostar>(*panel);
  if (platform::scene::SceneObject* panel = object().find("Protagonist", platform::scene::mayMiss)) {
    // The same panel is kept twice: under its own type for SetCurrentPsEnable, and as a base
    // pointer for the code that treats the panels alike.
    m_protagonist = NormalChatShowBase::TakeOver<NormalChatProtagonist>(*panel);
    protagonist = m_protagonist;
  }
  for (NormalChatShowBase* panel : {aside, costar, protagonist}) {
    if (panel == nullptr) continue;
    panel->SetAnimated(AnimatesPanels());
    panel->SetChooseList(&m_ChooseList);
    panel->Root().setActive(false);
  }
  lastShow = nullptr;
  isInitData = false;
}

void StoryStepForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // The token is replaced before the panels close. A slide-out callback from SetData holds only a
  // weak reference to the old one, finds it expired, and so does not fill a panel of a closed
  // form.
  m_StepToken = std::make_shared<int>(0);
  for (NormalChatShowBase* panel : {aside, costar, protagonist}) {
    if (panel == nullptr) continue;
    panel->OnClose({});
    panel->ResetPlace();
  }
  lastShow = nullptr;
  needShow = false;
  isInitData = false;
  m_ChooseList.CheckClose();
  ChatFormBase::OnClose(isShutdown, userData);
}

void StoryStepForm::OnPause() {
  QV_HOOK(this);
  ChatFormBase::OnPause();
  if (m_protagonist != nullptr) m_protagonist->SetCurrentPsEnable(false);
}

void StoryStepForm::OnResume() {
  QV_HOOK(this);
  ChatFormBase::OnResume();
  if (m_protagonist != nullptr) m_protagonist->SetCurrentPsEnable(true);
}

void StoryStepForm::OnCover() {
  QV_HOOK(this);
  ChatFormBase::OnCover();
  if (m_protagonist != nullptr) m_protagonist->SetCurrentPsEnable(false);
}

void StoryStepForm::OnReveal() {
  QV_HOOK(this);
  ChatFormBase::OnReveal();
  if (m_protagonist != nullptr) m_protagonist->SetCurrentPsEnable(true);
}

NormalChatShowType StoryStepForm::GetNextShowChat(int, int) const {
  QV_HOOK(this);
  return NormalChatShowType::Aside;
}

// The row type is tested before the angle, so an AsideScenes row with angle 2 still goes to the
// aside panel, while a row of another type with angle 2 goes to the protagonist.
NormalChatShowType DialogueScenesForm::GetNextShowChat(int chatType, int posId) const {
  QV_HOOK(this, chatType, posId);
  // An aside row, and an angle outside 0 to 2, are spoken as narration.
  if (chatType == static_cast<int>(ChatType::AsideScenes)) return NormalChatShowType::Aside;
  if (posId == 2) return NormalChatShowType::Protagonist;
  if (posId == 1) return NormalChatShowType::Costar;
  return NormalChatShowType::Aside;
}

// Falls back to the aside panel when the form has no panel of the wanted kind, so the result is
// null only if the aside is missing as well.
NormalChatShowBase* StoryStepForm::PanelOf(NormalChatShowType type) const {
  QV_HOOK(this, type);
  switch (type) {
    case NormalChatShowType::Protagonist: return protagonist != nullptr ? protagonist : aside;
    case NormalChatShowType::Costar: return costar != nullptr ? costar : aside;
    default: return aside;
  }
}

void StoryStepForm::SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) {
  QV_HOOK(this, chatData, playSound);
  ChatFormBase::SetData(chatData, playSound);
  clickNextEnable = false;
  needShow = false;
  // A new step expires the callback of an earlier co-star change: if steps come faster than the
  // slide-out, only the latest one may fill the panel.
  m_StepToken = std::make_shared<int>(0);
  if (chatData == nullptr || chatData->chat == nullptr) return;
  const DRChat& row = *chatData->chat;
  isSelectChat = chatData->selects != nullptr && !chatData->selects->empty();
  const NormalChatShowType nextType = GetNextShowChat(row.TextType, row.AngleId);
  NormalChatShowBase* next = PanelOf(nextType);
  NormalChatShowBase* current = lastShow;
  m_ShowType = nextType;
  isInitData = true;
  m_ChooseList.CheckClose();
  if (isSelectChat) m_ChooseList.OnlyInit(*chatData->selects);
  if (next == nullptr) {
    lastShow = nullptr;
    return;
  }
  if (current != nullptr) {
    // Compares the panels' own kinds, not nextType, because PanelOf may have put the aside in
    // place of a missing panel.
    const bool samePanel = current->ShowType() == next->ShowType();
    if (samePanel && (current->RoleId() == row.RoleId || next->ShowType() == NormalChatShowType::Aside)) {
      // The same speaker (or narration) goes on: the panel stays open.
      InitPanel(*next, chatData, true);
      return;
    }
    if (samePanel && next->ShowType() == NormalChatShowType::Costar) {
      // Another co-star: the panel slides out first, then comes back with the new speaker.
      isInitData = false;
      std::weak_ptr<int> step = m_StepToken;
      // The callback takes the step by value, so the data lives until the panel is out. If
      // ShowForm was called meanwhile it could only set needShow, and the callback then shows the
      // panel itself; otherwise the later ShowForm does it.
      current->OnClose([this, step, next, chatData] {
        if (step.expired()) return;
        InitPanel(*next, chatData, false);
        isInitData = true;
        if (needShow) next->ShowChat();
      });
      lastShow = next;
      return;
    }
    // Another panel: the old one goes while the new one comes.
    current->OnClose({});
  }
  InitPanel(*next, chatData, false);
  lastShow = next;
}

// Hands the panel two callbacks, for the end of its opening and the end of its text. Both check
// the form's alive token first, and the text one also checks that its step is still current, so a
// late report from an earlier step cannot end the new one.
void StoryStepForm::InitPanel(NormalChatShowBase& panel, const ChatDataPtr& step, bool reInit) {
  QV_HOOK(this, step, reInit);
  std::weak_ptr<bool> alive = m_Alive.Watch();
  panel.OnInit(
      step, [this, alive] { if (!alive.expired()) OpenChatEnd(); },
      [this, alive, step] {
        if (!alive.expired() && m_ChatData == step) OnTextShown();
      },
      reInit);
}

void StoryStepForm::ShowForm() {
  QV_HOOK(this);
  if (m_ChatData == nullptr || m_ChatData->chat == nullptr || lastShow == nullptr) return;
  needShow = true;
  // While a co-star change is pending the panel still lacks its new step, so only the wish to show
  // is recorded here.
  if (isInitData) lastShow->ShowChat();
}

void StoryStepForm::OpenChatEnd() {
  QV_HOOK(this);
  // A tap while typing completes the text; on a choice step only the list ends the step.
  clickNextEnable = !isSelectChat;
  // A name entry takes the click even if the row carries choices, in line with
  // RobotSelectNextChat, which answers the name before it looks at the list.
  if (m_ChatData != nullptr && m_ChatData->chat != nullptr &&
      m_ChatData->chat->TextType == static_cast<int>(ChatType::CreateName))
    clickNextEnable = true;
}

void StoryStepForm::OnTextShown() {
  QV_HOOK(this);
  // The co-star panel has no choice list of its own: a choice spoken there is listed by the form.
  if (isSelectChat && lastShow != nullptr && lastShow->ShowType() == NormalChatShowType::Costar) m_ChooseList.ShowSelects();
  TextAniEnd();
}

bool StoryStepForm::TryEndShowTxtAni() {
  QV_HOOK(this);
  return lastShow != nullptr && lastShow->TryEndShowTxtAni();
}

bool StoryStepForm::Typing() const {
  QV_HOOK(this);
  return lastShow != nullptr && lastShow->IsTyping();
}

bool StoryStepForm::PanelOpen() const {
  QV_HOOK(this);
  return lastShow != nullptr && lastShow->IsOpenEnd();
}

// Answers the step without the reader by firing the same kind of event for a name or for an
// option. A step with neither a name entry nor a choice list fires nothing.
void StoryStepForm::RobotSelectNextChat() {
  QV_HOOK(this);
  if (m_ChatData == nullptr || m_ChatData->chat == nullptr) return;
  platform::EventComponent* events = GameEntry::Event();
  if (events == nullptr) return;
  if (m_ChatData->chat->TextType == static_cast<int>(ChatType::CreateName)) {
    // The name entry takes the role's own name when the reader goes on without typing one.
    const int roleId = m_ChatData->chat->RoleId;
    const std::string name = m_ChatData->RoleData != nullptr ? m_ChatData->RoleData->Name() : std::string();
    if (roleId > 0) events->Fire(this, ChooseSelectEventArgs::Create(roleId, name));
    return;
  }
  if (m_ChatData->selects == nullptr) return;
  std::shared_ptr<const DRSelect> free;
  // Takes the first option without a price: for prices "20", "" and "" that is the second one. If
  // there is none, free stays null and the event goes out without an option.
  for (const auto& option : *m_ChatData->selects) {
    if (option != nullptr && option->PriceNum.empty()) {
      free = option;
      break;
    }
  }
  m_ChooseList.CheckClose();
  events->Fire(this, ChooseSelectEventArgs::Create(free, false));
}

}  // namespace Quorvel
