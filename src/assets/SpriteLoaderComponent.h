// Sprites of the packaged user interface atlases, loaded by sprite asset path and shared in a
// memory cache of atlases with one reference per sprite load and an idle release.
//
//   GameEntry::SpriteLoader()->LoadAndCacheSprite(
//       "Assets/GameMain/Sprites/Home/RewardIcon/Normal/diamond.png",
//       [](platform::scene::SpriteRef sprite) { ... });   // later: UnloadSprite(same path)
//
// Screens load through their own SpriteLoader handle, which gives its references back when the
// screen closes. A sprite path names atlas "Home_RewardIcon_Normal" (the folders after
// "Assets/GameMain/Sprites/" joined by '_'); concurrent loads of one atlas make one resource
// load. Every failure answers nothing and never throws.
#pragma once

#include "platform/framework/Component.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/Resource.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/scene/Texture.h"
#include "ui/AssetCaches.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Quorvel {

class IImageWidget;

using SpriteAtlasCallback = std::function<void(platform::render::SpriteAtlasRef)>;
using LoadedSpriteCallback = std::function<void(platform::scene::SpriteRef)>;

// One loaded atlas of the cache, pooled.
class AtlasCache : public platform::Reference {
 public:
  void AddReference(const std::string& spritePath);
  // False when the path holds no reference here.
  bool RemoveReference(const std::string& spritePath, double now);
  void Clear() override;

  std::vector<std::string> referenceList;
  platform::render::SpriteAtlasRef Atlas;
  double FreeTime = 0.0;
  bool Free = false;
};

// Combines concurrent requests of one atlas into one resource load.
class AssetsLoader {
 public:
  explicit AssetsLoader(platform::ResourceComponent* resources);
  void LoadAtlas(const std::string& atlasAssetPath, SpriteAtlasCallback callback, bool release);
  bool IsLoading(const std::string& atlasAssetPath) const { return m_RequestAtlasCallbackCache.contains(atlasAssetPath); }

 private:
  void OnLoadSuccess(const std::string& assetName, const platform::AssetData& data, const platform::UserData& userData);
  void OnLoadFailure(const std::string& assetName, const std::string& errorMessage, const platform::UserData& userData);

  platform::ResourceComponent* m_Resources;
  platform::LoadAssetCallbacks m_LoadAssetCallbacks;
  std::map<std::string, std::vector<SpriteAtlasCallback>> m_RequestAtlasCallbackCache;
};

class SpriteLoaderComponent : public platform::Component, public ISpriteAtlasCache {
 public:
  // The resource component: the given one, else GameEntry's at init().
  explicit SpriteLoaderComponent(platform::ResourceComponent* resources = nullptr);
  ~SpriteLoaderComponent() override;

  void LoadAndCacheSprite(const std::string& spritePath, LoadedSpriteCallback callback) override;
  void UnloadSprite(const std::string& spritePath) override;
  bool HoldsAtlasOfSprite(const std::string& spritePath) const override;
  // Uncached loads: the atlas is loaded for this one use.
  void LoadSprite(const std::string& atlasAssetPath, const std::string& spriteName, IImageWidget* image);
  void LoadSprite(const std::string& spritePath, IImageWidget* image);
  void LoadSprite(const std::string& spritePath, LoadedSpriteCallback callback);
  static std::string GetAtlasAssetPath(const std::string& atlasName);
  // Answers an image's request for an atlas that is not loaded; nothing is cached.
  void OnAtlasRequested(const std::string& atlasName, SpriteAtlasCallback callback);

  // The atlas path of a sprite path by the path rule, or empty when it names none.
  static std::string AtlasPathOfSprite(const std::string& spritePath);
  // The sprite name of a sprite path: its file name without extension.
  static std::string SpriteNameOf(const std::string& spritePath);

  std::size_t CachedAtlasCount() const { return m_AtlasCache.size(); }
  // References held on the atlas of that path; -1 when it is not cached.
  int ReferenceCountOf(const std::string& atlasAssetPath) const;
  double Now() const { return m_Now; }

  static constexpr double freeTime = 30.0;  // seconds an unreferenced atlas is kept
  static constexpr std::uint64_t SweepFrames = 120;
  static constexpr std::size_t SpriteAssetsPathLength = 24;  // "Assets/GameMain/Sprites/"

  void init() override;
  void update(double elapsedSeconds, double realElapsedSeconds) override;
  void shutdown() override;

 private:
  // The folder rule of the uncached loads: the folder directly holding the file.
  static std::string AtlasNameByFolder(const std::string& spritePath);
  static bool CheckSpritePath(const std::string& spritePath);

  platform::ResourceComponent* m_Resources;
  std::unique_ptr<AssetsLoader> m_AssetsLoader;
  std::map<std::string, platform::Ref<AtlasCache>> m_AtlasCache;
  std::vector<std::string> m_NeedFreeAtlasCache;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
  std::uint64_t m_Frame = 0;
  double m_Now = 0.0;
};

}  // namespace Quorvel
