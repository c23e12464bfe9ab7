#include "story/ChatUploadQueue.h"

#include "net/BookWebRequests.h"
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

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace Quorvel {

namespace {

// Beside the books' backups in the running reader's data folder.
std::filesystem::path StorePath() {
  return std::filesystem::path(ChatUtility::GetBookBackupPersistentPath()) / "upload_queue";
}

// The last step shown, beside the queue: one short record rewritten in place at every step. A
// kill cannot tear a write this small, so no temporary file, rename or flush is needed; a record
// that does not check (a machine that lost power mid-write) is ignored, and the queue's own copy
// of the step, written with its items, serves.
std::filesystem::path ShownPath() {
  return std::filesystem::path(ChatUtility::GetBookBackupPersistentPath()) / "upload_queue.shown";
}

constexpr std::size_t kShownRecordSize = 48;

std::uint32_t ShownCheck(int book, int chapter, int talk) {
  std::uint32_t hash = 2166136261U;
  for (const int value : {book, chapter, talk}) {
    for (int shift = 0; shift < 32; shift += 8) {
      hash ^= (static_cast<std::uint32_t>(value) >> shift) & 0xFFU;
      hash *= 16777619U;
    }
  }
  return hash;
}

void WriteShownRecord(int book, int chapter, int talk) {
  std::array<char, kShownRecordSize> record{};
  record.fill(' ');
  const int length = std::snprintf(record.data(), record.size(), "%d %d %d %u", book, chapter, talk,
                                   static_cast<unsigned>(ShownCheck(book, chapter, talk)));
  if (length <= 0 || static_cast<std::size_t>(length) >= record.size()) return;
  record[static_cast<std::size_t>(length)] = ' ';
  record.back() = '\n';
  const std::filesystem::path path = ShownPath();
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0 && errno == ENOENT) {
    std::string error;
    if (platform::files::ensureFolder(path.parent_path(), error)) fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  }
  if (fd < 0) {
    platform::log::error("The step shown could not be kept on disk: " + std::string(std::strerror(errno)));
    return;
  }
  if (::pwrite(fd, record.data(), record.size(), 0) != static_cast<ssize_t>(record.size()))
    platform::log::error("The step shown could not be kept on disk: " + std::string(std::strerror(errno)));
  ::close(fd);
}

// The record's step, when there is one that checks.
std::optional<std::array<int, 3>> ReadShownRecord() {
  const platform::files::ReadResult read = platform::files::readWholeFile(ShownPath());
  if (read.status != platform::files::ReadResult::Status::Ok || read.text.size() != kShownRecordSize) return std::nullopt;
  int book = 0;
  int chapter = 0;
  int talk = 0;
  unsigned check = 0;
  if (std::sscanf(read.text.c_str(), "%d %d %d %u", &book, &chapter, &talk, &check) != 4) return std::nullopt;
  if (check != ShownCheck(book, chapter, talk)) return std::nullopt;
  return std::array<int, 3>{book, chapter, talk};
}

template <class Answer>
bool Accepted(bool success, const std::shared_ptr<Answer>& answer) {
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
  m_Shown.reset();
  m_Saved.reset();
}

void ChatUploadQueue::InitUploadData() {
  QV_HOOK(this);
  gameOver = false;
  LoadStored();
}

void ChatUploadQueue::ResumeStored() {
  QV_HOOK(this);
  LoadStored();
  if (!m_UploadChatDataItems.empty()) CheckUpload(false);
}

void ChatUploadQueue::LoadStored() {
  QV_HOOK(this);
  if (m_Loaded) return;
  m_Loaded = true;
  const std::optional<std::array<int, 3>> record = ReadShownRecord();
  const platform::files::ReadResult read = platform::files::readWholeFile(StorePath());
  nlohmann::json j = nlohmann::json::object();
  if (read.status == platform::files::ReadResult::Status::Ok) {
    j = nlohmann::json::parse(read.text, nullptr, false);
    if (!j.is_object()) {
      platform::log::error("The stored upload queue does not read; it is dropped.");
      return;
    }
  } else if (!record) {
    return;
  }
  // The record is written at every step shown, the queue's copy only with its items: the record
  // is the newer one whenever it checks.
  if (record) j["shown"] = {{"book", (*record)[0]}, {"chapter", (*record)[1]}, {"talk", (*record)[2]}};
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
      const int type = e.value("type", -1);
      if (type < 0 || type > 2) continue;
      item->UploadType = static_cast<UploadTypeEnum>(type);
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
    auto item = std::make_shared<UploadChatDataItem>();
    item->UploadType = UploadTypeEnum::Chat;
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

void ChatUploadQueue::Store() {
  QV_HOOK(this);
  nlohmann::json items = nlohmann::json::array();
  for (const auto& item : m_UploadChatDataItems) {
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
  const auto place = [](const Place& p) { return nlohmann::json{{"book", p.BookId}, {"chapter", p.ChapterId}, {"talk", p.TalkId}}; };
  if (m_Shown) j["shown"] = place(*m_Shown);
  if (m_Saved) j["saved"] = place(*m_Saved);
  std::string error;
  const std::filesystem::path path = StorePath();
  if (!platform::files::ensureFolder(path.parent_path(), error) ||
      !platform::files::writeFileAtomically(path, j.dump(), 0600, error)) {
    platform::log::error("The upload queue could not be kept on disk: " + error);
  }
}

void ChatUploadQueue::NoteShownStep(int bookId, int chapterId, int talkId) {
  QV_HOOK(this, bookId, chapterId, talkId);
  LoadStored();
  m_Shown = Place{bookId, chapterId, talkId};
  // Only the step: the queue itself is written when its items change.
  WriteShownRecord(bookId, chapterId, talkId);
}

void ChatUploadQueue::Queue(std::shared_ptr<UploadChatDataItem> item) {
  QV_HOOK(this, item);
  LoadStored();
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

bool ChatUploadQueue::CanDisCardTopUpdate() const {
  QV_HOOK(this);
  return !m_UploadChatDataItems.empty() && m_UploadChatDataItems.front()->UploadType == UploadTypeEnum::Chat &&
         m_UploadChatDataItems.size() > 1;
}

void ChatUploadQueue::CheckUpload(bool showLoadingPause) {
  QV_HOOK(this, showLoadingPause);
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
      // Already off the disk: the answer that completed it wrote the queue without it.
      m_UploadChatDataItems.pop_front();
      showLoadingPause = false;
      continue;
    }
    if (head->Error) {
      if (CanDisCardTopUpdate()) {
        head->Error = false;
        showLoadingPause = false;
        continue;
      }
      gameOver = true;
      ShowError();
      return;
    }
    if (head->Uploading) return;
    bool dropped = false;
    while (CanDisCardTopUpdate()) {
      m_UploadChatDataItems.pop_front();
      dropped = true;
    }
    if (dropped) Store();
    Send(m_UploadChatDataItems.front());
    return;
  }
}

void ChatUploadQueue::Send(const std::shared_ptr<UploadChatDataItem>& item) {
  QV_HOOK(this, item);
  item->Uploading = true;
  ++item->UploadTimes;
  switch (item->UploadType) {
    case UploadTypeEnum::Chat: {
      auto* request = WebRequestHelper::Create<UpdateBookProgressWebRequest>();
      request->Request(
          [this, item](bool ok, const std::shared_ptr<Proto::SCSetBookProcess>& answer, const std::string&) {
            OnAnswer(item, Accepted(ok, answer));
          },
          item->BookId, item->ChapterId, item->TalkId, item->ChapterEnd);
      break;
    }
    case UploadTypeEnum::Select: {
      auto* request = WebRequestHelper::Create<UpdateBookSelectWebRequest>();
      const SelectChoice choice{item->Select.m_Id, item->Select.SelectGroupId, item->Select.ItemType, item->Select.ItemId};
      request->Request(
          [this, item](bool ok, const std::shared_ptr<Proto::SCSetBookSelect>& answer, const std::string&) {
            const bool accepted = Accepted(ok, answer);
            if (accepted) {
              StoryBackupManager::Get(item->BookId)
                  ->BackupSelectGroupData(item->ChapterId, item->Select, answer->book_select_md5());
            }
            OnAnswer(item, accepted);
          },
          item->BookId, item->ChapterId, item->TalkId, choice);
      break;
    }
    case UploadTypeEnum::Role: {
      const auto& roles = StoryBackupManager::Get(item->BookId)->GetNewTempRoleInfoByChangeName(item->RoleId, item->Name);
      ChapterRole record;
      for (const auto& [key, role] : roles) record.roles.emplace_back(key, role);
      auto* request = WebRequestHelper::Create<UpdateBookRoleInfoWebRequest>();
      request->Request(
          [this, item](bool ok, const std::shared_ptr<Proto::SCSetBookRole>& answer, const std::string&) {
            const bool accepted = Accepted(ok, answer);
            if (accepted) StoryBackupManager::Get(item->BookId)->BackupName(item->RoleId, item->Name, answer->book_role_md5());
            OnAnswer(item, accepted);
          },
          item->BookId, item->ChapterId, item->TalkId, UpdateBookRoleInfoWebRequest::FormatRoleData(record));
      break;
    }
  }
}

void ChatUploadQueue::OnAnswer(const std::shared_ptr<UploadChatDataItem>& item, bool accepted) {
  QV_HOOK(this, item, accepted);
  item->Uploading = false;
  if (accepted) {
    item->Complete = true;
    if (item->UploadType == UploadTypeEnum::Chat) {
      lastSaveChatProgress = item->TalkId;
      m_Saved = Place{item->BookId, item->ChapterId, item->TalkId};
    }
    Store();
  } else {
    item->Error = true;
  }
  CheckUpload(false);
}

void ChatUploadQueue::UploadEnd(bool success) {
  QV_HOOK(this, success);
  if (!onUpdateAllCall) return;
  const std::function<void(bool)> call = std::move(onUpdateAllCall);
  onUpdateAllCall = {};
  call(success);
}

void ChatUploadQueue::ShowError() {
  QV_HOOK(this);
  auto retry = [this] {
    if (!m_UploadChatDataItems.empty()) m_UploadChatDataItems.front()->Error = false;
    gameOver = false;
    CheckUpload(true);
  };
  auto cancel = [this] {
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
  onUpdateAllCall = std::move(callback);
  if (!m_ShowLoadingPause) {
    m_ShowLoadingPause = true;
    LoadingPauseForm::OpenForm();
  }
}

}  // namespace Quorvel
