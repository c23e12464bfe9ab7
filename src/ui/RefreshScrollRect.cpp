/*
 * Turns a drag past the top or bottom of a list into a refresh or a request for more items. While
 * dragging, onDrag shows or hides one indicator shared by both ends; letting go runs onEndDrag,
 * which starts the action and makes room for the indicator in the layout's padding. The action
 * receives a function to call when it is done, which leads through RefreshEnd and CloseRefresh
 * back to OnRefreshEnd, where the padding is taken away. The grid and vertical variants differ
 * only in the layout group whose padding they change.
 */
#include "ui/RefreshScrollRect.h"

#include "platform/core/Log.h"
#include "platform/widgets/ScrollRect.h"
#include "shell/Constant.h"
#include "ui/FormWidgets.h"
#include "ui/ImageEffects.h"
#include "ui/UIUtility.h"

#include <algorithm>
#include <cmath>

namespace Quorvel {

using platform::scene::SceneObject;
using platform::scene::Vec2;

namespace {

Vec2 vec(ConstantVector2 v) { return {v.x, v.y}; }

}  // namespace

// ---- ScrollRefreshItem ---------------------------------------------------------------------------

void ScrollRefreshItem::awake() {
  QV_HOOK(this);
  // The height is measured before the object hides itself.
  height = object().rect().rect().height;
  object().setActive(false);
}

float ScrollRefreshItem::Height() const {
  QV_HOOK(this);
  // Falls back to the present rect while no positive height has been recorded.
  return height > 0.0F ? height : object().rect().rect().height;
}

UIFlippable* ScrollRefreshItem::Flippable() {
  QV_HOOK(this);
  // The flip component is found or added at first need and then kept. Without an arrow image the
  // result is null.
  if (arrowFlippable == nullptr && arrowImage != nullptr)
    arrowFlippable = &arrowImage->object().getOrAddComponent<UIFlippable>();
  return arrowFlippable;
}

void ScrollRefreshItem::Init(std::function<void()> reset, Action refresh, Action loadMore) {
  QV_HOOK(this, reset, refresh, loadMore);
  resetLayout = std::move(reset);
  onRefresh = std::move(refresh);
  onLoadMore = std::move(loadMore);
  isInitAction = true;
}

void ScrollRefreshItem::UpdateRefreshText(std::string_view key) {
  QV_HOOK(this, key);
  // The key is recorded even when there is no label to show it.
  m_ShownKey = std::string(key);
  if (refreshText == nullptr) return;
  if (ILabelWidget* label = FormWidgets::LabelOf(&refreshText->object())) UIUtility::SetLocalization(*label, key);
}

void ScrollRefreshItem::Show(RefreshType type, std::string_view refreshStr, float anchoredPositionY,
                             std::string_view refreshing, std::string_view refreshEnd) {
  QV_HOOK(this, type, refreshStr, anchoredPositionY, refreshing, refreshEnd);
  // A running refresh keeps its texts and place, whatever the drag asks for.
  if (isRefreshing) return;
  // onDrag asks again at each event, so an indicator already shown for this end is left alone; a
  // change of end sets it up anew.
  if (isInitShow && refreshType == type) return;
  refreshType = type;
  refreshingStr = std::string(refreshing);
  refreshEndStr = std::string(refreshEnd);
  layoutPositionY = anchoredPositionY;
  isInitShow = true;
  object().setActive(true);
  if (arrowImage != nullptr) arrowImage->object().setActive(!onlyLoadingText);
  if (UIFlippable* flip = Flippable()) flip->SetVertical(type == RefreshType::Bottom);
  UpdateRefreshText(refreshStr);
  platform::scene::RectTransform& r = object().rect();
  if (type == RefreshType::Bottom) {
    // Anchored at the content's bottom edge by its own top edge, the strip hangs outside the
    // content. The layout's padding moves it inwards: with a padding of 20 it starts 20 above that
    // edge. The top case mirrors this.
    r.anchorMin = r.anchorMax = vec(Constant::PivotAndAnchors::MidXBottomY);
    r.pivot = vec(Constant::PivotAndAnchors::MidXUpY);
    r.anchoredPosition = {0.0F, layoutPositionY};
    object().setAsLastSibling();
  } else {
    r.anchorMin = r.anchorMax = vec(Constant::PivotAndAnchors::MidXUpY);
    r.pivot = vec(Constant::PivotAndAnchors::MidXBottomY);
    r.anchoredPosition = {0.0F, -layoutPositionY};
    object().setAsFirstSibling();
  }
}

void ScrollRefreshItem::Hide() {
  QV_HOOK(this);
  if (isRefreshing) return;
  isInitShow = false;
  object().setActive(false);
}

// Succeeds only when the indicator is showing and idle, so a drag that never reached the threshold
// starts nothing.
bool ScrollRefreshItem::StartRefresh() {
  QV_HOOK(this);
  if (!object().activeSelf() || isRefreshing) return false;
  isRefreshing = true;
  // Lets the next Show after this refresh set up the indicator again, even for the same end.
  isInitShow = false;
  // The count rises at each start and each close. If a refresh starts at 5, its close makes 6 and
  // the next start 7, so a late end from the first compares 5 with 7 and is ignored.
  ++*m_Generation;
  if (arrowImage != nullptr) arrowImage->object().setActive(onlyLoadingImage);
  UpdateRefreshText(refreshingStr);
  platform::scene::RectTransform& r = object().rect();
  if (refreshType == RefreshType::Top) {
    // The pivot now matches the anchor, which moves the strip from outside the content to inside,
    // into the room that onEndDrag makes with padding.
    r.anchorMin = r.anchorMax = r.pivot = vec(Constant::PivotAndAnchors::MidXUpY);
    r.anchoredPosition = {0.0F, -layoutPositionY};
  } else {
    r.anchorMin = r.anchorMax = r.pivot = vec(Constant::PivotAndAnchors::MidXBottomY);
    r.anchoredPosition = {0.0F, layoutPositionY};
  }
  if (isInitAction) {
    const Action& callback = refreshType == RefreshType::Bottom ? onLoadMore : onRefresh;
    if (callback) {
      // An end of an earlier refresh ends nothing now.
      std::weak_ptr<int> alive = m_Generation;
      const int generation = *m_Generation;
      // The function may be called after the indicator is gone, so the weak pointer is checked
      // before this is touched.
      callback([this, alive, generation] {
        if (auto g = alive.lock(); g && *g == generation) RefreshEnd();
      });
    }
  } else {
    platform::log::error("StartRefresh with uninit");
    // Without callbacks nobody will report the end, so a timer does. The flag makes update call
    // RefreshEnd after one second; an end text then stays for one more second before the close.
    m_WaitEnds = true;
    EndAfter(1.0);
  }
  return true;
}

void ScrollRefreshItem::EndAfter(double seconds) {
  QV_HOOK(this, seconds);
  m_Wait = seconds;
}

// With no end text the refresh closes at once. Otherwise the text stays for a second and the
// refresh still counts as running until then.
void ScrollRefreshItem::RefreshEnd() {
  QV_HOOK(this);
  if (!isRefreshing) return;
  m_WaitEnds = false;
  if (refreshEndStr.empty()) {
    CloseRefresh();
    return;
  }
  UpdateRefreshText(refreshEndStr);
  EndAfter(1.0);
}

void ScrollRefreshItem::CloseRefresh() {
  QV_HOOK(this);
  if (!isRefreshing) return;
  // Cleared before the object is hidden, because hiding can lead to onDisable, which calls this
  // method again and must find nothing left to close.
  isRefreshing = false;
  m_Wait = -1.0;
  ++*m_Generation;
  object().setActive(false);
  if (resetLayout) resetLayout();
}

void ScrollRefreshItem::SetRefreshEndString(std::string key) {
  QV_HOOK(this, key);
  // Show overwrites the end text, so a key for the bottom has to be set after the indicator is
  // shown, for instance while more items are loading. During a top refresh the call is ignored.
  if (refreshType == RefreshType::Bottom) refreshEndStr = std::move(key);
}

void ScrollRefreshItem::update(const platform::scene::UpdateTime& time) {
  QV_HOOK(this, time);
  // A negative wait means that no timer is running.
  if (m_Wait < 0.0) return;
  m_Wait -= time.delta;
  // Taking 0.1 from 1.0 ten times leaves a tiny positive rest, which the tolerance counts as
  // finished instead of waiting another frame.
  if (m_Wait > 1e-9) return;
  // Reset before the calls below, since RefreshEnd may start a new wait.
  m_Wait = -1.0;
  if (m_WaitEnds) {
    m_WaitEnds = false;
    RefreshEnd();
  } else {
    CloseRefresh();
  }
}

void ScrollRefreshItem::onDisable() {
  QV_HOOK(this);
  m_Wait = -1.0;
  // If the object is switched off during a refresh, the timer can no longer run, so the refresh is
  // closed here and the layout reset.
  CloseRefresh();
}

// ---- RefreshScrollRectBase -------------------------------------------------------------------------

RefreshScrollRectBase::RefreshScrollRectBase(const RefreshScrollRectBase& other)
    : CopyableComponent(other),
      refreshEnable(other.refreshEnable),
      loadMoreEnable(other.loadMoreEnable),
      withLayout(other.withLayout),
      threshold(other.threshold) {}

SceneObject* RefreshScrollRectBase::Content() const {
  QV_HOOK(this);
  if (content != nullptr) return content;
  auto* scroll = object().getComponent<platform::widgets::ScrollRect>();
  return scroll != nullptr ? scroll->contentObject() : nullptr;
}

SceneObject* RefreshScrollRectBase::ViewRect() const {
  QV_HOOK(this);
  if (viewRect != nullptr) return viewRect;
  auto* scroll = object().getComponent<platform::widgets::ScrollRect>();
  // Never null: without a scroll view the object itself serves as the view.
  return scroll != nullptr ? &scroll->viewObject() : &object();
}

// A plain indicator: a down arrow and a label in a strip of `threshold` height, left out of the
// content's layout.
void RefreshScrollRectBase::MakeIndicator() {
  QV_HOOK(this);
  SceneObject* c = Content();
  if (c == nullptr || refreshItem != nullptr) return;
  SceneObject& o = c->createChild("RefreshIndicator");
  o.addComponent<platform::layout::LayoutElement>().ignoreLayout = true;
  const float width = ViewRect() != nullptr ? ViewRect()->rect().rect().width : 600.0F;
  // Only a starting place; Show anchors the strip to the end it is needed at.
  o.rect().anchorMin = o.rect().anchorMax = {0.5F, 1.0F};
  o.rect().sizeDelta = {width, threshold};
  SceneObject& arrow = o.createChild("Arrow");
  arrow.rect().anchorMin = arrow.rect().anchorMax = {0.5F, 0.5F};
  arrow.rect().anchoredPosition = {-150.0F, 0.0F};
  arrow.rect().sizeDelta = {44.0F, 44.0F};
  auto& image = arrow.addComponent<platform::scene::Image>();
  image.sprite = platform::scene::findSprite("Assets/GameMain/Sprites/BookDetails/Icons/download.png");
  image.color = {0.45F, 0.47F, 0.55F, 1.0F};
  image.raycastTarget = false;
  SceneObject& label = o.createChild("Text");
  label.rect().anchorMin = {0.0F, 0.0F};
  label.rect().anchorMax = {1.0F, 1.0F};
  label.rect().sizeDelta = {0.0F, 0.0F};
  auto& text = label.addComponent<platform::scene::Text>();
  text.setFontSize(30);
  text.color = {0.40F, 0.42F, 0.50F, 1.0F};
  text.setAlignment(platform::text::Alignment::MiddleCenter);
  text.raycastTarget = false;
  // Added after the strip has its size, because awake measures the height.
  auto& item = o.addComponent<ScrollRefreshItem>();
  item.arrowImage = &image;
  item.refreshText = &text;
  refreshItem = &item;
}

ScrollRefreshItem* RefreshScrollRectBase::Indicator() {
  QV_HOOK(this);
  if (refreshItem == nullptr) {
    MakeIndicator();
    // An indicator made after Init still gets the stored callbacks. One that was already assigned
    // gets them from Init itself.
    if (refreshItem != nullptr && m_Inited)
      refreshItem->Init([this] { OnRefreshEnd(); }, m_OnRefresh, m_OnLoadMore);
  }
  return refreshItem;
}

void RefreshScrollRectBase::Init(Action onRefresh, Action onLoadMore) {
  QV_HOOK(this, onRefresh, onLoadMore);
  m_OnRefresh = std::move(onRefresh);
  m_OnLoadMore = std::move(onLoadMore);
  m_Inited = true;
  if (ScrollRefreshItem* item = Indicator()) item->Init([this] { OnRefreshEnd(); }, m_OnRefresh, m_OnLoadMore);
}

void RefreshScrollRectBase::SetRefreshEndString(std::string key) {
  QV_HOOK(this, key);
  if (ScrollRefreshItem* item = Indicator()) item->SetRefreshEndString(std::move(key));
}

const std::string& RefreshScrollRectBase::RefreshEndString() const {
  QV_HOOK(this);
  // Does not create an indicator just to answer; the member m_NoKey gives the reference something
  // lasting to refer to.
  return refreshItem != nullptr ? refreshItem->RefreshEndStr() : m_NoKey;
}

void RefreshScrollRectBase::SetRefreshEnable(bool enable) {
  QV_HOOK(this, enable);
  refreshEnable = enable;
}

void RefreshScrollRectBase::SetLoadMoreEnable(bool enable) {
  QV_HOOK(this, enable);
  loadMoreEnable = enable;
}

bool RefreshScrollRectBase::IsRefreshing() const {
  QV_HOOK(this);
  // Stays true while the end text is shown, until CloseRefresh.
  return refreshItem != nullptr && refreshItem->IsRefreshing() && refreshItem->GetRefreshType() == RefreshType::Top;
}

bool RefreshScrollRectBase::IsLoadingMore() const {
  QV_HOOK(this);
  return refreshItem != nullptr && refreshItem->IsRefreshing() && refreshItem->GetRefreshType() == RefreshType::Bottom;
}

void RefreshScrollRectBase::EnableRefreshItem(RefreshType type, bool enable) {
  QV_HOOK(this, type, enable);
  ScrollRefreshItem* item = Indicator();
  if (item == nullptr) return;
  if (!enable) {
    // Hiding is refused by the indicator while a refresh runs. The type plays no part, as both
    // ends share one indicator.
    item->Hide();
    if (fixedLoading != nullptr) fixedLoading->setActive(false);
    return;
  }
  if (type == RefreshType::Top) {
    if (!refreshEnable) return;
    if (fixedLoading != nullptr) fixedLoading->setActive(true);
    item->Show(RefreshType::Top, Constant::Message::Refresh, GetLayoutPositionY(RefreshType::Top),
               Constant::Message::Refreshing, Constant::Message::Refreshed);
  } else {
    if (!loadMoreEnable) return;
    if (fixedLoading != nullptr) fixedLoading->setActive(true);
    // The empty end key makes loading more close without a final text unless SetRefreshEndString
    // supplies one.
    item->Show(RefreshType::Bottom, Constant::Message::LoadMore, GetLayoutPositionY(RefreshType::Bottom),
               Constant::Message::LoadingMore, "");
  }
}

void RefreshScrollRectBase::onDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  SceneObject* c = Content();
  ScrollRefreshItem* item = Indicator();
  if (c == nullptr || item == nullptr) return;
  const float y = c->rect().anchoredPosition.y;
  const float v = ViewRect()->rect().rect().height;
  // The rect's y is its lower edge measured from the pivot, so for a pivot at the top its negative
  // is the full height.
  const float contentHeight = -c->rect().rect().y;
  const float h = item->Height();
  // With a view of 800, content of 2000 and an indicator of 100, a y of -100 or less shows the top
  // and 1300 or more the bottom. Anything between hides the indicator, so dragging back before
  // letting go cancels. Content no taller than the view offers no loading of more.
  if (y <= -h)
    EnableRefreshItem(RefreshType::Top, true);
  else if (v >= contentHeight)
    EnableRefreshItem(RefreshType::Bottom, false);
  else
    EnableRefreshItem(RefreshType::Bottom, y >= contentHeight - v + h);
}

