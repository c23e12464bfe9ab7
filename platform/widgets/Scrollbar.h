// A scrollbar: a handle that slides along a track. Its value (0 to 1) is where the handle sits,
// its size (0 to 1) how much of the track the handle covers. Dragging the handle or pressing the
// track beside it changes the value and raises onValueChanged; a scroll view binds its position
// setter to that event and writes size and value back as its content moves.
//
//   auto& bar = track.addComponent<Scrollbar>();
//   bar.handleRect.set(&handle);       // a child (or grandchild) of the track, with an Image
//   bar.direction = Scrollbar::Direction::BottomToTop;
//   scrollView.setVerticalScrollbar(&bar);
#pragma once

#include "platform/core/Signal.h"
#include "platform/widgets/Selectable.h"

namespace platform::widgets {

class Scrollbar : public Selectable,
                  public input::BeginDragHandler,
                  public input::DragHandler,
                  public input::InitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Scrollbar() = default;
  Scrollbar(const Scrollbar& other);
  std::unique_ptr<scene::Component> clone() const override;

  scene::ObjectRef handleRect;
  Direction direction = Direction::LeftToRight;
  // The handle is never shorter than this (in units along the track), so that a very long
  // content still leaves something to take hold of.
  float minHandleLength = 0.0F;
  Signal<float> onValueChanged;

  float value() const;
  void setValue(float value) { set(value, true); }
  void setValueWithoutNotify(float value) { set(value, false); }
  float size() const { return m_size; }
  void setSize(float size);
  // 0 for a continuous value; otherwise the value snaps to that many positions (2 or more).
  int numberOfSteps() const { return m_numberOfSteps; }
  void setNumberOfSteps(int steps);

  // 0 for a horizontal bar, 1 for a vertical one.
  int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

  void onPointerDown(input::PointerEventData& event) override;
  void onInitializePotentialDrag(input::PointerEventData& event) override;
  void onBeginDrag(input::PointerEventData& event) override;
  void onDrag(input::PointerEventData& event) override;

 protected:
  void onEnable() override;

 private:
  void set(float value, bool notify);
  void updateVisuals();
  // The object the handle slides in: the handle's parent, else the bar itself.
  scene::SceneObject& track() const;
  bool mayDrag(const input::PointerEventData& event) const;
  // The share of the track the handle covers: the size, or more for the minimum length.
  float shownSize() const;

  float m_value = 0.0F;
  float m_size = 0.2F;
  int m_numberOfSteps = 0;
  scene::Vec2 m_offset;  // where in the handle the drag took hold, from its centre
};

}  // namespace platform::widgets
