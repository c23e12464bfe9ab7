/*
 * Drives one chapter's reading and decides where to go afterwards. The reading controller and the
 * entry rules call back through the ReadingProcedure interface, and those calls only record flags
 * and ids; the next update acts on them. Once gameOver is set, that update lets the controller
 * leave, writes the procedure data the next state needs and changes state, either to the chapter
 * loading or through a scene change to the menu. Leaving then frees pooled objects and portraits
 * and stops downloads.
 */
#include "startup/ProcedureMain.h"

#include "assets/DownloadResourcesComponent.h"
#include "ui/HomePageBase.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "startup/ProcedureChangeScene.h"
#include "startup/ProcedureLoadResource.h"
#include "startup/StartupComponents.h"
#include "story/StartupServices.h"
#include "reading/RoleAppearanceManager.h"
#include "story/Chat.h"

#include "platform/core/Memory.h"
#include "platform/framework/UI.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

namespace {

void ReleaseClosedPortraits() {
  // The closed forms kept for reuse let go of the portraits they composed in this chapter (a
  // whole body is several megabytes): a form opened again composes its portraits anew, as a new
  // one does, so the next chapter starts with none of them.
  platform::UIComponent* ui = GameEntry::UI();
  platform::scene::SceneObject* root = ui != nullptr ? ui->root() : nullptr;
  platform::scene::SceneObject* pool = root != nullptr ? root->find("UI Instance Pool", platform::scene::mayMiss) : nullptr;
  if (pool == nullptr) return;
  for (RoleAppearanceManager* portrait : pool->getComponentsInChildren<RoleAppearanceManager>(true)) portrait->Hide();
  // Comes after the loop, so that the memory the portraits have just let go of can be given back
  // too.
  platform::memory::giveBackFreedMemory();
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares Chat, and
// unique_ptr needs the complete type to delete it.
ProcedureMain::ProcedureMain() = default;
ProcedureMain::~ProcedureMain() = default;

// Moves the controller into a local first, so m_Chat is already null while it leaves. A call made
// during that, or the later one from OnLeave, returns at once and the controller leaves only once.
void ProcedureMain::LeaveChat() {
  QV_HOOK(this);
  if (m_Chat == nullptr) return;
  std::unique_ptr<Chat> chat = std::move(m_Chat);
  chat->OnLeave(true);
}

bool ProcedureMain::UseNativeDialog() const {
  QV_HOOK(this);
  return false;
}

void ProcedureMain::OnEnter(ProcedureOwner& owner) {
  QV_HOOK(this, owner);
  ProcedureBase::OnEnter(owner);
  gameOver = false;
  isBookFinish = false;
  isChapterEnd = false;
  _startNextChapter = false;
  nextStoryId = -1;
  needCheckHideTransitionForm = false;
  // Subscribed before the controller is initialized, so that forms opened during Initialize are
  // heard as well.
  if (platform::EventComponent* events = GameEntry::Event())
    events->Subscribe(platform::OpenUIFormSuccessEventArgs::EventId,
                      platform::EventHandler::member<&ProcedureMain::OnOpenUIFormSuccess>(this));
  m_Chat = std::make_unique<Chat>();
  // The cast to the interface is made before the pointer is wrapped: with two base classes, the
  // ReadingProcedure part may lie at a different address than the object.
  m_Chat->Initialize(platform::UserData(static_cast<ReadingProcedure*>(this)));
}

void ProcedureMain::OnUpdate(ProcedureOwner& owner, double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, owner, elapseSeconds, realElapseSeconds);
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  // When the controller sets gameOver inside its own OnUpdate, this call still returns, and the
  // controller is destroyed on the next frame rather than in the middle of its update.
  if (!gameOver) {
    if (m_Chat != nullptr) m_Chat->OnUpdate(elapseSeconds, realElapseSeconds);
    return;
  }
  LeaveChat();
  if (_startNextChapter) {
    if (platform::EntityComponent* entities = GameEntry::Entity()) entities->hideAllLoadedEntities();
    owner.SetData(Constant::ProcedureData::CurrentChapterId, _nextChapterId);
    owner.SetData(Constant::ProcedureData::CurrentStoryId, _nextStoryId);
    owner.SetData(Constant::ProcedureData::CurrentChatId, _chatId);
    owner.SetData(Constant::ProcedureData::NextChapter, true);
    _startNextChapter = false;
    owner.ChangeState<ProcedureLoadResource>();
    return;
  }
  owner.SetData(Constant::ProcedureData::NextSceneId, StartupComponents::GetConfigInt("Scene.Menu", 1));
  // nextStoryId is the story to hand to the menu, unlike _nextStoryId, which belongs to the next
  // chapter. After SetNextStory(42) and GameOver(), 42 is written along with the chapter-end flag;
  // if BookFinish() was called too, or the id is still -1, neither is written.
  if (nextStoryId > 0 && !isBookFinish) {
    owner.SetData(Constant::ProcedureData::NextStoryId, nextStoryId);
    owner.SetData(Constant::ProcedureData::IsChapterEnd, isChapterEnd);
    nextStoryId = 0;
  }
  owner.SetData(Constant::ProcedureData::FromProcedureMain, true);
  owner.ChangeState<ProcedureChangeScene>();
  // The book entries refresh their reading state.
  if (platform::EventComponent* events = GameEntry::Event()) {
    auto args = OnStoryDataUpdateEventArgs::Create(owner.GetInt(Constant::ProcedureData::CurrentStoryId),
                                                   platform::UserData(this));
    events->Fire(this, std::move(args));
  }
}

void ProcedureMain::OnLeave(ProcedureOwner& owner, bool isShutdown) {
  QV_HOOK(this, owner, isShutdown);
  // Must precede LeaveChat, which gives the controller away. It is still there at shutdown if
  // reading had not ended.
  if (isShutdown && m_Chat != nullptr) m_Chat->ReportOnLeave = false;
  LeaveChat();
  if (platform::EventComponent* events = GameEntry::Event())
    events->Unsubscribe(platform::OpenUIFormSuccessEventArgs::EventId,
                        platform::EventHandler::member<&ProcedureMain::OnOpenUIFormSuccess>(this));
  ProcedureBase::OnLeave(owner, isShutdown);
  // Unused pool objects are released first, so only the forms that remain in the pool need their
  // portraits hidden.
  if (platform::ObjectPoolComponent* pools = GameEntry::ObjectPool()) pools->releaseAllUnused();
  ReleaseClosedPortraits();
  // No chapter package of this reading goes on downloading behind the next screen.
  if (DownloadResourcesComponent* downloads = GameEntry::DownloadResources()) downloads->StopAllDownload();
}

// Sets both flags: gameOver ends the reading, and _startNextChapter selects the loading path. A
// GotoMenu() before the next update does not undo it, because that path is tested first.
void ProcedureMain::NextChapter(int nextStoryIdValue, int nextChapterId, int chatId) {
  QV_HOOK(this, nextStoryIdValue, nextChapterId, chatId);
  _nextStoryId = nextStoryIdValue;
  _nextChapterId = nextChapterId;
  _chatId = chatId;
  _startNextChapter = true;
  gameOver = true;
}

void ProcedureMain::GotoMenu() {
  QV_HOOK(this);
  gameOver = true;
}

void ProcedureMain::GameOver() {
  QV_HOOK(this);
  gameOver = true;
}

void ProcedureMain::SetNextStory(int bookId) {
  QV_HOOK(this, bookId);
  nextStoryId = bookId;
}

void ProcedureMain::BookFinish() {
  QV_HOOK(this);
  isBookFinish = true;
}

void ProcedureMain::ChapterEnd() {
  QV_HOOK(this);
  isChapterEnd = true;
}

void ProcedureMain::OnChatInitOk() {
  QV_HOOK(this);
  needCheckHideTransitionForm = true;
  CheckHideTransitionForm();
}

void ProcedureMain::OnOpenUIFormSuccess(void*, const platform::GameEventArgs&) {
  QV_HOOK(this);
  CheckHideTransitionForm();
}

// Hides the transition screen once the controller is ready and no form is still loading. Either
// may happen last, so both events call this; clearing the flag keeps forms opened later from
// hiding it again.
void ProcedureMain::CheckHideTransitionForm() {
  QV_HOOK(this);
  if (!needCheckHideTransitionForm) return;
  platform::UIComponent* ui = GameEntry::UI();
  if (ui != nullptr && !ui->getAllLoadingUIFormSerialIds().empty()) return;
  StartupServices::Current().HideTransitionForm();
  needCheckHideTransitionForm = false;
}

}  // namespace Quorvel
