/*
 * Checks a scrollbar alone and then coupled to a scroll view. Alone, the bar turns value and size
 * into a handle rectangle, and presses and drags back into a value. Coupled, the influence runs
 * both ways: scrolling the content updates the bar, and setting the bar's value moves the content.
 * The view also decides whether the bar is shown and how much width the viewport keeps, so the
 * tests let frames pass between such a change and reading its result.
 */
#include "WidgetTestSupport.h"

#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Scrollbar.h"

#include <gtest/gtest.h>

#include <vector>

using namespace widgettest;
using widgets::ScrollRect;
using widgets::Scrollbar;
using Visibility = ScrollRect::ScrollbarVisibility;

namespace {

// A vertical bar of 20 x 1000 at the lower left, its handle stretched across it.
struct BarFixture {
  // Members are initialised in declaration order, and the objects and components below are made
  // from the ones above them, so the order must stay.
  Screen s;
  SceneObject& track = place(s.root(), "bar", {0, 0, 20, 1000});
  SceneObject& handle = track.createChild("handle");
  Scrollbar& bar = track.addComponent<Scrollbar>();
  std::vector<float> raised;

  BarFixture() {
    handle.addComponent<Swatch>();
    handle.rect().sizeDelta = {0, 0};
    bar.handleRect.set(&handle);
    bar.direction = Scrollbar::Direction::BottomToTop;
    bar.setSize(0.25F);
    // Added after the size is set, so raised holds only what a test itself causes. The callback
    // keeps a pointer to this fixture, which therefore must stay at its address.
    bar.onValueChanged.add([this](float v) { raised.push_back(v); });
    s.step();
  }
  Rect handleRect() const { return handle.rect().worldRect(); }
};

// A 400 x 1000 scroll view with a viewport, a content of the given height and a vertical bar
// of 20 units at its right edge; the viewport and the bar are the view's own children.
struct ScrollFixture {
  Screen s;
  SceneObject& view = place(s.root(), "view", {0, 0, 400, 1000});
  SceneObject& viewport = view.createChild("viewport");
  SceneObject& content = viewport.createChild("content");
  SceneObject& barObject = view.createChild("vbar");
  SceneObject& handle = barObject.createChild("handle");
  ScrollRect& scroll = view.addComponent<ScrollRect>();
  Scrollbar& bar = barObject.addComponent<Scrollbar>();

  explicit ScrollFixture(float contentHeight, Visibility visibility = Visibility::Permanent) {
    viewport.rect().anchorMin = {0, 0};
    viewport.rect().anchorMax = {1, 1};
    viewport.rect().pivot = {0, 1};
    // No extra size beyond the anchors: the viewport covers the whole view, 400 wide, until a bar
    // takes room from it.
    viewport.rect().sizeDelta = {0, 0};
    content.rect().anchorMin = {0, 1};
    content.rect().anchorMax = {1, 1};
    content.rect().pivot = {0, 1};
    content.rect().sizeDelta = {0, contentHeight};
    content.addComponent<Swatch>();
    barObject.rect().anchorMin = {1, 0};
    // Both horizontal anchors lie on the right edge, so sizeDelta.x is the bar's width, while the
    // vertical anchors stretch it over the view's height.
    barObject.rect().anchorMax = {1, 1};
    barObject.rect().pivot = {1, 1};
    barObject.rect().sizeDelta = {20, 0};
    barObject.addComponent<Swatch>();
    handle.rect().sizeDelta = {0, 0};
    handle.addComponent<Swatch>();
    bar.handleRect.set(&handle);
    bar.direction = Scrollbar::Direction::BottomToTop;
    scroll.content.set(&content);
    scroll.m_Viewport.set(&viewport);
    scroll.horizontal = false;
    scroll.setVerticalScrollbar(&bar);
    scroll.setVerticalScrollbarVisibility(visibility);
    scroll.setVerticalScrollbarSpacing(5);
    s.steps(2);
  }
  float y() const { return content.rect().anchoredPosition.y; }
  float viewportWidth() const { return viewport.rect().rect().width; }
};

}  // namespace

TEST(Scrollbar, ValueAndSizePlaceTheHandleAlongTheTrack) {
  BarFixture f;
  EXPECT_FLOAT_EQ(f.handleRect().y, 0.0F);
  EXPECT_FLOAT_EQ(f.handleRect().height, 250.0F);
  // A handle of 250 leaves 750 units of free track, and the value picks the place within them: 1
  // puts its lower end at 750, 0.5 at 375.
  f.bar.setValue(1.0F);
  EXPECT_FLOAT_EQ(f.handleRect().y, 750.0F);
  f.bar.setValue(0.5F);
  EXPECT_FLOAT_EQ(f.handleRect().y, 375.0F);
  f.bar.direction = Scrollbar::Direction::TopToBottom;
  // Set without raising, so the list checked below holds only the two earlier changes.
  f.bar.setValueWithoutNotify(0.0F);
  EXPECT_FLOAT_EQ(f.handleRect().yMax(), 1000.0F) << "a top-to-bottom bar starts at its top";
  EXPECT_EQ(f.raised, (std::vector<float>{1.0F, 0.5F}));
  // Values beyond the ends read back clamped; steps snap the value.
  f.bar.direction = Scrollbar::Direction::BottomToTop;
  f.bar.setValue(7.0F);
  EXPECT_FLOAT_EQ(f.bar.value(), 1.0F);
  // Three steps allow 0, 0.5 and 1, and 0.3 is nearest to 0.5.
  f.bar.setNumberOfSteps(3);
  f.bar.setValue(0.3F);
  EXPECT_FLOAT_EQ(f.bar.value(), 0.5F);
}

