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

void DownloadResourcesComponent::update(double elapsedSeconds, double realElapsedSeconds) {
  QV_HOOK(this, elapsedSeconds, realElapsedSeconds);
  if (m_Entries.empty()) return;
  const Entry& entry = m_Entries.front();
  for (const DownloadItem& item : entry.Items) {
    BookMatStandardData* keys = BookStandardKeyManager::Get(item.BookId);
    keys->Load();
    for (const std::string& key : {ChatUtility::GetDownloadKey(item.Type, item.BookId, item.ChapterId),
                                   ChatUtility::GetUnzipDirKey(item.Type, item.BookId, item.ChapterId),
                                   ChatUtility::GetPrepareKey(item.Type, item.BookId, item.ChapterId)}) {
      if (keys->GetValue(key).value_or(std::string()) != item.Md5) return;
    }
  }
  platform::EventComponent* events = platform::ComponentRegistry::global().get<platform::EventComponent>();
  if (events != nullptr) {
    events->Fire(this, OnDownloadResourcesStartEventArgs::Create(entry.BookId, entry.ChapterId, entry.UserData));
    events->Fire(this, OnDownloadResourcesSuccessEventArgs::Create(entry.BookId, entry.ChapterId, entry.UserData));
  }
  m_Entries.erase(m_Entries.begin());
}

void DownloadResourcesComponent::StopDownloadaQueue(int downloadId) {
  QV_HOOK(this, downloadId);
  std::erase_if(m_Entries, [downloadId](const Entry& entry) { return entry.Id == downloadId; });
}

// A pooled event is a move-only handle, which the patch hook cannot pass: no hooks below.
platform::Ref<OnDownloadResourcesStartEventArgs> OnDownloadResourcesStartEventArgs::Create(
    int bookId, int chapterId, const platform::UserData& userData) {
  auto args = platform::ReferencePool::acquire<OnDownloadResourcesStartEventArgs>();
  args->BookId = bookId;
  args->ChapterId = chapterId;
  args->UserData = userData;
  return args;
}

void OnDownloadResourcesStartEventArgs::Clear() {
  QV_HOOK(this);
  UserData.reset();
}

platform::Ref<OnDownloadResourcesUpdateEventArgs> OnDownloadResourcesUpdateEventArgs::Create(
    std::int64_t currentLength, std::int64_t startLength, std::int64_t length, float progress, int bookId,
    int chapterId, const platform::UserData& userData) {
  auto args = platform::ReferencePool::acquire<OnDownloadResourcesUpdateEventArgs>();
  args->CurrentLength = currentLength;
  args->StartLength = startLength;
  args->Length = length;
  args->CurrentProgress = progress;
  args->BookId = bookId;
  args->ChapterId = chapterId;
  args->UserData = userData;
  return args;
}

void OnDownloadResourcesUpdateEventArgs::Clear() {
  QV_HOOK(this);
  UserData.reset();
  CurrentLength = StartLength = Length = 0;
  CurrentProgress = 0.0F;
}

platform::Ref<OnDownloadResourcesSuccessEventArgs> OnDownloadResourcesSuccessEventArgs::Create(
    int bookId, int chapterId, const platform::UserData& userData) {
  auto args = platform::ReferencePool::acquire<OnDownloadResourcesSuccessEventArgs>();
  args->BookId = bookId;
  args->ChapterId = chapterId;
  args->UserData = userData;
  return args;
}

void OnDownloadResourcesSuccessEventArgs::Clear() {
  QV_HOOK(this);
  UserData.reset();
}

platform::Ref<OnDownloadResourcesFailureEventArgs> OnDownloadResourcesFailureEventArgs::Create(
    int bookId, int chapterId, const platform::UserData& userData) {
  auto args = platform::ReferencePool::acquire<OnDownloadResourcesFailureEventArgs>();
  args->BookId = bookId;
  args->ChapterId = chapterId;
  args->UserData = userData;
  return args;
}

void OnDownloadResourcesFailureEventArgs::Clear() {
  QV_HOOK(this);
  UserData.reset();
}

void DownloadResourcesComponent::StopAllDownload() {
  QV_HOOK(this);
  m_Entries.clear();
}

}  // namespace Quorvel
