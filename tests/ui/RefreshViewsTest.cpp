// Pull-to-refresh: the indicator's thresholds, the refresh and load-more rounds with their end
// texts and the padding that makes room, and the scroll view held at its pull threshold.
#include "platform/WidgetTestSupport.h"
#include "platform/layout/Layout.h"
#include "ui/ImageEffects.h"
#include "ui/RefreshScrollRect.h"
#include "ui/ScrollRectWithRefresh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Quorvel;
using platform::input::PointerEventData;
using platform::scene::SceneObject;
using widgettest::place;
using widgettest::Screen;

// A 600 x 800 list of rows in a vertical layout, with the vertical refresh variant on it.
struct RefreshList {
  Screen s;
  SceneObject& view = place(s.root(), "list", {0, 0, 600, 800});
  platform::widgets::ScrollRect& scroll = view.addComponent<platform::widgets::ScrollRect>();
  SceneObject& content = view.createChild("content");
  platform::layout::VerticalLayoutGroup& rows = content.addComponent<platform::layout::VerticalLayoutGroup>();
  VerticalRefreshScrollRect& refresh = view.addComponent<VerticalRefreshScrollRect>();
  // The end actions are kept instead of run, so a test decides when a round finishes and can call
  // one twice.
  std::vector<RefreshScrollRectBase::EndAction> refreshes, loads;
  PointerEventData event;

  explicit RefreshList(int rowCount) {
    // With anchors and pivot at the top, a content y of 0 is the top of the list. Negative values
    // are a pull down past the top, and larger ones scroll toward the end.
    content.rect().anchorMin = {0, 1};
    content.rect().anchorMax = {1, 1};
    content.rect().pivot = {0, 1};
    rows.childControlHeight = true;
    rows.childForceExpandHeight = false;
    // The fitter sizes the content to its rows, so 20 rows of 100 make it 2000 tall and 3 rows
    // make it 300.
    content.addComponent<platform::layout::ContentSizeFitter>().verticalFit =
        platform::layout::ContentSizeFitter::Fit::PreferredSize;
    for (int i = 0; i < rowCount; ++i)
      content.createChild("row" + std::to_string(i)).addComponent<platform::layout::LayoutElement>().preferredHeightValue = 100;
    scroll.content.set(&content);
    scroll.horizontal = false;
    refresh.verticalLayoutGroup = &rows;
    refresh.Init([this](auto end) { refreshes.push_back(end); }, [this](auto end) { loads.push_back(end); });
    // One step lets the layout run, so the content has its real height before the first pull is
    // measured.
    s.step();
  }
  ScrollRefreshItem& item() { return *refresh.Indicator(); }
  float y() const { return content.rect().anchoredPosition.y; }
  void pullTo(float y) {
    // The position is set directly and the drag handler is then told, so thresholds can be hit to
    // the unit without any pointer arithmetic or rubber band.
    content.rect().anchoredPosition.y = y;
    refresh.onDrag(event);
  }
  void release() { refresh.onEndDrag(event); }
};

