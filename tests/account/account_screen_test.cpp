// What the account pages of the side menu draw in the assembled reader against the local server,
// reached as a person reaches them: the top bar's settings button opens the menu, its rows open
// FAQ, about, the gift-code form and feedback; the profile tab's edit button opens profile
// editing, whose country row opens the country list. Screenshots go to $QUORVEL_HOME_SHOTS when
// it is set.
#include "account/AccountWorld.h"

#include "account/AboutUIForm.h"
#if QUORVEL_DEBUG_TOOLS
#include "debug/DebugWindowPages.h"  // the debugger window's pages exist in debuggable builds
#endif
#include "account/CDKEYForm.h"
#include "services/CommonRewardsForm.h"
#include "ui/RewardClaimAnimationForm.h"
#include "player/BagComponent.h"
#include "account/EditProfileUIForm.h"
#include "ui/FreeFlowLayout.h"
#include "account/FAQForm.h"
#include "ui/LoopScrollRect.h"
#include "account/FeedbackUIForm.h"
#include "home/CommonSelectForm.h"
#include "home/ProfileContent.h"
#include "home/SelectAvatarUIForm.h"
#include "player/PlayerComponent.h"
#include "server/Store.h"
#include "shell/NativeBridgeComponent.h"

#include "platform/core/Clipboard.h"
#include "platform/core/Log.h"
#include "platform/framework/Debugger.h"
#include "platform/input/EventSystem.h"
#include "platform/scene/Image.h"
#include "platform/widgets/InputField.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>

namespace {

using account_test::AccountWorld;
using account_test::OpenedForm;
using platform::scene::SceneObject;
using Quorvel::GameEntry;
using Quorvel::UIFormId;

std::string Text(const SceneObject& root, const std::string& path) { return home_test::TextOf(root, path.c_str()); }

// Counts the colours of the screenshot inside the object's world rectangle and wants strictly more
// than the given number: with 2, a plain background with one flat text colour fails and a third
// shade is needed. The rectangle is read now while the picture was taken earlier, so the object
// must not have moved in between. A failure is recorded, but the test goes on.
void ExpectDrawn(const platform::scene::Texture& shot, const SceneObject& object, std::size_t colours, const char* what) {
  EXPECT_GT(home_test::HomeWorld::ColoursIn(shot, object.rect().worldRect()), colours) << what << " at " << object.path();
}

// GoogleTest builds a new fixture object for each test, so each one starts its own world and its
// own player, and nothing done in one test is seen by the next.
class AccountScreen : public ::testing::Test {
 protected:
  // A fatal failure in here keeps the test body from running, so the tests can use the player and
  // its id without checking them again. Both are available only after the start has reached the
  // home screen.
  void SetUp() override {
    ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
    player = GameEntry::Player();
    ASSERT_NE(player, nullptr);
    me = player->ServerUserID();
  }
  // Copies the row out of the transaction, so the result stays valid after it ends. A missing row
  // gives a default player instead of an error, and the mistake then shows up as a failed
  // comparison at the caller.
  server::store::Player ServerPlayer() {
    std::optional<server::store::Player> row;
    world.Harness().Server()->withTransaction([&](server::Database& db) { row = server::store::loadPlayer(db, me); });
    return row.value_or(server::store::Player{});
  }
  AccountWorld world;
  Quorvel::PlayerComponent* player = nullptr;
  int me = 0;
};

TEST_F(AccountScreen, TheSideMenuOpensItsPagesAndClosesBySwipeOrTap) {
  ASSERT_TRUE(world.OpenMenu()) << world.Harness().LogText();
  world.Harness().RunFrames(10);
  auto shot = world.Shot("side_menu");
  ASSERT_NE(shot, nullptr);
  Quorvel::HomeSettingsUIForm* menu = world.Menu();
  const SceneObject& root = menu->object();
  for (const char* row : {"Messages", "Bag", "Language", "FAQ", "Feedback", "About", "Settings", "GiftCode"}) {
    // Adds the row's name to any failure reported in this round, including those raised inside
    // ExpectDrawn.
    SCOPED_TRACE(row);
    const SceneObject* item = root.find(std::string("Content/List/Content/") + row);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->activeInHierarchy());
    ExpectDrawn(*shot, *item->find("Item/Icon"), 8, "the row's icon");
    ExpectDrawn(*shot, *item->find("Item/Text"), 2, "the row's name");
  }
  Quorvel::IImageWidget* flag = Quorvel::FormWidgets::FindImage(menu->object(), "Content/List/Content/Language/Item/Flag");
  ASSERT_NE(flag, nullptr);
  EXPECT_EQ(flag->GetSprite(), "Assets/GameMain/Sprites/Account/lang_en") << "the picture of the English interface";
  ExpectDrawn(*shot, *root.find("Content/List/Content/Language/Item/Flag"), 4, "the language badge");
  // The home screen shows dimmed to the right of the panel.
  const auto* mask = root.find("Mask")->getComponent<platform::scene::Image>();
  EXPECT_GT(mask->color.a, 0.4F);

