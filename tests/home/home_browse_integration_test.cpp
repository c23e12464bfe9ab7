// Browsing the bookstore in the assembled reader against the local server: the tabs switch and
// come back, the discover page scrolls to its end, a see-all grid pages through its whole list
// one request at a time without repeating a book, a failed page keeps what the grid had, and the
// category page lists each category's books.
#include "reading/ChapterDescForm.h"
#include "HomeWorld.h"
#include "reading/ChapterDescForm.h"

#include "services/StatisticsSDKManager.h"
#include "shell/Constant.h"
#include "story/BookDataComponent.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using home_test::HomeWorld;
using platform::scene::SceneObject;
using platform::scene::Vec2;
using Quorvel::GameEntry;
using Quorvel::HomePageType;

// The page numbers the server was asked for, in order, on the see-all path.
std::vector<std::pair<int, int>> SeeAllPagesAsked(startup_test::ReaderHarness& harness) {
  std::vector<std::pair<int, int>> pages;
  for (const nlohmann::json& entry : harness.Requests()) {
    if (entry.value("path", "") != "v1/structure/book_more") continue;
    const nlohmann::json& request = entry["request"];
    pages.emplace_back(request.value("pageId", 0), request.value("pageSize", 0));
  }
  return pages;
}

TEST(HomeBrowse, EveryTabOpensAndTheDiscoverTabComesBack) {
  HomeWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  Quorvel::MainForm& form = world.Form();
  EXPECT_EQ(form.CurrentPage(), HomePageType::DiscoverItem);
  // The discover tab's toggle caught up with the page the form opened first.
  const auto* discoverTab = form.object().find("TabBar/TabDiscover")->getComponent<Quorvel::BottomMenu_ToggleParam>();
  ASSERT_NE(discoverTab, nullptr);
  EXPECT_TRUE(discoverTab->IsOn());

  const std::pair<const char*, HomePageType> tabs[] = {
      {"TabBar/TabCategory", HomePageType::CategoryItem}, {"TabBar/TabReward", HomePageType::Reward},
      {"TabBar/TabMessage", HomePageType::MessageItem},   {"TabBar/TabProfile", HomePageType::ProfileItem},
      {"TabBar/TabDiscover", HomePageType::DiscoverItem},
  };
  for (const auto& [path, type] : tabs) {
    SCOPED_TRACE(path);
    // A page that loads its data shows the busy overlay until it has it.
    int quiet = 0;
    ASSERT_TRUE(world.Settle([&] {
      platform::UIComponent* ui = GameEntry::UI();
      const bool busy = Quorvel::UIExtension::HasUIForm(ui, Quorvel::UIFormId::LoadingPauseForm) ||
                        ui->isLoadingUIForm("LoadingPauseForm") || world.Harness().Reader().Input()->isPointerDown();
      quiet = busy ? 0 : quiet + 1;
      return quiet > 20;
    }));
    ASSERT_TRUE(world.Tap(*form.object().find(path)));
    ASSERT_TRUE(world.Settle([&] { return form.CurrentPage() == type; })) << world.Harness().LogText();
    EXPECT_EQ(form.HistoryPage(), type);
    EXPECT_TRUE(form.object().find(path)->getComponent<Quorvel::BottomMenu_ToggleParam>()->IsOn());
    EXPECT_FALSE(discoverTab->IsOn() && type != HomePageType::DiscoverItem) << "one tab is on at a time";
  }
  // Back on the discover tab its page is shown again with its shelves.
  ASSERT_TRUE(world.Settle([&] { return world.DiscoverReady(); }));
  // The back key on the discover page with no see-all open is not the page's.
  EXPECT_FALSE(form.OnReturn());
  // Choosing the tab that is already current changes nothing.
  const int held = form.Host()->LastHomePageId();
  form.OnPageChanged(HomePageType::DiscoverItem, {});
  EXPECT_EQ(form.Host()->LastHomePageId(), held);
  EXPECT_EQ(world.Harness().LogText().find("MainMenu.OpenPage"), std::string::npos);
  // A page type outside the tabs is refused and the current tab stays.
  EXPECT_FALSE(form.Host()->OpenPage(static_cast<HomePageType>(9), {}));
  EXPECT_NE(world.Harness().LogText().find("MainMenu.OpenPage: argument out of range: type 9"), std::string::npos);
  EXPECT_EQ(form.CurrentPage(), HomePageType::DiscoverItem);
}

