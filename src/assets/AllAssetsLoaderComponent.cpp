/*
 * Loads bundle files and hands all their assets to callbacks. LoadAllAssets only queues the work,
 * and the next update unzips the file, opens the bundle and delivers. Requests for a path that is
 * already waiting share one load: their callbacks gather in _eventCache and receive the same
 * result. A failure reaches them as an empty list.
 */
#include "assets/AllAssetsLoaderComponent.h"

#include "assets/SingleAssetLoaderComponent.h"
#include "helpers/FileHelper.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

AllAssetsData::AllAssetsData(AllAssetsLoaderComponent* userData, std::string fileName, std::string filePath,
                             std::string password)
    : _userData(userData), _fileName(std::move(fileName)), _filePath(std::move(filePath)), _password(std::move(password)) {}

// Also empties AllAssets, so it must come after Deliver, which passes that list by reference.
void AllAssetsData::Clear(bool unload) {
  QV_HOOK(this, unload);
  if (_assetBundle != nullptr) _assetBundle->unload(unload);
  _assetBundle.reset();
  AllAssets.clear();
}

AllAssetsLoaderComponent::AllAssetsLoaderComponent(platform::DownloadComponent* downloads, platform::EventComponent* events)
    : BundleLoaderComponent(downloads, events) {}

AllAssetsLoaderComponent::~AllAssetsLoaderComponent() = default;

void AllAssetsLoaderComponent::DownloadAndLoadAllAssets(const std::string& url, const std::string& md5,
                                                        const std::string& password, AllAssetsCallback callback,
                                                        const std::string& assetName) {
  QV_HOOK(this, url, md5, password, callback, assetName);
  // The callback captures this, so the component must still exist when the download ends. An empty
  // path means there is no file, and the caller gets an empty list.
  DownloadAsset(url, md5, [this, password, callback, assetName](const std::string& path) {
    if (path.empty()) {
      if (callback) callback({});
      return;
    }
    LoadAllAssets(path, password, callback, assetName);
  });
}

void AllAssetsLoaderComponent::LoadAllAssets(const std::string& path, const std::string& password,
                                             AllAssetsCallback callback, const std::string& assetName) {
  QV_HOOK(this, path, password, callback, assetName);
  if (path.empty()) {
    platform::log::error("LoadAllAssets : AssetBundlePath is Null!!!" + path);
    if (callback) callback({});
    return;
  }
  const std::string key = SingleAssetLoaderComponent::BundleKeyOf(path);
  // An entry that is still loading has no assets yet, so its request goes on to the waiting list
  // below.
  if (auto it = _assetBundlesCacheDic.find(key); it != _assetBundlesCacheDic.end() && !it->second->IsLoading) {
    if (callback) callback(it->second->AllAssets);
    return;
  }
  // Joining a waiting load adds just the callback; the first request's password is used. Three
  // requests for one path before the next update make one entry with three callbacks and one
  // unzip.
  for (LoadAllAssetsData& waiting : _eventCache) {
    if (waiting.AssetKey != path) continue;
    waiting.LoadComplete.push_back(std::move(callback));
    return;
  }
  _eventCache.push_back(LoadAllAssetsData{path, {std::move(callback)}});
  auto data = std::make_shared<AllAssetsData>(this, assetName, path, password);
  SetBundle(key, data);
  data->IsLoading = true;
  m_PendingLoads.push_back(std::move(data));
}

void AllAssetsLoaderComponent::update(double /*elapsedSeconds*/, double /*realElapsedSeconds*/) {
  QV_HOOK(this);
  // Taking the list first lets a callback queue another load during the loop; that one runs at the
  // next update.
  std::vector<std::shared_ptr<AllAssetsData>> due = std::move(m_PendingLoads);
  m_PendingLoads.clear();
  for (const auto& data : due) RunLoad(data);
}

void AllAssetsLoaderComponent::RunLoad(const std::shared_ptr<AllAssetsData>& data) {
  QV_HOOK(this, data);
  const std::optional<Bytes> bytes = BundleFileDownloader::UnzipToMemory(data->_filePath, data->_password);
  std::string message;
  if (!bytes) {
    message = "Can't unzip file " + data->_filePath;
  } else {
    std::string error;
    data->_assetBundle =
        platform::AssetBundle::loadFromMemory(*bytes, SingleAssetLoaderComponent::BundleKeyOf(data->_filePath), error);
    // A bundle that opens but names no assets counts as a failure too.
    if (data->_assetBundle == nullptr || data->_assetBundle->getAllAssetNames().empty())
      message = "Can't load asset " + data->_filePath;
    else
      data->AllAssets = data->_assetBundle->loadAllAssets();
  }
  // Cleared before delivery, so a listener that asks for the same path again is answered from the
  // cached entry.
  data->IsLoading = false;
  if (!message.empty()) {
    // Only a file in the download cache is deleted after a failure; a bundle from elsewhere stays
    // on disk.
    if (BundleFileDownloader::IsCacheFile(data->_filePath)) FileHelper::SafeDeleteFile(data->_filePath);
    platform::log::error("LoadAssetOrBinaryFailureCallback " + data->_filePath + " : " + message);
    Deliver(data->_filePath, {});
  } else {
    Deliver(data->_filePath, data->AllAssets);
  }
  // Never kept, failed or not: the bundle goes, the delivered objects stay with their users.
  const std::string key = SingleAssetLoaderComponent::BundleKeyOf(data->_filePath);
  // Another path with the same key may have replaced this entry. The pointer test leaves the newer
  // one alone, and this load then clears its own data.
  if (auto it = _assetBundlesCacheDic.find(key); it != _assetBundlesCacheDic.end() && it->second == data)
    RemoveBundle(key, false);
  else
    data->Clear(false);
}

void AllAssetsLoaderComponent::Deliver(const std::string& path, const std::vector<platform::AssetObject>& assets) {
  QV_HOOK(this, path, assets);
  // Listeners are moved out and their entries erased before any is called, because a listener may
  // call LoadAllAssets and change _eventCache during the walk.
  std::vector<AllAssetsCallback> listeners;
  for (auto it = _eventCache.begin(); it != _eventCache.end();) {
    if (it->AssetKey == path) {
      for (auto& listener : it->LoadComplete) listeners.push_back(std::move(listener));
      it = _eventCache.erase(it);
    } else {
      ++it;
    }
  }
  for (const AllAssetsCallback& listener : listeners)
    if (listener) listener(assets);
}

}  // namespace Quorvel
