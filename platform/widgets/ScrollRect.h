// A scroll view: a content rectangle dragged, flung, stretched past its edges and pulled back
// inside a view rectangle (the viewport, or the component's own rectangle).
//
// Positions are in the view's local space unless said otherwise; what moves is the content's
// anchored position. Each step is a virtual operation, so a derived scroll view can run the
// base step and add to it: the pointer handlers, SetContentAnchoredPosition, the late per-frame
// step, updateBounds, CalculateOffset, SetNormalizedPosition and UpdateScrollbars.
//
// Scrollbars: a horizontal and a vertical Scrollbar may be bound to the two axes. The view
// writes their size (the visible share of the content) and value (the normalized position) as
// the content moves, and a drag on a scrollbar moves the content. Each scrollbar is shown
// always (Permanent), only while the content is larger than the view on its axis (AutoHide),
// or like AutoHide with the viewport growing into the scrollbar's room while it is hidden
// (AutoHideAndExpandViewport; the viewport and the scrollbars must then be direct children of
// the scroll view's object). The viewport and scrollbar rectangles are driven in the layout
// pass, in which the scroll view takes part as a layout controller.
#pragma once

#include "platform/core/Signal.h"
#include "platform/input/PointerEvents.h"
#include "platform/layout/Layout.h"
#include "platform/scene/LayoutItem.h"
#include "platform/scene/ObjectRef.h"

#include <string>
#include <vector>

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

class Scrollbar;

