/*
 * Keeps the two lookups in function-local statics and runs the stored one on each request. No
 * cache pointer is held here, so answers may differ between calls, and they are null until
 * SetLookup has stored a lookup.
 */
#include "ui/AssetCaches.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

namespace {

std::function<ISpriteAtlasCache*()>& spriteLookup() {
  static std::function<ISpriteAtlasCache*()> lookup;
  return lookup;
}

std::function<ITextureCache*()>& textureLookup() {
  static std::function<ITextureCache*()> lookup;
  return lookup;
}

}  // namespace

void AssetCaches::SetLookup(std::function<ISpriteAtlasCache*()> sprites, std::function<ITextureCache*()> textures) {
  QV_HOOK(sprites, textures);
  spriteLookup() = std::move(sprites);
  textureLookup() = std::move(textures);
}

ISpriteAtlasCache* AssetCaches::Sprites() {
  QV_HOOK();
  return spriteLookup() ? spriteLookup()() : nullptr;
}

ITextureCache* AssetCaches::Textures() {
  QV_HOOK();
  return textureLookup() ? textureLookup()() : nullptr;
}

}  // namespace Quorvel
