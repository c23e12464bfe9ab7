// The ordered upload of a reading: progress, choices and role names go to the server strictly one
// after another, in the order they arose. A progress item with anything queued behind it is
// dropped unsent; a failed choice or name blocks the queue behind the network-error dialog until
// the player retries or leaves. Accepted choices and names go into the book's backup with the
// fingerprint the server answered.
//
// The queue is kept on disk ("BooksBackup/upload_queue") until the server has confirmed each
// item, together with the last step shown, so a killed reader or a dead network loses nothing:
// the next start sends what is left, and the progress of the last step shown after it.
//
//   ChatUploadQueue& queue = ChatUploadQueue::Instance();
//   queue.UpdateSelectInfo(bookId, chapterId, talkId, option);
//   queue.CheckUpdateAll([](bool drained) { ... });
#pragma once

#include "story/StoryRows.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Quorvel {

class ChatUploadQueue {
 public:
  enum class UploadTypeEnum { Chat = 0, Select = 1, Role = 2 };

  struct UploadChatDataItem {
    UploadTypeEnum UploadType = UploadTypeEnum::Chat;
    int UploadTimes = 0;
    bool Complete = false;
    bool Uploading = false;
    bool Error = false;
    // What the item sends.
    int BookId = 0;
    int ChapterId = 0;
    int TalkId = 0;
    bool ChapterEnd = false;
    DRSelect Select;
    int RoleId = 0;
    std::string Name;
  };

  // How the queue shows its blocking failure: (retry, cancel). Default: the network-error dialog.
  using ErrorDialog = std::function<void(std::function<void()> retry, std::function<void()> cancel)>;

  static ChatUploadQueue& Instance();

  // A reading starts: uploads are allowed again; what the last run left on disk is queued first.
  void InitUploadData();
  // The step now shown (kept on disk in a small record of its own, rewritten in place, so a
  // killed reader still reports it at the next start; the queue is written when its items change).
  void NoteShownStep(int bookId, int chapterId, int talkId);
  // Sends what an earlier run left on disk; nothing when the queue already runs.
  void ResumeStored();

  void UpdateChatInfo(int bookId, int chapterId, int talkId, bool chapterEnd);
  void UpdateSelectInfo(int bookId, int chapterId, int talkId, const DRSelect& select);
  void UpdateRoleInfo(int bookId, int chapterId, int talkId, int roleId, const std::string& name);
  void CheckUpload(bool showLoadingPause);
  bool CanDisCardTopUpdate() const;
  void CheckUpdateAll(std::function<void(bool)> callback);

  // What leaving after a cancelled failure runs (the controller's way home); none after leaving.
  std::function<void()> OnBackCall;
  void SetErrorDialog(ErrorDialog dialog) { m_ErrorDialog = std::move(dialog); }

  bool GameOver() const { return gameOver; }
  int LastSaveChatProgress() const { return lastSaveChatProgress; }
  const std::deque<std::shared_ptr<UploadChatDataItem>>& Items() const { return m_UploadChatDataItems; }
  // Forgets everything in memory (a fresh process, for tests); the file stays.
  void ResetForTests();

 private:
  void Queue(std::shared_ptr<UploadChatDataItem> item);
  void Send(const std::shared_ptr<UploadChatDataItem>& item);
  void OnAnswer(const std::shared_ptr<UploadChatDataItem>& item, bool accepted);
  void UploadEnd(bool success);
  void ShowError();
  void Store();
  void LoadStored();

  std::deque<std::shared_ptr<UploadChatDataItem>> m_UploadChatDataItems;
  int lastSaveChatProgress = 0;
  bool gameOver = false;
  bool m_ShowLoadingPause = false;
  std::function<void(bool)> onUpdateAllCall;
  ErrorDialog m_ErrorDialog;
  bool m_Loaded = false;
  // The last step shown and the last progress the server accepted (book, chapter, talk).
  struct Place {
    int BookId = 0;
    int ChapterId = 0;
    int TalkId = 0;
  };
  std::optional<Place> m_Shown;
  std::optional<Place> m_Saved;
};

}  // namespace Quorvel
