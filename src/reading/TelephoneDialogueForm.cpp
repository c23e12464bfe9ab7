/*
 * Shows a phone call one line at a time: SetData picks the lead's or the other party's panel by
 * the step's AngleId, closes the panel shown before and types the line into the new one. The form
 * owns the one choice list; OnInit lends it to the lead's panel, while the form itself raises it
 * for the other party's lines. A shown line reports back through a callback that ends the step's
 * text, provided the form is alive and still on that step.
 */
#include "reading/TelephoneDialogueForm.h"

#include "reading/ChatContentTextBase.h"
#include "reading/NodeDialogueForm.h"
#include "reading/NodeScrollManager.h"
#include "reading/RoleAppearanceManager.h"
#include "shell/GameEntry.h"
#include "story/ReadingEvents.h"

#include "platform/patch/PatchHook.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Text.h"

#include <nlohmann/json.hpp>

namespace Quorvel {

using platform::scene::SceneObject;

namespace {
bool HasChoices(const ChatData& step) { return step.selects != nullptr && !step.selects->empty(); }
}  // namespace

// ---- panels ----

void TelephoneChatCostar::RegisterTypes() {
  QV_HOOK();
  platform::scene::ComponentFactory::registerType("TelephoneChatCostar", [](SceneObject& o, const nlohmann::json&) {
    o.addComponent<TelephoneChatCostar>();
    return true;
  });
  platform::scene::ComponentFactory::registerType("TelephoneChatProtagonist", [](SceneObject& o, const nlohmann::json&) {
    o.addComponent<TelephoneChatProtagonist>();
    return true;
  });
}

// Looks the children up once, on first use. A missing child leaves its pointer null, and the
// methods here test for that.
void TelephoneChatCostar::Bind() {
  QV_HOOK(this);
  if (m_Bound) return;
  m_Bound = true;
  if (SceneObject* portrait = object().find("Portrait")) m_RoleAppearanceManager = portrait->getComponent<RoleAppearanceManager>();
  if (SceneObject* name = object().find("Name/Text")) nameTxt = name->getComponent<platform::scene::Text>();
  if (SceneObject* box = object().find("Box")) m_Text = box->getComponent<ChatContentTextBase>();
}

void TelephoneChatCostar::TypeLine(const ChatData& chatData, std::function<void()> showEnd) {
  QV_HOOK(this, chatData, showEnd);
  Bind();
  if (m_RoleAppearanceManager != nullptr) m_RoleAppearanceManager->InitRole(chatData.StoryId, chatData.RoleData);
  // A plain label: a name never formats it.
  if (nameTxt != nullptr) nameTxt->setText(chatData.RoleData != nullptr ? chatData.RoleData->Name() : std::string());
  object().setActive(true);
  const std::string text = chatData.chat != nullptr ? ChatBubbleText(chatData.chat->Text) : std::string();
  if (m_Text != nullptr) {
    m_Text->InitTxt(text, std::move(showEnd));
  } else if (showEnd) {
    // With no box to type in, the line counts as shown at once; otherwise the step waiting for
    // showEnd would not end.
    showEnd();
  }
}

void TelephoneChatCostar::Init(const ChatDataPtr& chatData, std::function<void()> showEnd) {
  QV_HOOK(this, chatData, showEnd);
  if (chatData == nullptr) return;
  TypeLine(*chatData, std::move(showEnd));
}

void TelephoneChatCostar::Close() {
  QV_HOOK(this);
  Bind();
  if (m_Text != nullptr) m_Text->TryEndShowTxtAni();
  object().setActive(false);
}

bool TelephoneChatCostar::TryEndShowTxtAni() {
  QV_HOOK(this);
  Bind();
  return m_Text != nullptr && m_Text->TryEndShowTxtAni();
}

void TelephoneChatProtagonist::Init(const ChatDataPtr& chatData, std::function<void()> showEnd) {
  QV_HOOK(this, chatData, showEnd);
  if (chatData == nullptr) return;
  const bool choices = HasChoices(*chatData);
  // On a choice step the typed line gets no callback, because showEnd runs below as soon as the
  // buttons are up. Passing it here too would end the same step twice.
  TypeLine(*chatData, choices ? std::function<void()>() : showEnd);
  if (chooseListManager == nullptr) {
    if (choices && showEnd) showEnd();
    return;
  }
  if (!choices) {
    chooseListManager->CheckClose();
    return;
  }
  // The buttons come up while the line types.
  chooseListManager->OnlyInit(*chatData->selects);
  chooseListManager->ShowSelects();
  if (showEnd) showEnd();
}

void TelephoneChatProtagonist::Close() {
  QV_HOOK(this);
  if (chooseListManager != nullptr) chooseListManager->CheckClose();
  TelephoneChatCostar::Close();
}

// ---- the form ----

void TelephoneDialogueForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<TelephoneDialogueForm>(TypeName);
  TelephoneChatCostar::RegisterTypes();
}

void TelephoneDialogueForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  ChatFormBase::OnInit(userData);
  if (SceneObject* o = object().find("Call/Caller/Portrait")) callingRoleAppearanceManager = o->getComponent<RoleAppearanceManager>();
  if (SceneObject* o = object().find("Call/Caller/Name")) callingRoleNameTxt = o->getComponent<platform::scene::Text>();
  if (SceneObject* o = object().find("Call/Costar")) chatCostar = o->getComponent<TelephoneChatCostar>();
  if (SceneObject* o = object().find("Call/Protagonist")) chatProtagonist = o->getComponent<TelephoneChatProtagonist>();
  m_ChooseList.Bind(object().find("Call/Choices"));
  if (chatProtagonist != nullptr) chatProtagonist->chooseListManager = &m_ChooseList;
  callingRoleId = -1;
}

void TelephoneDialogueForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  if (callingRoleAppearanceManager != nullptr) {
    callingRoleAppearanceManager->DisableRole();
    callingRoleAppearanceManager->Hide();
  }
  // Both panels are closed, not just the current one, since either may still show a line of an
  // earlier call.
  if (chatCostar != nullptr) chatCostar->Close();
  if (chatProtagonist != nullptr) chatProtagonist->Close();
  m_ChooseList.CheckClose();
  if (callingRoleNameTxt != nullptr) callingRoleNameTxt->setText(std::string());
  curChat = nullptr;
  ChatFormBase::OnOpen(userData);
}

void TelephoneDialogueForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // With -1 the next call draws its caller anew even when it is the same role, whose portrait is
  // let go below.
  callingRoleId = -1;
  m_CurrentChat.reset();
  // The caller's layers are the chapter's pictures: a closed call holds none of them.
  if (callingRoleAppearanceManager != nullptr) callingRoleAppearanceManager->Hide();
  ChatFormBase::OnClose(isShutdown, userData);
}

void TelephoneDialogueForm::SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) {
  QV_HOOK(this, chatData, playSound);
  ChatFormBase::SetData(chatData, playSound);
  // Set before the old panel closes. Closing cuts its typing short, and should the old line's
  // callback run then, it already finds another step here and does not end the new one early.
  m_CurrentChat = chatData;
  if (chatData == nullptr || chatData->chat == nullptr) return;
  const RoleInfoPtr& caller = chatData->FriendRoleData;
  const int friendId = caller != nullptr ? caller->Id() : 0;
  // The caller is drawn only when the other party changes: with friend ids 7, 7 and 9, on the
  // first and third steps. A step without a friend role counts as id 0, with an empty name.
  if (callingRoleId == -1 || callingRoleId != friendId) {
    if (callingRoleAppearanceManager != nullptr) callingRoleAppearanceManager->InitRole(chatData->StoryId, caller);
    if (callingRoleNameTxt != nullptr) callingRoleNameTxt->setText(caller != nullptr ? caller->Name() : std::string());
    callingRoleId = friendId;
  }
  if (curChat != nullptr) curChat->Close();
  m_ChooseList.CheckClose();
  std::weak_ptr<bool> alive = m_Alive.Watch();
  const ChatDataPtr step = chatData;
  // The typed line may finish after the form is gone or has moved on, so the callback holds its
  // own step and a weak token, and tests the token before it touches the form.
  auto lineShown = [this, alive, step] {
    if (!alive.expired() && m_CurrentChat == step) TextAniEnd();
  };
  const bool choices = HasChoices(*chatData);
  const int angle = chatData->chat->AngleId;
  // AngleId 2 is the lead's panel and 1 the other party's. With another value, or when the panel
  // is missing, no line is typed: the choices come up alone and the text ends at once.
  if (angle == 2 && chatProtagonist != nullptr) {
    chatProtagonist->Init(chatData, lineShown);
    curChat = chatProtagonist;
  } else if (angle == 1 && chatCostar != nullptr) {
    // The other party's line on a choice step: the call's choices come up with it, so that the
    // reader can answer.
    chatCostar->Init(chatData, lineShown);
    curChat = chatCostar;
    if (choices) {
      m_ChooseList.OnlyInit(*chatData->selects);
      m_ChooseList.ShowSelects();
    }
  } else {
    if (choices) {
      m_ChooseList.OnlyInit(*chatData->selects);
      m_ChooseList.ShowSelects();
    }
    TextAniEnd();
  }
  // The overlay passes no taps on a choice step: there the choice list ends it.
  clickNextEnable = true;
}

bool TelephoneDialogueForm::TryEndShowTxtAni() {
  QV_HOOK(this);
  return curChat != nullptr && curChat->TryEndShowTxtAni();
}

void TelephoneDialogueForm::RobotSelectNextChat() {
  QV_HOOK(this);
  if (m_CurrentChat == nullptr || m_CurrentChat->selects == nullptr) return;
  std::shared_ptr<const DRSelect> free;
  for (const auto& option : *m_CurrentChat->selects) {
    // The first option with an empty PriceNum wins: of a priced one and two empty ones, the second
    // in the list is taken. If each has a price, free stays null and the event still goes out, so
    // a listener must allow for no option.
    if (option != nullptr && option->PriceNum.empty()) {
      free = option;
      break;
    }
  }
  // Closed before the event is fired, as a listener may move the reading on to a step that uses
  // this same list.
  m_ChooseList.CheckClose();
  if (platform::EventComponent* events = GameEntry::Event()) events->Fire(this, ChooseSelectEventArgs::Create(free, false));
}

}  // namespace Quorvel