TEST(HomeBrowse, ASwipeFromTheLeftEdgeOpensTheSideMenuOnce) {
  HomeWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  const auto settingsClicks = [] {
    int n = 0;
    for (const auto& event : Quorvel::StatisticsSDKManager::Instance()->SentEvents())
      n += event.name == "click" && event.properties.value("click_name", "") == "settings" ? 1 : 0;
    return n;
  };
  const int before = settingsClicks();
  SceneObject* handle = world.Form().object().find("SettingsHandle");
  ASSERT_NE(handle, nullptr);
  const Vec2 start = handle->rect().worldRect().center();
  // Out past 100 units, back and out again in one drag: the menu opens once.
  platform::input::EventSystem* input = world.Harness().Reader().Input();
  input->touchDown(0, start);
  world.Harness().Frame();
  for (float x : {40.0F, 90.0F, 150.0F, 60.0F, 160.0F, 200.0F}) {
    input->touchMove(0, {start.x + x, start.y});
    world.Harness().Frame();
  }
  input->touchUp(0, {start.x + 200.0F, start.y});
  world.Harness().RunFrames(3);
  EXPECT_EQ(settingsClicks(), before + 1);
  // A short drag opens nothing.
  world.Drag(start, {start.x + 60.0F, start.y}, 4);
  EXPECT_EQ(settingsClicks(), before + 1);
}

TEST(HomeBrowse, TheDiscoverPageScrollsToItsEndAndShowsOnlyCoversInView) {
  HomeWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  Quorvel::DiscoverManager* discover = world.Discover();
  Quorvel::MyScrollRect* scroll = discover->PageScroll();
  ASSERT_NE(scroll, nullptr);
  const Vec2 centre = discover->object().rect().worldRect().center();
  for (int i = 0; i < 12 && scroll->normalizedPosition().y > 0.001F; ++i) {
    world.Drag({centre.x, centre.y - 300.0F}, {centre.x, centre.y + 300.0F});
    world.Harness().RunFrames(30);
  }
  EXPECT_LE(scroll->normalizedPosition().y, 0.001F) << "the page reached its end";
  EXPECT_EQ(Quorvel::DiscoverManager::TopMenuShowTypeFor(
                discover->object().find("Scroll/Viewport/Content")->rect().anchoredPosition.y),
            6);
  // A long shelf keeps the covers past the screen's width switched off.
  for (Quorvel::DiscoverBookListManager* list : discover->Lists()) {
    if (list->ShowItems().size() < 6) continue;
    EXPECT_TRUE(list->ShowItems().front()->object().activeSelf());
    EXPECT_FALSE(list->ShowItems().back()->object().activeSelf()) << list->object().name();
  }
}

