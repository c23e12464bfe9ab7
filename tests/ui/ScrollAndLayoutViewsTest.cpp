// The toolkit's remaining scroll views and layouts: the recycling grid of fixed cells, the
// paging views, the nested scroll view's hand-over, the free-flow rows, the growing text field
// and the typed-characters counter.
#include "platform/WidgetTestSupport.h"
#include "platform/layout/Layout.h"
#include "platform/scene/Text.h"
#include "platform/text/Font.h"
#include "platform/widgets/InputField.h"
#include "ui/DropTransferScrollRect.h"
#include "ui/FreeFlowLayout.h"
#include "ui/SnapScrollViews.h"
#include "ui/UIWarpContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Quorvel;
using platform::input::PointerEventData;
using platform::layout::Alignment;
using platform::scene::SceneObject;
using platform::scene::Vec2;
using widgettest::place;
using widgettest::Screen;

// ---- UIWarpContent -------------------------------------------------------------------------------

struct WarpGrid {
  Screen s;
  SceneObject& view = place(s.root(), "view", {0, 0, 600, 500});
  platform::widgets::ScrollRect& scroll = view.addComponent<platform::widgets::ScrollRect>();
  SceneObject& content = view.createChild("content");
  // The template lives under its own root, outside the screen, so it never counts among the
  // content's children. It has to be declared before the cell, which refers to a child of it.
  SceneObject templates{"templates"};
  SceneObject& cell = templates.createChild("cell");
  UIWarpContent& warp = view.addComponent<UIWarpContent>();
  std::vector<int> filled;

  WarpGrid() {
    // Anchors and pivot sit in the top-left corner, so cells to the right have a positive x and
    // lower lines a negative y.
    content.rect().anchorMin = content.rect().anchorMax = content.rect().pivot = {0, 1};
    content.rect().sizeDelta = {600, 0};
    cell.rect().anchorMin = cell.rect().anchorMax = cell.rect().pivot = {0, 1};
    cell.rect().sizeDelta = {140, 90};
    scroll.content.set(&content);
    scroll.horizontal = false;
    warp.scrollRect = &scroll;
    warp.content = &content;
    warp.goItemPrefab = &cell;
    // With the gaps of 10 added below, a cell takes 150 across and 100 down. Most expected
    // positions and heights come from these two steps plus the top padding of 20.
    warp.maxPerLine = 4;
    warp.cellWidth = 140;
    warp.cellHeight = 90;
    warp.cellWidthSpace = 10;
    warp.cellHeightSpace = 10;
    warp.paddingTop = 20;
    // Notes each fill in order, which shows what was filled again and what was left alone.
    warp.onInitializeItem = [this](SceneObject&, int index) { filled.push_back(index); };
  }
  // A set is enough because recycling changes the order of the items, not which records are on
  // show.
  std::set<int> indices() const {
    std::set<int> out;
    for (const UIWarpContentItem* item : warp.GetListItem()) out.insert(item->Index());
    return out;
  }
};

// Half open: range(4, 23) holds 4 to 22.
std::set<int> range(int from, int to) {
  std::set<int> out;
  for (int i = from; i < to; ++i) out.insert(i);
  return out;
}

