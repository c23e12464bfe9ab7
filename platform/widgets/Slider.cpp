/*
 * Keeps a value inside a range and shows it by moving the anchors of the fill and the handle. A
 * press or drag becomes a fraction of the track, then a value, and goes through set just as values
 * from code do; set clamps, redraws and raises the event only on a real change. The minimum must
 * not exceed the maximum, as std::clamp requires, and setRange sees to that.
 */
#include "platform/widgets/Slider.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::widgets {

using scene::SceneObject;
using scene::Vec2;

// Listeners of onValueChanged are not carried over to the copy.
Slider::Slider(const Slider& other)
    : Selectable(other), input::DragHandler(), input::InitializePotentialDragHandler(),
      fillRect(other.fillRect.forClone(other.object())), handleRect(other.handleRect.forClone(other.object())),
      direction(other.direction), m_min(other.m_min), m_max(other.m_max), m_wholeNumbers(other.m_wholeNumbers),
      m_value(other.m_value) {}

std::unique_ptr<scene::Component> Slider::clone() const {
  auto c = std::make_unique<Slider>(*this);
  copyBaseTo(*c);
  return c;
}

void Slider::setRange(float min, float max) {
  if (!std::isfinite(min) || !std::isfinite(max)) {
    log::warning("slider: the range must be finite");
    return;
  }
  if (min > max) std::swap(min, max);
  m_min = min;
  m_max = max;
  set(m_value, true);
  // set returns early when the value still fits, yet the picture may change: 8 in a range of 0 to
  // 10 sits at 0.8, but in 0 to 20 at 0.4.
  updateVisuals();
}

void Slider::setWholeNumbers(bool whole) {
  m_wholeNumbers = whole;
  set(m_value, true);
  updateVisuals();
}

float Slider::clampValue(float value) const {
  float v = std::clamp(value, m_min, m_max);
  if (m_wholeNumbers) v = std::round(v);
  // Rounding can leave the range, and then the limits win: with a maximum of 2.5, the value 2.5
  // rounds to 3 and comes back to 2.5.
  return std::clamp(v, m_min, m_max);
}

void Slider::set(float value, bool notify) {
  if (!std::isfinite(value)) return;
  const float v = clampValue(value);
  if (v == m_value) return;
  m_value = v;
  updateVisuals();
  if (notify) onValueChanged.invoke(m_value);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero.
  if (m_max - m_min <= 0.0F) return 0.0F;
  return std::clamp((m_value - m_min) / (m_max - m_min), 0.0F, 1.0F);
}

void Slider::setNormalizedValue(float fraction) { setValue(scene::lerp(m_min, m_max, std::clamp(fraction, 0.0F, 1.0F))); }

void Slider::onEnable() {
  Selectable::onEnable();
  updateVisuals();
}

void Slider::updateVisuals() {
  if (object().parent() == nullptr) return;
  const float n = normalizedValue();
  const bool v = vertical();
  if (SceneObject* fill = fillRect.get(object())) {
    Vec2 aMin = fill->rect().anchorMin, aMax = fill->rect().anchorMax;
    float& lo = v ? aMin.y : aMin.x;
    float& hi = v ? aMax.y : aMax.x;
    // At 0.25 a reversed fill spans 0.75 to 1.
    if (reversed()) {
      lo = 1.0F - n;
      hi = 1.0F;
    } else {
      lo = 0.0F;
      hi = n;
    }
    fill->rect().anchorMin = aMin;
    fill->rect().anchorMax = aMax;
  }
  if (SceneObject* handle = handleRect.get(object())) {
    Vec2 aMin = handle->rect().anchorMin, aMax = handle->rect().anchorMax;
    const float at = reversed() ? 1.0F - n : n;
    (v ? aMin.y : aMin.x) = at;
    (v ? aMax.y : aMax.x) = at;
    handle->rect().anchorMin = aMin;
    handle->rect().anchorMax = aMax;
  }
}

void Slider::updateDrag(Vec2 screenPoint) {
  // The track is the parent of the handle, else of the fill, else the slider itself.
  SceneObject* track = &object();
  if (SceneObject* h = handleRect.get(object()); h != nullptr && h->parent() != nullptr)
    track = h->parent();
  else if (SceneObject* f = fillRect.get(object()); f != nullptr && f->parent() != nullptr)
    track = f->parent();
  const scene::Affine toLocal = track->rect().localToWorld().inverse();
  const Vec2 local = toLocal.apply(screenPoint);
  const scene::Rect r = track->rect().rect();
  const float size = vertical() ? r.height : r.width;
  if (size <= 0.0F) return;
  // The rectangle need not start at 0: with x at -100 and a width of 200, a local x of -50 gives
  // 50 / 200 = 0.25, or 0.75 when reversed.
  float t = std::clamp(((vertical() ? local.y - r.y : local.x - r.x)) / size, 0.0F, 1.0F);
  if (reversed()) t = 1.0F - t;
  setNormalizedValue(t);
}

void Slider::onPointerDown(input::PointerEventData& event) {
  // The base handler doesn't report a refusal, so its tests are repeated here to keep a refused
  // press from moving the value.
  if (event.button != input::PointerButton::Primary || !isActiveAndEnabled() || !isInteractable()) return;
  Selectable::onPointerDown(event);
  updateDrag(event.position);
}

void Slider::onDrag(input::PointerEventData& event) {
  if (event.button != input::PointerButton::Primary || !isActiveAndEnabled() || !isInteractable()) return;
  updateDrag(event.position);
}

// Nothing to prepare: the press has already set the value, and each drag event works from its own
// position alone.
void Slider::onInitializePotentialDrag(input::PointerEventData&) {}

}  // namespace platform::widgets
