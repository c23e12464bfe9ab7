// The QA tools of the book details page as a tester sees them, headless against the local
// server: the panel (only with the debug mode on) and its controls, every chapter of a book
// downloaded through it, the missing-asset report of that book with one asset file removed and
// one asset missing from a chapter's map, and the chapter branch graph of a sample chapter.
#include "DebugWorld.h"

#include "debug/ChapterBranchForm.h"
#include "story/DebugSwitches.h"
#include "debug/ResourceChecker.h"
#include "helpers/PathHelper.h"
#include "shell/NativeBridgeComponent.h"

#include "platform/widgets/Toggle.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>

namespace {

using book_entry_test::kBook;
using book_entry_test::Shown;
using debug_test::DebugWorld;
using debug_test::RectOf;
using Quorvel::GameEntry;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(QaPanelScreenTest, WithoutTheDebugModeTheDetailsPageHasNoPanel) {
  startup_test::TempDir shots;
  DebugWorld world(shots.path(), nlohmann::json::object(), false);
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  ASSERT_TRUE(world.OpenDetails(kBook)) << world.harness.LogText();
  EXPECT_EQ(world.Panel(), nullptr);
  EXPECT_EQ(world.Details()->object().find("GCanvas/Test"), nullptr);
}

TEST(QaPanelScreenTest, TheOpenedPanelShowsTheBookAndItsControlsActOnSettingsAndTheServer) {
  startup_test::TempDir shots;
  DebugWorld world(shots.path());
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  world.StandAt(2001);
  ASSERT_TRUE(world.OpenDetails(kBook)) << world.harness.LogText();
  Quorvel::Test* panel = world.Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->object().activeInHierarchy());
  EXPECT_TRUE(Shown(panel->object(), "OpenButton"));
  EXPECT_FALSE(Shown(panel->object(), "Menu"));

  ASSERT_TRUE(world.TapPanel("OpenButton"));
  EXPECT_TRUE(panel->IsOpenMenu());
  EXPECT_TRUE(Shown(panel->object(), "Menu"));
  EXPECT_EQ(world.PanelText("Menu/Book"), "Book 2");
  EXPECT_EQ(world.PanelText("Menu/Chapter"), "Chapter 1");
  EXPECT_EQ(world.PanelText("Menu/Chat"), "Chat " + std::to_string(panel->ChapterParams().talk_id()));
  EXPECT_EQ(world.PanelText("Menu/ReadDebug/Button/Text"), "open");
  EXPECT_EQ(world.PanelText("Menu/DownloadButton/Text"), Quorvel::Test::DownloadAllText);
  EXPECT_EQ(world.PanelText("Menu/TestBooksDropdown/Text"), "(none)");

  // Test books: the action moves on with each tap of its control; the OK control adds the id
  // once, and removing an id that is not there changes nothing.
  ASSERT_TRUE(world.TapPanel("Menu/ActionDropdown"));
  ASSERT_TRUE(world.TapPanel("Menu/ActionDropdown"));
  EXPECT_EQ(panel->DropDownValue(), Quorvel::TestDropDownType::AddTestBook);
  EXPECT_NE(world.PanelText("Menu/ActionDropdown/Text").find("AddTestBook"), std::string::npos);
  world.Type("Menu/ValueInput", "2");
  ASSERT_TRUE(world.TapPanel("Menu/OkButton"));
  ASSERT_TRUE(world.TapPanel("Menu/OkButton"));
  platform::SettingsStore& settings = GameEntry::Player()->FrameworkSettings();
  EXPECT_EQ(settings.getString("TestChapterBookKey"), "2");
  EXPECT_EQ(world.PanelText("Menu/TestBooksDropdown/Text"), "[2]");
  ASSERT_TRUE(world.TapPanel("Menu/ActionDropdown"));
  world.Type("Menu/ValueInput", "7");
  ASSERT_TRUE(world.TapPanel("Menu/OkButton"));
  EXPECT_EQ(settings.getString("TestChapterBookKey"), "2");
  world.Type("Menu/ValueInput", "seven");
  ASSERT_TRUE(world.TapPanel("Menu/OkButton"));  // not a number: nothing
  EXPECT_EQ(settings.getString("TestChapterBookKey"), "2");