class ScrollRect : public scene::Component,
                   public scene::LayoutItem,
                   public layout::LayoutController,
                   public input::InitializePotentialDragHandler,
                   public input::BeginDragHandler,
                   public input::DragHandler,
                   public input::EndDragHandler,
                   public input::ScrollHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
  enum class ScrollbarVisibility { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };

  ScrollRect() = default;
  ScrollRect(const ScrollRect& other);
  std::unique_ptr<scene::Component> clone() const override;

  scene::ObjectRef content;
  scene::ObjectRef m_Viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType m_MovementType = MovementType::Elastic;
  float m_Elasticity = 0.1F;         // seconds the spring back takes to settle, roughly
  bool m_Inertia = true;
  float m_DecelerationRate = 0.135F;  // share of the speed left after one second
  float m_ScrollSensitivity = 1.0F;
  // Raised with the normalized position when the view, the content or the position changed.
  Signal<scene::Vec2> onValueChanged;

  // The scrollbars bound to the axes (none when unset). Setting one moves this view's position
  // setter from the old scrollbar's value-changed event to the new one's.
  Scrollbar* horizontalScrollbar() const;
  Scrollbar* verticalScrollbar() const;
  void setHorizontalScrollbar(Scrollbar* scrollbar);
  void setVerticalScrollbar(Scrollbar* scrollbar);
  // The same by path from this object (a layout's design value); bound when first used.
  void setHorizontalScrollbarPath(std::string path);
  void setVerticalScrollbarPath(std::string path);
  ScrollbarVisibility horizontalScrollbarVisibility() const { return m_HorizontalScrollbarVisibility; }
  ScrollbarVisibility verticalScrollbarVisibility() const { return m_VerticalScrollbarVisibility; }
  void setHorizontalScrollbarVisibility(ScrollbarVisibility v);
  void setVerticalScrollbarVisibility(ScrollbarVisibility v);
  // The gap between a scrollbar and the view when the scrollbar shrinks the view.
  float horizontalScrollbarSpacing() const { return m_HorizontalScrollbarSpacing; }
  float verticalScrollbarSpacing() const { return m_VerticalScrollbarSpacing; }
  void setHorizontalScrollbarSpacing(float spacing);
  void setVerticalScrollbarSpacing(float spacing);
  // Whether the content is larger than the view by more than 0.01 on that axis.
  virtual bool hScrollingNeeded() const;
  virtual bool vScrollingNeeded() const;

  scene::SceneObject* contentObject() const { return content.get(object()); }
  // The view: the viewport, else the component's own object.
  scene::SceneObject& viewObject() const;

  scene::Vec2 velocity() const { return m_Velocity; }
  void setVelocity(scene::Vec2 v) { m_Velocity = v; }
  virtual void stopMovement() { m_Velocity = {}; }
  bool isDragging() const { return m_Dragging; }
  // Enabled, active and with content.
  bool isActive() const;

  scene::Vec2 normalizedPosition() const;
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void setNormalizedPosition(scene::Vec2 value);
  void setHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  void setVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

  void onInitializePotentialDrag(input::PointerEventData& event) override;
  void onBeginDrag(input::PointerEventData& event) override;
  void onDrag(input::PointerEventData& event) override;
  void onEndDrag(input::PointerEventData& event) override;
  void onScroll(input::PointerEventData& event) override;

  // As a layout item it has no opinion.
  int layoutPriority() const override { return -1; }

  // The over-stretch shown for pulling overStretching past an edge of a view of viewSize.
  static float RubberDelta(float overStretching, float viewSize);
  // One step of a critically damped spring from current towards target; speed is updated.
  static float smoothDamp(float current, float target, float& speed, float smoothTime, float maxSpeed, float deltaTime);

  // The layout pass: before it the cached scrollbar data are refreshed and the viewport is
  // stretched or shrunk for the scrollbars that expand it; the vertical pass lays out the
  // scrollbars, then the bounds, scrollbars and previous data are brought up to date.
  void setLayoutHorizontal() override;
  void setLayoutVertical() override;

 protected:
  void onEnable() override;
  void onDisable() override;
  void lateUpdate(const scene::UpdateTime& time) override;
  void collectInputs(std::vector<double>& out) const override;

  // The per-frame step with the frame's real time.
  virtual void lateStep(float unscaledDelta);
  virtual void SetContentAnchoredPosition(scene::Vec2 position);
  virtual void SetNormalizedPosition(float value, int axis);
  virtual void updateBounds();
  // The correction that would bring the content back into range after moving it by delta.
  virtual scene::Vec2 CalculateOffset(scene::Vec2 delta) const;
  // The factor on the elastic over-stretch while dragging (1 for the plain rubber band).
  virtual float rubberScale() const { return 1.0F; }
  // Writes size and value of the present scrollbars for the current offset.
  virtual void UpdateScrollbars(scene::Vec2 offset);
  // Shows or hides each scrollbar by its visibility mode.
  void updateScrollbarVisibility();
  // Shows or hides one scrollbar; a Permanent one is left alone when skipPermanent is set.
  static void updateOneScrollbarVisibility(bool xScrollingNeeded, bool xAxisEnabled, ScrollbarVisibility visibility,
                                           Scrollbar* scrollbar, bool skipPermanent = false);
  // Marks the layout of this view for the next layout pass.
  void setDirty();
  // Marks the scrollbar data for re-caching in the next layout pass.
  void setDirtyCaching();
  // The post-layout step of the layout pass.
  virtual void afterLayout();

  // Brings the layout up to date once after enabling (outside a layout rebuild).
  void ensureLayoutHasRebuilt();
  void updatePrevData();
  // Converts a screen point into the view's local space; false when the view is degenerate.
  bool screenToView(scene::Vec2 screen, scene::Vec2& local) const;
  Bounds viewBounds() const;
  Bounds contentBoundsInView() const;

  Bounds m_ContentBounds;
  Bounds m_ViewBounds;
  scene::Vec2 m_Velocity;
  bool m_Dragging = false;
  bool m_Scrolling = false;
  scene::Vec2 m_PointerStartLocalCursor;
  scene::Vec2 m_ContentStartPosition;
  scene::Vec2 m_PrevPosition;
  Bounds m_PrevContentBounds;
  Bounds m_PrevViewBounds;
  bool m_HasRebuiltLayout = false;

  // Binds this view's position setters to the scrollbars set now, or lets go of them.
  void bindScrollbars();
  void unbindScrollbars();
  // The position setters bound to the scrollbars' value-changed events.
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

 private:
  void refreshScrollbarCache();
  void layoutScrollbars();

  scene::ComponentRef<Scrollbar> m_HorizontalScrollbar;
  scene::ComponentRef<Scrollbar> m_VerticalScrollbar;
  ScrollbarVisibility m_HorizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
  ScrollbarVisibility m_VerticalScrollbarVisibility = ScrollbarVisibility::Permanent;
  float m_HorizontalScrollbarSpacing = 0.0F;
  float m_VerticalScrollbarSpacing = 0.0F;
  // The scrollbars this view's setters are bound to, with the handles of the setters.
  Scrollbar* m_boundH = nullptr;
  Scrollbar* m_boundV = nullptr;
  int m_boundHHandle = 0;
  int m_boundVHandle = 0;
  bool m_HSliderExpand = false;
  bool m_VSliderExpand = false;
  float m_HSliderHeight = 0.0F;
  float m_VSliderWidth = 0.0F;
  // The scrollbars' rectangles, taken before each layout pass for that pass (null when absent).
  scene::RectTransform* m_HorizontalScrollbarRect = nullptr;
  scene::RectTransform* m_VerticalScrollbarRect = nullptr;
};

}  // namespace platform::widgets
