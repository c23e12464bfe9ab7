// Every form of the form table and every item of the item table, opened in the assembled reader
// against the local server: each finds every layout object its code asks for by path. A lookup
// that finds nothing is recorded (platform/scene/Lookup.h) and fails here with the place in the
// code that asked and the form that was open; a chapter read to its end does the same for the
// reading forms in their states. Then the two pictures where a miss showed: the
// wheel's bonus bar part way to its prize, and the invitation's help tip beside its button.
// Set QUORVEL_KEEP_SCREENSHOTS=DIR to keep the pictures.
#include "wheel/WheelWorld.h"

#include "home/MainForm.h"
#include "ui/FormWidgets.h"

#include "platform/scene/Canvas.h"
#include "platform/scene/Lookup.h"
#include "platform/widgets/Slider.h"

#include <fstream>
#include <set>
#include <sstream>

namespace {

using chapterend_test::Shot;
using platform::scene::LookupMisses;
using platform::scene::SceneObject;
using Quorvel::UIFormId;
using wheel_test::WheelWorld;

struct FormRow {
  int id = 0;
  std::string asset;
};

// The rows of the package's form table.
std::vector<FormRow> FormTable() {
  std::vector<FormRow> rows;
  std::ifstream in(startup_test::sourceDir() / "assets" / "datatables" / "UIForm.txt");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
    if (fields.size() < 4 || fields[1].empty()) continue;
    rows.push_back({std::stoi(fields[1]), fields[3]});
  }
  return rows;
}

// Every miss since the last call fails the test, said with what was on screen.
void ExpectNoMisses(const std::string& during) {
  for (const auto& miss : LookupMisses::Take()) ADD_FAILURE() << during << ": " << miss.Text();
}

std::set<int> OpenSerials() {
  std::set<int> serials;
  for (platform::UIForm* form : Quorvel::GameEntry::UI()->getAllLoadedUIForms()) serials.insert(form->serialId());
  for (int loading : Quorvel::GameEntry::UI()->getAllLoadingUIFormSerialIds()) serials.insert(loading);
  return serials;
}

// Closes every form that was not open before, those still loading too.
void CloseAllBut(const std::set<int>& keep) {
  platform::UIComponent* ui = Quorvel::GameEntry::UI();
  for (int loading : ui->getAllLoadingUIFormSerialIds())
    if (!keep.contains(loading)) ui->closeUIForm(loading);
  for (platform::UIForm* form : ui->getAllLoadedUIForms())
    if (!keep.contains(form->serialId())) ui->closeUIForm(*form);
}

TEST(EveryFormScreenTest, TheHomePagesAndEveryFormOfTheTableFindWhatTheirCodeAsksFor) {
  const LookupMisses::Recording recording;
  WheelWorld world;
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  world.harness.RunFrames(60);
  ExpectNoMisses("starting and the home screen");
  // Every page of the home screen's tabs, with the items they show.
  Quorvel::MainForm* home = Quorvel::MainForm::Instance();
  ASSERT_NE(home, nullptr);
  for (Quorvel::HomePageType page : {Quorvel::HomePageType::DiscoverItem, Quorvel::HomePageType::SingleDiscover,
                                     Quorvel::HomePageType::Share, Quorvel::HomePageType::CategoryItem,
                                     Quorvel::HomePageType::MessageItem, Quorvel::HomePageType::Reward,
                                     Quorvel::HomePageType::ProfileItem, Quorvel::HomePageType::DiscoverItem}) {
    home->Host()->OpenPage(page, {});
    world.harness.RunFrames(90);
    ExpectNoMisses("home page " + std::to_string(static_cast<int>(page)));
  }
  // Every form of the table, opened with no parameter as a link or a slip of the code would, and
  // closed again with whatever it opened.
  const std::vector<FormRow> table = FormTable();
  ASSERT_GT(table.size(), 100U);
  for (const FormRow& row : table) {
    if (row.asset == "MainForm") continue;
    SCOPED_TRACE(row.asset);
    const std::set<int> before = OpenSerials();
    const auto serial = Quorvel::UIExtension::OpenUIForm(Quorvel::GameEntry::UI(), row.id);
    if (serial) world.harness.RunUntil([&] { return Quorvel::GameEntry::UI()->getUIForm(*serial) != nullptr; }, 300);
    world.harness.RunFrames(40);
    ExpectNoMisses(row.asset + " (" + std::to_string(row.id) + ")");
    CloseAllBut(before);
    world.harness.RunFrames(10);
    ExpectNoMisses("closing " + row.asset);
    if (world.harness.Current() != "ProcedureMenu") {
      ADD_FAILURE() << row.asset << " left the home screen for " << world.harness.Current();
      ASSERT_TRUE(world.WaitForHome());
    }
  }
}

