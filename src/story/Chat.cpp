/*
 * Runs the reading of a chapter, step by step. Initialize opens the background, menu and hint
 * forms and subscribes to the events; once all three forms have arrived, StartGame shows the first
 * step. A step goes from DealStrategy through MoveScrollBg and SetData to the strategy content and
 * the background, and its completion event leads through OnChatComplete to DealNextChat. Much of
 * this ends in later callbacks, which check m_Alive and often compare their step with
 * m_CurChatData before acting. OnLeave closes the forms and lets go of the listeners and the
 * book's reading state.
 */
#include "story/Chat.h"

#include "assets/SingleAssetLoaderComponent.h"
#include "shell/Constant.h"

#include "net/AchievementsWebRequests.h"
#include "player/PlayerComponent.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"
#include "services/StatisticsSDKManager.h"
#include "story/BookDataComponent.h"
#include "story/ReadingEvents.h"
#include "story/ReadingFormParams.h"
#include "story/ReadingProcedure.h"
#include "story/ReadingViews.h"
#include "story/StoryServices.h"
#include "ui/FormWidgets.h"
#include "ui/TransitionForm.h"
#include "ui/UIExtension.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Memory.h"
#include "platform/core/SettingsStore.h"
#include "platform/framework/Resource.h"
#include "platform/framework/UI.h"
#include "platform/patch/PatchHook.h"

#include <cmath>

