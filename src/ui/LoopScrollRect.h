// The recycling list: a scroll view that keeps only the cells covering its view plus a margin
// (threshold). Cells are copies of one template taken from a template pool and bound to data
// indices through a data source; when the content moves, cells are added on the side that comes
// into view and returned on the other, and the content is shifted by what was added or removed
// so that nothing on screen jumps.
//
// Scrolling is that of the scroll view it derives from, with line-based edges (the list can
// still recycle towards a side it has not reached), a spring that keeps its speed, and moves
// only while there is a speed.
#pragma once

#include "platform/input/PointerEvents.h"
#include "platform/layout/Layout.h"
#include "platform/scene/Cloneable.h"
#include "platform/widgets/ScrollRect.h"
#include "ui/LoopScrollDataSource.h"
#include "ui/LoopScrollItem.h"
#include "ui/LoopScrollPrefabSource.h"

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <vector>

namespace Quorvel {

using OnCreateItemDel = std::function<void(int)>;

class LoopScrollRect : public platform::widgets::ScrollRect {
 public:
  using Bounds = platform::widgets::Bounds;
  using Vec2 = platform::scene::Vec2;

  LoopScrollRect() = default;
  // A copy (a list instanced from a form template) keeps the design values and shows no cell.
  LoopScrollRect(const LoopScrollRect& other);

  // Design values.
  std::shared_ptr<LoopScrollPrefabSource> prefabSource;
  int totalCount = 0;  // negative: an endless list
  bool haveParentScroll = false;
  float TopFixedItemSize = 0.0F;
  float threshold = 0.0F;
  bool reverseDirection = false;
  float rubberScale = 1.0F;
  OnCreateItemDel OnCreateItem;
  std::shared_ptr<LoopScrollDataSource> dataSource = LoopScrollSendIndexSource::Instance;

  // The records to show: none selects the index-only source, an array a new array source.
  void objectsToFill(std::nullptr_t);
  template <class T>
  void objectsToFill(std::vector<std::shared_ptr<T>> records) {
    QV_HOOK(this, records);
    dataSource = std::make_shared<LoopScrollArraySource<T>>(std::move(records));
  }

  // Rebuilds every shown cell starting at record offset, with the content at its start.
  void RefillCells(int offset = 0, bool fillViewRect = false);
  // Rebuilds every shown cell so that the list ends offset records before its last record.
  void RefillCellsFromEnd(int offset = 0);
  // Re-binds the shown cells from itemTypeStart on; returns the cells past totalCount.
  void RefreshCells();
  // Empties the list.
  void ClearCells();
  // Returns one shown cell to the pool (the shown range stays; re-bind with RefreshCells).
  void DeleteItem(LoopScrollItem& item);
  // Moves the content at speed (units per second) until the cell of index lines up with the
  // view's start edge, or the end of the list is in view.
  void ScrollToCell(int index, float speed);
  bool IsScrollingToCell() const;

  const std::list<LoopScrollItem*>& ShowItems() const;
  int ItemTypeStart() const;
  int ItemTypeEnd() const;
  int DragStatus() const;
  int StartLine();
  int CurrentLines();
  int TotalLines();
  int contentConstraintCount();
  float contentSpacing();
  int directionSign() const;

  // Positions as fractions along the lines of the whole list.
  float horizontalNormalizedPosition();
  float verticalNormalizedPosition();
  Vec2 normalizedPosition();

  // The bounds, in the view's space, of the shown cell of a data index; zero bounds when that
  // cell is not shown.
  Bounds GetBounds4Item(int index);

  // Size of a cell along the axis (with the line gap), a vector's component along the axis,
  // and the vector of a size along the axis.
  virtual float GetSize(LoopScrollItem& item) = 0;
  virtual float GetDimension(Vec2 vector) const = 0;
  virtual Vec2 GetVector(float value) const = 0;

  void onBeginDrag(platform::input::PointerEventData& event) override;
  void onDrag(platform::input::PointerEventData& event) override;
  void onEndDrag(platform::input::PointerEventData& event) override;

 protected:
  // Adds and removes cells to follow the view; true when it changed any.
  virtual bool UpdateItems(const Bounds& viewBounds, const Bounds& contentBounds);
  // Runs when the component starts.
  virtual void Start();

  float NewItemAtEnd();
  float NewItemAtStart();
  float DeleteItemAtEnd();
  float DeleteItemAtStart();
  LoopScrollItem* InstantiateNextItem(int itemIdx, bool atStart);
  void ReturnToPool(LoopScrollItem& item);
  // Moves the content, the previous position and the drag's start position together.
  void ShiftContent(Vec2 delta);
  float ViewSizeAlongAxis();
  bool IsMoving() const;

  void UpdateBounds(bool updateItems);
  void updateBounds() override;
  Vec2 CalculateOffset(Vec2 delta) const override;
  void SetContentAnchoredPosition(Vec2 position) override;
  void SetNormalizedPosition(float value, int axis) override;
  void lateStep(float unscaledDelta) override;
  void UpdateScrollbars(Vec2 offset) override;
  // Also while records lie outside the shown cells: the content holds only what is shown.
  bool hScrollingNeeded() const override;
  bool vScrollingNeeded() const override;
  void start() override;
  void update(const platform::scene::UpdateTime& time) override;
  void onDisable() override;

  int itemTypeStart = 0;
  int itemTypeEnd = 0;
  int m_DirectionSign = 0;
  platform::layout::GridLayoutGroup* grid = nullptr;
  std::list<LoopScrollItem*> showItems;

 private:
  struct ScrollToCellState {
    int index;
    float speed;
  };
  void StepScrollToCell(float deltaTime);
  void FinishScrollToCell();

  float m_ContentSpacing = -1.0F;
  int m_ContentConstraintCount = 0;
  int dragStatus = 1;
  platform::input::BeginDragHandler* parentBeginDrag = nullptr;
  platform::input::DragHandler* parentDrag = nullptr;
  platform::input::EndDragHandler* parentEndDrag = nullptr;
  std::optional<ScrollToCellState> m_ScrollToCell;
};

// Records from top to bottom.
class LoopVerticalScrollRect : public platform::scene::CloneableAs<LoopVerticalScrollRect, LoopScrollRect> {
 public:
  LoopVerticalScrollRect() = default;
  LoopVerticalScrollRect(const LoopVerticalScrollRect&) = default;
  float GetSize(LoopScrollItem& item) override;
  float GetDimension(Vec2 vector) const override;
  Vec2 GetVector(float value) const override;

 protected:
  bool UpdateItems(const Bounds& viewBounds, const Bounds& contentBounds) override;
  void Start() override;
};

// Records from left to right.
class LoopHorizontalScrollRect : public platform::scene::CloneableAs<LoopHorizontalScrollRect, LoopScrollRect> {
 public:
  LoopHorizontalScrollRect() = default;
  LoopHorizontalScrollRect(const LoopHorizontalScrollRect&) = default;
  float GetSize(LoopScrollItem& item) override;
  float GetDimension(Vec2 vector) const override;
  Vec2 GetVector(float value) const override;

 protected:
  bool UpdateItems(const Bounds& viewBounds, const Bounds& contentBounds) override;
  void Start() override;
};

}  // namespace Quorvel
