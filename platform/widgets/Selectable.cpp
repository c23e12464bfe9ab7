/*
 * Turns pointer and selection events into one state and shows that state as a tint on the target
 * graphic. The event handlers set flags, currentState ranks them, and refreshState compares the
 * result with the last shown state and sets the tint at once or starts a fade. update carries the
 * fade on and also catches changes that no event reports, such as those of a canvas group above.
 */
#include "platform/widgets/Selectable.h"

#include "platform/input/EventSystem.h"
#include "platform/scene/Canvas.h"

#include <algorithm>

namespace platform::widgets {

using scene::Color;

// Pressed, hovered, selected and fade state are left at their defaults, so a clone starts at rest.
Selectable::Selectable(const Selectable& other)
    : scene::Component(), input::PointerDownHandler(), input::PointerUpHandler(), input::PointerEnterHandler(),
      input::PointerExitHandler(), input::SelectHandler(), input::DeselectHandler(), transition(other.transition),
      colors(other.colors), targetGraphic(other.targetGraphic.forClone(other.object())),
      m_interactable(other.m_interactable) {}

void Selectable::setInteractable(bool interactable) {
  if (m_interactable == interactable) return;
  m_interactable = interactable;
  // Without this, a control disabled in mid-press would show as pressed again once re-enabled, if
  // no release came between.
  if (!interactable) m_pressed = false;
  refreshState(false);
}

bool Selectable::isInteractable() const {
  return m_interactable && (object().parent() == nullptr || scene::CanvasGroup::interactableAt(object()));
}

Selectable::State Selectable::currentState() const {
  if (!isInteractable()) return State::Disabled;
  // A press can select the object too, so Pressed must be tested before Selected to show at all; a
  // selected control doesn't show hovering.
  if (m_pressed) return State::Pressed;
  if (m_selected) return State::Selected;
  if (m_hovered) return State::Highlighted;
  return State::Normal;
}

Color Selectable::tintFor(State state) const {
  Color c;
  switch (state) {
    case State::Normal: c = colors.normal; break;
    case State::Highlighted: c = colors.highlighted; break;
    case State::Pressed: c = colors.pressed; break;
    case State::Selected: c = colors.selected; break;
    case State::Disabled: c = colors.disabled; break;
  }
  // Only the top is capped: with a multiplier of 2, pressed 0.78 gives 1.56 and ends as 1, and the
  // disabled alpha of 0.5 becomes 1.
  const float m = colors.colorMultiplier;
  return {std::min(c.r * m, 1.0F), std::min(c.g * m, 1.0F), std::min(c.b * m, 1.0F), std::min(c.a * m, 1.0F)};
}

void Selectable::refreshState(bool instant) {
  const State state = currentState();
  scene::Graphic* g = graphic();
  if (transition != Transition::ColorTint || g == nullptr) {
    // Recorded even with nothing to tint, or update would see a difference on each run.
    m_shownState = state;
    return;
  }
  if (state == m_shownState && !instant) return;
  m_shownState = state;
  const Color target = tintFor(state);
  if (instant || colors.fadeDuration <= 0.0F) {
    g->stateTint = target;
    m_fading = false;
    return;
  }
  // Starting from the tint now on the graphic lets an interrupted fade turn round without a jump.
  m_fadeFrom = g->stateTint;
  m_fadeTo = target;
  m_fadeElapsed = 0.0F;
  m_fading = true;
  wake();  // the fade runs in the updates
}

void Selectable::update(const scene::UpdateTime& time) {
  // Canvas groups above may have changed.
  if (currentState() != m_shownState) refreshState(false);
  if (!m_fading) {
    // The state can change only by the events, which refresh it themselves, or by canvas groups
    // above changing their flags or the tree changing its make-up, which wake this: until then
    // there is nothing to look at.
    sleepUntilChanged();
    return;
  }
  scene::Graphic* g = graphic();
  if (g == nullptr) {
    m_fading = false;
    return;
  }
  m_fadeElapsed += time.unscaledDelta;
  const float t = std::clamp(m_fadeElapsed / colors.fadeDuration, 0.0F, 1.0F);
  if (t >= 1.0F) {
    g->stateTint = m_fadeTo;
    m_fading = false;
    return;
  }
  g->stateTint = {scene::lerp(m_fadeFrom.r, m_fadeTo.r, t), scene::lerp(m_fadeFrom.g, m_fadeTo.g, t),
             scene::lerp(m_fadeFrom.b, m_fadeTo.b, t), scene::lerp(m_fadeFrom.a, m_fadeTo.a, t)};
}

void Selectable::onEnable() { refreshState(true); }

void Selectable::onDisable() {
  m_pressed = false;
  m_hovered = false;
  // White leaves the graphic in its own colour while the control is off; onEnable tints it again
  // without a fade.
  if (scene::Graphic* g = graphic(); g != nullptr && transition == Transition::ColorTint) g->stateTint = Color::white();
  m_fading = false;
  m_shownState = State::Normal;
}

void Selectable::onPointerDown(input::PointerEventData& event) {
  if (event.button != input::PointerButton::Primary || !isInteractable()) return;
  if (event.system != nullptr) event.system->setSelected(&object());
  m_pressed = true;
  refreshState(false);
}

void Selectable::onPointerUp(input::PointerEventData& event) {
  // Interactability is not tested here: a press must end even if the control was disabled
  // meanwhile.
  if (event.button != input::PointerButton::Primary) return;
  m_pressed = false;
  refreshState(false);
}

void Selectable::onPointerEnter(input::PointerEventData&) {
  m_hovered = true;
  refreshState(false);
}

void Selectable::onPointerExit(input::PointerEventData&) {
  m_hovered = false;
  refreshState(false);
}

void Selectable::onSelect() {
  m_selected = true;
  refreshState(false);
}

void Selectable::onDeselect() {
  m_selected = false;
  refreshState(false);
}

}  // namespace platform::widgets
