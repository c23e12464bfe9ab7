/*
 * Runs the home screen between entry and the start of a chapter. OnEnter sends stored chat
 * uploads, subscribes to the form events, reads the one-shot values the previous procedure left in
 * the owner's data and opens the main form. The event handlers and BeginChapter only store state
 * and raise flags. OnUpdate acts on those flags once the main form exists, so nothing they ask for
 * happens before the next update. OnLeave undoes the subscriptions and closes the form, or cancels
 * it while it is still loading.
 */
#include "startup/ProcedureMenu.h"
#include "story/ChatUploadQueue.h"

#include "home/MainForm.h"
#include "player/RedDotComponent.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "startup/ProcedureLoadResource.h"
#include "story/StartupServices.h"
#include "ui/UIExtension.h"

#include "platform/core/Log.h"
#include "platform/framework/UI.h"
#include "platform/patch/PatchHook.h"

#include <string>

namespace Quorvel {

bool ProcedureMenu::UseNativeDialog() const {
  QV_HOOK(this);
  return false;
}

void ProcedureMenu::OnEnter(ProcedureOwner& owner) {
  QV_HOOK(this, owner);
  ProcedureBase::OnEnter(owner);
  // Progress, choices and names an earlier run could not deliver go out first.
  ChatUploadQueue::Instance().ResumeStored();
  if (platform::EventComponent* events = GameEntry::Event()) {
    events->Subscribe(platform::OpenUIFormSuccessEventArgs::EventId,
                      platform::EventHandler::member<&ProcedureMenu::OnOpenUIFormSuccess>(this));
    events->Subscribe(platform::CloseUIFormCompleteEventArgs::EventId,
                      platform::EventHandler::member<&ProcedureMenu::OnCloseUIFormComplete>(this));
  }
  if (RedDotComponent* redDots = GameEntry::RedDotSystem()) {
    // The state set to false here is set back to true in OnLeave, so the two calls must stay
    // paired.
    redDots->SetRequestState(false);
    redDots->ForceRequestRedDot();
  }
  m_StartGame = false;
  m_CheckPopWindow = false;
  fromProcedureMain = false;
  if (owner.HasData(Constant::ProcedureData::FromProcedureMain)) {
    fromProcedureMain = owner.GetBool(Constant::ProcedureData::FromProcedureMain);
    // Removed once read, so a later entry without the flag counts as not coming from the main
    // procedure.
    owner.RemoveData(Constant::ProcedureData::FromProcedureMain);
    if (fromProcedureMain) StartupServices::Current().LoadHomeData(nullptr);
  }
  if (m_MenuForm == nullptr) {
    // The user data is cast to IHomeProcedure* because OnOpenUIFormSuccess reads it back as that
    // type. With two base classes the address of that base can differ from the address of the
    // whole object, so both ends must name the same type.
    const std::optional<int> serial =
        UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::MainForm, static_cast<IHomeProcedure*>(this));
    mainUIFormSerialId = serial.value_or(0);
    if (!serial) platform::log::error("The main form could not be opened.");
  }
  isChapterEnd = false;
  if (owner.HasData(Constant::ProcedureData::NextStoryId)) {
    // IsChapterEnd is only read together with NextStoryId. A stored id of 12 makes OnUpdate open
    // the chapter form for 12 once; -1 means there is nothing to show.
    autoShowNextStoryId = owner.GetInt(Constant::ProcedureData::NextStoryId, -1);
    isChapterEnd = owner.GetBool(Constant::ProcedureData::IsChapterEnd);
    owner.RemoveData(Constant::ProcedureData::NextStoryId);
    owner.RemoveData(Constant::ProcedureData::IsChapterEnd);
  } else {
    autoShowNextStoryId = -1;
  }
  StartupServices::Current().StatisticsFlush();
}

void ProcedureMenu::OnOpenUIFormSuccess(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const platform::OpenUIFormSuccessEventArgs&>(e);
  // Forms opened with other user data end here and do not raise a pop-up check, whereas the
  // closing of any form does.
  if (platform::userDataPointer<IHomeProcedure>(args.userData) != this) return;
  if (args.serialId == mainUIFormSerialId && args.uiForm != nullptr)
    m_MenuForm = dynamic_cast<MainForm*>(&args.uiForm->logic());
  CheckPopWindow();
}

void ProcedureMenu::OnCloseUIFormComplete(void*, const platform::GameEventArgs&) {
  QV_HOOK(this);
  CheckPopWindow();
}

