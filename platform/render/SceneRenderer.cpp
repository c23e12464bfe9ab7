#include "platform/render/SceneRenderer.h"

#include "platform/scene/Canvas.h"
#include "platform/scene/ColorAdjust.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Mesh.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/RectMask.h"
#include "platform/scene/SpriteMask.h"

#include <algorithm>
#include <cstring>

namespace platform::render {

using scene::Rect;
using scene::SceneObject;

namespace {

Rect intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0F, x1 - x0), std::max(0.0F, y1 - y0)};
}

// What the walk down the tree knows of the objects above the one it is at (and of that one):
// the canvases that decide its order and the canvas groups that fade it, so that each object
// need not look them up again all the way to the root.
struct Above {
  const scene::Canvas* outermost = nullptr;   // the first enabled canvas from the root down
  const scene::Canvas* overriding = nullptr;  // the deepest enabled canvas that overrides sorting
  std::vector<const scene::CanvasGroup*> groups;  // the enabled canvas groups, from the root down

  // As Canvas::sortingCanvasOf finds it.
  const scene::Canvas* sortingCanvas() const { return overriding != nullptr ? overriding : outermost; }
  // As CanvasGroup::effectiveAlpha works it out: the nearest group first.
  float alpha() const {
    float a = 1.0F;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
      a *= (*it)->alpha;
      if ((*it)->ignoreParentGroups) break;
    }
    return a;
  }
};

void collect(SceneObject& object, std::vector<DrawEntry>& out, bool clipped, Rect clip,
             std::vector<scene::PaintMask>& masks, Above& above) {
  if (!object.activeSelf()) return;
  const scene::Canvas* outerBefore = above.outermost;
  const scene::Canvas* overridingBefore = above.overriding;
  const std::size_t groupsBefore = above.groups.size();
  if (const auto* canvas = object.firstComponent<scene::Canvas>(); canvas != nullptr && canvas->enabled()) {
    if (above.outermost == nullptr) above.outermost = canvas;
    if (canvas->overrideSorting) above.overriding = canvas;
  }
  if (const auto* group = object.firstComponent<scene::CanvasGroup>(); group != nullptr && group->enabled())
    above.groups.push_back(group);
  // A sprite mask without a picture lets everything through.
  bool masking = false;
  if (const auto* mask = object.firstComponent<scene::SpriteMask>();
      mask != nullptr && mask->enabled() && mask->sprite != nullptr && mask->sprite->texture != nullptr) {
    const scene::Sprite& sprite = *mask->sprite;
    masks.push_back({sprite.texture.get(),
                     Rect{static_cast<float>(sprite.x), static_cast<float>(sprite.y), static_cast<float>(sprite.width),
                          static_cast<float>(sprite.height)},
                     object.rect().worldRect(), mask->alphaCutoff});
    masking = true;
  }
  if (const auto* mask = object.firstComponent<scene::RectMask>(); mask != nullptr && mask->enabled()) {
    const Rect r = object.rect().worldRect();
    clip = clipped ? intersect(clip, r) : r;
    clipped = true;
  }
  // The order and the fade are the object's: worked out once for all its graphics.
  bool placed = false;
  int sortingOrder = 0;
  float alpha = 1.0F;
  object.forEachComponent<scene::Graphic>([&](scene::Graphic* g) {
    if (!g->enabled()) return;
    if (!placed) {
      const scene::Canvas* canvas = above.sortingCanvas();
      sortingOrder = canvas != nullptr ? canvas->sortingOrder : 0;
      alpha = above.alpha();
      placed = true;
    }
    DrawEntry e;
    e.graphic = g;
    e.sortingOrder = sortingOrder;
    // Particles may carry an order of their own (their renderer's, or their sorting group's).
    // (The object's particle systems are looked up once and kept: this is asked every frame.)
    object.forEachComponent<scene::ParticleSystem>([&](scene::ParticleSystem* particles) {
      if (static_cast<const scene::Graphic*>(particles) == g) particles->ownSortingOrder(e.sortingOrder);
    });
    e.hierarchyIndex = out.size();
    e.clipped = clipped;
    e.clip = clip;
    e.masks = masks;
    e.alpha = alpha;
    out.push_back(std::move(e));
  });
  for (std::size_t i = 0; i < object.childCount(); ++i) collect(object.child(i), out, clipped, clip, masks, above);
  if (masking) masks.pop_back();
  above.outermost = outerBefore;
  above.overriding = overridingBefore;
  above.groups.resize(groupsBefore);
}

