/*
 * Holds the bundle cache and the life cycle that the two bundle loaders have in common. init
 * starts the file downloader, which DownloadAsset then forwards to, and shutdown empties the cache
 * and the queues before stopping it. Data has to offer TypeId and Clear(bool); bundles are held by
 * shared pointer, so a caller may keep one after it has left the cache.
 */
#include "assets/BundleLoaderComponent.h"

#include "assets/AllAssetsLoaderComponent.h"
#include "assets/SingleAssetLoaderComponent.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

template <class Data, class Waiting>
void BundleLoaderComponent<Data, Waiting>::init() {
  QV_HOOK(this);
  m_Downloader.Start(m_Downloads, m_Events);
}

template <class Data, class Waiting>
void BundleLoaderComponent<Data, Waiting>::shutdown() {
  QV_HOOK(this);
  ClearCache();
  // Loads not yet run and callers still waiting are discarded here without an answer.
  m_PendingLoads.clear();
  _eventCache.clear();
  m_Downloader.Stop();
}

template <class Data, class Waiting>
std::string BundleLoaderComponent<Data, Waiting>::DownloadAsset(const std::string& url, const std::string& md5,
                                                                FilePathCallback callback) {
  QV_HOOK(this, url, md5, callback);
  return m_Downloader.DownloadAsset(url, md5, std::move(callback));
}

template <class Data, class Waiting>
void BundleLoaderComponent<Data, Waiting>::ClearByType(int typeId) {
  QV_HOOK(this, typeId);
  // The keys are collected first because RemoveBundle erases from the map, which would invalidate
  // the iterator of a loop running over it.
  std::vector<std::string> keys;
  for (const auto& [key, data] : _assetBundlesCacheDic)
    if (data->TypeId == typeId) keys.push_back(key);
  for (const std::string& key : keys) RemoveBundle(key, true);
}

template <class Data, class Waiting>
void BundleLoaderComponent<Data, Waiting>::RemoveBundle(const std::string& bundleKey, bool unload) {
  QV_HOOK(this, bundleKey, unload);
  auto it = _assetBundlesCacheDic.find(bundleKey);
  if (it == _assetBundlesCacheDic.end()) return;
  // Clear acts on the shared object itself, so holders of a pointer from TryGetBundle see the
  // bundle cleared too; the erase only drops the cache's own reference.
  it->second->Clear(unload);
  _assetBundlesCacheDic.erase(it);
}

template <class Data, class Waiting>
void BundleLoaderComponent<Data, Waiting>::ClearCache() {
  QV_HOOK(this);
  for (auto& [key, data] : _assetBundlesCacheDic) data->Clear(true);
  _assetBundlesCacheDic.clear();
}

template <class Data, class Waiting>
bool BundleLoaderComponent<Data, Waiting>::TryGetBundle(const std::string& bundleKey,
                                                        std::shared_ptr<Data>& data) const {
  QV_HOOK(this, bundleKey, data);
  auto it = _assetBundlesCacheDic.find(bundleKey);
  // On a miss the caller's pointer is left as it was.
  if (it == _assetBundlesCacheDic.end()) return false;
  data = it->second;
  return true;
}

template <class Data, class Waiting>
void BundleLoaderComponent<Data, Waiting>::SetBundle(const std::string& bundleKey, std::shared_ptr<Data> data) {
  QV_HOOK(this, bundleKey, data);
  auto it = _assetBundlesCacheDic.find(bundleKey);
  if (it == _assetBundlesCacheDic.end()) {
    _assetBundlesCacheDic.emplace(bundleKey, std::move(data));
    return;
  }
  // The old bundle is cleared before it is replaced, so data must be a different object from the
  // one held under this key.
  it->second->Clear(true);
  it->second = std::move(data);
}

// The member definitions are in this source file, so each pair of types needs its instantiation
// here; a loader with a new pair would not link without one.
template class BundleLoaderComponent<SingleAssetData, LoadAssetData>;
template class BundleLoaderComponent<AllAssetsData, LoadAllAssetsData>;

}  // namespace Quorvel