TEST(PullToRefresh, PullingDownByTheIndicatorHeightRefreshesAndEndsWithItsText) {
  RefreshList list(20);
  ASSERT_NE(list.refresh.Indicator(), nullptr) << "a plain indicator is made when none was designed";
  const float h = list.item().Height();
  EXPECT_FLOAT_EQ(h, 120.0F);
  EXPECT_FALSE(list.item().object().activeSelf());

  // At -119 the pull is one unit short. The threshold itself counts, so -120 shows the indicator.
  list.pullTo(-h + 1);
  EXPECT_FALSE(list.item().IsShown());
  list.pullTo(-h);  // exactly the height
  ASSERT_TRUE(list.item().IsShown());
  EXPECT_EQ(list.item().GetRefreshType(), RefreshType::Top);
  EXPECT_EQ(list.item().ShownKey(), "Message.Refresh");
  // As the first child, the indicator is laid out above row 0.
  EXPECT_EQ(list.item().object().siblingIndex(), 0U);

  list.pullTo(-200);
  list.release();
  ASSERT_EQ(list.refreshes.size(), 1U);
  EXPECT_TRUE(list.refresh.IsRefreshing());
  EXPECT_EQ(list.item().ShownKey(), "Message.Refreshing");
  EXPECT_EQ(list.rows.padding.top, 120) << "the list makes room for the indicator";
  // The 120 of new padding pushes the rows down, so the content is moved up by as much: -200 + 120
  // = -80. The rows stay where the finger left them.
  EXPECT_FLOAT_EQ(list.y(), -80.0F);
  // Its strip sits right above the first row.
  const platform::scene::Rect strip = list.item().object().rect().worldRect();
  const platform::scene::Rect first = list.content.find("row0")->rect().worldRect();
  EXPECT_NEAR(strip.y, first.yMax(), 0.5F);

  // A second release while it runs starts nothing.
  list.pullTo(-300);
  list.release();
  EXPECT_EQ(list.refreshes.size(), 1U);
  // A padding of 240 here would mean the running round had made room a second time.
  EXPECT_EQ(list.rows.padding.top, 120);

  // Calling the end action switches the text but keeps the indicator and its room until the text
  // has been shown for its time.
  list.refreshes.front()();
  EXPECT_EQ(list.item().ShownKey(), "Message.Refreshed");
  EXPECT_TRUE(list.item().object().activeSelf());
  const float before = list.y();
  list.s.step(0.5);
  EXPECT_TRUE(list.item().object().activeSelf()) << "the end text shows for a second";
  float during = list.y();
  // The loop keeps the last position seen while the indicator was still active, which is the value
  // to compare with after it closes. The limit of 60 steps stops a test whose indicator never
  // closes.
  for (int i = 0; i < 60 && list.item().object().activeSelf(); ++i) {
    during = list.y();
    list.s.step();
  }
  EXPECT_FALSE(list.item().object().activeSelf());
  EXPECT_FALSE(list.refresh.IsRefreshing());
  EXPECT_EQ(list.rows.padding.top, 0);
  // Closing takes the padding of 120 away and moves y down with it. The check asks for just 60,
  // since the elastic movement pulls y back toward 0 meanwhile.
  EXPECT_LT(list.y(), during - 60.0F) << "the content moved back by the height";
  (void)before;
  list.refreshes.front()();  // too late: nothing
  EXPECT_FALSE(list.item().object().activeSelf());
  list.s.steps(120);
  EXPECT_NEAR(list.y(), 0.0F, 1.0F) << "the elastic movement settles the list at its top";
}

// What counts is the indicator's state at release. A pull of 150 shows it, falling back to 60
// hides it again, and the release then finds nothing to start.
TEST(PullToRefresh, ReleasingAfterThePullFellBackStartsNothing) {
  RefreshList list(20);
  list.pullTo(-150);
  EXPECT_TRUE(list.item().IsShown());
  list.pullTo(-60);
  EXPECT_FALSE(list.item().IsShown());
  list.release();
  EXPECT_TRUE(list.refreshes.empty());
  EXPECT_EQ(list.rows.padding.top, 0);
}

TEST(PullToRefresh, LoadMorePastTheEndWithAndWithoutAnEndText) {
  RefreshList list(20);  // 2000 tall in an 800 view
  // The content is at its end at 2000 - 800 = 1200. A y of 1319 is 119 past it and still short,
  // while 1320 reaches the indicator's height.
  list.pullTo(2000 - 800 + 119);
  EXPECT_FALSE(list.item().IsShown());
  list.pullTo(2000 - 800 + 120);
  ASSERT_TRUE(list.item().IsShown());
  EXPECT_EQ(list.item().GetRefreshType(), RefreshType::Bottom);
  EXPECT_EQ(list.item().ShownKey(), "Message.LoadMore");
  // For the bottom side the indicator is moved to the last place, below the last row.
  EXPECT_EQ(list.item().object().siblingIndex(), list.content.childCount() - 1);
  list.release();
  ASSERT_EQ(list.loads.size(), 1U);
  EXPECT_TRUE(list.refresh.IsLoadingMore());
  EXPECT_EQ(list.item().ShownKey(), "Message.LoadingMore");
  EXPECT_EQ(list.rows.padding.bottom, 120);
  list.loads.back()();  // no end text: closes at once
  EXPECT_FALSE(list.item().object().activeSelf());
  EXPECT_EQ(list.rows.padding.bottom, 0);

  // These steps let the layout drop the padding and the content settle, so that 1400 again means
  // 200 past the end.
  list.s.steps(60);
  list.pullTo(2000 - 800 + 200);
  list.release();
  ASSERT_EQ(list.loads.size(), 2U);
  // The text is accepted because the indicator is on the bottom side now, and it has to be set
  // before the end action runs.
  list.refresh.SetRefreshEndString("Message.TheEnd");
  list.loads.back()();
  EXPECT_EQ(list.item().ShownKey(), "Message.TheEnd");
  // Slightly more than the one second for which an end text stays.
  list.s.step(1.05);
  EXPECT_FALSE(list.item().object().activeSelf());

  // Switched off, pulling up shows nothing.
  list.refresh.SetLoadMoreEnable(false);
  list.s.steps(60);
  list.pullTo(2000 - 800 + 200);
  EXPECT_FALSE(list.item().IsShown());
}

