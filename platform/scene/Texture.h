// A picture in memory: 8-bit RGBA pixels, row by row from the top.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::scene {

struct Texture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
  std::string name;                // where it came from, for logs

  bool empty() const { return width <= 0 || height <= 0; }
};

using TextureRef = std::shared_ptr<const Texture>;

// A rectangle of a texture shown as an image: the whole texture or a region of an atlas (x, y:
// its top-left corner in texture pixels), with optional nine-slice borders (pixels from left,
// bottom, right, top).
struct Sprite {
  TextureRef texture;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int borderLeft = 0;
  int borderBottom = 0;
  int borderRight = 0;
  int borderTop = 0;
  std::string name;

  static std::shared_ptr<const Sprite> whole(TextureRef texture, std::string name = {});
};

using SpriteRef = std::shared_ptr<const Sprite>;

inline std::shared_ptr<const Sprite> Sprite::whole(TextureRef texture, std::string spriteName) {
  auto s = std::make_shared<Sprite>();
  s->width = texture ? texture->width : 0;
  s->height = texture ? texture->height : 0;
  s->texture = std::move(texture);
  s->name = std::move(spriteName);
  return s;
}

}  // namespace platform::scene