  // A drag up or down in the list is the list's own: the panel stays where it is.
  const platform::scene::Vec2 start = root.find("Content/List/Content/About")->rect().worldRect().center();
  // The movement is 200 up or down against 20 to the left, so the smaller sideways part must not
  // be taken for a closing swipe. The position is read right after the drag and again thirty
  // frames later, which would show both a panel that followed the finger and one that slid away
  // afterwards.
  world.Drag(start, {start.x - 20.0F, start.y + 200.0F});
  EXPECT_EQ(root.find("Content")->rect().anchoredPosition.x, 0.0F);
  world.Harness().RunFrames(30);
  ASSERT_NE(world.Menu(), nullptr);
  EXPECT_EQ(root.find("Content")->rect().anchoredPosition.x, 0.0F);
  // A short swipe to the left springs back; a long one closes the menu.
  world.Drag(start, {start.x - 60.0F, start.y});
  // The frames let the spring finish, as the position below is compared with exactly zero. A swipe
  // of 60 leaves the menu open and one of 300 closes it, so the limit lies between the two.
  world.Harness().RunFrames(30);
  ASSERT_NE(world.Menu(), nullptr);
  EXPECT_EQ(root.find("Content")->rect().anchoredPosition.x, 0.0F);
  world.Drag(start, {start.x - 300.0F, start.y});
  // From here on menu and root belong to the closed menu. The part below opens it again and asks
  // the world for it.
  ASSERT_TRUE(world.Settle([&] { return world.Menu() == nullptr; }, 120));

  // A tap on the dimmed home screen closes it too.
  ASSERT_TRUE(world.OpenMenu());
  ASSERT_TRUE(world.TapAt({700.0F, 800.0F}));
  ASSERT_TRUE(world.Settle([&] { return world.Menu() == nullptr; }, 120));
}

