// A slider: a value between a minimum and a maximum, shown by a fill rectangle and a handle,
// set by pressing or dragging along its track.
#pragma once

#include "platform/core/Signal.h"
#include "platform/widgets/Selectable.h"

namespace platform::widgets {

class Slider : public Selectable, public input::DragHandler, public input::InitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Slider() = default;
  Slider(const Slider& other);
  std::unique_ptr<scene::Component> clone() const override;

  scene::ObjectRef fillRect;
  scene::ObjectRef handleRect;
  Direction direction = Direction::LeftToRight;
  Signal<float> onValueChanged;

  float minValue() const { return m_min; }
  float maxValue() const { return m_max; }
  // Sets both limits (swapped when given the wrong way round) and clamps the value.
  void setRange(float min, float max);
  bool wholeNumbers() const { return m_wholeNumbers; }
  void setWholeNumbers(bool whole);

  float value() const { return m_value; }
  void setValue(float value) { set(value, true); }
  void setValueWithoutNotify(float value) { set(value, false); }
  // The value as a fraction of the range (0 when the range is empty).
  float normalizedValue() const;
  void setNormalizedValue(float fraction);

  void onPointerDown(input::PointerEventData& event) override;
  void onDrag(input::PointerEventData& event) override;
  void onInitializePotentialDrag(input::PointerEventData& event) override;

 protected:
  void onEnable() override;

 private:
  void set(float value, bool notify);
  float clampValue(float value) const;
  void updateVisuals();
  void updateDrag(scene::Vec2 screenPoint);
  bool vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

  float m_min = 0.0F;
  float m_max = 1.0F;
  bool m_wholeNumbers = false;
  float m_value = 0.0F;
};

}  // namespace platform::widgets
