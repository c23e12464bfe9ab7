// PNG encoding of an in-memory picture.
#pragma once

#include "platform/scene/Texture.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::scene {

// The PNG file bytes of the texture; none for an empty or inconsistent texture or when the
// encoder fails (logged).
std::optional<std::vector<std::uint8_t>> encodePng(const Texture& texture);

}  // namespace platform::scene
