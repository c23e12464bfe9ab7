#include "platform/render/SceneRenderer.h"

#include "platform/scene/Canvas.h"
#include "platform/scene/ColorAdjust.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Mesh.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/RectMask.h"
#include "platform/scene/SpriteMask.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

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

}  // namespace

// One step of the walk that makes a draw list, kept so that the walk can be replayed while the
// make-up of the tree stands: an object entered (when it holds what changes the order, fade or
// clip of what lies below it) and left, or one of its graphics placed.
struct DrawStep {
  enum class Kind : std::uint8_t { Enter, Place, Leave };
  Kind kind = Kind::Place;
  const SceneObject* object = nullptr;
  // Enter: the object's canvas, canvas group and sprite mask that are switched on, and whether
  // a rect mask is.
  const scene::Canvas* canvas = nullptr;
  const scene::CanvasGroup* group = nullptr;
  const scene::SpriteMask* spriteMask = nullptr;
  bool rectMask = false;
  // Place: the graphic, and its particle system when it is one (particles may carry an order of
  // their own).
  const scene::Graphic* graphic = nullptr;
  const scene::ParticleSystem* particles = nullptr;
};

namespace {

// The steps of the walk: what is switched on where, in drawing order. Everything a step leaves
// to the replay (places, sizes, fades, orders, pictures) is read when it is replayed.
void record(const SceneObject& object, std::vector<DrawStep>& out) {
  if (!object.activeSelf()) return;
  DrawStep enter;
  enter.kind = DrawStep::Kind::Enter;
  enter.object = &object;
  if (const auto* canvas = object.firstComponent<scene::Canvas>(); canvas != nullptr && canvas->enabled())
    enter.canvas = canvas;
  if (const auto* group = object.firstComponent<scene::CanvasGroup>(); group != nullptr && group->enabled())
    enter.group = group;
  if (const auto* mask = object.firstComponent<scene::SpriteMask>(); mask != nullptr && mask->enabled())
    enter.spriteMask = mask;
  if (const auto* mask = object.firstComponent<scene::RectMask>(); mask != nullptr && mask->enabled()) enter.rectMask = true;
  const bool scoped = enter.canvas != nullptr || enter.group != nullptr || enter.spriteMask != nullptr || enter.rectMask;
  if (scoped) out.push_back(enter);
  object.forEachComponent<scene::Graphic>([&](scene::Graphic* g) {
    if (!g->enabled()) return;
    DrawStep place;
    place.object = &object;
    place.graphic = g;
    object.forEachComponent<scene::ParticleSystem>([&](scene::ParticleSystem* particles) {
      if (static_cast<const scene::Graphic*>(particles) == g) place.particles = particles;
    });
    out.push_back(place);
  });
  for (std::size_t i = 0; i < object.childCount(); ++i) record(object.child(i), out);
  if (scoped) {
    DrawStep leave;
    leave.kind = DrawStep::Kind::Leave;
    leave.object = &object;
    out.push_back(leave);
  }
}

// What lies above a root counts too (a screen drawn from an object inside another).
Above aboveOf(const SceneObject& root) {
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
  return above;
}

// Replays the steps into a draw list in hierarchy order, reading the values they stand for as
// they are now. The entries already in `out` are written over, so that their masks keep their
// room from one frame to the next.
void replay(const std::vector<DrawStep>& steps, Above above, std::vector<DrawEntry>& out) {
  struct Scope {
    const scene::Canvas* outermost;
    const scene::Canvas* overriding;
    std::size_t groups;
    bool masking;
    bool clipped;
    Rect clip;
  };
  std::vector<Scope> scopes;
  std::vector<scene::PaintMask> masks;
  bool clipped = false;
  Rect clip;
  std::size_t count = 0;
  for (const DrawStep& step : steps) {
    switch (step.kind) {
      case DrawStep::Kind::Enter: {
        scopes.push_back({above.outermost, above.overriding, above.groups.size(), false, clipped, clip});
        if (step.canvas != nullptr) {
          if (above.outermost == nullptr) above.outermost = step.canvas;
          if (step.canvas->overrideSorting) above.overriding = step.canvas;
        }
        if (step.group != nullptr) above.groups.push_back(step.group);
        // A sprite mask without a picture lets everything through.
        if (const scene::SpriteMask* mask = step.spriteMask;
            mask != nullptr && mask->sprite != nullptr && mask->sprite->texture != nullptr) {
          const scene::Sprite& sprite = *mask->sprite;
          masks.push_back({sprite.texture.get(),
                           Rect{static_cast<float>(sprite.x), static_cast<float>(sprite.y),
                                static_cast<float>(sprite.width), static_cast<float>(sprite.height)},
                           step.object->rect().worldRect(), mask->alphaCutoff});
          scopes.back().masking = true;
        }
        if (step.rectMask) {
          const Rect r = step.object->rect().worldRect();
          clip = clipped ? intersect(clip, r) : r;
          clipped = true;
        }
        break;
      }
      case DrawStep::Kind::Leave: {
        const Scope& scope = scopes.back();
        if (scope.masking) masks.pop_back();
        above.outermost = scope.outermost;
        above.overriding = scope.overriding;
        above.groups.resize(scope.groups);
        clipped = scope.clipped;
        clip = scope.clip;
        scopes.pop_back();
        break;
      }
      case DrawStep::Kind::Place: {
        if (count == out.size()) out.emplace_back();
        DrawEntry& e = out[count];
        e.graphic = step.graphic;
        const scene::Canvas* canvas = above.sortingCanvas();
        e.sortingOrder = canvas != nullptr ? canvas->sortingOrder : 0;
        if (step.particles != nullptr) step.particles->ownSortingOrder(e.sortingOrder);
        e.hierarchyIndex = count;
        e.clipped = clipped;
        e.clip = clip;  // none outside every rect mask
        e.masks.assign(masks.begin(), masks.end());
        e.alpha = above.alpha();
        ++count;
        break;
      }
    }
  }
  out.resize(count);
}

// Most screens are drawn in hierarchy order already (one sorting order, or rising ones).
void sortByOrder(std::vector<DrawEntry>& list) {
  const auto byOrder = [](const DrawEntry& a, const DrawEntry& b) { return a.sortingOrder < b.sortingOrder; };
  if (!std::is_sorted(list.begin(), list.end(), byOrder)) std::stable_sort(list.begin(), list.end(), byOrder);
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
  const scene::TransformPass pass;
  // A screen lists about as many steps and graphics each frame as the last time: room for them
  // is made at once rather than by growing (and moving every entry) again and again.
  thread_local std::size_t lastSteps = 0, lastCount = 0;
  std::vector<DrawStep> steps;
  steps.reserve(lastSteps + lastSteps / 8);
  record(root, steps);
  std::vector<DrawEntry> out;
  out.reserve(lastCount + lastCount / 8);
  replay(steps, aboveOf(root), out);
  sortByOrder(out);
  lastSteps = steps.size();
  lastCount = out.size();
  return out;
}

KeptDrawList::KeptDrawList() = default;
KeptDrawList::~KeptDrawList() = default;

#if defined(QUORVEL_CHECK_KEPT_DRAW_LIST)
bool KeptDrawList::s_checked = true;
#else
bool KeptDrawList::s_checked = false;
#endif

const std::vector<DrawEntry>& KeptDrawList::list(SceneObject& root) {
  const scene::TransformPass pass;
  const std::uint64_t revision = SceneObject::structureRevision();
  if (&root != m_root || revision != m_revision) {
    m_steps.clear();
    record(root, m_steps);
    m_root = &root;
    m_revision = revision;
    ++m_walks;
  }
  replay(m_steps, aboveOf(root), m_list);
  sortByOrder(m_list);
  if (s_checked) {
    // The kept steps must give what a fresh walk gives: a change to the tree's make-up that the
    // revision did not count would show here first.
    const std::vector<DrawEntry> fresh = SceneRenderer::drawList(root);
    if (fresh != m_list) {
      log::error("render: the kept draw list of " + root.path() + " differs from a fresh one (" +
                 std::to_string(m_list.size()) + " entries kept, " + std::to_string(fresh.size()) +
                 " fresh): a change to the tree went uncounted");
      std::abort();
    }
  }
  return m_list;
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