namespace Quorvel {

namespace {

constexpr const char* kAchievementReadTimeReportKey = "AchievementReadTimeReport_Key";
// A run of steps that no strategy shows, longer than this, is a broken chapter: reading stops there.
constexpr int kMaxSkippedInARow = 1000;

// Gives nullptr when there is no builtin data component; MoveScrollBg then changes the scene
// without a fade.
TransitionForm* SharedTransition() {
  BuiltinDataComponent* builtin = GameEntry::BuiltinData();
  return builtin != nullptr ? builtin->TransitionFormTemplate() : nullptr;
}

}  // namespace

Chat::~Chat() {
  *m_Alive = false;
  if (m_Subscribed) {
    // Left without OnLeave (a torn-down world): drop the subscriptions all the same.
    if (platform::EventComponent* events = GameEntry::Event()) {
      events->Unsubscribe(ChooseSelectEventArgs::EventId, platform::EventHandler::member<&Chat::OnChoiceSelect>(this));
      events->Unsubscribe(OnChatCompleteEventArgs::EventId, platform::EventHandler::member<&Chat::OnChatComplete>(this));
      events->Unsubscribe(platform::OpenUIFormSuccessEventArgs::EventId,
                          platform::EventHandler::member<&Chat::OnOpenUIFormSuccess>(this));
    }
  }
  if (BookDataComponent* book = GameEntry::BookData()) {
    // OnLeave sets these ids to zero once it has removed the listeners, so they are not removed a
    // second time here.
    if (m_PauseListener != 0) book->onApplicationPause().remove(m_PauseListener);
    if (m_QuitListener != 0) book->onApplicationQuit().remove(m_QuitListener);
  }
  ChatUploadQueue& queue = ChatUploadQueue::Instance();
  // The queue outlives this object and its callback captures this, so it has to be emptied.
  queue.OnBackCall = {};
}

void Chat::Initialize(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  ChatBase::Initialize(userData);
  startReadRealTime = 0.0F;
  needCheckResourceType = true;
  InitChatContent();
  // The upload queue gets the same callback, so it can send the reader home too.
  OnBackCall = [this] { BackHome(); };
  ChatUploadQueue::Instance().OnBackCall = OnBackCall;
  BookDataComponent* book = GameEntry::BookData();
  const bool textChat = book != nullptr && book->IsTextChatMode();
  platform::UIComponent* ui = GameEntry::UI();
  // The serial ids are kept because the forms may arrive later and in whatever order;
  // OnOpenUIFormSuccess recognises them by these ids, and OnLeave closes them by the same ones.
  bgFormId = UIExtension::OpenUIForm(ui, textChat ? TextChatBgFormId : BgFormId, platform::UserData(this));
  gameMenuFormId = UIExtension::OpenUIForm(ui, GameMenuFormId, platform::UserData(this));
  ReadHintFormParams params;
  params.OnReadHintShow = [this] { OnReadHintShow(); };
  params.OnReadHintHide = [this] { OnReadHintClose(); };
  params.CheckEnabledCallback = [this] { return EnabledShowReadHint(); };
  params.CheckNextChat = [this] { TryNextChat(); };
  readHintFormId = UIExtension::OpenUIForm(ui, ReadHintFormId, params);
  isOpenReadHint = false;
  lockReadHint = false;
  isSelectChat = false;
  chatUnUploadNum = 0;
  chatUnStatisticNum = 0;
  isStartGame = false;
  checkNextChapterFullPackage = false;
  if (platform::EventComponent* events = GameEntry::Event()) {
    events->Subscribe(ChooseSelectEventArgs::EventId, platform::EventHandler::member<&Chat::OnChoiceSelect>(this));
    events->Subscribe(OnChatCompleteEventArgs::EventId, platform::EventHandler::member<&Chat::OnChatComplete>(this));
    events->Subscribe(platform::OpenUIFormSuccessEventArgs::EventId,
                      platform::EventHandler::member<&Chat::OnOpenUIFormSuccess>(this));
    events->Subscribe(UpdateShareGamePauseStateEventArgs::EventId,
                      platform::EventHandler::member<&Chat::OnUpdateShareGamePauseState>(this));
    m_Subscribed = true;
  }
  if (book != nullptr) {
    m_PauseListener = book->onApplicationPause().add([this](bool pause) { OnAppPause(pause); }, this);
    m_QuitListener = book->onApplicationQuit().add([this] { OnAppQuit(); }, this);
    // Paired with EndRead in OnLeave.
    book->StartRead();
  }
}

// The event comes for forms of the whole UI, so others are sorted out by their serial id. Reading
// starts with the last of the three forms, and m_Started keeps that to one time. A form whose
// logic is not of the expected view leaves its pointer null, and reading then does not start.
void Chat::OnOpenUIFormSuccess(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& opened = static_cast<const platform::OpenUIFormSuccessEventArgs&>(e);
  if (opened.uiForm == nullptr) return;
  const int serial = opened.serialId;
  bool matched = false;
  if (bgFormId && serial == *bgFormId) {
    m_ScrollBgForm = dynamic_cast<ChatBackgroundView*>(&opened.uiForm->logic());
    matched = true;
  } else if (readHintFormId && serial == *readHintFormId) {
    readHintForm = dynamic_cast<ReadHintView*>(&opened.uiForm->logic());
    matched = true;
  } else if (gameMenuFormId && serial == *gameMenuFormId) {
    gameMenuForm = dynamic_cast<ReadingMenuView*>(&opened.uiForm->logic());
    gameMenuLogic = gameMenuForm != nullptr ? &opened.uiForm->logic() : nullptr;
    if (gameMenuForm != nullptr) {
      gameMenuForm->SetReadingActions([this](bool isLock) { LockShowReadHint(isLock); }, [this] { TryNextChat(); },
                                      [this] { GotoMenuPage(); });
      // The menu may arrive while a choice is open or a scene is loading, so it takes over the
      // present state.
      gameMenuForm->SetClickMidEnable(!isSelectChat && !isLoadData);
    }
    matched = true;
  }
  if (!matched || m_Started) return;
  if (m_ScrollBgForm != nullptr && gameMenuForm != nullptr && readHintForm != nullptr) {
    m_Started = true;
    const BookDataComponent* book = GameEntry::BookData();
    gameMenuForm->SetTitle(book != nullptr ? book->CurrentStoryName() : std::string(),
                           [this](int chatId) { JumpPreviousChat(chatId); });
    StartGame();
    if (procedureMain != nullptr) procedureMain->OnChatInitOk();
  }
}

void Chat::StartGame() {
  QV_HOOK(this);
  BookDataComponent* book = GameEntry::BookData();
  if (book == nullptr) return;
  // Lowers the limit for the first chapters, so that OnChatComplete reports after each completed
  // step without options. Chapter 12003 leaves 3 and gets this; 12004 keeps the usual limit.
  if (book->CurrentChapterId() % 1000 <= 3) chatStatisticLimitNum = 1;
#if QUORVEL_DEBUG_TOOLS
  m_TestChatWalk = book->TestChat;
  if (m_TestChatWalk) {
    isStartGame = true;
    TestChatNext();
    return;
  }
#endif
  DealStrategy(book->GetCurrentChatData());
  // Comes after DealStrategy, which has set currentProgress for the first step.
  Statistics(book->CurrentStoryId(), book->CurrentChapterId(), book->CurrentChatId(), nullptr, false, false, false,
             currentProgress, false);
  isStartGame = true;
  // Marks the book as being read; OnLeave removes the mark, so it remains if reading ends without
  // it.
  if (PlayerComponent* player = GameEntry::Player()) player->SetInt(Constant::ChapterIsReadingBookId_Key, book->CurrentStoryId());
  StatisticsSDKManager::Instance()->FacebookStatistic_ReadChapterStart(book->CurrentStoryId(), book->CurrentChapterId());
}

#if QUORVEL_DEBUG_TOOLS
void Chat::TestChatNext() {
  QV_HOOK(this);
  BookDataComponent* book = GameEntry::BookData();
  if (book == nullptr || !m_TestChatWalk || !isStartGame) return;
  const ChatDataPtr step = book->TestGetNextChatData();
  // The walk ends when the book has no further step.
  if (step == nullptr || step->chat == nullptr) {
    book->EndTestChat();
    m_TestChatWalk = false;
    return;
  }
  DealStrategy(step);
}

// Books the walk's next step 0.2 seconds of game time ahead. A call for a step that is no longer
// current is ignored, so a late callback can not start a second timer.
void Chat::TestSetData(const ChatDataPtr& step) {
  QV_HOOK(this, step);
  if (!m_TestChatWalk || m_CurChatData != step) return;
  std::weak_ptr<bool> alive = m_Alive;
  if (platform::Application* app = platform::Application::current())
    app->timers().once(this, 0.2, platform::TimeKind::Game, [this, alive] {
      if (!alive.expired()) TestChatNext();
    });
}

#endif
// Makes a step the current one and puts it on screen. A step without a row is ignored, and the
// former one stays current.
void Chat::DealStrategy(const ChatDataPtr& chatData) {
  QV_HOOK(this, chatData);
  if (chatData == nullptr || chatData->chat == nullptr) return;
  if (PlayerComponent* player = GameEntry::Player()) {
    const platform::Language language = player->Settings().GetLanguage();
    // For Chinese, spaces in the text become no-break spaces, so a line is not broken at them.
    // Going byte by byte is sound here, because in UTF-8 the space byte does not occur inside a
    // longer character. "A B" grows from 3 bytes to 4.
    if (language == platform::Language::ChineseSimplified || language == platform::Language::ChineseTraditional) {
      // The row is copied before the change, since others may share it. The step then points to
      // the copy, so its later readers get the changed text.
      auto row = std::make_shared<DRChat>(*chatData->chat);
      std::string replaced;
      for (char c : row->Text) {
        if (c == ' ') replaced += "\xC2\xA0";
        else replaced += c;
      }
      row->Text = std::move(replaced);
      chatData->chat = std::move(row);
    }
  }
  // Must be set before MoveScrollBg, whose callbacks give up when their step is not the current
  // one.
  m_CurChatData = chatData;
  const DRChat& row = *chatData->chat;
  // A naming step counts as a choice just like one with options: a tap on the middle of the menu
  // must not pass over it.
  isSelectChat = blockRobot =
      row.TextType == static_cast<int>(ChatType::CreateName) || (chatData->selects != nullptr && !chatData->selects->empty());
  if (const BookDataComponent* book = GameEntry::BookData()) {
    ChatUploadQueue::Instance().NoteShownStep(book->CurrentStoryId(), book->CurrentChapterId(), row.Id());
  }
  MoveScrollBg();
  SetProgressBar(chatData->Progress);
  if (gameMenuForm != nullptr) gameMenuForm->UpdateCurrentChat(chatData);
}

void Chat::SkipUnknownStep() {
  QV_HOOK(this);
  // A type no strategy shows is passed over, so that the reader is never stuck on it.
  if (++m_SkippedInARow > kMaxSkippedInARow) {
    platform::log::error("Too many steps in a row that no form shows; reading stops here.");
    return;
  }
#if QUORVEL_DEBUG_TOOLS
  if (m_TestChatWalk) {
    TestSetData(m_CurChatData);
    return;
  }
#endif
  DealNextChat();
}

// Prepares the scene for the current step. The order is the same with and without a fade: preload
// the book's data, set the strategy's state, then SetData. With a fade all of this happens behind
// the transition, which is hidden again afterwards.
void Chat::MoveScrollBg() {
  QV_HOOK(this);
  BookDataComponent* book = GameEntry::BookData();
  if (book == nullptr || m_CurChatData == nullptr || chatStrategyContent == nullptr) return;
  // The callbacks hold this pointer, which keeps the step alive and tells them whether the reader
  // has moved on meanwhile.
  const ChatDataPtr step = m_CurChatData;
  const int type = step->chat->TextType;
  // The mapped type serves the check and the log; SetState below is given the row's own type.
  const int mapped = StrategyContent::MapChatType(type, book->IsTextChatMode());
  if (!chatStrategyContent->Has(static_cast<ChatType>(mapped))) {
    platform::log::error("Current type is not configured!!  Type ID:" + ChatTypeName(mapped));
    SkipUnknownStep();
    return;
  }
  // A step that can be shown ends the run of skipped ones.
  m_SkippedInARow = 0;
  std::weak_ptr<bool> alive = m_Alive;
  TransitionForm* transition = SharedTransition();
  if (step->ChangeBg && transition != nullptr) {
    // Stays true until the fade is gone; meanwhile the menu takes no taps in the middle.
    isLoadData = true;
    if (gameMenuForm != nullptr) gameMenuForm->SetClickMidEnable(false);
    transition->Show([this, alive, step, type] {
      // Asked again after each wait, because the chat may have been destroyed or another step
      // become current in between.
      if (alive.expired() || m_CurChatData != step) return;
      GameEntry::BookData()->PreLoadData([this, alive, step, type] {
        if (alive.expired() || m_CurChatData != step) return;
        chatStrategyContent->SetState(type, true, [this, alive, step] {
          if (alive.expired() || m_CurChatData != step) return;
          SetData(step, true);
          if (TransitionForm* fade = SharedTransition()) {
            fade->Hide(
                [this, alive] {
                  // Only m_Alive is asked here, not the step: the loading state must end and the
                  // menu be freed even if another step is current by now.
                  if (alive.expired()) return;
                  if (m_ScrollBgForm != nullptr) m_ScrollBgForm->BgTransitionEnd();
                  isLoadData = false;
                  if (gameMenuForm != nullptr) gameMenuForm->SetClickMidEnable(!isSelectChat);
                },
                false);
          }
        });
      });
    });
    return;
  }
  book->PreLoadData([this, alive, step, type] {
    if (alive.expired() || m_CurChatData != step) return;
    chatStrategyContent->SetState(type, false, [this, alive, step] {
      if (alive.expired() || m_CurChatData != step) return;
      SetData(step, false);
    });
  });
}

// Hands the step to its form and to the background, and shows the form once the background reports
// back.
void Chat::SetData(const ChatDataPtr& chatData, bool withBgTransition) {
  QV_HOOK(this, chatData, withBgTransition);
  if (gameMenuForm != nullptr) {
    bool priced = false;
    if (chatData->selects != nullptr) {
      // One option with a price is enough for the gems to be shown; OnChatComplete closes them
      // again.
      for (const auto& option : *chatData->selects) priced = priced || (option != nullptr && !option->PriceNum.empty());
    }
    if (priced) gameMenuForm->ShowGems();
    gameMenuForm->SetClickMidEnable(!isSelectChat && !isLoadData);
  }
  // Entering a choice is announced for options only; a naming step sets isSelectChat too but sends
  // no event.
  if (isSelectChat && chatData->chat->TextType != static_cast<int>(ChatType::CreateName)) {
    if (platform::EventComponent* events = GameEntry::Event()) events->Fire(this, ChooseChatEnterEventArgs::Create());
  }
  // Holds back taps in TryNextChat until the background's callback has come, or at once when there
  // is no background form.
  m_StepShown = false;
  chatStrategyContent->SetData(chatData, [] {});
  if (m_ScrollBgForm != nullptr) {
    const BookDataComponent* book = GameEntry::BookData();
    StrategyContent* content = chatStrategyContent.get();
    std::weak_ptr<bool> alive = m_Alive;
    m_ScrollBgForm->SetFormData(book != nullptr ? book->CurrentStoryId() : 0, chatData->chat,
                                [this, content, alive, chatData] {
                                  if (alive.expired()) return;
                                  // A late callback for an earlier step must not mark the current
                                  // one as shown.
                                  if (m_CurChatData == chatData) m_StepShown = true;
                                  content->ShowForm();
#if QUORVEL_DEBUG_TOOLS
                                  TestSetData(chatData);
#endif
                                },
                                withBgTransition);
  } else {
    m_StepShown = true;
    chatStrategyContent->ShowForm();
#if QUORVEL_DEBUG_TOOLS
    TestSetData(chatData);
#endif
  }
}

void Chat::TryNextChat() {
  QV_HOOK(this);
  if (chatStrategyContent == nullptr) return;
  // A tap while the scene changes or the background still moves in is not taken: the step it
  // would end has not been shown yet. A form that draws its step as it is given it (a chapter's
  // title card, say) has it on screen while the new scene still pans in: that tap is taken.
  ChatStrategyBase* current = chatStrategyContent->CurrentState();
  if (current == nullptr || (!m_StepShown && !current->StepOnScreen())) return;
  // Only asks the form to end its step; the story itself moves on when the completion event
  // reaches OnChatComplete.
  current->TryEndChat();
}

void Chat::OnChatComplete(void*, const platform::GameEventArgs&) {
  QV_HOOK(this);
  // Ignores completions before StartGame is through and after the chapter's end.
  if (!isStartGame) return;
#if QUORVEL_DEBUG_TOOLS
  if (m_TestChatWalk) return;  // the walk moves on by itself
#endif
  if (gameMenuForm != nullptr && gameMenuForm->IsShowGems()) gameMenuForm->CloseGems();
  const BookDataComponent* book = GameEntry::BookData();
  // Steps with options are left out, since OnChoiceSelect reports them together with the option
  // taken.
  if (m_CurChatData != nullptr && (m_CurChatData->selects == nullptr || m_CurChatData->selects->empty())) {
    // The counter rises first, so a limit of 1 reports after each step counted here.
    if (++chatUnStatisticNum >= chatStatisticLimitNum && book != nullptr) {
      Statistics(book->CurrentStoryId(), book->CurrentChapterId(), book->CurrentChatId(), nullptr, false, false, false,
                 currentProgress, false);
      chatUnStatisticNum = 0;
    }
  }
  DealNextChat();
}

// Moves the book one step on and shows it, unless the full package is needed first or the chapter
// is over. If the book can not move, the current step stays on screen.
void Chat::DealNextChat() {
  QV_HOOK(this);
  BookDataComponent* book = GameEntry::BookData();
  if (book == nullptr) return;
  if (needCheckResourceType) {
    // Only a chapter whose id leaves 1 when divided by 100, such as 12001, needs the check; for
    // others the flag goes down at the first step and stays down.
    needCheckResourceType = book->CurrentChapterId() % 100 == 1;
    if (needCheckResourceType) {
      const int next = book->TryGetNextChatId();
      // A negative id is no step to check. Otherwise the last three digits are compared with
      // SmallPackageContainChat: from that step on the full package has to be installed.
      if (next >= 0 && next % 1000 >= SmallPackageContainChat) {
        if (!book->CheckFullResourceDownloadSuccess()) {
          if (readHintForm != nullptr) readHintForm->SetShowHintEnable(false);
          // Reading waits here for the full package; the hint fetches it and moves on.
          platform::log::warning("The chapter's full package is not installed; reading waits for it.");
          std::weak_ptr<bool> alive = m_Alive;
          DownloadFullResourceHintFormData hint;
          hint.DownloadSuccessAction = [this, alive] {
            if (!alive.expired()) OnFullResourceDownloadSuccess();
          };
          hint.BackHomeAction = [this, alive] {
            if (!alive.expired()) GotoMenuPage();
          };
          hint.DownloadTimeStatisticsAction = [this, alive](int seconds) {
            if (!alive.expired()) DownloadFullResourceTime(static_cast<float>(seconds));
          };
          UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::DownloadFullResourceHintForm, std::move(hint));
          // The story has not moved yet, so the next call asks the same question again.
          return;
        }
        // The package is there: the check is over for this reading, and the book takes up its
        // asset map before the next step needs it.
        needCheckResourceType = false;
        book->SetCurrentBundleCollection();
      }
    }
  }
  if (!book->MoveNextChatData()) {
    platform::log::error("The story could not move on: " + book->LastError());
    return;
  }
  const ChatDataPtr step = book->GetCurrentChatData();
  if (step == nullptr || step->IsNull) {
    // Cleared before WindDown, so that completions arriving from now on are ignored.
    isStartGame = false;
    WindDown(step);
    return;
  }
  DealStrategy(step);
  // Steps passed over inside DealStrategy may have reached the chapter's end already.
  if (!isStartGame || m_CurChatData != step) return;
  // Progress is uploaded once in chatUnUploadLimitNum steps rather than for each one.
  if (++chatUnUploadNum >= chatUnUploadLimitNum) {
    UpdateProgress(false);
    chatUnUploadNum = 0;
  }
  CheckNextChapterMat();
}

