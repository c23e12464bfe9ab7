/*
 * Moves a content rectangle within a view by drag, wheel, scrollbar or normalized position, and
 * lets it glide or spring back afterwards. These inputs change the content's anchored position;
 * updateBounds() then measures view and content in the view's local space, and the two cached
 * boxes feed the edge offsets, bar sizes and normalized positions. lateUpdate() advances the
 * motion and raises the change event by comparing with the values saved last. In a layout pass
 * setLayoutHorizontal() has to come before setLayoutVertical(), which uses the scrollbar
 * rectangles cached by it.
 */
#include "platform/widgets/ScrollRect.h"

#include "platform/layout/Layout.h"
#include "platform/widgets/Scrollbar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace platform::widgets {

using scene::SceneObject;
using scene::Vec2;

namespace {

float& at(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float at(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float sqrLength(Vec2 v) { return v.x * v.x + v.y * v.y; }
// The limit applies to the squared length, so vectors shorter than about 0.00001 count as zero.
bool isZero(Vec2 v) { return sqrLength(v) < 1e-10F; }

// The tolerance grows with the values: around 1000 it is 0.001. The small constant keeps it above
// zero when both values are zero.
bool approximately(float a, float b) {
  return std::fabs(b - a) <
         std::max(1e-6F * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::min() * 8.0F);
}

SceneObject& topOf(SceneObject& o) {
  SceneObject* r = &o;
  while (r->parent() != nullptr) r = r->parent();
  return *r;
}

}  // namespace

// Velocity, drag state, scrollbar bindings, cached boxes and listeners are not copied. The copy
// binds its own scrollbars when it is enabled.
ScrollRect::ScrollRect(const ScrollRect& other)
    : scene::Component(), scene::LayoutItem(), layout::LayoutController(other), input::InitializePotentialDragHandler(),
      input::BeginDragHandler(), input::DragHandler(), input::EndDragHandler(), input::ScrollHandler(),
      content(other.content.forClone(other.object())), m_Viewport(other.m_Viewport.forClone(other.object())),
      horizontal(other.horizontal), vertical(other.vertical), m_MovementType(other.m_MovementType),
      m_Elasticity(other.m_Elasticity), m_Inertia(other.m_Inertia), m_DecelerationRate(other.m_DecelerationRate),
      m_ScrollSensitivity(other.m_ScrollSensitivity),
      m_HorizontalScrollbar(other.m_HorizontalScrollbar.forClone(other.object())),
      m_VerticalScrollbar(other.m_VerticalScrollbar.forClone(other.object())), m_HorizontalScrollbarVisibility(other.m_HorizontalScrollbarVisibility),
      m_VerticalScrollbarVisibility(other.m_VerticalScrollbarVisibility), m_HorizontalScrollbarSpacing(other.m_HorizontalScrollbarSpacing), m_VerticalScrollbarSpacing(other.m_VerticalScrollbarSpacing) {}

std::unique_ptr<scene::Component> ScrollRect::clone() const {
  auto c = std::make_unique<ScrollRect>(*this);
  copyBaseTo(*c);
  return c;
}

SceneObject& ScrollRect::viewObject() const {
  SceneObject* v = m_Viewport.get(object());
  return v != nullptr ? *v : object();
}

bool ScrollRect::isActive() const { return isActiveAndEnabled() && contentObject() != nullptr; }

// Turns an overshoot into a smaller shift that keeps its sign and stays below the view size
// however far the pointer goes. With a view of 100, an overshoot of 100 gives (1 - 1 / 1.55) *
// 100, about 35.5.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0F) return 0.0F;
  const float r = (1.0F - 1.0F / (std::fabs(overStretching) * 0.55F / viewSize + 1.0F)) * viewSize;
  return overStretching < 0.0F ? -r : r;
}

// Moves current towards target like a critically damped spring, reading and updating speed, which
// the caller must keep between steps. From 0 to 100 at rest, with smoothTime 0.1 and a step of
// 0.02, it returns about 6.2 and leaves a speed of about 536.
float ScrollRect::smoothDamp(float current, float target, float& speed, float smoothTime, float maxSpeed,
                             float deltaTime) {
  smoothTime = std::max(0.0001F, smoothTime);
  const float omega = 2.0F / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) without calling it: for x = 0.4 it gives 0.6703.
  const float k = 1.0F / (1.0F + x + 0.48F * x * x + 0.235F * x * x * x);
  const float maxChange = maxSpeed * smoothTime;
  const float change = std::clamp(current - target, -maxChange, maxChange);
  const float originalTarget = target;
  // The target is moved closer if the distance was clamped. With an infinite maxSpeed, as
  // lateStep() passes, nothing is clamped and this gives the target again.
  target = current - change;
  const float temp = (speed + omega * change) * deltaTime;
  speed = (speed - omega * temp) * k;
  float result = target + (change + temp) * k;
  // A step that would pass the target lands on it with zero speed, so the spring does not swing
  // back and forth.
  if ((originalTarget - current > 0.0F) == (result > originalTarget)) {
    result = originalTarget;
    speed = 0.0F;
  }
  return result;
}

