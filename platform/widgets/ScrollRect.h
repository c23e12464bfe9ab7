// A scroll view: a content rectangle dragged, flung, stretched past its edges and pulled back
// inside a view rectangle (the viewport, or the component's own rectangle).
//
// Positions are in the view's local space unless said otherwise; what moves is the content's
// anchored position. Each step is a virtual operation, so a derived scroll view can run the
// base step and add to it: the pointer handlers, setContentAnchoredPosition, the late per-frame
// step, updateBounds, calculateOffset and setNormalizedPosition.
#pragma once

#include "platform/core/Signal.h"
#include "platform/input/PointerEvents.h"
#include "platform/scene/LayoutItem.h"
#include "platform/scene/ObjectRef.h"

namespace platform::widgets {

// An axis-aligned box by centre and size.
struct Bounds {
  scene::Vec2 center;
  scene::Vec2 size;
  scene::Vec2 min() const { return {center.x - size.x / 2, center.y - size.y / 2}; }
  scene::Vec2 max() const { return {center.x + size.x / 2, center.y + size.y / 2}; }
  static Bounds fromMinMax(scene::Vec2 min, scene::Vec2 max) {
    return {{(min.x + max.x) / 2, (min.y + max.y) / 2}, {max.x - min.x, max.y - min.y}};
  }
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

class ScrollRect : public scene::Component,
                   public scene::LayoutItem,
                   public input::InitializePotentialDragHandler,
                   public input::BeginDragHandler,
                   public input::DragHandler,
                   public input::EndDragHandler,
                   public input::ScrollHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  ScrollRect() = default;
  ScrollRect(const ScrollRect& other);
  std::unique_ptr<scene::Component> clone() const override;

  scene::ObjectRef content;
  scene::ObjectRef viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1F;         // seconds the spring back takes to settle, roughly
  bool inertia = true;
  float decelerationRate = 0.135F;  // share of the speed left after one second
  float scrollSensitivity = 1.0F;
  // Raised with the normalized position when the view, the content or the position changed.
  Signal<scene::Vec2> onValueChanged;

  scene::SceneObject* contentObject() const { return content.get(object()); }
  // The view: the viewport, else the component's own object.
  scene::SceneObject& viewObject() const;

  scene::Vec2 velocity() const { return m_velocity; }
  void setVelocity(scene::Vec2 v) { m_velocity = v; }
  virtual void stopMovement() { m_velocity = {}; }
  bool isDragging() const { return m_dragging; }
  // Enabled, active and with content.
  bool isActive() const;

  scene::Vec2 normalizedPosition() const;
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void setNormalizedPosition(scene::Vec2 value);
  void setHorizontalNormalizedPosition(float value) { setNormalizedPositionOnAxis(value, 0); }
  void setVerticalNormalizedPosition(float value) { setNormalizedPositionOnAxis(value, 1); }

  void onInitializePotentialDrag(input::PointerEventData& event) override;
  void onBeginDrag(input::PointerEventData& event) override;
  void onDrag(input::PointerEventData& event) override;
  void onEndDrag(input::PointerEventData& event) override;
  void onScroll(input::PointerEventData& event) override;

  // As a layout item it has no opinion.
  int layoutPriority() const override { return -1; }

  // The over-stretch shown for pulling overStretching past an edge of a view of viewSize.
  static float rubberDelta(float overStretching, float viewSize);
  // One step of a critically damped spring from current towards target; speed is updated.
  static float smoothDamp(float current, float target, float& speed, float smoothTime, float maxSpeed, float deltaTime);

 protected:
  void onEnable() override;
  void onDisable() override;
  void lateUpdate(const scene::UpdateTime& time) override;

  // The per-frame step with the frame's real time.
  virtual void lateStep(float unscaledDelta);
  virtual void setContentAnchoredPosition(scene::Vec2 position);
  virtual void setNormalizedPositionOnAxis(float value, int axis);
  virtual void updateBounds();
  // The correction that would bring the content back into range after moving it by delta.
  virtual scene::Vec2 calculateOffset(scene::Vec2 delta) const;
  // The factor on the elastic over-stretch while dragging (1 for the plain rubber band).
  virtual float rubberScale() const { return 1.0F; }

  // Brings the layout up to date once after enabling (outside a layout rebuild).
  void ensureLayoutHasRebuilt();
  void updatePrevData();
  // Converts a screen point into the view's local space; false when the view is degenerate.
  bool screenToView(scene::Vec2 screen, scene::Vec2& local) const;
  Bounds viewBounds() const;
  Bounds contentBoundsInView() const;

  Bounds m_contentBounds;
  Bounds m_viewBounds;
  scene::Vec2 m_velocity;
  bool m_dragging = false;
  bool m_scrolling = false;
  scene::Vec2 m_pointerStartLocalCursor;
  scene::Vec2 m_contentStartPosition;
  scene::Vec2 m_prevPosition;
  Bounds m_prevContentBounds;
  Bounds m_prevViewBounds;
  bool m_hasRebuiltLayout = false;
};

}  // namespace platform::widgets
