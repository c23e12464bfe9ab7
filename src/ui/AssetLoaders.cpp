/*
 * Hands sprites, textures and audio clips to their owners and books what must be given back.
 * Sprite and texture requests go to the running world's cache, whose answer arrives in a closure
 * holding the handle's m_Alive weakly; Clear swaps that token, so answers to earlier requests find
 * it expired and leave the handle alone. Sprites are booked by path and textures by serial,
 * repeats included, and the release methods walk those lists. Audio runs as a coroutine that reads
 * the files itself and keeps clips by path.
 */
#include "ui/AssetLoaders.h"

#include "ui/AssetCaches.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/sound/AudioFile.h"
#include "platform/scene/Image.h"
#include "platform/scene/SceneObject.h"

#include <utility>

namespace Quorvel {

namespace {

SpriteLoader::Backend& spriteBackend() {
  static SpriteLoader::Backend backend;
  return backend;
}

TextureLoader::Backend& textureBackend() {
  static TextureLoader::Backend backend;
  return backend;
}

}  // namespace

// ---- SpriteLoader ----

void SpriteLoader::SetBackend(Backend backend) {
  QV_HOOK(backend);
  // One backend serves all sprite handles and is read again at each release, so swapping it while
  // sprites are booked sends their unloads to the new one.
  spriteBackend() = std::move(backend);
}

SpriteLoader* SpriteLoader::Create() {
  QV_HOOK();
  // release() gives up the Ref's hold and leaves the caller with the plain pointer.
  return platform::ReferencePool::acquire<SpriteLoader>().release();
}

void SpriteLoader::Release(SpriteLoader* loader) {
  QV_HOOK(loader);
  // The Ref takes the pointer over and gives the handle back as it goes out of scope.
  platform::Ref<SpriteLoader> back(loader);
}

void SpriteLoader::LoadSprite(IImageWidget* image, const std::string& assetName, std::function<void()> callback) {
  QV_HOOK(this, image, assetName, callback);
  if (image == nullptr) return;
  // A backend answers with a name, and without a cache there is only the name, so both cases set
  // the sprite by name. The closure's parameter type picks the LoadSprite overload. The image is
  // captured as a plain pointer: it must outlive the load, or the handle must be cleared first.
  if (spriteBackend().load || AssetCaches::Sprites() == nullptr) {
    LoadSprite(assetName, [image, callback = std::move(callback)](const std::string& spriteName) {
      image->SetSprite(spriteName);
      if (callback) callback();
    });
    return;
  }
  LoadAndRemember(assetName, [image, assetName, callback = std::move(callback)](platform::scene::SpriteRef sprite) {
    image->SetSpriteObject(assetName, std::move(sprite));
    if (callback) callback();
  });
}

void SpriteLoader::LoadSprite(const std::string& assetName, SpriteCallback callback) {
  QV_HOOK(this, assetName, callback);
  const Backend& backend = spriteBackend();
  if (!backend.load && AssetCaches::Sprites() == nullptr) {
    m_SpritesCache.push_back(assetName);
    if (callback) callback(assetName);
    return;
  }
  if (backend.load) {
    // Booked before the answer, unlike a cache load, so ReleaseAllSprite also unloads a name whose
    // load is still running.
    m_SpritesCache.push_back(assetName);
    // A load that finishes after the handle was released (and maybe reused) is dropped.
    std::weak_ptr<bool> alive = m_Alive;
    backend.load(assetName, [alive, callback = std::move(callback)](const std::string& spriteName) {
      if (alive.expired() || !callback) return;
      callback(spriteName);
    });
    return;
  }
  // A null sprite reaches the name callback as an empty string.
  LoadAndRemember(assetName, [assetName, callback = std::move(callback)](platform::scene::SpriteRef sprite) {
    if (callback) callback(sprite != nullptr ? assetName : std::string());
  });
}

void SpriteLoader::LoadSprite(const std::string& assetName, SpriteObjectCallback callback) {
  QV_HOOK(this, assetName, callback);
  LoadAndRemember(assetName, std::move(callback));
}

void SpriteLoader::LoadAndRemember(const std::string& assetName, SpriteObjectCallback done) {
  QV_HOOK(this, assetName, done);
  ISpriteAtlasCache* component = AssetCaches::Sprites();
  if (component == nullptr) {
    // No atlas cache in this world: the scene finds the sprite by its name.
    m_SpritesCache.push_back(assetName);
    if (done) done(platform::scene::findSprite(assetName));
    return;
  }
  std::weak_ptr<bool> alive = m_Alive;
  component->LoadAndCacheSprite(assetName, [this, alive, assetName, done = std::move(done)](
                                               platform::scene::SpriteRef sprite) {
    // The cache is looked up afresh because the world may have changed since the request, and the
    // held test skips an atlas that is not in it.
    if (alive.expired()) {
      // The owner let go before the atlas came: the reference this load took goes straight back.
      if (ISpriteAtlasCache* loader = AssetCaches::Sprites(); loader != nullptr && loader->HoldsAtlasOfSprite(assetName))
        loader->UnloadSprite(assetName);
      return;
    }
    // Booked before the callback runs, so a callback that releases everything includes this
    // sprite. A path loaded twice stands in the list twice and is unloaded twice, matching the two
    // references taken.
    m_SpritesCache.push_back(assetName);
    if (done) done(std::move(sprite));
  });
}

void SpriteLoader::LoadGoodsSpriteAsync(int goodsId, GoodsIconType iconType, SpriteObjectCallback callback) {
  QV_HOOK(this, goodsId, iconType, callback);
  LoadSprite(GoodsExtension::GetGoodsAssetFullPath(goodsId, iconType), std::move(callback));
}

void SpriteLoader::LoadCoinSpriteAsync(int coinId, GoodsIconType iconType, SpriteObjectCallback callback,
                                       bool multiple) {
  QV_HOOK(this, coinId, iconType, callback, multiple);
  LoadSprite(GoodsExtension::GetCoinAssetFullPath(coinId, iconType, multiple), std::move(callback));
}

void SpriteLoader::LoadGoodsOrCoinSpriteAsync(int id, GoodsIconType iconType, SpriteObjectCallback callback,
                                              bool multiple) {
  QV_HOOK(this, id, iconType, callback, multiple);
  LoadSprite(GoodsExtension::GetGoodsOrCoinSpritePath(id, iconType, multiple), std::move(callback));
}

void SpriteLoader::SetGoodsRotation(int id, IImageWidget* image) {
  QV_HOOK(id, image);
  // The cast yields null for a null image and for a widget that is not a scene component; both are
  // left unturned.
  if (auto* component = dynamic_cast<platform::scene::Component*>(image))
    component->object().rect().localRotation = GoodsExtension::GetSpriteRotation(id).z;
}

void SpriteLoader::SetGoodsOrCoinSprite(IImageWidget* image, int typeId, GoodsIconType iconType, bool multiple,
                                        bool withAngle, std::function<void()> callback) {
  QV_HOOK(this, image, typeId, iconType, multiple, withAngle, callback);
  if (image == nullptr) return;
  // The turn comes before the path test, so an id without a picture still turns the image, though
  // its callback does not run. Without withAngle the image keeps whatever rotation it has.
  if (withAngle) SetGoodsRotation(typeId, image);
  const std::string path = GoodsExtension::GetGoodsOrCoinSpritePath(typeId, iconType, multiple);
  if (path.empty()) return;
  LoadSprite(image, path, std::move(callback));
}

void SpriteLoader::ReleaseAllSprite() {
  QV_HOOK(this);
  const Backend& backend = spriteBackend();
  ISpriteAtlasCache* component = AssetCaches::Sprites();
  for (const std::string& name : m_SpritesCache) {
    // The backend's unload wins over the cache; with neither, the names are simply forgotten.
    if (backend.unload)
      backend.unload(name);
    else if (component != nullptr)
      component->UnloadSprite(name);
  }
  m_SpritesCache.clear();
}

void SpriteLoader::Clear() {
  QV_HOOK(this);
  // Forgets the names without unloading them, so ReleaseAllSprite has to run first where
  // references are to go back.
  m_SpritesCache.clear();
  m_Alive = std::make_shared<bool>(true);
}

// ---- TextureLoader ----

void TextureLoader::SetBackend(Backend backend) {
  QV_HOOK(backend);
  textureBackend() = std::move(backend);
}

TextureLoader* TextureLoader::Create() {
  QV_HOOK();
  return platform::ReferencePool::acquire<TextureLoader>().release();
}

void TextureLoader::Release(TextureLoader* loader) {
  QV_HOOK(loader);
  platform::Ref<TextureLoader> back(loader);
}

void TextureLoader::LoadTexture(const std::string& path, std::function<void(const std::string&)> callback) {
  QV_HOOK(this, path, callback);
  // Answers before returning, with the path itself as the name; ReleaseAll later passes that name
  // to the backend.
  m_Delivered.push_back(path);
  if (callback) callback(path);
}

// Shared by all texture handles, so loads of different handles get different numbers; the first is
// 1.
int TextureLoader::Id = 0;

bool TextureLoader::LoadTextureFromURL(const std::string& url, const std::string& md5,
                                       std::function<void(platform::scene::TextureRef)> callback,
                                       std::function<bool()> needLoad) {
  QV_HOOK(this, url, md5, callback, needLoad);
  int loadId = 0;
  return LoadTextureFromURL(url, md5, loadId, std::move(callback), std::move(needLoad));
}

bool TextureLoader::LoadTextureFromURL(const std::string& url, const std::string& md5, int& loadId,
                                       std::function<void(platform::scene::TextureRef)> callback,
                                       std::function<bool()> needLoad) {
  QV_HOOK(this, url, md5, loadId, callback, needLoad);
  // The number is set and listed before the cache is asked, because the answer may come inside
  // that call and OnLoaded drops a number it cannot find.
  loadId = ++Id;
  m_Loading.push_back(loadId);
  ITextureCache* component = AssetCaches::Textures();
  const std::string filePath = component != nullptr ? component->CacheFilePathOf(md5) : std::string();
  // A refused load takes its number off the list again, answers with a null texture at once and
  // returns false.
  if (url.empty() || filePath.empty() || component == nullptr) {
    std::erase(m_Loading, loadId);
    if (callback) callback(nullptr);
    return false;
  }
  std::weak_ptr<bool> alive = m_Alive;
  return component->LoadTextureFromURL(
      url, filePath,
      [this, alive, loadId, callback](platform::scene::TextureRef texture) {
        if (!alive.expired()) OnLoaded(loadId, callback, std::move(texture));
      },
      std::move(needLoad));
}

bool TextureLoader::LoadAndCacheTextureFromURL(platform::scene::RawImage* rawImage, const std::string& url,
                                               const std::string& md5, std::function<void()> callback,
                                               std::function<void(bool)> resultCallback, std::function<bool()> needLoad) {
  QV_HOOK(this, rawImage, url, md5, callback, resultCallback, needLoad);
  // Copied before needLoad is moved on: the cache gets one copy to decide on loading, and the
  // closure asks the other again at delivery.
  std::function<bool()> stillWanted = needLoad;
  return LoadTextureFromURL(
      url, md5,
      [rawImage, callback, resultCallback, stillWanted](platform::scene::TextureRef texture) {
        // A picture that comes after its view stopped wanting it (a page closed and opened for
        // another book) is not put in.
        const bool arrived = texture != nullptr && !texture->empty() && (!stillWanted || stillWanted());
        // The raw image is touched only when the picture is still wanted, since the pointer may be
        // stale otherwise. Both callbacks run in either case, and an unwanted texture stays booked
        // in the handle until it is released.
        if (arrived && rawImage != nullptr) rawImage->texture = texture;
        if (callback) callback();
        if (resultCallback) resultCallback(arrived);
      },
      std::move(needLoad));
}

void TextureLoader::LoadTexture(const std::string& path, std::function<void(platform::scene::TextureRef)> callback,
                                bool decrypt) {
  QV_HOOK(this, path, callback, decrypt);
  ITextureCache* component = AssetCaches::Textures();
  // Refused before a number is taken, so nothing has to be undone.
  if (path.empty() || component == nullptr) {
    if (callback) callback(nullptr);
    return;
  }
  const int loadId = ++Id;
  m_Loading.push_back(loadId);
  std::weak_ptr<bool> alive = m_Alive;
  component->LoadTexture(
      path,
      [this, alive, loadId, callback](platform::scene::TextureRef texture) {
        if (!alive.expired()) OnLoaded(loadId, callback, std::move(texture));
      },
      decrypt);
}

void TextureLoader::OnLoaded(int loadId, const std::function<void(platform::scene::TextureRef)>& callback,
                             platform::scene::TextureRef texture) {
  QV_HOOK(this, loadId, callback, texture);
  // ReleaseAll empties this list but keeps m_Alive, so the missing number is what stops a load
  // that was pending then; the token covers Clear and destruction.
  auto it = std::find(m_Loading.begin(), m_Loading.end(), loadId);
  if (it == m_Loading.end()) return;  // released meanwhile
  m_Loading.erase(it);
  if (!callback) return;
  // The reference is taken and booked before the callback, which may therefore pass the texture
  // straight to Release. Without a callback none is taken.
  if (texture != nullptr) {
    if (ITextureCache* component = AssetCaches::Textures()) component->AddRefrence(texture->serial.value());
    m_TextureCache.push_back(texture->serial.value());
  }
  callback(std::move(texture));
}

void TextureLoader::Release(const platform::scene::TextureRef& texture) {
  QV_HOOK(this, texture);
  if (texture == nullptr) return;
  // Removes a single entry: a texture delivered twice needs two calls, and one this handle does
  // not hold is ignored.
  auto it = std::find(m_TextureCache.begin(), m_TextureCache.end(), texture->serial.value());
  if (it == m_TextureCache.end()) return;
  m_TextureCache.erase(it);
  if (ITextureCache* component = AssetCaches::Textures()) component->RemoveRefrence(texture->serial.value());
}

bool TextureLoader::CheckDownloadTexture(const std::string& md5) {
  QV_HOOK(md5);
  const ITextureCache* cache = AssetCaches::Textures();
  const std::string path = cache != nullptr ? cache->CacheFilePathOf(md5) : std::string();
  // With an error code the file test reports a failure as false instead of throwing.
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

void TextureLoader::ReleaseAll() {
  QV_HOOK(this);
  const Backend& backend = textureBackend();
  for (const std::string& name : m_Delivered)
    if (backend.release) backend.release(name);
  if (ITextureCache* component = AssetCaches::Textures())
    for (std::uint64_t id : m_TextureCache) component->RemoveRefrence(id);
  m_TextureCache.clear();
  m_Loading.clear();
  m_Delivered.clear();
  m_Pending.clear();
}

void TextureLoader::Clear() {
  QV_HOOK(this);
  // Returns the cache references as ReleaseAll does, but forgets delivered names without calling
  // the backend.
  if (ITextureCache* component = AssetCaches::Textures())
    for (std::uint64_t id : m_TextureCache) component->RemoveRefrence(id);
  m_TextureCache.clear();
  m_Loading.clear();
  m_Delivered.clear();
  m_Pending.clear();
  m_Alive = std::make_shared<bool>(true);
}

// ---- AudioLoader ----

AudioLoader* AudioLoader::Create() {
  QV_HOOK();
  return platform::ReferencePool::acquire<AudioLoader>().release();
}

void AudioLoader::Release(AudioLoader* loader) {
  QV_HOOK(loader);
  platform::Ref<AudioLoader> back(loader);
}

// A frame routine: its body cannot start with the patch hook, whose early return is not allowed
// in a coroutine.
platform::Routine AudioLoader::LoadAudio(std::string path, std::function<void(std::shared_ptr<AudioClip>)> callback,
                                         bool cache) {
  // The arguments are taken by value because the body resumes after the caller's own may be gone.
  // The handle itself must still exist then.
  co_await platform::wait::nextFrame();
  // A kept clip is handed out whether or not cache is set for this call.
  if (auto it = m_AudioClipCache.find(path); it != m_AudioClipCache.end()) {
    if (it->second != nullptr && it->second->clip != nullptr) {
      if (callback) callback(it->second);
      co_return;
    }
    m_AudioClipCache.erase(it);  // destroyed meanwhile: load it again
  }
  // Only this copy gets forward slashes; the map key stays the path as given, so a\b.ogg and
  // a/b.ogg are kept as two clips.
  std::string file = path;
  std::replace(file.begin(), file.end(), '\\', '/');
  std::shared_ptr<AudioClip> result;
  std::error_code ec;
  const std::string address = file.rfind("file://", 0) == 0 ? file : "file://" + file;
  const std::string local = address.substr(7);
  // Trailing blanks are cut for the ending test alone; the file is still looked up with them. The
  // cast is needed because isspace is undefined for negative values.
  std::string ending = address;
  while (!ending.empty() && std::isspace(static_cast<unsigned char>(ending.back())) != 0) ending.pop_back();
  std::optional<platform::sound::AudioType> type;
  if (ending.ends_with(".ogg")) type = platform::sound::AudioType::OggVorbis;
  else if (ending.ends_with(".mp3")) type = platform::sound::AudioType::Mpeg;
  else if (ending.ends_with(".wav")) type = platform::sound::AudioType::Wav;
  if (std::filesystem::is_regular_file(local, ec) && type) {
    std::string error;
    platform::sound::AudioClipRef clip = platform::sound::loadAudioClip(address, *type, false, error);
    // Only a failed read is logged; a missing file or unknown ending passes silently.
    if (clip == nullptr) {
      platform::log::info("LoadAudio : " + error);
    } else {
      result = std::make_shared<AudioClip>(AudioClip{path, std::move(clip)});
      // emplace would not replace an existing entry, which is why a dead one was erased above.
      if (cache) m_AudioClipCache.emplace(path, result);
    }
  }
  // Runs after a failure too, with a null pointer.
  if (callback) callback(std::move(result));
}

void AudioLoader::ReleaseClips() {
  QV_HOOK(this);
  // Clips loaded without cache are not in the map and stay untouched.
  for (auto& [path, clip] : m_AudioClipCache)
    if (clip != nullptr) clip->clip.reset();  // destroyed for everyone who still points at it
  m_AudioClipCache.clear();
}

void AudioLoader::Clear() {
  QV_HOOK(this);
  ReleaseClips();
}

}  // namespace Quorvel