  // The reading-debug toggle: its label names what a tap does next.
  ASSERT_TRUE(world.TapPanel("Menu/ReadDebug/Button"));
  EXPECT_TRUE(settings.getBool("OpenReadTestDebug"));
  EXPECT_EQ(world.PanelText("Menu/ReadDebug/Button/Text"), "close");
  ASSERT_TRUE(world.TapPanel("Menu/AutoTranslate/Button"));
  EXPECT_TRUE(settings.getBool("AutoTranslate"));

  // The game speed: a number sets the time scale and is kept; other text does nothing.
  world.Type("Menu/SpeedInput", "2.5");
  ASSERT_TRUE(world.TapPanel("Menu/SpeedButton"));
  EXPECT_FLOAT_EQ(settings.getFloat("TEST_CHANGE_GAMESPEED"), 2.5F);
  world.Type("Menu/SpeedInput", "fast");
  ASSERT_TRUE(world.TapPanel("Menu/SpeedButton"));
  EXPECT_FLOAT_EQ(settings.getFloat("TEST_CHANGE_GAMESPEED"), 2.5F);
  platform::Application::current()->loop().setTimeScale(1.0);

  const debug_test::Shot shot = world.Capture("qa_panel.png");
  ASSERT_TRUE(shot.picture);
  // The dark menu over the page, the orange tool buttons and the keyed buttons drawn in place.
  EXPECT_GT(shot.Near(RectOf(panel->object(), "Menu/ReportButton"), 237, 122, 46), 0.4);
  EXPECT_GT(shot.Near(RectOf(panel->object(), "Menu/SpeedButton"), 69, 92, 158), 0.4);
  EXPECT_GT(shot.Colours(RectOf(panel->object(), "Menu/Book")), 2U) << "the book's text is drawn";

  // Moving the progress: chapter 3 of book 2 records the end of chapter 2002 on the server, and
  // the page (asked again) stands at chapter 2003.
  // (The server counts the end of a chapter the player may read only: the tester owns them.)
  world.OwnChapters(kBook, 3);
  world.Type("Menu/ValueInput", "3");
  ASSERT_TRUE(world.TapPanel("Menu/ActionDropdown"));  // RemoveTestBook -> ChooseChapter
  EXPECT_EQ(panel->DropDownValue(), Quorvel::TestDropDownType::ChooseChapter);
  ASSERT_TRUE(world.TapPanel("Menu/OkButton"));
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Details()->DisplayData() != nullptr &&
                                                  world.Details()->DisplayData()->chapter_id() == 2003; }, 3000))
      << world.harness.LogText();
  EXPECT_EQ(world.PanelText("Menu/Chapter"), "Chapter 3");

  // Closing the menu leaves the one button.
  ASSERT_TRUE(world.TapPanel("Menu/CloseButton"));
  EXPECT_FALSE(Shown(panel->object(), "Menu"));
  EXPECT_TRUE(Shown(panel->object(), "OpenButton"));
}

