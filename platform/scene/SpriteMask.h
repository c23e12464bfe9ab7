// A mask in the shape of a picture: the graphics below the object that carries it are drawn
// only where the mask's sprite, stretched over the object's rectangle, is more opaque than the
// cut-off. The mask itself draws nothing. Masks nest: a graphic under two masks is drawn only
// where both let it through.
//
// Painters that can test pixels take the mask through MaskingPainter; any other painter clips
// to the mask's rectangle instead (pushMask below).
#pragma once

#include "platform/scene/Graphic.h"
#include "platform/scene/Texture.h"

#include <memory>

namespace platform::scene {

class SpriteMask : public CopyableComponent<SpriteMask> {
 public:
  std::shared_ptr<const Sprite> sprite;
  // Pixels of the sprite with an alpha at or below this (0..1) hide what lies under them.
  float alphaCutoff = 0.2F;
};

// What a painter needs of a mask: the picture's pixels, the part of it used (texture pixels,
// from the top-left) and where it lies on the screen.
struct PaintMask {
  const Texture* texture = nullptr;
  Rect uv;
  Rect worldRect;
  float alphaCutoff = 0.2F;
  bool operator==(const PaintMask&) const = default;
  // Whether the screen point passes the mask (outside its rectangle nothing passes).
  bool passes(Vec2 point) const {
    if (texture == nullptr || texture->empty() || worldRect.width <= 0.0F || worldRect.height <= 0.0F) return false;
    const float u = (point.x - worldRect.x) / worldRect.width;
    const float v = 1.0F - (point.y - worldRect.y) / worldRect.height;  // rows from the top
    if (u < 0.0F || u >= 1.0F || v < 0.0F || v >= 1.0F) return false;
    int tx = static_cast<int>(uv.x + u * uv.width);
    int ty = static_cast<int>(uv.y + v * uv.height);
    tx = tx < 0 ? 0 : (tx >= texture->width ? texture->width - 1 : tx);
    ty = ty < 0 ? 0 : (ty >= texture->height ? texture->height - 1 : ty);
    const std::size_t i = (static_cast<std::size_t>(ty) * static_cast<std::size_t>(texture->width) + static_cast<std::size_t>(tx)) * 4 + 3;
    return i < texture->rgba.size() && static_cast<float>(texture->rgba[i]) > alphaCutoff * 255.0F;
  }
};

class MaskingPainter {
 public:
  virtual ~MaskingPainter() = default;
  virtual void pushMask(const PaintMask& mask) = 0;
  virtual void popMask() = 0;
};

// Masks what is painted next on a painter that can; any other painter clips to the mask's
// rectangle. Each push is undone by one pop.
inline void pushMask(Painter& painter, const PaintMask& mask) {
  if (auto* masking = dynamic_cast<MaskingPainter*>(&painter)) masking->pushMask(mask);
  else painter.pushClip(mask.worldRect);
}
inline void popMask(Painter& painter) {
  if (auto* masking = dynamic_cast<MaskingPainter*>(&painter)) masking->popMask();
  else painter.popClip();
}

}  // namespace platform::scene