bool ScrollRect::screenToView(Vec2 screen, Vec2& local) const {
  const scene::Affine m = viewObject().rect().localToWorld();
  // A view scaled to zero on an axis has no inverse. local is then left as it was, so callers must
  // test the result or set local beforehand.
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12F) return false;
  local = m.inverse().apply(screen);
  return true;
}

Bounds ScrollRect::viewBounds() const {
  const scene::Rect r = viewObject().rect().rect();
  return {r.center(), r.size()};
}

Bounds ScrollRect::contentBoundsInView() const {
  SceneObject* c = contentObject();
  if (c == nullptr) return {};
  const scene::Affine toView = viewObject().rect().localToWorld().inverse();
  const auto corners = c->rect().worldCorners();
  // All the corners are mapped, not just two, because a content rotated relative to the view needs
  // the box around all of them.
  Vec2 lo = toView.apply(corners[0]), hi = lo;
  for (const Vec2& w : corners) {
    const Vec2 p = toView.apply(w);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Bounds::fromMinMax(lo, hi);
}

void ScrollRect::updateBounds() {
  m_ViewBounds = viewBounds();
  m_ContentBounds = contentBoundsInView();
  SceneObject* c = contentObject();
  if (c == nullptr) return;
  // A content smaller than the view counts as the view's size, around its pivot.
  Vec2 size = m_ContentBounds.size, center = m_ContentBounds.center;
  const Vec2 pivot = c->rect().pivot;
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = at(m_ViewBounds.size, axis) - at(size, axis);
    if (excess > 0.0F) {
      // Shifting the centre keeps the pivot's side in place. For a view of 100 and a content of 60
      // with pivot 0, the excess of 40 moves the centre by +20, so the left edge stays put while
      // the size becomes 100.
      at(center, axis) -= excess * (at(pivot, axis) - 0.5F);
      at(size, axis) = at(m_ViewBounds.size, axis);
    }
  }
  m_ContentBounds = {center, size};
}

// Returns the correction that would bring the content back to the view's edges if it were first
// moved by delta. For a view from 0 to 100 and a content from 0 to 300, a delta of +20 leaves a
// gap at the left and gives -20. It relies on cached boxes, so updateBounds() must have run since
// the last move.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (m_MovementType == MovementType::Unrestricted) return offset;
  Vec2 cMin = m_ContentBounds.min(), cMax = m_ContentBounds.max();
  const Vec2 vMin = m_ViewBounds.min(), vMax = m_ViewBounds.max();
  if (horizontal) {
    cMin.x += delta.x;
    cMax.x += delta.x;
    const float left = vMin.x - cMin.x, right = vMax.x - cMax.x;
    // One edge per axis is corrected. Since updateBounds() makes the content at least as large as
    // the view, closing a gap at one edge does not open one at the other.
    if (left < -0.001F)
      offset.x = left;
    else if (right > 0.001F)
      offset.x = right;
  }
  if (vertical) {
    cMin.y += delta.y;
    cMax.y += delta.y;
    const float top = vMax.y - cMax.y, bottom = vMin.y - cMin.y;
    if (top > 0.001F)
      offset.y = top;
    else if (bottom < -0.001F)
      offset.y = bottom;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
  SceneObject* c = contentObject();
  if (c == nullptr) return;
  const Vec2 current = c->rect().anchoredPosition;
  // A disabled axis keeps its present position whatever the caller computed, so callers need not
  // mask it themselves.
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (sqrLength(position - current) >= 1e-10F) {
    c->rect().anchoredPosition = position;
    updateBounds();
  }
}

