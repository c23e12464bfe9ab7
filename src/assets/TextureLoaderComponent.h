// Pictures named by address and MD5 (covers, banners, the boot image): downloaded once into the
// encrypted disk cache Textures/<md5>, decoded from PNG or JPEG, and shared in memory between
// every screen that shows them, with reference counts and an idle release.
//
//   GameEntry::TextureLoader()->LoadTextureFromURL(url, path, [](TextureRef texture) { ... });
//   // references are taken by the per-owner TextureLoader handle, not by callers
//
// Loads answer through their callback with the texture or nothing and never throw; concurrent
// loads of one path share one download and one texture. A texture's size comes from the picture's
// header and its pixels are decoded when first drawn (or read). A downloaded file is encrypted in
// place before the picture is used; a file that does not decrypt or is not a whole PNG or JPEG
// (an error page, a truncated answer) is refused and deleted at once, one that then does not
// decode is deleted when that is found (it draws as transparent) and fetched again by the next load.
#pragma once

#include "assets/OutcomeSubscription.h"

#include "platform/framework/Component.h"
#include "platform/framework/Download.h"
#include "platform/framework/Event.h"
#include "platform/framework/ReferencePool.h"
#include "platform/scene/Texture.h"
#include "ui/AssetCaches.h"

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace Quorvel {

using TextureCallback = std::function<void(platform::scene::TextureRef)>;

// One cached texture, pooled.
class TextureData : public platform::Reference {
 public:
  // The caller owns the record (wrap it in a platform::Ref).
  static TextureData* Create(std::string path, platform::scene::TextureRef texture);
  void Clear() override;

  std::string Path;
  int RefrenceNum = 0;
  double FreeTime = -1.0e300;  // seconds on the component's clock; never referenced: the earliest
  platform::scene::TextureRef Texture;
};

class TextureLoaderComponent : public platform::Component, public ITextureCache {
 public:
  // Download and event components: the given ones, else GameEntry's at init().
  explicit TextureLoaderComponent(platform::DownloadComponent* downloads = nullptr,
                                  platform::EventComponent* events = nullptr);
  ~TextureLoaderComponent() override;

  bool LoadTextureFromURL(const std::string& url, const std::string& filePath, TextureCallback callback,
                          std::function<bool()> needLoad = {}) override;
  bool LoadAndCacheTextureFromUrl(const std::string& url, const std::string& filePath, TextureCallback callback,
                                  std::function<bool()> needLoad = {});
  void LoadTexture(const std::string& path, TextureCallback callback, bool decrypt) override;

  void AddRefrence(std::uint64_t instanceId) override;
  void RemoveRefrence(std::uint64_t instanceId) override;
  std::string CacheFilePathOf(const std::string& md5) const override;
  bool TryGetCacheTexture2D(const std::string& filePath, const TextureData*& data) const;
  std::shared_ptr<const platform::scene::Sprite> GetSprite(std::span<const std::uint8_t> bytes) const;
  void ClearAll();

  // Whether the bytes are a whole PNG or JPEG file by their first and last two bytes.
  static bool CheckImage(std::span<const std::uint8_t> bytes);
  // The cache file of an MD5 text, or empty when the text is not a safe file name.
  static std::string CachePathOf(const std::string& md5);
  static bool IsSafeCacheName(const std::string& name);

  std::size_t CachedCount() const { return m_TextureCacheDic.size(); }
  int ReferenceCountOf(const std::string& filePath) const;
  // Loads waiting for a download or a read.
  std::size_t PendingCount() const;
  double Now() const { return m_Now; }

  static constexpr double freeTime = 30.0;  // seconds an unreferenced texture is kept
  static constexpr std::uint64_t SweepFrames = 120;
  static constexpr int m_RetryTimes = 3;

  void init() override;
  void update(double elapsedSeconds, double realElapsedSeconds) override;
  void shutdown() override;

 private:
  void OnDownloadSuccess(void* sender, const platform::GameEventArgs& e);
  void OnDownloadFailure(void* sender, const platform::GameEventArgs& e);
  bool NeedRetry(const std::string& filePath);
  void LoadImageFromDisk(const std::string& filePath, bool decrypt);
  void OnImageBytes(const std::string& filePath, std::vector<std::uint8_t> bytes);
  void OnLoadImageEnd(const std::string& filePath, platform::scene::TextureRef texture);
  // A cached picture whose bytes did not decode when first drawn: a load fetches it again.
  static bool IsRefused(const platform::scene::TextureRef& texture);
  bool InCacheFolder(const std::string& filePath) const;

  platform::DownloadComponent* m_Downloads;
  platform::EventComponent* m_Events;
  OutcomeSubscription m_Outcomes;

  std::map<std::string, std::vector<TextureCallback>> eventCache;
  std::map<std::string, platform::Ref<TextureData>> m_TextureCacheDic;
  std::map<std::string, int> m_TextureDownloadTimes;
  std::vector<std::string> m_TempCache;
  std::uint64_t m_Frame = 0;
  double m_Now = 0.0;
};

}  // namespace Quorvel