TEST(HomeBrowse, ASeeAllGridPagesToItsEndWithOneRequestAtATime) {
  HomeWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  Quorvel::DiscoverManager* discover = world.Discover();
  Quorvel::DiscoverBookListManager* newest = nullptr;
  for (auto* list : discover->Lists())
    if (list->seeAllType == proto::NEWEST) newest = list;
  ASSERT_NE(newest, nullptr);
  const std::size_t shelf = GameEntry::BookData()->GetHomeList(proto::NEWEST)->items_size();
  ASSERT_GT(shelf, 65u);

  discover->OnOpenSeeAll(proto::NEWEST);
  Quorvel::SeeAllBookListForm* form = nullptr;
  ASSERT_TRUE(world.Settle([&] {
    form = dynamic_cast<Quorvel::SeeAllBookListForm*>(
        Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::SeeAllBookListForm::FormId));
    return form != nullptr && form->Manager() != nullptr && !form->Manager()->Records().empty();
  }));
  EXPECT_TRUE(discover->IsOpenSeeAll());
  Quorvel::SeeAllBookListManager* grid = form->Manager();
  EXPECT_EQ(grid->Records().size(), 50u);

  // Scroll down until the list has no more pages; at most one page request runs at any time.
  ASSERT_TRUE(world.Settle([&] { return grid->object().rect().localPosition().x == 0.0F; }, 60)) << "the grid has slid in";
  const Vec2 centre = grid->object().rect().worldRect().center();
  for (int i = 0; i < 60 && grid->AutoGetNext(); ++i) {
    world.Drag({centre.x, centre.y - 350.0F}, {centre.x, centre.y + 350.0F}, 8);
    for (int f = 0; f < 20; ++f) {
      world.Harness().Frame();
      EXPECT_LE(world.Harness().RequestsTo("v1/structure/book_more") - 1, grid->CurrentPage());
    }
  }
  ASSERT_TRUE(world.Settle([&] { return !grid->IsLoadingMore() && !grid->AutoGetNext(); }));
  std::set<int> ids;
  for (const auto& record : grid->Records()) EXPECT_TRUE(ids.insert(record->BookId).second) << record->BookId;
  EXPECT_EQ(ids.size(), shelf);
  EXPECT_EQ(SeeAllPagesAsked(world.Harness()),
            (std::vector<std::pair<int, int>>{{1, 50}, {2, 15}, {3, 15}}));
  // Every merged book is in the catalogue with its cover.
  for (int id : ids) EXPECT_FALSE(GameEntry::BookData()->GetBookDataById(id)->Cover.empty()) << id;

  // The back key closes the grid (the form consumes it) and the discover page forgets it.
  EXPECT_TRUE(world.Form().OnReturn());
  ASSERT_TRUE(world.Settle([&] {
    return !Quorvel::UIExtension::HasUIForm(GameEntry::UI(), Quorvel::SeeAllBookListForm::FormId);
  }));
  EXPECT_FALSE(discover->IsOpenSeeAll());

  // Closed by its own back button, the grid clears the page's see-all flag too.
  discover->OnOpenSeeAll(proto::NEWEST);
  ASSERT_TRUE(world.Settle([&] {
    form = dynamic_cast<Quorvel::SeeAllBookListForm*>(
        Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::SeeAllBookListForm::FormId));
    return form != nullptr && !form->Manager()->Records().empty() &&
           !Quorvel::UIExtension::HasUIForm(GameEntry::UI(), Quorvel::UIFormId::LoadingPauseForm);
  }));
  EXPECT_TRUE(discover->IsOpenSeeAll());
  world.Harness().RunFrames(20);
  ASSERT_TRUE(world.Tap(*form->object().find("Side/Panel/Top/Back")));
  ASSERT_TRUE(world.Settle([&] {
    return !Quorvel::UIExtension::HasUIForm(GameEntry::UI(), Quorvel::SeeAllBookListForm::FormId);
  }));
  EXPECT_FALSE(discover->IsOpenSeeAll());
  EXPECT_FALSE(world.Form().OnReturn()) << "the back key is no longer the page's";
}