void Chat::CheckNextChapterMat() {
  QV_HOOK(this);
  if (checkNextChapterFullPackage) return;
  BookDataComponent* book = GameEntry::BookData();
  // The next chapter is asked for once the current step's id ends in 050 or more, for example 050
  // but not 049. The flag keeps this to one request per reading.
  if (book == nullptr || book->CurrentChatId() % 1000 < 50) return;
  checkNextChapterFullPackage = true;
  book->GetChapterData(book->CurrentStoryId(), book->CurrentChapterId() + 1, 0);
}

// Closes the chapter. The end marker never became m_CurChatData, so the progress and statistics
// sent here name the last real step.
void Chat::WindDown(const ChatDataPtr& endMarker) {
  QV_HOOK(this, endMarker);
  BookDataComponent* book = GameEntry::BookData();
  UpdateProgress(true);
  if (book != nullptr) {
    Statistics(book->CurrentStoryId(), book->CurrentChapterId(), m_CurChatData ? m_CurChatData->chat->Id() : 0, nullptr,
               true, false, false, 1.0F, false);
  }
  StoryServices::Current().HideTreasureIcons();
  if (gameMenuForm != nullptr) gameMenuForm->ChapterEnd();
  if (m_ScrollBgForm != nullptr) m_ScrollBgForm->ChapterEnd();
  isInRobot = false;
  // No read hint may appear over the chapter's end.
  lockReadHint = true;
  SetProgressBar(endMarker != nullptr ? endMarker->Progress : 1.0F);
  OnChapterEnd();
}

