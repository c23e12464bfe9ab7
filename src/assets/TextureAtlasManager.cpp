/*
 * Maps atlas names to runtime texture atlases, making each one at the first request for its name
 * and owning it until the manager is destroyed. Packing is left to the atlas: NewSubTexture here
 * only picks the atlas by the agent's name and passes the call on. The registered manager is held
 * in _instance, which awake or instance() sets and onDestroy or the destructor clears.
 */
#include "assets/TextureAtlasManager.h"

#include "assets/SubTextureAgent.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

TextureAtlasManager* TextureAtlasManager::_instance = nullptr;

namespace {

// The object a manager is made on when no scene has one.
platform::scene::SceneObject& OwnObject() {
  static platform::scene::SceneObject object("TextureAtlasManager");
  return object;
}

}  // namespace

TextureAtlasManager* TextureAtlasManager::instance() {
  QV_HOOK();
  if (_instance != nullptr) return _instance;
  platform::scene::SceneObject& object = OwnObject();
  if (auto* found = object.getComponent<TextureAtlasManager>()) {
    _instance = found;
    return found;
  }
  auto& made = object.addComponent<TextureAtlasManager>();
  // awake may have set _instance already during addComponent; this covers the case where it has
  // not.
  if (_instance == nullptr) _instance = &made;
  return _instance;
}

void TextureAtlasManager::awake() {
  QV_HOOK(this);
  if (_instance != nullptr && _instance != this) {
    platform::log::warning("TextureAtlasManager已存在，请勿重复创建!");
    object().removeComponent(*this);  // this is gone afterwards
    return;
  }
  _instance = this;
}

void TextureAtlasManager::onDestroy() {
  QV_HOOK(this);
  // A duplicate that awake removes must leave the registered manager alone.
  if (_instance != this) return;
  for (auto& [name, atlas] : m_TextureAtlasCache) atlas->Destroy();
  m_TextureAtlasCache.clear();
  _instance = nullptr;
}

TextureAtlasManager::~TextureAtlasManager() {
  // Covers a manager destroyed without onDestroy, so that instance() does not return a dangling
  // pointer.
  if (_instance == this) _instance = nullptr;
}

TextureAtlas* TextureAtlasManager::GetTextureAtlas(const SubTextureAgent* agent) {
  QV_HOOK(this, agent);
  const std::string name = agent != nullptr ? agent->AtlasName : std::string("Default");
  if (auto it = m_TextureAtlasCache.find(name); it != m_TextureAtlasCache.end()) return it->second.get();
  // The first AtlasSizeDic entry with this name wins, otherwise defaultAtlasSize applies. The size
  // is read only when the atlas is made, so later changes do not resize an existing one.
  int size = defaultAtlasSize;
  for (const AtlasSizeClass& entry : AtlasSizeDic)
    if (entry.Name == name) {
      size = entry.Size;
      break;
    }
  auto atlas = std::make_unique<TextureAtlas>(size, textureFormat);
  TextureAtlas* made = atlas.get();
  m_TextureAtlasCache.emplace(name, std::move(atlas));
  return made;
}

void TextureAtlasManager::NewSubTexture(SubTextureAgent* agent, const platform::scene::TextureRef& texture, int width,
                                        int height, const SubTextureCallback& onSuccess) {
  QV_HOOK(this, agent, texture, width, height, onSuccess);
  GetTextureAtlas(agent)->NewSubTexture(agent, texture, width, height, onSuccess);
}

}  // namespace Quorvel