void ScrollRect::ensureLayoutHasRebuilt() {
  // Runs once after enabling, since onDisable() clears the flag. The second test stops a rebuild
  // from being started inside another one.
  if (m_HasRebuiltLayout || layout::LayoutRebuilder::isRebuilding()) return;
  layout::LayoutRebuilder::rebuildDirty(topOf(object()));
  updateBounds();
  // Saving the fresh state keeps this first layout from looking like a scroll in lateStep().
  updatePrevData();
  m_HasRebuiltLayout = true;
}

void ScrollRect::updatePrevData() {
  if (SceneObject* c = contentObject())
    m_PrevPosition = c->rect().anchoredPosition;
  else
    m_PrevPosition = {};
  m_PrevViewBounds = m_ViewBounds;
  m_PrevContentBounds = m_ContentBounds;
}

// ---- scrollbars ----

Scrollbar* ScrollRect::horizontalScrollbar() const { return m_HorizontalScrollbar.get(object()); }
Scrollbar* ScrollRect::verticalScrollbar() const { return m_VerticalScrollbar.get(object()); }

void ScrollRect::setHorizontalScrollbar(Scrollbar* scrollbar) {
  // The old listeners are removed before the reference changes. Both bars are unbound, and
  // bindScrollbars() attaches both again.
  unbindScrollbars();
  m_HorizontalScrollbar.set(scrollbar);
  if (isActiveAndEnabled()) bindScrollbars();
  setDirtyCaching();
}

void ScrollRect::setVerticalScrollbar(Scrollbar* scrollbar) {
  unbindScrollbars();
  m_VerticalScrollbar.set(scrollbar);
  if (isActiveAndEnabled()) bindScrollbars();
  setDirtyCaching();
}

void ScrollRect::setHorizontalScrollbarPath(std::string path) {
  unbindScrollbars();
  // The path may not resolve yet, so binding is left to the next layout pass or lateUpdate().
  m_HorizontalScrollbar.setPath(std::move(path));
  setDirtyCaching();
}

void ScrollRect::setVerticalScrollbarPath(std::string path) {
  unbindScrollbars();
  m_VerticalScrollbar.setPath(std::move(path));
  setDirtyCaching();
}

void ScrollRect::setHorizontalScrollbarVisibility(ScrollbarVisibility v) {
  m_HorizontalScrollbarVisibility = v;
  setDirtyCaching();
}

void ScrollRect::setVerticalScrollbarVisibility(ScrollbarVisibility v) {
  m_VerticalScrollbarVisibility = v;
  setDirtyCaching();
}

void ScrollRect::setHorizontalScrollbarSpacing(float spacing) {
  m_HorizontalScrollbarSpacing = spacing;
  setDirty();
}

void ScrollRect::setVerticalScrollbarSpacing(float spacing) {
  m_VerticalScrollbarSpacing = spacing;
  setDirty();
}

void ScrollRect::bindScrollbars() {
  // Bound lazily too: a scrollbar given by path resolves once the objects exist.
  Scrollbar* h = horizontalScrollbar();
  // The comparison makes repeated calls cheap and keeps a second listener from being added to the
  // same bar on every update.
  if (h != m_boundH) {
    if (m_boundH != nullptr) m_boundH->onValueChanged.remove(m_boundHHandle);
    m_boundH = h;
    m_boundHHandle = h != nullptr ? h->onValueChanged.add([this](float v) { SetHorizontalNormalizedPosition(v); }, this) : 0;
  }
  Scrollbar* v = verticalScrollbar();
  if (v != m_boundV) {
    if (m_boundV != nullptr) m_boundV->onValueChanged.remove(m_boundVHandle);
    m_boundV = v;
    m_boundVHandle = v != nullptr ? v->onValueChanged.add([this](float x) { SetVerticalNormalizedPosition(x); }, this) : 0;
  }
}

