/*
 * Turns sprite paths into atlas paths, loads the atlases and hands out the sprites found in them.
 * A cached load looks in m_AtlasCache first; on a miss it goes to AssetsLoader, which queues
 * callbacks by atlas path so that requests made during a load share its answer. That answer fills
 * the cache entry and adds one reference for the sprite path. UnloadSprite takes a reference away,
 * and update() drops entries left without one for longer than freeTime. The LoadSprite forms use
 * the same loader but leave the cache alone. init() has to come first, because it creates the
 * loader.
 */
#include "assets/SpriteLoaderComponent.h"

#include "shell/GameEntry.h"
#include "ui/FormWidgets.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <algorithm>
#include <cctype>

namespace Quorvel {

namespace {

constexpr std::string_view kSpriteAssetsPath = "Assets/GameMain/Sprites/";
constexpr std::string_view kSpriteAtlasAssetsPath = "Assets/GameMain/Sprites/AtlasFolder/";
constexpr std::string_view kSpriteAtlasExName = ".spriteatlas";

std::string Trimmed(const std::string& text) {
  // The lambdas take unsigned char because std::isspace is undefined for negative values, which a
  // plain char of a UTF-8 path can have.
  const auto first = std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
  const auto last = std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) { return std::isspace(c) != 0; });
  // last.base() points one past the last character that is not blank. For " a " the range is 1 to
  // 2; for an all-blank text first is the end and last.base() the beginning, so the answer is
  // empty.
  if (first >= last.base()) return {};
  return std::string(first, last.base());
}

// "Assets/GameMain/Sprites/AtlasFolder/Home_TabBar.spriteatlas" -> "Home_TabBar".
std::string AtlasNameOfPath(const std::string& atlasAssetPath) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole text is kept.
  std::string name = atlasAssetPath.substr(atlasAssetPath.rfind('/') + 1);
  if (name.ends_with(kSpriteAtlasExName)) name.resize(name.size() - kSpriteAtlasExName.size());
  return name;
}

}  // namespace

// ---- AtlasCache ----

void AtlasCache::AddReference(const std::string& spritePath) {
  QV_HOOK(this, spritePath);
  referenceList.push_back(spritePath);
  // Takes the atlas off the idle countdown. FreeTime keeps its old value, which counts only while
  // Free is set.
  Free = false;
}

// Removes one occurrence, not all: a sprite loaded twice is listed twice and needs two unloads.
// The idle time starts at now only when the last reference of the whole atlas goes.
bool AtlasCache::RemoveReference(const std::string& spritePath, double now) {
  QV_HOOK(this, spritePath, now);
  auto it = std::find(referenceList.begin(), referenceList.end(), spritePath);
  if (it == referenceList.end()) return false;
  referenceList.erase(it);
  if (referenceList.empty()) {
    Free = true;
    FreeTime = now;
  }
  return true;
}

// Free and FreeTime are left as they are. An entry taken from the pool gets AddReference in the
// same step that caches it, and that resets Free before a sweep can see it.
void AtlasCache::Clear() {
  QV_HOOK(this);
  referenceList.clear();
  Atlas.reset();
}

// ---- AssetsLoader ----

AssetsLoader::AssetsLoader(platform::ResourceComponent* resources) : m_Resources(resources) {
  // One callback pair serves every load, since the asset name in the answer finds the waiting
  // callbacks. Both lambdas hold this, so the loader must stay at its address while loads run.
  m_LoadAssetCallbacks.success = [this](const std::string& name, const platform::AssetData& data,
                                        const platform::UserData& userData) { OnLoadSuccess(name, data, userData); };
  m_LoadAssetCallbacks.failure = [this](const std::string& name, const std::string& error,
                                        const platform::UserData& userData) { OnLoadFailure(name, error, userData); };
}

// The first request for a path starts the load; later ones only join its queue until the answer
// comes. The callback may be empty, as empty ones are skipped when answering.
void AssetsLoader::LoadAtlas(const std::string& atlasAssetPath, SpriteAtlasCallback callback, bool release) {
  QV_HOOK(this, atlasAssetPath, callback, release);
  if (auto it = m_RequestAtlasCallbackCache.find(atlasAssetPath); it != m_RequestAtlasCallbackCache.end()) {
    it->second.push_back(std::move(callback));
    return;
  }
  // Queued before the load starts, so that an answer arriving inside the call, like the failure
  // just below, already finds the callback.
  m_RequestAtlasCallbackCache[atlasAssetPath].push_back(std::move(callback));
  if (m_Resources == nullptr) {
    OnLoadFailure(atlasAssetPath, "no resource component", platform::UserData(release));
    return;
  }
  m_Resources->loadAsset(atlasAssetPath, 0, m_LoadAssetCallbacks, platform::UserData(release));
}

