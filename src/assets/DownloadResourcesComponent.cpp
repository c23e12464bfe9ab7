#include "assets/DownloadResourcesComponent.h"

#include "assets/BookStandardKeyManager.h"
#include "helpers/PathHelper.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

DownloadItem::DownloadItem(int bookId, int chapterId, MatType matType, std::string url, std::string md5,
                           std::int64_t size, std::string password, bool deleteZipAfterUnzip,
                           std::function<void(bool, std::int64_t, double)> onDownloaded,
                           std::function<void(bool)> onUnzipped)
    : BookId(bookId),
      ChapterId(chapterId),
      Type(matType),
      Url(std::move(url)),
      Md5(std::move(md5)),
      Size(size),
      Password(std::move(password)),
      DeleteZipAfterUnzip(deleteZipAfterUnzip),
      OnDownloaded(std::move(onDownloaded)),
      OnUnzipped(std::move(onUnzipped)) {}

bool DownloadItem::NeedDownload() const {
  QV_HOOK(this);
  const auto recorded = BookStandardKeyManager::Get(BookId)->GetValue(ChatUtility::GetDownloadKey(Type, BookId, ChapterId));
  return recorded.value_or(std::string()) != Md5;
}

std::string DownloadItem::ArchivePath() const {
  QV_HOOK(this);
  return PathHelper::CombinePath({ChatUtility::GetBooksPersistentPath(), std::to_string(BookId) + ".zip"});
}

std::string DownloadItem::UnpackFolder() const {
  QV_HOOK(this);
  return PathHelper::CombinePath({ChatUtility::GetBooksPersistentPath(), std::to_string(BookId)}) + "/";
}

int DownloadResourcesComponent::AddDownloadQueue(std::vector<DownloadItem> items, platform::UserData userData,
                                                 int bookId, int chapterId) {
  QV_HOOK(this, items, userData, bookId, chapterId);
  Entry entry;
  entry.Id = ++m_NextId;
  entry.Items = std::move(items);
  entry.UserData = std::move(userData);
  entry.BookId = bookId;
  entry.ChapterId = chapterId;
  m_Entries.push_back(std::move(entry));
  platform::log::info("Queued the packages of chapter " + std::to_string(chapterId) + " of book " +
                      std::to_string(bookId) + ".");
  return m_NextId;
}

void DownloadResourcesComponent::StopAllDownload() {
  QV_HOOK(this);
  m_Entries.clear();
}

}  // namespace Quorvel
