/*
 * Switches the reader between the forms of the chat types and passes steps to the form now open.
 * SetState maps the row's type, lets the current strategy close its form and then enters the new
 * one. Opening is asynchronous: OnEnter only asks for the form, and the strategy learns its view
 * from the UI's success event, which it recognises by its own pointer in the user data. Only then
 * does the completion callback run, so steps are to be handed over from that callback. Strategies
 * hold raw view pointers and event subscriptions, so Clear or the destructor must release them.
 */
#include "story/ChatStrategy.h"

#include "story/BookDataComponent.h"
#include "story/ReadingViews.h"
#include "shell/GameEntry.h"
#include "ui/UIExtension.h"

#include "platform/core/Log.h"
#include "platform/framework/UI.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

std::string ChatTypeName(int type) {
  QV_HOOK(type);
  switch (static_cast<ChatType>(type)) {
    case ChatType::ChatNullState: return "ChatNullState";
    case ChatType::DialogueScenes: return "DialogueScenes";
    case ChatType::AsideScenes: return "AsideScenes";
    case ChatType::CreateName: return "CreateName";
    case ChatType::DisplayDialogue: return "DisplayDialogue";
    case ChatType::TextTransition: return "TextTransition";
    case ChatType::HintDialog: return "HintDialog";
    case ChatType::AppearanceChoice: return "AppearanceChoice";
    case ChatType::AuthorIntroduction: return "AuthorIntroduction";
    case ChatType::LiveDialogue: return "LiveDialogue";
    case ChatType::VideoDialogue: return "VideoDialogue";
    case ChatType::TelephoneDialogue: return "TelephoneDialogue";
    case ChatType::EmailDialogue: return "EmailDialogue";
    case ChatType::VideoCallDialogue: return "VideoCallDialogue";
    case ChatType::NodeDialogue: return "NodeDialogue";
    case ChatType::AppearanceConfirm: return "AppearanceConfirm";
    case ChatType::ChapterIntroduction: return "ChapterIntroduction";
    case ChatType::TextChatDialogue: return "TextChatDialogue";
    case ChatType::TextChatAppearanceChoice: return "TextChatAppearanceChoice";
  }
  // The switch has no default, so a value outside the enumeration ends up here: 8 gives "8".
  return std::to_string(type);
}

platform::Ref<OnEnterChatTypeEventArgs> OnEnterChatTypeEventArgs::Create(Quorvel::ChatType chatType) {
  // A pooled event is a move-only handle, which the patch hook cannot pass: no hook here.
  auto e = platform::ReferencePool::acquire<OnEnterChatTypeEventArgs>();
  e->ChatType = chatType;
  return e;
}

// ---- ChatStrategyBase ----

ChatStrategyBase::~ChatStrategyBase() {
  // The event component holds handlers bound to this object, so they must be removed before it
  // goes. After an earlier Clear the flag is false and nothing is removed twice. Called from a
  // destructor, OnClear is this class's own version, not an override.
  if (m_Subscribed) OnClear();
}

void ChatStrategyBase::Initialize() {
  QV_HOOK(this);
  platform::EventComponent* events = GameEntry::Event();
  // A repeated call does not subscribe twice. Without an event component the flag stays false, so
  // a later call can still subscribe.
  if (events == nullptr || m_Subscribed) return;
  events->Subscribe(platform::OpenUIFormSuccessEventArgs::EventId,
                    platform::EventHandler::member<&ChatStrategyBase::OnOpenUIFormSuccess>(this));
  events->Subscribe(platform::OpenUIFormFailureEventArgs::EventId,
                    platform::EventHandler::member<&ChatStrategyBase::OnOpenUIFormFailure>(this));
  m_Subscribed = true;
}

