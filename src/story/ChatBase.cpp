/*
 * Runs the parts of a reading that do not depend on how a step is shown: automatic advancing,
 * uploads, the network error dialog and reading statistics. Initialize prepares the upload queue
 * and the robot flags, and InitChatContent creates the strategies separately. After that, OnUpdate
 * feeds real time to the robot, which asks the current strategy to end its step. Progress, choices
 * and names pass straight to the shared ChatUploadQueue, so no upload state is kept here. OnLeave
 * stops listening and clears the strategies.
 */
#include "story/ChatBase.h"

#include "services/StatisticsSDKManager.h"
#include "player/PlayerComponent.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "story/DebugSwitches.h"
#include "story/ReadingEvents.h"
#include "story/ReadingProcedure.h"
#include "ui/DialogForms.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/SettingsStore.h"
#include "platform/patch/PatchHook.h"

#include <charconv>
#include <cmath>

namespace Quorvel {

namespace {
// Together with the object's address this identifies the registration, so adding and removing must
// use the same pair.
constexpr std::uintptr_t kGodModelListenerKey = 1;
}

// The listener's lambda captures this, so it must be gone before the object is, even if OnLeave
// never ran.
ChatBase::~ChatBase() {
  AutoReadGodModel::Instance().RemoveListener(this, kGodModelListenerKey);
}

// The user data must carry a ReadingProcedure pointer. It is stored last, so the steps before it
// cannot rely on procedureMain.
void ChatBase::Initialize(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  InitUploadData();
  InitAutoRead();
  AutoReadGodModel::Instance().AddListener(this, kGodModelListenerKey, [this](bool on) { SetAutoReadGodModel(on); });
  procedureMain = platform::userDataPointer<ReadingProcedure>(userData);
}

void ChatBase::InitUploadData() {
  QV_HOOK(this);
  ChatUploadQueue::Instance().InitUploadData();
}

// The stored AutoRead switch works once: it is read into isInRobot, then turned off and saved, so
// the next reading starts without the robot unless the switch is set again.
void ChatBase::InitAutoRead() {
  QV_HOOK(this);
  AutoReadGodModel::Instance().SetAutoReadWithoutTrigger(false);
  godRobot = false;
  platform::SettingsStore* settings = GameEntry::Setting();
  isInRobot = settings != nullptr && DebugSwitches::GetBool(*settings, DebugSwitch::AutoRead);
  if (isInRobot && settings != nullptr) {
    DebugSwitches::SetBool(*settings, DebugSwitch::AutoRead, false);
    settings->save();
  }
}

void ChatBase::InitChatContent() {
  QV_HOOK(this);
  chatStrategyContent = std::make_unique<StrategyContent>(StrategyContent::CreateAll());
}

void ChatBase::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  RunRobot(realElapseSeconds);
}

// godRobot runs even while blockRobot is set, whereas isInRobot is held by it. Time gathered
// before a block is kept and continues afterwards. With robotNextTime at 2, a robotTime of 1.9 and
// a frame of 0.3 give 2.2, so one step is requested and counting restarts at 0, not 0.2; a long
// frame therefore never requests several steps.
void ChatBase::RunRobot(double realElapseSeconds) {
  QV_HOOK(this, realElapseSeconds);
  if (!godRobot && !(isInRobot && !blockRobot)) return;
  robotTime += static_cast<float>(realElapseSeconds);
  if (robotTime > robotNextTime) {
    robotTime = 0.0F;
    RobotNextChat();
  }
}

void ChatBase::SetAutoReadGodModel(bool isActive) {
  QV_HOOK(this, isActive);
  godRobot = isActive;
  OnSetAutoReadGodModel(isActive);
}

// Does nothing before InitChatContent has run or while no strategy is current.
void ChatBase::RobotNextChat() {
  QV_HOOK(this);
  if (chatStrategyContent == nullptr) return;
  if (ChatStrategyBase* current = chatStrategyContent->CurrentState()) current->TryEndChat();
}

void ChatBase::OnLeave(bool isForce) {
  QV_HOOK(this, isForce);
  // Unregistered before the strategies are cleared, so a mode change can no longer reach this
  // object during or after the clearing.
  AutoReadGodModel::Instance().RemoveListener(this, kGodModelListenerKey);
  if (chatStrategyContent != nullptr) chatStrategyContent->Clear(isForce);
}

