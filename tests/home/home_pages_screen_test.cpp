// What the bookstore pages draw in the assembled reader against the local server: the discover
// page with its banner and shelves of real covers, a category page and a see-all grid after two
// pages. Each cover cell must show its picture (many colours, not one flat placeholder) and a
// title that is laid out in full or cut with an ellipsis.
#include "HomeWorld.h"

#include "story/BookData.h"
#include "home/DiscoverPageDisplayPs.h"
#include "home/MainForm.h"
#include "home/RecommendBooksManager.h"
#include "reading/ChapterDescForm.h"
#include "story/BookDataComponent.h"
#include "ui/MyScrollRect.h"
#include "ui/UIExtension.h"

#include "platform/scene/Canvas.h"
#include "platform/scene/Image.h"
#include "platform/widgets/Button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

using home_test::HomeWorld;
using platform::scene::Rect;
using platform::scene::SceneObject;
using Quorvel::GameEntry;

// How many pixels differ between two pictures of one size in a rectangle given in screen units (y up).
int PixelsChanged(const platform::scene::Texture& a, const platform::scene::Texture& b, const Rect& r) {
  int changed = 0;
  for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(a.height, static_cast<int>(r.yMax())); ++y)
    for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(a.width, static_cast<int>(r.xMax())); ++x) {
      const std::size_t at = (static_cast<std::size_t>(a.height - 1 - y) * a.width + x) * 4;
      if (std::memcmp(&a.rgba[at], &b.rgba[at], 4) != 0) ++changed;
    }
  return changed;
}

// A cover cell on screen: its picture drawn, its title legible.
void ExpectCoverDrawn(const platform::scene::Texture& shot, const SceneObject& item, const Rect& screen) {
  SCOPED_TRACE(item.path());
  const SceneObject* cover = item.find("Cover");
  ASSERT_NE(cover, nullptr);
  const Rect r = cover->rect().worldRect();
  if (r.x < screen.x || r.xMax() > screen.xMax() || r.y < screen.y || r.yMax() > screen.yMax()) return;
  EXPECT_TRUE(home_test::CoverLoaded(item));
  EXPECT_GT(HomeWorld::ColoursIn(shot, r), 12u) << "the cover cell shows a picture";
  const SceneObject* title = item.find("Title");
  ASSERT_NE(title, nullptr);
  const auto* text = title->getComponent<platform::scene::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE(text->text().empty());
  EXPECT_GT(HomeWorld::ColoursIn(shot, title->rect().worldRect()), 2u) << "the title is drawn";
}