// A book of four downloaded chapters: chapter 1 lost one of its files, chapter 2's map lost one
// of its names. The report lists both under their chapters and nothing else.
TEST(QaPanelScreenTest, TheMissingAssetReportAndTheBranchGraphOfADownloadedBook) {
  startup_test::TempDir shots;
  DebugWorld world(shots.path());
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  // The tester's account owns the book's paid chapters: the server hands out their material.
  world.OwnChapters(kBook, 4);
  ASSERT_TRUE(world.OpenDetails(kBook)) << world.harness.LogText();
  ASSERT_TRUE(world.TapPanel("OpenButton"));
  ASSERT_TRUE(world.DownloadAll(kBook, 4)) << world.harness.LogText();

  // Nothing is missing yet: the report has its header and the four chapter lines only.
  ASSERT_TRUE(world.TapPanel("Menu/ReportButton"));
  Quorvel::Test* panel = world.Panel();
  EXPECT_EQ(panel->LastReport(), "缺失的素材:\n2001\n2002\n2003\n2004\n");

  // One file of chapter 1 removed: one that no other chapter needs.
  std::map<int, std::set<std::string>> needs;
  for (int chapterId = 2001; chapterId <= 2004; ++chapterId) {
    Quorvel::BookDataComponent::ResourceChecker checker(kBook, chapterId);
    ASSERT_TRUE(checker.IsLoaded());
    needs[chapterId] = checker.GetAllResPath(-1);
    EXPECT_FALSE(needs[chapterId].count("")) << chapterId << ": every asset of the package is in its map";
  }
  std::string removed;
  for (const std::string& entry : needs[2001]) {
    bool elsewhere = false;
    for (int chapterId = 2002; chapterId <= 2004; ++chapterId) elsewhere = elsewhere || needs[chapterId].count(entry) != 0;
    if (!elsewhere) removed = entry;
  }
  ASSERT_FALSE(removed.empty());
  std::filesystem::remove(removed.substr(0, removed.find('|')));
  // One name of chapter 2's asset map removed (its file stays).
  const std::string map = Quorvel::ChatUtility::GetBundleCollectionFilePath(kBook, 2002);
  std::string xml = ReadFile(map);
  // The entry of an asset that chapter 2 needs and that is no role part (those carry the role
  // id in front), such as its background.
  std::string plain;
  for (const std::string& entry : needs[2002]) {
    const std::string asset = entry.substr(entry.find('|') + 1);
    if (!asset.empty() && std::isdigit(static_cast<unsigned char>(asset.front())) == 0) plain = asset;
  }
  ASSERT_FALSE(plain.empty());
  const std::size_t at = xml.find("<Resource Name=\"" + plain + "\"");
  ASSERT_NE(at, std::string::npos) << plain;
  const std::string unmapped = xml.substr(at, xml.find("/>", at) + 2 - at);
  ASSERT_FALSE(unmapped.empty()) << xml.substr(0, 400);
  xml.erase(at, unmapped.size());
  std::ofstream(map, std::ios::binary | std::ios::trunc) << xml;

  ASSERT_TRUE(world.TapPanel("Menu/ReportButton"));
  const std::string report = panel->LastReport();
  EXPECT_EQ(report, "缺失的素材:\n2001\n" + removed + "\n2002\n\n2003\n2004\n");
  EXPECT_EQ(ReadFile(world.harness.DataPath() / "Res_Error_Data.txt"), report);
  EXPECT_NE(world.harness.LogText().find("error! Resource non-existence:"), std::string::npos);
  EXPECT_EQ(world.PanelText("Menu/Report/Content/Text"), report);
  world.harness.RunFrames(3);
  bool shared = false;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(world.harness.DataPath()))
    if (entry.path().filename().string().starts_with("share_") && ReadFile(entry.path()) == "Error_log\n" + report) shared = true;
  EXPECT_TRUE(shared) << "the report went to the share sheet with its title";
  const debug_test::Shot shot = world.Capture("missing_asset_report.png");
  ASSERT_TRUE(shot.picture);
  EXPECT_GT(shot.Colours(RectOf(panel->object(), "Menu/Report/Content/Text")), 3U) << "the report's lines are drawn";

  // The branch graph of the book: its four downloaded chapters, the first one shown.
  ASSERT_TRUE(world.TapPanel("Menu/BranchButton"));
  ASSERT_TRUE(world.harness.RunUntil([] {
    auto* form = dynamic_cast<Quorvel::ChapterBranchForm*>(Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::UIFormId::ChapterBranchForm));
    return form != nullptr && !form->IsClosed() && !form->Shown().empty();
  }, 600)) << world.harness.LogText();
  auto* graph = dynamic_cast<Quorvel::ChapterBranchForm*>(Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::UIFormId::ChapterBranchForm));
  EXPECT_EQ(graph->ChapterOptions(), (std::vector<int>{2001, 2002, 2003, 2004}));
  EXPECT_EQ(graph->Shown().size(), graph->Chats().size()) << "All shows every row";
  EXPECT_GT(graph->LineCount(), 0U) << "the jumps are drawn as lines";
  // The last row of the chapter flows nowhere: its title is red.
  const Quorvel::ChapterBranchForm::BranchData& last = graph->Chats().back();
  EXPECT_FALSE(last.HasNext);
  ASSERT_NE(last.Item, nullptr);
  const auto* title = last.Item->object().find("Title")->getComponent<platform::scene::Text>();
  EXPECT_EQ(title->color, (platform::scene::Color{1.0F, 0.0F, 0.0F, 1.0F}));
  // Every choice with a target names it; a tap on it scrolls there and flashes the row.
  const Quorvel::ChapterBranchForm::BranchData* branching = nullptr;
  for (const auto& data : graph->Chats())
    if (!data.Selects.empty() && data.Selects.front().second) branching = &data;
  ASSERT_NE(branching, nullptr) << "a sample chapter has choices";
  const int target = branching->Selects.front().second->ChatId;
  branching->Item->OnSelectClick(0);
  const auto* background = [&] {
    for (const auto* data : graph->Shown())
      if (data->ChatData->Id() == target) return data->Item->object().getComponent<platform::scene::Graphic>();
    return static_cast<platform::scene::Graphic*>(nullptr);
  }();
  ASSERT_NE(background, nullptr);
  EXPECT_NEAR(background->color.g, 0.92F, 0.01F) << "the target row flashes yellow";
  graph->Content()->rect().anchoredPosition.y = 0.0F;
  const debug_test::Shot picture = world.Capture("branch_graph.png", 60);
  ASSERT_TRUE(picture.picture);
  // The lines in the right margin: the choice lines' green-blue drawn beside the rows.
  EXPECT_GT(picture.Near({560.0F, 200.0F, 170.0F, 1100.0F}, 41, 140, 122, 30) + picture.Near({560.0F, 200.0F, 170.0F, 1100.0F}, 89, 89, 107, 30), 0.001);
  // Both choices of the chapter go on with the row after them (they carry no jump): no loop.
  EXPECT_EQ(target, branching->ChatData->Id() + 1);
  EXPECT_FALSE(branching->Selects.front().second->EndlessLoop);

  // Filters: All off and every filter off shows nothing; the choice filter shows the branching
  // rows only; without All the jump-only switch stays on.
  platform::widgets::Toggle* all = graph->ToggleOf("AllToggle");
  graph->ToggleOf("NoJumpToggle")->setIsOn(true);
  all->setIsOn(false);
  for (const char* name : {"EndToggle", "ChoiceToggle", "PreChoiceToggle", "FollowIdToggle", "SearchChoiceToggle", "SkipIdToggle"})
    graph->ToggleOf(name)->setIsOn(false);
  world.harness.RunFrames(2);
  EXPECT_TRUE(graph->Shown().empty());
  graph->ToggleOf("NoJumpToggle")->setIsOn(false);
  EXPECT_TRUE(graph->ToggleOf("NoJumpToggle")->isOn());
  graph->ToggleOf("ChoiceToggle")->setIsOn(true);
  world.harness.RunFrames(2);
  ASSERT_FALSE(graph->Shown().empty());
  for (const auto* data : graph->Shown()) EXPECT_GE(data->ChatData->ChoiceId, 1);
  // A jump to a row the filter hides does nothing.
  const float before = graph->Content()->rect().anchoredPosition.y;
  graph->JumpNextChat(last.ChatData->Id());
  EXPECT_EQ(graph->Content()->rect().anchoredPosition.y, before);
  // The next chapter of the chooser.
  all->setIsOn(true);
  ASSERT_TRUE(world.Tap("Top/NextChapter", graph));
  EXPECT_EQ(graph->SelectedIndex(), 1);
  EXPECT_EQ(book_entry_test::TextAt(graph->object(), "Top/Chapter"), "2002");
}

}  // namespace