TEST(PullToRefresh, AShortListNeverLoadsMoreAndTheEndTextIsOnlyForTheBottom) {
  RefreshList list(3);  // 300 tall in an 800 view
  // Content of 300 fits into the view of 800, so there is no end to pull past, however far the
  // content is moved.
  list.pullTo(500);
  EXPECT_FALSE(list.item().IsShown());
  list.refresh.SetRefreshEndString("Message.TheEnd");
  EXPECT_EQ(list.refresh.RefreshEndString(), "") << "the indicator's side is the top";
  list.pullTo(-130);
  EXPECT_TRUE(list.item().IsShown());
  list.refresh.SetRefreshEnable(false);
  // Easing back to -40 hides the indicator that is already shown. The next pull is then a fresh
  // crossing of the threshold, which the switched-off refresh has to refuse.
  list.pullTo(-40);
  list.pullTo(-130);
  EXPECT_FALSE(list.item().IsShown()) << "refresh switched off";
}

// Without Init there is no callback to receive the end action, so the round would stay open for
// good if the indicator did not end itself.
TEST(PullToRefresh, AnIndicatorNobodyInitialisedEndsItself) {
  Screen s;
  SceneObject& view = place(s.root(), "list", {0, 0, 600, 800});
  view.addComponent<platform::widgets::ScrollRect>();
  SceneObject& content = view.createChild("content");
  content.rect().anchorMin = content.rect().anchorMax = content.rect().pivot = {0, 1};
  content.rect().sizeDelta = {600, 2000};
  SceneObject& strip = content.createChild("indicator");
  strip.rect().sizeDelta = {600, 90};
  auto& item = strip.addComponent<ScrollRefreshItem>();
  auto& refresh = view.addComponent<RefreshScrollRectBase>();
  // The base class is used directly, with its content and indicator wired by hand before the first
  // step.
  refresh.content = &content;
  refresh.refreshItem = &item;
  s.step();
  PointerEventData e;
  content.rect().anchoredPosition.y = -100;
  refresh.onDrag(e);
  refresh.onEndDrag(e);
  EXPECT_TRUE(item.IsRefreshing());
  // The shift uses this strip's own height of 90: -100 + 90 = -10.
  EXPECT_FLOAT_EQ(content.rect().anchoredPosition.y, -10.0F);
  s.step(0.5);
  EXPECT_TRUE(item.IsRefreshing());
  // The round is 1.1 seconds old now and has ended itself. It still counts as refreshing while the
  // end text is up, until the next step of 1.05 seconds has passed.
  s.step(0.6);
  EXPECT_TRUE(item.IsRefreshing()) << "it ended itself and shows its end text";
  EXPECT_EQ(item.ShownKey(), "Message.Refreshed");
  s.step(1.05);
  EXPECT_FALSE(item.IsRefreshing());
}

TEST(PullToRefresh, TheArrowPointsAwayFromItsEdge) {
  RefreshList list(20);
  list.pullTo(-150);
  auto* flip = list.item().arrowImage->object().getComponent<UIFlippable>();
  ASSERT_NE(flip, nullptr);
  EXPECT_FALSE(flip->vertical());
  // The pull goes from the top side to the bottom side with no release between, so the arrow has
  // to be turned whenever the side changes and not just once.
  list.pullTo(2000 - 800 + 150);
  EXPECT_TRUE(flip->vertical()) << "flipped for the bottom";
}

// ---- ScrollRectWithRefresh ---------------------------------------------------------------------

struct HeldList {
  Screen s;
  SceneObject& view = place(s.root(), "list", {0, 0, 600, 800});
  ScrollRectWithRefresh& scroll = view.addComponent<ScrollRectWithRefresh>();
  SceneObject& content = view.createChild("content");
  std::vector<std::string> events;
  // Holds the end action passed with the refresh event. It stays empty until a refresh has been
  // asked for.
  std::function<void()> done;
  PointerEventData e;

