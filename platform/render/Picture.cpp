/*
 * Turns PNG and JPEG bytes into tightly packed RGBA textures in two stages: a header check that
 * needs no image library, then the decode through SDL2_image. Both the immediate and the deferred
 * way go through the same check and the same decoder, so they accept the same pictures and log the
 * same reasons. The size found by the check is carried into the decode, which refuses a picture
 * that comes out at another size. A file-wide switch makes the deferred way decode at once, and
 * two counters record how deferral is used.
 */
#include "platform/render/Picture.h"

#include "platform/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <functional>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

namespace platform::render {

namespace {
constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kJpeg[3] = {0xFF, 0xD8, 0xFF};

void ensureImageCodecs() {
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would not fit
// after shifting by 24. The bytes 00 00 04 00 give 4 << 8 = 1024.
std::uint32_t bigEndian32(const std::uint8_t* at) {
  return (static_cast<std::uint32_t>(at[0]) << 24U) | (static_cast<std::uint32_t>(at[1]) << 16U) |
         (static_cast<std::uint32_t>(at[2]) << 8U) | static_cast<std::uint32_t>(at[3]);
}
}  // namespace

bool hasPictureSignature(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= sizeof(kPng) && std::memcmp(bytes.data(), kPng, sizeof(kPng)) == 0) return true;
  return bytes.size() >= sizeof(kJpeg) && std::memcmp(bytes.data(), kJpeg, sizeof(kJpeg)) == 0;
}

std::optional<PictureSize> readPictureSize(std::span<const std::uint8_t> bytes, std::string& error) {
  if (!hasPictureSignature(bytes)) {
    error = "it is no PNG or JPEG picture";
    return std::nullopt;
  }
  // The signature has already matched, so the first byte alone tells the formats apart: 0x89 for
  // PNG, 0xFF for JPEG.
  if (bytes[0] == kPng[0]) {
    // The image header is the first chunk of every PNG file: length 13, "IHDR", width, height.
    static constexpr std::uint8_t kHeader[8] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // 24 bytes are needed: 8 of signature, 8 of chunk length and type, and 4 each for width and
    // height, which start at offsets 16 and 20.
    if (bytes.size() < 8 + 8 + 8 || std::memcmp(bytes.data() + 8, kHeader, sizeof(kHeader)) != 0) {
      error = "it has no PNG image header";
      return std::nullopt;
    }
    const std::uint32_t width = bigEndian32(bytes.data() + 16);
    const std::uint32_t height = bigEndian32(bytes.data() + 20);
    // The upper limit keeps the casts to int below from turning a large unsigned value negative.
    if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) {
      error = "its PNG image header names no size";
      return std::nullopt;
    }
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
  }
  // A JPEG's size is in its frame header (SOFn), among the segments that come before the scan
  // data. The markers are found as the JPEG library finds them: bytes before a marker's 0xFF and
  // fill bytes 0xFF are passed over, and a stuffed 0xFF 0x00 is no marker.
  std::size_t at = 2;
  const std::size_t n = bytes.size();
  // Each pass returns or moves past at least one marker, so the loop ends. A segment length may
  // carry the position beyond the end; both scans then stop at once and the test after them
  // reports the missing header.
  for (;;) {
    while (at < n && bytes[at] != 0xFF) ++at;
    while (at < n && bytes[at] == 0xFF) ++at;
    if (at >= n) {
      error = "it has no JPEG frame header";
      return std::nullopt;
    }
    const std::uint8_t marker = bytes[at++];
    // These markers have no length field, so reading one would take unrelated bytes for a length
    // and lose the place.
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no segment
    if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) {
      error = "it has no JPEG frame header before its data";
      return std::nullopt;
    }
    // The position was below n before it was advanced by one, so this subtraction cannot wrap.
    if (n - at < 2) {
      error = "it has no JPEG frame header";
      return std::nullopt;
    }
    const std::size_t length = (static_cast<std::size_t>(bytes[at]) << 8U) | bytes[at + 1];
    // C4, C8 and CC lie within the SOF range but are no frame headers; C4, for one, holds Huffman
    // tables.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    // The length counts its own two bytes, so less than 2 is impossible. A frame header needs 8
    // with its component count, and the reads below reach offset 6, hence 7 bytes present.
    if (length < 2 || (frame && (length < 8 || n - at < 7))) {
      error = "its JPEG header is cut";
      return std::nullopt;
    }
    if (frame) {
      // After the length come one byte of precision, then height before width. For 00 11 08 01 E0
      // 02 80 the height is 0x01E0 = 480 and the width 0x0280 = 640.
      const int height = (bytes[at + 3] << 8) | bytes[at + 4];
      const int width = (bytes[at + 5] << 8) | bytes[at + 6];
      if (width == 0 || height == 0) {
        error = "its JPEG frame header names no size";
        return std::nullopt;
      }
      return PictureSize{width, height};
    }
    // The position is at the length field, which counts itself, so this lands just after the
    // segment: from 4, a length of 16 leads to 20.
    at += length;
  }
}

