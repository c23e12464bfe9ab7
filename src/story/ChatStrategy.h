// One strategy per chat type between the reading controller and the form that shows that type:
// a strategy opens its form with itself as user data, learns the form once it has opened, hands
// it steps and closes it with the form's own closing animation. StrategyContent holds the set,
// maps the types that share a form and switches from one strategy to the next.
//
//   StrategyContent content(StrategyContent::CreateAll());
//   content.SetState(row.TextType, step->ChangeBg, [&] { content.SetData(step, {}); content.ShowForm(); });
//   content.CurrentState()->TryEndChat();   // a tap
//   content.Clear(true);                     // leaving the reader
#pragma once

#include "ui/AliveToken.h"
#include "story/ChatData.h"

#include "platform/framework/Event.h"
#include "platform/framework/ReferencePool.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel {

class ChatFormBase;
class ChatStepView;

enum class ChatType : int {
  ChatNullState = 0,
  DialogueScenes = 1,
  AsideScenes = 2,
  CreateName = 3,
  DisplayDialogue = 4,
  TextTransition = 5,
  HintDialog = 6,
  AppearanceChoice = 10,
  AuthorIntroduction = 13,
  LiveDialogue = 15,
  VideoDialogue = 16,
  TelephoneDialogue = 19,
  EmailDialogue = 21,
  VideoCallDialogue = 22,
  NodeDialogue = 23,
  AppearanceConfirm = 28,
  ChapterIntroduction = 29,
  TextChatDialogue = 30,
  TextChatAppearanceChoice = 31,
};

// The enumeration's name of a type, or its number when it has none.
std::string ChatTypeName(int type);

// A form switch: the chat type entered (after mapping).
class OnEnterChatTypeEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("Quorvel.OnEnterChatTypeEventArgs");
  int id() const override { return EventId; }
  void Clear() override {}
  static platform::Ref<OnEnterChatTypeEventArgs> Create(ChatType chatType);
  Quorvel::ChatType ChatType = ChatType::ChatNullState;
};

class ChatStrategyBase {
 public:
  virtual ~ChatStrategyBase();

  virtual ChatType MyChatType() const = 0;
  virtual int MyUIFormId() const = 0;
  virtual void OnEnter(std::function<void()> onOpenSuccess);
  virtual void Initialize();
  virtual void SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound);
  virtual void OnUpdate() {}
  virtual void OnLeave(bool withAni, std::function<void()> complete);
  virtual void OnClear();

  void TryEndChat();
  void ShowForm();
  // The form has the current step on screen (no form: not).
  bool StepOnScreen() const;

  int SerialId() const { return m_SerialID; }
  // The reading this strategy belongs to: each reading builds its own set, numbered from 1.
  std::uint64_t Reading() const { return m_Reading; }
  // The step form now open (ChatFormBase of the reading screens, or the type asked for).
  template <class Form = ChatFormBase>
  Form* ChatForm() const {
    return dynamic_cast<Form*>(m_ChatForm);
  }

 private:
  void OnOpenUIFormSuccess(void* sender, const platform::GameEventArgs& e);
  void OnOpenUIFormFailure(void* sender, const platform::GameEventArgs& e);
  void CloseBySerialId();
  bool FormAvailable() const;

  friend class StrategyContent;
  int m_SerialID = 0;
  std::uint64_t m_Reading = 0;
  std::function<void()> m_OnOpenUISuccess;
  ChatStepView* m_ChatForm = nullptr;
  bool m_Subscribed = false;
  // Gone with the strategy: a form's closing animation that ends after the reading controller
  // was torn down (the reader left the chapter meanwhile) finds nothing to close.
  AliveToken m_Alive;
};

#define QV_CHAT_STRATEGY(Name, Type, FormId)                                   \
  class Name##Strategy : public ChatStrategyBase {                             \
   public:                                                                     \
    ChatType MyChatType() const override { return ChatType::Type; }            \
    int MyUIFormId() const override { return FormId; }                         \
  }
QV_CHAT_STRATEGY(ChatNullState, ChatNullState, 200);
QV_CHAT_STRATEGY(DialogueScenes, DialogueScenes, 202);
QV_CHAT_STRATEGY(CreateName, CreateName, 203);
QV_CHAT_STRATEGY(DisplayDialogue, DisplayDialogue, 204);
QV_CHAT_STRATEGY(TextTransition, TextTransition, 224);
QV_CHAT_STRATEGY(HintDialogue, HintDialog, 227);
QV_CHAT_STRATEGY(AppearanceChoice, AppearanceChoice, 210);
QV_CHAT_STRATEGY(AuthorIntroduction, AuthorIntroduction, 226);
QV_CHAT_STRATEGY(LiveDialogue, LiveDialogue, 215);
QV_CHAT_STRATEGY(VideoDialogue, VideoDialogue, 216);
QV_CHAT_STRATEGY(TelephoneDialogue, TelephoneDialogue, 219);
QV_CHAT_STRATEGY(EmailDialogue, EmailDialogue, 221);
QV_CHAT_STRATEGY(VideoCallDialogue, VideoCallDialogue, 222);
QV_CHAT_STRATEGY(NodeDialogue, NodeDialogue, 223);
QV_CHAT_STRATEGY(AppearanceConfirm, AppearanceConfirm, 225);
QV_CHAT_STRATEGY(ChapterIntroduction, ChapterIntroduction, 228);
QV_CHAT_STRATEGY(TextChatDialogue, TextChatDialogue, 229);
QV_CHAT_STRATEGY(TextChatAppearanceChoice, TextChatAppearanceChoice, 230);
#undef QV_CHAT_STRATEGY

class StrategyContent {
 public:
  using Strategies = std::vector<std::unique_ptr<ChatStrategyBase>>;
  // The eighteen strategies in the order a reading builds them.
  static Strategies CreateAll();

  explicit StrategyContent(Strategies strategies);
  ~StrategyContent();
  StrategyContent(const StrategyContent&) = delete;
  StrategyContent& operator=(const StrategyContent&) = delete;

  // The type a row's type is shown as: aside as dialogue, and in text-chat mode the text-chat forms.
  static int MapChatType(int chatType, bool isTextChatMode);

  // Switches to the strategy of the type; complete runs when its form is ready. False (logged)
  // when no strategy shows the type: complete does not run.
  bool SetState(int chatType, bool isChangeBg, std::function<void()> complete);
  void OnChangeState(ChatType chatType, std::function<void()> complete);
  void SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound);
  void ShowForm();
  ChatStrategyBase* CurrentState() const { return currentState; }
  void Clear(bool isForce);
  bool Has(ChatType type) const { return cstateDic.count(type) != 0; }

 private:
  ChatStrategyBase* currentState = nullptr;
  std::map<ChatType, ChatStrategyBase*> cstateDic;
  Strategies m_Owned;
};

}  // namespace Quorvel