TEST(WarpGridList, PlacesViewCountLinesAndRecyclesThemAsTheReaderScrolls) {
  WarpGrid g;
  g.warp.Init(23);
  EXPECT_EQ(g.indices(), range(0, 20)) << "5 lines of 4";
  // 23 records at 4 a line need 6 lines, the last with 3 cells. That gives 20 + 50 + 540 = 610,
  // for all records and not just the 20 placed.
  EXPECT_FLOAT_EQ(g.content.rect().rect().height, 20 + 10 * 5 + 90 * 6) << "6 lines with their gaps and the padding";
  const UIWarpContentItem* seventh = nullptr;
  for (const UIWarpContentItem* item : g.warp.GetListItem())
    if (item->Index() == 7) seventh = item;
  ASSERT_NE(seventh, nullptr);
  EXPECT_EQ(seventh->object().name(), "07");
  // Index 7: line 1, slot 3.
  EXPECT_FLOAT_EQ(seventh->object().rect().localPosition().x, 3 * 150.0F);
  // One line of 90 + 10 down and the top padding of 20, negative because y grows upward.
  EXPECT_FLOAT_EQ(seventh->object().rect().localPosition().y, -100.0F - 20.0F);

  // One line down: 0-3 are retired and 20-22 made; 23 is beyond the count.
  g.content.rect().anchoredPosition.y = 125;
  g.filled.clear();
  // The middle value 0.5 matters: a value at either end of the axis would be ignored and nothing
  // would be recycled.
  g.warp.onValueChanged({0.0F, 0.5F});
  EXPECT_EQ(g.warp.CurScrollPerLineIndex(), 1);
  EXPECT_EQ(g.indices(), range(4, 23));
  // Only records that came into view are filled. Items 4 to 19 stay as they are, so their records
  // are not asked for again.
  EXPECT_EQ(g.filled, (std::vector<int>{20, 21, 22}));
  EXPECT_EQ(g.content.childCount(), 20U) << "retired items were reused, one stays idle";
  // Four items were retired and three were needed for 20 to 22, which leaves one waiting for later
  // use.
  EXPECT_EQ(g.warp.IdleCount(), 1U);
  for (const UIWarpContentItem* item : g.warp.GetListItem())
    if (item->Index() == 12) {
      EXPECT_EQ(item->object().name(), "12");
    }

  // At either end of the scroll axis nothing is placed again.
  g.content.rect().anchoredPosition.y = 0;
  // The content is back at 0, yet the line index has to stay at 1, since 1.0 and 0.0 are the two
  // ends of the axis.
  g.warp.onValueChanged({0.0F, 1.0F});
  g.warp.onValueChanged({0.0F, 0.0F});
  EXPECT_EQ(g.warp.CurScrollPerLineIndex(), 1);

  // Scrolling through the view: the scroll view's own event drives it.
  g.s.step();
  // The content of 610 can scroll 110 in the view of 500. Halfway is y = 55, less than one line of
  // 100, so the first line becomes current again.
  g.scroll.setVerticalNormalizedPosition(0.5F);
  g.s.step();
  EXPECT_EQ(g.warp.CurScrollPerLineIndex(), 0);
}

TEST(WarpGridList, AddsAndDeletesRecords) {
  WarpGrid g;
  g.warp.Init(0);
  EXPECT_TRUE(g.warp.GetListItem().empty()) << "a count of 0 places nothing";
  // Init may be called again on the same view, here after an empty start.
  g.warp.Init(23);
  // The count itself is the highest index accepted. With 23 records, 25 leaves a hole and is
  // refused, while 23 appends.
  g.warp.AddItem(25);
  EXPECT_EQ(g.warp.DataCount(), 23) << "past the end is ignored";
  g.warp.AddItem(23);
  EXPECT_EQ(g.warp.DataCount(), 24) << "at the end it appends";
  g.filled.clear();
  // Inserting at 5 shifts each later record by one. Items 0 to 4 still show the right record, so
  // just 5 to 19, the placed ones from the index on, are filled again.
  g.warp.AddItem(5);
  EXPECT_EQ(g.warp.DataCount(), 25);
  EXPECT_EQ(g.filled, (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}))
      << "the items at and after the index are filled again with the shifted records";

  // Every record has an item: the deleted record's item is destroyed, not kept idle.
  WarpGrid small;
  small.warp.Init(3);
  ASSERT_EQ(small.warp.GetListItem().size(), 3U);
  // Three items for two remaining records is one too many. The last records close up, so the
  // indices left are 0 and 1 and not 0 and 2.
  small.warp.DelItem(1);
  // The children are counted after a step, so an item whose destruction waits for the end of the
  // frame is gone by then.
  small.s.step();
  EXPECT_EQ(small.warp.DataCount(), 2);
  EXPECT_EQ(small.indices(), (std::set<int>{0, 1}));
  EXPECT_EQ(small.content.childCount(), 2U);
  EXPECT_EQ(small.warp.IdleCount(), 0U);
  // Index 5 is outside the two records left, and the call changes nothing.
  small.warp.DelItem(5);
  EXPECT_EQ(small.warp.DataCount(), 2);
  small.warp.ClearWarpItem();
  small.s.step();
  EXPECT_EQ(small.content.childCount(), 0U);
}

TEST(WarpGridList, MissingSetUpIsLoggedAndPlacesNothing) {
  Screen s;
  auto& warp = s.root().createChild("warp").addComponent<UIWarpContent>();
  // Neither scroll view, content nor template is set. The count must stay 0, or later calls would
  // work on records that cannot be placed.
  warp.Init(10);
  EXPECT_EQ(warp.DataCount(), 0);
  EXPECT_TRUE(warp.GetListItem().empty());
}

