/*
 * Keeps a scrolling list or grid filled by a small window of item objects, handing items that
 * leave the window to the indices that enter it. Init checks the references, sizes the content for
 * the data count and subscribes to the scroll view; a scroll event then derives the first visible
 * line from the content's offset and moves the window when that line has changed. An item waits in
 * unUseItem while idle and sits in listItem while it shows an index. With differItem set, sizes
 * come from infoList, so fill that list before calling Init.
 */
#include "ui/UIWarpContent.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Quorvel {

using platform::scene::SceneObject;
using platform::scene::Vec2;
using platform::scene::Vec3;

// A negative value parks the item: it is still moved and renamed, but the fill callback is
// skipped. With fixed cells 200 high, one per line and no spacing or padding, -10 gives y = 2000,
// above the first cell. A single digit gains a leading zero, so 7 is named "07".
void UIWarpContentItem::SetIndexAndFill(int value) {
  QV_HOOK(this, value);
  index = value;
  if (warpContent == nullptr) return;
  UIWarpContent::PlaceAt(object(), warpContent->getLocalPositionByIndex(value));
  object().setName(value < 10 ? "0" + std::to_string(value) : std::to_string(value));
  if (warpContent->onInitializeItem && value >= 0) {
    // The height is set before the callback runs, so the callback already sees the final size. An
    // index beyond infoList keeps the height the item had.
    if (warpContent->differItem && value < static_cast<int>(warpContent->InfoList().size())) {
      platform::scene::RectTransform& r = object().rect();
      r.setSize({r.rect().width, static_cast<float>(warpContent->InfoList()[static_cast<std::size_t>(value)].Height())});
    }
    warpContent->onInitializeItem(object(), value);
  }
}

// Copies the settings, callbacks and size list only. The scroll view, content and template
// pointers start null, so a copy needs its own before Init. The item lists, the subscription and
// m_Alive also start fresh, because those of the source belong to its own items and handler.
UIWarpContent::UIWarpContent(const UIWarpContent& other)
    : CopyableComponent(other),
      onInitializeItem(other.onInitializeItem),
      onValueChange(other.onValueChange),
      arrangement(other.arrangement),
      maxPerLine(other.maxPerLine),
      cellWidth(other.cellWidth),
      cellHeight(other.cellHeight),
      widthMatchParent(other.widthMatchParent),
      differItem(other.differItem),
      cellWidthSpace(other.cellWidthSpace),
      cellHeightSpace(other.cellHeightSpace),
      paddingLeft(other.paddingLeft),
      paddingRight(other.paddingRight),
      paddingTop(other.paddingTop),
      paddingBottom(other.paddingBottom),
      viewCount(other.viewCount),
      infoList(other.infoList) {}

// Shifts the anchored position by the gap between the wanted and the current local position, which
// works for whatever anchors the item has. Going from local y -100 to -400 lowers the anchored y
// by 300.
void UIWarpContent::PlaceAt(SceneObject& item, Vec3 local) {
  QV_HOOK(item, local);
  platform::scene::RectTransform& r = item.rect();
  const Vec2 now = r.localPosition();
  r.anchoredPosition = {r.anchoredPosition.x + (local.x - now.x), r.anchoredPosition.y + (local.y - now.y)};
}

void UIWarpContent::Init(int dataCount) {
  QV_HOOK(this, dataCount);
  if (scrollRect == nullptr || content == nullptr || goItemPrefab == nullptr) {
    const auto name = [](const void* p, const std::string& n) { return p != nullptr ? n : std::string("null"); };
    platform::log::error("异常:请检测<" + object().name() +
                         ">对象上UIWarpContent对应ScrollRect、Content、GoItemPrefab 是否存在值...." +
                         name(scrollRect, scrollRect != nullptr ? scrollRect->object().name() : "") + " _" +
                         name(content, content != nullptr ? content->name() : "") + "_" +
                         name(goItemPrefab, goItemPrefab != nullptr ? goItemPrefab->name() : ""));
    return;
  }
  if (widthMatchParent) {
    cellWidth = object().rect().rect().width;
    // The template is resized as well, so clones made later start at the matched width.
    goItemPrefab->rect().setSize({cellWidth, goItemPrefab->rect().rect().height});
    cellWidthSpace = 0.0F;
  }
  if (dataCount < 1) return;
  setDataCount(dataCount);
  // Init may run again; without this removal the old handler would stay subscribed next to the new
  // one and each scroll would be handled twice.
  if (m_Hooked != nullptr) m_Hooked->onValueChanged.remove(m_Handle);
  m_Hooked = scrollRect;
  std::weak_ptr<bool> alive = m_Alive;
  m_Handle = scrollRect->onValueChanged.add(
      [this, alive](Vec2 p) {
        if (!alive.expired()) onValueChanged(p);
      },
      this);
  unUseItem.clear();
  listItem.clear();
  setUpdateRectItem(0);
}

