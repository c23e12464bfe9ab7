// Asset bundles: the engine objects that a story package's asset files carry (a picture, or a
// sound), loaded from the bytes that came out of the file's password zip.
//
//   std::string error;
//   auto bundle = platform::AssetBundle::loadFromMemory(bytes, "3F2A...", error);
//   platform::AssetObject asset = bundle ? bundle->loadAsset(bundle->getAllAssetNames()[0]) : nullptr;
//   if (asset && asset->texture) show(asset->texture);
//
// A bundle holds one asset named like the bundle: a whole PNG or JPEG picture (a texture, with a
// sprite of the whole picture), a WAV, OGG or MP3 sound (an audio clip) or a skeleton effect (a
// template object to instance, platform/skeleton/SkeletonPrefab.h). Bytes that are none
// of these (an error page, a truncated file) load no bundle. The asset is decoded on its first
// load and shared by every later load until the bundle is unloaded.
#pragma once

#include "platform/scene/SceneObject.h"
#include "platform/scene/Texture.h"
#include "platform/sound/Sound.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One object loaded from a bundle.
struct BundleAsset {
  enum class Kind { Texture, AudioClip, GameObject };
  std::string name;
  Kind kind = Kind::Texture;
  scene::TextureRef texture;    // Texture
  scene::SpriteRef sprite;      // Texture: the whole picture
  sound::AudioClipRef audioClip;  // AudioClip
  std::shared_ptr<const scene::SceneObject> gameObject;  // GameObject: the template to instance
};
using AssetObject = std::shared_ptr<const BundleAsset>;

class AssetBundle {
 public:
  // The bundle of the bytes, or none with the reason in error.
  static std::shared_ptr<AssetBundle> loadFromMemory(std::span<const std::uint8_t> bytes, std::string name,
                                                     std::string& error);

  const std::string& name() const { return m_name; }
  std::vector<std::string> getAllAssetNames() const;
  // The asset of that name, or none (no such asset, or its data does not decode).
  AssetObject loadAsset(std::string_view assetName);
  std::vector<AssetObject> loadAllAssets();
  // Drops the bundle's data. Objects loaded from it stay with whoever holds them; with
  // unloadAllLoadedObjects the bundle also forgets them, so a later load finds nothing.
  void unload(bool unloadAllLoadedObjects);
  bool unloaded() const { return m_unloaded; }

 private:
  AssetBundle() = default;
  std::string m_name;
  BundleAsset::Kind m_kind = BundleAsset::Kind::Texture;
  std::vector<std::uint8_t> m_bytes;
  AssetObject m_loaded;
  bool m_unloaded = false;
};

}  // namespace platform
