/*
 * Turns a zipped bundle file into one asset and delivers it to the callbacks waiting for it.
 * LoadAsset answers from the cache, joins a load under way, or records the bundle and queues it;
 * update later runs the queue through RunLoad, which ends in OnLoadSuccess or OnLoadFailure. Two
 * keys are in use: bundle records go by file name without extension, waiting callbacks by the full
 * path. A record's IsLoading flag tells a finished entry from one still queued.
 */
#include "assets/SingleAssetLoaderComponent.h"

#include "helpers/FileHelper.h"
#include "helpers/PathHelper.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace Quorvel {

// ---- LoadCompleteEvent, SingleAssetData ----

void LoadCompleteEvent::Invoke(const platform::AssetObject& asset) const {
  // Listeners may be empty functions, since LoadAsset stores whatever callback it was given; those
  // are skipped.
  QV_HOOK(this, asset);
  for (const AssetCallback& listener : m_Listeners)
    if (listener) listener(asset);
}

SingleAssetData::SingleAssetData(SingleAssetLoaderComponent* userData, std::string fileName, std::string filePath,
                                 std::string password, int typeId)
    : _userData(userData),
      _fileName(std::move(fileName)),
      _filePath(std::move(filePath)),
      _password(std::move(password)),
      TypeId(typeId) {}

// Can be called again on a record already cleared: with the bundle pointer empty, the unload is
// skipped and the resets change nothing.
void SingleAssetData::Clear(bool unload) {
  QV_HOOK(this, unload);
  if (_assetBundle != nullptr) _assetBundle->unload(unload);
  _assetBundle.reset();
  Asset.reset();
}

// ---- SingleAssetLoaderComponent ----

SingleAssetLoaderComponent::SingleAssetLoaderComponent(platform::DownloadComponent* downloads, platform::EventComponent* events)
    : BundleLoaderComponent(downloads, events) {}

SingleAssetLoaderComponent::~SingleAssetLoaderComponent() = default;

// Cuts the folder at the last slash of either kind, then the last extension: "a/b/pic.data" gives
// "pic", and "pic.x.data" gives "pic.x". The folder plays no part, so "a/pic.data" and
// "b/pic.data" share a key.
std::string SingleAssetLoaderComponent::BundleKeyOf(const std::string& path) {
  QV_HOOK(path);
  std::string name = path.substr(path.find_last_of("/\\") == std::string::npos ? 0 : path.find_last_of("/\\") + 1);
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  return name;
}

// Records that are still loading are listed too, as only the type is compared.
std::vector<std::string> SingleAssetLoaderComponent::CachedKeys(int typeId) const {
  QV_HOOK(this, typeId);
  std::vector<std::string> keys;
  for (const auto& [key, data] : _assetBundlesCacheDic)
    if (data != nullptr && data->TypeId == typeId) keys.push_back(key);
  return keys;
}

// Tests the ending regardless of case and without asking for a dot: "pic.DATA" passes,
// "pic.data?v=1" does not.
bool SingleAssetLoaderComponent::CheckIsBundle(const std::string& url) {
  QV_HOOK(url);
  std::string lower = url;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.ends_with("data");
}

void SingleAssetLoaderComponent::DownloadAndLoadAsset(const std::string& url, const std::string& md5,
                                                      const std::string& password, AssetCallback callback,
                                                      std::function<bool(const std::string&)> needLoad,
                                                      const std::string& assetName, int typeId) {
  QV_HOOK(this, url, md5, password, callback, needLoad, assetName, typeId);
  DownloadAsset(url, md5, [this, url, password, callback, needLoad, assetName, typeId](const std::string& path) {
    // Asked before the path is looked at, so a caller that no longer wants the asset gets no
    // callback, not even the null one for an empty path.
    if (needLoad && !needLoad(url)) return;
    if (path.empty()) {
      if (callback) callback(nullptr);
      return;
    }
    LoadAsset(path, password, callback, assetName, typeId);
  });
}