// Sizes the content along its scrolling axis. Lines round up: 23 entries at 4 per line need 6
// lines, which is 900 high with 150-high cells and no spacing or padding. An unchanged count
// returns early, so the size is worked out only when the count differs.
void UIWarpContent::setDataCount(int count) {
  QV_HOOK(this, count);
  if (count == m_DataCount) return;
  m_DataCount = count;
  const float lines = std::ceil(static_cast<float>(m_DataCount) / static_cast<float>(std::max(1, maxPerLine)));
  platform::scene::RectTransform& r = content->rect();
  if (arrangement == Arrangement::Vertical) {
    float sum = cellHeight * lines;
    if (differItem) {
      sum = 0.0F;
      for (const ItemInfo& i : infoList) sum += static_cast<float>(i.Height());
    }
    r.setSize({r.rect().width, paddingTop + paddingBottom + cellHeightSpace * (lines - 1.0F) + sum});
  } else {
    float sum = cellWidth * lines;
    if (differItem) {
      sum = 0.0F;
      for (const ItemInfo& i : infoList) sum += static_cast<float>(i.Width());
    }
    r.setSize({paddingLeft + paddingRight + cellWidthSpace * (lines - 1.0F) + sum, r.rect().height});
  }
}

Vec3 UIWarpContent::getLocalPositionByIndex(int i) const {
  QV_HOOK(this, i);
  const int per = std::max(1, maxPerLine);
  const auto line = static_cast<float>(i / per), slot = static_cast<float>(i % per);
  // Adds up the sizes and gaps of the entries ahead of i, so the cost grows with the index. It
  // stops at the end of infoList when that is shorter.
  const auto before = [&](bool height, float space) {
    float sum = 0.0F;
    for (int k = 0; k < i && k < static_cast<int>(infoList.size()); ++k)
      sum += space + static_cast<float>(height ? infoList[static_cast<std::size_t>(k)].Height()
                                               : infoList[static_cast<std::size_t>(k)].Width());
    return sum;
  };
  if (arrangement == Arrangement::Vertical) {
    const float x = paddingLeft + (cellWidth + cellWidthSpace) * slot;
    const float y = differItem ? -before(true, cellHeightSpace) : -((cellHeight + cellHeightSpace) * line) - paddingTop;
    return {x, y, 0.0F};
  }
  const float x = differItem ? paddingLeft + before(false, cellWidthSpace) : paddingLeft + (cellWidth + cellWidthSpace) * line;
  const float y = -((cellHeight + cellHeightSpace) * slot) - paddingTop;
  return {x, y, 0.0F};
}

int UIWarpContent::getCurScrollPerLineIndex() const {
  QV_HOOK(this);
  const Vec2 p = content->rect().anchoredPosition;
  if (arrangement == Arrangement::Vertical) {
    // Finds the first entry whose far edge reaches the scrolled distance: heights 100, 200 and 150
    // without gaps at offset 250 give entry 1, since 100 + 200 passes 250. The entry number is
    // returned as a line number, so this mode fits a maxPerLine of 1.
    if (differItem) {
      float sum = 0.0F;
      for (std::size_t k = 0; k < infoList.size(); ++k) {
        sum += cellHeightSpace + static_cast<float>(infoList[k].Height());
        if (sum >= std::fabs(p.y)) return static_cast<int>(k);
      }
      return 0;
    }
    // Within the top padding the quotient is negative, hence the lower bound of 0.
    return std::max(0, static_cast<int>(std::floor((std::fabs(p.y) - paddingTop) / (cellHeight + cellHeightSpace))));
  }
  if (differItem) {
    float sum = 0.0F;
    for (std::size_t k = 0; k < infoList.size(); ++k) {
      sum += static_cast<float>(infoList[k].Width());
      if (sum + paddingLeft >= std::fabs(p.x)) return static_cast<int>(k);
    }
    return 0;
  }
  return std::max(0, static_cast<int>(std::floor((std::fabs(p.x) - paddingLeft) / (cellWidth + cellWidthSpace))));
}

// Does not take the item out of listItem; the caller has to do that, or the item would be both
// shown and idle.
void UIWarpContent::retire(UIWarpContentItem* item) {
  QV_HOOK(this, item);
  item->SetIndexAndFill(-10);
  unUseItem.push_back(item);
}

void UIWarpContent::setUpdateRectItem(int line) {
  QV_HOOK(this, line);
  if (line < 0) return;
  curScrollPerLineIndex = line;
  const int per = std::max(1, maxPerLine);
  const int first = line * per;
  const int last = (line + viewCount) * per;
  // Runs backwards because erasing shifts the later elements down.
  for (int k = static_cast<int>(listItem.size()) - 1; k >= 0; --k) {
    UIWarpContentItem* item = listItem[static_cast<std::size_t>(k)];
    if (item->Index() < first || item->Index() >= last) {
      listItem.erase(listItem.begin() + k);
      retire(item);
    }
  }
  for (int i = first; i < last && i < m_DataCount; ++i) {
    const bool held = std::any_of(listItem.begin(), listItem.end(), [i](const UIWarpContentItem* it) { return it->Index() == i; });
    if (!held) createItem(i);
  }
}