// Both limits must hold: 8192 x 2048 is exactly the permitted pixel count and passes, 8192 x 2049
// does not. The error is written only on refusal.
bool withinPictureBound(PictureSize size, std::string& error) {
  if (size.width > 0 && size.height > 0 && size.width <= kMaxPictureSide && size.height <= kMaxPictureSide &&
      size.pixels() <= kMaxPicturePixels)
    return true;
  error = "it is " + std::to_string(size.width) + " x " + std::to_string(size.height) +
          " pixels, over the 4096 x 4096 (and 8192 a side) a picture may have";
  return false;
}

namespace {
bool s_decodePicturesAtOnce = false;
std::size_t s_picturesDeferred = 0;
std::size_t s_picturesDecodedLater = 0;

// The size of the bytes' picture when it may be decoded; nothing, logged, when not.
std::optional<PictureSize> checkedPictureSize(std::span<const std::uint8_t> bytes, const std::string& name) {
  if (bytes.empty()) {
    log::error("picture: " + name + " is empty");
    return std::nullopt;
  }
  // SDL takes the length of a memory block as an int, so a larger one could not be handed over in
  // decodePixels.
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    log::error("picture: " + name + " is too large");
    return std::nullopt;
  }
  std::string why;
  const std::optional<PictureSize> size = readPictureSize(bytes, why);
  if (!size || !withinPictureBound(*size, why)) {
    log::error("picture: " + name + " is refused: " + why);
    return std::nullopt;
  }
  return size;
}

// Decodes the bytes of a picture of the checked size into RGBA pixels; false, logged, when they
// do not decode to that size.
bool decodePixels(std::span<const std::uint8_t> bytes, const std::string& name, PictureSize size,
                  std::vector<std::uint8_t>& pixels) {
  ensureImageCodecs();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (rw == nullptr) {
    log::error("picture: cannot read " + name + ": " + SDL_GetError());
    return false;
  }
  // The format's own loader: the library's general one would still guess other formats (an SVG
  // behind a JPEG's first bytes) when the named one does not take the bytes.
  SDL_Surface* decoded = bytes[0] == kPng[0] ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
  // The format loaders leave the stream open, so it is closed here, before the result is tested,
  // for success and failure alike.
  SDL_RWclose(rw);
  if (decoded == nullptr) {
    log::error("picture: cannot decode " + name + ": " + IMG_GetError());
    return false;
  }
  // A deferred texture has already announced the header's size and byte length, so pixels of any
  // other size must not be stored in it.
  if (decoded->w != size.width || decoded->h != size.height) {
    SDL_FreeSurface(decoded);
    log::error("picture: cannot decode " + name + ": it is not the size its header names");
    return false;
  }
  if (decoded->w <= 0 || decoded->h <= 0) {
    SDL_FreeSurface(decoded);
    log::error("picture: cannot decode " + name + ": it has no pixels");
    return false;
  }
  const std::size_t width = static_cast<std::size_t>(decoded->w);
  const std::size_t rowBytes = width * 4;
  // Opaque RGB rows (what a PNG or JPEG without alpha decodes to) are widened here in one pass,
  // each pixel as its three bytes and an opaque alpha, as the general conversion below gives them.
  if (decoded->format->format == SDL_PIXELFORMAT_RGB24 && SDL_LockSurface(decoded) == 0) {
    pixels.resize(rowBytes * static_cast<std::size_t>(decoded->h));
    const auto* src = static_cast<const std::uint8_t*>(decoded->pixels);
    std::uint8_t* out = pixels.data();
    for (int row = 0; row < decoded->h; ++row) {
      // Rows may be padded, so each starts from the pitch: 5 RGB pixels take 15 bytes but may sit
      // 16 apart. The output has no padding and simply runs on.
      const std::uint8_t* in = src + static_cast<std::ptrdiff_t>(row) * decoded->pitch;
      for (std::size_t x = 0; x < width; ++x, in += 3, out += 4) {
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
        out[3] = 0xFF;
      }
    }
    SDL_UnlockSurface(decoded);
    SDL_FreeSurface(decoded);
    return true;
  }
  // RGBA32 names the byte order in memory, R, G, B, A, whatever the machine's endianness. Palette,
  // grey and alpha pictures come this way, as does an RGB one that could not be locked.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (rgba == nullptr || rgba->w <= 0 || rgba->h <= 0) {
    if (rgba != nullptr) SDL_FreeSurface(rgba);
    log::error("picture: cannot convert " + name + ": " + SDL_GetError());
    return false;
  }
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  // Without padding the whole block is copied at once; otherwise row by row, leaving the padding
  // behind.
  if (static_cast<std::size_t>(rgba->pitch) == rowBytes) {
    pixels.assign(src, src + rowBytes * static_cast<std::size_t>(rgba->h));
  } else {
    pixels.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    for (int row = 0; row < rgba->h; ++row)
      std::memcpy(pixels.data() + rowBytes * static_cast<std::size_t>(row),
                  src + static_cast<std::ptrdiff_t>(row) * rgba->pitch, rowBytes);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}
}  // namespace