void SingleAssetLoaderComponent::LoadAsset(const std::string& path, const std::string& password,
                                           AssetCallback callback, const std::string& assetName, int typeId) {
  QV_HOOK(this, path, password, callback, assetName, typeId);
  if (path.empty()) {
    platform::log::error("LoadAsset : AssetBundlePath is Null!!!" + path);
    if (callback) callback(nullptr);
    return;
  }
  const std::string key = BundleKeyOf(path);
  // A finished record answers at once, so the callback can run before LoadAsset returns. A record
  // that is still loading falls through to join the waiting callbacks.
  if (auto it = _assetBundlesCacheDic.find(key); it != _assetBundlesCacheDic.end() && !it->second->IsLoading) {
    if (callback) callback(it->second->Asset);
    return;
  }
  // True means that a load of this path already has waiting callbacks and will answer this one as
  // well, so no second record or queue entry is made.
  if (SetEventCache(path, std::move(callback))) return;
  auto data = std::make_shared<SingleAssetData>(this, assetName, path, password, typeId);
  SetBundle(key, data);
  // Set before the next update, so that a request arriving in between does not take the still
  // empty Asset for a finished result.
  data->IsLoading = true;
  m_PendingLoads.push_back(std::move(data));
}

// Wraps the callback to pick the texture out of the loaded object; a failed load arrives as a null
// asset and is passed on as a null texture. No asset name is given, so RunLoad chooses one.
void SingleAssetLoaderComponent::LoadTexture2D(const std::string& path, const std::string& password,
                                               std::function<void(platform::scene::TextureRef)> callback,
                                               int typeId) {
  QV_HOOK(this, path, password, callback, typeId);
  LoadAsset(path, password,
            [callback](platform::AssetObject asset) {
              if (callback) callback(asset != nullptr ? asset->texture : nullptr);
            },
            {}, typeId);
}

void SingleAssetLoaderComponent::LoadSprite(const std::string& path, const std::string& password,
                                            std::function<void(platform::scene::SpriteRef)> callback, int typeId) {
  QV_HOOK(this, path, password, callback, typeId);
  LoadAsset(path, password,
            [callback](platform::AssetObject asset) {
              if (callback) callback(asset != nullptr ? asset->sprite : nullptr);
            },
            {}, typeId);
}

void SingleAssetLoaderComponent::LoadAudio(const std::string& path, const std::string& password,
                                           std::function<void(platform::sound::AudioClipRef)> callback, int typeId) {
  QV_HOOK(this, path, password, callback, typeId);
  LoadAsset(path, password,
            [callback](platform::AssetObject asset) {
              if (callback) callback(asset != nullptr ? asset->audioClip : nullptr);
            },
            {}, typeId);
}

void SingleAssetLoaderComponent::update(double /*elapsedSeconds*/, double /*realElapsedSeconds*/) {
  QV_HOOK(this);
  // Loads asked for during this pass run at the next one.
  std::vector<std::shared_ptr<SingleAssetData>> due = std::move(m_PendingLoads);
  // A moved-from vector has no promised content, so it is emptied explicitly. Callbacks run by the
  // loop may call LoadAsset, which then appends here without disturbing the list being walked.
  m_PendingLoads.clear();
  for (const auto& data : due) RunLoad(data);
}

// The caller's list holds its own reference to the record, so data and its path stay valid even
// when the cache drops the record during the callbacks.
void SingleAssetLoaderComponent::RunLoad(const std::shared_ptr<SingleAssetData>& data) {
  QV_HOOK(this, data);
  // Counted before the unzip, so an attempt that fails counts as well.
  ++m_UnzipCount;
  const std::optional<Bytes> bytes = BundleFileDownloader::UnzipToMemory(data->_filePath, data->_password);
  if (!bytes) {
    data->IsLoading = false;
    // A downloaded file that is no zip of ours (an error page, a cut answer) is not kept.
    if (BundleFileDownloader::IsCacheFile(data->_filePath)) FileHelper::SafeDeleteFile(data->_filePath);
    OnLoadFailure(data->_filePath, 1, "Can't unzip file " + data->_filePath);
    return;
  }
  std::string error;
  data->_assetBundle = platform::AssetBundle::loadFromMemory(*bytes, BundleKeyOf(data->_filePath), error);
  // A missing bundle yields an empty list, so it takes the same failure branch as a bundle that
  // holds no assets.
  const std::vector<std::string> names =
      data->_assetBundle != nullptr ? data->_assetBundle->getAllAssetNames() : std::vector<std::string>();
  if (names.empty()) {
    data->IsLoading = false;
    if (BundleFileDownloader::IsCacheFile(data->_filePath)) FileHelper::SafeDeleteFile(data->_filePath);
    OnLoadFailure(data->_filePath, 5, "Can't load asset " + data->_filePath);
    return;
  }
  // A single asset is taken whatever name was asked for. With several, the requested name decides,
  // and without one the name derived from the bundle's own name.
  std::string wanted;
  if (names.size() == 1)
    wanted = names.front();
  else if (!data->_fileName.empty())
    wanted = data->_fileName;
  else
    wanted = BundleKeyOf(PathHelper::GetPathWithoutExtension(data->_assetBundle->name()));
  data->Asset = data->_assetBundle->loadAsset(wanted);
  // Cleared before the callbacks run, so a listener that asks for the same file again is answered
  // from the record and does not start another load.
  data->IsLoading = false;
  OnLoadSuccess(data->_filePath, data->Asset);
  // A record cleared or replaced while it loaded belongs to nobody now: its bundle goes, the
  // delivered asset stays with its users.
  if (auto it = _assetBundlesCacheDic.find(BundleKeyOf(data->_filePath));
      it == _assetBundlesCacheDic.end() || it->second != data)
    data->Clear(false);
}

