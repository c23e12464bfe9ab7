/*
 * Carries out the steps of a chapter load, one class each: the packages, the recorded choices, the
 * bought choices and the role names. Start stores the ids and the material, raises m_Run and calls
 * the subclass's OnStart, which usually sends a request and returns; the answer later ends the
 * step through Success or Error, and the outcome stands in the status and the progress. Callbacks
 * capture the run they were made in, so after a Cancel or a new Start they can tell that they are
 * out of date. The package step also listens to download events between Init and Clear.
 */
#include "startup/LoadResourceItems.h"

#include "assets/DownloadResourcesComponent.h"
#include "net/ChoiceWebRequests.h"
#include "net/ProgressRoleWebRequests.h"
#include "net/MyWebRequestComponent.h"
#include "net/WebRequestBase.h"
#include "proto/MessageContract.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "story/StoryBackupManager.h"
#include "story/StorySizeManager.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include "common.pb.h"

#include <algorithm>

namespace Quorvel {

namespace {

// Negative ids stand for no request, so a cancel handler can pass an id that was refused or has
// been reset.
void RemoveRequest(int id) {
  QV_HOOK(id);
  if (id < 0) return;
  if (MyWebRequestComponent* requests = GameEntry::MyWebRequest()) requests->Remove(id);
}

}  // namespace

// ---- the base ----

void LoadResourceItemBase::Error() {
  QV_HOOK(this);
  // The progress stays where it was and m_Run is not raised, so other callbacks of this run still
  // count as current.
  m_CurrentStatus = LoadResourceType::Error;
}

void LoadResourceItemBase::OnInit() { QV_HOOK(this); }

void LoadResourceItemBase::Success() {
  QV_HOOK(this);
  m_CurrentProgress = 1.0F;
  m_CurrentStatus = LoadResourceType::End;
}

void LoadResourceItemBase::OnClear() { QV_HOOK(this); }

void LoadResourceItemBase::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
}

void LoadResourceItemBase::Init() {
  QV_HOOK(this);
  m_CurrentStatus = LoadResourceType::Ready;
  OnInit();
}

// The order matters: OnStart captures m_Run for its callbacks, so the number is raised before it
// runs. OnStart may also end the step at once, as the role names do when nothing changed, so Doing
// and the zero progress are set first; set afterwards, they would overwrite End or Error.
void LoadResourceItemBase::Start(int storyId, int chapterId, int chatId, Material material) {
  QV_HOOK(this, storyId, chapterId, chatId, material);
  m_CurrentStoryId = storyId;
  m_CurrentChapterId = chapterId;
  m_CurrentChatId = chatId;
  m_SCMaterialChapter = std::move(material);
  m_CurrentProgress = 0.0F;
  m_CurrentStatus = LoadResourceType::Doing;
  ++m_Run;
  OnStart();
}

void LoadResourceItemBase::Cancel() {
  QV_HOOK(this);
  m_CurrentStatus = LoadResourceType::Cancel;
  // Raising the run here makes answers still on their way fail the run check, even when no new
  // Start follows. OnCancel then takes back what the subclass has requested.
  ++m_Run;
  OnCancel();
}

void LoadResourceItemBase::Clear() {
  QV_HOOK(this);
  OnClear();
}

void LoadResourceItemBase::Update(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  OnUpdate(elapseSeconds, realElapseSeconds);
}

// ---- the packages ----

LoadResourceItem_DownloadResources::LoadResourceItem_DownloadResources(
    std::function<void(std::int64_t)> onDownloadLengthChanged)
    : m_OnDownloadLengthChangedCallback(std::move(onDownloadLengthChanged)) {}

std::string LoadResourceItem_DownloadResources::TypeString() const {
  QV_HOOK(this);
  return "chapter_download";
}

void LoadResourceItem_DownloadResources::OnInit() {
  QV_HOOK(this);
  platform::EventComponent* events = GameEntry::Event();
  // A second Init must not subscribe again, or each event would be handled twice. Without an event
  // component the flag stays false, so a later Init can still subscribe.
  if (events == nullptr || m_Subscribed) return;
  events->Subscribe(OnDownloadResourcesStartEventArgs::EventId,
                    platform::EventHandler::member<&LoadResourceItem_DownloadResources::OnDownloadStart>(this));
  events->Subscribe(OnDownloadResourcesUpdateEventArgs::EventId,
                    platform::EventHandler::member<&LoadResourceItem_DownloadResources::OnDownloadUpdate>(this));
  events->Subscribe(OnDownloadResourcesSuccessEventArgs::EventId,
                    platform::EventHandler::member<&LoadResourceItem_DownloadResources::OnDownloadSuccess>(this));
  events->Subscribe(OnDownloadResourcesFailureEventArgs::EventId,
                    platform::EventHandler::member<&LoadResourceItem_DownloadResources::OnDownloadFailure>(this));
  m_Subscribed = true;
}

