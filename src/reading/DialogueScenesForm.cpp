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
#include "platform/text/RichText.h"

namespace Quorvel {

namespace {
template <class T>
T* FirstIn(platform::scene::SceneObject& root) {
  const std::vector<T*> found = root.getComponentsInChildren<T>(true);
  return found.empty() ? nullptr : found.front();
}
}  // namespace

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
  aside = object().find("Aside");
  costar = object().find("Costar");
  protagonist = object().find("Protagonist");
  m_ChooseList.Bind(object().find("Choices"));
  for (platform::scene::SceneObject* panel : {aside, costar, protagonist}) {
    if (panel != nullptr) panel->setActive(false);
  }
}

void StoryStepForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  lastShow = nullptr;
  needShow = false;
  m_ChooseList.Close();
  for (platform::scene::SceneObject* panel : {aside, costar, protagonist}) {
    if (panel != nullptr) panel->setActive(false);
  }
  ChatFormBase::OnClose(isShutdown, userData);
}

NormalChatShowType StoryStepForm::PanelOf(const DRChat&) const {
  QV_HOOK(this);
  return NormalChatShowType::Aside;
}

NormalChatShowType DialogueScenesForm::PanelOf(const DRChat& row) const {
  QV_HOOK(this, row);
  // An angle outside 0 to 2 is spoken as narration.
  if (row.AngleId == 2) return NormalChatShowType::Protagonist;
  if (row.AngleId == 1) return NormalChatShowType::Costar;
  return NormalChatShowType::Aside;
}

platform::scene::SceneObject* StoryStepForm::PanelObject(NormalChatShowType type) const {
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
  if (chatData == nullptr || chatData->chat == nullptr) return;
  const DRChat& row = *chatData->chat;
  isSelectChat = chatData->selects != nullptr && !chatData->selects->empty();
  m_ShowType = PanelOf(row);
  platform::scene::SceneObject* panel = PanelObject(m_ShowType);
  // The panel of the previous speaker goes when another one speaks.
  for (platform::scene::SceneObject* other : {aside, costar, protagonist}) {
    if (other != nullptr && other != panel) other->setActive(false);
  }
  lastShow = panel;
  if (panel == nullptr) return;
  // Typing and portrait wait for ShowForm (the background's arrival); until then the panel shows
  // the speaker but no text yet.
  if (ChatContentTextBase* text = FirstIn<ChatContentTextBase>(*panel)) text->CloseSizeAni({});
  if (ILabelWidget* name = FormWidgets::FindLabel(*panel, "Name/Label")) {
    name->SetText(chatData->RoleData != nullptr ? platform::text::escapeMarkup(chatData->RoleData->Name()) : std::string());
  }
  if (platform::scene::SceneObject* plate = panel->find("Name")) plate->setActive(chatData->RoleData != nullptr && m_ShowType != NormalChatShowType::Aside);
  if (platform::scene::SceneObject* mind = panel->find("Mind")) mind->setActive(!row.Think.empty() && row.Think != "0");
  if (RoleAppearanceManager* portrait = FirstIn<RoleAppearanceManager>(*panel)) {
    if (m_ShowType == NormalChatShowType::Aside || chatData->RoleData == nullptr) portrait->Hide();
    else portrait->InitRole(chatData->StoryId, chatData->RoleData, row.EmotionId);
  }
  m_ChooseList.Close();
  if (isSelectChat) m_ChooseList.Init(*chatData->selects);
}

void StoryStepForm::ShowForm() {
  QV_HOOK(this);
  if (m_ChatData == nullptr || m_ChatData->chat == nullptr || lastShow == nullptr) return;
  needShow = true;
  lastShow->setActive(true);
  // A tap while typing completes the text; on a choice step only the list ends the step.
  clickNextEnable = !isSelectChat;
  const bool nameEntry = m_ChatData->chat->TextType == static_cast<int>(ChatType::CreateName);
  if (nameEntry) clickNextEnable = true;
  std::weak_ptr<bool> alive = m_Alive;
  ChatContentTextBase* text = FirstIn<ChatContentTextBase>(*lastShow);
  if (text == nullptr) {
    OnTextShown();
    return;
  }
  const ChatDataPtr step = m_ChatData;
  text->InitTxt(m_ChatData->chat->Text, [this, alive, step] {
    if (!alive.expired() && m_ChatData == step) OnTextShown();
  });
}

void StoryStepForm::OnTextShown() {
  QV_HOOK(this);
  if (isSelectChat) m_ChooseList.Show();
  TextAniEnd();
}

bool StoryStepForm::TryEndShowTxtAni() {
  QV_HOOK(this);
  if (lastShow == nullptr) return false;
  ChatContentTextBase* text = FirstIn<ChatContentTextBase>(*lastShow);
  return text != nullptr && text->TryEndShowTxtAni();
}

bool StoryStepForm::Typing() const {
  QV_HOOK(this);
  if (lastShow == nullptr) return false;
  const ChatContentTextBase* text = FirstIn<ChatContentTextBase>(*lastShow);
  return text != nullptr && text->IsTyping();
}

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
  for (const auto& option : *m_ChatData->selects) {
    if (option != nullptr && option->PriceNum.empty()) {
      free = option;
      break;
    }
  }
  m_ChooseList.Close();
  events->Fire(this, ChooseSelectEventArgs::Create(free, false));
}

}  // namespace Quorvel
