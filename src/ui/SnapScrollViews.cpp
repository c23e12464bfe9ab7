/*
 * Settles two kinds of scroll view on a page when a drag ends. CenterOnChildScrollRect computes
 * the content offsets of its pages from the grid's measures, picks one as _targetPos and lets
 * update ease the content there while _centering is set. ScrollViewAutoMid compares the world
 * positions of its pages with the view and moves the content with a tween. Setup and CollectPages,
 * run from start, gather what paging needs; before them there are no offsets or pages to settle
 * on.
 */
#include "ui/SnapScrollViews.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/tween/SceneTweens.h"
#include "helpers/ContainerUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quorvel {

using platform::scene::SceneObject;
using platform::scene::Vec2;
namespace tw = platform::tween;

// ---- CenterOnChildScrollRect --------------------------------------------------------------------

void CenterOnChildScrollRect::start() {
  QV_HOOK(this);
  Setup();
}

// Has to find the grid before SetChildCount is of use, as that leaves the table empty without one.
// With initOnAwake off, the table is not filled here and waits for a SetChildCount call.
bool CenterOnChildScrollRect::Setup() {
  QV_HOOK(this);
  SceneObject* c = contentObject();
  grid = c != nullptr ? c->getComponent<platform::layout::GridLayoutGroup>() : nullptr;
  if (grid == nullptr) {
    platform::log::error("CenterOnChild: No GridLayoutGroup on the ScrollRect's content");
    return false;
  }
  if (initOnAwake) SetChildCount(static_cast<int>(c->childCount()));
  return true;
}

CenterOnChildScrollRect::Axis CenterOnChildScrollRect::PagingAxis() const {
  QV_HOOK(this);
  if (grid == nullptr) return Axis::None;
  if (grid->startAxis == platform::layout::GridLayoutGroup::StartAxis::Horizontal && horizontal) return Axis::Horizontal;
  if (grid->startAxis == platform::layout::GridLayoutGroup::StartAxis::Vertical && vertical) return Axis::Vertical;
  return Axis::None;
}

void CenterOnChildScrollRect::SetChildCount(int childCount) {
  QV_HOOK(this, childCount);
  _containerChildCount = childCount;
  _childrenPos.clear();
  if (grid == nullptr) return;
  const Vec2 cell = grid->cellSize, space = grid->spacing;
  const float left = static_cast<float>(grid->padding.left);
  // Offsets fall from page to page. Horizontally, padding 10, cells of 100 and spacing 20 give
  // -10, -130, -250; vertically the same cells and spacing give -50, -170, -290. A count of 0
  // still yields one entry.
  for (int k = 0; k < std::max(1, childCount); ++k) {
    const auto kf = static_cast<float>(k);
    if (grid->startAxis == platform::layout::GridLayoutGroup::StartAxis::Horizontal)
      _childrenPos.push_back(-left - kf * (cell.x + space.x));
    else
      _childrenPos.push_back(-cell.y / 2.0F - kf * (cell.y + space.y));
  }
}

float CenterOnChildScrollRect::Step() const {
  QV_HOOK(this);
  if (grid == nullptr) return 0.0F;
  return PagingAxis() == Axis::Vertical ? grid->cellSize.y + grid->spacing.y : grid->cellSize.x + grid->spacing.x;
}

float CenterOnChildScrollRect::ContentPosition() const {
  QV_HOOK(this);
  const SceneObject* c = contentObject();
  if (c == nullptr) return 0.0F;
  switch (PagingAxis()) {
    case Axis::Horizontal: return c->rect().anchoredPosition.x;
    case Axis::Vertical: return c->rect().anchoredPosition.y;
    case Axis::None: break;
  }
  return 0.0F;
}

float CenterOnChildScrollRect::TargetAlongAxis() const {
  QV_HOOK(this);
  // The table falls with the page number on both axes, while the content's y grows: entry -170
  // means y 170.
  return PagingAxis() == Axis::Vertical ? -_targetPos : _targetPos;
}