TEST(HomePagesScreen, TheDiscoverPageShowsABannerAndShelvesOfCovers) {
  HomeWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  world.Harness().RunFrames(40);  // the fades end
  const auto shot = world.Shot("discover");
  ASSERT_NE(shot, nullptr);
  Quorvel::DiscoverManager* discover = world.Discover();
  const Rect screen = discover->object().rect().worldRect();
  const SceneObject* banner = discover->object().find("Scroll/Viewport/Content/Banner");
  EXPECT_GT(HomeWorld::ColoursIn(*shot, banner->rect().worldRect()), 20u) << "the banner shows its picture";
  int shelvesInView = 0;
  for (Quorvel::DiscoverBookListManager* list : discover->Lists()) {
    if (list->ShowItems().empty()) continue;
    const Rect block = list->object().rect().worldRect();
    if (block.yMax() > screen.y + 200.0F) ++shelvesInView;
    EXPECT_FALSE(home_test::TextOf(list->object(), "Title").empty()) << "the shelf has its title";
    for (Quorvel::DiscoverBookItem* item : list->ShowItems())
      if (item->object().activeInHierarchy()) ExpectCoverDrawn(*shot, item->object(), screen);
    // Each cover's tag label shows the book's tag line, within the label.
    for (Quorvel::DiscoverBookItem* item : list->ShowItems()) {
      SCOPED_TRACE(item->object().path());
      ASSERT_EQ(item->LabelItems().size(), 1u);
      const Quorvel::BookData* book = item->GetBookData();
      if (book == nullptr || !item->object().activeInHierarchy()) continue;
      const std::string line = Quorvel::BookTagLine(book->Tag);
      const std::string shown = home_test::TextOf(item->LabelItems().front()->object(), "Text");
      if (line.empty()) {
        EXPECT_TRUE(shown.empty());
      } else {
        EXPECT_FALSE(shown.empty());
        const std::string cut = "\xE2\x80\xA6";
        const bool whole = shown == line;
        const bool ellipsised = shown.size() > cut.size() && shown.compare(shown.size() - cut.size(), cut.size(), cut) == 0 &&
                                line.rfind(shown.substr(0, shown.size() - cut.size()), 0) == 0;
        EXPECT_TRUE(whole || ellipsised) << shown << " for " << line;
      }
    }
  }
  EXPECT_GE(shelvesInView, 2);

  // Scrolled down, the next shelves show their covers too.
  const auto centre = screen.center();
  world.Drag({centre.x, centre.y - 300.0F}, {centre.x, centre.y + 300.0F});
  world.Harness().RunFrames(60);
  ASSERT_TRUE(world.Settle([&] { return world.DiscoverReady(); }));
  const auto lower = world.Shot("discover-scrolled");
  ASSERT_NE(lower, nullptr);
  int drawn = 0;
  for (Quorvel::DiscoverBookListManager* list : discover->Lists())
    for (Quorvel::DiscoverBookItem* item : list->ShowItems())
      if (item->object().activeInHierarchy()) {
        ExpectCoverDrawn(*lower, item->object(), screen);
        ++drawn;
      }
  EXPECT_GE(drawn, 9) << "three shelves of covers";
}

TEST(HomePagesScreen, TheDiscoverPageSweepsLightAndBurstsOnceAtTheBottom) {
  HomeWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  Quorvel::DiscoverManager* discover = world.Discover();
  ASSERT_NE(discover->FlowingLight(), nullptr);
  ASSERT_NE(discover->Burst(), nullptr);
  Quorvel::DiscoverPageDisplayPs& light = *discover->FlowingLight();
  Quorvel::DiscoverPageDisplayPs& burst = *discover->Burst();
  // Shown, the page sweeps its light above the main form; the burst waits.
  EXPECT_TRUE(light.Enabled());
  EXPECT_FALSE(burst.Enabled());
  const platform::scene::Canvas* canvas = platform::scene::Canvas::sortingCanvasOf(discover->object());
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(light.CurrentOrder(), canvas->sortingOrder + 10);
  EXPECT_EQ(burst.CurrentOrder(), canvas->sortingOrder + 50);
  world.Harness().RunFrames(40);
  ASSERT_FALSE(light.ParticleSystems().empty());
  EXPECT_GT(light.ParticleSystems().front()->particleCount(), 0);
  world.Shot("discover-flowing-light");
  // The sweep ends by itself and comes back after eight seconds.
  ASSERT_TRUE(world.Harness().RunUntil([&] { return !light.Enabled(); }, 200));
  world.Harness().RunFrames(60 * 7);
  EXPECT_FALSE(light.Enabled());
  const auto still = world.Shot("discover-without-light");
  ASSERT_NE(still, nullptr);
  ASSERT_TRUE(world.Harness().RunUntil([&] { return light.Enabled(); }, 120));
  // The light sweeps the banner only: the shelf heading under it and the covers stay as they were.
  const Rect banner = discover->object().find("Scroll/Viewport/Content/Banner")->rect().worldRect();
  const Rect below{0.0F, banner.y - 160.0F, static_cast<float>(still->width), 160.0F};
  int inBanner = 0;
  for (int i = 0; i < 8; ++i) {
    world.Harness().RunFrames(8);
    const auto sweep = world.Shot("discover-sweep-" + std::to_string(i));
    ASSERT_NE(sweep, nullptr);
    ASSERT_EQ(sweep->width, still->width);
    inBanner += PixelsChanged(*still, *sweep, banner);
    EXPECT_EQ(PixelsChanged(*still, *sweep, below), 0) << "the light ran out of the banner in sweep " << i;
  }
  EXPECT_GT(inBanner, 200) << "the light shows on the banner";

  // Scrolled to the bottom: the burst plays once, and the light stops looping.
  Quorvel::MyScrollRect* scroll = discover->PageScroll();
  ASSERT_NE(scroll, nullptr);
  auto scrollTo = [&](float position) {
    scroll->setVerticalNormalizedPosition(position);
    world.Harness().RunFrames(2);
  };
  scrollTo(0.0F);
  EXPECT_TRUE(burst.Enabled());
  EXPECT_FALSE(light.Loop);
  world.Harness().RunFrames(18);
  int flying = 0;
  for (const platform::scene::ParticleSystem* ps : burst.ParticleSystems()) flying += ps->particleCount();
  EXPECT_GT(flying, 20);
  world.Shot("discover-burst");
  ASSERT_TRUE(world.Harness().RunUntil([&] { return !burst.Enabled(); }, 300));
  // At the bottom again without going up: nothing.
  scrollTo(0.3F);
  scrollTo(0.0F);
  EXPECT_FALSE(burst.Enabled());
  // Back at the top the burst is armed again and the light loops.
  scrollTo(1.0F);
  EXPECT_TRUE(discover->CanShowBurst());
  EXPECT_TRUE(light.Loop);
  scrollTo(0.0F);
  EXPECT_TRUE(burst.Enabled());
}

