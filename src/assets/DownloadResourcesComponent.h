// The chapter-package download queue as the story engine hands packages to it: one entry per
// call, a list of packages (the text package and one material package) with the caller's user
// data. The entries are kept in order for the queue's worker; the worker that downloads,
// unpacks and prepares them belongs to the asset and download subsystem.
#pragma once

#include "story/ChatUtility.h"

#include "platform/framework/Component.h"
#include "platform/framework/Event.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/UserData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Quorvel {

class DownloadItem {
 public:
  using MatType = Quorvel::MatType;
  DownloadItem(int bookId, int chapterId, MatType matType, std::string url, std::string md5, std::int64_t size,
               std::string password, bool deleteZipAfterUnzip,
               std::function<void(bool, std::int64_t, double)> onDownloaded = {},
               std::function<void(bool)> onUnzipped = {});

  // True when the MD5 differs from the one recorded under the package's download key.
  bool NeedDownload() const;
  std::string ArchivePath() const;
  std::string UnpackFolder() const;

  int BookId = 0;
  int ChapterId = 0;
  MatType Type = MatType::text;
  std::string Url;
  std::string Md5;
  std::int64_t Size = 0;
  std::string Password;
  bool DeleteZipAfterUnzip = true;
  std::function<void(bool, std::int64_t, double)> OnDownloaded;
  std::function<void(bool)> OnUnzipped;
};

// The queue's announcements, each carrying the user data its entry was queued with.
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
  static platform::Ref<OnDownloadResourcesFailureEventArgs> Create(int bookId, int chapterId,
                                                                   const platform::UserData& userData);
  void Clear() override;
  platform::UserData UserData;
  int BookId = 0;
  int ChapterId = 0;
};

class DownloadResourcesComponent : public platform::Component {
 public:
  struct Entry {
    int Id = 0;
    std::vector<DownloadItem> Items;
    platform::UserData UserData;
    int BookId = 0;
    int ChapterId = 0;
  };

  int AddDownloadQueue(std::vector<DownloadItem> items, platform::UserData userData, int bookId, int chapterId);
  void StopAllDownload();
  void StopDownloadaQueue(int downloadId);
  const std::vector<Entry>& Entries() const { return m_Entries; }

  // Until the worker that downloads and unpacks arrives: an entry whose packages are all
  // installed already (every step key holds the package's MD5) is announced as done.
  void update(double elapsedSeconds, double realElapsedSeconds) override;

 private:
  std::vector<Entry> m_Entries;
  int m_NextId = 0;
};

}  // namespace Quorvel
