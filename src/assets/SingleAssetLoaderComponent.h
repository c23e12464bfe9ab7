// Chapter pictures and sounds (role layers, backgrounds, display images, music) and the book
// details effect: password zips that each hold one asset bundle, unzipped into memory, loaded
// and cached by the file's name under a type id so that a screen can drop all of its kind.
//
//   GameEntry::SingleAssetLoader()->LoadTexture2D(path, EncryptHelper::GetABKey(),
//       [](platform::scene::TextureRef texture) { ... }, Constant::ChapterChatSpriteCacheKey);
//   ...
//   GameEntry::SingleAssetLoader()->ClearByType(Constant::ChapterChatSpriteCacheKey);
//
// A load runs one frame after its request; requests of one file while it loads share the load.
// A file that does not unzip (missing, damaged, wrong password, an error page saved in its
// place) or holds no bundle answers nothing and is logged; its record is dropped, so the next
// request tries again, and a downloaded file of that kind is deleted so that the next request
// fetches it again. Type 0 bundles are not kept after delivery.
#pragma once

#include "assets/BundleFileDownloader.h"
#include "assets/BundleLoaderComponent.h"

#include "platform/framework/AssetBundle.h"
#include "platform/framework/Component.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quorvel {

class SingleAssetLoaderComponent;

using AssetCallback = std::function<void(platform::AssetObject)>;

// A multicast of one loaded object to every listener, in the order they were added.
class LoadCompleteEvent {
 public:
  void Add(AssetCallback listener) { m_Listeners.push_back(std::move(listener)); }
  void Invoke(const platform::AssetObject& asset) const;
  std::size_t Count() const { return m_Listeners.size(); }

 private:
  std::vector<AssetCallback> m_Listeners;
};

// One waiting request of a bundle file.
struct LoadAssetData {
  std::string AssetKey;
  LoadCompleteEvent LoadComplete;
};

// One bundle of the cache.
class SingleAssetData {
 public:
  SingleAssetData(SingleAssetLoaderComponent* userData, std::string fileName, std::string filePath,
                  std::string password, int typeId);
  void Clear(bool unload);

  SingleAssetLoaderComponent* _userData = nullptr;
  std::string _fileName;
  std::string _filePath;
  std::string _password;
  std::shared_ptr<platform::AssetBundle> _assetBundle;
  platform::AssetObject Asset;
  bool IsLoading = false;
  int TypeId = 0;
};

class SingleAssetLoaderComponent : public BundleLoaderComponent<SingleAssetData, LoadAssetData> {
 public:
  explicit SingleAssetLoaderComponent(platform::DownloadComponent* downloads = nullptr,
                                      platform::EventComponent* events = nullptr);
  ~SingleAssetLoaderComponent() override;

  void DownloadAndLoadAsset(const std::string& url, const std::string& md5, const std::string& password,
                            AssetCallback callback, std::function<bool(const std::string&)> needLoad = {},
                            const std::string& assetName = {}, int typeId = defaultBundleType);
  void LoadAsset(const std::string& path, const std::string& password, AssetCallback callback,
                 const std::string& assetName = {}, int typeId = defaultBundleType);
  void LoadTexture2D(const std::string& path, const std::string& password,
                     std::function<void(platform::scene::TextureRef)> callback, int typeId = defaultBundleType);
  void LoadSprite(const std::string& path, const std::string& password,
                  std::function<void(platform::scene::SpriteRef)> callback, int typeId = defaultBundleType);
  void LoadAudio(const std::string& path, const std::string& password,
                 std::function<void(platform::sound::AudioClipRef)> callback, int typeId = defaultBundleType);

  bool SetEventCache(const std::string& path, AssetCallback callback);
  const LoadAssetData* GetEventCache(const std::string& path) const;
  std::vector<LoadAssetData> PopEventCache(const std::string& path);
  void RemoveAllEventCache(const std::string& path);
  static bool CheckIsBundle(const std::string& url);

  // The bundle key of a path: its file name without extension.
  static std::string BundleKeyOf(const std::string& path);
  // The keys of the bundles held under that type.
  std::vector<std::string> CachedKeys(int typeId) const;
  // Loads unzipped so far (each a full unzip and bundle load).
  std::uint64_t UnzipCount() const { return m_UnzipCount; }

  void update(double elapsedSeconds, double realElapsedSeconds) override;

 private:
  void RunLoad(const std::shared_ptr<SingleAssetData>& data);
  void OnLoadSuccess(const std::string& path, const platform::AssetObject& asset);
  void OnLoadFailure(const std::string& path, int status, const std::string& message);

  std::uint64_t m_UnzipCount = 0;
};

}  // namespace Quorvel