TEST_F(AccountScreen, FaqAboutAndGiftCodeFromTheMenu) {
  // ---- FAQ ----
  ASSERT_TRUE(world.OpenMenu());
  ASSERT_TRUE(world.TapMenuRow("FAQ"));
  Quorvel::FAQForm* faq = nullptr;
  // Waits for all five questions and not just for the form, since the cells are then used by
  // position.
  ASSERT_TRUE(world.Settle([&] {
    faq = OpenedForm<Quorvel::FAQForm>(UIFormId::FAQForm);
    return faq != nullptr && social_test::ShownRows<Quorvel::FAQItem>(faq->List()).size() == 5;
  }));
  world.Harness().RunFrames(10);
  auto shot = world.Shot("faq");
  const auto cells = social_test::ShownRows<Quorvel::FAQItem>(faq->List());
  EXPECT_EQ(Text(cells.front()->object(), "Title"), Quorvel::UILocalization::GetText("FAQ.Title1"));
  for (const Quorvel::FAQItem* cell : cells) ExpectDrawn(*shot, *cell->object().find("Title"), 2, "a question");
  ASSERT_TRUE(world.Tap(cells[1]->object()));
  world.Harness().RunFrames(30);
  EXPECT_TRUE(faq->IsItemShow());
  EXPECT_EQ(faq->object().find("Detail/Card")->rect().sizeDelta.y, Quorvel::FAQForm::CardHeight);
  // Cells are counted from zero and the text keys from one: the first cell shows FAQ.Title1, so
  // tapping cells[1] must unfold FAQ.Desc2.
  EXPECT_EQ(Text(faq->object(), "Detail/Card/Description"), Quorvel::UILocalization::GetText("FAQ.Desc2"));
  shot = world.Shot("faq_answer");
  ExpectDrawn(*shot, *faq->object().find("Detail/Card/Description"), 2, "the answer");
  // The back key folds the card and leaves the page open.
  world.Harness().Reader().Input()->pressBackKey();
  // Folding and unfolding take several frames, so the state is read after thirty of them. The back
  // key has to be used up by the open card, or the page itself would close.
  world.Harness().RunFrames(30);
  EXPECT_FALSE(faq->IsItemShow());
  EXPECT_NE(OpenedForm<Quorvel::FAQForm>(UIFormId::FAQForm), nullptr);
  // Leaving the page uncovers the menu, which is still open beneath it. That is why the next rows
  // are tapped without opening the menu again.
  ASSERT_TRUE(world.Tap(*faq->object().find("Top/Back")));

  // ---- about ----
  ASSERT_TRUE(world.TapMenuRow("About"));
  Quorvel::AboutUIForm* about = nullptr;
  ASSERT_TRUE(world.Settle([&] { return (about = OpenedForm<Quorvel::AboutUIForm>(UIFormId::AboutUIForm)) != nullptr; }));
  world.Harness().RunFrames(20);
  shot = world.Shot("about");
  EXPECT_EQ(Text(about->object(), "Body/UserId/Value"), std::to_string(me));
  // With a start position of 0, rfind can match at the beginning only, so this is a test for the
  // prefix. The number after it is not checked.
  EXPECT_EQ(Text(about->object(), "Body/Version").rfind("Version ", 0), 0U);
  EXPECT_EQ(Text(about->object(), "Body/Support/Value"), "support@quorvel.example");
  EXPECT_TRUE(about->object().find("Body/DeleteAccount")->activeInHierarchy()) << "offered off Android";
  for (const char* path : {"Body/Logo", "Body/Version", "Body/UserId/Value", "Body/Community/Value", "Body/DeleteAccount"})
    ExpectDrawn(*shot, *about->object().find(path), 2, path);
  ASSERT_TRUE(world.Tap(*about->object().find("Top/Back")));

  // ---- the gift code ----
  ASSERT_TRUE(world.TapMenuRow("GiftCode"));
  Quorvel::CDKEYForm* gift = nullptr;
  ASSERT_TRUE(world.Settle([&] { return (gift = OpenedForm<Quorvel::CDKEYForm>(UIFormId::CDKEYForm)) != nullptr; }));
  // A long press with something on the clipboard brings the paste bubble up under the finger;
  // pasting fills the field.
  platform::clipboard().setText("WELC");
  // The point lies 120 to the right of the field's centre, so the position check below can tell a
  // bubble placed at the finger from one placed in the middle of the field.
  const platform::scene::Vec2 press = gift->object().find("Panel/Input")->rect().worldRect().center() + platform::scene::Vec2{120, 0};
  platform::input::EventSystem* input = world.Harness().Reader().Input();
  input->touchDown(0, press);
  // The wait is limited by real time, not by a number of frames: the finger stays down until the
  // bubble shows or three seconds have passed.
  const auto pressed = std::chrono::steady_clock::now();
  while (!gift->PasteBubble()->activeInHierarchy() && std::chrono::steady_clock::now() - pressed < std::chrono::seconds(3))
    world.Harness().RunFrames(1);
  // The finger is lifted only after the wait, and the bubble must still be there two frames later,
  // because the paste is a separate tap on it.
  input->touchUp(0, press);
  world.Harness().RunFrames(2);
  ASSERT_TRUE(gift->PasteBubble()->activeInHierarchy()) << "the long press shows the bubble";
  // The bubble's local origin turned into world coordinates is the point it is anchored at, and it
  // must lie within one unit of the finger.
  const platform::scene::Vec2 pivot = gift->PasteBubble()->rect().localToWorld().apply({0, 0});
  EXPECT_NEAR(pivot.x, press.x, 1.0F);
  EXPECT_NEAR(pivot.y, press.y, 1.0F);
  ASSERT_TRUE(world.Tap(*gift->PasteBubble()));
  EXPECT_FALSE(gift->PasteBubble()->activeInHierarchy());
  EXPECT_EQ(gift->Field()->text(), "WELC");
  // Four characters in the field are not enough to enable the exchange, while the full code set on
  // the next line is.
  EXPECT_FALSE(gift->ExchangeEnabled());
  gift->Field()->setText("WELCOME2026");
  EXPECT_TRUE(gift->ExchangeEnabled());
  world.Harness().RunFrames(10);
  shot = world.Shot("gift_code");
  ExpectDrawn(*shot, *gift->object().find("Panel/Input"), 4, "the typed code");
  ExpectDrawn(*shot, *gift->object().find("Panel/Exchange"), 8, "the exchange button");
  // Read before the exchange, because the server adds the diamonds as soon as the code is
  // accepted, before anything is claimed in the pop-up.
  const int diamonds = ServerPlayer().diamonds;
  ASSERT_TRUE(world.Tap(*gift->object().find("Panel/Exchange")));
  // The code's rewards come in the shared rewards pop-up, one cell each with its icon.
  const auto popup = [] {
    return OpenedForm<Quorvel::CommonRewardsForm>(UIFormId::CommonRewardsForm);
  };
  // An open pop-up is not enough: it must hold three cells, and the icon of each must be active.
  // Otherwise the screenshot could be taken with icons still missing.
  ASSERT_TRUE(world.Settle([&] {
    if (popup() == nullptr || popup()->ActiveRewardItems().size() != 3) return false;
    for (const Quorvel::CommonRewardItem* cell : popup()->ActiveRewardItems())
      if (!cell->object().find("Icon")->activeSelf()) return false;
    return true;
  })) << world.Harness().LogText();
  world.Harness().RunFrames(30);
  shot = world.Shot("gift_code_rewards");
  // Each pair is an id and an amount, and the cells follow the same order. The claim below
  // confirms what they stand for: 1002 raises the diamonds by 50, 1001 the stars by 10, and 20001
  // adds one entry to the bag.
  EXPECT_EQ(gift->ShownRewards(), (std::vector<std::pair<int, int>>{{1002, 50}, {1001, 10}, {20001, 1}}));
  const std::vector<Quorvel::CommonRewardItem*> rewardCells = popup()->ActiveRewardItems();
  const char* counts[] = {"x50", "x10", "x1"};
  for (std::size_t i = 0; i < rewardCells.size(); ++i) {
    EXPECT_EQ(rewardCells[i]->RewardId(), gift->ShownRewards()[i].first);
    EXPECT_EQ(Text(rewardCells[i]->object(), "Count"), counts[i]);
    ExpectDrawn(*shot, *rewardCells[i]->object().find("Icon"), 8, "a reward icon");
  }
  EXPECT_EQ(ServerPlayer().diamonds, diamonds + 50) << "the server credits the code at once";
  // These are the reader's own balances, which are separate from the server's row checked above.
  // They rise when the claim button is tapped, so they are noted right before it.
  const int local = player->BagInfoData().Diamond();
  const int stars = player->BagInfoData().Star();
  const std::size_t bagBefore = GameEntry::Bag()->BagShowItems().size();
  ASSERT_TRUE(world.Tap(*popup()->object().find("Panel/ClaimButton")));
  // Taking them credits the balances and the bag, and each reward flies from its cell.
  EXPECT_EQ(player->BagInfoData().Diamond(), local + 50);
  EXPECT_EQ(player->BagInfoData().Star(), stars + 10);
  EXPECT_EQ(GameEntry::Bag()->BagShowItems().size(), bagBefore + 1) << "the reissue card goes to the bag";
  ASSERT_TRUE(world.Settle([] { return OpenedForm<Quorvel::RewardClaimAnimationForm>(UIFormId::RewardClaimAnimationForm) != nullptr; }, 60));
  // Twelve frames bring the icon into its flight without letting it end. A much longer wait would
  // find the animation's form closed, which is why the form is looked up again and asserted before
  // the drawing is checked.
  world.Harness().RunFrames(12);
  shot = world.Shot("gift_code_rewards_fly_in");
  const auto* flyIn = OpenedForm<Quorvel::RewardClaimAnimationForm>(UIFormId::RewardClaimAnimationForm);
  ASSERT_NE(flyIn, nullptr) << "still flying";
  ExpectDrawn(*shot, *flyIn->object().find("RewardContent/RewardImage"), 8, "the flying icon");
  // Claiming also resets the page behind the pop-up: no rewards kept, an empty field, and
  // therefore a disabled button.
  EXPECT_TRUE(gift->ShownRewards().empty());
  EXPECT_TRUE(gift->Field()->text().empty());
  EXPECT_FALSE(gift->ExchangeEnabled());
}