void ScrollRect::unbindScrollbars() {
  if (m_boundH != nullptr) m_boundH->onValueChanged.remove(m_boundHHandle);
  if (m_boundV != nullptr) m_boundV->onValueChanged.remove(m_boundVHandle);
  m_boundH = m_boundV = nullptr;
  m_boundHHandle = m_boundVHandle = 0;
}

void ScrollRect::setDirty() {
  // Without content or while disabled there is nothing to mark; onEnable() marks the layout itself
  // when the component comes back.
  if (!isActive()) return;
  markDirty();
}

void ScrollRect::setDirtyCaching() {
  if (!isActive()) return;
  markDirty();
}

// The margin of 0.01 keeps rounding differences from making a bar appear for a content that just
// fits.
bool ScrollRect::hScrollingNeeded() const { return m_ContentBounds.size.x > m_ViewBounds.size.x + 0.01F; }
bool ScrollRect::vScrollingNeeded() const { return m_ContentBounds.size.y > m_ViewBounds.size.y + 0.01F; }

void ScrollRect::UpdateScrollbars(Vec2 offset) {
  if (Scrollbar* h = horizontalScrollbar()) {
    // The handle shows the visible fraction and shrinks while the content is pulled past an edge.
    // With a view of 100, a content of 400 and an offset of 20 it is 80 / 400 = 0.2 instead of
    // 0.25.
    h->setSize(m_ContentBounds.size.x > 0.0F
                   ? std::clamp((m_ViewBounds.size.x - std::fabs(offset.x)) / m_ContentBounds.size.x, 0.0F, 1.0F)
                   : 1.0F);
    h->setValue(horizontalNormalizedPosition());
  }
  if (Scrollbar* v = verticalScrollbar()) {
    v->setSize(m_ContentBounds.size.y > 0.0F
                   ? std::clamp((m_ViewBounds.size.y - std::fabs(offset.y)) / m_ContentBounds.size.y, 0.0F, 1.0F)
                   : 1.0F);
    v->setValue(verticalNormalizedPosition());
  }
}

void ScrollRect::updateOneScrollbarVisibility(bool xScrollingNeeded, bool xAxisEnabled, ScrollbarVisibility visibility,
                                              Scrollbar* scrollbar, bool skipPermanent) {
  if (scrollbar == nullptr) return;
  bool wanted = xScrollingNeeded;
  // A permanent bar follows whether its axis is enabled, not whether the content overflows.
  if (visibility == ScrollbarVisibility::Permanent) {
    if (skipPermanent) return;
    wanted = xAxisEnabled;
  }
  // This runs on every late step, so the state is set just when it differs.
  if (scrollbar->object().activeSelf() != wanted) scrollbar->object().setActive(wanted);
}

void ScrollRect::updateScrollbarVisibility() {
  updateOneScrollbarVisibility(vScrollingNeeded(), vertical, m_VerticalScrollbarVisibility, verticalScrollbar());
  updateOneScrollbarVisibility(hScrollingNeeded(), horizontal, m_HorizontalScrollbarVisibility, horizontalScrollbar());
}

