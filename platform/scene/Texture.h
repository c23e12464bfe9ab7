// A picture in memory: 8-bit RGBA pixels, row by row from the top.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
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

// The texture a sprite shows: either at hand, or a picture of known size that is decoded the
// first time something reads its pixels (an atlas of the package is decoded only when one of its
// sprites is drawn, not when a layout names it). Reads like a TextureRef:
//
//   SpriteTexture later = SpriteTexture::deferred(512, 256, [] { return decodeTheAtlas(); });
//   if (later) ...                 // a picture is there (or will be): nothing is decoded
//   painter.drawTexture(*later);   // decoded now, once, for every sprite that shares it
//
// A deferred picture that fails to decode, or comes out another size than it said, reads as an
// empty texture, which draws nothing (the decoder says why in the log).
class SpriteTexture {
 public:
  SpriteTexture() = default;
  SpriteTexture(std::nullptr_t) {}                                  // NOLINT(google-explicit-constructor)
  SpriteTexture(TextureRef texture) : m_texture(std::move(texture)) {}  // NOLINT(google-explicit-constructor)
  template <typename T>
  SpriteTexture(std::shared_ptr<T> texture) : m_texture(std::move(texture)) {}  // NOLINT(google-explicit-constructor)

  static SpriteTexture deferred(int width, int height, std::function<TextureRef()> decode) {
    SpriteTexture t;
    t.m_later = std::make_shared<Later>();
    t.m_later->width = width;
    t.m_later->height = height;
    t.m_later->decode = std::move(decode);
    return t;
  }

  // The picture, decoded first if it is deferred; null when there is none.
  const Texture* get() const { return resolved().get(); }
  const Texture& operator*() const { return *get(); }
  const Texture* operator->() const { return get(); }
  operator TextureRef() const { return resolved(); }  // NOLINT(google-explicit-constructor)

  // Whether there is a picture, without decoding one that is deferred.
  explicit operator bool() const { return m_texture != nullptr || m_later != nullptr; }
  // Its size and whether it is empty, without decoding one that is deferred.
  // (Once a deferred picture is decoded, these are the decoded picture's.)
  int width() const {
    if (m_later) return m_later->done ? m_later->texture->width : m_later->width;
    return m_texture ? m_texture->width : 0;
  }
  int height() const {
    if (m_later) return m_later->done ? m_later->texture->height : m_later->height;
    return m_texture ? m_texture->height : 0;
  }
  bool empty() const { return width() <= 0 || height() <= 0; }
  // False only for a deferred picture that has not been decoded yet.
  bool decoded() const { return !m_later || m_later->done; }

  void reset() {
    m_texture.reset();
    m_later.reset();
  }

  friend bool operator==(const SpriteTexture& a, std::nullptr_t) { return !a; }
  friend bool operator==(const SpriteTexture& a, const SpriteTexture& b) {
    if (a.m_later || b.m_later) return a.m_later == b.m_later;
    return a.m_texture == b.m_texture;
  }
  friend bool operator==(const SpriteTexture& a, const TextureRef& b) { return a.get() == b.get(); }

 private:
  struct Later {
    int width = 0;
    int height = 0;
    std::function<TextureRef()> decode;
    TextureRef texture;
    bool done = false;
  };

  const TextureRef& resolved() const {
    if (!m_later) return m_texture;
    if (!m_later->done) {
      m_later->done = true;
      TextureRef picture = m_later->decode ? m_later->decode() : nullptr;
      m_later->decode = nullptr;
      if (!picture || picture->width != m_later->width || picture->height != m_later->height)
        picture = std::make_shared<const Texture>();
      m_later->texture = std::move(picture);
    }
    return m_later->texture;
  }

  TextureRef m_texture;
  std::shared_ptr<Later> m_later;
};

// A rectangle of a texture shown as an image: the whole texture or a region of an atlas (x, y:
// its top-left corner in texture pixels), with optional nine-slice borders (pixels from left,
// bottom, right, top).
struct Sprite {
  SpriteTexture texture;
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
