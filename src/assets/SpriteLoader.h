// A per-owner sprite loading handle: it remembers the name of every sprite its owner loaded so
// that the owner can unload them all at once, and goes back to the reference pool when the
// owner lets go of it.
#pragma once

#include "platform/framework/ReferencePool.h"

#include <string>
#include <vector>

namespace Quorvel {

class SpriteLoader : public platform::Reference {
 public:
  // A handle from the reference pool (the caller owns it: wrap it in a platform::Ref), with an empty list of loaded sprites. Never fails.
  static SpriteLoader* Create();

  // Remembers a sprite loaded for the owner (released with the handle).
  void AddLoadedSprite(const std::string& assetName);
  // Unloads every remembered sprite, one call per name, then empties the list.
  void ReleaseAllSprite();
  const std::vector<std::string>& LoadedSprites() const;

  void Clear() override;

 private:
  std::vector<std::string> m_LoadedSprites;
};

}  // namespace Quorvel
