#include "assets/DownloadResourcesComponent.h"

#include "assets/BookStandardKeyManager.h"
#include "assets/ZipComponent.h"
#include "helpers/FileHelper.h"
#include "helpers/PathHelper.h"
#include "shell/GameEntry.h"
#include "story/BundleCollection.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/LogText.h"
#include "platform/framework/Download.h"
#include "platform/patch/PatchHook.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace Quorvel {

namespace {

constexpr int kMaxRetries = 4;                  // the fourth failure in a row ends the agent
constexpr std::int64_t kProgressResetBytes = 10240;  // a report above this starts the count again
constexpr float kOverflowProgress = 1.1F;

BookMatStandardData* KeysOf(int bookId) { return BookStandardKeyManager::Get(bookId); }

bool SameMd5(std::string_view a, std::string_view b) {
  if (a.size() != b.size() || a.empty()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// A failure text that tells of a full or unwritable disk, else the fallback.
DownloadFailureReason ReasonOf(const std::string& failureText, DownloadFailureReason fallback) {
  switch (FileHelper::DiskFaultOf(failureText)) {
    case FileHelper::DiskFault::Full: return DownloadFailureReason::DiskFull;
    case FileHelper::DiskFault::ReadOnly: return DownloadFailureReason::ReadOnly;
    case FileHelper::DiskFault::None: break;
  }
  return fallback;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// DownloadItem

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
  return FileMd5.empty() ? Md5 : FileMd5;
}

void DownloadItem::DownloadSuccess(float now) {
  QV_HOOK(this, now);
  retryTime = 0;
  m_DownloadedNow = true;
  KeysOf(BookId)->SetValue(ChatUtility::GetDownloadKey(MMatType, BookId, ChapterId), Md5);
  if (OndownloadSuccess) OndownloadSuccess(true, std::max<std::int64_t>(0, m_EndSize - m_StartSize), now - m_StartDownloadTime);
}

void DownloadItem::DownloadFailure(float now) {
  QV_HOOK(this, now);
  retryTime = 0;
  if (OndownloadSuccess) OndownloadSuccess(false, std::max<std::int64_t>(0, m_EndSize - m_StartSize), now - m_StartDownloadTime);
}

void DownloadItem::UnZipSuccess() {
  QV_HOOK(this);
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
  downloadIndex = 0;
  CurrentDownloadSize = 0;
  StartSize = 0;
}

// ---------------------------------------------------------------------------------------------
// Events

platform::Ref<OnDownloadResourcesStartEventArgs> OnDownloadResourcesStartEventArgs::Create(
    int bookId, int chapterId, const platform::UserData& userData) {
  auto e = platform::ReferencePool::acquire<OnDownloadResourcesStartEventArgs>();
  e->BookId = bookId;
  e->ChapterId = chapterId;
  e->UserData = userData;
  return e;
}

void OnDownloadResourcesStartEventArgs::Clear() {
  QV_HOOK(this);
  UserData.reset();
  BookId = 0;
  ChapterId = 0;
}

platform::Ref<OnDownloadResourcesUpdateEventArgs> OnDownloadResourcesUpdateEventArgs::Create(
    std::int64_t currentLength, std::int64_t startLength, std::int64_t length, float progress, int bookId,
    int chapterId, const platform::UserData& userData) {
  auto e = platform::ReferencePool::acquire<OnDownloadResourcesUpdateEventArgs>();
  e->CurrentLength = currentLength;
  e->StartLength = startLength;
  e->Length = length;
  e->CurrentProgress = progress;
  e->BookId = bookId;
  e->ChapterId = chapterId;
  e->UserData = userData;
  return e;
}

void OnDownloadResourcesUpdateEventArgs::Clear() {
  QV_HOOK(this);
  CurrentLength = 0;
  StartLength = 0;
  Length = 0;
  CurrentProgress = 0.0F;
  UserData.reset();
  BookId = 0;
  ChapterId = 0;
}

platform::Ref<OnDownloadResourcesSuccessEventArgs> OnDownloadResourcesSuccessEventArgs::Create(
    int bookId, int chapterId, const platform::UserData& userData) {
  auto e = platform::ReferencePool::acquire<OnDownloadResourcesSuccessEventArgs>();
  e->BookId = bookId;
  e->ChapterId = chapterId;
  e->UserData = userData;
  return e;
}

void OnDownloadResourcesSuccessEventArgs::Clear() {
  QV_HOOK(this);
  UserData.reset();
  BookId = 0;
  ChapterId = 0;
}

platform::Ref<OnDownloadResourcesFailureEventArgs> OnDownloadResourcesFailureEventArgs::Create(
    int bookId, int chapterId, const platform::UserData& userData, DownloadFailureReason reason) {
  auto e = platform::ReferencePool::acquire<OnDownloadResourcesFailureEventArgs>();
  e->BookId = bookId;
  e->ChapterId = chapterId;
  e->UserData = userData;
  e->Reason = reason;
  return e;
}

void OnDownloadResourcesFailureEventArgs::Clear() {
  QV_HOOK(this);
  UserData.reset();
  BookId = 0;
  ChapterId = 0;
  Reason = DownloadFailureReason::Network;
}

platform::Ref<OnPrepareResourcesSuccessEventArgs> OnPrepareResourcesSuccessEventArgs::Create(
    int bookId, int chapterId, const std::string& filePath, const platform::UserData& userData) {
  auto e = platform::ReferencePool::acquire<OnPrepareResourcesSuccessEventArgs>();
  e->BookId = bookId;
  e->ChapterId = chapterId;
  e->FilePath = filePath;
  e->UserData = userData;
  return e;
}

void OnPrepareResourcesSuccessEventArgs::Clear() {
  QV_HOOK(this);
  UserData.reset();
  BookId = 0;
  ChapterId = 0;
  FilePath.clear();
}

platform::Ref<OnPrepareResourcesFailureEventArgs> OnPrepareResourcesFailureEventArgs::Create(
    int bookId, int chapterId, const std::string& errorMessage, const platform::UserData& userData) {
  auto e = platform::ReferencePool::acquire<OnPrepareResourcesFailureEventArgs>();
  e->BookId = bookId;
  e->ChapterId = chapterId;
  e->ErrorMessage = errorMessage;
  e->UserData = userData;
  return e;
}

void OnPrepareResourcesFailureEventArgs::Clear() {
  QV_HOOK(this);
  UserData.reset();
  BookId = 0;
  ChapterId = 0;
  ErrorMessage.clear();
}

// ---------------------------------------------------------------------------------------------
// DownloadItemAgent

DownloadItemAgent::DownloadItemAgent(DownloadResourcesComponent& owner, DownloadInfo info)
    : m_CurrentDownloadInfo(std::move(info)), m_Owner(owner) {}

DownloadItemAgent::~DownloadItemAgent() { Unsubscribe(); }

bool DownloadItemAgent::Mine(const platform::UserData& userData) const {
  QV_HOOK(this, userData);
  return platform::userDataPointer<DownloadItemAgent>(userData) == this;
}

DownloadItem* DownloadItemAgent::CurrentItem() {
  QV_HOOK(this);
  auto& items = m_CurrentDownloadInfo.DownloadItems;
  const auto index = static_cast<std::size_t>(m_CurrentDownloadInfo.downloadIndex);
  return index < items.size() ? &items[index] : nullptr;
}

void DownloadItemAgent::Subscribe() {
  QV_HOOK(this);
  platform::EventComponent* events = m_Owner.Events();
  if (m_Subscribed || events == nullptr) return;
  m_Handlers = {
      {platform::DownloadStartEventArgs::EventId, platform::EventHandler::member<&DownloadItemAgent::OnDownloadStart>(this)},
      {platform::DownloadUpdateEventArgs::EventId, platform::EventHandler::member<&DownloadItemAgent::OnDownloadUpdate>(this)},
      {platform::DownloadSuccessEventArgs::EventId, platform::EventHandler::member<&DownloadItemAgent::OnDownloadSuccess>(this)},
      {platform::DownloadFailureEventArgs::EventId, platform::EventHandler::member<&DownloadItemAgent::OnDownloadFailure>(this)},
      {UnzipSuccessEventArgs::EventId, platform::EventHandler::member<&DownloadItemAgent::OnUnzipSuccess>(this)},
      {UnzipFailureEventArgs::EventId, platform::EventHandler::member<&DownloadItemAgent::OnUnzipFailure>(this)},
      {OnPrepareResourcesSuccessEventArgs::EventId, platform::EventHandler::member<&DownloadItemAgent::OnPrepareSuccess>(this)},
      {OnPrepareResourcesFailureEventArgs::EventId, platform::EventHandler::member<&DownloadItemAgent::OnPrepareFailure>(this)},
  };
  for (const auto& [id, handler] : m_Handlers) events->Subscribe(id, handler);
  m_Subscribed = true;
}

void DownloadItemAgent::Unsubscribe() {
  QV_HOOK(this);
  if (!m_Subscribed) return;
  if (platform::EventComponent* events = m_Owner.Events()) {
    for (const auto& [id, handler] : m_Handlers) events->Unsubscribe(id, handler);
  }
  m_Handlers.clear();
  m_Subscribed = false;
}

void DownloadItemAgent::StartDownload() {
  QV_HOOK(this);
  Status = DownloadStatus::Downloading;
  if (platform::EventComponent* events = m_Owner.Events()) {
    events->Fire(this, OnDownloadResourcesStartEventArgs::Create(StoryId(), ChapterId(), m_CurrentDownloadInfo.UserData));
  }
  NextPass();
}

void DownloadItemAgent::NextPass() {
  QV_HOOK(this);
  m_Owner.RequestPass(*this);
}

void DownloadItemAgent::RemoveFrameworkDownload() {
  QV_HOOK(this);
  if (downloadId == -1) return;
  if (platform::DownloadComponent* downloads = m_Owner.Downloads()) downloads->removeDownload(downloadId);
  downloadId = -1;
}

void DownloadItemAgent::StopDownload() {
  QV_HOOK(this);
  RemoveFrameworkDownload();
  Status = DownloadStatus::Stop;
}

void DownloadItemAgent::Failure(DownloadFailureReason reason) {
  QV_HOOK(this, reason);
  RemoveFrameworkDownload();
  Status = DownloadStatus::Error;
  if (platform::EventComponent* events = m_Owner.Events()) {
    events->Fire(this, OnDownloadResourcesFailureEventArgs::Create(StoryId(), ChapterId(), m_CurrentDownloadInfo.UserData,
                                                                   reason));
  }
}

void DownloadItemAgent::AddFrameworkDownload(DownloadItem& item) {
  QV_HOOK(this, item);
  platform::DownloadComponent* downloads = m_Owner.Downloads();
  if (downloads == nullptr) {
    platform::log::error("There is no download component for the packages of chapter " + std::to_string(ChapterId()));
    Failure();
    return;
  }
  downloadId = downloads->addDownload(item.Path, item.Url, platform::UserData(this));
}

bool DownloadItemAgent::IsInPackage(DownloadItem& item) {
  QV_HOOK(this, item);
  // The MD5 names a file of the read-only package: only a plain name may become that path.
  if (!ChatUtility::IsSafeFileName(item.Md5)) return false;
  const std::string path = PathHelper::CombinePath({PathHelper::StreamingAssetsPath(), item.Md5});
  if (!FileExists(path)) {
    platform::log::debug("error while reading files :   msg:  " + path + " does not exist");
    return false;
  }
  const auto bytes = FileHelper::SafeReadAllBytes(path);
  if (!bytes) {
    platform::log::debug("error while reading files :   msg:  " + path + " cannot be read");
    return false;
  }
  if (!FileHelper::SafeWriteAllBytes(item.Path, *bytes)) return false;
  item.DownloadSuccess(m_Owner.Now());
  return true;
}

bool DownloadItemAgent::CheckZipBeforeUnzip(DownloadItem& item) {
  QV_HOOK(this, item);
  const std::string expected = item.ExpectedFileMd5();
  const std::string actual = FileExists(item.Path) ? FileHelper::GenMd5Str(item.Path) : std::string();
  if (SameMd5(actual, expected)) return true;
  // The zip on disk is not this package: another package of the book took the shared path, or
  // the bytes arrived damaged. Nothing of it is unpacked.
  FileHelper::SafeDeleteFile(item.Path);
  if (!item.m_DownloadedNow) {
    platform::log::warning("The zip of chapter " + std::to_string(item.ChapterId) +
                           " on disk is not the recorded package; it is downloaded again.");
    KeysOf(item.BookId)->Remove(ChatUtility::GetDownloadKey(item.MMatType, item.BookId, item.ChapterId));
    NextPass();
    return false;
  }
  platform::log::error("The package of chapter " + std::to_string(item.ChapterId) + " from " + item.Url +
                       " does not match its MD5 " + expected + (actual.empty() ? " (no file)" : " (got " + actual + ")"));
  item.CheckAndDeleteOldData(true);
  Failure(DownloadFailureReason::BadPackage);
  return false;
}

void DownloadItemAgent::CheckCurrentDownload() {
  QV_HOOK(this);
  if (Status != DownloadStatus::Downloading) return;
  DownloadInfo& info = m_CurrentDownloadInfo;
  DownloadItem* item = CurrentItem();
  if (item == nullptr) {
    Status = DownloadStatus::Success;
    if (platform::EventComponent* events = m_Owner.Events()) {
      events->Fire(this, OnDownloadResourcesSuccessEventArgs::Create(StoryId(), ChapterId(), info.UserData));
    }
    return;
  }
  if (item->NeedDownload()) {
    if (IsInPackage(*item)) {
      info.CurrentDownloadSize += item->Size;
      NextPass();
      return;
    }
    AddFrameworkDownload(*item);
    return;
  }
  if (item->NeedUnzip()) {
    if (!CheckZipBeforeUnzip(*item)) return;
    ZipComponent* zip = m_Owner.Zip();
    if (zip == nullptr) {
      platform::log::error("There is no unzip service for the packages of chapter " + std::to_string(ChapterId()));
      Failure();
      return;
    }
    zip->AddUnzip(item->Path, item->UnzipPath, item->PassWord, platform::UserData(this));
    return;
  }
  if (item->NeedPrepare()) {
    if (platform::EventComponent* events = m_Owner.Events()) {
      events->Fire(this, OnPrepareResourcesSuccessEventArgs::Create(StoryId(), ChapterId(), item->Path,
                                                                    platform::UserData(this)));
    }
    return;
  }
  item->Check();
  ++info.downloadIndex;
  NextPass();
}

bool DownloadItemAgent::CheckRetryDownload(DownloadItem& item) {
  QV_HOOK(this, item);
  ++item.retryTime;
  if (item.retryTime >= kMaxRetries) return false;
  RemoveFrameworkDownload();
  AddFrameworkDownload(item);
  return true;
}

void DownloadItemAgent::OnDownloadStart(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const platform::DownloadStartEventArgs&>(e);
  if (!Mine(args.userData)) return;
  DownloadItem* item = CurrentItem();
  if (item == nullptr) return;
  m_CurrentDownloadInfo.StartSize += args.currentLength;
  item->m_StartDownloadTime = m_Owner.Now();
  item->m_StartSize = args.currentLength;
  item->m_EndSize = args.currentLength;
}

void DownloadItemAgent::OnDownloadUpdate(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const platform::DownloadUpdateEventArgs&>(e);
  if (!Mine(args.userData) || Status != DownloadStatus::Downloading) return;
  DownloadItem* item = CurrentItem();
  if (item == nullptr || item->Size == 0) return;
  item->m_EndSize = args.currentLength;
  if (args.currentLength > kProgressResetBytes) item->retryTime = 0;
  DownloadInfo& info = m_CurrentDownloadInfo;
  const std::int64_t current = info.CurrentDownloadSize + args.currentLength;
  const float progress = info.TotalSize > 0 ? static_cast<float>(current) / static_cast<float>(info.TotalSize) : 1.0F;
  if (progress > kOverflowProgress) {
    platform::log::error("size overflow!!!!");
    Failure(DownloadFailureReason::BadPackage);
    item->CheckAndDeleteOldData(true);
    // What arrived is not the package announced: nothing of it is resumed later.
    FileHelper::SafeDeleteFile(item->Path + platform::net::DownloadPool::kTemporarySuffix);
    return;
  }
  if (platform::EventComponent* events = m_Owner.Events()) {
    events->Fire(this, OnDownloadResourcesUpdateEventArgs::Create(current, info.StartSize, info.TotalSize,
                                                                  std::min(progress, 1.0F), StoryId(), ChapterId(),
                                                                  info.UserData));
  }
}

void DownloadItemAgent::OnDownloadSuccess(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const platform::DownloadSuccessEventArgs&>(e);
  if (!Mine(args.userData) || Status != DownloadStatus::Downloading) return;
  DownloadItem* item = CurrentItem();
  if (item == nullptr) return;
  item->DownloadSuccess(m_Owner.Now());
  m_CurrentDownloadInfo.CurrentDownloadSize += item->Size;
  downloadId = -1;
  NextPass();
}

void DownloadItemAgent::OnDownloadFailure(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const platform::DownloadFailureEventArgs&>(e);
  if (!Mine(args.userData) || Status != DownloadStatus::Downloading) return;
  DownloadItem* item = CurrentItem();
  if (item == nullptr) return;
  platform::log::warning("The package download of chapter " + std::to_string(ChapterId()) + " failed: " +
                         args.errorMessage);
  if (CheckRetryDownload(*item)) return;
  item->DownloadFailure(m_Owner.Now());
  Failure(ReasonOf(args.errorMessage, DownloadFailureReason::Network));
}

void DownloadItemAgent::OnUnzipSuccess(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const UnzipSuccessEventArgs&>(e);
  if (!Mine(args.UserData) || Status != DownloadStatus::Downloading) return;
  DownloadItem* item = CurrentItem();
  if (item == nullptr) return;
  const std::string packageMap = item->UnzipPath + "files.xml";
  const std::string chapterMap = ChatUtility::GetBundleCollectionFilePath(StoryId(), ChapterId());
  try {
    if (FileExists(packageMap)) {
      const BundleCollection incoming(packageMap);  // throws for a broken map
      if (FileExists(chapterMap)) {
        BundleCollection merged(chapterMap);
        merged.Merge(incoming);
        if (!merged.Save()) throw BundleCollectionError("cannot save the asset map " + chapterMap);
      } else if (!FileHelper::SafeCopyFile(packageMap, chapterMap)) {
        throw BundleCollectionError("cannot copy the asset map to " + chapterMap);
      }
      FileHelper::SafeDeleteFile(packageMap);
    }
  } catch (const std::exception& error) {
    platform::log::error("The asset list of chapter " + std::to_string(ChapterId()) + " cannot be merged: " +
                         platform::log::printable(error.what(), 400));
    Failure(ReasonOf(error.what(), DownloadFailureReason::BadPackage));
    return;
  }
  item->UnZipSuccess();
  NextPass();
}

void DownloadItemAgent::OnUnzipFailure(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const UnzipFailureEventArgs&>(e);
  if (!Mine(args.UserData) || Status != DownloadStatus::Downloading) return;
  DownloadItem* item = CurrentItem();
  if (item == nullptr) return;
  item->UnZipFailure();
  platform::log::error("UnzipFailure :" + platform::log::printable(args.ErrorMessage, 400) +
                       "   chapterid:" + std::to_string(ChapterId()));
  item->CheckAndDeleteOldData(true);
  Failure(ReasonOf(args.ErrorMessage, DownloadFailureReason::UnzipError));
}

void DownloadItemAgent::OnPrepareSuccess(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const OnPrepareResourcesSuccessEventArgs&>(e);
  if (!Mine(args.UserData) || Status != DownloadStatus::Downloading) return;
  DownloadItem* item = CurrentItem();
  if (item == nullptr) return;
  item->PrepareSuccess();
  NextPass();
}

void DownloadItemAgent::OnPrepareFailure(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const OnPrepareResourcesFailureEventArgs&>(e);
  if (!Mine(args.UserData) || Status != DownloadStatus::Downloading) return;
  DownloadItem* item = CurrentItem();
  if (item == nullptr) return;
  platform::log::error("PrepareFailure :" + args.ErrorMessage);
  item->CheckAndDeleteOldData(true);
  Failure(ReasonOf(args.ErrorMessage, DownloadFailureReason::UnzipError));
}

// ---------------------------------------------------------------------------------------------
// DownloadResourcesComponent

int DownloadResourcesComponent::key = 0;

DownloadResourcesComponent::DownloadResourcesComponent(platform::EventComponent* events,
                                                       platform::DownloadComponent* downloads, ZipComponent* zip)
    : m_Events(events), m_Downloads(downloads), m_Zip(zip) {}

DownloadResourcesComponent::~DownloadResourcesComponent() = default;

platform::EventComponent* DownloadResourcesComponent::Events() {
  QV_HOOK(this);
  if (m_Events == nullptr) m_Events = platform::ComponentRegistry::global().get<platform::EventComponent>();
  return m_Events;
}

platform::DownloadComponent* DownloadResourcesComponent::Downloads() {
  QV_HOOK(this);
  if (m_Downloads == nullptr) m_Downloads = platform::ComponentRegistry::global().get<platform::DownloadComponent>();
  return m_Downloads;
}

ZipComponent* DownloadResourcesComponent::Zip() {
  QV_HOOK(this);
  if (m_Zip == nullptr) m_Zip = platform::ComponentRegistry::global().get<ZipComponent>();
  return m_Zip;
}

float DownloadResourcesComponent::Now() const {
  QV_HOOK(this);
  platform::Application* app = GameEntry::Base();
  return app != nullptr ? static_cast<float>(app->loop().time()) : 0.0F;
}

void DownloadResourcesComponent::RequestPass(DownloadItemAgent& agent) {
  QV_HOOK(this, agent);
  m_PendingPass = &agent;
}

void DownloadResourcesComponent::init() {
  QV_HOOK(this);
  Events();
  Downloads();
  Zip();
}

void DownloadResourcesComponent::shutdown() {
  QV_HOOK(this);
  StopAllDownload();
  m_PendingPass = nullptr;
  m_DownloadingAgents.clear();
  m_DownloadAgents.clear();
}

int DownloadResourcesComponent::AddDownloadQueue(std::vector<DownloadItem> downloadItems, platform::UserData userData,
                                                 int storyId, int chapterId) {
  QV_HOOK(this, downloadItems, userData, storyId, chapterId);
  DownloadInfo info;
  info.StoryId = storyId;
  info.ChapterId = chapterId;
  for (const DownloadItem& item : downloadItems) info.TotalSize += item.Size;
  info.DownloadItems = std::move(downloadItems);
  info.UserData = std::move(userData);
  auto agent = std::make_unique<DownloadItemAgent>(*this, std::move(info));
  agent->Id = ++key;
  const int id = agent->Id;
  m_DownloadAgents.push_back(std::move(agent));
  platform::log::info("Queued the packages of chapter " + std::to_string(chapterId) + " of book " +
                      std::to_string(storyId) + ".");
  return id;
}

int DownloadResourcesComponent::FindDownloadById(int storyId, int chapterId) const {
  QV_HOOK(this, storyId, chapterId);
  for (const auto* queue : {&m_DownloadAgents, &m_DownloadingAgents}) {
    for (const auto& agent : *queue) {
      if (agent->StoryId() == storyId && agent->ChapterId() == chapterId) return agent->Id;
    }
  }
  return -1;
}

const DownloadItemAgent* DownloadResourcesComponent::FindAgent(int downloadId) const {
  QV_HOOK(this, downloadId);
  for (const auto* queue : {&m_DownloadAgents, &m_DownloadingAgents}) {
    for (const auto& agent : *queue) {
      if (agent->Id == downloadId) return agent.get();
    }
  }
  return nullptr;
}

void DownloadResourcesComponent::StopAllDownload() {
  QV_HOOK(this);
  m_PendingPass = nullptr;
  for (auto& agent : m_DownloadAgents) agent->StopDownload();
  for (auto& agent : m_DownloadingAgents) agent->StopDownload();
}

void DownloadResourcesComponent::StopDownloadaQueue(int downloadId) {
  QV_HOOK(this, downloadId);
  for (auto& agent : m_DownloadAgents) {
    if (agent->Id == downloadId) {
      agent->StopDownload();
      return;
    }
  }
  for (auto& agent : m_DownloadingAgents) {
    if (agent->Id == downloadId) {
      if (m_PendingPass == agent.get()) m_PendingPass = nullptr;
      agent->StopDownload();
      return;
    }
  }
}

void DownloadResourcesComponent::update(double, double) {
  QV_HOOK(this);
  if (m_DownloadingAgents.empty()) {
    if (!m_DownloadAgents.empty()) {
      std::unique_ptr<DownloadItemAgent> agent = std::move(m_DownloadAgents.front());
      m_DownloadAgents.pop_front();
      agent->Subscribe();
      m_DownloadingAgents.push_back(std::move(agent));
    }
    return;
  }
  DownloadItemAgent& running = *m_DownloadingAgents.front();
  switch (running.Status) {
    case DownloadStatus::Ready:
      running.StartDownload();
      break;
    case DownloadStatus::Downloading:
      break;
    case DownloadStatus::Success:
    case DownloadStatus::Error:
    case DownloadStatus::Stop:
      running.Unsubscribe();
      running.m_CurrentDownloadInfo.Clear();
      if (m_PendingPass == &running) m_PendingPass = nullptr;
      m_DownloadingAgents.pop_front();
      return;
  }
  // The pass asked for during this frame (by a start or by an event handler) runs at its end.
  if (m_PendingPass != nullptr && !m_DownloadingAgents.empty() && m_PendingPass == m_DownloadingAgents.front().get()) {
    DownloadItemAgent* agent = m_PendingPass;
    m_PendingPass = nullptr;
    agent->CheckCurrentDownload();
  }
}

}  // namespace Quorvel