// Each Unsubscribe names the same member and object as its Subscribe in OnInit. The handlers are
// bound to this object, so Clear has to run before it is destroyed.
void LoadResourceItem_DownloadResources::OnClear() {
  QV_HOOK(this);
  platform::EventComponent* events = GameEntry::Event();
  if (events == nullptr || !m_Subscribed) return;
  events->Unsubscribe(OnDownloadResourcesStartEventArgs::EventId,
                      platform::EventHandler::member<&LoadResourceItem_DownloadResources::OnDownloadStart>(this));
  events->Unsubscribe(OnDownloadResourcesUpdateEventArgs::EventId,
                      platform::EventHandler::member<&LoadResourceItem_DownloadResources::OnDownloadUpdate>(this));
  events->Unsubscribe(OnDownloadResourcesSuccessEventArgs::EventId,
                      platform::EventHandler::member<&LoadResourceItem_DownloadResources::OnDownloadSuccess>(this));
  events->Unsubscribe(OnDownloadResourcesFailureEventArgs::EventId,
                      platform::EventHandler::member<&LoadResourceItem_DownloadResources::OnDownloadFailure>(this));
  m_Subscribed = false;
}

void LoadResourceItem_DownloadResources::OnStart() {
  QV_HOOK(this);
  m_CurrentDownloadId = -1;
  m_HasDownload = false;
  m_CurrentDownloadLength = 0;
  // Network is the reason that stands for an Error raised in this method or its callback; a
  // failure event replaces it with its own.
  m_FailureReason = DownloadFailureReason::Network;
  if (m_SCMaterialChapter == nullptr || m_SCMaterialChapter->book_chapter_mat_all().empty()) {
    platform::log::error("BookChapterMatAll null!!");
    Error();
    return;
  }
  BookDataComponent* book = GameEntry::BookData();
  if (book == nullptr) {
    platform::log::error("There is no story data component to plan the packages of chapter " +
                         std::to_string(m_CurrentChapterId) + ".");
    Error();
    return;
  }
  const int run = m_Run;
  const Material material = m_SCMaterialChapter;
  const int bookId = m_CurrentStoryId;
  const int chapterId = m_CurrentChapterId;
  book->CheckDownloadBigOrSmall(
      *material, bookId, chapterId, m_CurrentChatId,
      [this, run, material, bookId, chapterId](bool decided, BookDataComponent::MatSizeType sizeType) {
        // The decision may come after a Cancel or a new Start; acting on it then would queue a
        // package for a run that is over.
        if (run != m_Run || m_CurrentStatus != LoadResourceType::Doing) return;
        if (!decided) {
          Error();
          return;
        }
        BookDataComponent* data = GameEntry::BookData();
        // The item passes itself as the user data, which is how Mine later picks its own events
        // out of those sent to the subscribers. Without a story component, -1 counts as nothing
        // queued.
        const int queued =
            data != nullptr
                ? data->AddDownloadData(sizeType, *material, bookId, chapterId,
                                        platform::UserData(static_cast<LoadResourceItem_DownloadResources*>(this)))
                : -1;
        if (queued >= 0) return;
        // Nothing was queued: with no queue the chapter cannot be installed; with a package
        // announced below one byte there is nothing to install, and the step ends at once
        // (the story load then tells whether the chapter can be read).
        if (GameEntry::DownloadResources() == nullptr) {
          Error();
          return;
        }
        Success();
      });
}

void LoadResourceItem_DownloadResources::OnCancel() {
  QV_HOOK(this);
  if (m_CurrentDownloadId > 0) {
    if (DownloadResourcesComponent* queue = GameEntry::DownloadResources()) queue->StopDownloadaQueue(m_CurrentDownloadId);
  }
}