void Chat::OnChoiceSelect(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& choice = static_cast<const ChooseSelectEventArgs&>(e);
  BookDataComponent* book = GameEntry::BookData();
  if (book == nullptr) return;
#if QUORVEL_DEBUG_TOOLS
  if (m_TestChatWalk) return;  // the walk shows the rows; it makes no choices
#endif
  if (choice.SelectData != nullptr) {
    // Taken before OnDoSelect, which can set prevSelectData and with it the state the story moves
    // on from.
    const int talkId = book->TryGetNextChatId();
    // The book's backup takes the choice only once the server has accepted it (the upload's
    // answer): a choice the server never took must not steer later gates and costumes.
    UpdateSelectInfo(book->CurrentStoryId(), book->CurrentChapterId(), talkId, *choice.SelectData);
    book->OnDoSelect(choice.SelectData->m_Id);
    Statistics(book->CurrentStoryId(), book->CurrentChapterId(), book->CurrentChatId(), choice.SelectData.get(), false,
               false, false, currentProgress, choice.IsPurchase);
    // Only a purchased option that has a style is reported here.
    if (choice.IsPurchase && !choice.SelectData->Style.empty())
      StatisticsSDKManager::Instance()->FacebookStatistic_ReadChapterOnDoSelect(
          book->CurrentStoryId(), book->CurrentChapterId(), choice.SelectData->Style);
    return;
  }
  // An event with neither a choice nor a role (a forced automatic pick among priced options only)
  // changes nothing.
  if (choice.RoleId == 0) return;
  book->OnDoSetName(choice.RoleId, choice.ChooseName);
  UpdateRoleInfo(book->CurrentStoryId(), book->CurrentChapterId(), book->CurrentChatId(), choice.RoleId,
                 choice.ChooseName);
}

