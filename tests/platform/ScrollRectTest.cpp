/*
 * Checks how a scroll view moves its content under drags, flings, wheel input and direct calls.
 * Pointer input is queued on the screen's script and takes effect when play runs it; further steps
 * let inertia or the spring act. Results are mostly read as the content's anchored y, which for a
 * 3000-unit content in a 1000-unit view runs from 0 at the top to 2000 at the bottom and goes
 * negative when the content is pulled below the top edge. The last test calls the spring and
 * rubber formulas directly, without a screen.
 */
#include "WidgetTestSupport.h"

#include "platform/widgets/ScrollRect.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace widgettest;
using widgets::ScrollRect;

namespace {

// A 400 x 1000 view at the screen's lower left with a 3000-unit content hanging from its top.
struct ScrollFixture {
  Screen s;
  SceneObject& view = place(s.root(), "view", {0, 0, 400, 1000});
  ScrollRect& scroll = addScroll(view);
  SceneObject& content = view.createChild("content");

  template <class T = ScrollRect>
  static T& addScroll(SceneObject& v) {
    return v.addComponent<T>();
  }
  // Both vertical anchors sit at the top edge, so sizeDelta.y is the full height, while the
  // horizontal anchors span the view and make the width follow it. With the pivot at the top, an
  // anchored y of 0 shows the start of the content.
  ScrollFixture() {
    content.rect().anchorMin = {0, 1};
    content.rect().anchorMax = {1, 1};
    content.rect().pivot = {0, 1};
    content.rect().sizeDelta = {0, 3000};
    scroll.content.set(&content);
    scroll.horizontal = false;
    s.step();
  }
  float y() const { return content.rect().anchoredPosition.y; }
};

// Halves the overshoot of the rubber band: a pull that stops at -52.13 in a plain view stops at
// -26.07 here.
class LooseScroll : public ScrollRect {
 protected:
  float rubberScale() const override { return 0.5F; }
};

}  // namespace

TEST(ScrollRect, AScriptedDragScrollsAndInertiaDecaysToRest) {
  ScrollFixture f;
  int changes = 0;
  f.scroll.onValueChanged.add([&](Vec2) { ++changes; });
  f.s.script.press({200, 300}).moveTo({200, 700}, 10);
  f.s.play();
  // The drag began 40 units up, at the first move past the threshold.
  EXPECT_FLOAT_EQ(f.y(), 360.0F);
  EXPECT_GT(f.scroll.velocity().y, 0.0F) << "measured while dragging";
  EXPECT_GT(changes, 0);
  f.s.script.release();
  f.s.play();

  float last = f.y();
  int frames = 0;
  // The frame limit turns a fling that never comes to rest into a failure rather than an endless
  // loop.
  while (f.scroll.velocity().y != 0.0F && frames < 1000) {
    f.s.step();
    EXPECT_GE(f.y(), last) << "the fling keeps its direction while it decays";
    last = f.y();
    ++frames;
  }
  EXPECT_LT(frames, 1000);
  EXPECT_GT(f.y(), 360.0F);
  EXPECT_LE(f.y(), 2000.0F);
  f.s.steps(10);
  EXPECT_EQ(f.y(), last) << "at rest";
}

TEST(ScrollRect, ElasticPullBeyondTheTopSpringsBackInsideTheBounds) {
  ScrollFixture f;
  // The first 10 units only start the drag, so the pull that counts is the 100 units from 690 to
  // 590. The rubber formula gives 1 - 1/1.055 = 0.0521 of the 1000-unit view, about 52.13.
  f.s.script.press({200, 700}).moveTo({200, 690}).moveTo({200, 590}).wait(1);
  f.s.play();
  EXPECT_NEAR(f.y(), -(1.0F - 1.0F / (100.0F * 0.55F / 1000.0F + 1.0F)) * 1000.0F, 0.01F);
  EXPECT_NEAR(f.y(), -52.13F, 0.01F);
  f.s.script.release();
  f.s.play();
  for (int i = 0; i < 120; ++i) {
    f.s.step();
    EXPECT_LE(f.y(), 0.0F) << "the spring does not overshoot";
  }
  EXPECT_NEAR(f.y(), 0.0F, 0.01F);
  EXPECT_EQ(f.scroll.velocity().y, 0.0F);
  EXPECT_NEAR(f.scroll.verticalNormalizedPosition(), 1.0F, 1e-4F);
}