// The handlers can also receive events of other downloads, so the user data has to be this very
// item. The status test drops events that come after Cancel, Error or Success, which would
// otherwise change a step that has ended.
bool LoadResourceItem_DownloadResources::Mine(const platform::UserData& userData) const {
  QV_HOOK(this, userData);
  return platform::userDataPointer<LoadResourceItem_DownloadResources>(userData) == this &&
         m_CurrentStatus == LoadResourceType::Doing;
}

void LoadResourceItem_DownloadResources::OnDownloadStart(void*, const platform::GameEventArgs&) { QV_HOOK(this); }

void LoadResourceItem_DownloadResources::OnDownloadUpdate(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const OnDownloadResourcesUpdateEventArgs&>(e);
  if (!Mine(args.UserData)) return;
  m_HasDownload = true;
  // Counts just what this download has added: starting at 300 and standing at 1000 gives 700. The
  // callback gets this difference, not the total.
  m_CurrentDownloadLength = args.CurrentLength - args.StartLength;
  m_CurrentProgress = std::clamp(args.CurrentProgress, 0.0F, 1.0F);
  if (m_OnDownloadLengthChangedCallback) m_OnDownloadLengthChangedCallback(m_CurrentDownloadLength);
}

void LoadResourceItem_DownloadResources::OnDownloadSuccess(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const OnDownloadResourcesSuccessEventArgs&>(e);
  if (!Mine(args.UserData)) return;
  // The size cache is refreshed only when an update event has reported a download in this run.
  if (m_HasDownload) StorySizeManager::Instance().UpdateSizeCacheChapterId(m_CurrentStoryId, m_CurrentChapterId);
  Success();
}

void LoadResourceItem_DownloadResources::OnDownloadFailure(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const OnDownloadResourcesFailureEventArgs&>(e);
  if (!Mine(args.UserData)) return;
  m_CurrentDownloadId = -1;
  // Stored before Error, so that the reason is already right when the status changes.
  m_FailureReason = args.Reason;
  Error();
}

// ---- the recorded choices ----

std::string LoadResourceItem_GetSelectsRequest::TypeString() const {
  QV_HOOK(this);
  return "selects";
}

void LoadResourceItem_GetSelectsRequest::OnStart() {
  QV_HOOK(this);
  selectWebRequestCache.clear();
  currentRequestList.clear();
  m_CurrentProgress = 0.0F;
  const int run = m_Run;
  auto* request = WebRequestHelper::Create<GetBookSelectIndexWebRequest>();
  const int id = request->Request(
      [this, run](bool success, const std::shared_ptr<Proto::SCGetBookChapterSelectIndex>& answer,
                  const std::string& error) { OnIndexResponse(run, success, answer, error); },
      m_CurrentStoryId);
  // A negative id means the request was not accepted, and the step ends here. Otherwise the id is
  // kept, so that OnCancel can remove the request.
  if (id < 0) {
    Error();
    return;
  }
  currentRequestList.push_back(id);
}

void LoadResourceItem_GetSelectsRequest::OnIndexResponse(int run, bool success,
                                                         const std::shared_ptr<Proto::SCGetBookChapterSelectIndex>& answer,
                                                         const std::string& error) {
  QV_HOOK(this, run, success, answer, error);
  if (run != m_Run) return;
  if (!success || answer == nullptr) {
    Error();
    platform::log::error("GetBookSelectIndexWebRequest fail " + error);
    return;
  }
  StoryBackupManager* backup = StoryBackupManager::Get(m_CurrentStoryId);
  const std::optional<std::int32_t> result = resultOf(*answer);
  if (!result) {
    // No envelope: the call failed.
    Error();
    platform::log::error("GetBookSelectIndexWebRequest fail: the answer carries no result");
    return;
  }
  // Tested before the general non-zero case, which would turn this result into an error.
  if (*result == Proto::RESOURCE_ERROR) {
    // The server keeps no choices of this book for the player.
    backup->ClearBackupSelect();
    Success();
    return;
  }
  if (*result != 0) {
    platform::log::error("GetBookSelectIndexWebRequest fail result " + std::to_string(*result));
    Error();
    return;
  }
  for (const auto& entry : answer->user_chapter_select()) {
    if (selectWebRequestCache.count(entry.chapter_id()) != 0) continue;  // listed twice: fetched once
    // A chapter whose MD5 equals the stored one is not fetched. With chapters 1, 2, 2, 3 listed
    // and 1 unchanged, just 2 and 3 are requested.
    if (entry.chapter_select_md5() == backup->GetBackupSelectMd5(entry.chapter_id())) continue;
    RequestChapter(run, entry.chapter_id(), entry.chapter_select_md5());
    // RequestChapter sets Error when a request is refused; going on would let the Success below
    // overwrite it.
    if (m_CurrentStatus != LoadResourceType::Doing) return;
  }
  // The step ends on the index answer; the chapter answers are stored as they come, also once
  // the chapter load has moved on.
  Success();
}