TEST(Scrollbar, PressingTheTrackPagesAndDraggingTheHandleFollowsThePointer) {
  BarFixture f;
  f.s.script.tap({10, 900}).wait(2);
  f.s.play();
  EXPECT_FLOAT_EQ(f.bar.value(), 0.25F) << "one page, the handle's size, towards the press";
  // At 0.25 the handle covers 187.5 to 437.5, so a press at 10 lies below it and pages back by
  // 0.25.
  f.s.script.tap({10, 10}).wait(2);
  f.s.play();
  EXPECT_FLOAT_EQ(f.bar.value(), 0.0F);

  // Taken at its centre (125) and moved 375 units up: the handle's centre is at 500.
  f.s.script.press({10, 125}).moveTo({10, 500}, 10).release().wait(2);
  f.s.play();
  EXPECT_NEAR(f.bar.value(), (500.0F - 125.0F) / 750.0F, 1e-4F);
  EXPECT_FALSE(f.raised.empty());
}

TEST(ScrollRectScrollbars, TheBarShowsTheVisibleShareAndMovesWithTheContent) {
  ScrollFixture f(3000);
  EXPECT_NEAR(f.bar.size(), 1000.0F / 3000.0F, 1e-4F);
  EXPECT_FLOAT_EQ(f.bar.value(), 1.0F) << "at the top";
  f.s.script.press({200, 300}).moveTo({200, 800}, 10).release();
  f.s.play();
  // Gives the fling time to run out before the bar and the content are compared.
  f.s.steps(120);
  EXPECT_GT(f.y(), 0.0F);
  EXPECT_NEAR(f.bar.value(), 1.0F - f.y() / 2000.0F, 1e-3F);

  // Moving the bar moves the content.
  f.bar.setValue(0.0F);
  f.s.step();
  EXPECT_NEAR(f.y(), 2000.0F, 0.02F);
  EXPECT_FLOAT_EQ(f.scroll.velocity().y, 0.0F);
}

TEST(ScrollRectScrollbars, VisibilityModesShowTheBarWhenTheyShould) {
  struct Case {
    Visibility visibility;
    float contentHeight;
    bool shown;
  };
  // A content of 500 fits the 1000-unit view and one of 3000 does not, which decides the automatic
  // modes; the permanent bar shows even with nothing to scroll.
  for (const Case& c : {Case{Visibility::Permanent, 500, true}, Case{Visibility::AutoHide, 500, false},
                        Case{Visibility::AutoHide, 3000, true}, Case{Visibility::AutoHideAndExpandViewport, 500, false},
                        Case{Visibility::AutoHideAndExpandViewport, 3000, true}}) {
    ScrollFixture f(c.contentHeight, c.visibility);
    EXPECT_EQ(f.barObject.activeSelf(), c.shown)
        << "visibility " << static_cast<int>(c.visibility) << ", content " << c.contentHeight;
  }
  // A permanent bar of a switched-off axis hides.
  ScrollFixture f(3000);
  f.scroll.vertical = false;
  f.s.step();
  EXPECT_FALSE(f.barObject.activeSelf());
}

TEST(ScrollRectScrollbars, AnExpandingBarGivesItsRoomToTheViewWhileItIsHidden) {
  ScrollFixture f(500, Visibility::AutoHideAndExpandViewport);
  EXPECT_FLOAT_EQ(f.viewportWidth(), 400.0F) << "nothing to scroll: the view takes the whole width";
  EXPECT_FALSE(f.barObject.activeSelf());

  // The content grows past the view: the view shrinks by the bar and its spacing.
  f.content.rect().sizeDelta = {0, 3000};
  f.s.steps(2);
  EXPECT_TRUE(f.barObject.activeSelf());
  EXPECT_FLOAT_EQ(f.viewportWidth(), 400.0F - 20.0F - 5.0F);
  EXPECT_FLOAT_EQ(f.content.rect().rect().width, 375.0F) << "the content follows the view";

  // And back.
  f.content.rect().sizeDelta = {0, 400};
  f.s.steps(2);
  EXPECT_FALSE(f.barObject.activeSelf());
  EXPECT_FLOAT_EQ(f.viewportWidth(), 400.0F);

  // Without the expanding mode the view keeps its designed size.
  ScrollFixture plain(3000, Visibility::AutoHide);
  // The bar is shown here too, but it lies over the view's right edge instead of narrowing it.
  EXPECT_FLOAT_EQ(plain.viewportWidth(), 400.0F);
}

TEST(Scrollbar, AMinimumHandleLengthKeepsATinyShareVisibleAndDraggable) {
  BarFixture f;
  f.bar.minHandleLength = 100.0F;
  // A share of 0.001 would give a handle of 1 unit, so the minimum of 100 applies. The free track
  // is then 900 units, and value 1 must work with that length for the handle to end at 1000.
  f.bar.setSize(0.001F);
  EXPECT_FLOAT_EQ(f.handleRect().height, 100.0F);
  f.bar.setValue(1.0F);
  EXPECT_FLOAT_EQ(f.handleRect().yMax(), 1000.0F) << "the longer handle still ends at the track's end";
  EXPECT_FLOAT_EQ(f.bar.size(), 0.001F) << "the size itself is what the view set";
}
