// A picture in memory: 8-bit RGBA pixels, row by row from the top.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::scene {

// A number no other texture made in this run has: every texture made or copied gets a new one,
// so a drawing can tell two pictures apart even when one takes the other's place in memory.
class TextureSerial {
 public:
  TextureSerial() : m_value(next()) {}
  TextureSerial(const TextureSerial&) : m_value(next()) {}
  TextureSerial& operator=(const TextureSerial&) {
    m_value = next();
    return *this;
  }
  std::uint64_t value() const { return m_value; }

 private:
  static std::uint64_t next() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
  }
  std::uint64_t m_value;
};

struct Texture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
  std::string name;                // where it came from, for logs
  TextureSerial serial;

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