void AssetsLoader::OnLoadSuccess(const std::string& assetName, const platform::AssetData& data,
                                 const platform::UserData& userData) {
  QV_HOOK(this, assetName, data, userData);
  std::string error;
  platform::render::SpriteAtlasRef atlas =
      platform::render::loadSpriteAtlas(m_Resources->packagePath(), AtlasNameOfPath(assetName), data.text(), error);
  if (atlas == nullptr) {
    // A broken atlas is the package's fault: said once here, answered as a failed load.
    platform::log::error("sprite atlas " + assetName + ": " + error);
  }
  auto it = m_RequestAtlasCallbackCache.find(assetName);
  if (it == m_RequestAtlasCallbackCache.end()) return;
  // The queue is moved out and its entry erased before anyone is called. A callback that asks for
  // the same atlas again then starts a new load instead of growing the vector being walked.
  std::vector<SpriteAtlasCallback> callbacks = std::move(it->second);
  m_RequestAtlasCallbackCache.erase(it);
  for (const SpriteAtlasCallback& callback : callbacks)
    if (callback) callback(atlas);
  // With the release flag the atlas is handed back at once; the callbacks hold what they took.
  (void)userData;
}

// The waiting callbacks get only a null atlas; the error text is not passed on or logged here.
void AssetsLoader::OnLoadFailure(const std::string& assetName, const std::string& /*errorMessage*/,
                                 const platform::UserData& /*userData*/) {
  QV_HOOK(this, assetName);
  auto it = m_RequestAtlasCallbackCache.find(assetName);
  if (it == m_RequestAtlasCallbackCache.end()) return;
  std::vector<SpriteAtlasCallback> callbacks = std::move(it->second);
  m_RequestAtlasCallbackCache.erase(it);
  for (const SpriteAtlasCallback& callback : callbacks)
    if (callback) callback(nullptr);
}

// ---- SpriteLoaderComponent ----

SpriteLoaderComponent::SpriteLoaderComponent(platform::ResourceComponent* resources) : m_Resources(resources) {}

SpriteLoaderComponent::~SpriteLoaderComponent() = default;

void SpriteLoaderComponent::init() {
  QV_HOOK(this);
  // A component given to the constructor wins over the one of GameEntry.
  if (m_Resources == nullptr) m_Resources = GameEntry::Resource();
  m_AssetsLoader = std::make_unique<AssetsLoader>(m_Resources);
  m_AtlasCache.clear();
  m_NeedFreeAtlasCache.clear();
}

void SpriteLoaderComponent::shutdown() {
  QV_HOOK(this);
  *m_Alive = false;
  // Replacing the token destroys the old one, as loads hold it only weakly. A load still under way
  // then sees it expired and answers null instead of filling the cleared cache. The new token
  // serves loads made after another init().
  m_Alive = std::make_shared<bool>(true);
  m_AtlasCache.clear();
}

std::string SpriteLoaderComponent::GetAtlasAssetPath(const std::string& atlasName) {
  QV_HOOK(atlasName);
  return std::string(kSpriteAtlasAssetsPath) + atlasName + std::string(kSpriteAtlasExName);
}

bool SpriteLoaderComponent::CheckSpritePath(const std::string& spritePath) {
  QV_HOOK(spritePath);
  const std::size_t slash = spritePath.rfind('/');
  // A bare "a.png" passes, because npos + 1 wraps to 0. "Home/" fails: its slash is at 4, and 5 is
  // not less than the size 5.
  const bool namesFile = !spritePath.empty() && slash + 1 < spritePath.size();
  // The package's own paths begin "Assets/"; one written "assets/" is a slip that names nothing.
  if (namesFile && Trimmed(spritePath).rfind("assets/", 0) != 0) return true;
  platform::log::error("sprite full name is error  name:" + spritePath);
  return false;
}