TEST(WarpGridList, ItemsOfTheirOwnHeight) {
  WarpGrid g;
  g.warp.maxPerLine = 1;
  g.warp.differItem = true;
  // The sizes have to be in place before Init, which works out the content's height from them: 50
  // + 120 + 80 = 250, plus two gaps and the padding, is 290.
  g.warp.InfoList() = {ItemInfo(140, 50), ItemInfo(140, 120), ItemInfo(140, 80)};
  g.warp.Init(3);
  EXPECT_FLOAT_EQ(g.content.rect().rect().height, 20 + 10 * 2 + 250);
  // Record 2 starts after 50 + 10 and 120 + 10, so at -190. The top padding is not part of this
  // value.
  EXPECT_FLOAT_EQ(g.warp.getLocalPositionByIndex(2).y, -(60.0F + 130.0F));
  for (const UIWarpContentItem* item : g.warp.GetListItem())
    if (item->Index() == 1) {
      EXPECT_FLOAT_EQ(item->object().rect().rect().height, 120.0F);
    }
}

// ---- CenterOnChildScrollRect -----------------------------------------------------------------------

struct Pager {
  Screen s;
  SceneObject& view = place(s.root(), "pager", {0, 0, 700, 400});
  CenterOnChildScrollRect& pager = view.addComponent<CenterOnChildScrollRect>();
  SceneObject& content = view.createChild("content");
  std::vector<int> centred;

  explicit Pager(int pages) {
    content.rect().anchorMin = content.rect().anchorMax = content.rect().pivot = {0, 1};
    auto& grid = content.addComponent<platform::layout::GridLayoutGroup>();
    // A page is exactly as large as the view, so page i is centred with the content at -700 * i.
    grid.cellSize = {700, 400};
    grid.startAxis = platform::layout::GridLayoutGroup::StartAxis::Horizontal;
    grid.constraint = platform::layout::GridLayoutGroup::Constraint::FixedRowCount;
    grid.constraintCount = 1;
    content.addComponent<platform::layout::ContentSizeFitter>().horizontalFit =
        platform::layout::ContentSizeFitter::Fit::PreferredSize;
    for (int i = 0; i < pages; ++i) content.createChild("page" + std::to_string(i));
    pager.content.set(&content);
    pager.vertical = false;
    // Without inertia, movement after a release comes from the pager's own centring.
    pager.m_Inertia = false;
    pager.onCenter = [this](int i) { centred.push_back(i); };
    s.step();
  }
  float x() const { return content.rect().anchoredPosition.x; }
  // A drag of the pointer from one x to another, the content following it.
  void swipe(float fromX, float toX) {
    PointerEventData e;
    e.position = {fromX, 200};
    e.pressPosition = e.position;
    // The delta carries only the direction of the movement. Its size stays at 5 whatever the
    // swipe's length.
    e.delta = {toX < fromX ? -5.0F : 5.0F, 0};
    pager.onBeginDrag(e);
    // No drag event is sent between begin and end, so the content is moved by hand as far as the
    // pointer travels.
    content.rect().anchoredPosition.x += toX - fromX;
    e.position = {toX, 200};
    pager.onEndDrag(e);
  }
  void settle() { s.steps(60); }
};

TEST(CenterOnChildPager, ShortSwipesPageAndLongOnesSettleOnTheNearest) {
  Pager p(3);
  ASSERT_EQ(p.pager.ChildrenPos(), (std::vector<float>{0.0F, -700.0F, -1400.0F}));
  // Swipes of at least this length turn the page. Shorter ones settle back.
  p.pager.SetDragForce(100);
  // The content is let go at -150, still nearest to page 0. That page 1 is chosen shows that the
  // swipe's length decides here, not the nearest position.
  p.swipe(500, 350);  // 150 toward smaller x
  EXPECT_EQ(p.centred, (std::vector<int>{1}));
  p.settle();
  EXPECT_FLOAT_EQ(p.x(), -700.0F);
  EXPECT_FALSE(p.pager.Centering());

  // The content is let go at -750. Page 1 is reported again although it was already the current
  // one.
  p.swipe(300, 250);  // 50: below the swipe distance, back where it began
  EXPECT_EQ(p.centred.back(), 1);
  p.settle();
  EXPECT_FLOAT_EQ(p.x(), -700.0F);

  p.swipe(600, 480);  // 120 toward larger x... no: toward smaller x again, to the last page
  p.settle();
  EXPECT_FLOAT_EQ(p.x(), -1400.0F);
  // Let go at -1250, the content is still nearer to -1400, so again the direction of the swipe
  // picks the page.
  p.swipe(100, 250);  // toward larger x: the previous page
  EXPECT_EQ(p.centred.back(), 1);

  // A swipe longer than a whole page settles on the page nearest where the content was let go.
  p.settle();
  p.swipe(700, -250);  // -950: let go at -1650, nearest -1400
  EXPECT_EQ(p.centred.back(), 2);

  // With no swipe distance every release settles on the nearest page.
  p.settle();
  // From -1400 a swipe of 150 would be long enough under the old distance. With 0, only the
  // nearest position counts.
  p.pager.SetDragForce(0);
  p.swipe(300, 150);  // content at -1550
  EXPECT_EQ(p.centred.back(), 2);
}