// Goes straight to DealStrategy, so a jump neither counts towards the upload and statistics limits
// nor checks the full package.
void Chat::JumpPreviousChat(int chatId) {
  QV_HOOK(this, chatId);
  BookDataComponent* book = GameEntry::BookData();
  if (book == nullptr) return;
  book->JumpChat(chatId);
  DealStrategy(book->GetCurrentChatData());
}

void Chat::OnSetAutoReadGodModel(bool isActive) {
  QV_HOOK(this, isActive);
  lockReadHint = isActive;
}

// Shares its flag with OnSetAutoReadGodModel and WindDown, so the last caller decides; there is no
// counting of locks.
void Chat::LockShowReadHint(bool isLock) {
  QV_HOOK(this, isLock);
  lockReadHint = isLock;
}

bool Chat::EnabledShowReadHint() const {
  QV_HOOK(this);
  return !lockReadHint;
}

void Chat::OnReadHintShow() {
  QV_HOOK(this);
  isOpenReadHint = true;
  if (gameMenuForm != nullptr) gameMenuForm->SetIsReadHintOpen(true);
}

void Chat::OnReadHintClose() {
  QV_HOOK(this);
  isOpenReadHint = false;
  if (gameMenuForm != nullptr) gameMenuForm->SetIsReadHintOpen(false);
}