void ScrollRect::refreshScrollbarCache() {
  Scrollbar* h = horizontalScrollbar();
  Scrollbar* v = verticalScrollbar();
  SceneObject* view = m_Viewport.get(object());
  // The view grows into a scrollbar's room only when it and the scrollbars are this object's
  // own children, so that driving their rectangles cannot disturb another layout.
  const bool direct = view != nullptr && view->parent() == &object() &&
                      (h == nullptr || h->object().parent() == &object()) &&
                      (v == nullptr || v->object().parent() == &object());
  m_HSliderExpand = direct && h != nullptr && m_HorizontalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
  m_VSliderExpand = direct && v != nullptr && m_VerticalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
  // These pointers and the sizes below are read later in the same layout pass; setLayoutVertical()
  // clears the pointers when it is done.
  m_HorizontalScrollbarRect = h != nullptr ? &h->object().rect() : nullptr;
  m_VerticalScrollbarRect = v != nullptr ? &v->object().rect() : nullptr;
  m_HSliderHeight = m_HorizontalScrollbarRect != nullptr ? m_HorizontalScrollbarRect->rect().height : 0.0F;
  m_VSliderWidth = m_VerticalScrollbarRect != nullptr ? m_VerticalScrollbarRect->rect().width : 0.0F;
}

void ScrollRect::setLayoutHorizontal() {
  if (!isActive()) return;
  bindScrollbars();
  refreshScrollbarCache();
  SceneObject* view = m_Viewport.get(object());
  // Unless a bar may expand the view, the view's rectangle is left exactly as it was set up.
  if (view == nullptr || (!m_HSliderExpand && !m_VSliderExpand)) return;
  scene::RectTransform& r = view->rect();
  // The view first fills the whole object, so that the need for bars is judged with no room
  // reserved. With stretched anchors a negative sizeDelta is an inset: a bar 20 wide with spacing
  // 5 sets -25.
  r.anchorMin = {0.0F, 0.0F};
  r.anchorMax = {1.0F, 1.0F};
  r.sizeDelta = {0.0F, 0.0F};
  r.anchoredPosition = {0.0F, 0.0F};
  SceneObject* c = contentObject();
  auto relayout = [&] {
    // The content may depend on the view's size, so it is laid out again before measuring. Without
    // this the overflow tests would use sizes that belong to the previous view.
    if (c != nullptr) layout::LayoutRebuilder::rebuildImmediate(*c);
    updateBounds();
  };
  relayout();
  if (m_VSliderExpand && vScrollingNeeded()) {
    // Narrowing the view can make the content taller or narrower, so both are laid out again
    // before the horizontal test.
    r.sizeDelta = {-(m_VSliderWidth + m_VerticalScrollbarSpacing), r.sizeDelta.y};
    relayout();
  }
  if (m_HSliderExpand && hScrollingNeeded()) {
    r.sizeDelta = {r.sizeDelta.x, -(m_HSliderHeight + m_HorizontalScrollbarSpacing)};
    updateBounds();
  }
  // The horizontal bar may have made vertical scrolling needed after all.
  if (m_VSliderExpand && vScrollingNeeded() && r.sizeDelta.x == 0.0F && r.sizeDelta.y < 0.0F)
    r.sizeDelta = {-(m_VSliderWidth + m_VerticalScrollbarSpacing), r.sizeDelta.y};
}

void ScrollRect::layoutScrollbars() {
  // The horizontal bar spans the width but leaves the corner to the vertical bar while that one is
  // needed. Its height and vertical placement are kept; the block below does the same for the
  // other axis.
  if (m_VSliderExpand) {
    if (m_HorizontalScrollbarRect != nullptr) {
      scene::RectTransform& r = *m_HorizontalScrollbarRect;
      r.anchorMin = {0.0F, r.anchorMin.y};
      r.anchorMax = {1.0F, r.anchorMax.y};
      r.anchoredPosition = {0.0F, r.anchoredPosition.y};
      r.sizeDelta = {vScrollingNeeded() ? -(m_VSliderWidth + m_VerticalScrollbarSpacing) : 0.0F, r.sizeDelta.y};
    }
  }
  if (m_HSliderExpand) {
    if (m_VerticalScrollbarRect != nullptr) {
      scene::RectTransform& r = *m_VerticalScrollbarRect;
      r.anchorMin = {r.anchorMin.x, 0.0F};
      r.anchorMax = {r.anchorMax.x, 1.0F};
      r.anchoredPosition = {r.anchoredPosition.x, 0.0F};
      r.sizeDelta = {r.sizeDelta.x, hScrollingNeeded() ? -(m_HSliderHeight + m_HorizontalScrollbarSpacing) : 0.0F};
    }
  }
}

