// The bookstore tab in single-book mode (UI item 1003): one book's fixed page with a carousel of
// pictures, a top mask that fades in as the page scrolls, the activity entrance, and a button
// that opens the book. It makes no server call and reads no home data.
//
// Layout bindings: "Scroll" (the page's scroll view), "Scroll/Viewport/Content/Carousel" (a
// ViewpagerManager), "TopMask" (image), "ActivityEntrance", and the book button
// "Scroll/Viewport/Content/Book/ReadButton".
#pragma once

#include "ui/HomePageBase.h"

#include "platform/scene/Cloneable.h"

namespace platform::widgets {
class ScrollRect;
}

namespace Quorvel {

class ViewpagerManager;

class SingleDiscoverManager : public platform::scene::CloneableAs<SingleDiscoverManager, HomePageBase> {
 public:
  // The one book of single-book mode.
  static constexpr int BookId = 10001;

  HomePageType PageType() const override { return HomePageType::DiscoverItem; }
  void OnClick();
  void OnScrollValueChanged();

  ViewpagerManager* Carousel() const { return viewpagerManager; }

  void OnInit(const platform::UserData& userData) override;

 protected:
  void onDestroy() override;

 private:
  ViewpagerManager* viewpagerManager = nullptr;
  platform::widgets::ScrollRect* m_ScrollRect = nullptr;
  platform::scene::SceneObject* topMaskBg = nullptr;
  platform::scene::SceneObject* m_ActivityEntrance = nullptr;
  int m_ScrollListener = 0;
};

}  // namespace Quorvel
