// Automatic layout: layout groups place and size their children (in a row, a column or a grid),
// a content size fitter sizes its own object to its content, and layout elements give designed
// sizes. Sizes come from the layout items of each object (scene::LayoutItem: texts, images,
// layout elements, groups): minimum, preferred and flexible, per axis.
//
// A layout is rebuilt in four passes over a layout root (the topmost object of a chain of
// layout groups): horizontal sizes are gathered from the children up, then set from the root
// down (self-sizing controllers of an object before its group), then the same vertically.
// Controllers notice a change of what they depend on (their size, their children, the
// children's sizes, their settings) at the late update and mark themselves dirty; the layout
// pass at the end of the frame rebuilds every dirty root. rebuildImmediate() does it at once.
#pragma once

#include "platform/core/MainLoop.h"
#include "platform/scene/LayoutItem.h"
#include "platform/scene/SceneObject.h"

#include <vector>

namespace platform::layout {

enum class Axis { Horizontal = 0, Vertical = 1 };

struct Padding {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  friend bool operator==(const Padding&, const Padding&) = default;
};

enum class Alignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

// A component that sets sizes and positions during the layout passes.
class LayoutController {
 public:
  LayoutController();
  LayoutController(const LayoutController&);
  LayoutController& operator=(const LayoutController&) = delete;
  virtual ~LayoutController();
  virtual void setLayoutHorizontal() = 0;
  virtual void setLayoutVertical() = 0;
  // Whether it sizes its own object (a fitter) rather than its children (a group).
  virtual bool controlsSelf() const { return false; }

 protected:
  friend class LayoutRebuilder;
  // The inputs it depends on, compared at every late update to notice a change.
  virtual void collectInputs(std::vector<double>& out) const = 0;
  void markDirty() { setDirty(true); }
  // At the late update: marks dirty when the inputs changed since the last rebuild.
  void checkInputs();
  void rememberInputs();
  bool dirty() const { return m_dirty; }
  std::vector<double> m_inputs;

 private:
  // Every controller that is dirty is also on a list of them, so that the layout pass finds at
  // once that nothing under its screen waits for a rebuild, without walking the screen.
  void setDirty(bool dirty);
  bool m_dirty = true;
};

// The sizes of an object for the layout, combined from its layout items.
namespace sizes {
float min(const scene::SceneObject& object, Axis axis);
float preferred(const scene::SceneObject& object, Axis axis);
float flexible(const scene::SceneObject& object, Axis axis);
}  // namespace sizes

// Designed sizes of an object (values below 0 are unset), or leaving the object out of its
// parent's layout.
class LayoutElement : public scene::CopyableComponent<LayoutElement>, public scene::LayoutItem {
 public:
  bool ignoreLayout = false;
  // In a grid that fills rows from the upper left: the object takes a row of its own, as wide as
  // the grid's inside and as high as its preferred height (an inline panel between rows).
  bool fullRow = false;
  float minWidthValue = -1.0F;
  float minHeightValue = -1.0F;
  float preferredWidthValue = -1.0F;
  float preferredHeightValue = -1.0F;
  float flexibleWidthValue = -1.0F;
  float flexibleHeightValue = -1.0F;
  int priority = 1;

  float minWidth() const override { return minWidthValue; }
  float preferredWidth() const override { return preferredWidthValue; }
  float flexibleWidth() const override { return flexibleWidthValue; }
  float minHeight() const override { return minHeightValue; }
  float preferredHeight() const override { return preferredHeightValue; }
  float flexibleHeight() const override { return flexibleHeightValue; }
  int layoutPriority() const override { return priority; }
};

// The base of layout groups: padding, child alignment, and the children that take part
// (active, not ignoring the layout).
class LayoutGroup : public scene::Component, public scene::LayoutItem, public LayoutController {
 public:
  Padding padding;
  Alignment childAlignment = Alignment::UpperLeft;

  float minWidth() const override { return m_total[0][0]; }
  float preferredWidth() const override { return m_total[1][0]; }
  float flexibleWidth() const override { return m_total[2][0]; }
  float minHeight() const override { return m_total[0][1]; }
  float preferredHeight() const override { return m_total[1][1]; }
  float flexibleHeight() const override { return m_total[2][1]; }

  // The children it lays out, in sibling order.
  std::vector<scene::SceneObject*> layoutChildren() const;

 protected:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup& other);
  void onEnable() override;
  void onDisable() override;
  void onHierarchyChanged() override;
  void lateUpdate(const scene::UpdateTime& time) override;
  void collectInputs(std::vector<double>& out) const override;
  virtual void collectSettings(std::vector<double>& out) const = 0;

  void setTotals(Axis axis, float min, float preferred, float flexible);
  float alignmentOn(Axis axis) const;
  // Where a block of the given size (padding excluded) starts along an axis.
  float startOffset(Axis axis, float requiredSpaceWithoutPadding) const;
  // Places a child with its top-left anchors at pos along the axis, optionally sizing it.
  static void setChildAlongAxis(scene::SceneObject& child, Axis axis, float pos);
  static void setChildAlongAxis(scene::SceneObject& child, Axis axis, float pos, float size);

