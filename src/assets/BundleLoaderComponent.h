// What the single-asset and all-assets loaders share: the downloader of bundle files, the
// bundles held by key (a key held again clears the bundle held before), the callers waiting on a
// path and the loads due at the next update. Each loader adds how it loads and delivers.
//
//   class SingleAssetLoaderComponent : public BundleLoaderComponent<SingleAssetData, LoadAssetData> { ... };
//   loader->TryGetBundle(SingleAssetLoaderComponent::BundleKeyOf(path), data);
#pragma once

#include "assets/BundleFileDownloader.h"

#include "platform/framework/Component.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quorvel {

template <class Data, class Waiting>
class BundleLoaderComponent : public platform::Component {
 public:
  static constexpr int defaultBundleType = 0;

  std::string DownloadAsset(const std::string& url, const std::string& md5, FilePathCallback callback);

  // Removes (and unloads) every held bundle of that type.
  void ClearByType(int typeId);
  void RemoveBundle(const std::string& bundleKey, bool unload);
  void ClearCache();
  bool TryGetBundle(const std::string& bundleKey, std::shared_ptr<Data>& data) const;
  void SetBundle(const std::string& bundleKey, std::shared_ptr<Data> data);
  std::size_t CachedCount() const { return _assetBundlesCacheDic.size(); }

  void init() override;
  void shutdown() override;

 protected:
  BundleLoaderComponent(platform::DownloadComponent* downloads, platform::EventComponent* events)
      : m_Downloads(downloads), m_Events(events) {}

  platform::DownloadComponent* m_Downloads;
  platform::EventComponent* m_Events;
  BundleFileDownloader m_Downloader;
  std::map<std::string, std::shared_ptr<Data>> _assetBundlesCacheDic;
  std::vector<Waiting> _eventCache;
  std::vector<std::shared_ptr<Data>> m_PendingLoads;  // started, run at the next update
};

}  // namespace Quorvel
