// A picture in memory: 8-bit RGBA pixels, row by row from the top.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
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

// The pixels of a texture: width * height * 4 bytes, either at hand or decoded from a picture's
// encoded bytes the first time anything reads them. Every reader and writer goes through bytes()
// (the vector-like members below call it), so a deferred picture costs only its encoded bytes
// until it is first drawn or read:
//
//   texture->rgba = TexturePixels::later(w * h * 4, [bytes](auto& out) { return decode(bytes, out); });
//   texture->rgba.decoded();      // false: nothing read yet
//   texture->rgba[0];             // decoded now, once
//
// A deferred decode that fails, or gives another number of bytes than it said, leaves that many
// transparent (zero) bytes, so readers that index by width and height stay inside the buffer; the
// decoder says why in the log, and failed() tells it apart from a picture that is transparent.
// Like the rest of the scene, a texture is read from one thread.
class TexturePixels {
 public:
  using Bytes = std::vector<std::uint8_t>;
  using value_type = std::uint8_t;
  using size_type = std::size_t;
  using iterator = Bytes::iterator;
  using const_iterator = Bytes::const_iterator;
  // Fills pixels with exactly the promised number of bytes; false when the picture does not decode.
  using Decode = std::function<bool(Bytes& pixels)>;

  TexturePixels() = default;
  TexturePixels(Bytes pixels) : m_pixels(std::move(pixels)) {}  // NOLINT(google-explicit-constructor)
  TexturePixels(std::initializer_list<std::uint8_t> pixels) : m_pixels(pixels) {}
  TexturePixels(const TexturePixels& other) : m_pixels(other.bytes()), m_failed(other.m_failed) {}
  TexturePixels(TexturePixels&&) noexcept = default;
  TexturePixels& operator=(const TexturePixels& other) {
    if (this != &other) {
      Bytes copy = other.bytes();
      m_later.reset();
      m_pixels = std::move(copy);
      m_failed = other.m_failed;
    }
    return *this;
  }
  TexturePixels& operator=(TexturePixels&&) noexcept = default;
  TexturePixels& operator=(Bytes pixels) {
    m_later.reset();
    m_failed = false;
    m_pixels = std::move(pixels);
    return *this;
  }
  TexturePixels& operator=(std::initializer_list<std::uint8_t> pixels) { return *this = Bytes(pixels); }
  ~TexturePixels() = default;

  // Pixels of size bytes that decode runs for when they are first read.
  static TexturePixels later(std::size_t size, Decode decode) {
    TexturePixels p;
    p.m_later = std::make_unique<Later>(Later{size, std::move(decode)});
    return p;
  }

  // The pixels, decoded first when they are deferred.
  const Bytes& bytes() const {
    if (m_later) decodeNow();
    return m_pixels;
  }
  Bytes& bytes() {
    if (m_later) decodeNow();
    return m_pixels;
  }
  operator const Bytes&() const { return bytes(); }  // NOLINT(google-explicit-constructor)

  // False only while deferred pixels have not been read; failed: they were read and did not decode.
  bool decoded() const { return m_later == nullptr; }
  bool failed() const { return m_failed; }

  std::size_t size() const { return bytes().size(); }
  bool empty() const { return bytes().empty(); }
  const std::uint8_t* data() const { return bytes().data(); }
  std::uint8_t* data() { return bytes().data(); }
  const std::uint8_t& operator[](std::size_t i) const { return bytes()[i]; }
  std::uint8_t& operator[](std::size_t i) { return bytes()[i]; }
  const_iterator begin() const { return bytes().begin(); }
  const_iterator end() const { return bytes().end(); }
  iterator begin() { return bytes().begin(); }
  iterator end() { return bytes().end(); }
  void resize(std::size_t n, std::uint8_t value = 0) { bytes().resize(n, value); }
  void clear() { *this = Bytes(); }
  template <typename... Args>
  void assign(Args&&... args) {
    bytes().assign(std::forward<Args>(args)...);
  }
  void assign(std::initializer_list<std::uint8_t> list) { bytes().assign(list); }
  template <typename... Args>
  iterator insert(const_iterator at, Args&&... args) {
    return bytes().insert(at, std::forward<Args>(args)...);
  }
  iterator insert(const_iterator at, std::initializer_list<std::uint8_t> list) { return bytes().insert(at, list); }

  friend bool operator==(const TexturePixels& a, const TexturePixels& b) { return a.bytes() == b.bytes(); }
  friend bool operator==(const TexturePixels& a, const Bytes& b) { return a.bytes() == b; }

 private:
  struct Later {
    std::size_t size = 0;
    Decode decode;
  };

  void decodeNow() const {
    std::unique_ptr<Later> later = std::move(m_later);  // once, also when the decode reads the pixels
    Bytes pixels;
    const bool ok = later->decode && later->decode(pixels) && pixels.size() == later->size;
    if (!ok) pixels.assign(later->size, 0);
    m_pixels = std::move(pixels);
    m_failed = !ok;
  }

  mutable Bytes m_pixels;
  mutable std::unique_ptr<Later> m_later;
  mutable bool m_failed = false;
};

struct Texture {
  int width = 0;
  int height = 0;
  TexturePixels rgba;  // width * height * 4 bytes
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
