/*
 * Keeps a window of cells, the data indices from itemTypeStart up to but not including
 * itemTypeEnd, and shows them as children of the content object. Refilling starts from an empty
 * window and adds lines until the view is covered. After that, moves that go through
 * SetContentAnchoredPosition call UpdateBounds(true), which lets the derived class's UpdateItems
 * add or remove lines. Every line added or removed in front of the visible ones is balanced by
 * ShiftContent, so dragging, inertia and the spring carry on undisturbed. Positions and scrollbar
 * sizes are estimated from the average size of the shown lines, because the content holds no more
 * than those.
 */
#include "ui/LoopScrollRect.h"

#include "platform/widgets/Scrollbar.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>

namespace Quorvel {

using platform::scene::SceneObject;
using platform::widgets::Bounds;
using Vec2 = platform::scene::Vec2;

namespace {

float& at(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
float sqrLength(Vec2 v) { return v.x * v.x + v.y * v.y; }

// std::to_string rounds to six decimals, so a value such as 0.0000001 comes out as "0".
std::string formatFloat(float value) {
  std::string text = std::to_string(value);
  // Trim the fixed six decimals to the shortest form ("0", "2.5").
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return text;
}

// -1 for a list that runs from top to bottom, 1 for one that runs from left to right. It follows
// from the list's own axis, so it holds from creation on: the start hook records it only at the
// list's first frame, and a screen fills its list when it opens, in the frame the list was made.
int axisSign(const LoopScrollRect& list) { return list.GetVector(1.0F).y != 0.0F ? -1 : 1; }

// Rounds up, so a partly filled line counts as a whole one: 7 cells at 3 per line give 3 lines.
// The count must not be zero; contentConstraintCount guarantees at least 1.
int ceilDiv(int value, int count) {
  return static_cast<int>(std::ceil(static_cast<float>(value) / static_cast<float>(count)));
}

}  // namespace

// OnCreateItem and dataSource are not taken over: the copy starts with no callback and the
// index-only source, while prefabSource is shared with the original. The members are listed by
// hand, so a new design value reaches copies only when it is added here too.
LoopScrollRect::LoopScrollRect(const LoopScrollRect& other)
    : platform::widgets::ScrollRect(other), prefabSource(other.prefabSource), totalCount(other.totalCount),
      haveParentScroll(other.haveParentScroll), TopFixedItemSize(other.TopFixedItemSize),
      threshold(other.threshold), reverseDirection(other.reverseDirection), rubberScale(other.rubberScale) {}

void LoopScrollRect::objectsToFill(std::nullptr_t) {
  QV_HOOK(this);
  dataSource = LoopScrollSendIndexSource::Instance;
}

const std::list<LoopScrollItem*>& LoopScrollRect::ShowItems() const {
  QV_HOOK(this);
  return showItems;
}

int LoopScrollRect::ItemTypeStart() const {
  QV_HOOK(this);
  return itemTypeStart;
}

int LoopScrollRect::ItemTypeEnd() const {
  QV_HOOK(this);
  return itemTypeEnd;
}

int LoopScrollRect::DragStatus() const {
  QV_HOOK(this);
  return dragStatus;
}

int LoopScrollRect::directionSign() const {
  QV_HOOK(this);
  return axisSign(*this);
}

// Cells per line: columns of a vertical list, rows of a horizontal one. Worked out on the first
// call and then kept, with 0 meaning not yet known, so a later change to the layout component has
// no effect. The result is at least 1, which lets callers divide by it and take remainders.
int LoopScrollRect::contentConstraintCount() {
  QV_HOOK(this);
  if (m_ContentConstraintCount > 0) return m_ContentConstraintCount;
  m_ContentConstraintCount = 1;
  if (SceneObject* c = contentObject()) {
    if (auto* g = c->getComponent<platform::layout::GridLayoutGroup>()) {
      if (g->constraint == platform::layout::GridLayoutGroup::Constraint::Flexible)
        platform::log::warning("[LoopScrollRect] Flexible not supported yet");
      m_ContentConstraintCount = std::max(g->constraintCount, 1);
    } else if (auto* count = c->getComponent<LoopScrollConstraintCount>()) {
      m_ContentConstraintCount = std::max(count->ConstraintCount, 1);
    }
  }
  return m_ContentConstraintCount;
}

// Gap between lines, read once; the initial -1 marks it as unread. The first call also fills in
// the grid member, which stays null until then. The absolute value removes whatever sign
// GetDimension gives to the axis.
float LoopScrollRect::contentSpacing() {
  QV_HOOK(this);
  if (m_ContentSpacing >= 0.0F) return m_ContentSpacing;
  m_ContentSpacing = 0.0F;
  if (SceneObject* c = contentObject()) {
    if (auto* group = c->getComponent<platform::layout::HorizontalOrVerticalLayoutGroup>())
      m_ContentSpacing = group->spacing;
    grid = c->getComponent<platform::layout::GridLayoutGroup>();
    if (grid != nullptr) m_ContentSpacing = std::fabs(GetDimension(grid->spacing));
  }
  return m_ContentSpacing;
}

// Number of lines in front of the first shown cell. With 3 cells per line and itemTypeStart at 6
// this is 2.
int LoopScrollRect::StartLine() {
  QV_HOOK(this);
  return ceilDiv(itemTypeStart, contentConstraintCount());
}

int LoopScrollRect::CurrentLines() {
  QV_HOOK(this);
  return ceilDiv(itemTypeEnd - itemTypeStart, contentConstraintCount());
}

int LoopScrollRect::TotalLines() {
  QV_HOOK(this);
  return ceilDiv(totalCount, contentConstraintCount());
}

// The speed is compared squared, so 1e-10 stands for a speed of 0.00001 units per second.
bool LoopScrollRect::IsMoving() const {
  QV_HOOK(this);
  return m_Dragging || sqrLength(m_Velocity) >= 1e-10F;
}

// Moves the content without this counting as scrolling. lateStep measures speed as the position
// minus m_PrevPosition, and onDrag places the content from m_ContentStartPosition. If either
// stayed behind, adding a 100 unit line would look like a 100 unit jump in one frame, or be undone
// by the next drag event.
void LoopScrollRect::ShiftContent(Vec2 delta) {
  QV_HOOK(this, delta);
  if (SceneObject* c = contentObject()) c->rect().anchoredPosition += delta;
  m_PrevPosition += delta;
  m_ContentStartPosition += delta;
}

float LoopScrollRect::ViewSizeAlongAxis() {
  QV_HOOK(this);
  const platform::scene::Rect r = viewObject().rect().rect();
  return axisSign(*this) == -1 ? r.height : r.width;
}

// Takes a cell from the pool, binds it to itemIdx and puts it at one end of showItems. The index
// range is left alone: the caller moves itemTypeStart or itemTypeEnd, and only after a non-null
// result. The cell is bound before OnCreateItem runs, so the callback finds it filled and already
// in the list.
LoopScrollItem* LoopScrollRect::InstantiateNextItem(int itemIdx, bool atStart) {
  QV_HOOK(this, itemIdx, atStart);
  SceneObject* c = contentObject();
  if (c == nullptr || !prefabSource) return nullptr;
  LoopScrollItem* item = prefabSource->GetObject();
  if (item == nullptr) return nullptr;
  SceneObject& o = item->object();
  o.setParent(*c);
  o.setActive(true);
  o.rect().localScale = {1.0F, 1.0F, 1.0F};
  o.rect().anchoredPosition = {};
  if (dataSource) dataSource->ProvideData(*item, itemIdx);
  if (atStart)
    showItems.push_front(item);
  else
    showItems.push_back(item);
  if (OnCreateItem) OnCreateItem(itemIdx);
  return item;
}

// Callers take the cell out of showItems first; this method does not touch the list. Without a
// pool the cell is hidden and released instead.
void LoopScrollRect::ReturnToPool(LoopScrollItem& item) {
  QV_HOOK(this, item);
  if (prefabSource) {
    prefabSource->ReturnObject(item);
  } else {
    item.object().setActive(false);
    item.Release();
  }
}

// Adds cells behind the last one until its line is full, and returns the size of the largest. A
// result of 0 tells the filling loops to stop: the data has run out, no cell could be made, or the
// new cells have no size.
float LoopScrollRect::NewItemAtEnd() {
  QV_HOOK(this);
  if (totalCount >= 0 && itemTypeEnd >= totalCount) return 0.0F;
  const int cc = contentConstraintCount();
  // Completes a partial last line before starting a new one: with 3 cells per line and 7 shown, 2
  // are added; with 6 shown, 3 are added.
  const int count = cc - static_cast<int>(showItems.size() % static_cast<std::size_t>(cc));
  float size = 0.0F;
  for (int i = 0; i < count; ++i) {
    LoopScrollItem* item = InstantiateNextItem(itemTypeEnd, false);
    if (item == nullptr) break;
    size = std::max(size, GetSize(*item));
    ++itemTypeEnd;
    if (totalCount >= 0 && itemTypeEnd >= totalCount) break;
  }
  // The margin grows to one and a half times the largest line seen and does not shrink here. It
  // has to exceed one line, or a line just added could at once qualify for removal.
  threshold = std::max(threshold, size * 1.5F);
  // In a reversed list the content is held at its far end, so it is growth at this end that has to
  // be balanced; NewItemAtStart does the same for a list that is not reversed.
  if (reverseDirection && size > 0.0F) ShiftContent(GetVector(size) * -1.0F);
  return size;
}

float LoopScrollRect::NewItemAtStart() {
  QV_HOOK(this);
  const int cc = contentConstraintCount();
  // Only whole lines are added at the start. With 3 cells per line and itemTypeStart at 2 nothing
  // is made. An endless list skips the test and goes on into negative indices.
  if (totalCount >= 0 && itemTypeStart - cc < 0) return 0.0F;
  SceneObject* c = contentObject();
  float size = 0.0F;
  for (int i = 0; i < cc; ++i) {
    LoopScrollItem* item = InstantiateNextItem(itemTypeStart - 1, true);
    if (item == nullptr) break;
    --itemTypeStart;
    // The new cell is already a child and already in showItems, so the difference is the number of
    // children that are not shown cells. With one fixed child and 4 cells the index is 1, which
    // puts the cell right behind the fixed child instead of in front of it.
    if (TopFixedItemSize > 0.0F && c != nullptr && c->childCount() > showItems.size())
      item->object().setSiblingIndex(c->childCount() - showItems.size());
    else
      item->object().setAsFirstSibling();
    size = std::max(size, GetSize(*item));
  }
  threshold = std::max(threshold, size * 1.5F);
  if (!reverseDirection && size > 0.0F) ShiftContent(GetVector(size));
  return size;
}

// Removes the last line and returns its size, or 0 when nothing was removed.
float LoopScrollRect::DeleteItemAtEnd() {
  QV_HOOK(this);
  const int cc = contentConstraintCount();
  // While a finite list moves with its first line among the shown cells, the end is left as it is.
  if (IsMoving() && totalCount >= 0 && itemTypeStart < cc) return 0.0F;
  if (showItems.empty()) return 0.0F;
  float size = 0.0F;
  for (int i = 0; i < cc && !showItems.empty(); ++i) {
    LoopScrollItem* item = showItems.back();
    size = std::max(size, GetSize(*item));
    showItems.pop_back();
    ReturnToPool(*item);
    --itemTypeEnd;
    // Stops at a line boundary, so a partial last line goes alone: with 3 cells per line and
    // itemTypeEnd at 8, two cells are removed and the range ends at 6.
    if (itemTypeEnd % cc == 0) break;
  }
  if (reverseDirection && size > 0.0F) ShiftContent(GetVector(size));
  return size;
}

// Counterpart of DeleteItemAtEnd. It takes a full line's worth of cells, since the range is meant
// to start on a line boundary, and moves the content back by the size removed so that the
// remaining cells keep their place on screen.
float LoopScrollRect::DeleteItemAtStart() {
  QV_HOOK(this);
  const int cc = contentConstraintCount();
  if (IsMoving() && totalCount >= 0 && itemTypeEnd >= totalCount - 1) return 0.0F;
  if (showItems.empty()) return 0.0F;
  float size = 0.0F;
  for (int i = 0; i < cc && !showItems.empty(); ++i) {
    LoopScrollItem* item = showItems.front();
    size = std::max(size, GetSize(*item));
    showItems.pop_front();
    ReturnToPool(*item);
    ++itemTypeStart;
  }
  if (!reverseDirection && size > 0.0F) ShiftContent(GetVector(size) * -1.0F);
  return size;
}

// The base list does no recycling; the vertical and horizontal lists override this.
bool LoopScrollRect::UpdateItems(const Bounds& /*viewBounds*/, const Bounds& /*contentBounds*/) {
  QV_HOOK(this);
  return false;
}

void LoopScrollRect::RefillCells(int offset, bool fillViewRect) {
  QV_HOOK(this, offset, fillViewRect);
  if (!prefabSource) return;
  stopMovement();
  // Start and end meet, so the window is empty and grows to one side only. A reversed list of 20
  // records with offset 0 begins at 20 and adds 19, 18 and so on in front.
  itemTypeStart = itemTypeEnd = reverseDirection ? totalCount - offset : offset;
  if (totalCount >= 0 && itemTypeStart % contentConstraintCount() != 0)
    platform::log::warning("Grid will become strange since we can't fill items in the first line");
  while (!showItems.empty()) {
    LoopScrollItem* item = showItems.back();
    showItems.pop_back();
    ReturnToPool(*item);
  }
  const float sizeToFill = ViewSizeAlongAxis();
  float sizeFilled = 0.0F;
  float lastSize = 0.0F;
  while (sizeFilled < sizeToFill) {
    const float size = reverseDirection ? NewItemAtStart() : NewItemAtEnd();
    // Leaving on 0 also keeps cells without a size from repeating this loop forever.
    if (size <= 0.0F) {
      if (fillViewRect && lastSize > 0.0F) {
        // The records ran out before the view was full, so filling starts again further up. With
        // one cell per line, a view of 500, 300 filled and a last line of 100, n is 2, and offset
        // 8 becomes 6. The second run passes false, so this happens at most once.
        const int n = static_cast<int>((sizeToFill - sizeFilled) / lastSize);
        const int earlier = std::max(offset - n, 0);
        if (earlier != offset) {
          RefillCells(earlier, false);
          return;
        }
      }
      break;
    }
    lastSize = size;
    sizeFilled += size;
  }
  // The position is reset after filling because adding lines may have shifted the content. The
  // layout has to be rebuilt before UpdateBounds, which measures where the cells really are.
  if (SceneObject* c = contentObject()) {
    if (axisSign(*this) == -1)
      c->rect().anchoredPosition.y = 0.0F;
    else
      c->rect().anchoredPosition.x = 0.0F;
    platform::layout::LayoutRebuilder::rebuildImmediate(*c);
  }
  UpdateBounds(false);
  // The scrollbars show the new cells at once, not one frame later.
  UpdateScrollbars({});
}

// Mirror image of RefillCells: the empty window starts at the other end of the data and grows the
// opposite way.
void LoopScrollRect::RefillCellsFromEnd(int offset) {
  QV_HOOK(this, offset);
  if (!prefabSource) return;
  stopMovement();
  itemTypeStart = itemTypeEnd = reverseDirection ? offset : totalCount - offset;
  if (totalCount >= 0 && itemTypeStart % contentConstraintCount() != 0)
    platform::log::warning("Grid will become strange since we can't fill items in the last line");
  while (!showItems.empty()) {
    LoopScrollItem* item = showItems.back();
    showItems.pop_back();
    ReturnToPool(*item);
  }
  const float viewSize = ViewSizeAlongAxis();
  float sizeFilled = 0.0F;
  while (sizeFilled < viewSize) {
    const float size = reverseDirection ? NewItemAtEnd() : NewItemAtStart();
    if (size <= 0.0F) break;
    sizeFilled += size;
  }
  // The lines rarely fit the view exactly, and the surplus must lie outside the start edge. With
  // 560 filled in a view of 500, a vertical list is placed at y = 60 and a horizontal one at x =
  // -60, so the last line ends at the view's edge. A reversed list swaps the sign.
  float excess = std::max(sizeFilled - viewSize, 0.0F);
  if (reverseDirection) excess = -excess;
  if (SceneObject* c = contentObject()) {
    if (axisSign(*this) == -1)
      c->rect().anchoredPosition.y = excess;
    else
      c->rect().anchoredPosition.x = -excess;
    platform::layout::LayoutRebuilder::rebuildImmediate(*c);
  }
  UpdateBounds(false);
  UpdateScrollbars({});
}

void LoopScrollRect::RefreshCells() {
  QV_HOOK(this);
  if (!isActiveAndEnabled()) return;
  // The end of the range is counted anew while walking over the cells. With itemTypeStart at 6,
  // five cells and a totalCount now 10, four cells are bound to 6 through 9, the fifth goes back
  // to the pool, and itemTypeEnd ends at 10.
  itemTypeEnd = itemTypeStart;
  for (auto it = showItems.begin(); it != showItems.end();) {
    if (itemTypeEnd < totalCount) {
      if (dataSource) dataSource->ProvideData(**it, itemTypeEnd);
      ++itemTypeEnd;
      ++it;
    } else {
      LoopScrollItem* item = *it;
      it = showItems.erase(it);
      ReturnToPool(*item);
    }
  }
}

// Also sets totalCount to 0 and goes back to the index-only source, so both must be set again
// before the next refill.
void LoopScrollRect::ClearCells() {
  QV_HOOK(this);
  itemTypeStart = itemTypeEnd = totalCount = 0;
  objectsToFill(nullptr);
  while (!showItems.empty()) {
    LoopScrollItem* item = showItems.back();
    showItems.pop_back();
    ReturnToPool(*item);
  }
}

void LoopScrollRect::DeleteItem(LoopScrollItem& item) {
  QV_HOOK(this, item);
  auto it = std::find(showItems.begin(), showItems.end(), &item);
  if (it == showItems.end()) {
    platform::log::warning("DeleteItem fail,can not find item");
    return;
  }
  showItems.erase(it);
  ReturnToPool(item);
  UpdateBounds(false);
}

// Only records the request; update carries it out step by step through StepScrollToCell. A second
// call replaces a scroll still under way. The negated comparison also turns away a speed that is
// not a number.
void LoopScrollRect::ScrollToCell(int index, float speed) {
  QV_HOOK(this, index, speed);
  if (totalCount >= 0 && (index < 0 || index >= totalCount)) {
    platform::log::warning("invalid index " + std::to_string(index));
    return;
  }
  if (!(speed > 0.0F)) {
    platform::log::warning("invalid speed " + formatFloat(speed));
    return;
  }
  m_ScrollToCell = ScrollToCellState{index, speed};
}

bool LoopScrollRect::IsScrollingToCell() const {
  QV_HOOK(this);
  return m_ScrollToCell.has_value();
}

void LoopScrollRect::FinishScrollToCell() {
  QV_HOOK(this);
  m_ScrollToCell.reset();
  stopMovement();
  updatePrevData();
}

// One frame of a running ScrollToCell. A positive move goes towards higher indices. While the user
// drags, the scroll waits and resumes afterwards. A target outside the window has no bounds to
// measure, so the content moves at full speed towards its side until the cell is shown.
void LoopScrollRect::StepScrollToCell(float deltaTime) {
  QV_HOOK(this, deltaTime);
  if (!m_ScrollToCell || m_Dragging) return;
  const int index = m_ScrollToCell->index;
  const float maxMove = deltaTime * m_ScrollToCell->speed;
  float move = 0.0F;
  bool last = false;
  if (index < itemTypeStart) {
    move = -maxMove;
  } else if (index >= itemTypeEnd) {
    move = maxMove;
  } else {
    const Bounds view = viewBounds();
    const Bounds cell = GetBounds4Item(index);
    const bool isVertical = axisSign(*this) == -1;
    // Distance left until the cell reaches the view's start edge, or the opposite edge in a
    // reversed list. In a vertical list a cell whose top is 40 below the view's top gives 40.
    float offset = 0.0F;
    if (isVertical)
      offset = reverseDirection ? view.min().y - cell.min().y : view.max().y - cell.max().y;
    else
      offset = reverseDirection ? cell.max().x - view.max().x : cell.min().x - view.min().x;
    if (totalCount >= 0) {
      // Near the end of the data the target may be unable to reach the start edge. Once the last
      // cell lies wholly inside the view, going on would only open a gap behind it, so the scroll
      // ends here. The other branch does the same for a reversed list at its first cell.
      if (offset > 0.0F && itemTypeEnd == totalCount && !reverseDirection) {
        const Bounds end = GetBounds4Item(totalCount - 1);
        if (isVertical ? end.min().y > view.min().y : end.max().x < view.max().x) {
          FinishScrollToCell();
          return;
        }
      } else if (offset < 0.0F && itemTypeStart == 0 && reverseDirection) {
        const Bounds first = GetBounds4Item(0);
        if (isVertical ? first.max().y < view.max().y : first.min().x > view.min().x) {
          FinishScrollToCell();
          return;
        }
      }
    }
    // The last step is cut to the exact distance: with 20 units allowed this frame and 12 left it
    // moves 12 and finishes, instead of passing the cell and swinging back.
    if (std::fabs(offset) < maxMove) {
      move = offset;
      last = true;
    } else {
      move = offset < 0.0F ? -maxMove : maxMove;
    }
  }
  if (move != 0.0F) ShiftContent(GetVector(move));
  if (last) FinishScrollToCell();
}

Bounds LoopScrollRect::GetBounds4Item(int index) {
  QV_HOOK(this, index);
  if (contentObject() == nullptr || showItems.empty()) return {};
  const int position = index - itemTypeStart;
  if (position < 0 || position >= static_cast<int>(showItems.size())) return {};
  LoopScrollItem* item = nullptr;
  // A std::list has no random access, so the walk starts from the nearer end: position 8 of 10 is
  // one step from the back.
  if (position < static_cast<int>(showItems.size()) / 2) {
    auto it = showItems.begin();
    std::advance(it, position);
    item = *it;
  } else {
    auto it = showItems.rbegin();
    std::advance(it, static_cast<int>(showItems.size()) - 1 - position);
    item = *it;
  }
  if (item == nullptr) return {};
  // The corners pass through world space, and the extremes of all four are taken, so the bounds
  // still enclose a cell that is rotated against the view.
  const platform::scene::Affine toView = viewObject().rect().localToWorld().inverse();
  const auto corners = item->object().rect().worldCorners();
  Vec2 lo = toView.apply(corners[0]), hi = lo;
  for (const Vec2& w : corners) {
    const Vec2 p = toView.apply(w);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Bounds::fromMinMax(lo, hi);
}

// Refreshes the cached view and content bounds that the offset, position and scrollbar code reads.
// Pass true only where cells may be recycled. If they were, the layout is rebuilt and the content
// measured again, since the first measurement no longer fits.
void LoopScrollRect::UpdateBounds(bool updateItems) {
  QV_HOOK(this, updateItems);
  m_ViewBounds = viewBounds();
  m_ContentBounds = contentBoundsInView();
  SceneObject* c = contentObject();
  if (c == nullptr) return;
  if (updateItems && UpdateItems(m_ViewBounds, m_ContentBounds)) {
    platform::layout::LayoutRebuilder::rebuildImmediate(*c);
    m_ContentBounds = contentBoundsInView();
  }
  // A content smaller than the view counts as the view's size, around its pivot.
  Vec2 size = m_ContentBounds.size, center = m_ContentBounds.center;
  const Vec2 pivot = c->rect().pivot;
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = at(m_ViewBounds.size, axis) - at(size, axis);
    if (excess > 0.0F) {
      // Moving the center keeps the pivot's side in place. With a view of 300, content of 200 and
      // pivot 1, the center moves down by 50; half the new size is 150, so the upper edge stays
      // where it was.
      at(center, axis) -= excess * (get(pivot, axis) - 0.5F);
      at(size, axis) = at(m_ViewBounds.size, axis);
    }
  }
  m_ContentBounds = {center, size};
}

void LoopScrollRect::updateBounds() {
  QV_HOOK(this);
  UpdateBounds(false);
}

// Returns the correction that brings the content back to the view's edge once delta has been
// applied; zero means no edge is crossed.
Vec2 LoopScrollRect::CalculateOffset(Vec2 delta) const {
  QV_HOOK(this, delta);
  Vec2 offset;
  if (m_MovementType == MovementType::Unrestricted) return offset;
  if (m_MovementType == MovementType::Clamped) {
    // A clamped list is held only at a real end of its data. While records remain on the side it
    // moves towards, the edge of the shown content is not an end, and an endless list has none.
    if (totalCount < 0) return offset;
    if (GetDimension(delta) < 0.0F && itemTypeStart > 0) return offset;
    if (GetDimension(delta) > 0.0F && itemTypeEnd < totalCount) return offset;
  }
  Vec2 cMin = m_ContentBounds.min(), cMax = m_ContentBounds.max();
  const Vec2 vMin = m_ViewBounds.min(), vMax = m_ViewBounds.max();
  if (horizontal) {
    cMin.x += delta.x;
    cMax.x += delta.x;
    // If the content's left edge would come to lie 30 inside the view, the offset is -30. The
    // start edge is tested first, so it wins when both edges fall inside.
    if (cMin.x > vMin.x)
      offset.x = vMin.x - cMin.x;
    else if (cMax.x < vMax.x)
      offset.x = vMax.x - cMax.x;
  }
  if (vertical) {
    cMin.y += delta.y;
    cMax.y += delta.y;
    if (cMax.y < vMax.y)
      offset.y = vMax.y - cMax.y;
    else if (cMin.y > vMin.y)
      offset.y = vMin.y - cMin.y;
  }
  return offset;
}

// A locked axis keeps its current value, and moves shorter than 0.00001 are dropped. Any other
// move may recycle cells, after which the content can stand elsewhere than at the requested
// position.
void LoopScrollRect::SetContentAnchoredPosition(Vec2 position) {
  QV_HOOK(this, position);
  SceneObject* c = contentObject();
  if (c == nullptr) return;
  const Vec2 current = c->rect().anchoredPosition;
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (sqrLength(position - current) >= 1e-10F) {
    c->rect().anchoredPosition = position;
    UpdateBounds(true);
  }
}

// Treats all lines as being as large as the average shown one. With 4 lines over 400 units, 20
// lines in total, StartLine 5 and the content's left edge at -10, the whole list is 2000 long and
// starts at -510. In a view 300 wide starting at 0 that gives 510 / 1700 = 0.3. Endless and empty
// lists report 0.5.
float LoopScrollRect::horizontalNormalizedPosition() {
  QV_HOOK(this);
  UpdateBounds(false);
  if (totalCount <= 0 || showItems.empty()) return 0.5F;
  const int lines = CurrentLines();
  if (lines <= 0) return 0.5F;
  const float elementSize = m_ContentBounds.size.x / static_cast<float>(lines);
  const float totalSize = elementSize * static_cast<float>(TotalLines());
  const float offset = m_ContentBounds.min().x - elementSize * static_cast<float>(StartLine());
  if (totalSize <= m_ViewBounds.size.x) return m_ViewBounds.min().x > offset ? 1.0F : 0.0F;
  return (m_ViewBounds.min().x - offset) / (totalSize - m_ViewBounds.size.x);
}

float LoopScrollRect::verticalNormalizedPosition() {
  QV_HOOK(this);
  UpdateBounds(false);
  if (totalCount <= 0 || showItems.empty()) return 0.5F;
  const int lines = CurrentLines();
  if (lines <= 0) return 0.5F;
  const float elementSize = m_ContentBounds.size.y / static_cast<float>(lines);
  const float totalSize = elementSize * static_cast<float>(TotalLines());
  // Here y grows upwards, so the start of the whole list lies above the content's upper edge and
  // the hidden lines are added, not subtracted.
  const float offset = m_ContentBounds.max().y + elementSize * static_cast<float>(StartLine());
  if (totalSize <= m_ViewBounds.size.y) return offset > m_ViewBounds.max().y ? 1.0F : 0.0F;
  return (offset - m_ViewBounds.max().y) / (totalSize - m_ViewBounds.size.y);
}

Vec2 LoopScrollRect::normalizedPosition() {
  QV_HOOK(this);
  return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

// Inverse of the two position getters, built on the same average line size.
void LoopScrollRect::SetNormalizedPosition(float value, int axis) {
  QV_HOOK(this, value, axis);
  SceneObject* c = contentObject();
  if (c == nullptr || totalCount <= 0 || showItems.empty() || !std::isfinite(value)) return;
  ensureLayoutHasRebuilt();
  UpdateBounds(false);
  const int lines = CurrentLines();
  if (lines <= 0) return;
  float& current = at(c->rect().anchoredPosition, axis);
  float target = current;
  if (axis == 0) {
    const float elementSize = m_ContentBounds.size.x / static_cast<float>(lines);
    const float totalSize = elementSize * static_cast<float>(TotalLines());
    const float offset = m_ContentBounds.min().x - elementSize * static_cast<float>(StartLine());
    // With the numbers of the example at horizontalNormalizedPosition, value 0.5 wants the list's
    // start at -850; it is at -510, so the content moves 340 to the left.
    target = current + (m_ViewBounds.min().x - value * (totalSize - m_ViewBounds.size.x) - offset);
  } else {
    const float elementSize = m_ContentBounds.size.y / static_cast<float>(lines);
    const float totalSize = elementSize * static_cast<float>(TotalLines());
    const float offset = m_ContentBounds.max().y + elementSize * static_cast<float>(StartLine());
    target = current - (offset - value * (totalSize - m_ViewBounds.size.y) - m_ViewBounds.max().y);
  }
  if (std::fabs(target - current) > 0.01F) {
    // current refers into the content's own position, so this assignment moves it. The speed is
    // cleared so that an earlier fling does not carry the content away from the new place.
    current = target;
    at(m_Velocity, axis) = 0.0F;
    UpdateBounds(true);
  }
}

// Per-frame movement: the spring or inertia while nobody drags, speed measurement while somebody
// does, then notification if anything changed. The bounds are refreshed first because
// CalculateOffset works on the cached ones.
void LoopScrollRect::lateStep(float dt) {
  QV_HOOK(this, dt);
  SceneObject* c = contentObject();
  if (c == nullptr) return;
  ensureLayoutHasRebuilt();
  // The list shows or hides its auto-hiding scrollbars before it moves; permanent ones stay.
  updateOneScrollbarVisibility(vScrollingNeeded(), vertical, verticalScrollbarVisibility(), verticalScrollbar(), true);
  updateOneScrollbarVisibility(hScrollingNeeded(), horizontal, horizontalScrollbarVisibility(), horizontalScrollbar(),
                               true);
  UpdateBounds(false);
  const Vec2 offset = CalculateOffset({});
  if (dt > 0.0F) {
    if (!m_Dragging && (sqrLength(offset) > 0.0F || sqrLength(m_Velocity) > 0.0F)) {
      Vec2 position = c->rect().anchoredPosition;
      for (int axis = 0; axis < 2; ++axis) {
        Vec2 anchored = c->rect().anchoredPosition;
        // Past an edge the spring replaces inertia on that axis. It aims at the current position
        // plus the offset, and its speed is stored back so that the next frame continues smoothly.
        if (m_MovementType == MovementType::Elastic && get(offset, axis) != 0.0F) {
          float speed = at(m_Velocity, axis);
          const float from = at(anchored, axis);
          at(position, axis) = smoothDamp(from, from + get(offset, axis), speed, m_Elasticity,
                                          std::numeric_limits<float>::infinity(), dt);
          at(m_Velocity, axis) = speed;
        } else if (m_Inertia) {
          // Raising the rate to dt makes the slowdown independent of the frame rate: after one
          // second the speed is the rate times what it was, however many frames that took. Below 1
          // unit per second it is set to zero, so the glide comes to an end.
          at(m_Velocity, axis) *= std::pow(m_DecelerationRate, dt);
          if (std::fabs(at(m_Velocity, axis)) < 1.0F) at(m_Velocity, axis) = 0.0F;
          at(position, axis) += at(m_Velocity, axis) * dt;
        } else {
          at(m_Velocity, axis) = 0.0F;
        }
      }
      if (sqrLength(m_Velocity) >= 1e-10F) {
        // The step is corrected before it is applied, so a fast glide stops at the edge instead of
        // passing it for a frame.
        if (m_MovementType == MovementType::Clamped)
          position += CalculateOffset(position - c->rect().anchoredPosition);
        SetContentAnchoredPosition(position);
      }
    }
    if (m_Dragging && m_Inertia) {
      const Vec2 measured = (c->rect().anchoredPosition - m_PrevPosition) * (1.0F / dt);
      // The measured speed is blended in rather than taken as it is, which evens out jerky pointer
      // input: a frame of 0.02 seconds moves the stored speed 20% of the way. This is the speed
      // the list glides with after release.
      const float t = std::clamp(dt * 10.0F, 0.0F, 1.0F);
      m_Velocity = m_Velocity + (measured - m_Velocity) * t;
    }
  }
  // Listeners and scrollbars are told only when something differs from the last recorded state,
  // and updatePrevData comes last because it ends that comparison.
  if (!(m_ViewBounds == m_PrevViewBounds) || !(m_ContentBounds == m_PrevContentBounds) ||
      c->rect().anchoredPosition != m_PrevPosition) {
    UpdateScrollbars(offset);
    onValueChanged.invoke(normalizedPosition());
    updatePrevData();
  }
}

bool LoopScrollRect::hScrollingNeeded() const {
  QV_HOOK(this);
  // Records remain outside the window on either side, or the list is endless.
  const bool hidden = totalCount < 0 || itemTypeStart > 0 || itemTypeEnd < totalCount;
  return ScrollRect::hScrollingNeeded() || (horizontal && !showItems.empty() && hidden);
}

bool LoopScrollRect::vScrollingNeeded() const {
  QV_HOOK(this);
  const bool hidden = totalCount < 0 || itemTypeStart > 0 || itemTypeEnd < totalCount;
  return ScrollRect::vScrollingNeeded() || (vertical && !showItems.empty() && hidden);
}

void LoopScrollRect::UpdateScrollbars(Vec2 offset) {
  QV_HOOK(this, offset);
  // The bar's share is that of the shown lines in the whole list, not of the content alone.
  auto share = [&](float viewSize, float contentSize, float offsetOnAxis) {
    if (contentSize <= 0.0F || totalCount < 1) return 1.0F;
    const int lines = CurrentLines();
    const int total = TotalLines();
    if (total <= 0) return 1.0F;
    return std::clamp((viewSize - std::fabs(offsetOnAxis)) / contentSize * static_cast<float>(lines) /
                          static_cast<float>(total),
                      0.0F, 1.0F);
  };
  if (platform::widgets::Scrollbar* h = horizontalScrollbar()) {
    h->setSize(share(m_ViewBounds.size.x, m_ContentBounds.size.x, offset.x));
    h->setValue(horizontalNormalizedPosition());
  }
  if (platform::widgets::Scrollbar* v = verticalScrollbar()) {
    v->setSize(share(m_ViewBounds.size.y, m_ContentBounds.size.y, offset.y));
    v->setValue(verticalNormalizedPosition());
  }
}

// The search begins at the parent, not at this object. The handlers found are kept as plain
// pointers and used when haveParentScroll hands a drag over.
void LoopScrollRect::Start() {
  QV_HOOK(this);
  SceneObject* parent = object().parent();
  parentBeginDrag = platform::input::findHandler<platform::input::BeginDragHandler>(parent);
  parentDrag = platform::input::findHandler<platform::input::DragHandler>(parent);
  parentEndDrag = platform::input::findHandler<platform::input::EndDragHandler>(parent);
}

void LoopScrollRect::start() {
  QV_HOOK(this);
  Start();
}

void LoopScrollRect::update(const platform::scene::UpdateTime& time) {
  QV_HOOK(this, time);
  StepScrollToCell(time.delta);
}

// The speed and a running ScrollToCell are dropped, so the list does not go on moving when it is
// enabled again.
void LoopScrollRect::onDisable() {
  QV_HOOK(this);
  unbindScrollbars();
  m_Velocity = {};
  m_HasRebuiltLayout = false;
  m_ScrollToCell.reset();
}

void LoopScrollRect::onBeginDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  dragStatus = 2;
  // The drag runs mainly across the list's own axis: a delta of (12, 5) does so for a vertical
  // list. Equal parts count as the list's own drag.
  const bool across = axisSign(*this) == -1 ? std::fabs(event.delta.y) < std::fabs(event.delta.x)
                                            : std::fabs(event.delta.y) > std::fabs(event.delta.x);
  if (haveParentScroll && across) {
    // The choice is made once per drag. Status 3 makes onDrag and onEndDrag forward as well, so
    // the parent gets the whole sequence even if the pointer later changes direction.
    dragStatus = 3;
    if (parentBeginDrag != nullptr) parentBeginDrag->onBeginDrag(event);
    return;
  }
  if (event.button != platform::input::PointerButton::Primary || !isActive()) return;
  UpdateBounds(false);
  m_PointerStartLocalCursor = {};
  screenToView(event.position, m_PointerStartLocalCursor);
  m_ContentStartPosition = contentObject()->rect().anchoredPosition;
  m_Dragging = true;
}

void LoopScrollRect::onDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  if (haveParentScroll && dragStatus == 3) {
    if (parentDrag != nullptr) parentDrag->onDrag(event);
    return;
  }
  if (event.button != platform::input::PointerButton::Primary || !isActive()) return;
  Vec2 local;
  if (!screenToView(event.position, local)) return;
  UpdateBounds(false);
  // The position is computed from the drag's start, not added up event by event, so small errors
  // do not accumulate and dropped events do no harm.
  Vec2 position = m_ContentStartPosition + (local - m_PointerStartLocalCursor);
  const Vec2 offset = CalculateOffset(position - contentObject()->rect().anchoredPosition);
  // First puts the content back at the edge, then lets it pass by RubberDelta of the overshoot
  // times rubberScale. The offset points back into the list, hence the subtraction; a rubberScale
  // of 0 would make the edge hard.
  position += offset;
  if (m_MovementType == MovementType::Elastic) {
    if (offset.x != 0.0F) position.x -= RubberDelta(offset.x, m_ViewBounds.size.x) * rubberScale;
    if (offset.y != 0.0F) position.y -= RubberDelta(offset.y, m_ViewBounds.size.y) * rubberScale;
  }
  SetContentAnchoredPosition(position);
}

void LoopScrollRect::onEndDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  if (haveParentScroll && dragStatus == 3) {
    if (parentEndDrag != nullptr) parentEndDrag->onEndDrag(event);
    return;
  }
  if (event.button != platform::input::PointerButton::Primary) return;
  // The speed is left as lateStep last measured it; with the flag cleared, inertia or the spring
  // takes over in the next lateStep.
  m_Dragging = false;
}

}  // namespace Quorvel
