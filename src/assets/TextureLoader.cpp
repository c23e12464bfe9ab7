#include "assets/TextureLoader.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

TextureLoader* TextureLoader::Create() {
  QV_HOOK();
  return platform::ReferencePool::acquire<TextureLoader>().release();
}

void TextureLoader::AddDeliveredTexture(const std::string& cacheKey) {
  QV_HOOK(this, cacheKey);
  m_Delivered.push_back(cacheKey);
}

void TextureLoader::ReleaseAll() {
  QV_HOOK(this);
  // No texture cache is loaded in this build: forgetting the entries is all there is to undo.
  m_Delivered.clear();
  m_Pending.clear();
}

const std::vector<std::string>& TextureLoader::DeliveredTextures() const {
  QV_HOOK(this);
  return m_Delivered;
}

void TextureLoader::Clear() {
  QV_HOOK(this);
  m_Delivered.clear();
  m_Pending.clear();
}

}  // namespace Quorvel
