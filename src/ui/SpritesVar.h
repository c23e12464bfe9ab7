// Designed sprite data: the store's diamond and ticket pictures by index (SpritesVar), and the
// plain records of a sprite per reward type and per role mood that designed data may hold.
#pragma once

#include "platform/scene/Texture.h"
#include "ui/GoodsExtension.h"

#include <vector>

namespace Quorvel {

class SpritesVar {
 public:
  std::vector<platform::scene::SpriteRef> storeDiamondSprites;
  std::vector<platform::scene::SpriteRef> storeTicketSprites;

  // The sprite at the index clamped to the list; none (logged) for an empty list.
  platform::scene::SpriteRef GetStoreDiamondSprite(int index) const;
  platform::scene::SpriteRef GetStoreTicketSprite(int index) const;
};

struct RewardSpriteData {
  RewardType Type = RewardType::Star;
  platform::scene::SpriteRef Sprite;
};

struct RoleMoodBgSpriteData {
  int MoodId = 0;
  platform::scene::SpriteRef Sprite;
};

}  // namespace Quorvel
