/*
 * Packs rectangles by splitting space in alternating directions: a Column is cut into rows from
 * the top of its range, a Row into columns from the left. Insert recurses until a piece matches
 * the request exactly and marks that piece used; Remove walks the same tree and only clears the
 * mark. A node is either used as a whole or split, never both, and splits are not merged again.
 */
#include "assets/GreedyPacker.h"

#include "platform/patch/PatchHook.h"

#include <algorithm>

namespace Quorvel {

bool Rectangle::Contains(const MRectInt& rect) const {
  QV_HOOK(this, rect);
  return rect.x() >= position.x() && rect.y() >= position.y() && rect.xMax() <= position.xMax() &&
         rect.yMax() <= position.yMax();
}

// ---- Column ----

int Column::heightAvailable() const {
  QV_HOOK(this);
  if (used) return 0;
  // Rows count in full even when everything in them has been removed, because a split is
  // permanent.
  int taken = 0;
  if (rows)
    for (const auto& row : *rows) taken += row->position.height();
  return position.height() - taken;
}

Rectangle* Column::Insert(int width, int height) {
  QV_HOOK(this, width, height);
  if (used || position.width() < width) return nullptr;
  if (!rows) {
    if (width == position.width() && height == position.height()) {
      used = true;
      return this;
    }
    rows.emplace();
  }
  // In an empty 1024 by 1024 page, a 100 by 50 request opens a row 50 high and takes (0, 0, 100,
  // 50). A 60 by 30 request then reuses that row: it opens a column at x 100 and takes (100, 0,
  // 60, 30), leaving 20 below it.
  for (const auto& row : *rows)
    if (Rectangle* found = row->Insert(width, height)) return found;
  const int available = heightAvailable();
  if (available < height) return nullptr;
  auto row = std::make_unique<Row>(
      MRectInt(position.x(), position.y() + position.height() - available, position.width(), height));
  // The plain pointer stays valid through the push and the sort, which move only the owning
  // pointers.
  Row* added = row.get();
  rows->push_back(std::move(row));
  // Lowest rows come first, so a request tries the tightest fit before wasting a tall row.
  // Positions come from the sum of heights, so reordering does not disturb them.
  std::stable_sort(rows->begin(), rows->end(),
                   [](const auto& a, const auto& b) { return a->position.height() < b->position.height(); });
  return added->Insert(width, height);
}

bool Column::Remove(const MRectInt& rect) {
  QV_HOOK(this, rect);
  if (!Contains(rect)) return false;
  // Only the exact rectangle handed out by Insert matches; a part of it is refused.
  if (used && position == rect) {
    used = false;
    return true;
  }
  if (!rows) return false;
  for (const auto& row : *rows)
    if (row->Remove(rect)) return true;
  return false;
}

// ---- Row ----

int Row::widthAvailable() const {
  QV_HOOK(this);
  if (used) return 0;
  int taken = 0;
  if (columns)
    for (const auto& column : *columns) taken += column->position.width();
  return position.width() - taken;
}

Rectangle* Row::Insert(int width, int height) {
  QV_HOOK(this, width, height);
  if (used || position.height() < height) return nullptr;
  if (!columns) {
    if (width == position.width() && height == position.height()) {
      used = true;
      return this;
    }
    columns.emplace();
  }
  for (const auto& column : *columns)
    if (Rectangle* found = column->Insert(width, height)) return found;
  const int available = widthAvailable();
  if (available < width) return nullptr;
  // The column takes the row's full height; a lower request is cut out of it by the column's own
  // Insert.
  auto column = std::make_unique<Column>(
      MRectInt(position.x() + position.width() - available, position.y(), width, position.height()));
  Column* added = column.get();
  columns->push_back(std::move(column));
  return added->Insert(width, height);
}

bool Row::Remove(const MRectInt& rect) {
  QV_HOOK(this, rect);
  if (!Contains(rect)) return false;
  if (used && position == rect) {
    used = false;
    return true;
  }
  if (!columns) return false;
  for (const auto& column : *columns)
    if (column->Remove(rect)) return true;
  return false;
}

// ---- GreedyPacker ----

GreedyPacker::GreedyPacker(int width, int height) : root(MRectInt(0, 0, width, height)) {}

MRectInt GreedyPacker::Insert(int width, int height) {
  QV_HOOK(this, width, height);
  if (Rectangle* found = root.Insert(width, height)) return found->position;
  // Passing this no-room result to Remove just returns false, since it lies outside the root.
  return MRectInt(-1, -1, -1, -1);
}

bool GreedyPacker::Remove(const MRectInt& rect) {
  QV_HOOK(this, rect);
  return root.Remove(rect);
}

}  // namespace Quorvel
