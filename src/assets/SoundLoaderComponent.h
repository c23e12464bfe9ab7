// Sounds the server names by address and MD5 (the music of a book's details page): fetched once
// into the disk cache <persistent>/Audios/<md5><extension>, with concurrent requests of one file
// combined, three retries and cancellation, and loaded from the cached file.
//
//   GameEntry::SoundLoader()->LoadSound(url, md5,
//       [](platform::sound::AudioClipRef clip, const std::string& path) { ... });
//   GameEntry::SoundLoader()->StopLoad(url, md5);   // the callers above are never called
//
// The cache name takes its extension from the address's path (no query, no fragment) and must be
// a plain name; anything else is refused. A file that is no sound answers nothing.
#pragma once

#include "assets/OutcomeSubscription.h"

#include "platform/framework/Component.h"
#include "platform/framework/Download.h"
#include "platform/framework/Event.h"
#include "platform/sound/AudioFile.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel {

using SoundCallback = std::function<void(platform::sound::AudioClipRef clip, const std::string& filePath)>;

struct SoundLoadingData {
  std::string SavePath;
  int Num = 0;
  std::optional<int> DownloadId;
  std::vector<SoundCallback> Callback;
};

class SoundLoaderComponent : public platform::Component {
 public:
  explicit SoundLoaderComponent(platform::DownloadComponent* downloads = nullptr,
                                platform::EventComponent* events = nullptr);
  ~SoundLoaderComponent() override;

  bool LoadSound(const std::string& url, const std::string& md5, SoundCallback callback);
  void StopLoad(const std::string& url, const std::string& md5);
  void ClearAll();

  // The audio type of an address or path by its ending.
  static platform::sound::AudioType GetAudioType(const std::string& text);
  // The extension of an address's path (the point included), or empty.
  static std::string ExtensionOf(const std::string& url);
  // The cache file of a sound, or empty when the MD5 or extension is not a plain name.
  static std::string SavePathOf(const std::string& url, const std::string& md5);
  bool IsLoading(const std::string& savePath) const { return m_LoadingDatasCache.contains(savePath); }

  void init() override;
  void update(double elapsedSeconds, double realElapsedSeconds) override;
  void shutdown() override;

 private:
  void OnDownloadSuccess(void* sender, const platform::GameEventArgs& e);
  void OnDownloadFailure(void* sender, const platform::GameEventArgs& e);
  void LoadFromDisk(const std::string& path);
  void DownloadEnd(const std::string& path, platform::sound::AudioClipRef clip);

  platform::DownloadComponent* m_Downloads;
  platform::EventComponent* m_Events;
  OutcomeSubscription m_Outcomes;
  std::map<std::string, SoundLoadingData> m_LoadingDatasCache;
  std::vector<std::string> m_DiskLoads;  // started, read at the next update
};

}  // namespace Quorvel
