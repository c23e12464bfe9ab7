// The twin of the single-asset loader that hands over every asset of a bundle file. Bundles are
// never kept after delivery: each load unzips and loads its file again.
//
//   GameEntry::AllAssetsLoader()->LoadAllAssets(path, EncryptHelper::GetABKey(),
//       [](const std::vector<platform::AssetObject>& assets) { ... });
#pragma once

#include "assets/BundleFileDownloader.h"
#include "assets/BundleLoaderComponent.h"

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

// The callbacks waiting on one path, in the order they asked.
struct LoadAllAssetsData {
  // The full path as requested, not the shorter-lived cache's BundleKeyOf key.
  std::string AssetKey;
  std::vector<AllAssetsCallback> LoadComplete;
};

// The state of one load, shared by the pending list and the bundle cache, so dropping it from one
// does not destroy it under the other.
class AllAssetsData {
 public:
  AllAssetsData(AllAssetsLoaderComponent* userData, std::string fileName, std::string filePath, std::string password);
  void Clear(bool unload);

  AllAssetsLoaderComponent* _userData = nullptr;
  std::string _fileName;
  std::string _filePath;
  std::string _password;
  // Null until the load has opened the file, and again after Clear.
  std::shared_ptr<platform::AssetBundle> _assetBundle;
  std::vector<platform::AssetObject> AllAssets;
  // True from queueing until the load has its result; AllAssets means nothing before that.
  bool IsLoading = false;
  int TypeId = 0;
};

class AllAssetsLoaderComponent : public BundleLoaderComponent<AllAssetsData, LoadAllAssetsData> {
 public:
  explicit AllAssetsLoaderComponent(platform::DownloadComponent* downloads = nullptr,
                                    platform::EventComponent* events = nullptr);
  ~AllAssetsLoaderComponent() override;

  void DownloadAndLoadAllAssets(const std::string& url, const std::string& md5, const std::string& password,
                                AllAssetsCallback callback, const std::string& assetName = {});
  // The callback may run before this returns, for an empty path or an entry already loaded;
  // otherwise it runs in a later update.
  void LoadAllAssets(const std::string& path, const std::string& password, AllAssetsCallback callback,
                     const std::string& assetName = {});

  // Unzipping, loading and the callbacks all happen inside this call.
  void update(double elapsedSeconds, double realElapsedSeconds) override;

 private:
  void RunLoad(const std::shared_ptr<AllAssetsData>& data);
  // Matches the exact path given to LoadAllAssets; another spelling of it finds no listeners.
  void Deliver(const std::string& path, const std::vector<platform::AssetObject>& assets);
};

}  // namespace Quorvel
