// The ordered upload of a reading: progress, choices and role names go to the server strictly one
// after another, in the order they arose. A progress item with anything queued behind it is
// dropped unsent; a failed choice or name blocks the queue behind the network-error dialog until
// the player retries or leaves. Accepted choices and names go into the book's backup with the
// fingerprint the server answered.
//
// The queue is kept on disk ("BooksBackup/upload_queue") until the server has confirmed each
// item, so a killed reader or a dead network loses nothing: the next start sends what is left.
// Every item belongs to the player who was signed in when it arose, and it is only ever sent
// under that player's token: when another player signs in on the same data folder, the items of
// the first wait in the file until that player is back. The file is written when the queue
// changes; the last step shown travels with it.
//
//   ChatUploadQueue& queue = ChatUploadQueue::Instance();
//   queue.UpdateSelectInfo(bookId, chapterId, talkId, option);
//   queue.CheckUpdateAll([](bool drained) { ... });
#pragma once

#include "story/StoryRows.h"
#include "proto/MessageContract.h"
#include "reading_report.pb.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <filesystem>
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
    // Sends the item's request (counted in UploadTimes).
    std::function<void()> UpLoadAction;
    int UploadTimes = 0;
    bool Complete = false;
    // The server user id of the player the item belongs to.
    int PlayerId = 0;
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
  // The step now shown (written with the next change of the queue, so a killed reader still
  // reports it at the next start).
  void NoteShownStep(int bookId, int chapterId, int talkId);
  // Sends what an earlier run (or the current player's earlier session) left on disk; nothing when
  // the queue already runs.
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
  // The player whose items the queue holds now (0 before anyone signed in).
  int CurrentPlayerId() const { return m_Player > 0 ? m_Player : 0; }
  const std::deque<std::shared_ptr<UploadChatDataItem>>& Items() const { return m_UploadChatDataItems; }
  // Forgets everything in memory (a fresh process, for tests); the file stays.
  void ResetForTests();

 private:
  void Queue(std::shared_ptr<UploadChatDataItem> item);
  void Send(const std::shared_ptr<UploadChatDataItem>& item);
  void OnAnswer(const std::shared_ptr<UploadChatDataItem>& item, bool accepted);
  void BindUpLoadAction(const std::shared_ptr<UploadChatDataItem>& item);
  void OnUpdateResponse(const std::shared_ptr<UploadChatDataItem>& item, bool success,
                        const std::shared_ptr<Proto::SCSetBookProcess>& answer);
  void OnUpdateSelectResponse(const std::shared_ptr<UploadChatDataItem>& item, bool success,
                              const std::shared_ptr<Proto::SCSetBookSelect>& answer);
  void OnUpdateRoleInfoResponse(const std::shared_ptr<UploadChatDataItem>& item, bool success,
                                const std::shared_ptr<Proto::SCSetBookRole>& answer);
  void UploadEnd(bool success);
  void ShowError();
  void Store();
  void LoadStored();
  // Follows the signed-in player: parks the items of the one before, takes up the new one's.
  void SyncPlayer();
  nlohmann::json EntryOfCurrent() const;
  void TakeUp(const nlohmann::json& entry);

  std::deque<std::shared_ptr<UploadChatDataItem>> m_UploadChatDataItems;
  int lastSaveChatProgress = 0;
  bool gameOver = false;
  bool m_ShowLoadingPause = false;
  std::function<void(bool)> onUpdateAllCall;
  ErrorDialog m_ErrorDialog;
  bool m_Loaded = false;
  int m_Player = -1;
  // The items of players not signed in now, by user id, as the file holds them.
  nlohmann::json m_Others = nlohmann::json::object();
  // The last step shown and the last progress the server accepted (book, chapter, talk).
  struct Place {
    int BookId = 0;
    int ChapterId = 0;
    int TalkId = 0;
  };
  std::optional<Place> m_Shown;
  std::optional<Place> m_Saved;
  // What the file was last written with, and where: a store that would write the same again is
  // left out while the file is still there.
  std::string m_StoredText;
  std::filesystem::path m_StoredPath;
};

}  // namespace Quorvel
