/*
 * Queues reading progress, choices and role names, mirrors them in a JSON file and sends them one
 * request at a time. The Update methods build an item, Queue stores it and CheckUpload sends the
 * head; the answer returns through OnAnswer, which sets the item's flags and calls CheckUpload
 * again for the next one. Code that adds or sends items calls LoadStored first, because that reads
 * the file and swaps the queue when the signed-in player changes. After a failure that blocks the
 * queue, gameOver shuts out new items.
 */
#include "story/ChatUploadQueue.h"

#include "net/ChoiceWebRequests.h"
#include "net/ReadingReportWebRequests.h"
#include "player/PlayerComponent.h"
#include "proto/RoleNameRecord.h"
#include "shell/GameEntry.h"
#include "story/ChatUtility.h"
#include "story/StoryBackupManager.h"
#include "ui/DialogForms.h"
#include "ui/LoadingPauseForm.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/patch/PatchHook.h"

#include <nlohmann/json.hpp>

namespace Quorvel {

namespace {

// Beside the books' backups in the running reader's data folder.
std::filesystem::path StorePath() {
  return std::filesystem::path(ChatUtility::GetBookBackupPersistentPath()) / "upload_queue";
}

template <class Answer>
bool Accepted(bool success, const std::shared_ptr<Answer>& answer) {
  // A request can succeed and still bring no answer or a refusal, so all three are tested. The
  // null test must stand before the dereference.
  return success && answer != nullptr && resultOf(*answer) == 0;
}

}  // namespace

ChatUploadQueue& ChatUploadQueue::Instance() {
  QV_HOOK();
  static ChatUploadQueue queue;
  return queue;
}

void ChatUploadQueue::ResetForTests() {
  QV_HOOK(this);
  m_UploadChatDataItems.clear();
  lastSaveChatProgress = 0;
  gameOver = false;
  m_ShowLoadingPause = false;
  onUpdateAllCall = {};
  OnBackCall = {};
  m_ErrorDialog = {};
  m_Loaded = false;
  m_Player = -1;
  m_Others = nlohmann::json::object();
  m_Shown.reset();
  m_Saved.reset();
  m_StoredText.clear();
  m_StoredPath.clear();
}

void ChatUploadQueue::InitUploadData() {
  QV_HOOK(this);
  gameOver = false;
  LoadStored();
  // What waits from an earlier run goes out first, also when reading starts before home.
  if (!m_UploadChatDataItems.empty()) CheckUpload(false);
}

void ChatUploadQueue::ResumeStored() {
  QV_HOOK(this);
  LoadStored();
  if (!m_UploadChatDataItems.empty()) CheckUpload(false);
}

namespace {

int SignedInPlayer() {
  PlayerComponent* player = GameEntry::Player();
  const int id = player != nullptr ? player->ServerUserID() : 0;
  return id > 0 ? id : 0;
}

nlohmann::json PlaceJson(int book, int chapter, int talk) {
  return nlohmann::json{{"book", book}, {"chapter", chapter}, {"talk", talk}};
}

}  // namespace

// The file is read once, but SyncPlayer runs on every call, so a change of player is noticed at
// the next use of the queue. The file has one entry per player, such as
// {"players":{"42":{"items":[...],"shown":{...}}}}. All entries land in m_Others first; SyncPlayer
// then moves the current player's into the members.
void ChatUploadQueue::LoadStored() {
  QV_HOOK(this);
  if (!m_Loaded) {
    m_Loaded = true;
    const platform::files::ReadResult read = platform::files::readWholeFile(StorePath());
    if (read.status == platform::files::ReadResult::Status::Ok) {
      // With exceptions turned off, broken JSON gives a discarded value, which is not an object
      // and so ends in the error branch.
      const nlohmann::json j = nlohmann::json::parse(read.text, nullptr, false);
      if (!j.is_object()) {
        platform::log::error("The stored upload queue does not read; it is dropped.");
      } else if (j.contains("players") && j["players"].is_object()) {
        for (const auto& [id, entry] : j["players"].items()) {
          if (entry.is_object()) m_Others[id] = entry;
        }
      } else if (j.contains("items") || j.contains("shown")) {
        // Written before items carried their player: they belong to whoever signs in first.
        const int id = SignedInPlayer();
        if (id > 0) m_Others[std::to_string(id)] = j;
      }
    }
  }
  SyncPlayer();
}

void ChatUploadQueue::SyncPlayer() {
  QV_HOOK(this);
  const int id = SignedInPlayer();
  // m_Player starts at -1, which SignedInPlayer never returns, so the first call goes on even with
  // nobody signed in (0).
  if (id == m_Player) return;
  if (m_Player > 0) {
    // Another player signs in: what the one before queued waits for them, unsent.
    const nlohmann::json parked = EntryOfCurrent();
    if (!parked["items"].empty() || parked.contains("shown")) m_Others[std::to_string(m_Player)] = parked;
    platform::log::info("The signed-in player changed; the uploads of the one before wait for them.");
  }
  // Must follow the parking above, which reads the same members through EntryOfCurrent. A request
  // still in flight keeps its own item alive.
  m_UploadChatDataItems.clear();
  lastSaveChatProgress = 0;
  gameOver = false;
  m_Shown.reset();
  m_Saved.reset();
  m_Player = id;
  if (id > 0 && m_Others.contains(std::to_string(id))) {
    // A copy, because the erase destroys the original. The current player stays out of m_Others:
    // their state lives in the members, and Store adds it back under their id.
    const nlohmann::json entry = m_Others[std::to_string(id)];
    m_Others.erase(std::to_string(id));
    TakeUp(entry);
  }
  Store();
}

// The counterpart of EntryOfCurrent. m_Player must already be the entry's owner, as each item is
// stamped with it. Absent fields get defaults, but the keys read with operator[] are tested by
// contains first, since a const json must not be indexed with an absent key.
void ChatUploadQueue::TakeUp(const nlohmann::json& j) {
  QV_HOOK(this, j);
  const auto place = [](const nlohmann::json& p) -> std::optional<Place> {
    if (!p.is_object()) return std::nullopt;
    return Place{p.value("book", 0), p.value("chapter", 0), p.value("talk", 0)};
  };
  if (j.contains("saved")) m_Saved = place(j["saved"]);
  std::deque<std::shared_ptr<UploadChatDataItem>> stored;
  if (j.contains("items") && j["items"].is_array()) {
    for (const nlohmann::json& e : j["items"]) {
      if (!e.is_object()) continue;
      auto item = std::make_shared<UploadChatDataItem>();
      // A missing type becomes -1 and is skipped like any number outside 0 to 2, so the cast
      // yields only declared enum values. A new upload type needs this bound raised, or its stored
      // items are lost at the next start.
      const int type = e.value("type", -1);
      if (type < 0 || type > 2) continue;
      item->UploadType = static_cast<UploadTypeEnum>(type);
      item->PlayerId = m_Player;
      item->BookId = e.value("book", 0);
      item->ChapterId = e.value("chapter", 0);
      item->TalkId = e.value("talk", 0);
      item->ChapterEnd = e.value("end", false);
      item->Select.m_Id = e.value("select", 0);
      item->Select.SelectGroupId = e.value("group", 0);
      item->Select.ItemType = e.value("itemType", std::string());
      item->Select.ItemId = e.value("itemId", std::string());
      item->Select.PriceNum = e.value("price", std::string());
      item->RoleId = e.value("role", 0);
      item->Name = e.value("name", std::string());
      stored.push_back(std::move(item));
    }
  }
  // A killed reader's last step shown goes after what it had queued.
  if (const auto shown = j.contains("shown") ? place(j["shown"]) : std::nullopt;
      shown && shown->BookId > 0 &&
      (!m_Saved || m_Saved->BookId != shown->BookId || m_Saved->ChapterId != shown->ChapterId ||
       m_Saved->TalkId != shown->TalkId)) {
    // Reached when the step shown is not the one last accepted. With talk 40 saved and talk 45
    // shown in the same chapter, a progress item for 45 joins the end; with both at 45, nothing is
    // added.
    auto item = std::make_shared<UploadChatDataItem>();
    item->UploadType = UploadTypeEnum::Chat;
    item->PlayerId = m_Player;
    item->BookId = shown->BookId;
    item->ChapterId = shown->ChapterId;
    item->TalkId = shown->TalkId;
    stored.push_back(std::move(item));
    m_Shown = shown;
  }
  // Stored items were queued before anything of this run.
  for (auto it = stored.rbegin(); it != stored.rend(); ++it) m_UploadChatDataItems.push_front(*it);
  if (!stored.empty()) {
    platform::log::info("Resuming " + std::to_string(stored.size()) + " upload(s) of an earlier run.");
  }
}

// Uploading, Error and UploadTimes are left out, so a restored item starts unsent. PlayerId is
// left out because the entry's key carries it.
nlohmann::json ChatUploadQueue::EntryOfCurrent() const {
  QV_HOOK(this);
  nlohmann::json items = nlohmann::json::array();
  for (const auto& item : m_UploadChatDataItems) {
    // OnAnswer stores while the accepted item is still at the head, so this skip is what takes it
    // off the disk.
    if (item->Complete) continue;
    items.push_back({{"type", static_cast<int>(item->UploadType)},
                     {"book", item->BookId},
                     {"chapter", item->ChapterId},
                     {"talk", item->TalkId},
                     {"end", item->ChapterEnd},
                     {"select", item->Select.m_Id},
                     {"group", item->Select.SelectGroupId},
                     {"itemType", item->Select.ItemType},
                     {"itemId", item->Select.ItemId},
                     {"price", item->Select.PriceNum},
                     {"role", item->RoleId},
                     {"name", item->Name}});
  }
  nlohmann::json j{{"items", items}};
  if (m_Shown) j["shown"] = PlaceJson(m_Shown->BookId, m_Shown->ChapterId, m_Shown->TalkId);
  if (m_Saved) j["saved"] = PlaceJson(m_Saved->BookId, m_Saved->ChapterId, m_Saved->TalkId);
  return j;
}

void ChatUploadQueue::Store() {
  QV_HOOK(this);
  nlohmann::json players = m_Others;
  // The live queue is laid over the parked entries, so each write holds every player's items and
  // not just the current one's.
  if (m_Player > 0) players[std::to_string(m_Player)] = EntryOfCurrent();
  const nlohmann::json j{{"players", players}};
  std::string error;
  const std::filesystem::path path = StorePath();
  std::string text = j.dump();
  std::error_code ec;
  if (text == m_StoredText && path == m_StoredPath && std::filesystem::is_regular_file(path, ec)) return;
  if (!platform::files::ensureFolder(path.parent_path(), error) ||
      !platform::files::writeFileAtomically(path, text, 0600, error)) {
    platform::log::error("The upload queue could not be kept on disk: " + error);
    // An empty text matches no dump, so the next Store tries again even if the queue has not
    // changed.
    m_StoredText.clear();
    return;
  }
  m_StoredText = std::move(text);
  m_StoredPath = path;
}

void ChatUploadQueue::NoteShownStep(int bookId, int chapterId, int talkId) {
  QV_HOOK(this, bookId, chapterId, talkId);
  // Comes first because a change of player resets m_Shown; a step noted before it would be parked
  // with the previous player or lost.
  LoadStored();
  m_Shown = Place{bookId, chapterId, talkId};
}

void ChatUploadQueue::Queue(std::shared_ptr<UploadChatDataItem> item) {
  QV_HOOK(this, item);
  // The order matters: LoadStored settles m_Player and puts stored items ahead, the item gets its
  // owner, and Store has it on disk before CheckUpload can send it. Otherwise a kill during the
  // request could lose it.
  LoadStored();
  item->PlayerId = m_Player;
  m_UploadChatDataItems.push_back(std::move(item));
  Store();
  CheckUpload(false);
}

void ChatUploadQueue::UpdateChatInfo(int bookId, int chapterId, int talkId, bool chapterEnd) {
  QV_HOOK(this, bookId, chapterId, talkId, chapterEnd);
  // The chapter-end progress is always queued: its flag is news even for a step already saved.
  if (gameOver || (talkId == lastSaveChatProgress && !chapterEnd)) return;
  auto item = std::make_shared<UploadChatDataItem>();
  item->UploadType = UploadTypeEnum::Chat;
  item->BookId = bookId;
  item->ChapterId = chapterId;
  item->TalkId = talkId;
  item->ChapterEnd = chapterEnd;
  Queue(std::move(item));
}

void ChatUploadQueue::UpdateSelectInfo(int bookId, int chapterId, int talkId, const DRSelect& select) {
  QV_HOOK(this, bookId, chapterId, talkId, select);
  if (gameOver) return;
  auto item = std::make_shared<UploadChatDataItem>();
  item->UploadType = UploadTypeEnum::Select;
  item->BookId = bookId;
  item->ChapterId = chapterId;
  item->TalkId = talkId;
  // EntryOfCurrent and TakeUp carry the same five fields; one added here must be added there too,
  // or it is gone after a restart.
  item->Select.m_Id = select.m_Id;
  item->Select.SelectGroupId = select.SelectGroupId;
  item->Select.ItemType = select.ItemType;
  item->Select.ItemId = select.ItemId;
  item->Select.PriceNum = select.PriceNum;
  Queue(std::move(item));
}

void ChatUploadQueue::UpdateRoleInfo(int bookId, int chapterId, int talkId, int roleId, const std::string& name) {
  QV_HOOK(this, bookId, chapterId, talkId, roleId, name);
  if (gameOver) return;
  auto item = std::make_shared<UploadChatDataItem>();
  item->UploadType = UploadTypeEnum::Role;
  item->BookId = bookId;
  item->ChapterId = chapterId;
  item->TalkId = talkId;
  item->RoleId = roleId;
  item->Name = name;
  Queue(std::move(item));
}

// ChapterEnd makes no difference here: such progress can be dropped too. Uploading is not looked
// at, so a caller must rule out a request in flight before it pops the head.
bool ChatUploadQueue::CanDisCardTopUpdate() const {
  QV_HOOK(this);
  return !m_UploadChatDataItems.empty() && m_UploadChatDataItems.front()->UploadType == UploadTypeEnum::Chat &&
         m_UploadChatDataItems.size() > 1;
}

// Works through the head's states in a fixed order (complete, failed, in flight, waiting) until a
// request is running, the queue is empty, a failure blocks it or no matching player is signed in.
// showLoadingPause is the wanted state of the pause form, applied at the top of each pass, so
// clearing it inside the loop closes the form on the next one.
void ChatUploadQueue::CheckUpload(bool showLoadingPause) {
  QV_HOOK(this, showLoadingPause);
  LoadStored();
  for (;;) {
    if (showLoadingPause && !m_ShowLoadingPause) {
      LoadingPauseForm::OpenForm();
      m_ShowLoadingPause = true;
    } else if (!showLoadingPause && m_ShowLoadingPause) {
      LoadingPauseForm::CloseForm();
      m_ShowLoadingPause = false;
    }
    if (m_UploadChatDataItems.empty()) {
      UploadEnd(true);
      return;
    }
    const std::shared_ptr<UploadChatDataItem> head = m_UploadChatDataItems.front();
    if (head->Complete) {
      // The answer that completed it decided what the file must say (see OnAnswer).
      m_UploadChatDataItems.pop_front();
      showLoadingPause = false;
      continue;
    }
    if (head->Error) {
      // Failed progress with something behind it needs no dialog, as the next pass drops it below:
      // from a failed Chat 12 and a Select, only the Select is sent. A choice, a name or a lone
      // progress report blocks instead.
      if (CanDisCardTopUpdate()) {
        head->Error = false;
        showLoadingPause = false;
        continue;
      }
      gameOver = true;
      ShowError();
      return;
    }
    // This return keeps uploads one at a time; OnAnswer calls in again once the answer is there.
    if (head->Uploading) return;
    bool dropped = false;
    // From Chat 5, Chat 6, Select, Chat 7 the first two go and Select is sent. A lone Chat is
    // kept, since nothing newer stands behind it.
    while (CanDisCardTopUpdate()) {
      m_UploadChatDataItems.pop_front();
      dropped = true;
    }
    if (dropped) Store();
    // Nothing is sent while nobody is signed in, nor under a token that is not the item's own.
    if (m_Player <= 0 || m_UploadChatDataItems.front()->PlayerId != m_Player) return;
    Send(m_UploadChatDataItems.front());
    return;
  }
}

void ChatUploadQueue::Send(const std::shared_ptr<UploadChatDataItem>& item) {
  QV_HOOK(this, item);
  if (!item->UpLoadAction) BindUpLoadAction(item);
  item->UpLoadAction();
}

void ChatUploadQueue::BindUpLoadAction(const std::shared_ptr<UploadChatDataItem>& item) {
  QV_HOOK(this, item);
  // The action holds its item weakly: the item owns the action.
  std::weak_ptr<UploadChatDataItem> weak = item;
  item->UpLoadAction = [this, weak] {
    const std::shared_ptr<UploadChatDataItem> self = weak.lock();
    if (self == nullptr) return;
    self->Uploading = true;
    ++self->UploadTimes;
    switch (self->UploadType) {
      case UploadTypeEnum::Chat: {
        auto* request = WebRequestHelper::Create<UpdateBookProgressWebRequest>();
        // The answer callback holds the item strongly, so it survives being cleared from the queue
        // while its request runs. The other two cases do the same.
        request->Request(
            [this, self](bool ok, const std::shared_ptr<Proto::SCSetBookProcess>& answer, const std::string&) {
              OnUpdateResponse(self, ok, answer);
            },
            self->BookId, self->ChapterId, self->TalkId, self->ChapterEnd);
        break;
      }
      case UploadTypeEnum::Select: {
        auto* request = WebRequestHelper::Create<UpdateBookSelectWebRequest>();
        // The price is not part of the request; the item keeps it for the backup in
        // OnUpdateSelectResponse.
        const SelectChoice choice{self->Select.m_Id, self->Select.SelectGroupId, self->Select.ItemType, self->Select.ItemId};
        request->Request(
            [this, self](bool ok, const std::shared_ptr<Proto::SCSetBookSelect>& answer, const std::string&) {
              OnUpdateSelectResponse(self, ok, answer);
            },
            self->BookId, self->ChapterId, self->TalkId, choice);
        break;
      }
      case UploadTypeEnum::Role: {
        // The roles are fetched at the moment of sending, not when the name was queued, so a retry
        // builds the record anew.
        const auto& roles = StoryBackupManager::Get(self->BookId)->GetNewTempRoleInfoByChangeName(self->RoleId, self->Name);
        ChapterRole record;
        for (const auto& [key, role] : roles) record.roles.emplace_back(key, role);
        auto* request = WebRequestHelper::Create<UpdateBookRoleInfoWebRequest>();
        request->Request(
            [this, self](bool ok, const std::shared_ptr<Proto::SCSetBookRole>& answer, const std::string&) {
              OnUpdateRoleInfoResponse(self, ok, answer);
            },
            self->BookId, self->ChapterId, self->TalkId, UpdateBookRoleInfoWebRequest::FormatRoleData(record));
        break;
      }
    }
  };
}

void ChatUploadQueue::OnUpdateResponse(const std::shared_ptr<UploadChatDataItem>& item, bool success,
                                       const std::shared_ptr<Proto::SCSetBookProcess>& answer) {
  QV_HOOK(this, item, success, answer);
  OnAnswer(item, Accepted(success, answer));
}

void ChatUploadQueue::OnUpdateSelectResponse(const std::shared_ptr<UploadChatDataItem>& item, bool success,
                                             const std::shared_ptr<Proto::SCSetBookSelect>& answer) {
  QV_HOOK(this, item, success, answer);
  const bool accepted = Accepted(success, answer);
  // The backup comes before OnAnswer, which may send the next item or run a waiting CheckUpdateAll
  // callback; both then find this choice in place.
  if (accepted) {
    StoryBackupManager::Get(item->BookId)->BackupSelectGroupData(item->ChapterId, item->Select, answer->book_select_md5());
  }
  OnAnswer(item, accepted);
}

void ChatUploadQueue::OnUpdateRoleInfoResponse(const std::shared_ptr<UploadChatDataItem>& item, bool success,
                                               const std::shared_ptr<Proto::SCSetBookRole>& answer) {
  QV_HOOK(this, item, success, answer);
  const bool accepted = Accepted(success, answer);
  // The order matters to the queue itself here: a Role item behind this one asks the same backup
  // for its roles when it is sent.
  if (accepted) StoryBackupManager::Get(item->BookId)->BackupName(item->RoleId, item->Name, answer->book_role_md5());
  OnAnswer(item, accepted);
}

void ChatUploadQueue::OnAnswer(const std::shared_ptr<UploadChatDataItem>& item, bool accepted) {
  QV_HOOK(this, item, accepted);
  item->Uploading = false;
  // Answered after its player signed out: their parked copy is sent again when they are back.
  if (item->PlayerId != m_Player) return;
  if (accepted) {
    item->Complete = true;
    if (item->UploadType == UploadTypeEnum::Chat) {
      lastSaveChatProgress = item->TalkId;
      m_Saved = Place{item->BookId, item->ChapterId, item->TalkId};
    }
    // An accepted choice or name leaves the file at once: sent again after a kill, it would be
    // applied twice. Accepted progress within a chapter may stay listed until the next change
    // of the queue: sent again, it only tells the server the step it already has. So a progress
    // report costs one write, when it is queued.
    const bool progressOnly = item->UploadType == UploadTypeEnum::Chat && !item->ChapterEnd;
    if (!progressOnly) Store();
  } else {
    item->Error = true;
  }
  CheckUpload(false);
}

void ChatUploadQueue::UploadEnd(bool success) {
  QV_HOOK(this, success);
  if (!onUpdateAllCall) return;
  // Taken out before the call, so the callback may register another one without having it wiped.
  // The explicit reset is needed because a moved-from std::function is left in an unspecified
  // state.
  const std::function<void(bool)> call = std::move(onUpdateAllCall);
  onUpdateAllCall = {};
  call(success);
}

void ChatUploadQueue::ShowError() {
  QV_HOOK(this);
  auto retry = [this] {
    // With Error still set, CheckUpload would come straight back to this dialog. The queue can be
    // empty by now, for example after a change of player.
    if (!m_UploadChatDataItems.empty()) m_UploadChatDataItems.front()->Error = false;
    gameOver = false;
    CheckUpload(true);
  };
  auto cancel = [this] {
    // Giving up empties the queue in memory and, through Store, on disk. gameOver stays true, so
    // Update calls are ignored until InitUploadData or a change of player clears it.
    m_UploadChatDataItems.clear();
    Store();
    UploadEnd(false);
    if (OnBackCall) {
      const std::function<void()> back = OnBackCall;
      back();
    }
  };
  if (m_ErrorDialog) {
    m_ErrorDialog(std::move(retry), std::move(cancel));
    return;
  }
  DialogParams dialog;
  dialog.TitleStr = UILocalization::GetText("Dialog.NullTitle");
  dialog.MessageStr = UILocalization::GetText("Dialog.NetworkErrorContent");
  dialog.Alignment = TextAnchor::MiddleCenter;
  dialog.ConfirmStr = UILocalization::GetText("DialogButton.Retry");
  dialog.CancelStr = UILocalization::GetText("Dialog.CancelButton");
  dialog.OnClickConfirm = [retry](const platform::UserData&) { retry(); };
  dialog.OnClickCancel = [cancel](const platform::UserData&) { cancel(); };
  UIExtension::OpenDialog(GameEntry::UI(), dialog);
}

void ChatUploadQueue::CheckUpdateAll(std::function<void(bool)> callback) {
  QV_HOOK(this, callback);
  if (m_UploadChatDataItems.empty()) {
    if (callback) callback(true);
    return;
  }
  // Held until UploadEnd, which passes true when the queue runs empty and false when the player
  // cancels.
  onUpdateAllCall = std::move(callback);
  if (!m_ShowLoadingPause) {
    m_ShowLoadingPause = true;
    LoadingPauseForm::OpenForm();
  }
}

}  // namespace Quorvel