// Forms that are no dialogs: each stands in place from its first frame (no panel rising or fading
// in) and a tap on its shade leaves it open.
TEST(EveryFormScreenTest, TheFormsThatAreNoDialogsOpenInPlaceAndATapOnTheirShadeLeavesThemOpen) {
  WheelWorld world;
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  world.harness.RunFrames(30);
  for (UIFormId id : {UIFormId::TicketEmptyForm, UIFormId::SelectLanguageUIForm, UIFormId::SelectCharacterForm,
                      UIFormId::LoginAgreementForm, UIFormId::DiamondCardForm, UIFormId::DiamondCardDailyClaimForm}) {
    SCOPED_TRACE(static_cast<int>(id));
    const std::set<int> before = OpenSerials();
    // The out-of-tickets form is asked for more tickets than the player holds, or it closes at once.
    const platform::UserData data = id == UIFormId::TicketEmptyForm ? platform::UserData(999) : platform::UserData();
    const auto serial = Quorvel::UIExtension::OpenUIForm(Quorvel::GameEntry::UI(), id, data);
    ASSERT_TRUE(serial.has_value());
    Quorvel::GuiForm* form = nullptr;
    ASSERT_TRUE(world.harness.RunUntil([&] { return (form = Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), id)) != nullptr; }, 300));
    world.harness.RunFrames(1);
    SceneObject* panel = form->object().find("Panel", platform::scene::mayMiss);
    const platform::scene::Vec2 first = panel != nullptr ? panel->rect().anchoredPosition : platform::scene::Vec2{};
    const auto* group = panel != nullptr ? panel->getComponent<platform::scene::CanvasGroup>() : nullptr;
    if (group != nullptr) {
      EXPECT_EQ(group->alpha, 1.0F) << "the panel fades in";
    }
    world.harness.RunFrames(40);
    if (panel != nullptr) {
      EXPECT_EQ(panel->rect().anchoredPosition, first) << "the panel rises into place";
    }
    if (SceneObject* shade = form->object().find("Bg", platform::scene::mayMiss); shade != nullptr && shade->activeInHierarchy()) {
      const platform::scene::Rect r = shade->rect().worldRect();
      std::string landed;
      ASSERT_TRUE(world.harness.Tap({r.x + 12.0F, r.yMax() - 12.0F}, shade, &landed)) << landed;
      world.harness.RunFrames(20);
      EXPECT_EQ(Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), id), form) << "a tap on the shade closed it";
    }
    CloseAllBut(before);
    world.harness.RunFrames(10);
  }
}

TEST(EveryFormScreenTest, TheReadingFormsFindWhatTheirCodeAsksForThroughAChapterAndThePagesAfterIt) {
  const LookupMisses::Recording recording;
  WheelWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(2);
  ASSERT_TRUE(world.EnterChapter(2, 2002));
  ExpectNoMisses("entering a chapter");
  ASSERT_TRUE(world.ReadToPage(UIFormId::ChapterEndForm)) << world.harness.LogText();
  world.harness.RunFrames(40);
  ExpectNoMisses("reading a chapter to its reward");
  world.Page<Quorvel::ChapterEndForm>(UIFormId::ChapterEndForm)->OnClaimRewardsClick();
  ASSERT_TRUE(world.ReadToPage(UIFormId::NextChapterForm)) << world.harness.LogText();
  world.harness.RunFrames(40);
  ExpectNoMisses("the pages after the chapter");
  EXPECT_TRUE(world.Page<Quorvel::NextChapterForm>(UIFormId::NextChapterForm)->Return());
  ASSERT_TRUE(world.WaitForHome());
  ExpectNoMisses("back home");
}