void RefreshScrollRectBase::onEndDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  ScrollRefreshItem* item = Indicator();
  SceneObject* c = Content();
  if (item == nullptr || c == nullptr || !item->StartRefresh()) return;
  // Marks that OnRefreshEnd has a layout to reset.
  isRefreshed = true;
  if (!withLayout) return;
  const float h = item->Height();
  float y = c->rect().anchoredPosition.y;
  if (item->GetRefreshType() == RefreshType::Top) {
    OnLayoutGroupPaddingChange(true, true, h);
    // The added top padding pushes the items down by h, and raising the content by h keeps them in
    // place: with h at 100, y goes from -120 to -20.
    y += h;
  } else {
    OnLayoutGroupPaddingChange(false, true, h);
    y -= h;
  }
  platform::layout::LayoutRebuilder::rebuildImmediate(*c);
  // Written after the rebuild, so the rebuild cannot replace the position.
  c->rect().anchoredPosition.y = y;
}

void RefreshScrollRectBase::OnRefreshEnd() {
  QV_HOOK(this);
  if (!isRefreshed) return;
  isRefreshed = false;
  if (fixedLoading != nullptr) fixedLoading->setActive(false);
  if (!withLayout || refreshItem == nullptr) return;
  const float h = refreshItem->Height();
  if (refreshItem->GetRefreshType() == RefreshType::Bottom) {
    OnLayoutGroupPaddingChange(false, false, h);
  } else {
    OnLayoutGroupPaddingChange(true, false, h);
    // Undoes the shift from onEndDrag, so the items do not jump as the top padding shrinks.
    if (SceneObject* c = Content()) c->rect().anchoredPosition.y -= h;
  }
}