void ScrollRect::setLayoutVertical() {
  if (!isActive()) return;
  layoutScrollbars();
  // Taken for this pass only: a scrollbar may be gone by the next one.
  m_HorizontalScrollbarRect = m_VerticalScrollbarRect = nullptr;
  updateBounds();
  afterLayout();
}

void ScrollRect::afterLayout() {
  // Layout may have changed sizes, so the bars are updated and the state saved here. The next
  // lateStep() then sees no difference and raises no change event for the layout alone.
  updateBounds();
  UpdateScrollbars({});
  updatePrevData();
  m_HasRebuiltLayout = true;
}

// Lists as numbers what this component's layout depends on, so that a difference between two lists
// shows that a new pass is due.
void ScrollRect::collectInputs(std::vector<double>& out) const {
  const scene::Rect own = object().rect().rect();
  out.insert(out.end(), {own.width, own.height, static_cast<double>(m_HorizontalScrollbarVisibility), static_cast<double>(m_VerticalScrollbarVisibility),
                         m_HorizontalScrollbarSpacing, m_VerticalScrollbarSpacing, horizontal ? 1.0 : 0.0, vertical ? 1.0 : 0.0});
  const Scrollbar* h = horizontalScrollbar();
  const Scrollbar* v = verticalScrollbar();
  // The address stands for the bar's identity: replacing a bar, or a path that starts to resolve,
  // changes the list.
  out.push_back(static_cast<double>(reinterpret_cast<std::uintptr_t>(h)));
  out.push_back(static_cast<double>(reinterpret_cast<std::uintptr_t>(v)));
  if (const SceneObject* c = contentObject()) {
    const scene::Rect r = c->rect().rect();
    out.insert(out.end(), {r.width, r.height});
  }
  // Whether scrolling is needed decides what the expanding scrollbars do to the view.
  if (m_HSliderExpand || m_VSliderExpand) {
    // Measured afresh, not read from the cached boxes, which may date from before the content
    // changed.
    const Bounds view = viewBounds();
    const Bounds contentBox = contentBoundsInView();
    out.push_back(contentBox.size.x > view.size.x + 0.01F ? 1.0 : 0.0);
    out.push_back(contentBox.size.y > view.size.y + 0.01F ? 1.0 : 0.0);
  }
}

void ScrollRect::onEnable() {
  bindScrollbars();
  // Marks directly, not through setDirty(), which would skip a component that has no content yet.
  markDirty();
}

void ScrollRect::onDisable() {
  unbindScrollbars();
  if (object().parent() != nullptr) layout::LayoutRebuilder::markForRebuild(object());
  // Motion and drag state are dropped so that enabling again does not resume an old glide or drag,
  // and the layout is made sure of once more.
  m_Dragging = false;
  m_Scrolling = false;
  m_HasRebuiltLayout = false;
  m_Velocity = {};
}

void ScrollRect::lateUpdate(const scene::UpdateTime& time) {
  // Bars are bound first, so one whose path has just resolved is already connected when the inputs
  // are checked and the step runs.
  bindScrollbars();
  checkInputs();
  lateStep(time.unscaledDelta);
}

