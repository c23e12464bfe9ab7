/*
 * Picks store pictures by index, turning an out-of-range index into the nearest end of the list.
 */
#include "ui/SpritesVar.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <algorithm>

namespace Quorvel {

namespace {

// The list must not be empty, since last would be -1 and clamp needs its lower bound not above the
// upper; both callers check first. With three sprites, index 7 gives 2 and -1 gives 0.
platform::scene::SpriteRef clampedAt(const std::vector<platform::scene::SpriteRef>& list, int index) {
  const int last = static_cast<int>(list.size()) - 1;
  return list[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

}  // namespace

platform::scene::SpriteRef SpritesVar::GetStoreDiamondSprite(int index) const {
  QV_HOOK(this, index);
  if (storeDiamondSprites.empty()) {
    platform::log::error("GetStoreDiamondSprite error Count < 1");
    return nullptr;
  }
  return clampedAt(storeDiamondSprites, index);
}

platform::scene::SpriteRef SpritesVar::GetStoreTicketSprite(int index) const {
  QV_HOOK(this, index);
  if (storeTicketSprites.empty()) {
    platform::log::error("storeTicketSprites error Count < 1");
    return nullptr;
  }
  return clampedAt(storeTicketSprites, index);
}

}  // namespace Quorvel
