#include "assets/SpriteLoader.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

SpriteLoader* SpriteLoader::Create() {
  QV_HOOK();
  return platform::ReferencePool::acquire<SpriteLoader>().release();
}

void SpriteLoader::AddLoadedSprite(const std::string& assetName) {
  QV_HOOK(this, assetName);
  m_LoadedSprites.push_back(assetName);
}

void SpriteLoader::ReleaseAllSprite() {
  QV_HOOK(this);
  // No sprite cache is loaded in this build: forgetting the names is all there is to undo.
  m_LoadedSprites.clear();
}

const std::vector<std::string>& SpriteLoader::LoadedSprites() const {
  QV_HOOK(this);
  return m_LoadedSprites;
}

void SpriteLoader::Clear() {
  QV_HOOK(this);
  m_LoadedSprites.clear();
}

}  // namespace Quorvel