void ChatStrategyBase::OnClear() {
  QV_HOOK(this);
  if (!m_Subscribed) return;
  // Lowered before the component is looked up, so the strategy counts as unsubscribed even when
  // the event component is already gone.
  m_Subscribed = false;
  platform::EventComponent* events = GameEntry::Event();
  if (events == nullptr) return;
  events->Unsubscribe(platform::OpenUIFormSuccessEventArgs::EventId,
                      platform::EventHandler::member<&ChatStrategyBase::OnOpenUIFormSuccess>(this));
  events->Unsubscribe(platform::OpenUIFormFailureEventArgs::EventId,
                      platform::EventHandler::member<&ChatStrategyBase::OnOpenUIFormFailure>(this));
}

void ChatStrategyBase::OnEnter(std::function<void()> onOpenSuccess) {
  QV_HOOK(this, onOpenSuccess);
  // Stored before the form is requested, so that it is in place whenever the success event
  // arrives.
  m_OnOpenUISuccess = std::move(onOpenSuccess);
  const std::optional<int> serial =
      UIExtension::OpenUIForm(GameEntry::UI(), MyUIFormId(), platform::UserData(this));
  // A serial of 0 stands for no form; OnLeave then completes without closing anything.
  m_SerialID = serial.value_or(0);
}

void ChatStrategyBase::OnOpenUIFormSuccess(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& opened = static_cast<const platform::OpenUIFormSuccessEventArgs&>(e);
  // Each subscribed strategy hears of every form that opens, those of other strategies included.
  // The pointer given as user data in OnEnter picks out its own.
  if (platform::userDataPointer<ChatStrategyBase>(opened.userData) != this || opened.uiForm == nullptr) return;
  // The result is null when the form's logic is not a step view. The callback still runs then, but
  // SetData and ShowForm have no effect.
  m_ChatForm = dynamic_cast<ChatStepView*>(&opened.uiForm->logic());
  if (m_OnOpenUISuccess) {
    // Run from a copy, because the callback may lead to another OnEnter on this strategy, which
    // would replace the stored function while it is still executing.
    const std::function<void()> run = m_OnOpenUISuccess;
    run();
  }
}

void ChatStrategyBase::OnOpenUIFormFailure(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& failed = static_cast<const platform::OpenUIFormFailureEventArgs&>(e);
  if (platform::userDataPointer<ChatStrategyBase>(failed.userData) != this) return;
  platform::log::error("Opne Chat form Failure");
  // The open callback is not run on failure. The serial stays set, which is harmless to a later
  // close because CloseBySerialId asks the UI about it first.
  m_ChatForm = nullptr;
}

bool ChatStrategyBase::FormAvailable() const {
  QV_HOOK(this);
  return m_ChatForm != nullptr && m_ChatForm->IsAvailable();
}

void ChatStrategyBase::SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) {
  QV_HOOK(this, chatData, playSound);
  // Data that comes before the form has opened, or while it is unavailable, is dropped and not
  // kept for later.
  if (FormAvailable()) m_ChatForm->SetData(chatData, playSound);
}

void ChatStrategyBase::ShowForm() {
  QV_HOOK(this);
  if (FormAvailable()) m_ChatForm->ShowForm();
}

bool ChatStrategyBase::StepOnScreen() const {
  QV_HOOK(this);
  return FormAvailable() && m_ChatForm->StepOnScreen();
}

void ChatStrategyBase::TryEndChat() {
  QV_HOOK(this);
  if (m_ChatForm != nullptr) m_ChatForm->TryEndChat();
}

void ChatStrategyBase::CloseBySerialId() {
  QV_HOOK(this);
  if (platform::UIComponent* ui = GameEntry::UI(); ui != nullptr && m_SerialID != 0) {
    // A form that is still loading is closed too; otherwise it could appear after its strategy had
    // been left.
    if (ui->getUIForm(m_SerialID) != nullptr || ui->isLoadingUIForm(m_SerialID)) {
      ui->closeUIForm(m_SerialID, platform::UserData(this));
    }
  }
  m_SerialID = 0;
  m_ChatForm = nullptr;
}

