/*
 * Keeps a scrolling list filled by adding items where the view runs past the content and removing
 * those well outside it, once for a vertical list and once for a horizontal one. UpdateItems
 * compares the edges of view and content and has the base class add or delete at either end.
 * GetSize measures one item along the scroll axis, spacing included. GetDimension and GetVector
 * turn a vector into a scroll distance and back.
 */
#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "ui/LoopScrollRect.h"

#include <string>

namespace Quorvel {

using platform::layout::Axis;
using platform::layout::GridLayoutGroup;
using platform::scene::Vec2;
using platform::widgets::Bounds;

namespace {

std::string heightText(float value) {
  // to_string writes six decimals: 120.500000 is cut to 120.5, while 120.000000 loses its zeros
  // and then the bare point, giving 120.
  std::string text = std::to_string(value);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

// ---- vertical ----

float LoopVerticalScrollRect::GetSize(LoopScrollItem& item) {
  QV_HOOK(this, item);
  float size = contentSpacing();
  if (grid != nullptr) return size + grid->cellSize.y;
  float preferred = platform::layout::sizes::preferred(item.object(), Axis::Vertical);
  // An item that reports no preferred height counts with the height its rect has now. The
  // horizontal list has no such fallback.
  if (preferred <= 0.0F) {
    preferred = item.object().rect().rect().height;
    platform::log::info("use rect.height " + heightText(preferred));
  }
  return size + preferred;
}

float LoopVerticalScrollRect::GetDimension(Vec2 vector) const {
  QV_HOOK(this, vector);
  return vector.y;
}

Vec2 LoopVerticalScrollRect::GetVector(float value) const {
  QV_HOOK(this, value);
  return {0.0F, value};
}

void LoopVerticalScrollRect::Start() {
  QV_HOOK(this);
  LoopScrollRect::Start();
  m_DirectionSign = -1;
  if (auto* c = contentObject())
    if (auto* g = c->getComponent<GridLayoutGroup>(); g != nullptr && g->constraint != GridLayoutGroup::Constraint::FixedColumnCount)
      platform::log::error("[LoopVerticalScrollRect] unsupported GridLayoutGroup constraint");
}

// Works in four passes: fill the bottom, fill the top, trim the bottom, trim the top. The bounds
// are a snapshot, so total stands in for what the running pass has already changed. With the
// view's bottom at -500, the content's at -420 and items of 50, the tests are -500 < -420, -500 <
// -470 and -500 < -520, so two items are added. The result is true when any pass changed
// something.
bool LoopVerticalScrollRect::UpdateItems(const Bounds& viewBounds, const Bounds& contentBounds) {
  QV_HOOK(this, viewBounds, contentBounds);
  const float h = threshold, T = TopFixedItemSize;
  const Vec2 vMin = viewBounds.min(), vMax = viewBounds.max();
  const Vec2 cMin = contentBounds.min(), cMax = contentBounds.max();
  bool changed = false;
  float total = 0.0F;
  while (vMin.y < cMin.y - total) {
    const float size = NewItemAtEnd();
    // Without progress in total the loop condition would stay true, so a size of zero or less ends
    // the pass.
    if (size <= 0.0F) break;
    total += size;
  }
  changed = changed || total > 0.0F;
  total = 0.0F;
  // T lowers the content's top edge in both top passes. With T at 40, items are added until the
  // content reaches at least 40 above the view, and trimmed once it reaches more than h + 40 above
  // it.
  while (vMax.y > cMax.y + total - T) {
    const float size = NewItemAtStart();
    if (size <= 0.0F) break;
    total += size;
  }
  changed = changed || total > 0.0F;
  total = 0.0F;
  // An edge must lie more than h outside the view before it is trimmed, which leaves a band where
  // nothing is added or removed.
  while (vMin.y > cMin.y + h + total) {
    const float size = DeleteItemAtEnd();
    if (size <= 0.0F) break;
    total += size;
  }
  changed = changed || total > 0.0F;
  total = 0.0F;
  while (vMax.y < cMax.y - h - total - T) {
    const float size = DeleteItemAtStart();
    if (size <= 0.0F) break;
    total += size;
  }
  return changed || total > 0.0F;
}

// ---- horizontal ----

float LoopHorizontalScrollRect::GetSize(LoopScrollItem& item) {
  QV_HOOK(this, item);
  float size = contentSpacing();
  if (grid != nullptr) return size + grid->cellSize.x;
  return size + platform::layout::sizes::preferred(item.object(), Axis::Horizontal);
}

float LoopHorizontalScrollRect::GetDimension(Vec2 vector) const {
  QV_HOOK(this, vector);
  // The sign is turned so that content moved left counts as forward: an x of -30 gives 30.
  // GetVector turns it back.
  return -vector.x;
}

Vec2 LoopHorizontalScrollRect::GetVector(float value) const {
  QV_HOOK(this, value);
  return {-value, 0.0F};
}

void LoopHorizontalScrollRect::Start() {
  QV_HOOK(this);
  LoopScrollRect::Start();
  m_DirectionSign = 1;
  if (auto* c = contentObject())
    if (auto* g = c->getComponent<GridLayoutGroup>(); g != nullptr && g->constraint != GridLayoutGroup::Constraint::FixedRowCount)
      platform::log::error("[LoopHorizontalScrollRect] unsupported GridLayoutGroup constraint");
}

bool LoopHorizontalScrollRect::UpdateItems(const Bounds& viewBounds, const Bounds& contentBounds) {
  QV_HOOK(this, viewBounds, contentBounds);
  const float h = threshold;
  const Vec2 vMin = viewBounds.min(), vMax = viewBounds.max();
  const Vec2 cMin = contentBounds.min(), cMax = contentBounds.max();
  bool changed = false;
  float total = 0.0F;
  // The end of this list is its right edge, so the end passes compare maxima where the vertical
  // list compares minima.
  while (vMax.x > cMax.x + total) {
    const float size = NewItemAtEnd();
    if (size <= 0.0F) break;
    total += size;
  }
  changed = changed || total > 0.0F;
  total = 0.0F;
  while (vMin.x < cMin.x - total) {
    const float size = NewItemAtStart();
    if (size <= 0.0F) break;
    total += size;
  }
  changed = changed || total > 0.0F;
  total = 0.0F;
  while (vMax.x < cMax.x - h - total) {
    const float size = DeleteItemAtEnd();
    if (size <= 0.0F) break;
    total += size;
  }
  changed = changed || total > 0.0F;
  total = 0.0F;
  while (vMin.x > cMin.x + h + total) {
    const float size = DeleteItemAtStart();
    if (size <= 0.0F) break;
    total += size;
  }
  return changed || total > 0.0F;
}

}  // namespace Quorvel