TEST(EveryFormScreenTest, TheWheelsBonusBarMovesWithTheDiamondSpins) {
  const LookupMisses::Recording recording;
  WheelWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.SetServerBalances(1000, 0);
  Quorvel::FortuneWheelForm* wheel = world.OpenWheel(false);
  ASSERT_NE(wheel, nullptr) << world.harness.LogText();
  SceneObject& form = wheel->object();
  for (int spin = 0; spin < 3; ++spin) {
    ASSERT_TRUE(world.Tap(form, "Bottom/PlayButton"));
    ASSERT_TRUE(world.harness.RunUntil([&] { return world.Rewards() != nullptr; }, 3000));
    world.harness.RunFrames(20);
    world.Rewards()->OnClaimClick();
    ASSERT_TRUE(world.harness.RunUntil([&] { return world.Rewards() == nullptr; }));
  }
  world.harness.RunFrames(30);
  SceneObject* bar = Quorvel::FormWidgets::FindObject(form, "Bottom/Bonus/Bar/Slider");
  ASSERT_NE(bar, nullptr);
  auto* slider = bar->getComponent<platform::widgets::Slider>();
  ASSERT_NE(slider, nullptr);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.3F) << "3 of 10 spins";
  EXPECT_EQ(Quorvel::FormWidgets::FindLabel(form, "Bottom/Bonus/Count")->GetText(), "3");
  const Shot shot(world.harness, "wheel_bonus_3_of_10");
  // The bar's gold fill reaches about a third of the way.
  SceneObject* fill = bar->findDeep("Fill");
  ASSERT_NE(fill, nullptr);
  EXPECT_NEAR(fill->rect().worldRect().width / bar->rect().worldRect().width, 0.3F, 0.02F);
  EXPECT_GT(shot.Near(*fill, form, 0xFFCC4D, 40), 100U) << "the gold part shows";
  ExpectNoMisses("the wheel after three spins");
}

TEST(EveryFormScreenTest, TheInvitationsHelpTipOpensBesideItsButtonWithItsText) {
  const LookupMisses::Recording recording;
  WheelWorld world;
  ASSERT_TRUE(world.StartAtHome());
  ASSERT_TRUE(Quorvel::InviteFriendsForm::Open().has_value());
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Invite() != nullptr && world.Invite()->Manager().Loaded(); }));
  world.harness.RunFrames(30);
  SceneObject& form = world.Invite()->object();
  SceneObject* question = Quorvel::FormWidgets::FindObject(form, "Share/Pages/Content/Invite/Code/Question");
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(world.Tap(*question));
  world.harness.RunFrames(10);
  SceneObject* tip = Quorvel::FormWidgets::FindObject(form, "Share/Tip");
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->activeInHierarchy());
  Quorvel::ILabelWidget* text = Quorvel::FormWidgets::FindLabel(form, "Share/Tip/Panel/Text");
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE(text->GetText().empty()) << "the tip has its text";
  {
    // The bubble is as tall as its text wraps to: every character of the tip shows.
    const std::string tipText = text->GetText();
    const platform::scene::Rect box = Quorvel::FormWidgets::FindObject(form, "Share/Tip/Panel/Text")->rect().rect();
    int codePoints = 0;
    for (const char c : tipText) codePoints += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
    EXPECT_EQ(text->VisibleCharacterCount(tipText, box.width, box.height), codePoints) << tipText;
  }
  // The panel stands beside the button that opened it, inside the screen.
  const platform::scene::Rect panel = Quorvel::FormWidgets::FindObject(form, "Share/Tip/Panel")->rect().worldRect();
  const platform::scene::Rect button = question->rect().worldRect();
  const platform::scene::Rect screen = form.rect().worldRect();
  EXPECT_LT(std::abs(panel.center().y - button.center().y), panel.height / 2 + button.height) << "beside its button";
  EXPECT_GE(panel.x, screen.x - 0.5F);
  EXPECT_LE(panel.xMax(), screen.xMax() + 0.5F);
  const Shot shot(world.harness, "invite_help_tip");
  EXPECT_GT(shot.Colours(*Quorvel::FormWidgets::FindObject(form, "Share/Tip/Panel/Text"), form), 2U) << "the text is drawn";
  // A tap on the dim closes it.
  ASSERT_TRUE(world.Tap(*tip));
  world.harness.RunFrames(5);
  EXPECT_FALSE(tip->activeInHierarchy());
  ExpectNoMisses("the invitation's help tip");
}

}  // namespace