  float m_total[3][2] = {{0, 0}, {0, 0}, {0, 0}};  // [min, preferred, flexible][axis]
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0F;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;

 protected:
  HorizontalOrVerticalLayoutGroup() = default;
  HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
  void collectSettings(std::vector<double>& out) const override;
  void calcAlongAxis(Axis axis, bool isVertical);
  void setChildrenAlongAxis(Axis axis, bool isVertical);

 private:
  void childSizes(const scene::SceneObject& child, Axis axis, bool control, bool forceExpand, float& min,
                  float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() = default;
  std::unique_ptr<scene::Component> clone() const override;
  void calculateLayoutInputHorizontal() override { calcAlongAxis(Axis::Horizontal, false); }
  void calculateLayoutInputVertical() override { calcAlongAxis(Axis::Vertical, false); }
  void setLayoutHorizontal() override { setChildrenAlongAxis(Axis::Horizontal, false); }
  void setLayoutVertical() override { setChildrenAlongAxis(Axis::Vertical, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() = default;
  std::unique_ptr<scene::Component> clone() const override;
  void calculateLayoutInputHorizontal() override { calcAlongAxis(Axis::Horizontal, true); }
  void calculateLayoutInputVertical() override { calcAlongAxis(Axis::Vertical, true); }
  void setLayoutHorizontal() override { setChildrenAlongAxis(Axis::Horizontal, true); }
  void setLayoutVertical() override { setChildrenAlongAxis(Axis::Vertical, true); }
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class StartAxis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  GridLayoutGroup() = default;
  std::unique_ptr<scene::Component> clone() const override;

  scene::Vec2 cellSize{100.0F, 100.0F};
  scene::Vec2 spacing{0.0F, 0.0F};
  Corner startCorner = Corner::UpperLeft;
  StartAxis startAxis = StartAxis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;  // values below 1 count as 1

  void calculateLayoutInputHorizontal() override;
  void calculateLayoutInputVertical() override;
  void setLayoutHorizontal() override { setCellsAlongAxis(Axis::Horizontal); }
  void setLayoutVertical() override { setCellsAlongAxis(Axis::Vertical); }

 protected:
  void collectSettings(std::vector<double>& out) const override;

 private:
  void setCellsAlongAxis(Axis axis);
  int fixedCount() const { return constraintCount < 1 ? 1 : constraintCount; }
  // Whether some child takes a full row, and the grid lays such rows out (upper-left start,
  // rows first).
  bool hasFullRows(const std::vector<scene::SceneObject*>& children) const;
  int columnsFor(float width, int n) const;
  float fullRowsHeight(const std::vector<scene::SceneObject*>& children, int columns) const;
  void setWithFullRows(const std::vector<scene::SceneObject*>& children, Axis axis);
};

// Sizes its own object to the minimum or preferred size of its layout items.
class ContentSizeFitter : public scene::CopyableComponent<ContentSizeFitter>, public LayoutController {
 public:
  enum class Fit { Unconstrained, MinSize, PreferredSize };
  Fit horizontalFit = Fit::Unconstrained;
  Fit verticalFit = Fit::Unconstrained;

  ContentSizeFitter() = default;
  ContentSizeFitter(const ContentSizeFitter& other)
      : CopyableComponent(other), LayoutController(other), horizontalFit(other.horizontalFit), verticalFit(other.verticalFit) {}
  void setLayoutHorizontal() override { fit(Axis::Horizontal); }
  void setLayoutVertical() override { fit(Axis::Vertical); }
  bool controlsSelf() const override { return true; }

 protected:
  void onEnable() override;
  void onDisable() override;
  void lateUpdate(const scene::UpdateTime& time) override;
  void collectInputs(std::vector<double>& out) const override;

 private:
  void fit(Axis axis);
};

class LayoutRebuilder {
 public:
  // Rebuilds the layout of the object's subtree now.
  static void rebuildImmediate(scene::SceneObject& object);
  // Marks the layout that the object belongs to for the next layout pass.
  static void markForRebuild(scene::SceneObject& object);
  // The layout pass: rebuilds every dirty layout under the root, outermost first.
  static void rebuildDirty(scene::SceneObject& root);
  // True while a rebuild runs.
  static bool isRebuilding();
};

// Runs the layout pass over a screen at the end of every frame of a loop.
class LayoutPass {
 public:
  LayoutPass() = default;
  ~LayoutPass() { detach(); }
  LayoutPass(const LayoutPass&) = delete;
  LayoutPass& operator=(const LayoutPass&) = delete;
  void attach(MainLoop& loop, scene::SceneObject& root, int order = frame_order::kLate);
  void detach();

 private:
  MainLoop* m_loop = nullptr;
  int m_handle = 0;
};

// Sets the size of a rectangle along one axis, keeping its anchors.
void setSizeAlongAxis(scene::RectTransform& rect, Axis axis, float size);

}  // namespace platform::layout