void CenterOnChildScrollRect::SetContentAlongAxis(float value) {
  QV_HOOK(this, value);
  SceneObject* c = contentObject();
  if (c == nullptr) return;
  Vec2 p = c->rect().anchoredPosition;
  if (PagingAxis() == Axis::Horizontal) p.x = value;
  else if (PagingAxis() == Axis::Vertical) p.y = value;
  else return;
  SetContentAnchoredPosition(p);
}

int CenterOnChildScrollRect::Closest(float position) const {
  QV_HOOK(this, position);
  int best = 0;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (std::size_t k = 0; k < _childrenPos.size(); ++k) {
    const float d = std::fabs(_childrenPos[k] - position);
    // A tie keeps the lower index. An empty table gives 0, so callers check for entries before
    // indexing with the result.
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(k);
    }
  }
  return best;
}

float CenterOnChildScrollRect::PointerAlongAxis(const platform::input::PointerEventData& event) const {
  QV_HOOK(this, event);
  return PagingAxis() == Axis::Vertical ? event.position.y : event.position.x;
}

void CenterOnChildScrollRect::onBeginDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  ScrollRect::onBeginDrag(event);
  startAnchorPos = ContentPosition();
  startDragPos = PointerAlongAxis(event);
  // Stops the easing in update, which would pull the content from under the pointer.
  _centering = false;
  isOnDrag = true;
}

void CenterOnChildScrollRect::onDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  ScrollRect::onDrag(event);
}

void CenterOnChildScrollRect::onEndDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  ScrollRect::onEndDrag(event);
  endDragPos = PointerAlongAxis(event);
  if (PagingAxis() == Axis::None || _childrenPos.empty()) {
    isOnDrag = false;
    return;
  }
  const float s = Step();
  const float d = endDragPos - startDragPos;
  float o = 0.0F;
  // A drag shorter than a page is judged by skipDis, from where it began. With a step of 120,
  // skipDis 30 and the content at -130, a drag of -40 aims at -250, the next page, and one of -20
  // stays at -130.
  if (d > 0.0F && d < s && skipDis != 0.0F) {
    o = d > skipDis ? s : 0.0F;
  } else if (d < 0.0F && d > -s && skipDis != 0.0F) {
    o = d < -skipDis ? -s : 0.0F;
  } else {
    // A drag of a page or more, one of 0, or skipDis 0 goes by where the content is now, so
    // several pages can be passed.
    startAnchorPos = ContentPosition();
  }
  const float at = PagingAxis() == Axis::Horizontal ? startAnchorPos + o : -(startAnchorPos + o);
  const int index = Closest(at);
  _targetPos = _childrenPos[static_cast<std::size_t>(index)];
  if (onCenter) onCenter(index);
  _centering = true;
  isOnDrag = false;
}

void CenterOnChildScrollRect::MoveNext() {
  QV_HOOK(this);
  if (isOnDrag || _childrenPos.empty()) return;
  const float at = PagingAxis() == Axis::Vertical ? -ContentPosition() : ContentPosition();
  // Counts from the page nearest to the content now, not from _targetPos: a second call before the
  // content has passed halfway picks the same page again.
  int index = Closest(at) + 1;
  if (index >= _containerChildCount) index = 0;
  if (onCenter) onCenter(index);
  _targetPos = _childrenPos[static_cast<std::size_t>(std::min<int>(index, static_cast<int>(_childrenPos.size()) - 1))];
  _centering = true;
}

void CenterOnChildScrollRect::MovePrev() {
  QV_HOOK(this);
  if (isOnDrag || _childrenPos.empty()) return;
  const float at = PagingAxis() == Axis::Vertical ? -ContentPosition() : ContentPosition();
  int index = Closest(at) - 1;
  // The first page wraps to the last. With a count of 0 this gives -1, which the next check turns
  // away.
  if (index < 0) index = _containerChildCount - 1;
  if (index < 0) return;
  if (onCenter) onCenter(index);
  _targetPos = _childrenPos[static_cast<std::size_t>(index)];
  _centering = true;
}