std::string SpriteLoaderComponent::SpriteNameOf(const std::string& spritePath) {
  QV_HOOK(spritePath);
  // Only the last extension is cut: "Home/diamond.png" gives "diamond" and "a.b.png" gives "a.b".
  std::string file = spritePath.substr(spritePath.rfind('/') + 1);
  if (const std::size_t dot = file.rfind('.'); dot != std::string::npos) file.resize(dot);
  return file;
}

std::string SpriteLoaderComponent::AtlasPathOfSprite(const std::string& spritePath) {
  QV_HOOK(spritePath);
  const std::size_t slash = spritePath.rfind('/');
  // A file directly in the sprites folder has its last slash at 23, below the prefix length of 24,
  // so there is no folder to name an atlas after and the answer is empty.
  if (spritePath.size() < SpriteAssetsPathLength || slash == std::string::npos || slash < SpriteAssetsPathLength)
    return {};
  // For "Assets/GameMain/Sprites/Home/RewardIcon/Normal/diamond.png" the last slash is at 46, so
  // the 22 characters from 24 on, "Home/RewardIcon/Normal", become "Home_RewardIcon_Normal".
  std::string atlasName = spritePath.substr(SpriteAssetsPathLength, slash - SpriteAssetsPathLength);
  std::replace(atlasName.begin(), atlasName.end(), '/', '_');
  return GetAtlasAssetPath(atlasName);
}

std::string SpriteLoaderComponent::AtlasNameByFolder(const std::string& spritePath) {
  QV_HOOK(spritePath);
  const std::size_t slash = spritePath.rfind('/');
  // A slash at 0 has no folder before it, and slash - 1 would wrap around in the next search.
  if (slash == std::string::npos || slash == 0) return {};
  const std::size_t before = spritePath.rfind('/', slash - 1);
  // The same diamond.png path gives just "Normal" here: the slashes are at 39 and 46, so 6
  // characters are taken from 40. With a single slash, "Home/a.png" gives "Home".
  return spritePath.substr(before == std::string::npos ? 0 : before + 1,
                           before == std::string::npos ? slash : slash - before - 1);
}

// An empty path or callback is dropped without an answer; every other failure answers null. On a
// cache hit the callback runs before this method returns.
void SpriteLoaderComponent::LoadAndCacheSprite(const std::string& spritePath, LoadedSpriteCallback callback) {
  QV_HOOK(this, spritePath, callback);
  if (!callback || spritePath.empty()) return;
  if (!CheckSpritePath(spritePath)) {
    callback(nullptr);
    return;
  }
  const std::string atlasPath = AtlasPathOfSprite(spritePath);
  if (atlasPath.empty()) {
    callback(nullptr);
    return;
  }
  const std::string spriteName = SpriteNameOf(spritePath);
  if (auto it = m_AtlasCache.find(atlasPath); it != m_AtlasCache.end()) {
    // The reference is counted whatever the lookup of the sprite gives, so each load that reached
    // the atlas needs its own UnloadSprite.
    it->second->AddReference(spritePath);
    callback(it->second->Atlas ? it->second->Atlas->find(spriteName) : nullptr);
    return;
  }
  if (m_AssetsLoader == nullptr) {
    callback(nullptr);
    return;
  }
  std::weak_ptr<bool> alive = m_Alive;
  m_AssetsLoader->LoadAtlas(
      atlasPath,
      [this, alive, atlasPath, spritePath, spriteName, callback](platform::render::SpriteAtlasRef atlas) {
        // The token is tested before any member is touched; once it has expired only the captured
        // callback is used.
        if (alive.expired() || atlas == nullptr) {
          callback(nullptr);
          return;
        }
        // Several loads may have waited for this atlas. The first answer creates the entry, the
        // following ones find it and just add their references.
        auto it = m_AtlasCache.find(atlasPath);
        if (it == m_AtlasCache.end())
          it = m_AtlasCache.emplace(atlasPath, platform::ReferencePool::acquire<AtlasCache>()).first;
        it->second->Atlas = atlas;
        it->second->AddReference(spritePath);
        callback(atlas->find(spriteName));
      },
      false);
}

// True also for an idle atlas with 0 references that no sweep has dropped yet. A path that names
// no atlas gives an empty key, which is never cached, hence -1 and false.
bool SpriteLoaderComponent::HoldsAtlasOfSprite(const std::string& spritePath) const {
  QV_HOOK(this, spritePath);
  return ReferenceCountOf(AtlasPathOfSprite(spritePath)) >= 0;
}