TEST(HomePagesScreen, TheCategoryPageShowsTabsAndRowsOfBooks) {
  HomeWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  ASSERT_TRUE(world.Tap(*world.Form().object().find("TabBar/TabCategory")));
  Quorvel::HomeCategoryManager* page = nullptr;
  ASSERT_TRUE(world.Settle([&] {
    page = dynamic_cast<Quorvel::HomeCategoryManager*>(world.Form().Host()->CurrentPageObject());
    if (page == nullptr || page->List() == nullptr || page->List()->ShowItems().empty()) return false;
    for (Quorvel::LoopScrollItem* row : page->List()->ShowItems())
      if (!home_test::CoverLoaded(row->object())) return false;
    return true;
  })) << world.Harness().LogText();
  world.Harness().RunFrames(10);
  const auto shot = world.Shot("category");
  ASSERT_NE(shot, nullptr);
  const Rect screen = page->object().rect().worldRect();
  for (Quorvel::CategoryTypeItem* tab : page->Tabs()) {
    const Rect r = tab->object().rect().worldRect();
    if (r.xMax() <= screen.xMax()) {
      EXPECT_GT(HomeWorld::ColoursIn(*shot, r), 2u) << tab->Name();
    }
  }
  int rows = 0;
  for (Quorvel::LoopScrollItem* row : page->List()->ShowItems()) {
    const Rect r = row->object().rect().worldRect();
    if (r.y < screen.y) continue;
    ++rows;
    ExpectCoverDrawn(*shot, row->object(), screen);
    EXPECT_FALSE(home_test::TextOf(row->object(), "Desc").empty());
    EXPECT_FALSE(home_test::TextOf(row->object(), "Readers").empty());
    // The title is shown whole (its label shrinks a long one to fit), never cut short.
    const auto* item = dynamic_cast<Quorvel::CategoryBookItem*>(row);
    ASSERT_NE(item, nullptr);
    const Quorvel::BookData* book = GameEntry::BookData()->GetBookDataById(item->StoryId());
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(home_test::TextOf(row->object(), "Title"), book->Title);
  }
  EXPECT_GE(rows, 4);

  // Tapping the second tab chooses it alone; tapping it again keeps it chosen.
  ASSERT_GE(page->Tabs().size(), 2u);
  Quorvel::CategoryTypeItem* first = page->Tabs()[0];
  Quorvel::CategoryTypeItem* second = page->Tabs()[1];
  for (int tap = 0; tap < 2; ++tap) {
    ASSERT_TRUE(world.Tap(second->object()));
    world.Harness().RunFrames(3);
    EXPECT_TRUE(second->IsOn()) << "tap " << tap;
    EXPECT_FALSE(first->IsOn()) << "tap " << tap;
    EXPECT_EQ(page->CurrentTag(), second->Name());
  }
  EXPECT_EQ(page->List()->totalCount, static_cast<int>(page->Datas()[1].second.size()));
}

