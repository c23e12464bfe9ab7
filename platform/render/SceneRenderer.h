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
  bool operator==(const DrawEntry&) const = default;
};

struct DrawStep;

// The draw list of one screen, frame after frame, without walking the whole tree each time:
// the walk's steps (which objects, canvases, groups, masks and graphics are switched on, in
// which order) are kept while the tree's make-up stands (SceneObject::structureRevision), and
// only replayed, reading places, sizes, fades, orders and pictures as they are now. The list is
// the one SceneRenderer::drawList gives. Builds that check it (QUORVEL_CHECK_KEPT_DRAW_LIST)
// compare it with a fresh walk every time and stop at the first difference.
class KeptDrawList {
 public:
  KeptDrawList();
  ~KeptDrawList();
  KeptDrawList(const KeptDrawList&) = delete;
  KeptDrawList& operator=(const KeptDrawList&) = delete;
  // The screen's draw list as it stands; valid until the next call.
  const std::vector<DrawEntry>& list(scene::SceneObject& root);
  // How many times the tree was walked (not only replayed) so far.
  std::uint64_t walks() const { return m_walks; }
  // Whether each list is checked against a fresh walk.
  static void setChecked(bool checked) { s_checked = checked; }
  static bool checked() { return s_checked; }

 private:
  const scene::SceneObject* m_root = nullptr;
  std::uint64_t m_revision = 0;
  std::vector<DrawStep> m_steps;
  std::vector<DrawEntry> m_list;
  std::uint64_t m_walks = 0;
  static bool s_checked;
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
