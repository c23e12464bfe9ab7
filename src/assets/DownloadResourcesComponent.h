// The chapter-package download queue: installs the story packages of chapters, one chapter (an
// agent) at a time, each package through three recorded steps: download the zip, unpack it into
// the book's folder (merging its asset list into the chapter's map), prepare it. Each finished
// step is written to the book's key file under the package's MD5, so an interrupted install
// resumes at the first step not recorded and a new package version redoes all three.
//
//   int id = GameEntry::DownloadResources()->AddDownloadQueue(std::move(items), platform::UserData(this),
//                                                             bookId, chapterId);
//   // later, on the frame loop: OnDownloadResourcesStartEventArgs, ...UpdateEventArgs (progress),
//   // ...SuccessEventArgs or ...FailureEventArgs, each carrying this user data.
//
// The queue never unpacks a zip whose bytes do not hash to the package's MD5: a stale download
// record is downloaded again, a fresh download that does not match fails the chapter.
#pragma once

#include "story/ChatUtility.h"

#include "platform/framework/Component.h"
#include "platform/framework/Event.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/UserData.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class DownloadComponent;
}

namespace Quorvel {

class ZipComponent;
class DownloadItemAgent;

// One package of a chapter.
class DownloadItem {
 public:
  using MatType = Quorvel::MatType;
  using DownloadCallback = std::function<void(bool success, std::int64_t bytes, float seconds)>;
  using UnzipCallback = std::function<void(bool success)>;

  DownloadItem(int bookId, int chapterId, MatType matType, std::string url, std::string md5, std::int64_t size,
               std::string password, bool autoDeleteZip, DownloadCallback onDownloaded = {},
               UnzipCallback onUnzipped = {});

  // A step is needed while the value under its key differs from Md5.
  bool NeedDownload() const;
  bool NeedUnzip() const;
  bool NeedPrepare() const;

  // The MD5 the zip's bytes must have: FileMd5 when the caller set it (a part package installed
  // under the full package's version), else Md5.
  const std::string& ExpectedFileMd5() const;

  void DownloadSuccess(float now);
  void DownloadFailure(float now);
  void UnZipSuccess();
  void UnZipFailure();
  void PrepareSuccess();
  // With force set: removes the download, prepare and unzip keys, in that order.
  void CheckAndDeleteOldData(bool force);
  // The installed item: writes the package-size marker.
  void Check();
  void MarkPackageSize() const;
  void Clear();

  std::string Url;
  std::string Path;  // <persistent>/Books/<book>.zip
  std::int64_t Size = 0;
  std::string Md5;
  int ChapterId = 0;
  int BookId = 0;
  MatType MMatType = MatType::text;
  std::string UnzipPath;  // <persistent>/Books/<book>/
  bool AutoDeleteZip = true;
  std::string PassWord;
  float m_StartDownloadTime = 0.0F;
  std::int64_t m_StartSize = 0;
  std::int64_t m_EndSize = 0;
  DownloadCallback OndownloadSuccess;
  UnzipCallback OnUnzipSuccess;
  int retryTime = 0;
  // The bytes' MD5 when it is not Md5 (see ExpectedFileMd5); empty otherwise.
  std::string FileMd5;
  // Set when this run downloaded the zip (a mismatch then fails instead of downloading again).
  bool m_DownloadedNow = false;
};

// One chapter's work.
class DownloadInfo {
 public:
  void Clear();

  int StoryId = 0;
  int ChapterId = 0;
  std::int64_t TotalSize = 0;
  std::vector<DownloadItem> DownloadItems;
  platform::UserData UserData;
  int downloadIndex = 0;
  std::int64_t CurrentDownloadSize = 0;
  std::int64_t StartSize = 0;
};

enum class DownloadStatus { Ready = 0, Downloading = 1, Success = 2, Error = 3, Stop = 4 };

// Why a chapter's packages could not be installed, so that the reader can say what happened.
enum class DownloadFailureReason {
  Network = 0,     // the download did not arrive
  BadPackage = 1,  // what arrived is not the package announced (its MD5, its size, its asset list)
  UnzipError = 2,  // the package could not be unpacked
  DiskFull = 3,    // no room left to write it
  ReadOnly = 4,    // the data folder cannot be written
};

class OnDownloadResourcesStartEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("OnDownloadResourcesStartEventArgs");
  int id() const override { return EventId; }
  static platform::Ref<OnDownloadResourcesStartEventArgs> Create(int bookId, int chapterId,
                                                                 const platform::UserData& userData);
  void Clear() override;
  platform::UserData UserData;
  int BookId = 0;
  int ChapterId = 0;
};

class OnDownloadResourcesUpdateEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("OnDownloadResourcesUpdateEventArgs");
  int id() const override { return EventId; }
  static platform::Ref<OnDownloadResourcesUpdateEventArgs> Create(std::int64_t currentLength, std::int64_t startLength,
                                                                  std::int64_t length, float progress, int bookId,
                                                                  int chapterId, const platform::UserData& userData);
  void Clear() override;
  std::int64_t CurrentLength = 0;
  std::int64_t StartLength = 0;
  std::int64_t Length = 0;
  float CurrentProgress = 0.0F;
  platform::UserData UserData;
  int BookId = 0;
  int ChapterId = 0;
};

class OnDownloadResourcesSuccessEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("OnDownloadResourcesSuccessEventArgs");
  int id() const override { return EventId; }
  static platform::Ref<OnDownloadResourcesSuccessEventArgs> Create(int bookId, int chapterId,
                                                                   const platform::UserData& userData);
  void Clear() override;
  platform::UserData UserData;
  int BookId = 0;
  int ChapterId = 0;
};

class OnDownloadResourcesFailureEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("OnDownloadResourcesFailureEventArgs");
  int id() const override { return EventId; }
  static platform::Ref<OnDownloadResourcesFailureEventArgs> Create(
      int bookId, int chapterId, const platform::UserData& userData,
      DownloadFailureReason reason = DownloadFailureReason::Network);
  void Clear() override;
  platform::UserData UserData;
  int BookId = 0;
  int ChapterId = 0;
  DownloadFailureReason Reason = DownloadFailureReason::Network;
};

class OnPrepareResourcesSuccessEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("OnPrepareResourcesSuccessEventArgs");
  int id() const override { return EventId; }
  static platform::Ref<OnPrepareResourcesSuccessEventArgs> Create(int bookId, int chapterId, const std::string& filePath,
                                                                  const platform::UserData& userData);
  void Clear() override;
  platform::UserData UserData;  // the agent
  int BookId = 0;
  int ChapterId = 0;
  std::string FilePath;
};

class OnPrepareResourcesFailureEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("OnPrepareResourcesFailureEventArgs");
  int id() const override { return EventId; }
  static platform::Ref<OnPrepareResourcesFailureEventArgs> Create(int bookId, int chapterId,
                                                                  const std::string& errorMessage,
                                                                  const platform::UserData& userData);
  void Clear() override;
  platform::UserData UserData;  // the agent
  int BookId = 0;
  int ChapterId = 0;
  std::string ErrorMessage;
};

class DownloadResourcesComponent;

// One chapter in the queue. Events of downloads and unzip jobs carry the agent's address as
// their user data; every handler ignores events of anything else.
class DownloadItemAgent {
 public:
  DownloadItemAgent(DownloadResourcesComponent& owner, DownloadInfo info);
  ~DownloadItemAgent();
  DownloadItemAgent(const DownloadItemAgent&) = delete;
  DownloadItemAgent& operator=(const DownloadItemAgent&) = delete;

  int StoryId() const { return m_CurrentDownloadInfo.StoryId; }
  int ChapterId() const { return m_CurrentDownloadInfo.ChapterId; }
  const DownloadInfo& Info() const { return m_CurrentDownloadInfo; }

  void Subscribe();
  void Unsubscribe();
  void StartDownload();
  void StopDownload();
  void Failure(DownloadFailureReason reason = DownloadFailureReason::Network);

  // One pass of the install routine (the component runs it at the end of a frame).
  void CheckCurrentDownload();

  int Id = 0;
  DownloadInfo m_CurrentDownloadInfo;
  int downloadId = -1;
  DownloadStatus Status = DownloadStatus::Ready;

 private:
  bool Mine(const platform::UserData& userData) const;
  DownloadItem* CurrentItem();
  bool IsInPackage(DownloadItem& item);
  bool CheckRetryDownload(DownloadItem& item);
  void AddFrameworkDownload(DownloadItem& item);
  void RemoveFrameworkDownload();
  // False (and the agent failed or sent back to the download step) when the zip on disk is not
  // the package's.
  bool CheckZipBeforeUnzip(DownloadItem& item);
  void NextPass();

  void OnDownloadStart(void* sender, const platform::GameEventArgs& e);
  void OnDownloadUpdate(void* sender, const platform::GameEventArgs& e);
  void OnDownloadSuccess(void* sender, const platform::GameEventArgs& e);
  void OnDownloadFailure(void* sender, const platform::GameEventArgs& e);
  void OnUnzipSuccess(void* sender, const platform::GameEventArgs& e);
  void OnUnzipFailure(void* sender, const platform::GameEventArgs& e);
  void OnPrepareSuccess(void* sender, const platform::GameEventArgs& e);
  void OnPrepareFailure(void* sender, const platform::GameEventArgs& e);

  DownloadResourcesComponent& m_Owner;
  bool m_Subscribed = false;
  std::vector<std::pair<int, platform::EventHandler>> m_Handlers;
};

class DownloadResourcesComponent : public platform::Component {
 public:
  // The neighbours default to those of the global registry, found when first needed.
  DownloadResourcesComponent(platform::EventComponent* events = nullptr,
                             platform::DownloadComponent* downloads = nullptr, ZipComponent* zip = nullptr);
  ~DownloadResourcesComponent() override;

  int AddDownloadQueue(std::vector<DownloadItem> downloadItems, platform::UserData userData, int storyId,
                       int chapterId);
  int FindDownloadById(int storyId, int chapterId) const;
  void StopAllDownload();
  void StopDownloadaQueue(int downloadId);

  // The agent with this id while it is queued or running, else null (for its listeners' views).
  const DownloadItemAgent* FindAgent(int downloadId) const;

  void init() override;
  void update(double elapsedSeconds, double realElapsedSeconds) override;
  void shutdown() override;

  platform::EventComponent* Events();
  platform::DownloadComponent* Downloads();
  ZipComponent* Zip();
  // The engine clock in seconds.
  float Now() const;
  // Asks for one pass of the running agent's routine at the end of this frame.
  void RequestPass(DownloadItemAgent& agent);

 private:
  static int key;

  std::deque<std::unique_ptr<DownloadItemAgent>> m_DownloadingAgents;
  std::deque<std::unique_ptr<DownloadItemAgent>> m_DownloadAgents;
  platform::EventComponent* m_Events;
  platform::DownloadComponent* m_Downloads;
  ZipComponent* m_Zip;
  DownloadItemAgent* m_PendingPass = nullptr;
};

}  // namespace Quorvel