TEST(CenterOnChildPager, MovesToAnIndexNextAndPreviousWrapAround) {
  Pager p(5);
  // Far moves jump first, so that they animate over at most 1800 units.
  p.content.rect().anchoredPosition.x = 1800;  // 2500 from page 1
  // Without force the page is animated. The distance of 2500 is over the limit, so the content
  // jumps to 1100 at once and travels the remaining 1800.
  p.pager.MoveToIndex(1, false);
  EXPECT_FLOAT_EQ(p.x(), -700.0F + 1800.0F);
  EXPECT_TRUE(p.pager.Centering());
  // After a single frame the content must lie strictly between start and target, which rules out
  // both standing still and jumping there.
  p.s.step(1.0 / 60.0);
  EXPECT_LT(p.x(), 1100.0F);
  EXPECT_GT(p.x(), -700.0F) << "it travels at its constant speed";
  p.settle();
  EXPECT_FLOAT_EQ(p.x(), -700.0F);

  p.pager.MoveToIndex(3, true);
  EXPECT_FLOAT_EQ(p.x(), -2100.0F) << "with force it is placed at once";
  EXPECT_EQ(p.centred.back(), 3);
  // Valid indices are 0 to 4. Index 9 neither moves the content nor replaces the target at page 3.
  p.pager.MoveToIndex(9, true);
  EXPECT_FLOAT_EQ(p.x(), -2100.0F) << "an index outside the pages keeps the target";

  p.pager.MoveToIndex(4, true);
  // The page after 4 is 0. MovePrev below makes the same step the other way round, from 0 to 4.
  p.pager.MoveNext();
  EXPECT_EQ(p.centred.back(), 0) << "next on the last page goes to the first";
  p.settle();
  p.pager.MovePrev();
  EXPECT_EQ(p.centred.back(), 4) << "previous on the first goes to the last";
  p.settle();
  EXPECT_FLOAT_EQ(p.x(), -2800.0F);
}

TEST(CenterOnChildPager, AContentWithoutAGridIsAConfigurationError) {
  Screen s;
  SceneObject& view = place(s.root(), "pager", {0, 0, 700, 400});
  auto& pager = view.addComponent<CenterOnChildScrollRect>();
  SceneObject& content = view.createChild("content");
  pager.content.set(&content);
  EXPECT_FALSE(pager.Setup());
  // After a failed Setup the list of pages is empty, so moving by step or by index has to cope
  // with having no page at all.
  pager.MoveNext();
  pager.MoveToIndex(0, true);
  EXPECT_TRUE(pager.ChildrenPos().empty());
}

// ---- ScrollViewAutoMid --------------------------------------------------------------------------------

struct AutoMid {
  Screen s;
  SceneObject& view = place(s.root(), "tabs", {0, 0, 600, 300});
  ScrollViewAutoMid& mid = view.addComponent<ScrollViewAutoMid>();
  SceneObject& content = view.createChild("content");
  std::vector<int> pages;

