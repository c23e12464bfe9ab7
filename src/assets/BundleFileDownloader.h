// What both bundle loaders share: the download of a bundle file by address into the texture
// cache folder (<persistent>/Textures/<md5>, not encrypted), with concurrent requests of one
// address combined and no retry, and the unzip of a bundle file into memory.
//
//   std::string path = downloader.DownloadAsset(url, md5, [](const std::string& file) { ... });
#pragma once

#include "assets/OutcomeSubscription.h"
#include "helpers/FileHelper.h"

#include "platform/framework/Download.h"
#include "platform/framework/Event.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel {

using FilePathCallback = std::function<void(const std::string& filePath)>;

class BundleFileDownloader {
 public:
  BundleFileDownloader() = default;
  ~BundleFileDownloader();
  BundleFileDownloader(const BundleFileDownloader&) = delete;
  BundleFileDownloader& operator=(const BundleFileDownloader&) = delete;

  // Subscribes to the download events (GameEntry's components unless given).
  void Start(platform::DownloadComponent* downloads, platform::EventComponent* events);
  void Stop();

  // The cache file path, or empty for a refused address (the callback then gets empty too).
  std::string DownloadAsset(const std::string& url, const std::string& md5, FilePathCallback callback);
  bool IsDownloading(const std::string& url) const { return _downloadCache.contains(url); }

  // The bytes of every entry of a password zip, one after another; none (no log here) when
  // the file is missing, is no zip, or the password is wrong.
  static std::optional<Bytes> UnzipToMemory(const std::string& filePath, const std::string& password);
  // Whether the file is a download of the cache folder (which a failed load may delete).
  static bool IsCacheFile(const std::string& filePath);

 private:
  void OnDownloadSuccess(void* sender, const platform::GameEventArgs& e);
  void OnDownloadFailure(void* sender, const platform::GameEventArgs& e);
  void Answer(const std::string& url, const std::string& filePath);

  platform::DownloadComponent* m_Downloads = nullptr;
  platform::EventComponent* m_Events = nullptr;
  OutcomeSubscription m_Outcomes;
  std::map<std::string, std::vector<FilePathCallback>> _downloadCache;
};

}  // namespace Quorvel
