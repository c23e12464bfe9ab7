// The chapter-package download queue as the story engine hands packages to it: one entry per
// call, a list of packages (the text package and one material package) with the caller's user
// data. The entries are kept in order for the queue's worker; the worker that downloads,
// unpacks and prepares them belongs to the asset and download subsystem.
#pragma once

#include "story/ChatUtility.h"

#include "platform/framework/Component.h"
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
  const std::vector<Entry>& Entries() const { return m_Entries; }

 private:
  std::vector<Entry> m_Entries;
  int m_NextId = 0;
};

}  // namespace Quorvel