TEST(ScrollRect, RubberBandAndClampingAtTheEdge) {
  struct Case {
    const char* name;
    ScrollRect::MovementType type;
    bool loose;
    float expected;
  };
  const Case cases[] = {
      {"elastic", ScrollRect::MovementType::Elastic, false, -52.13F},
      {"elastic, half rubber", ScrollRect::MovementType::Elastic, true, -26.07F},
      {"clamped", ScrollRect::MovementType::Clamped, false, 0.0F},
      {"unrestricted", ScrollRect::MovementType::Unrestricted, false, -100.0F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen s;
    SceneObject& view = place(s.root(), "view", {0, 0, 400, 1000});
    ScrollRect& scroll = c.loose ? static_cast<ScrollRect&>(view.addComponent<LooseScroll>()) : view.addComponent<ScrollRect>();
    SceneObject& content = view.createChild("content");
    content.rect().anchorMin = {0, 1};
    content.rect().anchorMax = {1, 1};
    content.rect().pivot = {0, 1};
    content.rect().sizeDelta = {0, 3000};
    scroll.content.set(&content);
    scroll.m_MovementType = c.type;
    // Without a release the pull is still held when it is measured, so no spring back mixes into
    // the result.
    s.script.press({200, 700}).moveTo({200, 690}).moveTo({200, 590});
    s.play();
    EXPECT_NEAR(content.rect().anchoredPosition.y, c.expected, 0.01F);
  }
}

TEST(ScrollRect, WheelScrollOnAVerticalViewTakesAMostlySidewaysDelta) {
  ScrollFixture f;
  f.scroll.setVerticalNormalizedPosition(0.5F);
  EXPECT_FLOAT_EQ(f.y(), 1000.0F);
  // The larger sideways part, 30, moves the content up from 1000 to 1030, and the 5 is left out.
  f.s.events.scroll({200, 500}, {30, 5});
  f.s.step();
  EXPECT_FLOAT_EQ(f.y(), 1030.0F);
  f.s.events.scroll({200, 500}, {0, 20});  // wheel up: the content moves down
  f.s.step();
  EXPECT_FLOAT_EQ(f.y(), 1010.0F);
}

TEST(ScrollRect, NormalizedPositionFollowsTheContentAndSetsIt) {
  ScrollFixture f;
  EXPECT_FLOAT_EQ(f.scroll.verticalNormalizedPosition(), 1.0F);
  f.scroll.setVerticalNormalizedPosition(0.25F);
  EXPECT_FLOAT_EQ(f.y(), 1500.0F);
  EXPECT_FLOAT_EQ(f.scroll.verticalNormalizedPosition(), 0.25F);
  f.scroll.setVerticalNormalizedPosition(0.0F);
  EXPECT_FLOAT_EQ(f.y(), 2000.0F);
  // Content smaller than the view: no scrolling is needed, the position is 0 or 1.
  f.content.rect().sizeDelta = {0, 500};
  f.content.rect().anchoredPosition = {0, 0};
  EXPECT_FLOAT_EQ(f.scroll.verticalNormalizedPosition(), 0.0F);
  f.content.rect().anchoredPosition = {0, -10};
  EXPECT_FLOAT_EQ(f.scroll.verticalNormalizedPosition(), 1.0F);
}

TEST(ScrollRect, AFrameWithoutRealTimeMovesNothing) {
  ScrollFixture f;
  f.scroll.setVerticalNormalizedPosition(0.5F);
  f.scroll.setVelocity({0, 500});
  // With zero elapsed time the position must stay and the velocity survive, so that the next
  // ordinary frame carries on the movement.
  f.s.step(0.0);
  EXPECT_FLOAT_EQ(f.y(), 1000.0F);
  EXPECT_FLOAT_EQ(f.scroll.velocity().y, 500.0F);
  f.s.step();
  EXPECT_GT(f.y(), 1000.0F);
}

TEST(ScrollRect, TheDampedSpringLandsWithoutOvershoot) {
  float speed = 0.0F;
  float x = -50.0F;
  for (int i = 0; i < 120; ++i) {
    // The start lies below the target, so a positive x would be an overshoot. The same speed
    // variable goes through all 120 calls, two seconds at 60 frames a second, because the spring
    // continues from it.
    x = ScrollRect::smoothDamp(x, 0.0F, speed, 0.1F, INFINITY, 1.0F / 60.0F);
    ASSERT_LE(x, 0.0F);
  }
  EXPECT_NEAR(x, 0.0F, 1e-3F);
  EXPECT_FLOAT_EQ(ScrollRect::RubberDelta(-100.0F, 1000.0F), -ScrollRect::RubberDelta(100.0F, 1000.0F));
  EXPECT_EQ(ScrollRect::RubberDelta(100.0F, 0.0F), 0.0F) << "a view without size does not divide by zero";
}