void CenterOnChildScrollRect::MoveToIndex(int index, bool force) {
  QV_HOOK(this, index, force);
  if (!isOnDrag && index >= 0 && index < _containerChildCount && index < static_cast<int>(_childrenPos.size())) {
    if (onCenter) onCenter(index);
    _targetPos = _childrenPos[static_cast<std::size_t>(index)];
  }
  if (PagingAxis() == Axis::None) return;
  const float t = TargetAlongAxis();
  const float p = ContentPosition();
  // Brings far content to 1800 from the target, so that the easing covers at most that stretch:
  // horizontally, content at -10 with target -5000 starts from -3200.
  if (std::fabs(p - t) > 1800.0F) SetContentAlongAxis(PagingAxis() == Axis::Horizontal ? t + 1800.0F : t - 1800.0F);
  if (force) {
    SetContentAlongAxis(t);
    stopMovement();
    _centering = false;
  } else {
    _centering = true;
  }
}

void CenterOnChildScrollRect::update(const platform::scene::UpdateTime& time) {
  QV_HOOK(this, time);
  if (!_centering || PagingAxis() == Axis::None) return;
  const float t = TargetAlongAxis();
  const float p = ContentPosition();
  const float d = std::fabs(p - t);
  const float r = PagingAxis() == Axis::Horizontal ? referenceResolution.x : referenceResolution.y;
  // Dividing by the distance cancels the factor (t - p) below, so the speed is constant:
  // centerSpeed 2, r 1000 and a delta of 0.01 move the content by 20, whether 500 or 50 remain.
  currentCenterSpeed = d > 0.0F ? centerSpeed * r / d : std::numeric_limits<float>::infinity();
  // Capped at 1, so the last step lands on the target instead of passing it.
  const float f = std::clamp(currentCenterSpeed * time.delta, 0.0F, 1.0F);
  SetContentAlongAxis(p + (t - p) * f);
  if (std::fabs(ContentPosition() - t) < 0.001F) {
    _centering = false;
    stopMovement();
  }
}

// ---- ScrollViewAutoMid ------------------------------------------------------------------------------

void ScrollViewAutoMid::awake() {
  QV_HOOK(this);
  curShowIndex = 0;
}

void ScrollViewAutoMid::start() {
  QV_HOOK(this);
  CollectPages();
}

bool ScrollViewAutoMid::CollectPages() {
  QV_HOOK(this);
  SceneObject* c = contentObject();
  if (c != nullptr) {
    // MoveAni's offsets count from the left edge, so anchors and pivot must sit at the top left.
    c->rect().anchorMin = c->rect().anchorMax = c->rect().pivot = {0.0F, 1.0F};
  }
  m_HorizontalLayoutGroup = c != nullptr ? c->getComponent<platform::layout::HorizontalLayoutGroup>() : nullptr;
  allItem.clear();
  if (c != nullptr) ContainerUtils::ToList(c->getComponentsInChildren<ScrollViewAutoMidItemBase>(true), allItem);
  if (allItem.empty()) {
    platform::log::error("can not find ScrollViewAutoMidItem");
    return false;
  }
  for (ScrollViewAutoMidItemBase* page : allItem) page->m_Size = page->object().rect().rect().size();
  itemSize = allItem.front()->RectTrSize();
  itemsCount = static_cast<int>(allItem.size());
  return true;
}

float ScrollViewAutoMid::WorldX(const SceneObject& o) {
  QV_HOOK(o);
  return o.rect().localToWorld().apply({0.0F, 0.0F}).x;
}

void ScrollViewAutoMid::update(const platform::scene::UpdateTime& time) {
  QV_HOOK(this, time);
  // The clock for timing drags. It advances here, so a drag that begins and ends between two
  // updates lasts 0 seconds.
  m_Time += time.delta;
}

void ScrollViewAutoMid::onBeginDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  ScrollRect::onBeginDrag(event);
  if (!enabled()) return;
  startTime = m_Time;
  startPos = event.position;
  // The distance between the first two pages is the unit for the thresholds in Move2Centre.
  if (allItem.size() >= 2) itemWorldDistance = std::fabs(WorldX(allItem[0]->object()) - WorldX(allItem[1]->object()));
}

void ScrollViewAutoMid::onDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  ScrollRect::onDrag(event);
  if (enabled()) endPos = event.position;
}