void ChatStrategyBase::OnLeave(bool withAni, std::function<void()> complete) {
  QV_HOOK(this, withAni, complete);
  // Nothing was opened or it is already closed, so the completion runs within this call.
  if (m_SerialID == 0) {
    if (complete) complete();
    return;
  }
  // The form may be gone already (the UI shut down first): only a form still open plays out.
  platform::UIComponent* ui = GameEntry::UI();
  platform::UIForm* open = ui != nullptr ? ui->getUIForm(m_SerialID) : nullptr;
  // The stored view is a raw pointer and may outlive its form. It is compared with the view now
  // open under the serial and dropped when they differ, before it is ever dereferenced.
  if (open == nullptr || dynamic_cast<ChatStepView*>(&open->logic()) != m_ChatForm) m_ChatForm = nullptr;
  if (m_ChatForm != nullptr) {
    const int serial = m_SerialID;
    std::weak_ptr<bool> alive = m_Alive.Watch();
    // The form calls back when its closing is over, perhaps much later. The token guards against a
    // strategy destroyed meanwhile, and the completion still runs when the serial has changed.
    m_ChatForm->OnChatOver(withAni, [this, alive, serial, complete = std::move(complete)] {
      if (alive.expired()) return;
      // A form reopened meanwhile is not closed by an old animation's end.
      if (m_SerialID == serial) CloseBySerialId();
      if (complete) complete();
    });
    return;
  }
  // With no view to animate, the form is closed by its serial and the completion runs before this
  // method returns.
  CloseBySerialId();
  if (complete) complete();
}

// ---- StrategyContent ----

StrategyContent::Strategies StrategyContent::CreateAll() {
  // The strategies are move-only owners, which the patch hook cannot return: no hook here.
  Strategies list;
  // AsideScenes has no strategy of its own because MapChatType turns it into DialogueScenes first.
  // Any other type added to the enumeration needs an entry here or a mapping, or SetState refuses
  // it.
  list.push_back(std::make_unique<ChatNullStateStrategy>());
  list.push_back(std::make_unique<AppearanceChoiceStrategy>());
  list.push_back(std::make_unique<DialogueScenesStrategy>());
  list.push_back(std::make_unique<CreateNameStrategy>());
  list.push_back(std::make_unique<EmailDialogueStrategy>());
  list.push_back(std::make_unique<NodeDialogueStrategy>());
  list.push_back(std::make_unique<TelephoneDialogueStrategy>());
  list.push_back(std::make_unique<LiveDialogueStrategy>());
  list.push_back(std::make_unique<VideoDialogueStrategy>());
  list.push_back(std::make_unique<DisplayDialogueStrategy>());
  list.push_back(std::make_unique<TextTransitionStrategy>());
  list.push_back(std::make_unique<AppearanceConfirmStrategy>());
  list.push_back(std::make_unique<AuthorIntroductionStrategy>());
  list.push_back(std::make_unique<HintDialogueStrategy>());
  list.push_back(std::make_unique<VideoCallDialogueStrategy>());
  list.push_back(std::make_unique<ChapterIntroductionStrategy>());
  list.push_back(std::make_unique<TextChatDialogueStrategy>());
  list.push_back(std::make_unique<TextChatAppearanceChoiceStrategy>());
  return list;
}

StrategyContent::StrategyContent(Strategies strategies) : m_Owned(std::move(strategies)) {
  static std::uint64_t readings = 0;
  // The counter is shared by all sets, so strategies of the same type from two readings can be
  // told apart by their number.
  const std::uint64_t reading = ++readings;
  for (const auto& strategy : m_Owned) {
    strategy->m_Reading = reading;
    strategy->Initialize();
    // On a duplicate type emplace keeps the first strategy. The second is still owned and
    // subscribed but cannot be reached through the map, and only the log tells of it.
    const bool added = cstateDic.emplace(strategy->MyChatType(), strategy.get()).second;
    if (!added) platform::log::error("Two strategies of the chat type " + ChatTypeName(static_cast<int>(strategy->MyChatType())));
  }
}

