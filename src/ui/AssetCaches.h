// What the toolkit's loader handles (AssetLoaders.h) need of the sprite atlas cache and of the
// picture cache. The assets folder's loader components implement them; the folder that assembles
// the world tells the handles where the running world's are (SetLookup), so that the toolkit
// names none of the higher folders' components.
//
//   AssetCaches::SetLookup([] { return spriteCache(); }, [] { return textureCache(); });
//   if (ISpriteAtlasCache* sprites = AssetCaches::Sprites()) sprites->LoadAndCacheSprite(path, done);
#pragma once

#include "platform/scene/Texture.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Quorvel {

class ISpriteAtlasCache {
 public:
  virtual ~ISpriteAtlasCache() = default;
  // Loads the sprite's atlas into the cache (one reference more) and hands the sprite over.
  virtual void LoadAndCacheSprite(const std::string& spritePath, std::function<void(platform::scene::SpriteRef)> callback) = 0;
  // Gives back one reference of the sprite's atlas.
  virtual void UnloadSprite(const std::string& spritePath) = 0;
  // Whether the atlas of that sprite is in the cache.
  virtual bool HoldsAtlasOfSprite(const std::string& spritePath) const = 0;
};

class ITextureCache {
 public:
  virtual ~ITextureCache() = default;
  // The cache file of an MD5 text, or empty when the text is not a safe file name.
  virtual std::string CacheFilePathOf(const std::string& md5) const = 0;
  virtual bool LoadTextureFromURL(const std::string& url, const std::string& filePath,
                                  std::function<void(platform::scene::TextureRef)> callback,
                                  std::function<bool()> needLoad) = 0;
  virtual void LoadTexture(const std::string& path, std::function<void(platform::scene::TextureRef)> callback,
                           bool decrypt) = 0;
  virtual void AddRefrence(std::uint64_t instanceId) = 0;
  virtual void RemoveRefrence(std::uint64_t instanceId) = 0;
};

class AssetCaches {
 public:
  // How to find the running world's caches (each answers none when the world has none).
  static void SetLookup(std::function<ISpriteAtlasCache*()> sprites, std::function<ITextureCache*()> textures);
  static ISpriteAtlasCache* Sprites();
  static ITextureCache* Textures();
};

}  // namespace Quorvel