// Answers the waiting callbacks first and drops a type 0 record afterwards. The path is compared
// because another file with the same name may hold the key by now, and its record must stay.
void SingleAssetLoaderComponent::OnLoadSuccess(const std::string& path, const platform::AssetObject& asset) {
  QV_HOOK(this, path, asset);
  for (const LoadAssetData& waiting : PopEventCache(path)) waiting.LoadComplete.Invoke(asset);
  const std::string key = BundleKeyOf(path);
  if (auto it = _assetBundlesCacheDic.find(key);
      it != _assetBundlesCacheDic.end() && it->second->TypeId == 0 && it->second->_filePath == path)
    RemoveBundle(key, false);
}

// The record is removed before the callbacks get their null. A listener that retries at once
// therefore creates a fresh record, which a later removal here would have thrown away.
void SingleAssetLoaderComponent::OnLoadFailure(const std::string& path, int /*status*/, const std::string& message) {
  QV_HOOK(this, path, message);
  platform::log::error("LoadAssetOrBinaryFailureCallback " + path + " : " + message);
  // A failed load keeps no record: the next request tries the file again (a package installed
  // again, a download fetched again) instead of answering nothing for the rest of the chapter.
  const std::string key = BundleKeyOf(path);
  if (auto it = _assetBundlesCacheDic.find(key); it != _assetBundlesCacheDic.end() && it->second->_filePath == path)
    RemoveBundle(key, true);
  for (const LoadAssetData& waiting : PopEventCache(path)) waiting.LoadComplete.Invoke(nullptr);
}

// Adds the callback to the entry of this path, or opens a new entry. False means that the entry is
// new and the caller has to start the load.
bool SingleAssetLoaderComponent::SetEventCache(const std::string& path, AssetCallback callback) {
  QV_HOOK(this, path, callback);
  for (LoadAssetData& waiting : _eventCache) {
    if (waiting.AssetKey != path) continue;
    waiting.LoadComplete.Add(std::move(callback));
    return true;
  }
  LoadAssetData waiting;
  waiting.AssetKey = path;
  waiting.LoadComplete.Add(std::move(callback));
  _eventCache.push_back(std::move(waiting));
  return false;
}

// The pointer refers into the vector, so do not hold it across a call that adds or removes
// entries.
const LoadAssetData* SingleAssetLoaderComponent::GetEventCache(const std::string& path) const {
  QV_HOOK(this, path);
  for (const LoadAssetData& waiting : _eventCache)
    if (waiting.AssetKey == path) return &waiting;
  return nullptr;
}

// Moves the entries out before anyone is called, so listeners can change _eventCache by making new
// requests while the caller walks the returned list.
std::vector<LoadAssetData> SingleAssetLoaderComponent::PopEventCache(const std::string& path) {
  QV_HOOK(this, path);
  std::vector<LoadAssetData> taken;
  for (auto it = _eventCache.begin(); it != _eventCache.end();) {
    if (it->AssetKey == path) {
      taken.push_back(std::move(*it));
      it = _eventCache.erase(it);
    } else {
      ++it;
    }
  }
  return taken;
}

// The callbacks are dropped without an answer; a load already queued still runs.
void SingleAssetLoaderComponent::RemoveAllEventCache(const std::string& path) {
  QV_HOOK(this, path);
  std::erase_if(_eventCache, [&](const LoadAssetData& waiting) { return waiting.AssetKey == path; });
}

}  // namespace Quorvel