// The base has no layout group to pad; the variants below override this and GetLayoutPositionY.
void RefreshScrollRectBase::OnLayoutGroupPaddingChange(bool isTop, bool isAdd, float value) {
  QV_HOOK(this, isTop, isAdd, value);
}

float RefreshScrollRectBase::GetLayoutPositionY(RefreshType type) const {
  QV_HOOK(this, type);
  return 0.0F;
}

namespace {

void changePadding(platform::layout::Padding& padding, bool isTop, bool isAdd, float value) {
  const int v = static_cast<int>(value);  // padding is whole units; the height is truncated
  int& side = isTop ? padding.top : padding.bottom;
  // Adding and removing truncate alike, so an equal height cancels out: 100.6 adds 100 and later
  // takes 100 away.
  side += isAdd ? v : -v;
}

// Gives Show the offset for the indicator. Without a group it is 0, which places the strip right
// at the content's edge.
float paddingOn(const platform::layout::LayoutGroup* group, RefreshType type) {
  if (group == nullptr) return 0.0F;
  switch (type) {
    case RefreshType::Top: return static_cast<float>(group->padding.top);
    case RefreshType::Bottom: return static_cast<float>(group->padding.bottom);
  }
  return 0.0F;
}

}  // namespace

// A layout that names no group works with the one on the list's content.
platform::layout::GridLayoutGroup* GridRefreshScrollRect::Group() const {
  QV_HOOK(this);
  // The group is kept once found; while there is none, each call searches again.
  if (gridLayoutGroup == nullptr)
    if (SceneObject* c = Content()) gridLayoutGroup = c->getComponent<platform::layout::GridLayoutGroup>();
  return gridLayoutGroup;
}