TEST_F(AccountScreen, ProfileEditingAndTheCountryList) {
  // Set before the profile tab is opened, so that the tab and the editing page are shown for a
  // signed-in reader.
  player->SetIsLogin(true);
  ASSERT_TRUE(world.Tap(*world.Form().object().find("TabBar/TabProfile")));
  SceneObject* edit = nullptr;
  ASSERT_TRUE(world.Settle([&] {
    // The cast gives null while another page is the current one, and the content may not have been
    // built yet. In both cases edit stays null and the wait goes on.
    auto* tab = dynamic_cast<Quorvel::ProfileManager*>(world.Form().Host()->CurrentPageObject());
    edit = tab != nullptr && tab->Content() != nullptr ? tab->Content()->object().find("Viewport/Content/Edit") : nullptr;
    return edit != nullptr && edit->activeInHierarchy();
  }));
  world.Harness().RunFrames(10);
  ASSERT_TRUE(world.Tap(*edit));
  Quorvel::EditProfileUIForm* form = nullptr;
  ASSERT_TRUE(world.Settle([&] { return (form = OpenedForm<Quorvel::EditProfileUIForm>(UIFormId::EditProfileUIForm)) != nullptr; }));
  world.Harness().RunFrames(20);
  auto shot = world.Shot("edit_profile");
  const SceneObject& root = form->object();
  EXPECT_EQ(Text(root, "Body/Nickname/Count"), std::to_string(player->PlayerData().Nickname.size()) + "/30");
  // A new guest has no country, and the list below relies on the same state when it expects no
  // tick on any row.
  EXPECT_EQ(Text(root, "Body/Country/Value"), "Not selected");
  // The counters follow their fields, with the input limits.
  ASSERT_NE(form->NameCounter(), nullptr);
  EXPECT_EQ(form->NameCounter()->MaxCount(), 30);
  ASSERT_NE(form->IntroductionCounter(), nullptr);
  EXPECT_EQ(form->IntroductionCounter()->MaxCount(), 200);
  ExpectDrawn(*shot, *root.find("Body/Head"), 12, "the avatar");
  {
    // The introduction field grows with a longer text, up to its row's room; the counter stops
    // at the limit.
    SceneObject& intro = *form->object().find("Body/Introduction/Value");
    auto* field = intro.getComponent<platform::widgets::InputField>();
    ASSERT_NE(field, nullptr);
    const float before = intro.rect().sizeDelta.y;
    // The text is 60 characters over the limit of 200, so it tests both bounds at once: the
    // counter must show 200/200, and the field must not grow past 152.
    field->setText(std::string(260, 'w'));
    world.Harness().RunFrames(2);
    EXPECT_GT(intro.rect().sizeDelta.y, before);
    EXPECT_LE(intro.rect().sizeDelta.y, 152.0F);
    EXPECT_EQ(Text(root, "Body/Introduction/Count"), "200/200");
    // Putting the profile's own text back shows that the field shrinks again as well, and leaves
    // the page unchanged for the country and avatar steps.
    field->setText(player->PlayerData().Introduction);
    world.Harness().RunFrames(2);
    EXPECT_FLOAT_EQ(intro.rect().sizeDelta.y, before);
  }
  // The screenshot dates from before the introduction was stretched. The rows can still be checked
  // against it because the field is back at its old height.
  for (const char* row : {"Body/Nickname", "Body/Country", "Body/School", "Body/Introduction", "Body/Hide/Toggle", "Body/Logout"})
    ExpectDrawn(*shot, *root.find(row), 2, row);

  // ---- the country list ----
  ASSERT_TRUE(world.Tap(*root.find("Body/Country")));
  Quorvel::SelectCountryForm* countries = nullptr;
  ASSERT_TRUE(world.Settle([&] {
    countries = OpenedForm<Quorvel::SelectCountryForm>(UIFormId::SelectCountryForm);
    return countries != nullptr && !social_test::ShownRows<Quorvel::SelectCountryItem>(countries->List()).empty();
  }));
  world.Harness().RunFrames(20);
  shot = world.Shot("country_list");
  Quorvel::LoopScrollRect* list = countries->List();
  auto rows = social_test::ShownRows<Quorvel::SelectCountryItem>(list);
  // The checks below use the rows at index 0 to 3, so a shorter list has to stop the test here.
  ASSERT_GE(rows.size(), 6U);
  EXPECT_EQ(Text(rows[0]->object(), "Name"), "United States");
  EXPECT_TRUE(rows[0]->object().find("Title")->activeSelf());
  EXPECT_EQ(Text(rows[0]->object(), "Title/Text"), Quorvel::UILocalization::GetText("SelectCountry.FrequentlyChosen"));
  // The frequently chosen countries take the first three rows under one heading, so index 3 is the
  // first row of the alphabetical part and carries the heading of its letter.
  EXPECT_EQ(Text(rows[3]->object(), "Name"), "Australia") << "the others by letter after the frequent ones";
  EXPECT_EQ(Text(rows[3]->object(), "Title/Text"), "A");
  for (const auto* row : rows) EXPECT_FALSE(row->object().find("Tick")->activeSelf()) << "no country chosen yet";
  for (int i = 0; i < 4; ++i) ExpectDrawn(*shot, *rows[static_cast<std::size_t>(i)]->object().find("Name"), 2, "a country");
  // Each cell is as tall as its heading makes it, the cells stand edge to edge, and they fill the
  // list down to its bottom edge (the ten countries are more than one view).
  const float viewBottom = list->object().rect().rect().y;
  // Used at three scroll positions. The shown rows are fetched anew each time because scrolling
  // changes them, and a failed ASSERT in here leaves the lambda only, not the test.
  const auto expectEdgeToEdge = [&](const char* when) {
    SCOPED_TRACE(when);
    const auto shown = social_test::ShownRows<Quorvel::SelectCountryItem>(list);
    ASSERT_FALSE(shown.empty());
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const auto bounds = list->GetBounds4Item(shown[i]->Index());
      const bool heading = shown[i]->object().find("Title")->activeSelf();
      // A row is 96 high, and 54 more when it carries a heading, which makes 150. A wrong height
      // would shift all the rows after it.
      EXPECT_NEAR(bounds.size.y, heading ? 150.0F : 96.0F, 0.5F) << Text(shown[i]->object(), "Name");
      if (i > 0) {
        // The y axis points up, so the top edge of a row has to meet the bottom edge of the row
        // before it.
        EXPECT_NEAR(bounds.max().y, list->GetBounds4Item(shown[i - 1]->Index()).min().y, 0.5F);
      }
    }
    // ItemTypeEnd() is one past the last row shown. While it is below the total there are more
    // rows to come, so the last one must reach the view's bottom edge or go beyond it. With the
    // whole list scrolled through, the bottom padding may show, and the check is skipped.
    if (list->ItemTypeEnd() < list->totalCount) {
      EXPECT_LE(list->GetBounds4Item(shown.back()->Index()).min().y, viewBottom) << "a blank band under the rows";
    }
  };
  expectEdgeToEdge("opened");
  // Down the whole list: every country comes by, and the last one rests above the bottom padding.
  std::set<std::string> seen;
  const platform::scene::Rect view = list->object().rect().worldRect();
  for (int drag = 0; drag < 6; ++drag) {
    // The names are collected before each drag, since rows scrolled out of view are no longer
    // among the shown ones. The set ignores a country seen in more than one view.
    for (auto* row : social_test::ShownRows<Quorvel::SelectCountryItem>(list)) seen.insert(Text(row->object(), "Name"));
    // The finger moves from 200 above the bottom edge to 200 below the top edge, which scrolls the
    // list towards its end. The margins keep both points inside the list.
    world.Drag({view.center().x, view.y + 200}, {view.center().x, view.yMax() - 200});
    world.Harness().RunFrames(10);
  }
  // The list must have come to rest before its positions are compared. The names are then
  // collected once more, because the loop stops after a drag without looking at the view it led
  // to.
  world.Harness().RunFrames(120);
  for (auto* row : social_test::ShownRows<Quorvel::SelectCountryItem>(list)) seen.insert(Text(row->object(), "Name"));
  EXPECT_EQ(seen.size(), countries->Items().size()) << "every listed country is reachable";
  ASSERT_EQ(list->ItemTypeEnd(), static_cast<int>(countries->Items().size()));
  expectEdgeToEdge("at the end");
  const auto lastRow = list->GetBounds4Item(list->ItemTypeEnd() - 1);
  // At the very end, the lower edge of the last row must lie 30 above the bottom of the view. The
  // index is the exclusive end less one.
  EXPECT_NEAR(lastRow.min().y, viewBottom + 30.0F, 1.0F) << "the last country rests on the list's bottom padding";
  world.Shot("country_list_end");
  // Back to the top.
  for (int drag = 0; drag < 3; ++drag) world.Drag({view.center().x, view.yMax() - 200}, {view.center().x, view.y + 200});
  world.Harness().RunFrames(120);
  EXPECT_EQ(list->ItemTypeStart(), 0);
  expectEdgeToEdge("back at the top");
  // The cells collected before the scrolling may show other countries by now, so the rows are
  // fetched again before France is looked for by name.
  rows = social_test::ShownRows<Quorvel::SelectCountryItem>(list);
  Quorvel::SelectCountryItem* france = nullptr;
  for (auto* row : rows)
    if (Text(row->object(), "Name") == "France") france = row;
  ASSERT_NE(france, nullptr);
  ASSERT_TRUE(world.Tap(france->object()));
  // The number 5 in the reader's data corresponds to the text "5" in the server's row. The row is
  // read after the wait, when the change has been accepted.
  ASSERT_TRUE(world.Settle([&] { return player->PlayerData().CountryId == 5; })) << world.Harness().LogText();
  EXPECT_EQ(Text(root, "Body/Country/Value"), "France");
  EXPECT_EQ(ServerPlayer().area, "5");
  EXPECT_TRUE(world.Settle([] { return account_test::ToastShowsKey("EditProfile.Success"); }, 60));

  // ---- the avatar chooser, reached from here ----
  ASSERT_TRUE(world.Tap(*root.find("Body/Head")));
  Quorvel::SelectAvatarUIForm* avatars = nullptr;
  ASSERT_TRUE(world.Settle([&] { return (avatars = OpenedForm<Quorvel::SelectAvatarUIForm>(UIFormId::SelectAvatarUIForm)) != nullptr; }));
  world.Harness().RunFrames(5);
  // The second avatar is the one tapped, so at least two have to be listed.
  ASSERT_GE(avatars->Items().size(), 2U);
  ASSERT_TRUE(world.Tap(avatars->Items()[1]->object()));
  ASSERT_TRUE(world.Tap(*avatars->object().find("Save")));
  // The chooser gives the id as a number, while the player's data and the server's row hold text,
  // hence the conversion before comparing.
  const std::string chosen = std::to_string(avatars->Items()[1]->AvatarId());
  ASSERT_TRUE(world.Settle([&] { return player->PlayerData().AvatarId == chosen; })) << world.Harness().LogText();
  EXPECT_EQ(ServerPlayer().avatar, chosen);
  world.Harness().RunFrames(20);
  world.Shot("edit_profile_new_avatar");
}