void ScrollRect::lateStep(float dt) {
  SceneObject* c = contentObject();
  if (c == nullptr) return;
  ensureLayoutHasRebuilt();
  updateBounds();
  const Vec2 offset = CalculateOffset({});
  // A zero step moves nothing, and the velocity measurement below would divide by it. Change
  // detection and bar visibility still run.
  if (dt > 0.0F) {
    // While dragging, onDrag() alone sets the position; spring and glide take over on release.
    if (!m_Dragging && (!isZero(offset) || !isZero(m_Velocity))) {
      Vec2 position = c->rect().anchoredPosition;
      for (int axis = 0; axis < 2; ++axis) {
        if (m_MovementType == MovementType::Elastic && at(offset, axis) != 0.0F) {
          float speed = at(m_Velocity, axis);
          float smoothTime = m_Elasticity;
          // After a wheel movement the spring is three times slower, so it does not fight the
          // scrolling as hard.
          if (m_Scrolling) smoothTime *= 3.0F;
          const float from = at(c->rect().anchoredPosition, axis);
          at(position, axis) =
              smoothDamp(from, from + at(offset, axis), speed, smoothTime, std::numeric_limits<float>::infinity(), dt);
          if (std::fabs(speed) < 1.0F) speed = 0.0F;
          at(m_Velocity, axis) = speed;
        } else if (m_Inertia) {
          // The power makes the slowdown independent of the frame rate. With a rate of 0.25, a
          // velocity of 800 falls to 400 after half a second, in one step or in thirty. Below 1 it
          // is cut to zero so the glide ends.
          at(m_Velocity, axis) *= std::pow(m_DecelerationRate, dt);
          if (std::fabs(at(m_Velocity, axis)) < 1.0F) at(m_Velocity, axis) = 0.0F;
          at(position, axis) += at(m_Velocity, axis) * dt;
        } else {
          at(m_Velocity, axis) = 0.0F;
        }
      }
      if (m_MovementType == MovementType::Clamped) {
        // The glide may have gone past an edge in this step, so the correction is computed for the
        // new position before it is applied.
        const Vec2 clampOffset = CalculateOffset(position - c->rect().anchoredPosition);
        position += clampOffset;
      }
      SetContentAnchoredPosition(position);
    }
    if (m_Dragging && m_Inertia) {
      const Vec2 measured = (c->rect().anchoredPosition - m_PrevPosition) * (1.0F / dt);
      // Blends the measured speed in gradually to smooth out jerky pointer movement. A step of
      // 0.02 gives a weight of 0.2, so a measured 500 raises a velocity of 0 to 100; from 0.1
      // upwards the measurement replaces it. The result is the glide's starting velocity on
      // release.
      const float t = std::clamp(dt * 10.0F, 0.0F, 1.0F);
      m_Velocity = m_Velocity + (measured - m_Velocity) * t;
    }
  }
  if (!(m_ViewBounds == m_PrevViewBounds) || !(m_ContentBounds == m_PrevContentBounds) ||
      c->rect().anchoredPosition != m_PrevPosition) {
    UpdateScrollbars(offset);
    onValueChanged.invoke(normalizedPosition());
    // Saved after the listeners have run, so a move one of them makes through
    // setNormalizedPosition() is included and raises no second event on the next step.
    updatePrevData();
  }
  updateScrollbarVisibility();
  // The wheel flag lasts for one step and has to be set again by onScroll().
  m_Scrolling = false;
}

Vec2 ScrollRect::normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

// Gives the share of the hidden width that lies left of the view. For a view from 0 to 100 and a
// content from -75 to 225 it is 75 / 200 = 0.375.
float ScrollRect::horizontalNormalizedPosition() const {
  const_cast<ScrollRect*>(this)->updateBounds();
  const Bounds& cb = m_ContentBounds;
  const Bounds& vb = m_ViewBounds;
  // With nothing hidden the division below would be by zero or nearly so, and the answer is one of
  // the two ends.
  if (cb.size.x <= vb.size.x || approximately(cb.size.x, vb.size.x)) return vb.min().x > cb.min().x ? 1.0F : 0.0F;
  return (vb.min().x - cb.min().x) / (cb.size.x - vb.size.x);
}

// Measured from the bottom: 0 shows the content's lower end and 1 its upper end.
float ScrollRect::verticalNormalizedPosition() const {
  const_cast<ScrollRect*>(this)->updateBounds();
  const Bounds& cb = m_ContentBounds;
  const Bounds& vb = m_ViewBounds;
  if (cb.size.y <= vb.size.y || approximately(cb.size.y, vb.size.y)) return vb.min().y > cb.min().y ? 1.0F : 0.0F;
  return (vb.min().y - cb.min().y) / (cb.size.y - vb.size.y);
}

void ScrollRect::setNormalizedPosition(Vec2 value) {
  SetNormalizedPosition(value.x, 0);
  SetNormalizedPosition(value.y, 1);
}

