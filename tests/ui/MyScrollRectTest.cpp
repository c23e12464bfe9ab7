#include "ListTestSupport.h"

#include "ui/MyScrollRect.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace uitest;
using Quorvel::MyScrollRect;

namespace {

// A 400 x 1000 view with a 3000-unit content hanging from its top.
struct ScrollFixture {
  Screen s;
  SceneObject& view = place(s.root(), "view", {0, 0, 400, 1000});
  MyScrollRect& scroll = view.addComponent<MyScrollRect>();
  SceneObject& content = view.createChild("content");

  explicit ScrollFixture(float contentHeight = 3000.0F) {
    content.rect().anchorMin = {0, 1};
    content.rect().anchorMax = {1, 1};
    content.rect().pivot = {0, 1};
    content.rect().sizeDelta = {0, contentHeight};
    scroll.content.set(&content);
    scroll.horizontal = false;
    s.step();
  }
  float y() const { return content.rect().anchoredPosition.y; }
};

float rubber(float over, float view) { return (1.0F - 1.0F / (std::fabs(over) * 0.55F / view + 1.0F)) * view; }

}  // namespace

TEST(MyScrollRect, ThePullPastTheTopIsTheRubberBandTimesItsScale) {
  const float scales[] = {1.0F, 0.5F, 2.0F, 0.0F};
  for (float scale : scales) {
    SCOPED_TRACE(scale);
    ScrollFixture f;
    f.scroll.rubberScale = scale;
    // The drag begins at the first move past the threshold (10 units), then goes 100 further.
    f.s.script.press({200, 700}).moveTo({200, 690}).moveTo({200, 590}).wait(1);
    f.s.play();
    EXPECT_NEAR(f.y(), -rubber(100.0F, 1000.0F) * scale, 0.01F);
  }
  EXPECT_NEAR(rubber(100.0F, 1000.0F), 52.13F, 0.01F);
  EXPECT_NEAR(rubber(100.0F, 1000.0F) * 0.5F, 26.07F, 0.01F);
}

TEST(MyScrollRect, AfterThePullItSpringsBackWithoutOvershoot) {
  ScrollFixture f;
  f.scroll.rubberScale = 0.5F;
  f.s.script.press({200, 700}).moveTo({200, 690}).moveTo({200, 590}).release();
  f.s.play();
  for (int i = 0; i < 120; ++i) {
    f.s.step();
    EXPECT_LE(f.y(), 0.0F);
  }
  EXPECT_NEAR(f.y(), 0.0F, 0.01F);
  EXPECT_EQ(f.scroll.velocity().y, 0.0F);
}

TEST(MyScrollRect, AFlingDecaysByTheDecelerationRateAndStopsBelowOneUnitASecond) {
  ScrollFixture f;
  f.s.script.press({200, 200}).moveTo({200, 600}, 8).release();
  f.s.play();
  const float v0 = f.scroll.velocity().y;
  ASSERT_GT(v0, 100.0F);
  f.s.step();
  // One frame of free movement leaves decelerationRate ^ dt of the speed.
  EXPECT_NEAR(f.scroll.velocity().y, v0 * std::pow(0.135F, 1.0F / 60.0F), v0 * 1e-4F);
  int frames = 0;
  while (f.scroll.velocity().y != 0.0F && frames < 2000) {
    const float before = f.scroll.velocity().y;
    f.s.step();
    if (f.scroll.velocity().y != 0.0F) {
      EXPECT_GE(f.scroll.velocity().y, 1.0F);
    }
    EXPECT_LE(f.scroll.velocity().y, before);
    ++frames;
  }
  EXPECT_LT(frames, 2000);
  const float rest = f.y();
  f.s.steps(5);
  EXPECT_EQ(f.y(), rest);

  // A frame of no real time moves nothing and keeps the speed.
  f.scroll.setVelocity({0, 500});
  f.s.step(0.0);
  EXPECT_EQ(f.y(), rest);
  EXPECT_EQ(f.scroll.velocity().y, 500.0F);
  f.scroll.StopMovement();
  f.s.steps(3);
  EXPECT_EQ(f.y(), rest);
}

TEST(MyScrollRect, ASmallContentCountsAsTheViewsSizeAndHasNoRoomToScroll) {
  ScrollFixture f(400.0F);
  EXPECT_EQ(f.scroll.verticalNormalizedPosition(), 0.0F);
  f.s.script.drag({200, 500}, {200, 700}, 4);
  f.s.play();
  f.s.steps(120);
  EXPECT_NEAR(f.y(), 0.0F, 0.01F) << "it springs back to its start";
}