// Multiplies a graphic's tint into every colour it paints.
class TintingPainter final : public scene::Painter,
                             public scene::AdjustingPainter,
                             public scene::MaskingPainter,
                             public scene::BlurringPainter {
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
  // A treatment of what lies below is no colour of the graphic's own: the tint leaves it.
  void adjustColors(const std::array<scene::Vec2, 4>& corners, const scene::ColorAdjust& adjust) override {
    scene::adjustColors(m_inner, corners, adjust);
  }
  void blurBelow(const std::array<scene::Vec2, 4>& corners, int radius) override {
    scene::blurBelow(m_inner, corners, radius);
  }
  void pushClip(const Rect& worldRect) override { m_inner.pushClip(worldRect); }
  void popClip() override { m_inner.popClip(); }
  void pushMask(const scene::PaintMask& mask) override { scene::pushMask(m_inner, mask); }
  void popMask() override { scene::popMask(m_inner); }

 private:
  scene::Color apply(scene::Color c) const { return {c.r * m_tint.r, c.g * m_tint.g, c.b * m_tint.b, c.a * m_tint.a}; }
  scene::Painter& m_inner;
  scene::Color m_tint;
};

// Hashes the painter calls instead of painting them (FNV-1a over their values).
class HashingPainter final : public scene::Painter,
                             public scene::AdjustingPainter,
                             public scene::MaskingPainter,
                             public scene::BlurringPainter {
 public:
  void fillQuad(const std::array<scene::Vec2, 4>& corners, scene::Color color) override {
    word(1);
    addCorners(corners);
    addColor(color);
  }
  void drawTexture(const scene::Texture& texture, const Rect& uv, const std::array<scene::Vec2, 4>& corners,
                   scene::Color tint) override {
    word(2);
    word(texture.serial.value());
    addRect(uv);
    addCorners(corners);
    addColor(tint);
  }
  void drawTriangles(const scene::Texture* texture, const std::vector<scene::PaintVertex>& vertices,
                     scene::Color tint) override {
    word(3);
    word(texture != nullptr ? texture->serial.value() : 0U);
    word(vertices.size());
    for (const scene::PaintVertex& v : vertices) {
      number(v.position.x);
      number(v.position.y);
      number(v.uv.x);
      number(v.uv.y);
    }
    addColor(tint);
  }
  void adjustColors(const std::array<scene::Vec2, 4>& corners, const scene::ColorAdjust& adjust) override {
    word(6);
    addCorners(corners);
    number(adjust.brightness);
    number(adjust.saturation);
    number(adjust.contrast);
    number(adjust.strength);
  }
  void blurBelow(const std::array<scene::Vec2, 4>& corners, int radius) override {
    word(9);
    addCorners(corners);
    word(static_cast<std::uint64_t>(radius));
  }
  void pushClip(const Rect& worldRect) override {
    word(4);
    addRect(worldRect);
  }
  void popClip() override { word(5); }
  void pushMask(const scene::PaintMask& mask) override {
    word(7);
    word(mask.texture != nullptr ? mask.texture->serial.value() : 0U);
    addRect(mask.uv);
    addRect(mask.worldRect);
    number(mask.alphaCutoff);
  }
  void popMask() override { word(8); }

  void word(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      m_hash ^= (v >> (8 * i)) & 0xFFU;
      m_hash *= 0x100000001B3ULL;
    }
  }
  void number(float v) {
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof v);
    std::memcpy(&bits, &v, sizeof bits);
    word(static_cast<std::uint64_t>(bits));
  }
  void addColor(scene::Color c) {
    number(c.r);
    number(c.g);
    number(c.b);
    number(c.a);
  }
  void addRect(const Rect& r) {
    number(r.x);
    number(r.y);
    number(r.width);
    number(r.height);
  }
  void addCorners(const std::array<scene::Vec2, 4>& corners) {
    for (const scene::Vec2& c : corners) {
      number(c.x);
      number(c.y);
    }
  }
  std::uint64_t value() const { return m_hash; }

 private:
  std::uint64_t m_hash = 0xCBF29CE484222325ULL;
};