// A sprite path leads to one atlas path, so at most one entry lists it and the search can stop
// there. A path without a counted reference changes nothing, so the call belongs after the load
// has answered.
void SpriteLoaderComponent::UnloadSprite(const std::string& spritePath) {
  QV_HOOK(this, spritePath);
  for (auto& [path, cache] : m_AtlasCache)
    if (cache->RemoveReference(spritePath, m_Now)) return;
}

int SpriteLoaderComponent::ReferenceCountOf(const std::string& atlasAssetPath) const {
  QV_HOOK(this, atlasAssetPath);
  auto it = m_AtlasCache.find(atlasAssetPath);
  return it == m_AtlasCache.end() ? -1 : static_cast<int>(it->second->referenceList.size());
}

void SpriteLoaderComponent::LoadSprite(const std::string& atlasAssetPath, const std::string& spriteName,
                                       IImageWidget* image) {
  QV_HOOK(this, atlasAssetPath, spriteName, image);
  if (image == nullptr || atlasAssetPath.empty() || spriteName.empty() || m_AssetsLoader == nullptr) return;
  m_AssetsLoader->LoadAtlas(
      atlasAssetPath,
      [image, spriteName](platform::render::SpriteAtlasRef atlas) {
        // On a failed load the image is not touched. This form reports the bare sprite name to the
        // widget, the form taking a path reports the full path.
        if (atlas != nullptr) image->SetSpriteObject(spriteName, atlas->find(spriteName));
      },
      true);
}

void SpriteLoaderComponent::LoadSprite(const std::string& spritePath, IImageWidget* image) {
  QV_HOOK(this, spritePath, image);
  if (image == nullptr || !CheckSpritePath(spritePath)) return;
  const std::string spriteName = SpriteNameOf(spritePath);
  if (m_AssetsLoader == nullptr) return;
  m_AssetsLoader->LoadAtlas(
      GetAtlasAssetPath(AtlasNameByFolder(spritePath)),
      [image, spritePath, spriteName](platform::render::SpriteAtlasRef atlas) {
        if (atlas != nullptr) image->SetSpriteObject(spritePath, atlas->find(spriteName));
      },
      true);
}

// Unlike the image forms, this one also answers a refused path or a missing loader, with null.
void SpriteLoaderComponent::LoadSprite(const std::string& spritePath, LoadedSpriteCallback callback) {
  QV_HOOK(this, spritePath, callback);
  if (!CheckSpritePath(spritePath) || m_AssetsLoader == nullptr) {
    if (callback) callback(nullptr);
    return;
  }
  const std::string spriteName = SpriteNameOf(spritePath);
  m_AssetsLoader->LoadAtlas(
      GetAtlasAssetPath(AtlasNameByFolder(spritePath)),
      [spriteName, callback](platform::render::SpriteAtlasRef atlas) {
        if (callback) callback(atlas != nullptr ? atlas->find(spriteName) : nullptr);
      },
      true);
}

// Takes the bare atlas name and passes the loaded atlas itself on. The request can still join a
// load that a sprite started for the same atlas path.
void SpriteLoaderComponent::OnAtlasRequested(const std::string& atlasName, SpriteAtlasCallback callback) {
  QV_HOOK(this, atlasName, callback);
  if (m_AssetsLoader == nullptr) {
    if (callback) callback(nullptr);
    return;
  }
  m_AssetsLoader->LoadAtlas(GetAtlasAssetPath(atlasName), std::move(callback), false);
}

void SpriteLoaderComponent::update(double /*elapsedSeconds*/, double realElapsedSeconds) {
  QV_HOOK(this, realElapsedSeconds);
  m_Now += realElapsedSeconds;
  ++m_Frame;
  // Idle atlases are looked for on every 120th update only, so one can outlive the 30 seconds.
  // Freed at 10.0, it goes at the first sweep where m_Now is above 40.0.
  if (m_Frame % SweepFrames != 0) return;
  for (const auto& [path, cache] : m_AtlasCache)
    if (cache->Free && m_Now - cache->FreeTime > freeTime) m_NeedFreeAtlasCache.push_back(path);
  // Erased in a second pass, because erasing inside the loop over m_AtlasCache would invalidate
  // its iterator.
  for (const std::string& path : m_NeedFreeAtlasCache) m_AtlasCache.erase(path);
  m_NeedFreeAtlasCache.clear();
}

}  // namespace Quorvel