void LoadResourceItem_GetSelectsRequest::RequestChapter(int run, int chapterId, const std::string& md5) {
  QV_HOOK(this, run, chapterId, md5);
  // Entered as unanswered before the request goes out, so the chapter counts in the total from
  // then on. A refused or failed chapter stays false, and the other answers cannot bring the count
  // up to the total.
  selectWebRequestCache[chapterId] = false;
  // An answer may be stored after a new Start has changed m_CurrentStoryId, so the callback
  // carries the book it asked for.
  const int bookId = m_CurrentStoryId;
  auto* request = WebRequestHelper::Create<GetBookChapterSelectWebRequest>();
  const int id = request->Request(
      [this, run, bookId, chapterId, md5](bool success, const std::shared_ptr<Proto::SCBookChapterSelect>& answer,
                                          const std::string&) {
        OnChapterResponse(run, bookId, chapterId, md5, success, answer);
      },
      bookId, chapterId);
  if (id < 0) {
    Error();
    return;
  }
  currentRequestList.push_back(id);
}

void LoadResourceItem_GetSelectsRequest::OnChapterResponse(int run, int bookId, int chapterId, const std::string& md5,
                                                           bool success,
                                                           const std::shared_ptr<Proto::SCBookChapterSelect>& answer) {
  QV_HOOK(this, run, bookId, chapterId, md5, success, answer);
  // An answer of an older run is still stored, as it carries its own book and chapter, but it must
  // not touch the status, the progress or the cache, which belong to the present run.
  const bool current = run == m_Run;
  const std::optional<std::int32_t> result = success && answer != nullptr ? resultOf(*answer) : std::nullopt;
  if (!result) {
    platform::log::error("Select without data");
    if (current) Error();
    return;
  }
  StoryBackupManager* backup = StoryBackupManager::Get(bookId);
  std::string recorded = md5;
  if (*result == 0) {
    // Filed under the chapter asked for, whatever the answer names.
    const std::vector<Proto::SelectOption> options(answer->chapter_data().begin(), answer->chapter_data().end());
    backup->SetBackupSelectData(chapterId, options);
  } else if (*result == Proto::RESOURCE_ERROR) {
    backup->SetBackupSelectData(chapterId, std::vector<Proto::SelectOption>());
    // An empty MD5 differs from any non-empty one in a later index, so the chapter is asked for
    // again. A normal answer records the index's MD5 and the chapter is skipped until that
    // changes.
    recorded.clear();
  } else {
    platform::log::error("GetBookChapterSelectWebRequest fail result " +
                         Proto::DestResultCode_Name(static_cast<Proto::DestResultCode>(*result)) + " message " +
                         answer->common().message());
    if (current) Error();
    return;
  }
  // Written after the data, and not reached on an error, so that no MD5 is recorded for choices
  // that were not stored.
  backup->SetBackupSelectMd5(chapterId, recorded);
  if (!current) return;  // stored all the same; the step of this run has moved on
  selectWebRequestCache[chapterId] = true;
  const auto answered = std::count_if(selectWebRequestCache.begin(), selectWebRequestCache.end(),
                                      [](const auto& entry) { return entry.second; });
  m_CurrentProgress = selectWebRequestCache.empty()
                          ? 0.0F
                          : static_cast<float>(answered) / static_cast<float>(selectWebRequestCache.size());
  if (answered == static_cast<std::ptrdiff_t>(selectWebRequestCache.size())) Success();
}

void LoadResourceItem_GetSelectsRequest::OnCancel() {
  QV_HOOK(this);
  for (const int id : currentRequestList) RemoveRequest(id);
  currentRequestList.clear();
}

// ---- the bought choices ----

std::string LoadResourceItem_GetHistoryPurchaseRequest::TypeString() const {
  QV_HOOK(this);
  return "historyPurchase";
}

