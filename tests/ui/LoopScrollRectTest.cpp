#include "ListTestSupport.h"

#include "platform/core/Log.h"
#include "platform/widgets/Scrollbar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

using namespace uitest;
using Quorvel::LoopScrollItemData;
using Quorvel::LoopVerticalScrollRect;

namespace {

std::vector<std::shared_ptr<RowData>> rows(int count) {
  std::vector<std::shared_ptr<RowData>> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) out.push_back(std::make_shared<RowData>(i, "row " + std::to_string(i)));
  return out;
}

bool hasLine(const log::Capture& capture, const std::string& text) { return capture.contains(text); }

// Exposes the one-line steps of the list.
class OpenList : public LoopVerticalScrollRect {
 public:
  using LoopScrollRect::NewItemAtEnd;
  using LoopScrollRect::itemTypeEnd;
  using LoopScrollRect::itemTypeStart;
};

}  // namespace

TEST(LoopScrollRect, AHundredThousandRowsKeepOnlyTheVisibleCellsWhileDragsScrollThem) {
  ListFixture<> f("rows-100k");
  f.list.totalCount = 100000;
  f.list.objectsToFill(rows(100000));
  f.list.RefillCells();
  EXPECT_EQ(f.indices(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(f.y(), 0.0F);
  EXPECT_EQ(f.cell(3)->shown, "3: row 3");

  auto* pool = f.list.prefabSource->Pool();
  ASSERT_NE(pool, nullptr);
  std::size_t mostAlive = 0;
  int lastStart = 0;
  for (int drag = 0; drag < 12; ++drag) {
    f.s.script.drag({200, 100}, {200, 900}, 8).wait(20);
    while (!f.s.script.done()) {
      f.s.step();
      const auto idx = f.indices();
      ASSERT_FALSE(idx.empty());
      // Contiguous, bound to their own records.
      for (std::size_t i = 1; i < idx.size(); ++i) ASSERT_EQ(idx[i], idx[i - 1] + 1);
      EXPECT_EQ(idx.front(), f.list.ItemTypeStart());
      EXPECT_EQ(idx.back() + 1, f.list.ItemTypeEnd());
      // The view is covered and no more than the view plus the threshold on each side is kept.
      const float margin = f.list.threshold;
      EXPECT_LE(static_cast<float>(idx.size()) * 100.0F, 1000.0F + 2.0F * margin + 200.0F);
      mostAlive = std::max(mostAlive, pool->count());
    }
    EXPECT_GT(f.list.ItemTypeStart(), lastStart) << "each drag moves on down the list";
    lastStart = f.list.ItemTypeStart();
  }
  EXPECT_GT(lastStart, 100);
  EXPECT_EQ(f.list.threshold, 150.0F);
  EXPECT_LE(mostAlive, 17U) << "cells are reused, never one per record";
  // The first shown cell still sits where the content says it does.
  const auto top = f.list.GetBounds4Item(f.list.ItemTypeStart());
  EXPECT_GE(top.max().y, 1000.0F - 0.5F);
  EXPECT_LE(top.min().y, 1000.0F + 0.5F);
  EXPECT_EQ(f.cell(lastStart)->shown, std::to_string(lastStart) + ": row " + std::to_string(lastStart));
}

TEST(LoopScrollRect, ReturnedCellsWaitUnderTheSharedHolderAndServeTheNextListOfThatPool) {
  std::vector<std::string> unloaded;
  Quorvel::SpriteLoader::SetBackend({nullptr, [&](const std::string& name) { unloaded.push_back(name); }});
  ListFixture<> a("shared-pool");
  a.list.totalCount = 30;
  a.list.RefillCells();
  ASSERT_EQ(a.list.ShowItems().size(), 10U);
  auto* first = dynamic_cast<RowCell*>(a.list.ShowItems().front());
  first->SpriteLoader().LoadSprite("Assets/GameMain/Sprites/a.png", [](const std::string&) {});
  ASSERT_EQ(first->SpriteLoader().LoadedSprites().size(), 1U);
  first->TextureLoader();
  const auto spritesInUse = ReferencePool::info<Quorvel::SpriteLoader>().usingCount;
  a.list.ClearCells();
  EXPECT_TRUE(a.list.ShowItems().empty());
  EXPECT_EQ(a.list.totalCount, 0);
  EXPECT_FALSE(first->HasSpriteLoader());
  EXPECT_FALSE(first->HasTextureLoader());
  EXPECT_EQ(ReferencePool::info<Quorvel::SpriteLoader>().usingCount, spritesInUse - 1);
  EXPECT_EQ(first->releases, 1);
  EXPECT_EQ(unloaded, (std::vector<std::string>{"Assets/GameMain/Sprites/a.png"}));
  Quorvel::SpriteLoader::SetBackend({});
  EXPECT_FALSE(first->object().activeSelf());
  SceneObject* holder = first->object().parent();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->name(), "shared-pool");
  EXPECT_EQ(holder->parent()->name(), "LoopScrollPool");
  EXPECT_EQ(holder->childCount(), 10U);

  // A second list with the same pool name takes the idle cells instead of making new ones.
  ListFixture<> b("shared-pool");
  b.list.totalCount = 5;
  b.list.RefillCells();
  EXPECT_EQ(b.list.prefabSource->Pool(), a.list.prefabSource->Pool());
  EXPECT_EQ(b.list.prefabSource->Pool()->count(), 10U);
  EXPECT_EQ(holder->childCount(), 5U);
  bool reused = false;
  for (auto* item : b.list.ShowItems()) reused = reused || item == first;
  EXPECT_TRUE(reused);
  EXPECT_EQ(first->object().parent(), &b.content);
  EXPECT_TRUE(first->object().activeInHierarchy());
}

TEST(LoopScrollRect, RefillRefreshDeleteAndClear) {
  ListFixture<> f("refill");
  std::vector<int> created;
  f.list.OnCreateItem = [&](int index) { created.push_back(index); };
  f.list.totalCount = 200;
  f.list.RefillCells(50);
  EXPECT_EQ(f.indices().front(), 50);
  EXPECT_EQ(f.indices().size(), 10U);
  EXPECT_EQ(created.front(), 50);
  EXPECT_EQ(f.y(), 0.0F);
  EXPECT_EQ(f.cell(50)->shown, "50: ") << "the index-only source binds bare records";

  // Refill from the end: the last record's cell ends at the view's bottom.
  f.list.RefillCellsFromEnd();
  EXPECT_EQ(f.indices().back(), 199);
  EXPECT_EQ(f.indices().front(), 190);
  f.s.step();
  EXPECT_NEAR(f.list.GetBounds4Item(199).min().y, 0.0F, 0.5F);

  // Appending a page: the shown cells are bound again in place; a shrunk count drops cells.
  f.list.RefillCells();
  f.list.objectsToFill(rows(200));
  f.list.RefreshCells();
  EXPECT_EQ(f.cell(2)->shown, "2: row 2");
  f.list.totalCount = 4;
  f.list.RefreshCells();
  EXPECT_EQ(f.indices(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(f.list.ItemTypeEnd(), 4);

  {
    log::Capture capture;
    RowCell& stranger = rowTemplate("stranger", 100);
    f.list.DeleteItem(stranger);
    EXPECT_TRUE(hasLine(capture, "DeleteItem fail,can not find item"));
    EXPECT_EQ(f.indices().size(), 4U);
  }
  f.list.DeleteItem(*f.cell(1));
  EXPECT_EQ(f.indices(), (std::vector<int>{0, 2, 3}));
  f.list.RefreshCells();
  EXPECT_EQ(f.indices(), (std::vector<int>{0, 1, 2}));

  // An empty list shows nothing and keeps the content at its start.
  f.list.totalCount = 0;
  f.list.RefillCells();
  EXPECT_TRUE(f.list.ShowItems().empty());
  EXPECT_EQ(f.y(), 0.0F);
  f.list.totalCount = 3;
  f.list.ClearCells();
  EXPECT_TRUE(f.list.ShowItems().empty());
  EXPECT_EQ(f.list.totalCount, 0);
}

TEST(LoopScrollRect, AnEndlessListGrowsAtBothEndsAndRefreshReturnsItsCells) {
  ListFixture<> f("endless");
  f.list.totalCount = -1;
  f.list.RefillCells();
  EXPECT_EQ(f.indices().size(), 10U);
  f.s.script.drag({200, 100}, {200, 700}, 6).wait(2);
  f.s.play();
  EXPECT_GT(f.list.ItemTypeEnd(), 10);
  f.list.RefreshCells();
  EXPECT_TRUE(f.list.ShowItems().empty()) << "no record index is below an endless count";

  f.list.RefillCells();
  f.s.script.drag({200, 900}, {200, 300}, 6).wait(2);
  f.s.play();
  EXPECT_LT(f.list.ItemTypeStart(), 0) << "cells appear above record 0";
  EXPECT_EQ(f.list.ShowItems().front()->Index(), f.list.ItemTypeStart());
}

TEST(LoopScrollRect, ScrollToCellLinesTheCellUpWithTheViewTop) {
  ListFixture<> f("scroll-to");
  f.list.totalCount = 1000;
  f.list.RefillCells();
  f.list.ScrollToCell(60, 6000.0F);
  int frames = 0;
  while (f.list.IsScrollingToCell() && frames < 600) {
    f.s.step();
    ++frames;
  }
  EXPECT_LT(frames, 600);
  f.s.steps(30);
  const auto cell = f.list.GetBounds4Item(60);
  EXPECT_NEAR(cell.max().y, 1000.0F, 1.0F);
  EXPECT_EQ(f.list.velocity().y, 0.0F);

  // Back up the list.
  f.list.ScrollToCell(5, 6000.0F);
  for (frames = 0; f.list.IsScrollingToCell() && frames < 600; ++frames) f.s.step();
  f.s.steps(30);
  EXPECT_NEAR(f.list.GetBounds4Item(5).max().y, 1000.0F, 1.0F);
}

TEST(LoopScrollRect, ScrollToCellNearTheEndStopsWhenTheLastCellIsInView) {
  ListFixture<> f("scroll-to-end");
  f.list.totalCount = 14;
  f.list.RefillCells();
  f.list.ScrollToCell(12, 3000.0F);
  for (int frames = 0; f.list.IsScrollingToCell() && frames < 600; ++frames) f.s.step();
  f.s.steps(60);
  EXPECT_FALSE(f.list.IsScrollingToCell());
  // The last cell is inside the view, not pulled up to its top.
  const auto last = f.list.GetBounds4Item(13);
  EXPECT_GE(last.min().y, -1.0F);
  EXPECT_LT(f.list.GetBounds4Item(12).max().y, 999.0F);
}

TEST(LoopScrollRect, ScrollToCellRefusesABadIndexOrSpeed) {
  struct Case {
    int index;
    float speed;
    const char* line;
  };
  const Case cases[] = {{-1, 100.0F, "invalid index -1"}, {5, 100.0F, "invalid index 5"}, {2, 0.0F, "invalid speed 0"}};
  ListFixture<> f("scroll-to-bad");
  f.list.totalCount = 5;
  f.list.RefillCells();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    log::Capture capture;
    f.list.ScrollToCell(c.index, c.speed);
    EXPECT_TRUE(hasLine(capture, c.line));
    EXPECT_FALSE(f.list.IsScrollingToCell());
    f.s.steps(3);
    EXPECT_EQ(f.y(), 0.0F);
  }
}

TEST(LoopScrollRect, ALineIsCompletedFirstAndAGridStartOffTheLineIsReported) {
  ListFixture<OpenList> f("lines");
  f.content.addComponent<Quorvel::LoopScrollConstraintCount>().ConstraintCount = 3;
  f.list.totalCount = 10;
  {
    log::Capture capture;
    f.list.RefillCells(4);
    EXPECT_TRUE(hasLine(capture, "Grid will become strange since we can't fill items in the first line"));
    EXPECT_EQ(f.indices().front(), 4);
  }
  f.list.RefillCells();
  // Records 0-6 shown (the last line holding one cell): the next call completes that line.
  while (f.list.ItemTypeEnd() > 7) {
    auto* last = f.list.ShowItems().back();
    f.list.DeleteItem(*last);
    --f.list.itemTypeEnd;
  }
  ASSERT_EQ(f.list.ShowItems().size(), 7U);
  EXPECT_EQ(f.list.NewItemAtEnd(), 100.0F);
  EXPECT_EQ(f.indices(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(f.list.StartLine(), 0);
  EXPECT_EQ(f.list.CurrentLines(), 3);
  EXPECT_EQ(f.list.TotalLines(), 4);
}

TEST(LoopScrollRect, AFixedHeaderStaysTheContentsFirstChild) {
  ListFixture<> f("header");
  SceneObject& header = f.content.createChild("header");
  header.addComponent<layout::LayoutElement>().preferredHeightValue = 200;
  header.setAsFirstSibling();
  f.list.TopFixedItemSize = 200.0F;
  f.list.totalCount = 100;
  f.list.RefillCells(20);
  f.s.step();
  f.s.script.drag({200, 800}, {200, 300}, 5).wait(30);
  f.s.play();
  EXPECT_LT(f.list.ItemTypeStart(), 20);
  EXPECT_EQ(&f.content.child(0), &header);
  EXPECT_EQ(f.content.child(1).getComponent<RowCell>()->Index(), f.list.ItemTypeStart());
}

TEST(LoopScrollRect, ASidewaysDragInsideACarouselMovesTheCarouselForTheWholeDrag) {
  Screen s;
  ensureFramework();
  SceneObject& carouselView = place(s.root(), "carousel", {0, 0, 400, 1000});
  auto& carousel = carouselView.addComponent<widgets::ScrollRect>();
  SceneObject& strip = carouselView.createChild("strip");
  strip.rect().anchorMin = {0, 0};
  strip.rect().anchorMax = {0, 1};
  strip.rect().pivot = {0, 0.5F};
  strip.rect().sizeDelta = {1200, 0};
  carousel.content.set(&strip);
  carousel.vertical = false;
  SceneObject& view = place(strip, "view", {0, 0, 400, 1000});
  auto& list = view.addComponent<LoopVerticalScrollRect>();
  SceneObject& content = view.createChild("content");
  content.rect().anchorMin = {0, 1};
  content.rect().anchorMax = {1, 1};
  content.rect().pivot = {0, 1};
  content.addComponent<layout::VerticalLayoutGroup>().childForceExpandHeight = false;
  content.addComponent<layout::ContentSizeFitter>().verticalFit = layout::ContentSizeFitter::Fit::PreferredSize;
  list.content.set(&content);
  list.horizontal = false;
  list.haveParentScroll = true;
  list.prefabSource = std::make_shared<Quorvel::LoopScrollPrefabSource>(&rowTemplate("carousel-rows", 100), "carousel-rows");
  list.totalCount = 50;
  s.step();
  list.RefillCells();

  s.script.press({300, 500}).moveTo({280, 502}).moveTo({200, 560}, 4);
  s.play();
  EXPECT_EQ(list.DragStatus(), 3);
  EXPECT_LT(strip.rect().anchoredPosition.x, -50.0F);
  EXPECT_EQ(content.rect().anchoredPosition.y, 0.0F) << "the list itself does not move";
  s.script.release().wait(2);
  s.play();
  EXPECT_FALSE(carousel.isDragging());
}

TEST(LoopScrollRect, WhileTheFirstLineBouncesNoCellIsRemovedAtTheEnd) {
  ListFixture<> f("bounce");
  f.list.totalCount = 100;
  f.list.RefillCells();
  // Pull the content down past its top: the list shows the first line and springs back.
  f.s.script.drag({200, 500}, {200, 100}, 4);
  f.s.play();
  const auto shown = f.indices();
  EXPECT_EQ(shown.front(), 0);
  EXPECT_LT(f.y(), 0.0F);
  f.s.step();
  EXPECT_NE(f.list.velocity().y, 0.0F);
  EXPECT_EQ(f.indices().front(), 0);
  EXPECT_GE(f.indices().size(), shown.size()) << "nothing is taken away at the end while it moves";
  f.s.steps(120);
  EXPECT_NEAR(f.y(), 0.0F, 0.5F);
}

TEST(LoopScrollRect, ItsScrollbarMeasuresTheWholeListAndAutoHidesForAShortOne) {
  ListFixture f("scrollbar-rows");
  SceneObject& barObject = place(f.view, "bar", {380, 0, 20, 1000});
  SceneObject& handle = barObject.createChild("handle");
  handle.rect().sizeDelta = {0, 0};
  auto& bar = barObject.addComponent<platform::widgets::Scrollbar>();
  bar.handleRect.set(&handle);
  // The list counts its position from its first record: 0 at the top.
  bar.direction = platform::widgets::Scrollbar::Direction::TopToBottom;
  f.list.setVerticalScrollbar(&bar);
  f.list.setVerticalScrollbarVisibility(platform::widgets::ScrollRect::ScrollbarVisibility::AutoHide);
  f.list.totalCount = 100;
  f.list.objectsToFill(rows(100));
  f.list.RefillCells();
  f.s.steps(2);
  // Ten rows of 100 fill the view: the bar covers about a tenth of its track, at the top.
  EXPECT_TRUE(barObject.activeSelf());
  EXPECT_NEAR(bar.size(), 0.1F, 0.02F);
  EXPECT_NEAR(bar.value(), 0.0F, 1e-3F);

  f.s.script.press({200, 200}).moveTo({200, 900}, 10).release();
  f.s.play();
  f.s.steps(30);
  EXPECT_GT(bar.value(), 0.0F);
  EXPECT_NEAR(bar.value(), f.list.verticalNormalizedPosition(), 1e-4F);

  // Dragging the bar to its end brings the last rows into view.
  bar.setValue(1.0F);
  f.s.steps(3);
  EXPECT_EQ(f.list.ItemTypeEnd(), 100);

  f.list.ClearCells();
  f.list.totalCount = 3;
  f.list.objectsToFill(rows(3));
  f.list.RefillCells();
  f.s.steps(2);
  EXPECT_FALSE(barObject.activeSelf()) << "three rows need no scrolling";
}
