/*
 * Tracks how far one package has got through download, unzip and prepare. Each finished step
 * stores the package's Md5 under its own key in the book's key file, and a step is due while that
 * value differs, so progress survives a restart and a new Md5 makes all three steps due again. The
 * success methods write the keys, and CheckAndDeleteOldData removes them to start over.
 */
#include "assets/DownloadItem.h"

#include "assets/BookStandardKeyManager.h"
#include "helpers/FileHelper.h"
#include "helpers/PathHelper.h"

#include "platform/framework/Download.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

namespace {

// The store is looked up for each use and not kept, because the manager may replace it.
BookMatStandardData* KeysOf(int bookId) { return BookStandardKeyManager::Get(bookId); }

}  // namespace

// Both paths depend on the book alone: the packages of book 12 all use 12.zip and unpack into 12/.
// The zip on disk may therefore belong to another package of the book.
DownloadItem::DownloadItem(int bookId, int chapterId, MatType matType, std::string url, std::string md5,
                           std::int64_t size, std::string password, bool autoDeleteZip, DownloadCallback onDownloaded,
                           UnzipCallback onUnzipped)
    : Url(std::move(url)),
      Path(PathHelper::CombinePath({ChatUtility::GetBooksPersistentPath(), std::to_string(bookId) + ".zip"})),
      Size(size),
      Md5(std::move(md5)),
      ChapterId(chapterId),
      BookId(bookId),
      MMatType(matType),
      UnzipPath(PathHelper::CombinePath({ChatUtility::GetBooksPersistentPath(), std::to_string(bookId)}) + "/"),
      AutoDeleteZip(autoDeleteZip),
      PassWord(std::move(password)),
      OndownloadSuccess(std::move(onDownloaded)),
      OnUnzipSuccess(std::move(onUnzipped)),
      retryTime(0) {}

bool DownloadItem::NeedDownload() const {
  QV_HOOK(this);
  // A missing key reads as empty text, which differs from a package's MD5, so a package never seen
  // before is due.
  return KeysOf(BookId)->GetValue(ChatUtility::GetDownloadKey(MMatType, BookId, ChapterId)).value_or(std::string()) != Md5;
}

bool DownloadItem::NeedUnzip() const {
  QV_HOOK(this);
  return KeysOf(BookId)->GetValue(ChatUtility::GetUnzipDirKey(MMatType, BookId, ChapterId)).value_or(std::string()) != Md5;
}

bool DownloadItem::NeedPrepare() const {
  QV_HOOK(this);
  return KeysOf(BookId)->GetValue(ChatUtility::GetPrepareKey(MMatType, BookId, ChapterId)).value_or(std::string()) != Md5;
}

const std::string& DownloadItem::ExpectedFileMd5() const {
  QV_HOOK(this);
  // Only the check of the zip's bytes uses this value; the keys always record Md5.
  return FileMd5.empty() ? Md5 : FileMd5;
}

void DownloadItem::DownloadSuccess(float now) {
  QV_HOOK(this, now);
  retryTime = 0;
  m_DownloadedNow = true;
  KeysOf(BookId)->SetValue(ChatUtility::GetDownloadKey(MMatType, BookId, ChapterId), Md5);
  // Only bytes fetched in this transfer are reported: one that starts at 4000 and ends at 10000
  // gives 6000.
  if (OndownloadSuccess) OndownloadSuccess(true, std::max<std::int64_t>(0, m_EndSize - m_StartSize), now - m_StartDownloadTime);
}

void DownloadItem::DownloadFailure(float now) {
  QV_HOOK(this, now);
  retryTime = 0;
  if (OndownloadSuccess) OndownloadSuccess(false, std::max<std::int64_t>(0, m_EndSize - m_StartSize), now - m_StartDownloadTime);
}

void DownloadItem::UnZipSuccess() {
  QV_HOOK(this);
  // The key is written before the zip goes. If the run ended between the two in the other order,
  // the unzip would still be due with no zip left.
  KeysOf(BookId)->SetValue(ChatUtility::GetUnzipDirKey(MMatType, BookId, ChapterId), Md5);
  if (AutoDeleteZip) FileHelper::SafeDeleteFile(Path);
  if (OnUnzipSuccess) OnUnzipSuccess(true);
}

void DownloadItem::UnZipFailure() {
  QV_HOOK(this);
  if (OnUnzipSuccess) OnUnzipSuccess(false);
}

void DownloadItem::PrepareSuccess() {
  QV_HOOK(this);
  MarkPackageSize();
  KeysOf(BookId)->SetValue(ChatUtility::GetPrepareKey(MMatType, BookId, ChapterId), Md5);
}

void DownloadItem::CheckAndDeleteOldData(bool force) {
  QV_HOOK(this, force);
  if (!force) return;
  BookMatStandardData* keys = KeysOf(BookId);
  // The download key goes first: even if the run ends right after it, the next pass starts again
  // from the download.
  keys->Remove(ChatUtility::GetDownloadKey(MMatType, BookId, ChapterId));
  keys->Remove(ChatUtility::GetPrepareKey(MMatType, BookId, ChapterId));
  keys->Remove(ChatUtility::GetUnzipDirKey(MMatType, BookId, ChapterId));
}

void DownloadItem::Check() {
  QV_HOOK(this);
  MarkPackageSize();
}

void DownloadItem::MarkPackageSize() const {
  QV_HOOK(this);
  // First chapters only, by chapter number (chapter 101 is not a first chapter).
  if (ChatUtility::GetChapterNum(ChapterId) != 1 || MMatType == MatType::text) return;
  // Each write replaces the marker, so the last package of the chapter to get here decides it.
  FileHelper::SafeWriteAllText(PathHelper::CombinePath({UnzipPath, "packagesize"}),
                               MMatType == MatType::mat_small ? "small" : "full");
}

void DownloadItem::Clear() {
  QV_HOOK(this);
  Url.clear();
  Path.clear();
  Md5.clear();
  UnzipPath.clear();
  PassWord.clear();
  FileMd5.clear();
}

void DownloadInfo::Clear() {
  QV_HOOK(this);
  for (DownloadItem& item : DownloadItems) item.Clear();
  DownloadItems.clear();
  StoryId = 0;
  ChapterId = 0;
  TotalSize = 0;
  UserData.reset();
  // The index points into DownloadItems, so it returns to zero together with the list.
  downloadIndex = 0;
  CurrentDownloadSize = 0;
  StartSize = 0;
}

}  // namespace Quorvel