  AutoMid() {
    // With the pivot in the middle, the position names the view's centre: half of 600 x 300.
    view.rect().pivot = {0.5F, 0.5F};
    view.rect().anchoredPosition = {300, 150};
    auto& row = content.addComponent<platform::layout::HorizontalLayoutGroup>();
    // The row only places the pages and leaves their size alone, so each stays 600 x 300 and fills
    // the view.
    row.childControlWidth = false;
    row.childControlHeight = false;
    row.childForceExpandWidth = false;
    content.addComponent<platform::layout::ContentSizeFitter>().horizontalFit =
        platform::layout::ContentSizeFitter::Fit::PreferredSize;
    for (int i = 0; i < 3; ++i) {
      SceneObject& page = content.createChild("page" + std::to_string(i));
      page.rect().sizeDelta = {600, 300};
      page.addComponent<platform::layout::LayoutElement>().preferredWidthValue = 600;
      // Each page carries its own index, set here to match the order in the row.
      page.addComponent<ScrollViewAutoMidItemBase>().index = i;
    }
    mid.content.set(&content);
    mid.vertical = false;
    mid.m_Inertia = false;
    mid.OnChangePage([this](int page) { pages.push_back(page); });
    s.step();
    s.step();
  }
  // A drag of the pointer by dx over the given seconds, the content following it.
  void drag(float dx, double seconds) {
    PointerEventData e;
    e.position = {300, 150};
    e.pressPosition = e.position;
    e.delta = {dx < 0 ? -5.0F : 5.0F, 0};
    mid.onBeginDrag(e);
    // The time between begin and end gives the drag its speed, which the pager weighs along with
    // the distance.
    s.step(seconds);
    content.rect().anchoredPosition.x += dx;
    e.position = {300 + dx, 150};
    mid.onEndDrag(e);
    // Enough steps for the snap to finish, so a test can read the final position straight after a
    // drag.
    s.steps(45);
  }
  float x() const { return content.rect().anchoredPosition.x; }
};

TEST(AutoMidPager, SnapsToTheNearestPageLeaningWithTheDrag) {
  AutoMid m;
  ASSERT_EQ(m.mid.Pages().size(), 3U);
  m.drag(-60, 1.0);  // 10 % of a page, slowly: back to the same page, still reported
  EXPECT_EQ(m.pages, (std::vector<int>{0}));
  EXPECT_FLOAT_EQ(m.x(), 0.0F);
  // A slow drag of 120 lets go well before the halfway mark of 300, so plain rounding would go
  // back. The lean toward the drag's direction turns the page.
  m.drag(-120, 1.0);  // 20 %: the next page
  EXPECT_EQ(m.pages.back(), 1);
  EXPECT_FLOAT_EQ(m.x(), -600.0F);
  // This covers 60 units, as the first drag did, and that one stayed on its page. Here they take
  // 0.05 seconds instead of 1, and the speed turns the page.
  m.drag(60, 0.05);  // a fast flick toward larger x: one page back
  EXPECT_EQ(m.pages.back(), 0);
  EXPECT_EQ(m.mid.CurShowIndex(), 0);
}

TEST(AutoMidPager, ChangingThePageInCode) {
  AutoMid m;
  // Page 0 is already shown, so no change is reported even after many steps.
  m.mid.ChangeCurrentShow(0, true);
  m.s.steps(40);
  EXPECT_TRUE(m.pages.empty()) << "the page shown: nothing happens";
  // The last page is 2. With false the content is at 2 * -600 = -1200 within two steps.
  m.mid.ChangeCurrentShow(7, false);
  m.s.steps(2);
  EXPECT_EQ(m.mid.CurShowIndex(), 2) << "clamped to the last page";
  EXPECT_EQ(m.pages, (std::vector<int>{2}));
  EXPECT_FLOAT_EQ(m.x(), -1200.0F);
}

// ---- DropTransferScrollRect -----------------------------------------------------------------------