TEST(HomeBrowse, AFailedSeeAllPageKeepsTheGridAndSaysSo) {
  HomeWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  world.Discover()->OnOpenSeeAll(proto::UPDATE);
  Quorvel::SeeAllBookListForm* form = nullptr;
  ASSERT_TRUE(world.Settle([&] {
    form = dynamic_cast<Quorvel::SeeAllBookListForm*>(
        Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::SeeAllBookListForm::FormId));
    return form != nullptr && !form->Manager()->Records().empty();
  }));
  Quorvel::SeeAllBookListManager* grid = form->Manager();
  // The update shelf fits in its first page: a look past its end finds nothing more.
  ASSERT_TRUE(world.Settle([&] { return !grid->IsLoadingMore(); }));
  EXPECT_EQ(grid->Records().size(), GameEntry::BookData()->GetHomeList(proto::UPDATE)->items_size());
  EXPECT_FALSE(grid->Refresher()->LoadMoreEnabled()) << "pulling up asks for nothing more";
  form->Close();

  world.Discover()->OnOpenSeeAll(proto::NEWEST);
  ASSERT_TRUE(world.Settle([&] {
    form = dynamic_cast<Quorvel::SeeAllBookListForm*>(
        Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::SeeAllBookListForm::FormId));
    return form != nullptr && form->Manager()->Records().size() == 50u;
  }));
  grid = form->Manager();
  world.Harness().Control("faults", {{"path", "v1/structure/book_more"}, {"kind", "result"}, {"times", 1}, {"result", 12}});
  bool ended = false;
  grid->OnLoadNext([&] { ended = true; });
  ASSERT_TRUE(world.Settle([&] { return ended; }));
  EXPECT_EQ(grid->Records().size(), 50u) << "the grid keeps what it had";
  EXPECT_EQ(grid->CurrentPage(), 1);
  EXPECT_TRUE(world.Settle([&] { return Quorvel::UIExtension::HasUIForm(GameEntry::UI(), Quorvel::UIFormId::ToastUIForm); }, 120))
      << "and says so";
  // The next pull asks for the same page again, and gets it.
  ended = false;
  grid->OnLoadNext([&] { ended = true; });
  ASSERT_TRUE(world.Settle([&] { return ended; }));
  EXPECT_EQ(grid->Records().size(), 65u);
  EXPECT_EQ(grid->CurrentPage(), 2);
  const auto pages = SeeAllPagesAsked(world.Harness());
  ASSERT_GE(pages.size(), 2u);
  EXPECT_EQ(pages[pages.size() - 1], pages[pages.size() - 2]) << "the failed page was asked for again";
}

TEST(HomeBrowse, TheCategoryPageListsTheBooksOfEachCategory) {
  HomeWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  ASSERT_TRUE(world.Tap(*world.Form().object().find("TabBar/TabCategory")));
  Quorvel::HomeCategoryManager* page = nullptr;
  ASSERT_TRUE(world.Settle([&] {
    page = dynamic_cast<Quorvel::HomeCategoryManager*>(world.Form().Host()->CurrentPageObject());
    return page != nullptr && page->HasData() && page->List() != nullptr && !page->List()->ShowItems().empty();
  })) << world.Harness().LogText();
  // Every category of the library, each with its books, the first chosen.
  std::map<std::string, std::size_t> library;
  for (const auto& [id, book] : GameEntry::BookData()->Catalog()) ++library[book.Category];
  ASSERT_EQ(page->Datas().size(), library.size());
  for (const auto& [name, books] : page->Datas()) EXPECT_EQ(books.size(), library[name]) << name;
  EXPECT_EQ(page->CurrentTag(), page->Datas().front().first);
  ASSERT_EQ(page->Tabs().size(), library.size());
  EXPECT_TRUE(page->Tabs().front()->IsOn());

  // Another tab lists its own books.
  Quorvel::CategoryTypeItem* horror = nullptr;
  for (auto* tab : page->Tabs())
    if (tab->Name() == "Horror") horror = tab;
  ASSERT_NE(horror, nullptr);
  horror->OnValueChanged(true);
  world.Harness().RunFrames(3);
  EXPECT_EQ(page->CurrentTag(), "Horror");
  EXPECT_FALSE(page->Tabs().front()->IsOn());
  EXPECT_EQ(page->List()->totalCount, static_cast<int>(library["Horror"]));
  for (Quorvel::LoopScrollItem* row : page->List()->ShowItems()) {
    const int id = static_cast<Quorvel::CategoryBookItem*>(row)->StoryId();
    EXPECT_EQ(GameEntry::BookData()->GetBookDataById(id)->Category, "Horror");
  }
  // A second visit asks the server nothing more.
  const int asked = world.Harness().RequestsTo("v1/category/all");
  EXPECT_EQ(asked, 1);
  ASSERT_TRUE(world.Tap(*world.Form().object().find("TabBar/TabDiscover")));
  ASSERT_TRUE(world.Tap(*world.Form().object().find("TabBar/TabCategory")));
  world.Harness().RunFrames(30);
  EXPECT_EQ(world.Harness().RequestsTo("v1/category/all"), asked);
}

}  // namespace