TEST_F(AccountScreen, FeedbackWithTwoPicturesFromThePhotoFolder) {
  ASSERT_TRUE(world.OpenMenu());
  ASSERT_TRUE(world.TapMenuRow("Feedback"));
  Quorvel::FeedbackUIForm* form = nullptr;
  ASSERT_TRUE(world.Settle([&] {
    form = OpenedForm<Quorvel::FeedbackUIForm>(UIFormId::FeedbackUIForm);
    return form != nullptr && form->Questions() != nullptr;
  }));
  const SceneObject& root = form->object();
  // The button looks disabled while the type and the text are missing. It is looked at again once
  // both are filled in.
  EXPECT_TRUE(form->SubmitLooksDisabled());
  // The type from the sheet.
  ASSERT_TRUE(world.Tap(*root.find("Body/Type")));
  world.Harness().RunFrames(30);
  ASSERT_EQ(form->TypePanel()->ShownRows(), form->Questions()->size());
  ASSERT_TRUE(world.Tap(*form->TypePanel()->Row(2)));
  world.Harness().RunFrames(30);
  // The third row of the panel must choose the third question: both are indexed by 2, so the panel
  // has to keep the order of Questions().
  EXPECT_EQ(form->CurrentQuestionId(), (*form->Questions())[2].question_id());
  EXPECT_EQ(Text(root, "Body/Type/Value/Text"), (*form->Questions())[2].question_name()) << "the type field names the choice";
  EXPECT_FALSE(root.find("TypePanel")->activeSelf());
  // The text through the phone's input dialog.
  ASSERT_TRUE(world.Tap(*root.find("Body/Details")));
  ASSERT_TRUE(world.Type("The reader froze after the second chapter."));
  // The text reaches the form some frames after it was typed, so the button and the counter are
  // checked once the field shows it. The sentence has 42 characters, which gives 42/300.
  ASSERT_TRUE(world.Settle([&] { return Text(root, "Body/Details/Value/Text") == "The reader froze after the second chapter."; }, 200));
  EXPECT_FALSE(form->SubmitLooksDisabled());
  EXPECT_EQ(Text(root, "Body/Details/Count"), "42/300") << "the counter follows the field";
  // Two pictures from the album.
  const auto first = account_test::PutPhoto("beach.png", 480, 640, 20, 1);
  // Opens the sheet and taps its second row, the album. It returns a bool because GoogleTest's
  // ASSERT macros work only in functions returning void, so the callers assert the result. A true
  // result means that the tap was made, not that the picture has arrived, and the callers wait for
  // that separately.
  auto pick = [&] {
    if (!world.Tap(*const_cast<SceneObject&>(root).find("Body/Images/Add"))) return false;
    Quorvel::CommonSelectForm* sheet = nullptr;
    if (!world.Settle([&] { return (sheet = social_test::Sheet()) != nullptr && sheet->ShownRows().size() == 2; }, 200)) return false;
    return world.Tap(*sheet->ShownRows()[1]);
  };
  ASSERT_TRUE(pick());
  ASSERT_TRUE(world.Settle([&] { return form->Images().size() == 1; }, 300)) << world.Harness().LogText();
  // The second file is written after the first picture has arrived. A pick does not name a file,
  // so this order settles which picture comes first and which second.
  const auto second = account_test::PutPhoto("city.png", 1200, 900, 140, 2);
  ASSERT_TRUE(pick());
  ASSERT_TRUE(world.Settle([&] { return form->Images().size() == 2; }, 300)) << world.Harness().LogText();
  EXPECT_EQ(form->Images()[0]->Texture()->width, 480) << "a picture with a side of 500 or less keeps its size";
  // The shorter side is brought down to 500 and the other follows in proportion: 1200 times 500
  // divided by 900 is 666.67, cut to 666. The first picture has a side of 480, below the limit,
  // and stays as it is.
  EXPECT_EQ(form->Images()[1]->Texture()->width, 666);
  EXPECT_EQ(form->Images()[1]->Texture()->height, 500);
  EXPECT_TRUE(std::filesystem::exists(first)) << "the album keeps its pictures";
  EXPECT_TRUE(std::filesystem::exists(second));
  world.Harness().RunFrames(20);
  auto shot = world.Shot("feedback_two_pictures");
  for (const Quorvel::FeedbackLoadImageItem* item : form->Images()) ExpectDrawn(*shot, item->object(), 40, "a thumbnail");
  // Images() keeps the order of picking, while the row on screen runs the other way: the second
  // picture, at index 1, is the first child.
  EXPECT_EQ(form->Images()[1]->object().siblingIndex(), 0U) << "the newest picture comes first";
  // The same picture again adds nothing.
  ASSERT_TRUE(pick());
  // There is no event to wait for when nothing is to happen, so sixty frames are run to give a
  // wrongly added third picture time to appear.
  world.Harness().RunFrames(60);
  EXPECT_EQ(form->Images().size(), 2U);

  ASSERT_TRUE(world.Tap(*root.find("Submit")));
  ASSERT_TRUE(world.Settle([] { return account_test::ToastShowsKey("Feedback.Ok"); }, 600)) << world.Harness().LogText();
  std::vector<server::store::FeedbackRow> rows;
  world.Harness().Server()->withTransaction([&](server::Database& db) { rows = server::store::feedback(db); });
  ASSERT_EQ(rows.size(), 1U);
  // The stored id is optional, so it is compared with a filled optional. A report stored without
  // its player would fail here.
  EXPECT_EQ(rows[0].playerId, std::optional<std::int64_t>(me));
  EXPECT_EQ(rows[0].content, "The reader froze after the second chapter.");
  EXPECT_EQ(rows[0].screenshots.size(), 2U);
  // The form is looked up by its id again, since the pointer taken at the start says nothing about
  // whether it is still open.
  EXPECT_EQ(OpenedForm<Quorvel::FeedbackUIForm>(UIFormId::FeedbackUIForm), nullptr) << "the form closes after sending";
}


