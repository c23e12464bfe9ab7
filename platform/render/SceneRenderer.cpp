#include "platform/render/SceneRenderer.h"

#include "platform/scene/Canvas.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/RectMask.h"

#include <algorithm>

namespace platform::render {

using scene::Rect;
using scene::SceneObject;

namespace {

Rect intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0F, x1 - x0), std::max(0.0F, y1 - y0)};
}

void collect(SceneObject& object, std::vector<DrawEntry>& out, bool clipped, Rect clip) {
  if (!object.activeSelf()) return;
  if (const auto* mask = object.getComponent<scene::RectMask>(); mask != nullptr && mask->enabled()) {
    const Rect r = object.rect().worldRect();
    clip = clipped ? intersect(clip, r) : r;
    clipped = true;
  }
  for (scene::Graphic* g : object.getComponents<scene::Graphic>()) {
    if (!g->enabled()) continue;
    DrawEntry e;
    e.graphic = g;
    const scene::Canvas* canvas = scene::Canvas::sortingCanvasOf(object);
    e.sortingOrder = canvas != nullptr ? canvas->sortingOrder : 0;
    e.hierarchyIndex = out.size();
    e.clipped = clipped;
    e.clip = clip;
    e.alpha = scene::CanvasGroup::effectiveAlpha(object);
    out.push_back(e);
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) collect(object.child(i), out, clipped, clip);
}

// Multiplies a graphic's tint into every colour it paints.
class TintingPainter final : public scene::Painter {
 public:
  TintingPainter(scene::Painter& inner, scene::Color tint) : m_inner(inner), m_tint(tint) {}
  void fillQuad(const std::array<scene::Vec2, 4>& corners, scene::Color color) override {
    m_inner.fillQuad(corners, apply(color));
  }
  void drawTexture(const scene::Texture& texture, const Rect& uv, const std::array<scene::Vec2, 4>& corners,
                   scene::Color tint) override {
    m_inner.drawTexture(texture, uv, corners, apply(tint));
  }
  void drawTriangles(const scene::Texture* texture, const std::vector<scene::PaintVertex>& vertices,
                     scene::Color tint) override {
    m_inner.drawTriangles(texture, vertices, apply(tint));
  }
  void pushClip(const Rect& worldRect) override { m_inner.pushClip(worldRect); }
  void popClip() override { m_inner.popClip(); }

 private:
  scene::Color apply(scene::Color c) const { return {c.r * m_tint.r, c.g * m_tint.g, c.b * m_tint.b, c.a * m_tint.a}; }
  scene::Painter& m_inner;
  scene::Color m_tint;
};

}  // namespace

std::vector<DrawEntry> SceneRenderer::drawList(SceneObject& root) {
  std::vector<DrawEntry> out;
  collect(root, out, false, {});
  std::stable_sort(out.begin(), out.end(),
                   [](const DrawEntry& a, const DrawEntry& b) { return a.sortingOrder < b.sortingOrder; });
  return out;
}

void SceneRenderer::render(SceneObject& root, Frame& frame, scene::Color background) {
  frame.clear(background);
  SoftwarePainter painter(frame);
  for (const DrawEntry& e : drawList(root)) {
    if (e.alpha <= 0.0F) continue;
    if (e.clipped) painter.pushClip(e.clip);
    if (e.graphic->tint == scene::Color::white()) {
      e.graphic->paint(painter, e.alpha);
    } else {
      TintingPainter tinted(painter, e.graphic->tint);
      e.graphic->paint(tinted, e.alpha);
    }
    if (e.clipped) painter.popClip();
  }
}

const scene::Graphic* SceneRenderer::hit(SceneObject& root, scene::Vec2 point) {
  const auto list = drawList(root);
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    const scene::Graphic* g = it->graphic;
    if (!g->raycastTarget) continue;
    if (it->clipped && !it->clip.contains(point)) continue;
    if (!scene::CanvasGroup::blocksRaycastsAt(g->object())) continue;
    if (g->hitTest(point)) return g;
  }
  return nullptr;
}

}  // namespace platform::render