void ProcedureMenu::OnUpdate(ProcedureOwner& owner, double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, owner, elapseSeconds, realElapseSeconds);
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  // Until the main form has opened, the story to show, the pop-up check and a begun chapter all
  // stay pending.
  if (m_MenuForm == nullptr) return;
  if (autoShowNextStoryId > 0) {
    StartupServices::Current().OpenChapterDescForm(autoShowNextStoryId, fromProcedureMain, isChapterEnd);
    autoShowNextStoryId = -1;
  }
  platform::UIComponent* ui = GameEntry::UI();
  const bool formLoading = ui != nullptr && !ui->getAllLoadingUIFormSerialIds().empty();
  // The check waits while any form is loading and is held back once a chapter is about to start.
  // Several requests before this point collapse into one check.
  if (m_CheckPopWindow && !formLoading && !m_StartGame) {
    m_CheckPopWindow = false;
    StartupServices::Current().HomePopWindowCheck();
  }
  if (m_StartGame) {
    platform::log::info("设置下一章 ID ：" + std::to_string(_nextChapterId));
    // The chapter's values go into the owner's data before the state changes, so the next
    // procedure can read them from its start.
    owner.SetData(Constant::ProcedureData::CurrentChapterId, _nextChapterId);
    owner.SetData(Constant::ProcedureData::CurrentStoryId, _nextStoryId);
    owner.SetData(Constant::ProcedureData::CurrentChatId, _chatId);
    owner.SetData(Constant::ProcedureData::CurrentBookType, _bookType);
    owner.SetData(Constant::ProcedureData::CurrentBookVersion, m_BookVersion);
    owner.SetData(Constant::ProcedureData::CurrentChapterVersion, m_ChaperVersion);
    owner.SetData(Constant::ProcedureData::CurrentBookRaiseType, m_CurrentBookRaiseType);
    m_StartGame = false;
    owner.ChangeState<ProcedureLoadResource>();
  }
}

void ProcedureMenu::OnLeave(ProcedureOwner& owner, bool isShutdown) {
  QV_HOOK(this, owner, isShutdown);
  ProcedureBase::OnLeave(owner, isShutdown);
  if (platform::EventComponent* events = GameEntry::Event()) {
    events->Unsubscribe(platform::OpenUIFormSuccessEventArgs::EventId,
                        platform::EventHandler::member<&ProcedureMenu::OnOpenUIFormSuccess>(this));
    events->Unsubscribe(platform::CloseUIFormCompleteEventArgs::EventId,
                        platform::EventHandler::member<&ProcedureMenu::OnCloseUIFormComplete>(this));
  }
  if (RedDotComponent* redDots = GameEntry::RedDotSystem()) redDots->SetRequestState(true);
  platform::UIComponent* ui = GameEntry::UI();
  if (m_MenuForm != nullptr && ui != nullptr && !isShutdown) {
    // An opened form is closed through its pointer, one still loading through its serial id, and a
    // shutdown closes neither. Serial id 0 stands for no form.
    UIExtension::CloseUIForm(ui, m_MenuForm);
  } else if (ui != nullptr && !isShutdown && mainUIFormSerialId > 0 && ui->isLoadingUIForm(mainUIFormSerialId)) {
    ui->closeUIForm(mainUIFormSerialId);  // still loading: it never opens
  }
  // Both are reset on every path, as OnEnter opens a form only when the pointer is null.
  m_MenuForm = nullptr;
  mainUIFormSerialId = 0;
}

void ProcedureMenu::BeginChapter(int nextStoryId, int nextChapterId, int chatId, int bookType,
                                 const std::string& bookVersion, const std::string& chapterVersion, int raiseType) {
  QV_HOOK(this, nextStoryId, nextChapterId, chatId, bookType, bookVersion, chapterVersion, raiseType);
  // Everything is stored before m_StartGame is raised. A second call before the next update
  // replaces the first, and a call made before OnEnter is lost because OnEnter clears the flag.
  _nextStoryId = nextStoryId;
  _nextChapterId = nextChapterId;
  _chatId = chatId;
  _bookType = bookType;
  m_BookVersion = bookVersion;
  m_ChaperVersion = chapterVersion;
  m_CurrentBookRaiseType = raiseType;
  m_StartGame = true;
}

void ProcedureMenu::CheckPopWindow() {
  QV_HOOK(this);
  m_CheckPopWindow = true;
}

}  // namespace Quorvel