// The share of a rectangle (screen units, y up) whose pixels the test accepts.
double ShareOf(const platform::scene::Texture& shot, const Rect& r, const std::function<bool(const std::uint8_t*)>& accepts) {
  int total = 0, accepted = 0;
  for (int y = static_cast<int>(r.y) + 2; y < static_cast<int>(r.yMax()) - 2; ++y)
    for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.xMax()) - 2; ++x) {
      const int row = shot.height - 1 - y;
      if (x < 0 || row < 0 || x >= shot.width || row >= shot.height) continue;
      ++total;
      if (accepts(&shot.rgba[(static_cast<std::size_t>(row) * shot.width + x) * 4])) ++accepted;
    }
  return total > 0 ? static_cast<double>(accepted) / total : 0.0;
}

// A cover without its book's picture shows the default cover (its soft lilac card), never a
// blank white box; the book's own picture replaces it once it is there.
void ExpectDefaultCoverDrawn(const platform::scene::Texture& shot, const SceneObject& item) {
  SCOPED_TRACE(item.path());
  const SceneObject* cover = item.find("Cover");
  ASSERT_NE(cover, nullptr);
  const Rect r = cover->rect().worldRect();
  const double white = ShareOf(shot, r, [](const std::uint8_t* p) { return p[0] >= 245 && p[1] >= 245 && p[2] >= 245; });
  const double lilac = ShareOf(shot, r, [](const std::uint8_t* p) {
    return std::abs(p[0] - 219) <= 8 && std::abs(p[1] - 214) <= 8 && std::abs(p[2] - 237) <= 8;
  });
  EXPECT_LT(white, 0.3) << "the cover is a white box";
  EXPECT_GT(lilac, 0.5) << "the default cover's card is drawn";
}