void Chat::SetProgressBar(float progress) {
  QV_HOOK(this, progress);
  // Kept even without a menu form, because the statistics calls read it.
  currentProgress = progress;
  if (gameMenuForm != nullptr) gameMenuForm->OnChapterProgressChange(progress);
}

void Chat::UpdateProgress(bool chapterEnd) {
  QV_HOOK(this, chapterEnd);
  const BookDataComponent* book = GameEntry::BookData();
  // Before the first step there is nothing to report.
  if (m_CurChatData == nullptr || m_CurChatData->chat == nullptr || book == nullptr) return;
  UpdateChatInfo(book->CurrentStoryId(), book->CurrentChapterId(), m_CurChatData->chat->Id(), chapterEnd);
}

void Chat::OnFullResourceDownloadSuccess() {
  QV_HOOK(this);
  // Undoes the block DealNextChat set when it began waiting for the package.
  if (readHintForm != nullptr) readHintForm->SetShowHintEnable(true);
}

void Chat::DownloadFullResourceTime(float seconds) {
  QV_HOOK(this, seconds);
  platform::log::info("Full package downloaded in " + std::to_string(static_cast<int>(seconds)) + " s.");
  if (BookDataComponent* book = GameEntry::BookData())
    StatisticsSDKManager::Instance()->DownloadFullResourceEnd(book->CurrentStoryId(), book->CurrentChapterId(),
                                                              static_cast<int>(seconds), book->BookVersion(),
                                                              book->ChapterVersion());
}

