// The twin of the single-asset loader that hands over every asset of a bundle file. Bundles are
// never kept after delivery: each load unzips and loads its file again.
//
//   GameEntry::AllAssetsLoader()->LoadAllAssets(path, EncryptHelper::GetABKey(),
//       [](const std::vector<platform::AssetObject>& assets) { ... });
#pragma once

#include "assets/BundleFileDownloader.h"

#include "platform/framework/AssetBundle.h"
#include "platform/framework/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quorvel {

class AllAssetsLoaderComponent;

using AllAssetsCallback = std::function<void(const std::vector<platform::AssetObject>& assets)>;

struct LoadAllAssetsData {
  std::string AssetKey;
  std::vector<AllAssetsCallback> LoadComplete;
};

class AllAssetsData {
 public:
  AllAssetsData(AllAssetsLoaderComponent* userData, std::string fileName, std::string filePath, std::string password);
  void Clear(bool unload);

  AllAssetsLoaderComponent* _userData = nullptr;
  std::string _fileName;
  std::string _filePath;
  std::string _password;
  std::shared_ptr<platform::AssetBundle> _assetBundle;
  std::vector<platform::AssetObject> AllAssets;
  bool IsLoading = false;
  int TypeId = 0;
};

class AllAssetsLoaderComponent : public platform::Component {
 public:
  static constexpr int defaultBundleType = 0;

  explicit AllAssetsLoaderComponent(platform::DownloadComponent* downloads = nullptr,
                                    platform::EventComponent* events = nullptr);
  ~AllAssetsLoaderComponent() override;

  std::string DownloadAsset(const std::string& url, const std::string& md5, FilePathCallback callback);
  void DownloadAndLoadAllAssets(const std::string& url, const std::string& md5, const std::string& password,
                                AllAssetsCallback callback, const std::string& assetName = {});
  void LoadAllAssets(const std::string& path, const std::string& password, AllAssetsCallback callback,
                     const std::string& assetName = {});

  void ClearByType(int typeId);
  void RemoveBundle(const std::string& bundleKey, bool unload);
  void ClearCache();
  bool TryGetBundle(const std::string& bundleKey, std::shared_ptr<AllAssetsData>& data) const;
  void SetBundle(const std::string& bundleKey, std::shared_ptr<AllAssetsData> data);
  std::size_t CachedCount() const { return _assetBundlesCacheDic.size(); }

  void init() override;
  void update(double elapsedSeconds, double realElapsedSeconds) override;
  void shutdown() override;

 private:
  void RunLoad(const std::shared_ptr<AllAssetsData>& data);
  void Deliver(const std::string& path, const std::vector<platform::AssetObject>& assets);

  platform::DownloadComponent* m_Downloads;
  platform::EventComponent* m_Events;
  BundleFileDownloader m_Downloader;
  std::map<std::string, std::shared_ptr<AllAssetsData>> _assetBundlesCacheDic;
  std::vector<LoadAllAssetsData> _eventCache;
  std::vector<std::shared_ptr<AllAssetsData>> m_PendingLoads;
};

}  // namespace Quorvel