#if QUORVEL_DEBUG_TOOLS
// The fiftieth tap on the about page's support line switches the framework's debugger window of a
// debuggable build: drawn over the page with its frame rate, the log, the system's facts and the
// testers' language page, as wide as the screen less a margin; the next fifty switch it off.
TEST_F(AccountScreen, TheFiftiethTapOnAboutSwitchesTheDebuggerWindowOverTheScreen) {
  ASSERT_TRUE(world.OpenMenu()) << world.Harness().LogText();
  ASSERT_TRUE(world.TapMenuRow("About"));
  Quorvel::AboutUIForm* about = nullptr;
  ASSERT_TRUE(world.Settle([&] { return (about = OpenedForm<Quorvel::AboutUIForm>(UIFormId::AboutUIForm)) != nullptr; }));
  platform::DebuggerComponent* debugger = GameEntry::Debugger();
  ASSERT_NE(debugger, nullptr);
  SceneObject& support = *about->object().find("Body/Support");
  // The first 49 calls go straight to the method, and the last one is a real tap on the support
  // line. This shows that the line leads to the same counter, and that 49 are not yet enough.
  for (int i = 0; i < 49; ++i) about->ShowDebugWin();
  EXPECT_FALSE(debugger->activeWindow());
  ASSERT_TRUE(world.Tap(support));  // the fiftieth, as a finger gives it
  ASSERT_TRUE(debugger->activeWindow());
  // The state is also stored in the settings. After the restarts further down, the window is
  // expected to be on again without any new taps.
  EXPECT_TRUE(GameEntry::Setting()->getBool("IN_APP_DEBUG_MODE", false));
  // The scaled window is as wide as the screen less 100: on a root 1080 wide, its width times the
  // scale would come to 980.
  EXPECT_FLOAT_EQ(debugger->windowScale(), (GameEntry::UI()->rootSize().x - 100.0F) / debugger->windowRect().width);
  platform::log::info("A line for the debugger's console.");
  // The frames give the console time to pick up the line just logged, and the frame rate time to
  // rise above zero.
  world.Harness().RunFrames(60);
  SceneObject* window = debugger->windowObject();
  ASSERT_NE(window, nullptr);
  auto shot = world.Shot("debugger_window");
  EXPECT_GT(debugger->framesPerSecond(), 0.0);
  EXPECT_NE(Text(*window, "Title/Text").find("FPS"), std::string::npos);
  bool logged = false;
  const SceneObject* page = window->find("Page");
  // Each child of the page is asked for its own text through the empty path. It is enough that one
  // of them contains the logged line.
  for (std::size_t i = 0; i < page->childCount(); ++i)
    logged = logged || home_test::TextOf(page->child(i), "").find("A line for the debugger's console.") != std::string::npos;
  EXPECT_TRUE(logged) << "the console shows the log's recent lines";
  ExpectDrawn(*shot, *window->find("Title"), 4, "the title with the frame rate");
  ExpectDrawn(*shot, *window->find("Page"), 4, "the console's lines");
  EXPECT_EQ(debugger->pageNames(), (std::vector<std::string>{"Console", "Information", "Language"}));

  ASSERT_TRUE(world.Tap(*window->find("Tab Information")));
  world.Harness().RunFrames(5);
  EXPECT_EQ(debugger->selectedPage(), "Information");
  shot = world.Shot("debugger_information");
  std::string facts;
  // The page is fetched again through the window after the tab change, because the pointer above
  // was taken while the console was showing.
  const SceneObject* factsPage = debugger->windowObject()->find("Page");
  // The lines are joined into one text, so that a fact may stand on any of them and a failure
  // prints the whole page.
  for (std::size_t i = 0; i < factsPage->childCount(); ++i) facts += home_test::TextOf(factsPage->child(i), "") + "\n";
  for (const char* fact : {"Operating system: ", "Processors: ", "Memory: ", "Frame rate: ", "Window scale: "})
    EXPECT_NE(facts.find(fact), std::string::npos) << fact << " in " << facts;
  ExpectDrawn(*shot, *debugger->windowObject()->find("Page"), 4, "the system's facts");

  // The testers' language page: three buttons in one box; English stores its name and restarts.
  ASSERT_TRUE(world.Tap(*debugger->windowObject()->find("Tab Language")));
  world.Harness().RunFrames(5);
  shot = world.Shot("debugger_language");
  SceneObject* languagePage = debugger->windowObject()->find("Page");
  EXPECT_EQ(Text(*languagePage, "Label1"), "<b>Change Language</b>");
  for (const char* button : {"Box2/Chinese Simplified", "Box2/Chinese Traditional", "Box2/English"}) {
    SCOPED_TRACE(button);
    ASSERT_NE(languagePage->find(button), nullptr);
    EXPECT_FLOAT_EQ(languagePage->find(button)->rect().sizeDelta.y, 30.0F);
    ExpectDrawn(*shot, *languagePage->find(button), 4, button);
  }
  Quorvel::ChangeLanguageDebuggerWindow* language = Quorvel::DebugWindowPages::LanguagePage();
  ASSERT_NE(language, nullptr);
  // The number of sessions shows whether the reader has restarted: it must stay the same after the
  // language call and grow by one at the page's next update.
  const int sessions = world.Harness().Reader().SessionCount();
  SceneObject* english = languagePage->find("Box2/English");
  const platform::scene::Rect at = english->rect().worldRect();
  EXPECT_GT(at.width, 100.0F);
  // Calling the method directly runs no frames, so the state between the request and the restart
  // can be checked: the name is stored and the restart is asked for, but not yet carried out.
  language->ChangeLanguage(platform::Language::English);  // what the button's tap does (the tap itself below)
  EXPECT_EQ(GameEntry::Setting()->getString("Setting.Language", ""), "English");
  EXPECT_TRUE(language->RestartRequested());
  EXPECT_EQ(world.Harness().Reader().SessionCount(), sessions) << "not before the page's next update";
  world.Harness().RunFrames(3);
  EXPECT_EQ(world.Harness().Reader().SessionCount(), sessions + 1) << "the page's next update restarts the reader";
  // The restart begins a new session. What was taken from the old one, such as the page, window
  // and button pointers, is not used again, and the code below goes through GameEntry and the
  // world.
  ASSERT_TRUE(world.Harness().RunUntil([&] { return world.DiscoverReady(); }, 20000, 90.0)) << world.Harness().LogText();
  EXPECT_EQ(GameEntry::Localization()->language(), platform::Language::English);
  // The plugin check of the testers' build goes through the bridge's stand-in once it starts.
  {
    // The capture has to begin before the component is added, or the line it logs on starting
    // could be missed.
    platform::log::Capture log;
    SceneObject& probe = world.Form().object().createChild("POPOP probe");
    probe.addComponent<Quorvel::POPOPTest>();
    // The component does its check when it starts, which needs a frame. The call must then have
    // been recorded exactly once.
    world.Harness().RunFrames(2);
    const auto& calls = GameEntry::NativeBridge()->StaticCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ConnectHostToAndroid.CheckPOPOP"), 1);
    EXPECT_TRUE(log.contains("OK")) << log.text();
    // The probe hangs under the home form, so it is removed again before the next restart is
    // tested.
    probe.destroy();
  }
  // A debugger window left on comes back with the next launch, and its English button restarts
  // the reader when a finger taps it.
  ASSERT_TRUE(GameEntry::Debugger()->activeWindow());
  world.Harness().RunFrames(5);
  ASSERT_TRUE(GameEntry::Debugger()->selectPage("Language"));
  world.Harness().RunFrames(5);
  const int before = world.Harness().Reader().SessionCount();
  ASSERT_TRUE(world.Tap(*GameEntry::Debugger()->windowObject()->find("Page/Box2/English")));
  // The session count is waited for first, since the old session may still report its home page as
  // ready. Waiting for that alone could end before the restart has begun.
  ASSERT_TRUE(world.Harness().RunUntil([&] { return world.Harness().Reader().SessionCount() > before; }, 600));
  ASSERT_TRUE(world.Harness().RunUntil([&] { return world.DiscoverReady(); }, 20000, 90.0)) << world.Harness().LogText();
  // Switched off at the end, so that the window is not left on over the reader.
  GameEntry::Debugger()->setActiveWindow(false);
}
#endif  // QUORVEL_DEBUG_TOOLS


