// The carousel: pages side by side that advance one by one every few seconds, wrap around, and
// follow a horizontal drag, snapping to the nearest page; drags that are mostly vertical go to
// the enclosing scroll view. An indicator (dots, a marker on a track, or bars) shows where the
// carousel stands.
//
//   carousel.Init(1.0F);   // after the pages (the active children of the content) are in place
//
// Layout bindings: the component's "content" (a child path; default "Content") holds the pages,
// "indicator" (a child path, optional) carries a ViewPagerPointBase.
#pragma once

#include "platform/input/PointerEvents.h"
#include "platform/scene/Cloneable.h"
#include "platform/scene/SceneObject.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace platform::widgets {
class ScrollRect;
}

namespace Quorvel {

class IImageWidget;

class ViewPagerPointBase : public platform::scene::Component {
 public:
  ViewPagerPointBase() = default;
  // value: the page now centred as a fraction of the page count.
  virtual void SetValue(float value) = 0;
  virtual void Init(int count) = 0;

 protected:
  ViewPagerPointBase(const ViewPagerPointBase&) : Component() {}
};

// One dot per page (the children of its object); the current one long and coloured.
class DiscoverBannerPoint : public platform::scene::CloneableAs<DiscoverBannerPoint, ViewPagerPointBase> {
 public:
  void SetValue(float value) override;
  void Init(int count) override;
  platform::scene::Color oncolor{1.0F, 1.0F, 1.0F, 1.0F};
  platform::scene::Color offColor{1.0F, 1.0F, 1.0F, 0.5F};
  std::vector<platform::scene::SceneObject*> pointTrans;
  std::vector<IImageWidget*> pointImages;
  int lastIndex = -1;
  platform::scene::SceneObject* pointContent = nullptr;  // the dots' parent
};

// A marker (the child "Marker") sliding along a track (its object).
class LoginViewPagePoint : public platform::scene::CloneableAs<LoginViewPagePoint, ViewPagerPointBase> {
 public:
  LoginViewPagePoint() = default;
  // A copy finds its own marker and track.
  LoginViewPagePoint(const LoginViewPagePoint& other) : CloneableAs(other) {}
  void SetValue(float value) override;
  void Init(int) override {}

 private:
  platform::scene::SceneObject* pointTrans = nullptr;    // the marker
  platform::scene::SceneObject* pointContent = nullptr;  // the track
};

// Bars (the active children of its object), one per page; the current one tall and opaque.
class SingleDiscoverViewPagePoint
    : public platform::scene::CloneableAs<SingleDiscoverViewPagePoint, ViewPagerPointBase> {
 public:
  void SetValue(float value) override;
  void Init(int) override {}
  int lastIndex = -1;
};

class ViewpagerManager : public platform::scene::CopyableComponent<ViewpagerManager>,
                         public platform::input::BeginDragHandler,
                         public platform::input::DragHandler,
                         public platform::input::EndDragHandler {
 public:
  static void RegisterTypes();

  void Init(float scale);
  platform::scene::SceneObject* Content() const { return contentTrans; }
  // One frame of the carousel (the component's update calls it).
  void Tick(float deltaSeconds);
  // The application came back while a horizontal drag was under way: that drag ends.
  void OnApplicationResume();

  void onBeginDrag(platform::input::PointerEventData& event) override;
  void onDrag(platform::input::PointerEventData& event) override;
  void onEndDrag(platform::input::PointerEventData& event) override;

  const std::vector<platform::scene::SceneObject*>& Pages() const { return ViewpageItemTransArr; }
  float TotalMovePos() const { return totalMovePos; }
  bool IsMoving() const { return canMove; }

  std::string contentPath = "Content";
  std::string indicatorPath;
  float itemWidth = 750.0F;
  float moveSpeed = 1000.0F;
  float time = 5.0F;
  ViewPagerPointBase* pagerPointBase = nullptr;

 protected:
  void update(const platform::scene::UpdateTime& time) override;
  void start() override;
  void onDestroy() override;

 private:
  void MoveAll(float distance);
  // The application's resume listener; a copy of the component registers its own.
  struct ResumeListener {
    int handle = 0;
    ResumeListener() = default;
    ResumeListener(const ResumeListener&) {}
    ResumeListener& operator=(const ResumeListener&) { return *this; }
  };
  ResumeListener m_ResumeListener;
  float Step() const { return itemWidth + itemDis; }

  std::vector<platform::scene::SceneObject*> ViewpageItemTransArr;
  platform::scene::SceneObject* contentTrans = nullptr;
  platform::widgets::ScrollRect* otherScroll = nullptr;
  float itemDis = 0.0F;
  float currentTime = 1.0F;
  float totalMovePos = 0.0F;
  float moveDis = 0.0F;
  float currentFrameDis = 0.0F;
  bool canMove = false;
  float dragStartPosX = 0.0F;
  float moveMult = 1.0F;
  float reslutionW = 750.0F;
  bool isHorizontalSliding = false;
  bool m_Inited = false;
  std::optional<platform::input::PointerEventData> pointerEventData;
};

}  // namespace Quorvel
