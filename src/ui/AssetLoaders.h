// Per-owner loading handles for sprites, textures and audio clips, taken from the reference
// pool. Each remembers what it loaded so that its owner can let go of everything at once.
//
// Sprites load through the sprite atlas cache of the running world (AssetCaches::Sprites()),
// audio clips from their files. A small backend (one function per operation) can stand in for
// the components; with neither a backend nor a component, a sprite load delivers the asset name
// as the loaded sprite.
#pragma once

#include "platform/core/Routine.h"
#include "platform/framework/ReferencePool.h"
#include "ui/FormWidgets.h"
#include "ui/GoodsExtension.h"

#include "platform/scene/Texture.h"
#include "platform/scene/Image.h"
#include "platform/sound/Sound.h"

#include <cstdint>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quorvel {

class SpriteLoader : public platform::Reference {
 public:
  // The loaded sprite's asset path, or empty when nothing loaded.
  using SpriteCallback = std::function<void(const std::string& spriteName)>;
  using SpriteObjectCallback = std::function<void(platform::scene::SpriteRef sprite)>;
  struct Backend {
    // Loads (and caches) a sprite and hands it back by name; none: delivered at once.
    std::function<void(const std::string& assetName, SpriteCallback done)> load;
    // Drops one cache reference of a loaded sprite.
    std::function<void(const std::string& assetName)> unload;
  };
  static void SetBackend(Backend backend);

  // A handle from the reference pool with an empty list of loaded sprites. The caller owns it
  // (wrap it in a platform::Ref or give it back with Release).
  static SpriteLoader* Create();
  static void Release(SpriteLoader* loader);

  // Loads the sprite into the image and runs the callback; nothing when the image is none.
  void LoadSprite(IImageWidget* image, const std::string& assetName, std::function<void()> callback);
  // Loads the sprite, remembers it and hands it to the callback.
  void LoadSprite(const std::string& assetName, SpriteCallback callback);
  void LoadSprite(const std::string& assetName, SpriteObjectCallback callback);
  // The icons of goods and coins by their tables' paths.
  void LoadGoodsSpriteAsync(int goodsId, GoodsIconType iconType, SpriteObjectCallback callback);
  void LoadCoinSpriteAsync(int coinId, GoodsIconType iconType, SpriteObjectCallback callback, bool multiple);
  void LoadGoodsOrCoinSpriteAsync(int id, GoodsIconType iconType, SpriteObjectCallback callback, bool multiple);
  // Turns the image's rectangle as the id's icons are turned.
  static void SetGoodsRotation(int id, IImageWidget* image);
  // The icon of a goods or coin id (the goods and coin tables' picture of that icon type, the
  // one for several items when multiple is set) into the image; the callback runs once it is
  // set. With withAngle the image's rectangle turns at once as the id's icons are turned. An id
  // without a row in its table loads nothing (the lookup logs it).
  void SetGoodsOrCoinSprite(IImageWidget* image, int typeId, GoodsIconType iconType, bool multiple, bool withAngle,
                            std::function<void()> callback);
  // Unloads every remembered sprite, one call per name, then forgets them.
  void ReleaseAllSprite();
  const std::vector<std::string>& LoadedSprites() const { return m_SpritesCache; }

  void Clear() override;

 private:
  // Loads through the component (or the backend) and remembers the path once it completes.
  void LoadAndRemember(const std::string& assetName, SpriteObjectCallback done);

  std::vector<std::string> m_SpritesCache;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

class TextureLoader : public platform::Reference {
 public:
  struct Backend {
    std::function<void(const std::string& textureName)> release;
  };
  static void SetBackend(Backend backend);

  static TextureLoader* Create();
  static void Release(TextureLoader* loader);

  // Loads a texture and hands its name to the callback; the handle remembers the delivery.
  void LoadTexture(const std::string& path, std::function<void(const std::string& textureName)> callback);
  // Loads the picture of an address through the texture cache (file Textures/<md5>); the handle
  // takes one cache reference per delivered texture. Nothing (at once) for an empty address or
  // MD5. True when the answer came before the call returned. A handle released meanwhile never
  // calls back.
  bool LoadTextureFromURL(const std::string& url, const std::string& md5,
                          std::function<void(platform::scene::TextureRef)> callback,
                          std::function<bool()> needLoad = {});
  bool LoadTextureFromURL(const std::string& url, const std::string& md5, int& loadId,
                          std::function<void(platform::scene::TextureRef)> callback,
                          std::function<bool()> needLoad = {});
  // The same, put into a raw image as its texture; then the callback runs, then the result
  // callback with whether a texture came. The raw image must live as long as the load is
  // wanted (the still-wanted test guards it).
  bool LoadAndCacheTextureFromURL(platform::scene::RawImage* rawImage, const std::string& url, const std::string& md5,
                                  std::function<void()> callback, std::function<void(bool)> resultCallback,
                                  std::function<bool()> needLoad = {});
  // A local picture file through the cache, decrypted when asked.
  void LoadTexture(const std::string& path, std::function<void(platform::scene::TextureRef)> callback, bool decrypt);
  // Gives back one reference of that texture when this handle holds one.
  void Release(const platform::scene::TextureRef& texture);
  // Whether the cache file of that MD5 is on disk.
  static bool CheckDownloadTexture(const std::string& md5);
  std::size_t HeldTextureCount() const { return m_TextureCache.size(); }

  // Drops one cache reference per delivered texture, then forgets deliveries and pending loads.
  void ReleaseAll();
  const std::vector<std::string>& DeliveredTextures() const { return m_Delivered; }

  void Clear() override;

 private:
  void OnLoaded(int loadId, const std::function<void(platform::scene::TextureRef)>& callback,
                platform::scene::TextureRef texture);

  static int Id;
  std::vector<std::string> m_Delivered;
  std::vector<std::string> m_Pending;
  std::vector<std::uint64_t> m_TextureCache;
  std::vector<int> m_Loading;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

// A loaded audio clip, owned by whoever keeps the pointer.
struct AudioClip {
  std::string path;
  platform::sound::AudioClipRef clip;  // the sound data, played through the sound groups
};

class AudioLoader : public platform::Reference {
 public:
  static AudioLoader* Create();
  static void Release(AudioLoader* loader);

  // A frame routine: loads the local .ogg, .mp3 or .wav file (in the next frame) and hands the
  // clip, or none, to the callback; the handle keeps it under the path when `cache` is set. A
  // missing file or another ending (the test is case-sensitive) gives none.
  platform::Routine LoadAudio(std::string path, std::function<void(std::shared_ptr<AudioClip>)> callback, bool cache);
  // Destroys every clip the handle keeps.
  void ReleaseClips();
  std::size_t CachedClipCount() const { return m_AudioClipCache.size(); }

  void Clear() override;

 private:
  std::map<std::string, std::shared_ptr<AudioClip>> m_AudioClipCache;
};

}  // namespace Quorvel
