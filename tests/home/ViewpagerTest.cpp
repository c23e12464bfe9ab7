// The carousel on its own: automatic advance, wrap-around, drags that snap or hand over, and
// the indicators.
#include "home/ViewpagerManager.h"
#include "ui/UITestSupport.h"

#include "platform/core/Log.h"
#include "platform/scene/Image.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using platform::scene::SceneObject;
using Quorvel::ViewpagerManager;

class ViewpagerTest : public ::testing::Test {
 protected:
  // A 750-wide screen with a carousel of n pages and a bar indicator.
  ViewpagerManager& Make(int pages) {
    root = std::make_unique<SceneObject>("Screen");
    root->rect().sizeDelta = {750.0F, 1624.0F};
    SceneObject& carousel = root->createChild("Carousel");
    SceneObject& content = carousel.createChild("Content");
    for (int i = 0; i < pages; ++i) content.createChild("Page" + std::to_string(i));
    SceneObject& indicator = carousel.createChild("Indicator");
    for (int i = 0; i < 3; ++i) indicator.createChild("Bar" + std::to_string(i)).addComponent<platform::scene::Image>();
    bars = &indicator.addComponent<Quorvel::SingleDiscoverViewPagePoint>();
    ViewpagerManager& pager = carousel.addComponent<ViewpagerManager>();
    pager.indicatorPath = "Indicator";
    pager.Init(1.0F);
    return pager;
  }
  static void Run(ViewpagerManager& pager, float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60.0F)); ++i) pager.Tick(1.0F / 60.0F);
  }
  static platform::input::PointerEventData Event(float x, float dx, float dy = 0.0F) {
    platform::input::PointerEventData e;
    e.position = {x, 800.0F};
    e.delta = {dx, dy};
    return e;
  }
  // Drags by dx in steps of 10 and lets go.
  static void Drag(ViewpagerManager& pager, float dx) {
    auto begin = Event(400.0F, dx > 0 ? 10.0F : -10.0F);
    pager.onBeginDrag(begin);
    float x = 400.0F;
    for (float moved = 0.0F; std::fabs(moved) < std::fabs(dx);) {
      const float step = dx > 0 ? 10.0F : -10.0F;
      x += step;
      moved += step;
      auto e = Event(x, step);
      pager.onDrag(e);
    }
    auto end = Event(x, 0.0F);
    pager.onEndDrag(end);
  }
  float X(ViewpagerManager& pager, int page) { return pager.Pages()[static_cast<std::size_t>(page)]->rect().anchoredPosition.x; }
  float BarHeight(int i) { return bars->object().child(static_cast<std::size_t>(i)).rect().sizeDelta.y; }

  std::unique_ptr<SceneObject> root;
  Quorvel::SingleDiscoverViewPagePoint* bars = nullptr;
};

TEST_F(ViewpagerTest, AdvancesAfterItsRestAndWrapsFromTheLastPageToTheFirst) {
  ViewpagerManager& pager = Make(3);
  EXPECT_FLOAT_EQ(X(pager, 1), 750.0F);
  pager.Tick(0.0F);
  EXPECT_FLOAT_EQ(BarHeight(0), 70.0F);
  Run(pager, 3.9F);  // the first rest is shorter by the second it starts with
  EXPECT_FLOAT_EQ(pager.TotalMovePos(), 0.0F);
  Run(pager, 1.0F);
  EXPECT_NEAR(pager.TotalMovePos(), -750.0F, 0.01F);
  EXPECT_NEAR(X(pager, 1), 0.0F, 0.01F);
  pager.Tick(0.0F);
  EXPECT_FLOAT_EQ(BarHeight(1), 70.0F) << "the indicator follows: 1/3";
  EXPECT_FLOAT_EQ(BarHeight(0), 24.0F);
  Run(pager, 5.8F);
  Run(pager, 5.8F);
  pager.Tick(0.0F);
  EXPECT_NEAR(pager.TotalMovePos(), -2250.0F, 0.05F);
  EXPECT_FLOAT_EQ(BarHeight(0), 70.0F) << "back to the first page";
  for (int i = 0; i < 3; ++i) EXPECT_LE(std::fabs(X(pager, i)), 1125.0F);
}

TEST_F(ViewpagerTest, ADragSnapsToTheNextPageOrBack) {
  ViewpagerManager& pager = Make(3);
  Drag(pager, -150.0F);  // to the left: the next page, still short of the centre
  Run(pager, 1.0F);
  EXPECT_NEAR(pager.TotalMovePos(), -750.0F, 0.01F);
  Drag(pager, -90.0F);  // too short: back
  Run(pager, 1.0F);
  EXPECT_NEAR(pager.TotalMovePos(), -750.0F, 0.01F);
  Drag(pager, 150.0F);  // to the right: the page before
  Run(pager, 1.0F);
  EXPECT_NEAR(pager.TotalMovePos(), 0.0F, 0.01F);
}

TEST_F(ViewpagerTest, WithOnePageItNeverMovesAndTheDotsHide) {
  ViewpagerManager& pager = Make(1);
  Run(pager, 12.0F);
  EXPECT_FLOAT_EQ(pager.TotalMovePos(), 0.0F);
  Drag(pager, -200.0F);
  Run(pager, 1.0F);
  EXPECT_FLOAT_EQ(pager.TotalMovePos(), 0.0F) << "a single page takes no drag";

  SceneObject dots("Dots");
  for (int i = 0; i < 2; ++i) dots.createChild("Dot" + std::to_string(i)).addComponent<platform::scene::Image>();
  auto& point = dots.addComponent<Quorvel::DiscoverBannerPoint>();
  point.Init(1);
  EXPECT_FALSE(dots.activeSelf());
  point.Init(4);
  EXPECT_TRUE(dots.activeSelf());
  EXPECT_EQ(dots.childCount(), 4U) << "missing dots are cloned from the first";
  EXPECT_FLOAT_EQ(dots.child(0).rect().sizeDelta.x, 50.0F);
  point.SetValue(0.5F);
  EXPECT_FLOAT_EQ(dots.child(2).rect().sizeDelta.x, 50.0F);
  EXPECT_FLOAT_EQ(dots.child(0).rect().sizeDelta.x, 20.0F);
}


// A drag under way when the reader went to the background ends when it comes back, as if the
// finger had been lifted: the carousel settles instead of waiting for a release that never comes.
TEST(ViewpagerResume, ADragUnderWayEndsWhenTheApplicationResumes) {
  uitest::World w;
  SceneObject& carousel = w.scene.root().createChild("Carousel");
  SceneObject& content = carousel.createChild("Content");
  for (int i = 0; i < 3; ++i) content.createChild("Page" + std::to_string(i));
  ViewpagerManager& pager = carousel.addComponent<ViewpagerManager>();
  pager.Init(1.0F);
  w.step(0.0);
  platform::input::PointerEventData e;
  e.position = {400.0F, 800.0F};
  e.delta = {-10.0F, 0.0F};
  pager.onBeginDrag(e);
  for (int i = 0; i < 15; ++i) {
    e.position.x -= 10.0F;
    pager.onDrag(e);
  }
  w.step(1.0);
  EXPECT_NEAR(pager.TotalMovePos(), -150.0F, 0.01F) << "held where the finger is";
  w.app->pause();
  w.app->resume();
  for (int i = 0; i < 20; ++i) w.step(0.05);
  EXPECT_NEAR(pager.TotalMovePos(), -750.0F, 0.01F) << "the drag ended and the next page came";
}

}  // namespace