TEST(NestedScrollView, AMostlyVerticalDragScrollsThePageNotTheRow) {
  Screen s;
  SceneObject& pageView = place(s.root(), "page", {0, 0, 750, 1200});
  auto& page = pageView.addComponent<platform::widgets::ScrollRect>();
  pageView.addComponent<widgettest::Swatch>();
  SceneObject& pageContent = pageView.createChild("content");
  pageContent.rect().anchorMin = {0, 1};
  pageContent.rect().anchorMax = {1, 1};
  pageContent.rect().pivot = {0, 1};
  pageContent.rect().sizeDelta = {0, 3000};
  page.content.set(&pageContent);
  // The page scrolls only up and down and the row only sideways, so each direction of a drag has
  // one owner.
  page.horizontal = false;
  page.m_Inertia = false;
  SceneObject& rowView = place(pageContent, "row", {0, -700, 750, 300});
  rowView.rect().anchorMin = rowView.rect().anchorMax = {0, 1};
  rowView.addComponent<widgettest::Swatch>();
  auto& row = rowView.addComponent<DropTransferScrollRect>();
  SceneObject& rowContent = rowView.createChild("content");
  rowContent.rect().anchorMin = {0, 0};
  rowContent.rect().anchorMax = {0, 1};
  rowContent.rect().pivot = {0, 0.5F};
  // 2000 wide in a view of 750 gives the row room to scroll. Its x staying at 0 below is therefore
  // a choice and not a limit.
  rowContent.rect().sizeDelta = {2000, 0};
  row.content.set(&rowContent);
  row.vertical = false;
  row.m_Inertia = false;
  int ends = 0, drags = 0;
  row.onEndDragSignal.add([&](SceneObject*) { ++ends; });
  row.onDragSignal.add([&](SceneObject*) { ++drags; });
  s.step();

  const Vec2 start = rowView.rect().worldRect().center();
  // The pointer goes 10 sideways and 200 up, so the vertical part clearly wins although the press
  // lands on the row.
  s.script.press(start).moveTo({start.x + 10, start.y + 200}, 10);
  s.play();
  EXPECT_TRUE(row.IsParentDrag());
  EXPECT_FLOAT_EQ(rowContent.rect().anchoredPosition.x, 0.0F) << "the row stays";
  EXPECT_GT(pageContent.rect().anchoredPosition.y, 100.0F) << "the page follows the finger";
  // The row's own drag signal still fires while the page does the scrolling, so listeners on the
  // row hear of the drag either way.
  EXPECT_GT(drags, 0);
  s.script.release();
  s.play();
  // The release reaches the row exactly once, even though the drag was handed over.
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(row.IsParentDrag()) << "until the next drag starts";

  // A sideways drag is the row's own.
  const float pageY = pageContent.rect().anchoredPosition.y;
  const Vec2 again = rowView.rect().worldRect().center();
  // 300 sideways against 5 up. The start of this drag decides anew and clears the hand-over left
  // from the last one.
  s.script.drag(again, {again.x - 300, again.y + 5}, 10);
  s.play();
  EXPECT_FALSE(row.IsParentDrag());
  EXPECT_LT(rowContent.rect().anchoredPosition.x, -100.0F);
  EXPECT_NEAR(pageContent.rect().anchoredPosition.y, pageY, 1.0F);

  // Exactly 45 degrees is handed over.
  PointerEventData e;
  // Equal parts are a tie, and the tie goes to the page.
  e.delta = {10, 10};
  row.onBeginDrag(e);
  EXPECT_TRUE(row.IsParentDrag());
  // The drag that was begun by hand is ended too, so the page is not left in the middle of one.
  row.onEndDrag(e);
}

// ---- FreeFlowLayoutGroup -------------------------------------------------------------------------

struct Flow {
  Screen s;
  SceneObject& group = place(s.root(), "tags", {0, 0, 300, 400});
  FreeFlowLayoutGroup& flow = group.addComponent<FreeFlowLayoutGroup>();
  std::vector<SceneObject*> chips;

  explicit Flow(const std::vector<Vec2>& sizes) {
    flow.SpacingX = 10;
    flow.SpacingY = 5;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      SceneObject& chip = group.createChild("chip" + std::to_string(i));
      // Chips get their size directly and have no layout element, so the group has to work from
      // the size of each child.
      chip.rect().sizeDelta = sizes[i];
      chips.push_back(&chip);
    }
  }
  // Runs the layout at once, so positions can be read without stepping a frame.
  void layout() { platform::layout::LayoutRebuilder::rebuildImmediate(group); }
  // The chip's top-left corner measured from the group's top-left corner (y down).
  Vec2 at(std::size_t i) const {
    // World y grows upward, so the tops are the yMax values. Subtracting the chip's from the
    // group's gives a distance that grows downward.
    const platform::scene::Rect g = group.rect().worldRect();
    const platform::scene::Rect c = chips[i]->rect().worldRect();
    return {c.x - g.x, g.yMax() - c.yMax()};
  }
};

