// Draws a screen: every active, enabled graphic in drawing order (the sorting order of its
// canvas, then hierarchy order), clipped by the rect masks above it and faded by its canvas
// groups.
#pragma once

#include "platform/render/SoftwarePainter.h"
#include "platform/scene/SpriteMask.h"
#include "platform/scene/SceneObject.h"

#include <cstdint>
#include <vector>

namespace platform::render {

struct DrawEntry {
  const scene::Graphic* graphic = nullptr;
  int sortingOrder = 0;
  std::size_t hierarchyIndex = 0;
  bool clipped = false;
  scene::Rect clip;
  // The sprite masks above the graphic, outermost first.
  std::vector<scene::PaintMask> masks;
  float alpha = 1.0F;
};

class SceneRenderer {
 public:
  // The graphics of the screen in the order they are drawn (last on top).
  static std::vector<DrawEntry> drawList(scene::SceneObject& root);
  // Paints the screen into a frame cleared to the background colour.
  static void render(scene::SceneObject& root, Frame& frame, scene::Color background = scene::Color::black());
  // Hands every painter call of the screen, in drawing order, to a painter (render paints
  // these onto the cleared frame).
  static void paint(scene::SceneObject& root, scene::Painter& painter);
  // The same for a draw list made of the screen as it stands, and for one entry of it.
  static void paint(const std::vector<DrawEntry>& list, scene::Painter& painter);
  static void paintEntry(const DrawEntry& entry, scene::Painter& painter);
  // A digest of everything render would paint (every shape, picture, colour, clip and fade), at
  // a small part of the cost of painting: two screens with equal signatures paint the same
  // pixels.
  static std::uint64_t signature(scene::SceneObject& root, scene::Color background = scene::Color::black());
  // The topmost graphic that is a raycast target under a screen point (pointer events go there),
  // honouring masks and canvas groups that do not block raycasts.
  static const scene::Graphic* hit(scene::SceneObject& root, scene::Vec2 screenPoint);
};

}  // namespace platform::render
