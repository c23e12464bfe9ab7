// A blur of what is already painted under a rectangle, as a frosted bar over scrolling content
// draws it: an image whose material is the backdrop blur first blurs the pixels below it, then
// paints itself over them. Each pixel becomes the even average of the square of pixels within
// the radius round it, taken only from inside the rectangle, so the result depends on nothing
// outside it.
//
// Painters that can read back what they painted take it through BlurringPainter:
//
//   image.material = backdropBlurMaterial(12.0F);   // the image blurs what lies below it
//   blurBelow(painter, corners, 12);                // nothing on a painter that cannot
#pragma once

#include "platform/scene/Graphic.h"
#include "platform/scene/Renderer.h"

#include <array>
#include <memory>
#include <string_view>

namespace platform::scene {

// The shader a backdrop blur material names, and its radius value (frame pixels).
inline constexpr std::string_view kBackdropBlurShader = "UI/BackdropBlur";
inline constexpr std::string_view kBackdropBlurRadius = "_Radius";

inline MaterialRef backdropBlurMaterial(float radius) {
  auto material = std::make_shared<Material>();
  material->name = "BackdropBlur";
  material->shader = std::make_shared<const Shader>(Shader{std::string(kBackdropBlurShader)});
  material->floats[std::string(kBackdropBlurRadius)] = radius;
  return material;
}

// The blur radius of a backdrop blur material; 0 for any other material or none.
inline int backdropBlurRadius(const MaterialRef& material) {
  if (material == nullptr || material->shader == nullptr || material->shader->name != kBackdropBlurShader) return 0;
  const auto it = material->floats.find(kBackdropBlurRadius);
  return it != material->floats.end() && it->second > 0.0F ? static_cast<int>(it->second + 0.5F) : 0;
}

class BlurringPainter {
 public:
  virtual ~BlurringPainter() = default;
  // Blurs the pixels under the axis-aligned bounds of the quad (inside the clip).
  virtual void blurBelow(const std::array<Vec2, 4>& corners, int radius) = 0;
};

inline void blurBelow(Painter& painter, const std::array<Vec2, 4>& corners, int radius) {
  if (radius <= 0) return;
  if (auto* blurring = dynamic_cast<BlurringPainter*>(&painter)) blurring->blurBelow(corners, radius);
}

}  // namespace platform::scene
