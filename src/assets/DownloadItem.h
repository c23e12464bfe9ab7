// One package of a chapter and one chapter's work in the package download queue, with the
// states and failure reasons of their installs.
#pragma once

#include "story/ChatUtility.h"

#include "platform/framework/UserData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Quorvel {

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

}  // namespace Quorvel
