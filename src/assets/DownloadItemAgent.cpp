/*
 * Installs the packages of one chapter, one after another, as a state machine driven by events.
 * CheckCurrentDownload starts the first step the current item's keys still ask for; the matching
 * result event records that step and asks the owner for another pass, until no item is left and
 * the chapter is reported as done. Events go to all agents, so each handler first checks that the
 * user data is its own. Once Status leaves Downloading, passes and late results have no effect.
 * The owner supplies the components, the clock and the passes, and must outlive the agent.
 */
#include "assets/DownloadItemAgent.h"

#include "assets/BookStandardKeyManager.h"
#include "assets/DownloadResourcesComponent.h"
#include "assets/ZipComponent.h"
#include "helpers/FileHelper.h"
#include "helpers/PathHelper.h"
#include "story/BundleCollection.h"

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

// Ignores letter case, as MD5 text may be written either way. Two empty texts do not match, so a
// missing file cannot pass for a package without a recorded sum.
bool SameMd5(std::string_view a, std::string_view b) {
  if (a.size() != b.size() || a.empty()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// A failure text that tells of a full or unwritable disk, else the fallback.
DownloadFailureReason ReasonOf(const std::string& failureText, DownloadFailureReason fallback) {
  // Errors arrive as text, so a disk fault is recognized from the message; the caller's fallback
  // stands for everything else.
  switch (FileHelper::DiskFaultOf(failureText)) {
    case FileHelper::DiskFault::Full: return DownloadFailureReason::DiskFull;
    case FileHelper::DiskFault::ReadOnly: return DownloadFailureReason::ReadOnly;
    case FileHelper::DiskFault::None: break;
  }
  return fallback;
}

bool FileExists(const std::string& path) {
  // A folder or a failed check counts as no file, and nothing is thrown.
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

DownloadItemAgent::DownloadItemAgent(DownloadResourcesComponent& owner, DownloadInfo info)
    : m_CurrentDownloadInfo(std::move(info)), m_Owner(owner) {}

// The handlers hold this agent's address, so they must be removed before it goes.
DownloadItemAgent::~DownloadItemAgent() { Unsubscribe(); }

bool DownloadItemAgent::Mine(const platform::UserData& userData) const {
  QV_HOOK(this, userData);
  // Each request the agent makes carries its own address as user data, and that address is
  // compared here.
  return platform::userDataPointer<DownloadItemAgent>(userData) == this;
}

DownloadItem* DownloadItemAgent::CurrentItem() {
  QV_HOOK(this);
  auto& items = m_CurrentDownloadInfo.DownloadItems;
  // An index equal to the item count gives null, which CheckCurrentDownload takes as the end of
  // the chapter.
  const auto index = static_cast<std::size_t>(m_CurrentDownloadInfo.downloadIndex);
  return index < items.size() ? &items[index] : nullptr;
}

void DownloadItemAgent::Subscribe() {
  QV_HOOK(this);
  platform::EventComponent* events = m_Owner.Events();
  // A second call does nothing, so no handler is registered twice.
  if (m_Subscribed || events == nullptr) return;
  // The list is kept so that Unsubscribe can pass back the same id and handler pairs.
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
  // Status has to be set before the pass is requested, since CheckCurrentDownload returns at once
  // in any other state.
  Status = DownloadStatus::Downloading;
  if (platform::EventComponent* events = m_Owner.Events()) {
    events->Fire(this, OnDownloadResourcesStartEventArgs::Create(StoryId(), ChapterId(), m_CurrentDownloadInfo.UserData));
  }
  NextPass();
}

void DownloadItemAgent::NextPass() {
  QV_HOOK(this);
  // The owner decides when the pass runs; the steps here do not call CheckCurrentDownload
  // themselves.
  m_Owner.RequestPass(*this);
}

void DownloadItemAgent::RemoveFrameworkDownload() {
  QV_HOOK(this);
  // An id of -1 means that no framework download is running, so this may be called at any time and
  // more than once.
  if (downloadId == -1) return;
  if (platform::DownloadComponent* downloads = m_Owner.Downloads()) downloads->removeDownload(downloadId);
  downloadId = -1;
}

void DownloadItemAgent::StopDownload() {
  QV_HOOK(this);
  RemoveFrameworkDownload();
  // Results that still arrive after this are ignored, because their handlers require Downloading.
  // No event is fired for a stop.
  Status = DownloadStatus::Stop;
}

void DownloadItemAgent::Failure(DownloadFailureReason reason) {
  QV_HOOK(this, reason);
  RemoveFrameworkDownload();
  // Set before the event is fired, so that a listener asking for the state already finds Error.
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
  // No MD5 is passed along here; CheckZipBeforeUnzip compares the bytes before anything is
  // unpacked.
  downloadId = downloads->addDownload(item.Path, item.Url, platform::UserData(this));
}

// Looks for the zip among the streaming assets and copies it to the download path, which spares
// the network. False means only that the caller should download it, whether the file is absent,
// unreadable or could not be copied.
bool DownloadItemAgent::IsInPackage(DownloadItem& item) {
  QV_HOOK(this, item);
  // The package names its files by the MD5 of their bytes: a part package recorded under the
  // full package's version is looked up by its own. Only a plain name may become that path.
  const std::string& md5 = item.ExpectedFileMd5();
  if (!ChatUtility::IsSafeFileName(md5)) return false;
  const std::string path = PathHelper::CombinePath({PathHelper::StreamingAssetsPath(), md5});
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
  // The copy counts as a download of this run, so a copy with the wrong bytes later ends in a
  // failure and is not fetched again without end.
  item.DownloadSuccess(m_Owner.Now());
  return true;
}

bool DownloadItemAgent::CheckZipBeforeUnzip(DownloadItem& item) {
  QV_HOOK(this, item);
  const std::string expected = item.ExpectedFileMd5();
  // A missing zip gives an empty sum, which never matches, so it takes the same path as a wrong
  // one.
  const std::string actual = FileExists(item.Path) ? FileHelper::GenMd5Str(item.Path) : std::string();
  if (SameMd5(actual, expected)) return true;
  // The zip on disk is not this package: another package of the book took the shared path, or
  // the bytes arrived damaged. Nothing of it is unpacked.
  FileHelper::SafeDeleteFile(item.Path);
  // A zip left from an earlier run gets one more chance. Removing its key makes the download due
  // at the next pass, and that download sets m_DownloadedNow, so a second mismatch falls through
  // to the failure below.
  if (!item.m_DownloadedNow) {
    platform::log::warning("The zip of chapter " + std::to_string(item.ChapterId) +
                           " on disk is not the recorded package; it is downloaded again.");
    KeysOf(item.BookId)->Remove(ChatUtility::GetDownloadKey(item.MMatType, item.BookId, item.ChapterId));
    NextPass();
    return false;
  }
  platform::log::error("The package of chapter " + std::to_string(item.ChapterId) + " from " + item.Url +
                       " does not match its MD5 " + expected + (actual.empty() ? " (no file)" : " (got " + actual + ")"));
  // With the keys gone, a later attempt at this chapter begins with the download and not with the
  // unzip.
  item.CheckAndDeleteOldData(true);
  Failure(DownloadFailureReason::BadPackage);
  return false;
}

// Takes at most one step per call, in the order download, unzip, prepare. Each branch that starts
// work returns, and the answer to that work requests the next call.
void DownloadItemAgent::CheckCurrentDownload() {
  QV_HOOK(this);
  // A pass requested before a stop or a failure may still run after it.
  if (Status != DownloadStatus::Downloading) return;
  DownloadInfo& info = m_CurrentDownloadInfo;
  DownloadItem* item = CurrentItem();
  // No item is left, or there was none to begin with: an empty list succeeds on its first pass.
  if (item == nullptr) {
    Status = DownloadStatus::Success;
    if (platform::EventComponent* events = m_Owner.Events()) {
      events->Fire(this, OnDownloadResourcesSuccessEventArgs::Create(StoryId(), ChapterId(), info.UserData));
    }
    return;
  }
  if (item->NeedDownload()) {
    if (IsInPackage(*item)) {
      // The package counts with its full size, as after a real download, so that the progress of
      // the next ones starts from the right place.
      info.CurrentDownloadSize += item->Size;
      NextPass();
      return;
    }
    AddFrameworkDownload(*item);
    return;
  }
  if (item->NeedUnzip()) {
    // On false the check has already requested a pass or reported the failure, so there is nothing
    // more to do here.
    if (!CheckZipBeforeUnzip(*item)) return;
    ZipComponent* zip = m_Owner.Zip();
    if (zip == nullptr) {
      platform::log::error("There is no unzip service for the packages of chapter " + std::to_string(ChapterId()));
      Failure();
      return;
    }
    // The result comes back through OnUnzipSuccess or OnUnzipFailure, recognized by this user
    // data.
    zip->AddUnzip(item->Path, item->UnzipPath, item->PassWord, platform::UserData(this));
    return;
  }
  if (item->NeedPrepare()) {
    if (platform::EventComponent* events = m_Owner.Events()) {
      // The agent answers its own prepare step: the event carries the agent as user data, so
      // OnPrepareSuccess accepts it and records the key. The chapter events carry the caller's
      // user data instead.
      events->Fire(this, OnPrepareResourcesSuccessEventArgs::Create(StoryId(), ChapterId(), item->Path,
                                                                    platform::UserData(this)));
    }
    return;
  }
  // All three keys match, either from the passes just made or from an earlier run, so the item is
  // finished and the next one becomes current.
  item->Check();
  ++info.downloadIndex;
  NextPass();
}

bool DownloadItemAgent::CheckRetryDownload(DownloadItem& item) {
  QV_HOOK(this, item);
  // The first, second and third failures start the download again, and the fourth returns false.
  // OnDownloadUpdate sets the count back to zero once enough bytes have come in.
  ++item.retryTime;
  if (item.retryTime >= kMaxRetries) return false;
  // The old download is removed first because adding the new one overwrites its id.
  RemoveFrameworkDownload();
  AddFrameworkDownload(item);
  // Also true when there was no download component: AddFrameworkDownload has then reported the
  // failure itself, and the caller must not report a second one.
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
  // The end starts equal to the start, so a transfer that fails before its first progress report
  // counts as zero bytes.
  item->m_EndSize = args.currentLength;
}

void DownloadItemAgent::OnDownloadUpdate(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const platform::DownloadUpdateEventArgs&>(e);
  if (!Mine(args.userData) || Status != DownloadStatus::Downloading) return;
  DownloadItem* item = CurrentItem();
  // A package announced with size 0 gets no progress events and no overflow check.
  if (item == nullptr || item->Size == 0) return;
  item->m_EndSize = args.currentLength;
  // Exactly 10240 bytes do not reset the count; 10241 do.
  if (args.currentLength > kProgressResetBytes) item->retryTime = 0;
  DownloadInfo& info = m_CurrentDownloadInfo;
  // Finished packages plus the running one: with 600 of 1000 bytes done and 200 of the next
  // arrived, current is 800 and progress 0.8.
  const std::int64_t current = info.CurrentDownloadSize + args.currentLength;
  const float progress = info.TotalSize > 0 ? static_cast<float>(current) / static_cast<float>(info.TotalSize) : 1.0F;
  // Some excess is tolerated: for a total of 1000, 1050 bytes go on and are reported as 1.0, while
  // 1200 bytes end the chapter.
  if (progress > kOverflowProgress) {
    platform::log::error("size overflow!!!!");
    // Failure comes first because it removes the running download; only then is its partial file
    // deleted.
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
  // Writes the download key, so the next pass finds the unzip due and not the download.
  item->DownloadSuccess(m_Owner.Now());
  m_CurrentDownloadInfo.CurrentDownloadSize += item->Size;
  // The framework download is over, so a later stop must not try to remove it.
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
  // True means the agent has already dealt with the failure, normally with a new attempt, so
  // neither the item nor the chapter is reported as failed here.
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
  // The packages of a book unpack into the same folder, each list under this one name, so it has
  // to be taken over before the next package is unpacked.
  const std::string packageMap = item->UnzipPath + "files.xml";
  const std::string chapterMap = ChatUtility::GetBundleCollectionFilePath(StoryId(), ChapterId());
  try {
    if (FileExists(packageMap)) {
      // Read before the chapter's own list is touched. The copy branch does not use the result,
      // but a broken list throws here and so is never copied.
      const BundleCollection incoming(packageMap);  // throws for a broken map
      if (FileExists(chapterMap)) {
        // An earlier package of the chapter has left its list, and the new entries are added to it
        // so that the assets of both stay known.
        BundleCollection merged(chapterMap);
        merged.Merge(incoming);
        if (!merged.Save()) throw BundleCollectionError("cannot save the asset map " + chapterMap);
      } else if (!FileHelper::SafeCopyFile(packageMap, chapterMap)) {
        throw BundleCollectionError("cannot copy the asset map to " + chapterMap);
      }
      // Deleted only once its content is saved in the chapter's list; on an exception it stays.
      FileHelper::SafeDeleteFile(packageMap);
    }
  } catch (const std::exception& error) {
    platform::log::error("The asset list of chapter " + std::to_string(ChapterId()) + " cannot be merged: " +
                         platform::log::printable(error.what(), 400));
    // The keys are left alone: the download stays recorded and the unzip does not, so a later
    // attempt starts again with the zip already on disk, provided it still matches.
    Failure(ReasonOf(error.what(), DownloadFailureReason::BadPackage));
    return;
  }
  // This writes the unzip key and may delete the zip, so it waits until the asset list is in
  // place.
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
  // Unlike a failed merge, this drops the download key too, so the next attempt fetches the zip
  // again.
  item->CheckAndDeleteOldData(true);
  Failure(ReasonOf(args.ErrorMessage, DownloadFailureReason::UnzipError));
}

void DownloadItemAgent::OnPrepareSuccess(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const OnPrepareResourcesSuccessEventArgs&>(e);
  if (!Mine(args.UserData) || Status != DownloadStatus::Downloading) return;
  DownloadItem* item = CurrentItem();
  if (item == nullptr) return;
  // Writes the last of the three keys; the next pass then finds no step due and moves on to the
  // following item.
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
  // All three steps become due again, as after a failed unzip.
  item->CheckAndDeleteOldData(true);
  // There is no separate reason for a failed prepare, so it is reported as an unzip error unless
  // the message tells of a disk fault.
  Failure(ReasonOf(args.ErrorMessage, DownloadFailureReason::UnzipError));
}

}  // namespace Quorvel