StrategyContent::~StrategyContent() = default;

int StrategyContent::MapChatType(int chatType, bool isTextChatMode) {
  QV_HOOK(chatType, isTextChatMode);
  // Aside is folded into dialogue before the mode is looked at, so in text-chat mode type 2
  // becomes 1 and then 30. Outside that mode it stays 1. The second mapping is applied once: 10
  // gives 31 and 28 gives 1.
  int type = chatType == static_cast<int>(ChatType::AsideScenes) ? static_cast<int>(ChatType::DialogueScenes) : chatType;
  if (!isTextChatMode) return type;
  switch (static_cast<ChatType>(type)) {
    case ChatType::AppearanceConfirm: return static_cast<int>(ChatType::DialogueScenes);
    case ChatType::AppearanceChoice: return static_cast<int>(ChatType::TextChatAppearanceChoice);
    case ChatType::DialogueScenes: return static_cast<int>(ChatType::TextChatDialogue);
    default: return type;
  }
}

bool StrategyContent::SetState(int chatType, bool isChangeBg, std::function<void()> complete) {
  QV_HOOK(this, chatType, isChangeBg, complete);
  const BookDataComponent* book = GameEntry::BookData();
  const bool textChat = book != nullptr && book->IsTextChatMode();
  const int mapped = MapChatType(chatType, textChat);
  const auto it = cstateDic.find(static_cast<ChatType>(mapped));
  if (it == cstateDic.end()) {
    platform::log::error("Current type is not configured!!  Type ID:" + ChatTypeName(mapped));
    return false;
  }
  const ChatType type = it->first;
  // The same type keeps its form and completes at once. A background change forces the form to
  // close and open again, except in text-chat mode, where it is ignored.
  if (currentState != nullptr && currentState->MyChatType() == type && (!isChangeBg || textChat)) {
    if (complete) complete();
    return true;
  }
  if (currentState != nullptr) {
    // The new form is requested only after the old one has finished closing, and until then
    // currentState is still the old strategy. A true result therefore means that the switch was
    // accepted, not that the form is open.
    currentState->OnLeave(true, [this, type, complete = std::move(complete)]() mutable {
      OnChangeState(type, std::move(complete));
    });
    return true;
  }
  OnChangeState(type, std::move(complete));
  return true;
}

void StrategyContent::OnChangeState(ChatType chatType, std::function<void()> complete) {
  QV_HOOK(this, chatType, complete);
  const auto it = cstateDic.find(chatType);
  // After Clear the map is empty, so a closing animation that ends late cannot open a new form.
  if (it == cstateDic.end()) return;
  currentState = it->second;
  currentState->OnEnter(std::move(complete));
  // Fired once the form has been requested, not once it is open. It carries the mapped type, so a
  // listener sees TextChatDialogue for a dialogue row in text-chat mode.
  if (platform::EventComponent* events = GameEntry::Event()) events->Fire(this, OnEnterChatTypeEventArgs::Create(chatType));
}

void StrategyContent::SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) {
  QV_HOOK(this, chatData, playSound);
  if (currentState != nullptr) currentState->SetData(chatData, playSound);
}

void StrategyContent::ShowForm() {
  QV_HOOK(this);
  if (currentState != nullptr) currentState->ShowForm();
}

void StrategyContent::Clear(bool isForce) {
  QV_HOOK(this, isForce);
  // A forced clear closes without animation. The empty completion makes sure no other strategy is
  // entered afterwards.
  if (currentState != nullptr) currentState->OnLeave(!isForce, {});
  currentState = nullptr;
  for (auto& [type, strategy] : cstateDic) strategy->OnClear();
  // Only the lookup is emptied. The strategies stay in m_Owned, so an animation still running
  // finds its strategy and can close its form, while any later SetState returns false.
  cstateDic.clear();
}

}  // namespace Quorvel