namespace {

TEST(HomeBrowse, PullingTheDiscoverPageDownReloadsTheHomeDataAndEndsItsIndicator) {
  HomeWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  Quorvel::DiscoverManager* discover = world.Discover();
  const int loads = world.Harness().RequestsTo("v1/structure/bookstore");
  const Vec2 top = discover->object().rect().worldRect().center();
  world.Drag({top.x, top.y}, {top.x, top.y - 500.0F});
  EXPECT_TRUE(discover->Refresher()->IsRefreshing());
  ASSERT_TRUE(world.Settle([&] { return !discover->Refresher()->IsRefreshing(); }));
  EXPECT_EQ(world.Harness().RequestsTo("v1/structure/bookstore"), loads + 1);
  EXPECT_TRUE(world.DiscoverReady()) << "the shelves are filled again";

  // A reload that fails keeps the shelves and still ends the indicator.
  world.Harness().Control("faults", {{"path", "v1/structure/bookstore"}, {"kind", "result"}, {"times", 1}, {"result", 12}});
  world.Harness().RunFrames(40);
  world.Drag({top.x, top.y}, {top.x, top.y - 500.0F});
  ASSERT_TRUE(world.Settle([&] { return !discover->Refresher()->IsRefreshing(); }));
  EXPECT_NE(world.Harness().LogText().find("refresh home error"), std::string::npos);
  EXPECT_TRUE(world.DiscoverReady());
}

}  // namespace

namespace {

TEST(HomeBrowse, TappingACoverOpensTheBooksPageAndPlayStartsItsFirstChapter) {
  HomeWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  Quorvel::DiscoverManager* discover = world.Discover();
  Quorvel::DiscoverBookItem* cover = nullptr;
  for (Quorvel::DiscoverBookListManager* list : discover->Lists())
    if (cover == nullptr && !list->ShowItems().empty()) cover = list->ShowItems().front();
  ASSERT_NE(cover, nullptr);
  const int book = cover->StoryId();
  ASSERT_TRUE(world.Tap(cover->object()));
  // The book's details page opens; its play button enters the first chapter.
  Quorvel::GuiForm* details = nullptr;
  ASSERT_TRUE(world.Settle([&] {
    details = Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::ChapterDescForm);
    auto* page = dynamic_cast<Quorvel::ChapterDescForm*>(details);
    return page != nullptr && page->DisplayData() != nullptr;
  })) << world.Harness().LogText();
  ASSERT_TRUE(world.Tap(*details->object().find("GCanvas/PlayButton")));
  ASSERT_TRUE(world.Settle([&] {
    for (const auto& change : world.Harness().Changes())
      if (change.left == "ProcedureMenu" && change.entered == "ProcedureLoadResource") return true;
    return false;
  })) << world.Harness().LogText();
  platform::ProcedureComponent* procedures = world.Harness().Reader().Procedures();
  EXPECT_EQ(procedures->owner().GetInt(Quorvel::Constant::ProcedureData::CurrentStoryId, -1), book);
  EXPECT_EQ(procedures->owner().GetInt(Quorvel::Constant::ProcedureData::CurrentChapterId, -1), book * 1000 + 1);
  // The tap is reported with the list it came from.
  bool reported = false;
  for (const auto& event : Quorvel::StatisticsSDKManager::Instance()->SentEvents())
    reported = reported || (event.name == "click" && event.properties.value("book_id", "") == std::to_string(book) &&
                            event.properties.value("page_module", "") == "discover");
  EXPECT_TRUE(reported);
}

}  // namespace
