/*
 * Fetches bundle files into the texture cache and tells the waiting callers where they are.
 * DownloadAsset answers from disk when it can; otherwise it queues the callback under the address,
 * and only the first request for an address starts a download. The result comes back as an event,
 * and Answer then empties that address's queue, with an empty path for a failure. Start has to run
 * first, since it sets the download component and subscribes to the events.
 */
#include "assets/BundleFileDownloader.h"

#include "assets/TextureLoaderComponent.h"
#include "assets/ZipComponent.h"
#include "helpers/ZipHelper.h"
#include "shell/GameEntry.h"
#include "story/ChatUtility.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

namespace Quorvel {

// The subscribed handlers hold this object's address, so they must be gone before the object is.
BundleFileDownloader::~BundleFileDownloader() { Stop(); }

void BundleFileDownloader::Start(platform::DownloadComponent* downloads, platform::EventComponent* events) {
  QV_HOOK(this, downloads, events);
  m_Downloads = downloads != nullptr ? downloads : GameEntry::Download();
  m_Events = events != nullptr ? events : GameEntry::Event();
  m_Outcomes.Subscribe(m_Events, platform::DownloadSuccessEventArgs::EventId, platform::EventHandler::member<&BundleFileDownloader::OnDownloadSuccess>(this),
                       platform::DownloadFailureEventArgs::EventId, platform::EventHandler::member<&BundleFileDownloader::OnDownloadFailure>(this));
}

void BundleFileDownloader::Stop() {
  QV_HOOK(this);
  m_Outcomes.Unsubscribe();
  // Callers still waiting are dropped here without being called.
  _downloadCache.clear();
}

std::string BundleFileDownloader::DownloadAsset(const std::string& url, const std::string& md5,
                                                FilePathCallback callback) {
  QV_HOOK(this, url, md5, callback);
  std::string lower = url;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::string filePath = lower.rfind("http", 0) == 0 ? TextureLoaderComponent::CachePathOf(md5) : std::string();
  if (filePath.empty()) {
    platform::log::error("LoadSprite : AssetPath is Null or Error!!!" + url);
    if (callback) callback(std::string());
    return {};
  }
  std::error_code ec;
  // A file already in the cache is answered at once: the callback runs before this method returns.
  if (std::filesystem::is_regular_file(filePath, ec)) {
    if (callback) callback(filePath);
    return filePath;
  }
  if (auto it = _downloadCache.find(url); it != _downloadCache.end()) {
    it->second.push_back(std::move(callback));
    return filePath;
  }
  // The queue entry has to exist before the next step, because Answer does nothing for an address
  // it cannot find.
  _downloadCache[url].push_back(std::move(callback));
  if (m_Downloads == nullptr) {
    Answer(url, std::string());
    return filePath;
  }
  // The file is named by the MD5 of its bytes: a download that is not it is not kept.
  m_Downloads->addDownload(filePath, url, platform::UserData(this), platform::net::DownloadCheck::md5Named(md5));
  return filePath;
}

void BundleFileDownloader::Answer(const std::string& url, const std::string& filePath) {
  QV_HOOK(this, url, filePath);
  auto it = _downloadCache.find(url);
  if (it == _downloadCache.end()) return;
  // The callbacks are moved out and the entry erased before the first one runs. A callback may
  // therefore ask for the same address again: it opens a new queue instead of changing the list
  // being walked.
  std::vector<FilePathCallback> callbacks = std::move(it->second);
  _downloadCache.erase(it);
  for (const FilePathCallback& callback : callbacks)
    if (callback) callback(filePath);
}

void BundleFileDownloader::OnDownloadSuccess(void* /*sender*/, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const platform::DownloadSuccessEventArgs&>(e);
  // Other users of the download component raise the same events; the user data picks out the
  // downloads this object started.
  if (platform::userDataPointer<BundleFileDownloader>(args.userData) != this) return;
  Answer(args.downloadUri, args.downloadPath);
}

void BundleFileDownloader::OnDownloadFailure(void* /*sender*/, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const platform::DownloadFailureEventArgs&>(e);
  if (platform::userDataPointer<BundleFileDownloader>(args.userData) != this) return;
  if (args.refused)
    platform::log::error("LoadAsset : download refused: " + args.errorMessage);
  else
    platform::log::warning("LoadAsset : download failed: " + args.downloadUri + " " + args.errorMessage);
  Answer(args.downloadUri, std::string());
}

std::optional<Bytes> BundleFileDownloader::UnzipToMemory(const std::string& filePath, const std::string& password) {
  QV_HOOK(filePath, password);
  std::ostringstream stream;
  // Without a zip component the helper unpacks directly, so this also works before the component
  // exists.
  const bool ok = GameEntry::Zip() != nullptr ? GameEntry::Zip()->AddUnzip(filePath, &stream, password)
                                               : ZipHelper::UnzipFile(filePath, &stream, password);
  if (!ok) return std::nullopt;
  const std::string text = std::move(stream).str();
  return Bytes(text.begin(), text.end());
}

bool BundleFileDownloader::IsCacheFile(const std::string& filePath) {
  QV_HOOK(filePath);
  // Both paths are compared as text after normalizing, without touching the disk. Only direct
  // children count: Textures/abc does, while Textures/sub/abc and Textures/../abc do not.
  const std::filesystem::path folder =
      std::filesystem::path(ChatUtility::GetTexturePersistentPath()).lexically_normal();
  return std::filesystem::path(filePath).lexically_normal().parent_path() == folder;
}

}  // namespace Quorvel
