// Pictures from PNG or JPEG bytes or files, decoded through SDL2_image into RGBA textures.
// Corrupt or unreadable data gives no texture and a logged error naming the picture.
#pragma once

#include "platform/scene/Texture.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace platform::render {

// Whether the bytes begin as a PNG or a JPEG file does. Nothing else is decoded: the image library
// would also guess other formats from the bytes.
bool hasPictureSignature(std::span<const std::uint8_t> bytes);

scene::TextureRef decodePicture(std::span<const std::uint8_t> bytes, const std::string& name);
scene::TextureRef loadPicture(const std::filesystem::path& file);

}  // namespace platform::render