scene::TextureRef decodePicture(std::span<const std::uint8_t> bytes, const std::string& name) {
  const std::optional<PictureSize> size = checkedPictureSize(bytes, name);
  if (!size) return nullptr;
  auto texture = std::make_shared<scene::Texture>();
  if (!decodePixels(bytes, name, *size, texture->rgba.bytes())) return nullptr;
  texture->width = size->width;
  texture->height = size->height;
  texture->name = name;
  return texture;
}

scene::TextureRef deferPicture(std::vector<std::uint8_t> bytes, const std::string& name,
                               std::function<void()> onFailure) {
  // The switch is read at each call, so changing it does not affect textures already deferred.
  if (s_decodePicturesAtOnce) {
    scene::TextureRef texture = decodePicture(bytes, name);
    if (texture == nullptr && onFailure) onFailure();
    return texture;
  }
  const std::optional<PictureSize> size = checkedPictureSize(bytes, name);
  if (!size) {
    if (onFailure) onFailure();
    return nullptr;
  }
  auto texture = std::make_shared<scene::Texture>();
  texture->width = size->width;
  texture->height = size->height;
  texture->name = name;
  const std::size_t length = static_cast<std::size_t>(size->pixels()) * 4;
  // The closure owns the encoded bytes, since the caller's are moved into it, and holds its own
  // name, size and callback for a decode that may come long after this call.
  texture->rgba = scene::TexturePixels::later(
      length, [bytes = std::move(bytes), name, size = *size, onFailure = std::move(onFailure)](
                  std::vector<std::uint8_t>& pixels) {
        // Counted before decoding, so failed attempts are included.
        ++s_picturesDecodedLater;
        if (decodePixels(bytes, name, size, pixels)) return true;
        if (onFailure) onFailure();
        return false;
      });
  ++s_picturesDeferred;
  return texture;
}

void setDecodePicturesAtOnce(bool atOnce) { s_decodePicturesAtOnce = atOnce; }
bool decodePicturesAtOnce() { return s_decodePicturesAtOnce; }
std::size_t picturesDeferred() { return s_picturesDeferred; }
std::size_t picturesDecodedLater() { return s_picturesDecodedLater; }

scene::TextureRef loadPicture(const std::filesystem::path& file) {
  // Binary mode matters: newline translation on some platforms would alter the signature and the
  // compressed data.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log::error("picture: cannot open " + file.string());
    return nullptr;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    log::error("picture: cannot read " + file.string());
    return nullptr;
  }
  return decodePicture(bytes, file.string());
}

}  // namespace platform::render