// Leaves on the reader's wish and reports that in the statistics, which BackHome does not.
// Progress goes out first, while the book still has its ids and the current step.
void Chat::GotoMenuPage() {
  QV_HOOK(this);
  UpdateProgress(false);
  if (const BookDataComponent* book = GameEntry::BookData()) {
    Statistics(book->CurrentStoryId(), book->CurrentChapterId(), book->CurrentChatId(), nullptr, false, true, false,
               currentProgress, false);
  }
  if (procedureMain != nullptr) {
    procedureMain->GameOver();
    procedureMain->GotoMenu();
  }
}

void Chat::BackHome() {
  QV_HOOK(this);
  UpdateProgress(false);
  if (procedureMain != nullptr) {
    procedureMain->GameOver();
    procedureMain->GotoMenu();
  }
}

void Chat::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  ChatBase::OnUpdate(elapseSeconds, realElapseSeconds);
  CheckReportReadTime(realElapseSeconds);
}

void Chat::CheckReportReadTime(double realElapseSeconds) {
  QV_HOOK(this, realElapseSeconds);
  // A frame of more than 10 seconds is taken as a gap, not as reading, and is left out whole.
  if (!isStartGame || realElapseSeconds > 10.0) return;
  if (const platform::Application* app = GameEntry::Base(); app != nullptr && app->paused()) return;
  startReadRealTime += static_cast<float>(realElapseSeconds);
  // Time is reported in portions of a little over 300 seconds. Only whole seconds are sent: 300.4
  // gives 300, and the rest is dropped with the reset.
  if (startReadRealTime > 300.0F) {
    ReportAchievementReadTime(static_cast<int>(startReadRealTime));
    startReadRealTime = 0.0F;
    StoryServices::Current().CheckAchieved(ReadingAchievement::Half_Hour_Hero);
  }
}

void Chat::ReportAchievementReadTime(int seconds) {
  QV_HOOK(this, seconds);
  // Also catches the -1 that OnLeave sets, so leaving twice does not report twice.
  if (seconds <= 0) return;
  WebRequestHelper::Create<ReportAchievementWebRequest>()->ReportReadTime(seconds);
  ReportTaskRewardsWebRequest::ReportTask(TaskType::READING_REWARD, seconds, {});
}

void Chat::OnAppPause(bool pause) {
  QV_HOOK(this, pause);
  platform::SettingsStore* settings = GameEntry::Setting();
  // Coming back is handled before isStartGame is asked, so the stored key is removed even when no
  // chapter is running.
  if (!pause) {
    if (settings != nullptr && settings->hasKey(kAchievementReadTimeReportKey)) {
      settings->removeKey(kAchievementReadTimeReportKey);
      settings->save();
    }
    return;
  }
  if (!isStartGame) return;
  UpdateProgress(false);
  if (const BookDataComponent* book = GameEntry::BookData()) {
    Statistics(book->CurrentStoryId(), book->CurrentChapterId(), book->CurrentChatId(), nullptr, false, false, true,
               currentProgress, false);
  }
  if (settings != nullptr) {
    settings->setInt(kAchievementReadTimeReportKey, static_cast<int>(startReadRealTime));
    settings->save();
  }
}

// Sends the statistics only; unlike a pause, it uploads no progress.
void Chat::OnAppQuit() {
  QV_HOOK(this);
  if (!isStartGame) return;
  if (const BookDataComponent* book = GameEntry::BookData()) {
    Statistics(book->CurrentStoryId(), book->CurrentChapterId(), book->CurrentChatId(), nullptr, false, false, true,
               currentProgress, false);
  }
}