  HeldList() {
    content.rect().anchorMin = {0, 1};
    content.rect().anchorMax = {1, 1};
    content.rect().pivot = {0, 1};
    // The anchors stretch across the view, so a width of 0 here means the view's full width, while
    // the height is a plain 2000.
    content.rect().sizeDelta = {0, 2000};
    scroll.content.set(&content);
    scroll.horizontal = false;
    // Without inertia the content does not glide after a release, so later movement comes from the
    // hold or the elastic return.
    scroll.m_Inertia = false;
    scroll.m_TopRefresh = true;
    scroll.OnCancelRefreshed.add([this] { events.push_back("cancel"); });
    scroll.OnAchieveTopRefreshed.add([this](bool past) { events.push_back(past ? "past" : "back"); });
    scroll.OnTopRefreshed.add([this](const std::function<void()>& end) {
      events.push_back("refresh");
      done = end;
    });
    scroll.OnTopRefreshedSuccess.add([this] { events.push_back("success"); });
    scroll.OnPreBottomRefreshed.add([this] { events.push_back("pre-load"); });
    s.step();
  }
  float y() const { return content.rect().anchoredPosition.y; }
  // The finger moves so that the content follows exactly (no rubber band while dragging).
  void begin() {
    scroll.m_MovementType = platform::widgets::ScrollRect::MovementType::Unrestricted;
    e.position = {300, 400};
    scroll.onBeginDrag(e);
  }
  void dragTo(float contentY) {
    // The drag starts at y 400 with the content at about 0, so the pointer's offset is the
    // content's y: dragTo(-31) puts the pointer at 369.
    e.position = {300, 400 + contentY};
    scroll.onDrag(e);
  }
  void end() {
    // Elastic has to be back before the drag ends, since the return to the top after the release
    // depends on it.
    scroll.m_MovementType = platform::widgets::ScrollRect::MovementType::Elastic;
    scroll.onEndDrag(e);
  }
};

TEST(HeldPullRefresh, CrossingTheThresholdAndHoldingTheContentThere) {
  HeldList l;
  l.begin();
  EXPECT_EQ(l.events, (std::vector<std::string>{"cancel"})) << "every drag start with top refresh on";
  // The threshold is 30. Going to -31, -29 and -31 crosses it three times, and each crossing
  // reports once with its direction.
  l.dragTo(-31);
  l.dragTo(-29);
  l.dragTo(-31);
  EXPECT_FLOAT_EQ(l.y(), -31.0F);
  EXPECT_EQ(l.events, (std::vector<std::string>{"cancel", "past", "back", "past"}));
  l.end();
  int refreshes = 0;
  // Many frames pass while the content is held. The count must stay at 1, as a refresh asked for
  // on each held frame would pile up.
  for (int i = 0; i < 60; ++i) {
    l.s.step();
    refreshes = static_cast<int>(std::count(l.events.begin(), l.events.end(), "refresh"));
  }
  EXPECT_EQ(refreshes, 1);
  EXPECT_FLOAT_EQ(l.y(), -30.0F) << "held at the threshold";
  EXPECT_TRUE(l.scroll.IsRefresh());
  ASSERT_TRUE(l.done);
  // Ending the refresh reports success and lets go of the content, which was fixed at -30 until
  // now.
  l.done();
  EXPECT_EQ(l.events.back(), "success");
  l.s.steps(90);
  EXPECT_NEAR(l.y(), 0.0F, 0.5F) << "the elastic movement returns the content";

  // A drag that stays short of the threshold asks for nothing.
  l.events.clear();
  l.begin();
  l.dragTo(-20);
  l.end();
  l.s.steps(60);
  EXPECT_EQ(l.events, (std::vector<std::string>{"cancel"}));
}

TEST(HeldPullRefresh, PreLoadsNearTheEndOnceUntilItMovesAwayAgain) {
  HeldList l;
  l.scroll.m_TopRefresh = false;
  l.scroll.m_BottomPreRefresh = true;
  // The end lies at y = 1200. At 1160 nothing is asked for yet, while 1180, 20 before the end, is
  // near enough.
  l.content.rect().anchoredPosition.y = 2000 - 800 - 40;  // 40 before the end
  l.s.step();
  EXPECT_TRUE(l.events.empty());
  l.content.rect().anchoredPosition.y = 2000 - 800 - 20;
  l.s.step();
  // A second step at the same place must not ask again.
  l.s.step();
  EXPECT_EQ(l.events, (std::vector<std::string>{"pre-load"}));
  // Moving to 500 leaves the zone near the end, which re-arms the request. The next stop at 1190
  // then asks a second time.
  l.content.rect().anchoredPosition.y = 500;
  l.s.step();
  l.content.rect().anchoredPosition.y = 2000 - 800 - 10;
  l.s.step();
  EXPECT_EQ(l.events, (std::vector<std::string>{"pre-load", "pre-load"})) << "re-armed after moving away";
}

}  // namespace
