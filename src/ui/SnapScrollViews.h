// Scroll views that settle on a page. `CenterOnChildScrollRect` pages over a one-row or
// one-column grid of equal cells: after a drag it moves at constant speed to the nearest cell
// (or, for a short swipe past `skipDis`, to the neighbour), and it can be sent to a cell.
// `ScrollViewAutoMid` pages over a horizontal row of equal pages: after a drag it tweens to the
// page nearest the view's centre, leaning one page in the drag's direction, and reports the page.
//
//   auto& pager = view.addComponent<CenterOnChildScrollRect>();
//   pager.content.set(&content);            // content carries a GridLayoutGroup
//   pager.onCenter = [](int index) { selectTab(index); };
//   pager.MoveToIndex(1, false);
#pragma once

#include "platform/patch/PatchHook.h"
#include "platform/layout/Layout.h"
#include "platform/scene/Cloneable.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/ScrollRect.h"

#include <functional>
#include <vector>

namespace Quorvel {

class CenterOnChildScrollRect
    : public platform::scene::CloneableAs<CenterOnChildScrollRect, platform::widgets::ScrollRect> {
 public:
  using OnCenterHandler = std::function<void(int index)>;

  CenterOnChildScrollRect() = default;
  CenterOnChildScrollRect(const CenterOnChildScrollRect& other)
      : CloneableAs(other), centerSpeed(other.centerSpeed), initOnAwake(other.initOnAwake), skipDis(other.skipDis) {}

  float centerSpeed = 9.0F;
  bool initOnAwake = true;
  float skipDis = 0.0F;
  OnCenterHandler onCenter;

  // Finds the grid and counts the children (run when the component starts; again after the
  // content changed).
  bool Setup();
  void SetChildCount(int childCount);
  void MoveToIndex(int index, bool force);
  void MoveNext();
  void MovePrev();
  void SetDragForce(float force) {
    QV_HOOK(this, force);
    skipDis = force;
  }

  const std::vector<float>& ChildrenPos() const { return _childrenPos; }
  float TargetPos() const { return _targetPos; }
  bool Centering() const { return _centering; }
  // The content's position along the paging axis (x, or y for a vertical pager); 0 when the
  // view pages along neither.
  float ContentPosition() const;

  void onBeginDrag(platform::input::PointerEventData& event) override;
  void onDrag(platform::input::PointerEventData& event) override;
  void onEndDrag(platform::input::PointerEventData& event) override;

 protected:
  void start() override;
  void update(const platform::scene::UpdateTime& time) override;

 private:
  enum class Axis { None, Horizontal, Vertical };
  Axis PagingAxis() const;
  float Step() const;
  float TargetAlongAxis() const;
  void SetContentAlongAxis(float value);
  int Closest(float position) const;
  float PointerAlongAxis(const platform::input::PointerEventData& event) const;

  std::vector<float> _childrenPos;
  float _targetPos = 0.0F;
  bool _centering = false;
  platform::layout::GridLayoutGroup* grid = nullptr;
  int _containerChildCount = 0;
  bool isOnDrag = false;
  float startDragPos = 0.0F;
  float endDragPos = 0.0F;
  float currentCenterSpeed = 1.0F;
  float startAnchorPos = 0.0F;
  platform::scene::Vec2 referenceResolution{750.0F, 1624.0F};
};

// A page of a ScrollViewAutoMid.
class ScrollViewAutoMidItemBase : public platform::scene::CopyableComponent<ScrollViewAutoMidItemBase> {
 public:
  int index = 0;
  platform::scene::Vec2 RectTrSize() const { return m_Size; }

 private:
  friend class ScrollViewAutoMid;
  platform::scene::Vec2 m_Size;
};

class ScrollViewAutoMid : public platform::scene::CloneableAs<ScrollViewAutoMid, platform::widgets::ScrollRect> {
 public:
  ScrollViewAutoMid() = default;
  ScrollViewAutoMid(const ScrollViewAutoMid& other) : CloneableAs(other), autoMoveAniDuration(other.autoMoveAniDuration) {}

  float autoMoveAniDuration = 0.5F;

  void OnChangePage(std::function<void(int)> callback) {
    QV_HOOK(this, callback);
    onChangePage = std::move(callback);
  }
  int CurShowIndex() const { return curShowIndex; }
  void ChangeCurrentShow(int index, bool withAni);
  // Collects the pages (run when the component starts; again after pages were added).
  bool CollectPages();
  void Move2Centre();
  const std::vector<ScrollViewAutoMidItemBase*>& Pages() const { return allItem; }

  void onBeginDrag(platform::input::PointerEventData& event) override;
  void onDrag(platform::input::PointerEventData& event) override;
  void onEndDrag(platform::input::PointerEventData& event) override;

 protected:
  void awake() override;
  void start() override;
  void update(const platform::scene::UpdateTime& time) override;
  void onDestroy() override;

 private:
  void MoveAni(bool withAni);
  static float WorldX(const platform::scene::SceneObject& o);

  int curShowIndex = 0;
  int itemsCount = 0;
  platform::scene::Vec2 itemSize;
  float itemWorldDistance = 0.0F;
  // The content's row layout, whose spacing separates the pages; taken with the pages.
  platform::layout::HorizontalLayoutGroup* m_HorizontalLayoutGroup = nullptr;
  std::vector<ScrollViewAutoMidItemBase*> allItem;
  platform::scene::Vec2 startPos, endPos;
  double startTime = 0.0, endTime = 0.0;
  double m_Time = 0.0;
  std::function<void(int)> onChangePage;
  platform::tween::TweenPtr m_Tween;
};

}  // namespace Quorvel