TEST(HomePagesScreen, ACoverThatHasNotLoadedShowsTheDefaultCoverUntilItsOwnArrives) {
  HomeWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  world.Harness().RunFrames(40);
  Quorvel::DiscoverManager* discover = world.Discover();
  const Rect screen = discover->object().rect().worldRect();
  Quorvel::DiscoverBookItem* shelfItem = nullptr;
  for (Quorvel::DiscoverBookListManager* list : discover->Lists())
    for (Quorvel::DiscoverBookItem* item : list->ShowItems()) {
      const Rect r = item->object().rect().worldRect();
      if (shelfItem == nullptr && item->object().activeInHierarchy() && r.x >= screen.x && r.xMax() <= screen.xMax() &&
          r.y >= screen.y && r.yMax() <= screen.yMax())
        shelfItem = item;
    }
  ASSERT_NE(shelfItem, nullptr);
  ASSERT_NE(shelfItem->DefaultBookCover(), nullptr) << "the layout gives the default cover";

  // A shelf item let go (as its list pools it) shows the default cover; bound again, its own.
  const int book = shelfItem->StoryId();
  shelfItem->Release(false);
  EXPECT_EQ(shelfItem->CoverTexture(), nullptr);
  auto shot = world.Shot("cover-default-shelf");
  ASSERT_NE(shot, nullptr);
  ExpectDefaultCoverDrawn(*shot, shelfItem->object());
  shelfItem->Init(book, shelfItem->Type(), false);
  ASSERT_TRUE(world.Settle([&] { return home_test::CoverLoaded(shelfItem->object()); })) << world.Harness().LogText();

  // A category row recycled for a book the catalogue does not hold yet shows the default cover
  // while the book is fetched, not the picture of the book it showed before.
  ASSERT_TRUE(world.Tap(*world.Form().object().find("TabBar/TabCategory")));
  Quorvel::HomeCategoryManager* page = nullptr;
  ASSERT_TRUE(world.Settle([&] {
    page = dynamic_cast<Quorvel::HomeCategoryManager*>(world.Form().Host()->CurrentPageObject());
    if (page == nullptr || page->List() == nullptr || page->List()->ShowItems().empty()) return false;
    for (Quorvel::LoopScrollItem* row : page->List()->ShowItems())
      if (!home_test::CoverLoaded(row->object())) return false;
    return true;
  })) << world.Harness().LogText();
  world.Harness().RunFrames(10);
  auto* row = dynamic_cast<Quorvel::CategoryBookItem*>(page->List()->ShowItems().front());
  ASSERT_NE(row, nullptr);
  const std::shared_ptr<Quorvel::LoopScrollItemData> shown = row->itemData();
  row->SetData(std::make_shared<Quorvel::CategoryBookItemData>(shown->index, 987654, "none"));
  EXPECT_FALSE(home_test::CoverLoaded(row->object()));
  shot = world.Shot("cover-default-category");
  ASSERT_NE(shot, nullptr);
  ExpectDefaultCoverDrawn(*shot, row->object());
  row->SetData(shown);
  ASSERT_TRUE(world.Settle([&] { return home_test::CoverLoaded(row->object()); })) << world.Harness().LogText();
}

TEST(HomePagesScreen, ASeeAllGridAfterTwoPagesShowsEveryCellsCover) {
  HomeWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  world.Discover()->OnOpenSeeAll(proto::NEWEST);
  Quorvel::SeeAllBookListForm* form = nullptr;
  ASSERT_TRUE(world.Settle([&] {
    form = dynamic_cast<Quorvel::SeeAllBookListForm*>(
        Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::SeeAllBookListForm::FormId));
    return form != nullptr && !form->Manager()->Records().empty();
  }));
  Quorvel::SeeAllBookListManager* grid = form->Manager();
  // The grid has slid in.
  ASSERT_TRUE(world.Settle([&] { return grid->object().rect().localPosition().x == 0.0F; }, 60));
  // Down to the end of the second page.
  const auto centre = grid->object().rect().worldRect().center();
  for (int i = 0; i < 40 && grid->CurrentPage() < 2; ++i) {
    world.Drag({centre.x, centre.y - 350.0F}, {centre.x, centre.y + 350.0F}, 8);
    world.Harness().RunFrames(20);
  }
  ASSERT_TRUE(world.Settle([&] { return grid->CurrentPage() >= 2 && !grid->IsLoadingMore(); }));
  ASSERT_TRUE(world.Settle([&] {
    for (Quorvel::LoopScrollItem* cell : grid->List()->ShowItems())
      if (!home_test::CoverLoaded(*cell->object().find("Book"))) return false;
    return true;
  }));
  world.Harness().RunFrames(30);
  const auto shot = world.Shot("see-all");
  ASSERT_NE(shot, nullptr);
  const Rect screen = grid->object().rect().worldRect();
  int cells = 0;
  for (Quorvel::LoopScrollItem* cell : grid->List()->ShowItems()) {
    const Rect r = cell->object().rect().worldRect();
    if (r.y < screen.y || r.yMax() > screen.yMax()) continue;
    ++cells;
    ExpectCoverDrawn(*shot, *cell->object().find("Book"), screen);
  }
  EXPECT_GE(cells, 6);
  EXPECT_GT(grid->List()->ItemTypeEnd(), 50) << "the cells in view come from the second page";
}