void ScrollViewAutoMid::onEndDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  ScrollRect::onEndDrag(event);
  if (!enabled()) return;
  endTime = m_Time;
  endPos = event.position;
  Move2Centre();
}

void ScrollViewAutoMid::Move2Centre() {
  QV_HOOK(this);
  stopMovement();
  const int count = static_cast<int>(allItem.size());
  const int c = std::clamp(curShowIndex, 0, std::max(0, count - 1));
  int lean = 0;  // -1 the previous page, +1 the next one
  if (count > 0) {
    const float e = itemWorldDistance;
    const float dx = WorldX(allItem[static_cast<std::size_t>(c)]->object()) - WorldX(object());
    // A page shifted right by more than 15% of the page distance means going back, shifted left
    // going on: with 10 between pages, an offset of 2 gives -1 and one of -2 gives +1.
    if (dx > 0.15F * e) {
      lean = -1;
    } else if (dx < -0.15F * e) {
      lean = 1;
    } else if (std::fabs(dx) > 0.01F) {
      const double seconds = endTime - startTime;
      const float distance = (startPos - endPos).length();
      // A smaller shift still turns the page on a quick flick: 120 in 0.1 seconds is 1200, above
      // 1000. A flick to the right goes back.
      if (seconds > 0.0 && distance / seconds > 1000.0) lean = startPos.x < endPos.x ? -1 : 1;
    }
  }
  int result = c;
  if (count > 0) {
    const Vec2 view = object().rect().localToWorld().apply({0.0F, 0.0F});
    const auto distance = [&](int i) {
      const Vec2 p = allItem[static_cast<std::size_t>(i)]->object().rect().localToWorld().apply({0.0F, 0.0F});
      return (p - view).length();
    };
    const int dir = lean == 0 ? 1 : lean;
    float best = distance(c);
    // Walks in the leaning direction while pages get nearer to the view and stops at the first
    // that does not, so a long drag can pass several pages.
    for (int i = c + dir, visited = 1; i >= 0 && i < count && visited < count; i += dir, ++visited) {
      const float d = distance(i);
      if (!(d < best)) break;
      best = d;
      result = i;
    }
  }
  // No other page was nearer, so the lean alone decides. This can give -1 or the page count;
  // MoveAni brings the index back into range.
  if (result == c) result = c + lean;
  curShowIndex = result;
  MoveAni(true);
}

void ScrollViewAutoMid::MoveAni(bool withAni) {
  QV_HOOK(this, withAni);
  curShowIndex = std::clamp(curShowIndex, 0, std::max(0, itemsCount - 1));
  SceneObject* c = contentObject();
  tw::TweenManager* tweens = tw::TweenManager::shared();
  if (c == nullptr) return;
  float spacing = 0.0F;
  if (m_HorizontalLayoutGroup != nullptr) spacing = m_HorizontalLayoutGroup->spacing;
  // Page 2 with spacing 20 and width 300 lies at -640.
  const float x = -static_cast<float>(curShowIndex) * (spacing + itemSize.x);
  if (m_Tween) m_Tween->kill();
  m_Tween.reset();
  // Copied, so that the callback reports the page this move was made for even if curShowIndex has
  // changed since.
  const int page = curShowIndex;
  const auto done = [this, page] {
    if (onChangePage) onChangePage(page);
    stopMovement();
  };
  if (tweens == nullptr) {
    c->rect().anchoredPosition.x = x;
    done();
    return;
  }
  auto tween = tw::anchorPosXTo(*tweens, *c, x, withAni ? autoMoveAniDuration : 0.0);
  tween->onComplete(done);
  m_Tween = tween;
}

void ScrollViewAutoMid::ChangeCurrentShow(int index, bool withAni) {
  QV_HOOK(this, index, withAni);
  if (index == curShowIndex) return;
  curShowIndex = index;
  MoveAni(withAni);
}

void ScrollViewAutoMid::onDestroy() {
  QV_HOOK(this);
  // The tween's callback holds this, so the tween must not run on after the view is gone.
  if (m_Tween) m_Tween->kill();
  m_Tween.reset();
}

}  // namespace Quorvel