TEST(FreeFlowLayout, FlowsChildrenIntoRowsLikeWords) {
  // Two chips and their gaps bring the next start to 220. The first row is as high as its taller
  // chip, 40, so the second begins at 40 + 5 = 45 and ends at 75.
  Flow f({{100, 30}, {100, 40}, {100, 30}});
  f.layout();
  EXPECT_EQ(f.at(0), (Vec2{0, 0}));
  EXPECT_EQ(f.at(1), (Vec2{110, 0}));
  EXPECT_EQ(f.at(2), (Vec2{0, 45})) << "220 + 100 > 300: a new row below the taller chip";
  EXPECT_FLOAT_EQ(f.flow.preferredHeight(), 75.0F);
  EXPECT_FLOAT_EQ(f.chips[0]->rect().rect().width, 100.0F) << "children keep their sizes";

  // Through the layout system: a size fitter grows the group to its rows.
  f.group.addComponent<platform::layout::ContentSizeFitter>().verticalFit =
      platform::layout::ContentSizeFitter::Fit::PreferredSize;
  // The fitter takes effect with the next layout pass and brings the group from 400 down to 75.
  f.layout();
  EXPECT_FLOAT_EQ(f.group.rect().rect().height, 75.0F);
}

TEST(FreeFlowLayout, AWideChildTakesARowOfItsOwnAndKeepsItsSize) {
  // The chip of 400 is wider than the group of 300. It still gets a row, at 20 + 5 = 25, and the
  // chip after it starts another at 50 instead of joining it.
  Flow f({{50, 20}, {400, 20}, {50, 20}});
  f.layout();
  EXPECT_EQ(f.at(0), (Vec2{0, 0}));
  EXPECT_EQ(f.at(1), (Vec2{0, 25}));
  EXPECT_EQ(f.at(2), (Vec2{0, 50}));
  EXPECT_FLOAT_EQ(f.chips[1]->rect().rect().width, 400.0F);
}

TEST(FreeFlowLayout, AlignmentsAndSpreading) {
  // Lower alignment: rows built from the last child, the first row built at the bottom, each
  // row still in sibling order.
  Flow lower({{100, 30}, {100, 30}, {100, 30}});
  // Filled from the end, the bottom row takes chips 1 and 2 (210 wide) and chip 0 is left alone
  // above. The two rows are 30 + 5 + 30 = 65 high, so the upper one starts at 335.
  lower.flow.childAlignment = Alignment::LowerLeft;
  lower.layout();
  EXPECT_EQ(lower.at(0), (Vec2{0, 400 - 65}));
  EXPECT_EQ(lower.at(1), (Vec2{0, 400 - 30}));
  EXPECT_EQ(lower.at(2), (Vec2{110, 400 - 30}));

  // Centre: a non-last row starts half its free width in; spread, it runs from edge to edge.
  Flow centre({{100, 30}, {100, 30}, {100, 30}});
  centre.flow.childAlignment = Alignment::UpperCenter;
  centre.layout();
  // The first row is 100 + 10 + 100 = 210 wide. Half of the 90 left over puts it at 45.
  EXPECT_FLOAT_EQ(centre.at(0).x, (300 - 210) / 2.0F);
  // A last row of one child is aligned with one gap more of free width.
  EXPECT_FLOAT_EQ(centre.at(2).x, (300 - (100 - 10)) / 2.0F);
  // Spreading puts the free width between the chips, so the second one moves to 200 and ends at
  // the group's right edge.
  centre.flow.ExpandHorizontalSpacing = true;
  centre.layout();
  EXPECT_FLOAT_EQ(centre.at(0).x, 0.0F);
  EXPECT_FLOAT_EQ(centre.at(1).x + 100, 300.0F);

  Flow right({{100, 30}, {100, 30}});
  right.flow.childAlignment = Alignment::UpperRight;
  right.layout();
  // The right edge of the last chip must meet the group's edge, with no spacing of 10 left after
  // it.
  EXPECT_FLOAT_EQ(right.at(1).x + 100, 300.0F);
}

// ---- InputFieldScaler and InputNumUpdate ---------------------------------------------------------

struct GrowingField {
  Screen s;
  SceneObject& o = place(s.root(), "field", {0, 0, 400, 100});
  platform::widgets::InputField& field = o.addComponent<platform::widgets::InputField>();
  SceneObject& textObject = o.createChild("text");
  platform::scene::Text& text = textObject.addComponent<platform::scene::Text>();
  SceneObject& placeholder = o.createChild("placeholder");