// Reverses the getters: 0.375 with 200 hidden puts the content's lower edge 75 before the view's.
// It raises no event itself; the next lateStep() notices the move. Values outside 0 to 1 are not
// clamped here.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
  SceneObject* c = contentObject();
  if (c == nullptr || !std::isfinite(value)) return;
  ensureLayoutHasRebuilt();
  updateBounds();
  const float hidden = at(m_ContentBounds.size, axis) - at(m_ViewBounds.size, axis);
  const float wantedMin = at(m_ViewBounds.min(), axis) - value * hidden;
  const float shift = wantedMin - at(m_ContentBounds.min(), axis);
  // A scrollbar that reports back the position it was just given yields almost no shift, so the
  // content stays put and a running glide keeps its velocity.
  if (std::fabs(shift) > 0.01F) {
    at(c->rect().anchoredPosition, axis) += shift;
    at(m_Velocity, axis) = 0.0F;
    updateBounds();
  }
}

void ScrollRect::onInitializePotentialDrag(input::PointerEventData& event) {
  if (event.button != input::PointerButton::Primary) return;
  // Pressing stops a running glide at once, before it is known whether a drag will follow.
  m_Velocity = {};
}

void ScrollRect::onBeginDrag(input::PointerEventData& event) {
  if (event.button != input::PointerButton::Primary || !isActive()) return;
  updateBounds();
  // The start point is zeroed first because screenToView() leaves it alone when the view cannot be
  // inverted.
  m_PointerStartLocalCursor = {};
  screenToView(event.position, m_PointerStartLocalCursor);
  m_ContentStartPosition = contentObject()->rect().anchoredPosition;
  m_Dragging = true;
}

void ScrollRect::onDrag(input::PointerEventData& event) {
  if (!m_Dragging || event.button != input::PointerButton::Primary || !isActive()) return;
  Vec2 local;
  if (!screenToView(event.position, local)) return;
  updateBounds();
  // The position is worked out from the start of the drag, not from the previous event, so
  // rounding and rubber-band corrections do not add up.
  Vec2 position = m_ContentStartPosition + (local - m_PointerStartLocalCursor);
  // The cached boxes belong to the present position, so the delta must be taken from there and not
  // from the drag's start.
  const Vec2 offset = CalculateOffset(position - contentObject()->rect().anchoredPosition);
  position += offset;
  if (m_MovementType == MovementType::Elastic) {
    // The content has been pulled back to the edge, and a reduced overshoot is now given back. For
    // an offset of -100 in a view of 100 it ends about 35.5 * rubberScale() past the edge.
    if (offset.x != 0.0F) position.x -= RubberDelta(offset.x, m_ViewBounds.size.x) * rubberScale();
    if (offset.y != 0.0F) position.y -= RubberDelta(offset.y, m_ViewBounds.size.y) * rubberScale();
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::onEndDrag(input::PointerEventData& event) {
  if (event.button != input::PointerButton::Primary) return;
  // The velocity is kept, as it carries the glide in the following late steps.
  m_Dragging = false;
}

void ScrollRect::onScroll(input::PointerEventData& event) {
  if (!isActive()) return;
  ensureLayoutHasRebuilt();
  updateBounds();
  Vec2 delta = event.scrollDelta;
  // With y pointing up, a positive wheel step lowers the content and so reveals what lies above.
  delta.y *= -1.0F;
  if (vertical && !horizontal) {
    // With one scrolling axis, the larger of the two wheel components drives it, so a sideways
    // gesture of (3, 1) scrolls a vertical list by 3.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0.0F;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0.0F;
  }
  if (!isZero(event.scrollDelta)) m_Scrolling = true;
  const Vec2 anchored = contentObject()->rect().anchoredPosition;
  Vec2 position = anchored + delta * m_ScrollSensitivity;
  // Clamped content is stopped at the edge right away; elastic content may pass it and is brought
  // back by lateStep().
  if (m_MovementType == MovementType::Clamped) position += CalculateOffset(position - anchored);
  SetContentAnchoredPosition(position);
  updateBounds();
}

}  // namespace platform::widgets
