/*
 * Computes sizes and positions for trees of scene objects: rows, columns, grids and objects fitted
 * to their content. A rebuild runs four passes over a subtree, horizontal then vertical, and on
 * each axis first gathers sizes from the leaves up and then hands out space from the top down.
 * Controllers compare their current inputs with those remembered at the last rebuild and enter a
 * shared index of dirty controllers when they differ. At the end of a frame LayoutPass lets
 * LayoutRebuilder find the outermost group above each dirty controller and rebuild from there,
 * outer trees first.
 */
#include "platform/layout/Layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <unordered_set>

namespace platform::layout {

using scene::LayoutItem;
using scene::SceneObject;
using scene::Vec2;

namespace {

// Counts the rebuildImmediate() calls now running. As a count it stays above 0 until the outermost
// of nested calls ends.
int g_rebuilding = 0;

// The controllers that are dirty now (the layout pass's index of them). It lasts for the whole
// run, as controllers of objects that outlive the others (a persistent scene) still leave it.
std::unordered_set<const LayoutController*>& dirtyControllers() {
  static auto* controllers = new std::unordered_set<const LayoutController*>();
  return *controllers;
}

float& along(Vec2& v, Axis axis) { return axis == Axis::Horizontal ? v.x : v.y; }
float along(const Vec2& v, Axis axis) { return axis == Axis::Horizontal ? v.x : v.y; }

// Used for comparing identities in the input lists, not for getting the pointer back. A double
// holds integers exactly up to 2^53.
double pointerValue(const void* p) { return static_cast<double>(reinterpret_cast<std::uintptr_t>(p)); }

// The value of one layout property, combined over the object's enabled layout items: the
// highest priority with a value of 0 or more wins; equal priorities take the largest value.
template <class Get>
float property(const SceneObject& object, Get get, float fallback) {
  // Negative or non-finite values are skipped before best is raised, so an item without a value
  // does not hide lower priorities. With 50 and 80 at priority 1 and -1 at priority 2, the result
  // is 80; with no usable value it is the fallback.
  float value = fallback;
  int best = std::numeric_limits<int>::min();
  object.forEachComponent<LayoutItem>([&](LayoutItem* item, scene::Component* c) {
    if (!c->isActiveAndEnabled()) return;
    const int priority = item->layoutPriority();
    if (priority < best) return;
    const float v = get(*item);
    if (v < 0.0F || !std::isfinite(v)) return;
    if (priority > best) {
      value = v;
      best = priority;
    } else if (v > value) {
      value = v;
    }
  });
  return value;
}

bool takesFullRow(const SceneObject& object) {
  for (const LayoutElement* e : object.getComponents<LayoutElement>())
    if (e->enabled() && e->fullRow) return true;
  return false;
}

bool ignoresLayout(const SceneObject& object) {
  bool ignores = false;
  object.forEachComponent<LayoutElement>([&](const LayoutElement* e) { ignores = ignores || (e->enabled() && e->ignoreLayout); });
  return ignores;
}

template <class Fn>
void forItems(SceneObject& object, Fn fn) {
  object.forEachComponent<LayoutItem>([&](LayoutItem* item, scene::Component* c) {
    if (c->isActiveAndEnabled()) fn(*item);
  });
}

// Controllers that set the object's own size come before those that arrange its children, because
// a group reads the object's size when it hands out space. Within each of the two kinds the
// component order is kept.
std::vector<LayoutController*> controllersOf(const SceneObject& object) {
  std::vector<LayoutController*> self, groups;
  object.forEachComponent<LayoutController>([&](LayoutController* lc, scene::Component* c) {
    if (c->isActiveAndEnabled()) (lc->controlsSelf() ? self : groups).push_back(lc);
  });
  self.insert(self.end(), groups.begin(), groups.end());
  return self;
}

// Children come before the object itself, since a group adds up the sizes its children report. An
// inactive object ends the descent, so its whole subtree keeps its old values.
void calculate(SceneObject& object, Axis axis) {
  if (!object.activeInHierarchy()) return;
  for (std::size_t i = 0; i < object.childCount(); ++i) calculate(object.child(i), axis);
  forItems(object, [&](LayoutItem& item) {
    if (axis == Axis::Horizontal)
      item.calculateLayoutInputHorizontal();
    else
      item.calculateLayoutInputVertical();
  });
}

// Runs in the opposite direction to calculate(): the object's controllers go first, so that a
// child has received its size before it divides that size among its own children.
void control(SceneObject& object, Axis axis) {
  if (!object.activeInHierarchy()) return;
  for (LayoutController* c : controllersOf(object)) {
    if (axis == Axis::Horizontal)
      c->setLayoutHorizontal();
    else
      c->setLayoutVertical();
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) control(object.child(i), axis);
}

bool hasGroup(const SceneObject& object) {
  bool found = false;
  object.forEachComponent<LayoutGroup>([&](const LayoutGroup* g) { found = found || g->isActiveAndEnabled(); });
  return found;
}

// The topmost object of the chain of layout groups above (and including) the object.
SceneObject& layoutRoot(SceneObject& object) {
  // The climb stops at the first parent without an active, enabled group. If A has a group, its
  // child B has none, and C below B has one, then the root for a child of C is C, not A.
  SceneObject* root = &object;
  for (SceneObject* p = object.parent(); p != nullptr && hasGroup(*p); p = p->parent()) root = p;
  return *root;
}

// The number of ancestors, 0 for an object without a parent. rebuildDirty() sorts by it to take
// outer trees before inner ones.
std::size_t depthOf(const SceneObject& object) {
  std::size_t d = 0;
  for (const SceneObject* p = object.parent(); p != nullptr; p = p->parent()) ++d;
  return d;
}

}  // namespace

// ---- sizes ----

namespace sizes {
float min(const SceneObject& object, Axis axis) {
  return axis == Axis::Horizontal ? property(object, [](const LayoutItem& i) { return i.minWidth(); }, 0.0F)
                                  : property(object, [](const LayoutItem& i) { return i.minHeight(); }, 0.0F);
}
float preferred(const SceneObject& object, Axis axis) {
  const float p = axis == Axis::Horizontal
                      ? property(object, [](const LayoutItem& i) { return i.preferredWidth(); }, 0.0F)
                      : property(object, [](const LayoutItem& i) { return i.preferredHeight(); }, 0.0F);
  // The preferred size is raised to the minimum, so callers can interpolate from minimum to
  // preferred without the order being reversed.
  return std::max(min(object, axis), p);
}
float flexible(const SceneObject& object, Axis axis) {
  return axis == Axis::Horizontal ? property(object, [](const LayoutItem& i) { return i.flexibleWidth(); }, 0.0F)
                                  : property(object, [](const LayoutItem& i) { return i.flexibleHeight(); }, 0.0F);
}
}  // namespace sizes

void setSizeAlongAxis(scene::RectTransform& rect, Axis axis, float size) {
  // size = (anchorMax - anchorMin) * parent + sizeDelta, so sizeDelta follows from the parent.
  const float current = along(rect.rect().size(), axis);
  // Adding the difference leaves the anchors' share untouched. An object stretched over a parent
  // 300 wide with sizeDelta -20 is 280 wide; asking for 200 adds -80, and sizeDelta -100 gives 300
  // - 100 = 200.
  along(rect.sizeDelta, axis) += size - current;
}

// ---- LayoutController ----

LayoutController::LayoutController() { dirtyControllers().insert(this); }

// The copy takes over none of the source's remembered inputs. It enters the index itself and so
// waits for a rebuild of its own.
LayoutController::LayoutController(const LayoutController&) { dirtyControllers().insert(this); }

LayoutController::~LayoutController() {
  // The index holds plain pointers, so a dirty controller must leave it before its memory goes.
  if (m_dirty) dirtyControllers().erase(this);
}

void LayoutController::setDirty(bool dirty) {
  // The flag and the membership in the index change together here; the index must hold exactly the
  // controllers whose flag is set, or rebuildDirty() would miss work.
  if (m_dirty == dirty) return;
  m_dirty = dirty;
  if (dirty)
    dirtyControllers().insert(this);
  else
    dirtyControllers().erase(this);
}

void LayoutController::checkInputs() {
  // A controller already waiting for a rebuild has nothing to gain from a comparison, so the
  // values are not gathered.
  if (m_dirty) return;
  // Asked of every controller every frame: the values are gathered into one kept buffer.
  thread_local std::vector<double> now;
  now.clear();
  collectInputs(now);
  // The comparison is exact and covers the length of the list too, so an added or removed child
  // shows even when the other values stay the same.
  if (now != m_inputs) setDirty(true);
}

// Takes the inputs as they stand after a rebuild. Sizes that the rebuild itself wrote are thereby
// part of the remembered state and do not make the controller dirty again on the next check.
void LayoutController::rememberInputs() {
  m_inputs.clear();
  collectInputs(m_inputs);
  setDirty(false);
}

// ---- LayoutGroup ----

LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : scene::Component(), scene::LayoutItem(), LayoutController(other), padding(other.padding),
      childAlignment(other.childAlignment) {}

void LayoutGroup::onEnable() { markDirty(); }
void LayoutGroup::onDisable() {
  // Without this group the object reports other sizes, which concerns the group above it, so the
  // mark starts at the parent. An object without a parent has nobody to tell.
  if (object().parent() != nullptr) LayoutRebuilder::markForRebuild(*object().parent());
}
void LayoutGroup::onHierarchyChanged() { markDirty(); }
void LayoutGroup::lateUpdate(const scene::UpdateTime&) { checkInputs(); }

// The children that take part in layout, in child order, which is also the order of placement.
// Inactive children and those whose enabled LayoutElement asks to be ignored take no space.
std::vector<SceneObject*> LayoutGroup::layoutChildren() const {
  std::vector<SceneObject*> out;
  for (std::size_t i = 0; i < object().childCount(); ++i) {
    SceneObject& c = object().child(i);
    if (c.activeInHierarchy() && !ignoresLayout(c)) out.push_back(&c);
  }
  return out;
}

// Lists what the result of the group depends on: its own size, its settings, and the identity,
// order and sizes of its children. A new input that affects the layout must be added here or in
// collectSettings(), or a change to it will not start a rebuild.
void LayoutGroup::collectInputs(std::vector<double>& out) const {
  const scene::Rect r = object().rect().rect();
  out.push_back(r.width);
  out.push_back(r.height);
  out.push_back(padding.left);
  out.push_back(padding.right);
  out.push_back(padding.top);
  out.push_back(padding.bottom);
  out.push_back(static_cast<double>(childAlignment));
  collectSettings(out);
  for (SceneObject* c : layoutChildren()) {
    out.push_back(pointerValue(c));
    const scene::RectTransform& cr = c->rect();
    // The child's anchoredPosition is not among the inputs: moving a child by hand does not make
    // the group dirty, and the child stays there until something else causes a rebuild.
    out.insert(out.end(), {cr.sizeDelta.x, cr.sizeDelta.y, cr.pivot.x, cr.pivot.y, cr.localScale.x, cr.localScale.y});
    for (Axis a : {Axis::Horizontal, Axis::Vertical})
      out.insert(out.end(), {sizes::min(*c, a), sizes::preferred(*c, a), sizes::flexible(*c, a)});
  }
}

// The first index is the kind of size (0 minimum, 1 preferred, 2 flexible), the second the axis.
// The totals of an axis must be set before the children are arranged along it.
void LayoutGroup::setTotals(Axis axis, float min, float preferred, float flexible) {
  const int a = static_cast<int>(axis);
  m_total[0][a] = min;
  m_total[1][a] = preferred;
  m_total[2][a] = flexible;
}

float LayoutGroup::alignmentOn(Axis axis) const {
  // The enum value is read as a cell of a 3 by 3 table, column v % 3 and row v / 3, giving 0 for
  // the start, 0.5 for the middle and 1 for the end. Value 5 yields 1.0 horizontally and 0.5
  // vertically.
  const int v = static_cast<int>(childAlignment);
  return axis == Axis::Horizontal ? static_cast<float>(v % 3) * 0.5F : static_cast<float>(v / 3) * 0.5F;
}

// The distance from the left or top edge at which content of the given size begins. In a width of
// 200 with 10 padding on both sides, content of 100 leaves a surplus of 80; centred, it starts at
// 10 + 40 = 50. Content that is too large makes the surplus negative, so centred content sticks
// out on both sides.
float LayoutGroup::startOffset(Axis axis, float requiredSpaceWithoutPadding) const {
  const float required =
      requiredSpaceWithoutPadding + static_cast<float>(axis == Axis::Horizontal ? padding.horizontal() : padding.vertical());
  const float available = along(object().rect().rect().size(), axis);
  const float surplus = available - required;
  return static_cast<float>(axis == Axis::Horizontal ? padding.left : padding.top) + surplus * alignmentOn(axis);
}

void LayoutGroup::setChildAlongAxis(SceneObject& child, Axis axis, float pos) {
  scene::RectTransform& r = child.rect();
  // With both anchors on the parent's upper left corner, sizeDelta is the size itself and pos
  // counts from that corner. Both axes are anchored even when one is being placed.
  r.anchorMin = {0.0F, 1.0F};
  r.anchorMax = {0.0F, 1.0F};
  const float size = along(r.sizeDelta, axis);
  if (axis == Axis::Horizontal)
    r.anchoredPosition.x = pos + size * r.pivot.x;
  else
    r.anchoredPosition.y = -pos - size * (1.0F - r.pivot.y);
}

void LayoutGroup::setChildAlongAxis(SceneObject& child, Axis axis, float pos, float size) {
  scene::RectTransform& r = child.rect();
  r.anchorMin = {0.0F, 1.0F};
  r.anchorMax = {0.0F, 1.0F};
  // The size is written first, as the overload called next reads it back from sizeDelta to find
  // the pivot's place.
  along(r.sizeDelta, axis) = size;
  setChildAlongAxis(child, axis, pos);
}

// ---- HorizontalOrVerticalLayoutGroup ----

void HorizontalOrVerticalLayoutGroup::collectSettings(std::vector<double>& out) const {
  out.insert(out.end(), {spacing, childForceExpandWidth ? 1.0 : 0.0, childForceExpandHeight ? 1.0 : 0.0,
                         childControlWidth ? 1.0 : 0.0, childControlHeight ? 1.0 : 0.0});
}

void HorizontalOrVerticalLayoutGroup::childSizes(const SceneObject& child, Axis axis, bool control, bool forceExpand,
                                                 float& min, float& preferred, float& flexible) const {
  if (!control) {
    // A child whose size the group does not control counts with the size it has now, as both
    // minimum and preferred, so it is neither shrunk nor grown.
    min = along(child.rect().sizeDelta, axis);
    preferred = min;
    flexible = 0.0F;
  } else {
    min = sizes::min(child, axis);
    preferred = sizes::preferred(child, axis);
    flexible = sizes::flexible(child, axis);
  }
  // Forced expansion gives even a child without a flexible size one share of the surplus; a larger
  // flexible value of its own is kept.
  if (forceExpand) flexible = std::max(flexible, 1.0F);
}

void HorizontalOrVerticalLayoutGroup::calcAlongAxis(Axis axis, bool isVertical) {
  const bool horizontal = axis == Axis::Horizontal;
  const float combinedPadding = static_cast<float>(horizontal ? padding.horizontal() : padding.vertical());
  const bool control = horizontal ? childControlWidth : childControlHeight;
  const bool forceExpand = horizontal ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0F;
  // True when the axis runs across the direction of stacking: for a column that is the horizontal
  // axis, for a row the vertical one. Across, the largest child decides the totals; along, the
  // children add up.
  const bool alongOtherAxis = isVertical != !horizontal;
  const auto children = layoutChildren();
  for (SceneObject* child : children) {
    float min = 0, preferred = 0, flexible = 0;
    childSizes(*child, axis, control, forceExpand, min, preferred, flexible);
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  if (!alongOtherAxis && !children.empty()) {
    // The loop adds a gap after each child, one too many. With padding 20, spacing 5 and minimums
    // 30 and 40, the sum is 20 + 35 + 45 = 100, and 95 after this step.
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  setTotals(axis, totalMin, totalPreferred, totalFlexible);
}

// Relies on the totals that calcAlongAxis() stored for the same axis in the same rebuild. Across
// the stacking direction each child is placed independently; along it, the position advances from
// child to child.
void HorizontalOrVerticalLayoutGroup::setChildrenAlongAxis(Axis axis, bool isVertical) {
  const bool horizontal = axis == Axis::Horizontal;
  const float size = along(object().rect().rect().size(), axis);
  const bool control = horizontal ? childControlWidth : childControlHeight;
  const bool forceExpand = horizontal ? childForceExpandWidth : childForceExpandHeight;
  const float alignment = alignmentOn(axis);
  const bool alongOtherAxis = isVertical != !horizontal;
  const float combinedPadding = static_cast<float>(horizontal ? padding.horizontal() : padding.vertical());
  const auto children = layoutChildren();
  const int a = static_cast<int>(axis);
  if (alongOtherAxis) {
    const float innerSize = size - combinedPadding;
    for (SceneObject* child : children) {
      float min = 0, preferred = 0, flexible = 0;
      childSizes(*child, axis, control, forceExpand, min, preferred, flexible);
      // A flexible child fills the inner size, another stops at its preferred size, and neither
      // goes below its minimum. With size 200, padding 20, minimum 50 and preferred 100, the child
      // gets 100, or 180 when flexible. The inner std::max keeps the upper bound from falling
      // below the lower one, which std::clamp requires.
      const float required = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
      const float start = startOffset(axis, required);
      if (control) {
        setChildAlongAxis(*child, axis, start, required);
      } else {
        // The child keeps its own size, so the space left in its cell is divided according to the
        // alignment.
        const float offsetInCell = (required - along(child->rect().sizeDelta, axis)) * alignment;
        setChildAlongAxis(*child, axis, start + offsetInCell);
      }
    }
    return;
  }
  float pos = static_cast<float>(horizontal ? padding.left : padding.top);
  float itemFlexibleMultiplier = 0.0F;
  // Space beyond the preferred total goes to flexible children by their shares: a size of 300 with
  // a preferred total of 200 and a flexible total of 2 gives 50 per share. When nothing is
  // flexible, the children are shifted as one block instead. The padding is taken off the total
  // there because startOffset() adds it again.
  const float surplus = size - m_total[1][a];
  if (surplus > 0) {
    if (m_total[2][a] == 0)
      pos = startOffset(axis, m_total[1][a] - combinedPadding);
    else if (m_total[2][a] > 0)
      itemFlexibleMultiplier = surplus / m_total[2][a];
  }
  float minMaxLerp = 0.0F;
  // Between the minimum and preferred totals, the children shrink by a common fraction. With
  // totals 100 and 200 and a size of 150 the fraction is 0.5, and a child with minimum 20 and
  // preferred 60 gets 40. Below the minimum total the fraction stays 0 and the children run past
  // the edge. Equal totals are excluded to avoid dividing by zero.
  if (m_total[0][a] != m_total[1][a])
    minMaxLerp = std::clamp((size - m_total[0][a]) / (m_total[1][a] - m_total[0][a]), 0.0F, 1.0F);
  for (SceneObject* child : children) {
    float min = 0, preferred = 0, flexible = 0;
    childSizes(*child, axis, control, forceExpand, min, preferred, flexible);
    float childSize = scene::lerp(min, preferred, minMaxLerp);
    childSize += flexible * itemFlexibleMultiplier;
    if (control) {
      setChildAlongAxis(*child, axis, pos, childSize);
    } else {
      const float offsetInCell = (childSize - along(child->rect().sizeDelta, axis)) * alignment;
      setChildAlongAxis(*child, axis, pos + offsetInCell);
    }
    pos += childSize + spacing;
  }
}

std::unique_ptr<scene::Component> HorizontalLayoutGroup::clone() const {
  auto c = std::make_unique<HorizontalLayoutGroup>(*this);
  // LayoutGroup's copy constructor starts a new scene::Component base instead of copying the old
  // one, so the base is handled in this separate step.
  copyBaseTo(*c);
  return c;
}

std::unique_ptr<scene::Component> VerticalLayoutGroup::clone() const {
  auto c = std::make_unique<VerticalLayoutGroup>(*this);
  copyBaseTo(*c);
  return c;
}

// ---- GridLayoutGroup ----

std::unique_ptr<scene::Component> GridLayoutGroup::clone() const {
  auto c = std::make_unique<GridLayoutGroup>(*this);
  copyBaseTo(*c);
  return c;
}

void GridLayoutGroup::collectSettings(std::vector<double>& out) const {
  out.insert(out.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y, static_cast<double>(startCorner),
                         static_cast<double>(startAxis), static_cast<double>(constraint),
                         static_cast<double>(constraintCount)});
}

void GridLayoutGroup::calculateLayoutInputHorizontal() {
  const int n = static_cast<int>(layoutChildren().size());
  int minColumns = 0, preferredColumns = 0;
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = fixedCount();
  } else if (constraint == Constraint::FixedRowCount) {
    // Rounds the division up: 7 children in 3 fixed rows need (7 + 2) / 3 = 3 columns.
    minColumns = preferredColumns = (n + fixedCount() - 1) / fixedCount();
  } else {
    minColumns = 1;
    // Without a constraint the grid prefers a shape near a square: 7 children give a root of about
    // 2.65 and so 3 columns. The minimum is a single column.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  }
  const float pad = static_cast<float>(padding.horizontal());
  // Each column is counted with a gap and the last gap is taken off. The flexible total of -1 is a
  // value that property() passes over, so it stands for none.
  setTotals(Axis::Horizontal, pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
            pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1.0F);
}

// Full rows are honoured when the grid fills rows from the upper left corner and its row count is
// not fixed. In other arrangements a child that asks for a full row gets an ordinary cell.
bool GridLayoutGroup::hasFullRows(const std::vector<SceneObject*>& children) const {
  if (startAxis != StartAxis::Horizontal || startCorner != Corner::UpperLeft || constraint == Constraint::FixedRowCount)
    return false;
  return std::any_of(children.begin(), children.end(), [](const SceneObject* c) { return takesFullRow(*c); });
}

int GridLayoutGroup::columnsFor(float width, int n) const {
  if (constraint == Constraint::FixedColumnCount) return fixedCount();
  const float step = cellSize.x + spacing.x;
  // One gap is added to the width because the last column has none after it: width 320, padding
  // 20, cells of 90 and spacing 15 give 315 / 105 = 3 columns. The 0.001 keeps rounding from
  // losing a column that just fits. A step of 0 or less would spoil the division, so all children
  // then share one row.
  return step <= 0 ? std::max(1, n)
                   : std::max(1, static_cast<int>(std::floor((width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001F) / step)));
}

// The height of the rows, full rows included, without the padding.
float GridLayoutGroup::fullRowsHeight(const std::vector<SceneObject*>& children, int columns) const {
  // Must break rows exactly as setWithFullRows() does, or the reported height and the placement
  // disagree. Four cells of height 50 in 3 columns, followed by a full row of 30, make heights 50
  // + 50 + 30 and, with spacing 10, two gaps: 150.
  float height = 0.0F;
  int rows = 0;
  int inRow = 0;
  for (const SceneObject* c : children) {
    if (takesFullRow(*c)) {
      if (inRow > 0) {
        height += cellSize.y;
        ++rows;
        inRow = 0;
      }
      height += sizes::preferred(*c, Axis::Vertical);
      ++rows;
      continue;
    }
    if (++inRow == columns) {
      height += cellSize.y;
      ++rows;
      inRow = 0;
    }
  }
  // The last row may have ended before it was full and still needs its height.
  if (inRow > 0) {
    height += cellSize.y;
    ++rows;
  }
  return rows > 0 ? height + spacing.y * static_cast<float>(rows - 1) : 0.0F;
}

void GridLayoutGroup::setWithFullRows(const std::vector<SceneObject*>& children, Axis axis) {
  const scene::Rect r = object().rect().rect();
  const float inner = r.width - static_cast<float>(padding.horizontal());
  if (axis == Axis::Horizontal) {
    for (SceneObject* c : children) {
      c->rect().anchorMin = {0.0F, 1.0F};
      c->rect().anchorMax = {0.0F, 1.0F};
      // The width has to be set in this pass, since the vertical sizes are calculated after it and
      // may depend on it. The height is provisional: the vertical pass writes it again from the
      // newly calculated preferred height.
      c->rect().sizeDelta = takesFullRow(*c) ? Vec2{inner, sizes::preferred(*c, Axis::Vertical)} : cellSize;
    }
    return;
  }
  const int columns = columnsFor(r.width, static_cast<int>(children.size()));
  // The row is measured with its full number of columns, even if there are fewer cells, so a short
  // row begins at the same x as a complete one.
  const float rowWidth = static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
  const float x0 = startOffset(Axis::Horizontal, rowWidth);
  float y = startOffset(Axis::Vertical, fullRowsHeight(children, columns));
  int inRow = 0;
  for (SceneObject* c : children) {
    if (takesFullRow(*c)) {
      // A full row cannot share a line with cells, so a partly filled row is closed first.
      if (inRow > 0) {
        y += cellSize.y + spacing.y;
        inRow = 0;
      }
      const float h = sizes::preferred(*c, Axis::Vertical);
      // A full row spans the inner width from the left padding, whatever the horizontal alignment
      // of the cells.
      setChildAlongAxis(*c, Axis::Horizontal, static_cast<float>(padding.left), inner);
      setChildAlongAxis(*c, Axis::Vertical, y, h);
      y += h + spacing.y;
      continue;
    }
    setChildAlongAxis(*c, Axis::Horizontal, x0 + (cellSize.x + spacing.x) * static_cast<float>(inRow), cellSize.x);
    setChildAlongAxis(*c, Axis::Vertical, y, cellSize.y);
    if (++inRow == columns) {
      y += cellSize.y + spacing.y;
      inRow = 0;
    }
  }
}

void GridLayoutGroup::calculateLayoutInputVertical() {
  if (const auto children = layoutChildren(); hasFullRows(children)) {
    const float h = static_cast<float>(padding.vertical()) +
                    fullRowsHeight(children, columnsFor(object().rect().rect().width, static_cast<int>(children.size())));
    setTotals(Axis::Vertical, h, h, -1.0F);
    return;
  }
  const int n = static_cast<int>(layoutChildren().size());
  int minRows = 0;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = (n + fixedCount() - 1) / fixedCount();
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = fixedCount();
  } else {
    // The width is already final here, because the horizontal control pass runs before vertical
    // sizes are calculated. The number of rows follows from how many cells fit in it.
    const float width = object().rect().rect().width;
    const float step = cellSize.x + spacing.x;
    const int cellCountX =
        step <= 0 ? n : std::max(1, static_cast<int>(std::floor((width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001F) / step)));
    // With a step of 0 or less the cell count equals n, which is 0 for an empty grid; the check
    // prevents a division by zero.
    minRows = cellCountX <= 0 ? 0 : (n + cellCountX - 1) / cellCountX;
  }
  const float h = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
  setTotals(Axis::Vertical, h, h, -1.0F);
}

void GridLayoutGroup::setCellsAlongAxis(Axis axis) {
  const auto children = layoutChildren();
  if (hasFullRows(children)) {
    setWithFullRows(children, axis);
    return;
  }
  const int n = static_cast<int>(children.size());
  if (axis == Axis::Horizontal) {
    // Sizes first; positions need both sizes and are set with the vertical axis.
    for (SceneObject* c : children) {
      c->rect().anchorMin = {0.0F, 1.0F};
      c->rect().anchorMax = {0.0F, 1.0F};
      c->rect().sizeDelta = cellSize;
    }
    return;
  }
  // Besides saving work, this keeps the clamps below valid: with n at 0 their upper bound would
  // lie under their lower bound of 1.
  if (n == 0) return;
  const scene::Rect r = object().rect().rect();
  int cellCountX = 1, cellCountY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellCountX = fixedCount();
    if (n > cellCountX) cellCountY = (n + cellCountX - 1) / cellCountX;
  } else if (constraint == Constraint::FixedRowCount) {
    cellCountY = fixedCount();
    if (n > cellCountY) cellCountX = (n + cellCountY - 1) / cellCountY;
  } else {
    const float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
    cellCountX = stepX <= 0 ? n
                            : std::max(1, static_cast<int>(std::floor(
                                              (r.width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001F) / stepX)));
    cellCountY = stepY <= 0 ? n
                            : std::max(1, static_cast<int>(std::floor(
                                              (r.height - static_cast<float>(padding.vertical()) + spacing.y + 0.001F) / stepY)));
  }
  // The corner's value holds two choices: an odd value mirrors the columns, and a value of 2 or
  // more mirrors the rows.
  const int cornerX = static_cast<int>(startCorner) % 2;
  const int cornerY = static_cast<int>(startCorner) / 2;
  int cellsPerMainAxis = 0, actualX = 0, actualY = 0;
  if (startAxis == StartAxis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // The block is measured by the columns in use, not by those that would fit, so that alignment
    // moves the visible cells. With room for 8 columns and 5 children it is 5 columns wide and 1
    // row high.
    actualX = std::clamp(cellCountX, 1, n);
    actualY = std::clamp(cellCountY, 1, (n + cellsPerMainAxis - 1) / cellsPerMainAxis);
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, n);
    actualX = std::clamp(cellCountX, 1, (n + cellsPerMainAxis - 1) / cellsPerMainAxis);
  }
  const Vec2 required{static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                      static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
  const Vec2 start{startOffset(Axis::Horizontal, required.x), startOffset(Axis::Vertical, required.y)};
  for (int i = 0; i < n; ++i) {
    int x = 0, y = 0;
    if (startAxis == StartAxis::Horizontal) {
      // The child's index runs along the main axis first. With 3 cells per main axis, child 5
      // lands in column 2 of row 1 here, and in column 1 of row 2 when columns are filled first.
      x = i % cellsPerMainAxis;
      y = i / cellsPerMainAxis;
    } else {
      x = i / cellsPerMainAxis;
      y = i % cellsPerMainAxis;
    }
    // Mirroring counts from the far end of the block: with 3 columns in use, column 0 becomes 2
    // and column 1 stays.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    SceneObject& c = *children[static_cast<std::size_t>(i)];
    setChildAlongAxis(c, Axis::Horizontal, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
    setChildAlongAxis(c, Axis::Vertical, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
  }
}

// ---- ContentSizeFitter ----

void ContentSizeFitter::onEnable() { markDirty(); }
// The mark goes to the outermost group above the object, which may have to place it anew, or to
// the object's own controllers when there is no such group.
void ContentSizeFitter::onDisable() { LayoutRebuilder::markForRebuild(object()); }
void ContentSizeFitter::lateUpdate(const scene::UpdateTime&) { checkInputs(); }

void ContentSizeFitter::collectInputs(std::vector<double>& out) const {
  const scene::RectTransform& r = object().rect();
  // The object's own sizeDelta and anchors are included, so a size set from elsewhere makes the
  // fitter dirty and is fitted again.
  out.insert(out.end(), {static_cast<double>(horizontalFit), static_cast<double>(verticalFit), r.sizeDelta.x,
                         r.sizeDelta.y, r.anchorMin.x, r.anchorMin.y, r.anchorMax.x, r.anchorMax.y});
  for (Axis a : {Axis::Horizontal, Axis::Vertical})
    out.insert(out.end(), {sizes::min(object(), a), sizes::preferred(object(), a)});
}

void ContentSizeFitter::fit(Axis axis) {
  const Fit f = axis == Axis::Horizontal ? horizontalFit : verticalFit;
  // An unconstrained axis keeps its size, so one axis can follow the content while the other is
  // set by a parent or by hand.
  if (f == Fit::Unconstrained) return;
  const float size = f == Fit::MinSize ? sizes::min(object(), axis) : sizes::preferred(object(), axis);
  setSizeAlongAxis(object().rect(), axis, size);
}

// ---- LayoutRebuilder ----

bool LayoutRebuilder::isRebuilding() { return g_rebuilding > 0; }

void LayoutRebuilder::rebuildImmediate(SceneObject& object) {
  ++g_rebuilding;
  // Widths are settled through the whole subtree before heights are calculated, as heights may
  // depend on them; a grid, for one, finds its row count from its width. Swapping the axes would
  // use the widths of the previous layout.
  calculate(object, Axis::Horizontal);
  control(object, Axis::Horizontal);
  calculate(object, Axis::Vertical);
  control(object, Axis::Vertical);
  // What the controllers depend on now is their settled state.
  object.visit([](SceneObject& o) { o.forEachComponent<LayoutController>([](LayoutController* lc) { lc->rememberInputs(); }); });
  --g_rebuilding;
}

// Marking the outermost group is enough, because the rebuild starting there covers the whole chain
// below it.
void LayoutRebuilder::markForRebuild(SceneObject& object) {
  SceneObject& root = layoutRoot(object);
  bool marked = false;
  root.forEachComponent<LayoutController>([&](LayoutController* lc) {
    lc->markDirty();
    marked = true;
  });
  if (!marked) object.forEachComponent<LayoutController>([](LayoutController* lc) { lc->markDirty(); });
}

void LayoutRebuilder::rebuildDirty(SceneObject& root) {
  // A call made from within a running rebuild does nothing; what is still dirty afterwards waits
  // for the next call.
  if (isRebuilding()) return;
  // Most frames nothing waits for a rebuild on the screen (what is dirty lies in hidden forms,
  // or in none): the screen is walked only when a dirty controller is enabled on an object
  // active under the root, which the walk below would find.
  const bool waiting = std::any_of(dirtyControllers().begin(), dirtyControllers().end(), [&](const LayoutController* lc) {
    const auto* c = dynamic_cast<const scene::Component*>(lc);
    if (c == nullptr) return true;  // not on an object: let the walk decide
    if (!c->isActiveAndEnabled()) return false;
    for (const SceneObject* o = &c->object(); o != nullptr; o = o->parent())
      if (o == &root) return true;
    return false;
  });
  if (!waiting) return;
  std::vector<SceneObject*> roots;
  std::set<SceneObject*> seen;
  // Every object active in the hierarchy, in visiting order: an inactive object's subtree is
  // passed over whole.
  auto walk = [&](auto& self, SceneObject& o) -> void {
    // The object's own flag suffices, since the walk starts at a root active in the hierarchy and
    // goes down through active objects.
    if (!o.activeSelf()) return;
    o.forEachComponent<LayoutController>([&](LayoutController* lc, scene::Component* c) {
      if (!lc->dirty() || !c->enabled()) return;
      SceneObject& r = layoutRoot(o);
      // Several dirty controllers often share one outermost group; the set makes sure that it is
      // listed once.
      if (seen.insert(&r).second) roots.push_back(&r);
    });
    for (std::size_t i = 0; i < o.childCount(); ++i) self(self, o.child(i));
  };
  if (root.activeInHierarchy()) walk(walk, root);
  // Outer trees go first: rebuilding one also settles trees nested inside it, which the check
  // below then finds no longer dirty. The stable sort keeps the visiting order among roots of
  // equal depth.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const SceneObject* a, const SceneObject* b) { return depthOf(*a) < depthOf(*b); });
  for (SceneObject* r : roots) {
    bool insideDirty = false;  // an outer rebuild may have settled it already
    r->visit([&](SceneObject& o) {
      o.forEachComponent<LayoutController>([&](const LayoutController* lc) { insideDirty = insideDirty || lc->dirty(); });
    });
    if (insideDirty) rebuildImmediate(*r);
  }
}

void LayoutPass::attach(MainLoop& loop, SceneObject& root, int order) {
  // An earlier attachment is dropped first, so one LayoutPass has at most one callback. The
  // callback refers to root without owning it, so root must live until detach(), and so must the
  // loop, which detach() calls.
  detach();
  m_loop = &loop;
  m_handle = loop.addEndOfFrame(order, [&root](const FrameTime&) { LayoutRebuilder::rebuildDirty(root); });
}

void LayoutPass::detach() {
  // Clearing the pointer afterwards makes a second call harmless.
  if (m_loop != nullptr) m_loop->remove(m_handle);
  m_loop = nullptr;
  m_handle = 0;
}

}  // namespace platform::layout
