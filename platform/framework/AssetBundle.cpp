/*
 * Turns a block of bytes into one named asset in two stages: loadFromMemory() recognises the kind
 * and copies the bytes, and loadAsset() decodes them on first use. After a successful decode the
 * bundle holds the shared object instead of the raw bytes. unload() closes the bundle for good,
 * since no method clears its flag.
 */
#include "platform/framework/AssetBundle.h"

#include "platform/core/Log.h"
#include "platform/render/Picture.h"
#include "platform/skeleton/SkeletonPrefab.h"
#include "platform/sound/AudioFile.h"

namespace platform {

namespace {

// A whole PNG or JPEG file: its signature at the start and its end marker at the end, so a cut
// file is not taken for a picture.
bool isPicture(std::span<const std::uint8_t> bytes) {
  // The minimum size keeps the indexing from the end within the data.
  if (bytes.size() < 12 || !render::hasPictureSignature(bytes)) return false;
  const std::size_t n = bytes.size();
  // A PNG closes with an IEND chunk whose type is followed by a 4-byte checksum, so the letters
  // stand at n - 8 to n - 5. A JPEG closes with FF D9. Extra bytes after either end make the test
  // fail.
  if (bytes[0] == 0x89) return bytes[n - 8] == 'I' && bytes[n - 7] == 'E' && bytes[n - 6] == 'N' && bytes[n - 5] == 'D';
  return bytes[n - 2] == 0xFF && bytes[n - 1] == 0xD9;
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::loadFromMemory(std::span<const std::uint8_t> bytes, std::string name,
                                                         std::string& error) {
  std::shared_ptr<AssetBundle> bundle(new AssetBundle());
  // The first match decides the kind. Nothing is decoded yet, so a bundle can load and its asset
  // still fail later.
  if (isPicture(bytes)) {
    bundle->m_kind = BundleAsset::Kind::Texture;
  } else if (skeleton::looksLikeSkeletonPrefab(bytes)) {
    bundle->m_kind = BundleAsset::Kind::GameObject;
  } else if (sound::looksLikeAudio(bytes)) {
    bundle->m_kind = BundleAsset::Kind::AudioClip;
  } else {
    error = "no asset bundle in the data of " + name;
    return nullptr;
  }
  bundle->m_name = std::move(name);
  bundle->m_bytes.assign(bytes.begin(), bytes.end());
  return bundle;
}

std::vector<std::string> AssetBundle::getAllAssetNames() const {
  if (m_unloaded) return {};
  return {m_name};
}

AssetObject AssetBundle::loadAsset(std::string_view assetName) {
  if (m_unloaded || assetName != m_name) return nullptr;
  if (m_loaded != nullptr) return m_loaded;
  auto asset = std::make_shared<BundleAsset>();
  asset->name = m_name;
  asset->kind = m_kind;
  if (m_kind == BundleAsset::Kind::Texture) {
    asset->texture = render::decodePicture(m_bytes, m_name);
    // A failed decode returns before m_loaded is set and leaves m_bytes alone, so a later call
    // tries again.
    if (asset->texture == nullptr || asset->texture->empty()) return nullptr;
    asset->sprite = scene::Sprite::whole(asset->texture, m_name);
  } else if (m_kind == BundleAsset::Kind::GameObject) {
    std::string error;
    std::unique_ptr<scene::SceneObject> prefab = skeleton::decodeSkeletonPrefab(m_bytes, m_name, error);
    if (prefab == nullptr) {
      log::error(error);
      return nullptr;
    }
    asset->gameObject = std::move(prefab);
  } else {
    std::string error;
    asset->audioClip = sound::decodeAudioClip(m_bytes, m_name, error);
    if (asset->audioClip == nullptr) return nullptr;
  }
  // Later calls return this object at the top and so never reach the decoders with the emptied
  // buffer.
  m_loaded = std::move(asset);
  // The decoded object holds what is needed; the raw data is not kept twice.
  m_bytes.clear();
  m_bytes.shrink_to_fit();
  return m_loaded;
}

std::vector<AssetObject> AssetBundle::loadAllAssets() {
  std::vector<AssetObject> all;
  for (const std::string& name : getAllAssetNames())
    if (AssetObject asset = loadAsset(name)) all.push_back(std::move(asset));
  return all;
}

void AssetBundle::unload(bool unloadAllLoadedObjects) {
  m_unloaded = true;
  m_bytes.clear();
  m_bytes.shrink_to_fit();
  // Only the bundle's own reference is dropped. Without the flag it keeps the object alive until
  // the bundle is destroyed, although loadAsset() no longer returns it.
  if (unloadAllLoadedObjects) m_loaded.reset();
}

}  // namespace platform