SceneObject* UIWarpContent::addChild(SceneObject* prefab, SceneObject* parent) {
  QV_HOOK(this, prefab, parent);
  if (prefab == nullptr || parent == nullptr) {
    platform::log::error("UIWarpContent: no template or no parent to add an item to");
    return nullptr;
  }
  SceneObject& copy = prefab->cloneInto(*parent);
  copy.setLayer(parent->layer());
  copy.setActive(true);
  return &copy;
}

void UIWarpContent::createItem(int index) {
  QV_HOOK(this, index);
  UIWarpContentItem* item = nullptr;
  // Cloning happens only when no idle item is left. Items are appended as they are placed, so
  // listItem is not sorted by index and lookups compare Index().
  if (!unUseItem.empty()) {
    item = unUseItem.front();
    unUseItem.pop_front();
  } else {
    SceneObject* o = addChild(goItemPrefab, content);
    if (o == nullptr) return;
    item = &o->getOrAddComponent<UIWarpContentItem>();
  }
  item->SetWarpContent(this);
  item->SetIndexAndFill(index);
  listItem.push_back(item);
}

// The owner's callback gets every position, while the window follows only positions strictly
// between the two ends.
void UIWarpContent::onValueChanged(Vec2 normalized) {
  QV_HOOK(this, normalized);
  if (onValueChange) onValueChange(normalized);
  if (arrangement == Arrangement::Horizontal) {
    if (normalized.x <= 0.0F || normalized.x >= 1.0F) return;
  } else if (normalized.y >= 1.0F || normalized.y <= 0.0F) {
    return;
  }
  const int line = getCurScrollPerLineIndex();
  if (line != curScrollPerLineIndex) setUpdateRectItem(line);
}

// An index equal to the count appends. The owner's data must already hold the new entry, because
// the fill callback runs during this call.
void UIWarpContent::AddItem(int index) {
  QV_HOOK(this, index);
  if (index < 0 || index > m_DataCount) return;
  const bool lastPlaced = std::any_of(listItem.begin(), listItem.end(),
                                      [this](const UIWarpContentItem* it) { return it->Index() >= m_DataCount - 1; });
  setDataCount(m_DataCount + 1);
  if (lastPlaced) {
    // Shifting opens a gap that the window update fills. With 0 to 4 shown and an insert at 2,
    // items 2 to 4 become 3 to 5, then 5 leaves the five-line window and is reused for 2.
    for (UIWarpContentItem* it : listItem)
      if (it->Index() >= index) it->SetIndexAndFill(it->Index() + 1);
    setUpdateRectItem(getCurScrollPerLineIndex());
  } else {
    // The indices stay, but the data behind them has moved by one, so the items are filled again
    // in place.
    for (UIWarpContentItem* it : listItem)
      if (it->Index() >= index) it->SetIndexAndFill(it->Index());
  }
}

void UIWarpContent::DelItem(int index) {
  QV_HOOK(this, index);
  if (index < 0 || index >= m_DataCount) return;
  const int n = static_cast<int>(listItem.size());
  const int oldCount = m_DataCount;
  setDataCount(m_DataCount - 1);
  for (int k = n - 1; k >= 0; --k) {
    UIWarpContentItem* it = listItem[static_cast<std::size_t>(k)];
    if (it->Index() == index) {
      listItem.erase(listItem.begin() + k);
      // With more entries than items, the object is kept for the index that may now enter the
      // window. Otherwise every entry had its own item and this object is surplus.
      if (n < oldCount) {
        retire(it);
      } else {
        it->object().destroy();
      }
    } else if (it->Index() > index) {
      it->SetIndexAndFill(it->Index() - 1);
    }
  }
  setUpdateRectItem(getCurScrollPerLineIndex());
}

void UIWarpContent::refresh() {
  QV_HOOK(this);
  // Retiring touches only unUseItem, so listItem can be walked here and emptied afterwards.
  for (UIWarpContentItem* it : listItem) retire(it);
  listItem.clear();
  setUpdateRectItem(0);
}

void UIWarpContent::refreshCurrentItem() {
  QV_HOOK(this);
  // Items that already hold an index in the window are kept and not filled again.
  setUpdateRectItem(getCurScrollPerLineIndex());
}

// Destroys every child of the content, including those not made here, and drops both lists because
// their pointers refer to such children.
void UIWarpContent::ClearWarpItem() {
  QV_HOOK(this);
  if (content == nullptr) return;
  unUseItem.clear();
  while (content->childCount() > 0) content->destroyChild(content->child(content->childCount() - 1));
  listItem.clear();
}

void UIWarpContent::onDestroy() {
  QV_HOOK(this);
  // The scroll view may be gone already; the handler it holds checks m_Alive.
  m_Alive.reset();
  m_Hooked = nullptr;
  onInitializeItem = nullptr;
  content = nullptr;
  goItemPrefab = nullptr;
  scrollRect = nullptr;
  listItem.clear();
  unUseItem.clear();
  infoList.clear();
}

}  // namespace Quorvel