// The poster list is in no layout of this version; a poster block made here, on the home screen,
// shows the home module's poster books 965 wide at their pictures' aspect, refills from its stack
// and opens a book.
TEST(HomePagesScreen, ThePosterListShowsThePosterModulesBooksAndOpensOne) {
  HomeWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  Quorvel::BookDataComponent* books = GameEntry::BookData();
  ASSERT_NE(books->HomeData(), nullptr);
  auto home = std::make_shared<Proto::SCBookStore>(*books->HomeData());
  std::vector<int> ids;
  for (const Proto::DestModular& module : home->modular())
    for (const Proto::DestItem& item : module.items())
      if (ids.size() < 2 && books->GetBookDataById(item.book_id()) != nullptr &&
          std::find(ids.begin(), ids.end(), item.book_id()) == ids.end())
        ids.push_back(item.book_id());
  ASSERT_EQ(ids.size(), 2u);
  // The poster module holds two books of the catalogue.
  Proto::DestModular* found = nullptr;
  for (Proto::DestModular& module : *home->mutable_modular())
    if (module.rec_pos() == Proto::POSTER && found == nullptr) found = &module;
  Proto::DestModular& posters = found != nullptr ? *found : *home->add_modular();
  posters.set_rec_pos(Proto::POSTER);
  posters.clear_items();
  for (int id : ids) posters.add_items()->set_book_id(id);
  books->OnHomeDataResponse(true, home, "");

  SceneObject& block = world.Form().object().createChild("Posters");
  SceneObject& poster = block.createChild("Template");
  poster.addComponent<platform::scene::Image>();
  poster.addComponent<platform::widgets::Button>();
  poster.createChild("Cover").addComponent<platform::scene::RawImage>();
  poster.setActive(false);
  auto& list = block.addComponent<Quorvel::RecommendBooksManager>();
  list.Init();
  list.Show();
  ASSERT_EQ(list.ShowItems().size(), 2u);
  ASSERT_TRUE(world.Settle([&] {
    for (int i = 0; i < 2; ++i) {
      const auto* raw = list.ShowItems()[static_cast<std::size_t>(i)]->coverImage->getComponent<platform::scene::RawImage>();
      if (raw->texture == nullptr) return false;
    }
    return true;
  })) << world.Harness().LogText();
  for (int i = 0; i < 2; ++i) {
    Quorvel::RecommendItem* item = list.ShowItems()[static_cast<std::size_t>(i)];
    EXPECT_EQ(item->BookId(), ids[static_cast<std::size_t>(i)]);
    EXPECT_EQ(item->BookIndex(), i);
    const auto& texture = *item->coverImage->getComponent<platform::scene::RawImage>()->texture;
    const float height = 965.0F * static_cast<float>(texture.height) / static_cast<float>(texture.width);
    EXPECT_FLOAT_EQ(item->coverImage->rect().sizeDelta.x, 965.0F);
    EXPECT_FLOAT_EQ(item->coverImage->rect().sizeDelta.y, height);
    EXPECT_FLOAT_EQ(item->layoutElement->preferredHeightValue, height);
  }

  // A refill takes its posters back from the stack: no new objects.
  const std::size_t objects = block.childCount();
  list.Refresh();
  EXPECT_EQ(list.ShowItems().size(), 2u);
  EXPECT_EQ(block.childCount(), objects);
  list.Release();
  EXPECT_TRUE(list.ShowItems().empty());
  for (std::size_t i = 0; i < block.childCount(); ++i) EXPECT_FALSE(block.child(i).activeSelf());

  list.Show();
  list.ShowItems().front()->OnGoBtnClick();
  EXPECT_TRUE(world.Settle([&] {
    auto* details = dynamic_cast<Quorvel::ChapterDescForm*>(
        Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::UIFormId::ChapterDescForm));
    return details != nullptr;
  })) << world.Harness().LogText();
}

}  // namespace
