// A colour treatment of what is already painted, as an image effect over the screen applies
// it: brightness scales each colour, saturation moves it away from (above 1) or toward (below
// 1) its grey, contrast away from or toward mid grey; strength mixes the treated colour over the
// untreated one (0 leaves it, 1 replaces it). All at 1 leave the pixels as they are.
//
// Painters that can read back what they painted take it through AdjustingPainter:
//
//   ColorAdjust adjust;
//   adjust.saturation = 0.0F;                    // grey
//   adjustColors(painter, corners, adjust);      // nothing on a painter that cannot
#pragma once

#include "platform/scene/Graphic.h"

#include <algorithm>
#include <array>

namespace platform::scene {

struct ColorAdjust {
  float brightness = 1.0F;
  float saturation = 1.0F;
  float contrast = 1.0F;
  float strength = 1.0F;

  bool identity() const {
    return strength <= 0.0F || (brightness == 1.0F && saturation == 1.0F && contrast == 1.0F);
  }
  // The treated colour of one pixel (channels 0..1; alpha stays).
  Color apply(Color c) const {
    const float k = std::clamp(strength, 0.0F, 1.0F);
    const float grey = (0.2125F * c.r + 0.7154F * c.g + 0.0721F * c.b) * brightness;
    const auto treat = [&](float v) {
      const float saturated = grey + (v * brightness - grey) * saturation;
      return std::clamp(0.5F + (saturated - 0.5F) * contrast, 0.0F, 1.0F);
    };
    const auto mix = [k](float from, float to) { return from + (to - from) * k; };
    return {mix(c.r, treat(c.r)), mix(c.g, treat(c.g)), mix(c.b, treat(c.b)), c.a};
  }
};

// A painter that can also treat the colours it has already painted under a quad (inside its
// clip).
class AdjustingPainter {
 public:
  virtual ~AdjustingPainter() = default;
  virtual void adjustColors(const std::array<Vec2, 4>& corners, const ColorAdjust& adjust) = 0;
};

// Treats the pixels under a quad when the painter can; a painter that only records or measures
// calls and cannot treat pixels is passed by.
inline void adjustColors(Painter& painter, const std::array<Vec2, 4>& corners, const ColorAdjust& adjust) {
  if (auto* adjusting = dynamic_cast<AdjustingPainter*>(&painter)) adjusting->adjustColors(corners, adjust);
}

}  // namespace platform::scene