void GridRefreshScrollRect::OnLayoutGroupPaddingChange(bool isTop, bool isAdd, float value) {
  QV_HOOK(this, isTop, isAdd, value);
  if (platform::layout::GridLayoutGroup* group = Group()) changePadding(group->padding, isTop, isAdd, value);
}

float GridRefreshScrollRect::GetLayoutPositionY(RefreshType type) const {
  QV_HOOK(this, type);
  return paddingOn(Group(), type);
}

platform::layout::VerticalLayoutGroup* VerticalRefreshScrollRect::Group() const {
  QV_HOOK(this);
  // Works as in the grid variant, but looks for a vertical group.
  if (verticalLayoutGroup == nullptr)
    if (SceneObject* c = Content()) verticalLayoutGroup = c->getComponent<platform::layout::VerticalLayoutGroup>();
  return verticalLayoutGroup;
}

void VerticalRefreshScrollRect::OnLayoutGroupPaddingChange(bool isTop, bool isAdd, float value) {
  QV_HOOK(this, isTop, isAdd, value);
  if (platform::layout::VerticalLayoutGroup* group = Group()) changePadding(group->padding, isTop, isAdd, value);
}

float VerticalRefreshScrollRect::GetLayoutPositionY(RefreshType type) const {
  QV_HOOK(this, type);
  return paddingOn(Group(), type);
}

}  // namespace Quorvel