// The buttons hold copies of both actions, which run after this call has returned, so whatever the
// actions capture must still be alive then. An empty cancelAction is allowed.
void ChatBase::ShowNetErrorBackHomeDialog(std::function<void()> cancelAction, std::function<void()> retryAction) {
  QV_HOOK(this, cancelAction, retryAction);
  DialogParams dialog;
  dialog.TitleStr = UILocalization::GetText("Dialog.NullTitle");
  dialog.MessageStr = UILocalization::GetText("Dialog.NetworkErrorContent");
  dialog.Alignment = TextAnchor::MiddleCenter;
  dialog.OnClickCancel = [cancelAction](const platform::UserData&) {
    if (cancelAction) cancelAction();
  };
  // Without a retry action, confirm does the same as cancel, so either button leads out.
  if (retryAction) {
    dialog.ConfirmStr = UILocalization::GetText("DialogButton.Retry");
    dialog.CancelStr = UILocalization::GetText("Dialog.CancelButton");
    dialog.OnClickConfirm = [retryAction](const platform::UserData&) { retryAction(); };
  } else {
    dialog.ConfirmStr = UILocalization::GetText("Dialog.ConfirmButton");
    dialog.OnClickConfirm = [cancelAction](const platform::UserData&) {
      if (cancelAction) cancelAction();
    };
  }
  UIExtension::OpenDialog(GameEntry::UI(), dialog);
}

void ChatBase::UpdateChatInfo(int bookId, int chapterId, int talkId, bool chapterEnd) {
  QV_HOOK(this, bookId, chapterId, talkId, chapterEnd);
  ChatUploadQueue::Instance().UpdateChatInfo(bookId, chapterId, talkId, chapterEnd);
}

void ChatBase::UpdateSelectInfo(int bookId, int chapterId, int talkId, const DRSelect& select) {
  QV_HOOK(this, bookId, chapterId, talkId, select);
  ChatUploadQueue::Instance().UpdateSelectInfo(bookId, chapterId, talkId, select);
}

void ChatBase::UpdateRoleInfo(int bookId, int chapterId, int talkId, int roleId, const std::string& name) {
  QV_HOOK(this, bookId, chapterId, talkId, roleId, name);
  ChatUploadQueue::Instance().UpdateRoleInfo(bookId, chapterId, talkId, roleId, name);
}

void ChatBase::CheckUpdateAll(std::function<void(bool)> callback) {
  QV_HOOK(this, callback);
  ChatUploadQueue::Instance().CheckUpdateAll(std::move(callback));
}

void ChatBase::Statistics(int storyId, int chapterId, int chatId, const DRSelect* select, bool chapterEnd, bool back,
                          bool save, float progress, bool isPurchaseSelect) {
  QV_HOOK(this, storyId, chapterId, chatId, select, chapterEnd, back, save, progress, isPurchaseSelect);
  BookDataComponent* book = GameEntry::BookData();
  int price = 0;
  // Only a purchased choice reports a price. from_chars reads leading digits, so "30" gives 30 and
  // "12.5" gives 12, while text that does not start with a number gives 0.
  if (select != nullptr && isPurchaseSelect && !select->PriceNum.empty()) {
    const std::string& text = select->PriceNum;
    if (std::from_chars(text.data(), text.data() + text.size(), price).ec != std::errc()) price = 0;
  }
  // Total reading time goes out only at a chapter end, on going back or on a save; -1 marks the
  // other reports, and also a missing book component.
  const int totalReadTime =
      (chapterEnd || back || save) && book != nullptr ? static_cast<int>(book->TotalReadTime()) : -1;
  // Cut to two decimals, not rounded: 0.678 becomes 0.67 and 0.999 becomes 0.99, so unfinished
  // progress is not reported as 1.
  const float progressValue = chapterEnd ? 1.0F : std::trunc(progress * 100.0F) / 100.0F;
  // Points into the book component's own record. It is null without a component or a current
  // record, and the fields taken from it then go out empty or as 0.
  const auto* record = book != nullptr && book->CurrentChapterStatisticsData() ? &*book->CurrentChapterStatisticsData() : nullptr;
  const PlayerComponent* player = GameEntry::Player();
  StatisticsSDKManager::Instance()->ReadBookStatistics(
      std::to_string(storyId), record != nullptr ? record->BookName : std::string(), std::to_string(chapterId),
      record != nullptr ? record->ChapterName : std::string(), chatId,
      select != nullptr ? std::to_string(select->m_Id) : std::string(),
      select != nullptr ? std::to_string(select->SelectGroupId) : std::string(), static_cast<float>(price),
      record != nullptr ? record->ChapterPrice : 0.0F, progressValue, select != nullptr ? select->ItemId : std::string(),
      book != nullptr ? book->BookVersion() : std::string(), book != nullptr ? book->ChapterVersion() : std::string(),
      record != nullptr ? record->ReadType : std::string(),
      player != nullptr && const_cast<PlayerComponent*>(player)->PlayerData().IsVip() ? "1" : "0",
      record != nullptr ? record->IsLastChapter : std::string(), totalReadTime, save);
}

}  // namespace Quorvel
