/*
 * Turns pointer callbacks and per-frame updates into signals that other code subscribes to. The
 * plain listener forwards a callback straight to its signals and keeps no press state. The EX
 * listener and the repeat button record a press in onPointerDown, and update() then watches how
 * long it lasts until a release ends it. The first compares clock readings, while the second adds
 * up frame deltas.
 */
#include "ui/UIClickEventListener.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

using platform::input::PointerEventData;

// ---- UIClickEventListener ----

UIClickEventListener& UIClickEventListener::Get(platform::scene::SceneObject& object) {
  QV_HOOK(object);
  return object.getOrAddComponent<UIClickEventListener>();
}

void UIClickEventListener::onPointerClick(PointerEventData& event) {
  QV_HOOK(this, event);
  OnClick.invoke(object());
  OnNormalClick.invoke();
}

void UIClickEventListener::onPointerDown(PointerEventData& event) {
  QV_HOOK(this, event);
  OnClickDown.invoke(object());
}

void UIClickEventListener::onPointerUp(PointerEventData& event) {
  QV_HOOK(this, event);
}

void UIClickEventListener::onPointerEnter(PointerEventData& event) {
  QV_HOOK(this, event);
  OnMouseEnter.invoke(object());
}

void UIClickEventListener::onPointerExit(PointerEventData& event) {
  QV_HOOK(this, event);
  OnMouseExit.invoke(object());
}

// ---- UIClickEXEventListener ----

UIClickEXEventListener& UIClickEXEventListener::Get(platform::scene::SceneObject& object) {
  QV_HOOK(object);
  return object.getOrAddComponent<UIClickEXEventListener>();
}

std::int64_t UIClickEXEventListener::NowTicks() const {
  QV_HOOK(this);
  // Built once on the first call and shared by the instances that have no clock of their own.
  static const platform::RealClock realClock;
  const platform::Clock& c = clock != nullptr ? *clock : realClock;
  return c.now().count() / 100;
}

void UIClickEXEventListener::onPointerDown(PointerEventData& event) {
  QV_HOOK(this, event);
  m_IsClickDown = true;
  m_PressPosition = event.position;
  m_LastLongClickTime = NowTicks();
  OnClickDown.invoke(object());
}

void UIClickEXEventListener::update(const platform::scene::UpdateTime& time) {
  QV_HOOK(this, time);
  if (!m_IsClickDown || !m_LastLongClickTime) return;
  // Clearing the start time before the signal makes a long press fire once per press, however long
  // the hold goes on.
  if (NowTicks() - *m_LastLongClickTime > m_LongClickTime) {
    m_LastLongClickTime.reset();
    OnLongClick.invoke(object());
  }
}

void UIClickEXEventListener::onDrag(PointerEventData& event) {
  QV_HOOK(this, event);
  // Movement restarts the wait, so a long press needs the pointer held still. Once it has fired
  // the time is empty, and dragging does not arm it again.
  if (m_LastLongClickTime) m_LastLongClickTime = NowTicks();
}

void UIClickEXEventListener::onPointerUp(PointerEventData& event) {
  QV_HOOK(this, event);
  m_IsClickDown = false;
  m_LastLongClickTime.reset();
}

void UIClickEXEventListener::onPointerClick(PointerEventData& event) {
  QV_HOOK(this, event);
  const std::int64_t now = NowTicks();
  // A pair uses up the stored time, so a third click starts a new pair: clicks at 0, 0.5 and 0.9 s
  // give one double click, at 0.5 s.
  if (m_LastDoubleClickTime && now - *m_LastDoubleClickTime < m_DoubleClickTime) {
    m_LastDoubleClickTime.reset();
    OnDoubleClick.invoke(object());
  } else {
    m_LastDoubleClickTime = now;
  }
  // Raised for both clicks of a pair, on the second one after OnDoubleClick.
  OnClick.invoke(object());
}

// ---- PressButton2RepeatClick ----

void PressButton2RepeatClick::onPointerDown(PointerEventData& event) {
  QV_HOOK(this, event);
  isDown = true;
  isRepeat = false;
  myTime = 0.0F;
}

void PressButton2RepeatClick::update(const platform::scene::UpdateTime& time) {
  QV_HOOK(this, time);
  if (!isDown) return;
  myTime += time.delta;
  if (isRepeat) {
    // One click per frame at most, and the time past the interval is dropped: with 0.02 s frames
    // and the default 0.05 s, a click comes every third frame.
    if (myTime > repeatIntervalTime) {
      clickEvent.invoke();
      myTime = 0.0F;
    }
  } else if (myTime > startRepeatTime) {
    isRepeat = true;
    myTime = 0.0F;
  }
}

void PressButton2RepeatClick::onPointerUp(PointerEventData& event) {
  QV_HOOK(this, event);
  // A short press clicks here, on release. Once repeating has begun, the release adds no click.
  if (isDown && !isRepeat) clickEvent.invoke();
  isDown = false;
  isRepeat = false;
}

void PressButton2RepeatClick::onPointerExit(PointerEventData& event) {
  QV_HOOK(this, event);
  // Leaving the object cancels the press, so a later release finds isDown false and clicks
  // nothing.
  isDown = false;
  isRepeat = false;
}

// ---- PointerUpEvent ----

void PointerUpEvent::onPointerDown(PointerEventData& event) {
  QV_HOOK(this, event);
}

void PointerUpEvent::onPointerUp(PointerEventData& event) {
  QV_HOOK(this, event);
  clickUp.invoke();
}

}  // namespace Quorvel
