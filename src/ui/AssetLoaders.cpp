#include "ui/AssetLoaders.h"

#include "assets/TextureLoaderComponent.h"
#include "shell/GameEntry.h"

#include <algorithm>
#include <filesystem>

#include "platform/patch/PatchHook.h"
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
  spriteBackend() = std::move(backend);
}

SpriteLoader* SpriteLoader::Create() {
  QV_HOOK();
  return platform::ReferencePool::acquire<SpriteLoader>().release();
}

void SpriteLoader::Release(SpriteLoader* loader) {
  QV_HOOK(loader);
  platform::Ref<SpriteLoader> back(loader);
}

void SpriteLoader::LoadSprite(IImageWidget* image, const std::string& assetName, std::function<void()> callback) {
  QV_HOOK(this, image, assetName, callback);
  if (image == nullptr) return;
  LoadSprite(assetName, [image, callback = std::move(callback)](const std::string& spriteName) {
    image->SetSprite(spriteName);
    if (callback) callback();
  });
}

void SpriteLoader::LoadSprite(const std::string& assetName, SpriteCallback callback) {
  QV_HOOK(this, assetName, callback);
  m_LoadedSprites.push_back(assetName);
  const Backend& backend = spriteBackend();
  if (!backend.load) {
    if (callback) callback(assetName);
    return;
  }
  // A load that finishes after the handle was released (and maybe reused) is dropped.
  std::weak_ptr<bool> alive = m_Alive;
  backend.load(assetName, [alive, callback = std::move(callback)](const std::string& spriteName) {
    if (alive.expired() || !callback) return;
    callback(spriteName);
  });
}

void SpriteLoader::SetGoodsOrCoinSprite(IImageWidget* image, int typeId, GoodsIconType iconType, bool multiple,
                                        bool withAngle, std::function<void()> callback) {
  QV_HOOK(this, image, typeId, iconType, multiple, withAngle, callback);
  if (image == nullptr) return;
  if (withAngle)
    if (auto* component = dynamic_cast<platform::scene::Component*>(image))
      component->object().rect().localRotation = GoodsExtension::GetSpriteRotation(typeId).z;
  const std::string path = GoodsExtension::GetGoodsOrCoinSpritePath(typeId, iconType, multiple);
  if (path.empty()) return;
  LoadSprite(image, path, std::move(callback));
}

void SpriteLoader::ReleaseAllSprite() {
  QV_HOOK(this);
  const Backend& backend = spriteBackend();
  for (const std::string& name : m_LoadedSprites)
    if (backend.unload) backend.unload(name);
  m_LoadedSprites.clear();
}

void SpriteLoader::Clear() {
  QV_HOOK(this);
  m_LoadedSprites.clear();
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
  m_Delivered.push_back(path);
  if (callback) callback(path);
}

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
  loadId = ++Id;
  m_Loading.push_back(loadId);
  TextureLoaderComponent* component = GameEntry::TextureLoader();
  const std::string filePath = TextureLoaderComponent::CachePathOf(md5);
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

void TextureLoader::LoadTexture(const std::string& path, std::function<void(platform::scene::TextureRef)> callback,
                                bool decrypt) {
  QV_HOOK(this, path, callback, decrypt);
  TextureLoaderComponent* component = GameEntry::TextureLoader();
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
  auto it = std::find(m_Loading.begin(), m_Loading.end(), loadId);
  if (it == m_Loading.end()) return;  // released meanwhile
  m_Loading.erase(it);
  if (!callback) return;
  if (texture != nullptr) {
    if (TextureLoaderComponent* component = GameEntry::TextureLoader()) component->AddRefrence(texture->serial.value());
    m_TextureCache.push_back(texture->serial.value());
  }
  callback(std::move(texture));
}

void TextureLoader::Release(const platform::scene::TextureRef& texture) {
  QV_HOOK(this, texture);
  if (texture == nullptr) return;
  auto it = std::find(m_TextureCache.begin(), m_TextureCache.end(), texture->serial.value());
  if (it == m_TextureCache.end()) return;
  m_TextureCache.erase(it);
  if (TextureLoaderComponent* component = GameEntry::TextureLoader()) component->RemoveRefrence(texture->serial.value());
}

bool TextureLoader::CheckDownloadTexture(const std::string& md5) {
  QV_HOOK(md5);
  const std::string path = TextureLoaderComponent::CachePathOf(md5);
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

void TextureLoader::ReleaseAll() {
  QV_HOOK(this);
  const Backend& backend = textureBackend();
  for (const std::string& name : m_Delivered)
    if (backend.release) backend.release(name);
  if (TextureLoaderComponent* component = GameEntry::TextureLoader())
    for (std::uint64_t id : m_TextureCache) component->RemoveRefrence(id);
  m_TextureCache.clear();
  m_Loading.clear();
  m_Delivered.clear();
  m_Pending.clear();
}

void TextureLoader::Clear() {
  QV_HOOK(this);
  if (TextureLoaderComponent* component = GameEntry::TextureLoader())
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
  co_await platform::wait::nextFrame();
  auto clip = std::make_shared<AudioClip>(AudioClip{path});
  if (cache) m_Clips.push_back(clip);
  if (callback) callback(std::move(clip));
}

void AudioLoader::ReleaseClips() {
  QV_HOOK(this);
  m_Clips.clear();
}

void AudioLoader::Clear() {
  QV_HOOK(this);
  m_Clips.clear();
}

}  // namespace Quorvel
