// Colours to and from eight-digit hexadecimal text: red, green, blue, alpha ("FF8000FF").
#pragma once

#include "platform/scene/Math.h"

#include <optional>
#include <string>
#include <string_view>

namespace Quorvel {

class ColorUtility {
 public:
  // Each channel, clamped to 0..1, times 255, rounded half to even, as two upper-case digits.
  static std::string ColorToHex(const platform::scene::Color& color);
  // Reads the bytes at positions 0, 2, 4 and 6; none (with an error logged) for a text shorter
  // than eight characters or with a non-hexadecimal digit there.
  static std::optional<platform::scene::Color> HexToColor(std::string_view text);
};

}  // namespace Quorvel
