/*
 * Hit tests a screen point by taking it back into the rectangle's local space.
 */
#include "platform/scene/Graphic.h"

namespace platform::scene {

bool Graphic::hitTest(Vec2 screenPoint) const {
  const Affine toLocal = object().rect().localToWorld().inverse();
  return object().rect().rect().contains(toLocal.apply(screenPoint));
}

}  // namespace platform::scene