void paintOne(const DrawEntry& e, scene::Painter& painter) {
  if (e.alpha <= 0.0F) return;
  if (e.clipped) painter.pushClip(e.clip);
  for (const scene::PaintMask& mask : e.masks) scene::pushMask(painter, mask);
  if (e.graphic->stateTint == scene::Color::white()) {
    scene::paintGraphic(*e.graphic, painter, e.alpha);  // through its mesh effects, if any
  } else {
    TintingPainter tinted(painter, e.graphic->stateTint);
    scene::paintGraphic(*e.graphic, tinted, e.alpha);
  }
  for (std::size_t i = 0; i < e.masks.size(); ++i) scene::popMask(painter);
  if (e.clipped) painter.popClip();
}

// Paints every entry of the draw list in order.
void paintList(const std::vector<DrawEntry>& list, scene::Painter& painter) {
  for (const DrawEntry& e : list) paintOne(e, painter);
}

void paintAll(SceneObject& root, scene::Painter& painter) {
  const scene::TransformPass pass;  // nothing moves while the screen is painted
  paintList(SceneRenderer::drawList(root), painter);
}

}  // namespace

std::uint64_t SceneRenderer::signature(SceneObject& root, scene::Color background) {
  HashingPainter hashing;
  hashing.addColor(background);
  paintAll(root, hashing);
  return hashing.value();
}

std::vector<DrawEntry> SceneRenderer::drawList(SceneObject& root) {
  std::vector<DrawEntry> out;
  // A screen lists about as many graphics each frame as the last time: room for them is made
  // at once rather than by growing (and moving every entry) again and again.
  thread_local std::size_t lastCount = 0;
  out.reserve(lastCount + lastCount / 8);
  std::vector<scene::PaintMask> masks;
  const scene::TransformPass pass;
  // What lies above the root counts too (a screen drawn from an object inside another).
  Above above;
  std::vector<const SceneObject*> up;
  for (const SceneObject* o = root.parent(); o != nullptr; o = o->parent()) up.push_back(o);
  for (auto it = up.rbegin(); it != up.rend(); ++it) {
    if (const auto* canvas = (*it)->firstComponent<scene::Canvas>(); canvas != nullptr && canvas->enabled()) {
      if (above.outermost == nullptr) above.outermost = canvas;
      if (canvas->overrideSorting) above.overriding = canvas;
    }
    if (const auto* group = (*it)->firstComponent<scene::CanvasGroup>(); group != nullptr && group->enabled())
      above.groups.push_back(group);
  }
  collect(root, out, false, {}, masks, above);
  // Most screens are drawn in hierarchy order already (one sorting order, or rising ones).
  const auto byOrder = [](const DrawEntry& a, const DrawEntry& b) { return a.sortingOrder < b.sortingOrder; };
  if (!std::is_sorted(out.begin(), out.end(), byOrder)) std::stable_sort(out.begin(), out.end(), byOrder);
  lastCount = out.size();
  return out;
}

void SceneRenderer::render(SceneObject& root, Frame& frame, scene::Color background) {
  frame.clear(background);
  SoftwarePainter painter(frame);
  paintAll(root, painter);
}

void SceneRenderer::paint(SceneObject& root, scene::Painter& painter) { paintAll(root, painter); }

void SceneRenderer::paint(const std::vector<DrawEntry>& list, scene::Painter& painter) { paintList(list, painter); }

void SceneRenderer::paintEntry(const DrawEntry& entry, scene::Painter& painter) { paintOne(entry, painter); }

const scene::Graphic* SceneRenderer::hit(SceneObject& root, scene::Vec2 point) {
  const scene::TransformPass pass;
  const auto list = drawList(root);
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    const scene::Graphic* g = it->graphic;
    if (!g->raycastTarget) continue;
    if (it->clipped && !it->clip.contains(point)) continue;
    if (std::any_of(it->masks.begin(), it->masks.end(), [&](const scene::PaintMask& m) { return !m.passes(point); })) continue;
    if (!scene::CanvasGroup::blocksRaycastsAt(g->object())) continue;
    if (g->hitTest(point)) return g;
  }
  return nullptr;
}

}  // namespace platform::render