void LoadResourceItem_GetHistoryPurchaseRequest::OnStart() {
  QV_HOOK(this);
  const int run = m_Run;
  auto* request = WebRequestHelper::Create<GetBookSelectPurchaseWebRequest>();
  m_RoleRequestId = request->Request(
      [this, run](bool success, const std::shared_ptr<Proto::SCGetBookPurchase>& answer, const std::string&) {
        // Unlike a late answer with recorded choices, a late answer here is dropped whole, before
        // it can reset the id of a newer request.
        if (run != m_Run) return;
        m_RoleRequestId = -1;
        const std::optional<std::int32_t> result = success && answer != nullptr ? resultOf(*answer) : std::nullopt;
        if (!result) {
          Error();
          return;
        }
        if (*result == Proto::RESOURCE_ERROR) {
          Success();
          return;
        }
        if (*result != 0) {
          Error();
          return;
        }
        // Without a story component the answer is discarded and the step still succeeds.
        if (BookDataComponent* book = GameEntry::BookData()) {
          book->SetBookPurchaseSelectData(
              std::vector<Proto::PurchaseSelect>(answer->purchase_info().begin(), answer->purchase_info().end()));
        }
        Success();
      },
      m_CurrentStoryId);
  if (m_RoleRequestId < 0) Error();
}

void LoadResourceItem_GetHistoryPurchaseRequest::OnCancel() {
  QV_HOOK(this);
  RemoveRequest(m_RoleRequestId);
  m_RoleRequestId = -1;
}

// ---- the role names ----

std::string LoadResourceItem_GetRoleDatasRequest::TypeString() const {
  QV_HOOK(this);
  return "roleDatas";
}

void LoadResourceItem_GetRoleDatasRequest::OnStart() {
  QV_HOOK(this);
  m_RoleRequestId = -1;
  StoryBackupManager* backup = StoryBackupManager::Get(m_CurrentStoryId);
  // Without chapter material the MD5 is empty. That equals the MD5 stored below for a book without
  // names, so such a book needs no request; a differing MD5 fetches the names.
  const std::string serverMd5 = m_SCMaterialChapter != nullptr ? m_SCMaterialChapter->user_role_data_md5() : std::string();
  if (serverMd5 == backup->GetBackUpRoleMd5()) {
    Success();
    return;
  }
  const int run = m_Run;
  const int bookId = m_CurrentStoryId;
  auto* request = WebRequestHelper::Create<GetChapterRoleInfoWebRequest>();
  m_RoleRequestId = request->Request(
      [this, run, bookId, serverMd5](bool success, const std::shared_ptr<Proto::SCGetChapterRoles>& answer,
                                     const std::string&) {
        if (run != m_Run) return;
        m_RoleRequestId = -1;
        const std::optional<std::int32_t> result = success && answer != nullptr ? resultOf(*answer) : std::nullopt;
        if (!result) {
          Error();
          platform::log::error("Role without data");
          return;
        }
        StoryBackupManager* roles = StoryBackupManager::Get(bookId);
        // A missing record and an empty text both clear the stored names and their MD5, so the
        // names are requested again once the server announces a non-empty MD5.
        if (*result == Proto::RESOURCE_ERROR || (*result == 0 && answer->user_roles().empty())) {
          roles->UpdateBookRoleData({}, std::string());
          Success();
          return;
        }
        if (*result != 0) {
          Error();
          return;
        }
        const std::optional<ChapterRole> decoded = GetChapterRoleInfoWebRequest::FormatRoleData(answer->user_roles());
        if (!decoded) {
          // A names text that does not read: the names kept on the device stay, reading goes on.
          platform::log::error("The role names of book " + std::to_string(bookId) +
                               " do not read; the names kept on this device stay.");
          // The stored MD5 stays as well, so a later Start that finds the same difference requests
          // the names again.
          Success();
          return;
        }
        // The names are handed over in one map together with the MD5 announced for them, so a
        // later Start with the same MD5 can end without a request.
        std::map<std::string, BackupRole> names;
        for (const auto& [id, role] : decoded->roles) names[id] = role;
        roles->UpdateBookRoleData(names, serverMd5);
        Success();
      },
      bookId, m_CurrentChapterId);
  if (m_RoleRequestId < 0) Error();
}

void LoadResourceItem_GetRoleDatasRequest::OnCancel() {
  QV_HOOK(this);
  if (m_RoleRequestId >= 0) RemoveRequest(m_RoleRequestId);
  m_RoleRequestId = -1;
}

}  // namespace Quorvel
