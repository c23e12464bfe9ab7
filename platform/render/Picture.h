// Pictures from PNG or JPEG bytes or files, decoded through SDL2_image into RGBA textures, at
// once or when their pixels are first read. Corrupt or unreadable data gives no texture (or, found
// at the deferred decode, transparent pixels) and a logged error naming the picture.
//
// Every picture is measured by its header before anything is decoded: one whose PNG image header
// or JPEG frame header is missing, or names a size over the bound below, is refused with its
// reason in the log and costs no more memory than its bytes.
#pragma once

#include "platform/scene/Texture.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::render {

// The largest picture decoded: 4096 x 4096 pixels in all (64 MB as RGBA), no side over 8192.
inline constexpr std::int64_t kMaxPicturePixels = 4096LL * 4096LL;
inline constexpr int kMaxPictureSide = 8192;

struct PictureSize {
  int width = 0;
  int height = 0;
  std::int64_t pixels() const { return static_cast<std::int64_t>(width) * height; }
};

// Whether the bytes begin as a PNG or a JPEG file does. Nothing else is decoded: the image library
// would also guess other formats from the bytes.
bool hasPictureSignature(std::span<const std::uint8_t> bytes);

// The size a PNG's image header or a JPEG's frame header declares, read from the header alone as
// the decoder will read it; nothing (and the reason in error) when the bytes hold no such header.
std::optional<PictureSize> readPictureSize(std::span<const std::uint8_t> bytes, std::string& error);

// Whether a picture of this size may be decoded; the reason in error when not.
bool withinPictureBound(PictureSize size, std::string& error);

scene::TextureRef decodePicture(std::span<const std::uint8_t> bytes, const std::string& name);

// A picture whose size is read from its header now and whose pixels are decoded from the bytes
// (kept until then) the first time anything reads them; the pixels are those decodePicture gives.
// None, logged, when the header is missing or over the bound. Pixels that then do not decode
// read as transparent (scene::TexturePixels::failed()), with the reason logged, and onFailure
// runs, once; it also runs when no picture is made.
scene::TextureRef deferPicture(std::vector<std::uint8_t> bytes, const std::string& name,
                               std::function<void()> onFailure = {});

// For measurements: decode deferred pictures at once, as the reader once did (false by default),
// and how many pictures were deferred and how many of them decoded later, so far.
void setDecodePicturesAtOnce(bool atOnce);
bool decodePicturesAtOnce();
std::size_t picturesDeferred();
std::size_t picturesDecodedLater();
scene::TextureRef loadPicture(const std::filesystem::path& file);

}  // namespace platform::render
