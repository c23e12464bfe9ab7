/*
 * Maps a scroll value and a size to the place of a handle along a track, and pointer input on that
 * track back to a value. The raw value is stored as given and is clamped and snapped only when
 * read, so other methods go through value() rather than the field. Changes to value, size or step
 * count end in updateVisuals, which moves the handle by rewriting its anchors along one axis.
 * Dragging uses the same shown size as drawing, so the handle stays under the pointer.
 */
#include "platform/widgets/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace platform::widgets {

using scene::SceneObject;
using scene::Vec2;

namespace {

float& on(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float on(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

// The handle reference is rebuilt for the new owner through forClone instead of being copied as it
// stands.
Scrollbar::Scrollbar(const Scrollbar& other)
    : Selectable(other), input::BeginDragHandler(), input::DragHandler(), input::InitializePotentialDragHandler(),
      handleRect(other.handleRect.forClone(other.object())), direction(other.direction),
      minHandleLength(other.minHandleLength), m_value(other.m_value),
      m_size(other.m_size), m_numberOfSteps(other.m_numberOfSteps) {}

std::unique_ptr<scene::Component> Scrollbar::clone() const {
  auto c = std::make_unique<Scrollbar>(*this);
  copyBaseTo(*c);
  return c;
}

// With 5 steps there are 4 intervals: 0.3 becomes round(1.2) / 4 = 0.25. The test for more than 1
// also keeps the divisor above zero.
float Scrollbar::value() const {
  const float v = std::clamp(m_value, 0.0F, 1.0F);
  if (m_numberOfSteps > 1)
    return std::round(v * static_cast<float>(m_numberOfSteps - 1)) / static_cast<float>(m_numberOfSteps - 1);
  return v;
}

void Scrollbar::set(float value, bool notify) {
  // NaN would pass through the clamp and end up in the anchors.
  if (!std::isfinite(value)) return;
  const float before = this->value();
  // Kept as given (a view stretched past its edge reports more than 1); read back clamped.
  m_value = value;
  // The comparison is between values as read, so a move within one step, or further past an end,
  // stays silent. It also ends the loop when a listener writes the same value back.
  if (this->value() == before) return;
  updateVisuals();
  if (notify) onValueChanged.invoke(this->value());
}

void Scrollbar::setSize(float size) {
  if (!std::isfinite(size)) return;
  const float s = std::clamp(size, 0.0F, 1.0F);
  if (s == m_size) return;
  m_size = s;
  updateVisuals();
}

void Scrollbar::setNumberOfSteps(int steps) {
  m_numberOfSteps = std::clamp(steps, 0, 11);
  // A single step has no interval to snap to, so it is stored as 0, which means continuous.
  if (m_numberOfSteps == 1) m_numberOfSteps = 0;
  set(m_value, true);
  updateVisuals();
}

void Scrollbar::onEnable() {
  Selectable::onEnable();
  updateVisuals();
}

SceneObject& Scrollbar::track() const {
  SceneObject* h = handleRect.get(object());
  if (h != nullptr && h->parent() != nullptr) return *h->parent();
  return object();
}

// Lengthens the handle to minHandleLength on a long track: with a minimum of 20 on a track of 100,
// a size of 0.05 shows as 0.2. A track without length keeps the plain size, avoiding a division by
// zero.
float Scrollbar::shownSize() const {
  if (minHandleLength <= 0.0F) return m_size;
  const scene::Rect r = track().rect().rect();
  const float length = axis() == 0 ? r.width : r.height;
  if (length <= 0.0F) return m_size;
  return std::clamp(std::max(m_size, minHandleLength / length), 0.0F, 1.0F);
}

void Scrollbar::updateVisuals() {
  SceneObject* handle = handleRect.get(object());
  if (handle == nullptr) return;
  const int a = axis();
  const float size = shownSize();
  // The handle can travel only over the part of the track it does not cover. Size 0.25 at value 1
  // gives 0.75, so the anchors span 0.75 to 1, or 0 to 0.25 when reversed.
  const float movable = (1.0F - size) * value();
  Vec2 aMin = handle->rect().anchorMin, aMax = handle->rect().anchorMax;
  if (reversed()) {
    on(aMin, a) = 1.0F - size - movable;
    on(aMax, a) = 1.0F - movable;
  } else {
    on(aMin, a) = movable;
    on(aMax, a) = movable + size;
  }
  handle->rect().anchorMin = aMin;
  handle->rect().anchorMax = aMax;
}

bool Scrollbar::mayDrag(const input::PointerEventData& event) const {
  return event.button == input::PointerButton::Primary && isActiveAndEnabled() && isInteractable();
}

void Scrollbar::onPointerDown(input::PointerEventData& event) {
  if (!mayDrag(event)) return;
  Selectable::onPointerDown(event);
  SceneObject* handle = handleRect.get(object());
  if (handle == nullptr) return;
  // A press on the track beside the handle moves the handle one page towards the press.
  const Vec2 local = handle->rect().localToWorld().inverse().apply(event.position);
  const scene::Rect r = handle->rect().rect();
  const int a = axis();
  const float lo = a == 0 ? r.x : r.y;
  const float hi = a == 0 ? r.xMax() : r.yMax();
  const float at = on(local, a);
  if (at >= lo && at <= hi) return;
  float step = m_size;
  if (m_numberOfSteps > 1) step = 1.0F / static_cast<float>(m_numberOfSteps - 1);
  // On a reversed bar the value grows towards the low end, so the side of the press is flipped.
  const bool towardsEnd = (at > hi) != reversed();
  setValue(value() + (towardsEnd ? step : -step));
}

void Scrollbar::onInitializePotentialDrag(input::PointerEventData&) {}

void Scrollbar::onBeginDrag(input::PointerEventData& event) {
  // A zero hold remains when the press was outside the handle; the handle's centre then goes to
  // the pointer.
  m_offset = {};
  if (!mayDrag(event)) return;
  SceneObject* handle = handleRect.get(object());
  if (handle == nullptr) return;
  // The hold is where the press was: a drag only begins once the pointer has moved a little.
  const Vec2 local = handle->rect().localToWorld().inverse().apply(event.pressPosition);
  const scene::Rect r = handle->rect().rect();
  if (r.contains(local)) m_offset = local - r.center();
}

void Scrollbar::onDrag(input::PointerEventData& event) {
  // Checked on each move, so a bar disabled during a drag stops following.
  if (!mayDrag(event)) return;
  SceneObject* handle = handleRect.get(object());
  if (handle == nullptr) return;
  SceneObject& t = track();
  const Vec2 local = t.rect().localToWorld().inverse().apply(event.position);
  const scene::Rect r = t.rect().rect();
  const int a = axis();
  // The handle's centre follows the pointer, less where in the handle the drag took hold.
  const float length = a == 0 ? r.width : r.height;
  const float handleLength = on(handle->rect().rect().size(), a);
  const float free = length * (1.0F - shownSize());
  // A handle that fills the track has nowhere to go, and the division below needs free above zero.
  if (free <= 0.0F || length <= 0.0F) return;
  const float start = a == 0 ? r.x : r.y;
  const float centre = on(local, a) - on(m_offset, a) - start;
  // On a track of 200 with a handle of 50, free is 150; a centre at 100 gives (100 - 25) / 150 =
  // 0.5.
  float fraction = std::clamp((centre - handleLength * 0.5F) / free, 0.0F, 1.0F);
  if (reversed()) fraction = 1.0F - fraction;
  setValue(fraction);
}

}  // namespace platform::widgets