// The home top bar shows the stars the reader has earned beside the diamonds and tickets, follows
// the balance, and its "+" opens the star exchange.
TEST_F(AccountScreen, TheTopBarShowsTheEarnedStarsAndOpensTheStarExchange) {
  SceneObject* star = world.Form().object().find("TopBar/Coins/Star");
  ASSERT_NE(star, nullptr);
  ASSERT_TRUE(star->activeInHierarchy());
  // Changes the reader's own balance without asking the server, so the number in the top bar can
  // only come from following that data. The id 1001 is the stars, as in the gift code's rewards.
  player->BagInfoData().Set(1001, 1250);
  world.Harness().RunFrames(60);  // the count animation
  EXPECT_EQ(Text(*star, "Count"), "1250");
  auto shot = world.Shot("top_bar_stars");
  ExpectDrawn(*shot, *star->find("Icon"), 8, "the star");
  ExpectDrawn(*shot, *star->find("Count"), 2, "the star balance");
  for (const char* other : {"TopBar/Coins/Diamond", "TopBar/Coins/Ticket"}) {
    const platform::scene::Rect a = star->rect().worldRect();
    const platform::scene::Rect b = world.Form().object().find(other)->rect().worldRect();
    // Compares the horizontal extents only: one of the two must end where the other begins or
    // before it. Edges that just touch count as apart.
    EXPECT_TRUE(a.xMax() <= b.x || b.xMax() <= a.x) << other << " does not overlap the stars";
  }
  const platform::scene::Rect title = world.Form().object().find("TopBar/Title")->rect().worldRect();
  EXPECT_LE(title.xMax(), world.Form().object().find("TopBar/Coins")->rect().worldRect().x) << "the title ends before the coins";
  // The tap goes to the whole star entry and not to a part of it, and that is enough to open the
  // exchange.
  ASSERT_TRUE(world.Tap(*star));
  ASSERT_TRUE(world.Settle([&] { return Quorvel::UIExtension::HasUIForm(GameEntry::UI(), UIFormId::DiamondExchangeForm); }));
}

}  // namespace
