// Pointer listeners that turn presses on their object into events: click, press, enter and
// exit (UIClickEventListener); click, press, long press and double click measured on the wall
// clock (UIClickEXEventListener); clicks repeated while held (PressButton2RepeatClick); and a
// release event (PointerUpEvent).
#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Signal.h"
#include "platform/input/PointerEvents.h"
#include "platform/scene/SceneObject.h"

#include <cstdint>
#include <optional>

namespace Quorvel {

// Stateless forwarder: a pointer callback raises its signal at once, passing the object the
// listener sits on, so one handler can serve several objects. A release raises nothing here.
class UIClickEventListener : public platform::scene::CopyableComponent<UIClickEventListener>,
                             public platform::input::PointerClickHandler,
                             public platform::input::PointerDownHandler,
                             public platform::input::PointerUpHandler,
                             public platform::input::PointerEnterHandler,
                             public platform::input::PointerExitHandler {
 public:
  using UIEventProxy = platform::Signal<platform::scene::SceneObject&>;
  using UIEventProxy1 = platform::Signal<>;

  UIClickEventListener() = default;
  // The signals are left out of the initialiser list, so a copy starts with no subscribers and
  // whoever clones the object has to subscribe again.
  UIClickEventListener(const UIClickEventListener& other)
      : CopyableComponent(other), platform::input::PointerClickHandler(), platform::input::PointerDownHandler(),
        platform::input::PointerUpHandler(), platform::input::PointerEnterHandler(),
        platform::input::PointerExitHandler() {}

  // The listener on the object, added when there is none.
  static UIClickEventListener& Get(platform::scene::SceneObject& object);

  UIEventProxy OnClick;
  UIEventProxy OnClickDown;
  UIEventProxy OnMouseEnter;
  UIEventProxy OnMouseExit;
  // Raised right after OnClick for the same click, for handlers that do not need the object.
  UIEventProxy1 OnNormalClick;

  void onPointerClick(platform::input::PointerEventData& event) override;
  void onPointerDown(platform::input::PointerEventData& event) override;
  void onPointerUp(platform::input::PointerEventData& event) override;
  void onPointerEnter(platform::input::PointerEventData& event) override;
  void onPointerExit(platform::input::PointerEventData& event) override;
};

// Tells apart clicks, long presses and double clicks by comparing clock readings in ticks. A press
// arms the long-press wait, update() checks it each frame, a drag restarts it and a release
// disarms it. Double clicks are judged separately, from the time between two clicks.
class UIClickEXEventListener : public platform::scene::CopyableComponent<UIClickEXEventListener>,
                               public platform::input::PointerClickHandler,
                               public platform::input::PointerDownHandler,
                               public platform::input::PointerUpHandler,
                               public platform::input::DragHandler {
 public:
  using UIEventProxy = platform::Signal<platform::scene::SceneObject&>;
  // Ticks of 100 ns.
  static constexpr std::int64_t m_DoubleClickTime = 8000000;
  // Both limits are exclusive. 5,000,000 ticks are 0.5 s, and a hold must last longer than that;
  // 8,000,000 ticks are 0.8 s, and the second click must come sooner than that.
  static constexpr std::int64_t m_LongClickTime = 5000000;

  UIClickEXEventListener() = default;
  // A copy shares the clock by pointer, so the clock must outlive it. Subscribers and any press in
  // progress are not carried over.
  UIClickEXEventListener(const UIClickEXEventListener& other)
      : CopyableComponent(other), platform::input::PointerClickHandler(), platform::input::PointerDownHandler(),
        platform::input::PointerUpHandler(), platform::input::DragHandler(), clock(other.clock) {}

  static UIClickEXEventListener& Get(platform::scene::SceneObject& object);

  UIEventProxy OnClick;
  UIEventProxy OnClickDown;
  UIEventProxy OnLongClick;
  UIEventProxy OnDoubleClick;

  // The wall clock the times are read from (the real clock unless a test sets another).
  const platform::Clock* clock = nullptr;

  void onPointerClick(platform::input::PointerEventData& event) override;
  void onPointerDown(platform::input::PointerEventData& event) override;
  void onPointerUp(platform::input::PointerEventData& event) override;
  void onDrag(platform::input::PointerEventData& event) override;
  // Where (on the screen) the latest press landed.
  platform::scene::Vec2 PressPosition() const { return m_PressPosition; }

 protected:
  void update(const platform::scene::UpdateTime& time) override;

 private:
  std::int64_t NowTicks() const;
  platform::scene::Vec2 m_PressPosition{};

  bool m_IsClickDown = false;
  // Start of the current long-press wait in ticks. Empty when no press is held or when this press
  // has already fired.
  std::optional<std::int64_t> m_LastLongClickTime;
  // Time of a click that may still become the first of a pair. Empty before the first click and
  // right after a double click.
  std::optional<std::int64_t> m_LastDoubleClickTime;
};

// Gives one click on release for a short press, or a run of clicks while held. Holding past
// startRepeatTime only switches to repeating; the first click follows after a further
// repeatIntervalTime, a little over 0.55 s into the press with the defaults.
class PressButton2RepeatClick : public platform::scene::CopyableComponent<PressButton2RepeatClick>,
                                public platform::input::PointerDownHandler,
                                public platform::input::PointerUpHandler,
                                public platform::input::PointerExitHandler {
 public:
  PressButton2RepeatClick() = default;
  // The two timings are copied as settings, while subscribers and the press state start afresh.
  PressButton2RepeatClick(const PressButton2RepeatClick& other)
      : CopyableComponent(other), platform::input::PointerDownHandler(), platform::input::PointerUpHandler(),
        platform::input::PointerExitHandler(), startRepeatTime(other.startRepeatTime),
        repeatIntervalTime(other.repeatIntervalTime) {}

  // Seconds, compared with the sum of frame deltas, so the real delays round up to whole frames.
  float startRepeatTime = 0.5F;
  float repeatIntervalTime = 0.05F;
  platform::Signal<> clickEvent;

  void onPointerDown(platform::input::PointerEventData& event) override;
  void onPointerUp(platform::input::PointerEventData& event) override;
  void onPointerExit(platform::input::PointerEventData& event) override;

 protected:
  void update(const platform::scene::UpdateTime& time) override;

 private:
  // Seconds since the press, or, while repeating, since the last click or the switch to repeating.
  float myTime = 0.0F;
  bool isDown = false;
  // True once the hold has passed startRepeatTime. It selects which limit myTime is measured
  // against and keeps the release from adding a click.
  bool isRepeat = false;
};

// Reports a release through clickUp with no timing or position check of its own.
class PointerUpEvent : public platform::scene::CopyableComponent<PointerUpEvent>,
                       public platform::input::PointerDownHandler,
                       public platform::input::PointerUpHandler {
 public:
  PointerUpEvent() = default;
  PointerUpEvent(const PointerUpEvent& other)
      : CopyableComponent(other), platform::input::PointerDownHandler(), platform::input::PointerUpHandler() {}

  platform::Signal<> clickUp;

  // Does nothing: it is there so that the release reaches the object.
  void onPointerDown(platform::input::PointerEventData& event) override;
  void onPointerUp(platform::input::PointerEventData& event) override;
};

}  // namespace Quorvel