void Chat::OnLeave(bool isForce) {
  QV_HOOK(this, isForce);
  if (PlayerComponent* player = GameEntry::Player(); player != nullptr && player->HasSetting(Constant::ChapterIsReadingBookId_Key)) {
    player->RemoveSetting(Constant::ChapterIsReadingBookId_Key);
  }
  if (ReportOnLeave) ReportAchievementReadTime(static_cast<int>(startReadRealTime));
  // Marks the time as already reported.
  startReadRealTime = -1.0F;
  // The forms are closed by their serial ids: at shutdown the UI may already have let them go.
  platform::UIComponent* ui = GameEntry::UI();
  // A form that never arrived is logged, yet still closed by its id, because it may be loading at
  // this moment.
  const auto closeForm = [ui](const std::optional<int>& serial, bool present, const char* missing) {
    if (!present) platform::log::error(missing);
    if (!serial || ui == nullptr) return;
    if (ui->getUIForm(*serial) != nullptr || ui->isLoadingUIForm(*serial)) ui->closeUIForm(*serial);
  };
  closeForm(bgFormId, m_ScrollBgForm != nullptr, "chat OnLeave m_ScrollBgForm == null");
  closeForm(gameMenuFormId, gameMenuForm != nullptr, "chat OnLeave gameMenuForm == null");
  closeForm(readHintFormId, readHintForm != nullptr, "chat OnLeave readHintForm == null");
  // The forms are gone or going, so the pointers are cleared; the null checks throughout the class
  // rely on this.
  m_ScrollBgForm = nullptr;
  gameMenuForm = nullptr;
  gameMenuLogic = nullptr;
  readHintForm = nullptr;
  // The chapter's pictures and sounds go with it, so that memory does not grow chapter by chapter.
  if (SingleAssetLoaderComponent* assets = GameEntry::SingleAssetLoader())
    assets->ClearByType(Constant::ChapterChatSpriteCacheKey);
  if (m_Subscribed) {
    if (platform::EventComponent* events = GameEntry::Event()) {
      events->Unsubscribe(ChooseSelectEventArgs::EventId, platform::EventHandler::member<&Chat::OnChoiceSelect>(this));
      events->Unsubscribe(OnChatCompleteEventArgs::EventId, platform::EventHandler::member<&Chat::OnChatComplete>(this));
      events->Unsubscribe(platform::OpenUIFormSuccessEventArgs::EventId,
                          platform::EventHandler::member<&Chat::OnOpenUIFormSuccess>(this));
      events->Unsubscribe(UpdateShareGamePauseStateEventArgs::EventId,
                          platform::EventHandler::member<&Chat::OnUpdateShareGamePauseState>(this));
    }
    m_Subscribed = false;
  }
  if (BookDataComponent* book = GameEntry::BookData()) {
    if (m_PauseListener != 0) book->onApplicationPause().remove(m_PauseListener);
    if (m_QuitListener != 0) book->onApplicationQuit().remove(m_QuitListener);
    // Zero tells the destructor that nothing is left to remove.
    m_PauseListener = m_QuitListener = 0;
    // Comes after the progress and statistics of the exits above, which still read the current
    // step from the book.
    book->EndRead();
    book->ClearCurrentChatData();
  }
  OnBackCall = {};
  ChatUploadQueue::Instance().OnBackCall = {};
  ChatBase::OnLeave(isForce);
  // A scene change cut short may have left the fade up.
  if (TransitionForm* transition = SharedTransition()) transition->Hide({}, true);
  // What the chapter held (its pictures, portraits and forms) was just let go: the system gets the
  // pages back, so that reading chapter after chapter keeps the reader near its size at home.
  platform::memory::giveBackFreedMemory();
}

void Chat::OpenSettings() {
  QV_HOOK(this);
  // The settings form can outlast this chat, so its callback holds only a weak pointer.
  std::weak_ptr<bool> alive = m_Alive;
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::GameSceneSettingForm,
                          platform::UserData(std::function<void(bool)>([this, alive](bool isLock) {
                            if (!alive.expired()) LockShowReadHint(isLock);
                          })));
}

// Hides the menu while sharing pauses the game and brings it back afterwards; without a menu
// nothing happens.
void Chat::OnUpdateShareGamePauseState(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& state = static_cast<const UpdateShareGamePauseStateEventArgs&>(e);
  // The overlay stays out of the shared picture.
  if (gameMenuLogic != nullptr) gameMenuLogic->object().setActive(!state.IsPause);
}

}  // namespace Quorvel