  GrowingField() {
    // The text fills the field, so it wraps at the field's width of 400.
    textObject.rect().stretchToParent();
    // Each character of this font has the same known width, so 40 of them fill a line and the line
    // counts below can be worked out by hand.
    text.setFont(std::make_shared<platform::text::FixedMetricFont>());
    text.setFontSize(20);  // 10 wide, 20 a line
    field.textComponent.set(&text);
    field.placeholder.set(&placeholder);
  }
  float height() const { return o.rect().rect().height; }
};

TEST(GrowingInputField, GrowsWithItsTextUpToItsMaximum) {
  GrowingField f;
  auto& scaler = f.o.addComponent<InputFieldScaler>();
  // The scaler sets the line type and the first height during this step, so nothing can be checked
  // before it.
  f.s.step();
  EXPECT_EQ(f.field.lineType, platform::widgets::InputField::LineType::MultiLineNewline);
  EXPECT_TRUE(f.placeholder.activeSelf()) << "an empty field shows its placeholder";
  // No text, the one-line offset and the start height.
  EXPECT_FLOAT_EQ(f.height(), 20 + 125.0F);
  // One line of 20 is added to the 145 that an empty field already has, which makes 165.
  f.field.setText("a");
  EXPECT_FALSE(f.placeholder.activeSelf());
  EXPECT_FLOAT_EQ(f.height(), 20 + 20 + 125.0F);
  f.field.setText(std::string(200, 'x'));  // 5 lines at 40 characters a line
  EXPECT_FLOAT_EQ(f.height(), 100 + 20 + 125.0F);
  // 15 lines would need 300 + 145 = 445, which is over the maximum of 380.
  f.field.setText(std::string(600, 'x'));
  EXPECT_FLOAT_EQ(f.height(), 380.0F) << "capped";
  // A maximum of 0 means no limit and not a height of 0.
  scaler.maxHeight = 0.0F;
  // Another letter makes this a real change of text at the same length, so the height is worked
  // out anew and reaches the full 445.
  f.field.setText(std::string(600, 'y'));
  EXPECT_FLOAT_EQ(f.height(), 300 + 20 + 125.0F) << "no bound";
  f.field.setText("");
  EXPECT_TRUE(f.placeholder.activeSelf());
}

TEST(GrowingInputField, FollowsTheTextWidthWhenTheWidthIsFree) {
  GrowingField f;
  auto& scaler = f.o.addComponent<InputFieldScaler>();
  // Set before the first step, because the line type follows from it: a field of free width stays
  // on a single line.
  scaler.fixedWidth = false;
  f.s.step();
  EXPECT_EQ(f.field.lineType, platform::widgets::InputField::LineType::SingleLine);
  // 60 characters of 10 each make 600, wider than the 400 the field started with.
  f.field.setText(std::string(60, 'w'));
  EXPECT_FLOAT_EQ(f.o.rect().rect().width, 600.0F);
  // Two characters need just 20, so the starting width holds as the lower bound. Once
  // keepInitWidthSize is off, three characters shrink the field to 30.
  f.field.setText("ab");
  EXPECT_FLOAT_EQ(f.o.rect().rect().width, 400.0F) << "never below the starting width";
  scaler.keepInitWidthSize = false;
  f.field.setText("abc");
  EXPECT_FLOAT_EQ(f.o.rect().rect().width, 30.0F);
}

TEST(TypedCharactersCounter, ShowsTheCountCappedAtTheLimit) {
  GrowingField f;
  SceneObject& label = f.s.root().createChild("count");
  auto& countText = label.addComponent<platform::scene::Text>();
  auto& counter = label.addComponent<InputNumUpdate>();
  // Field and label have to be set before the limit, because setting the limit writes the label at
  // once, without a step.
  counter.inputField = &f.field;
  counter.sizeCountText = &countText;
  counter.SetMaxCount(30);
  EXPECT_EQ(countText.text(), "0/30");
  f.field.setText(std::string(35, 'k'));
  EXPECT_EQ(countText.text(), "30/30");
  EXPECT_EQ(f.field.text().size(), 35U) << "the text itself is not cut";
  // A new limit counts the text again. All 35 characters are still in the field, so the higher
  // limit brings the real number back.
  counter.SetMaxCount(50);
  EXPECT_EQ(countText.text(), "35/50");
  // These are four bytes in UTF-8 and a single code point, so neither a count of bytes nor one of
  // code points would show 2.
  f.field.setText("\xF0\x9F\x98\x80");  // one emoji: two UTF-16 units
  EXPECT_EQ(countText.text(), "2/50");
}

}  // namespace
