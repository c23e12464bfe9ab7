// What a reader sees of the bag, the day-pass choice, the card library and the new-card reveal,
// headless against the local server: texts in their places and pictures drawn where they belong.
#include "BagWorld.h"

#include "platform/scene/Image.h"
#include "reading/ChapterDescForm.h"
#include "services/StatisticsSDKManager.h"
#include "ui/LoopScrollRect.h"

#include <gtest/gtest.h>

namespace {

using bag_test::BagWorld;
using chapterend_test::Shot;
using Quorvel::UIFormId;


// A missing label comes back as a text naming its path, so a wrong path shows up in the
// comparison's failure message instead of ending the run on a null pointer.
std::string Label(platform::scene::SceneObject& root, const char* path) {
  Quorvel::ILabelWidget* label = Quorvel::FormWidgets::FindLabel(root, path);
  return label != nullptr ? label->GetText() : "<missing " + std::string(path) + ">";
}

// The "use" clicks of the bag reported so far, with the prop types they name.
std::vector<int> UseClicks() {
  // The sent events pile up as the reader runs, so callers note the size before a tap and expect
  // it one higher afterwards; back() is then the newest click. A use click without a prop_id is
  // kept as -1, so it still counts.
  std::vector<int> types;
  for (const auto& sent : Quorvel::StatisticsSDKManager::Instance()->SentEvents())
    if (sent.name == "click" && sent.properties.value("page_module", "") == "bag" && sent.properties.value("click_name", "") == "use")
      types.push_back(sent.properties.value("prop_id", -1));
  return types;
}

// The bag is filled from two sources, the gift code and two props written straight to the server,
// because the label formats under test need known remaining times. The test first reads the grid,
// then opens the details of the counting cell and spends that card.
TEST(BagScreenTest, TheBagShowsPropsWithTheirTimeAndACountdownInTheLastDay) {
  BagWorld world;
  ASSERT_TRUE(world.StartAtHome());
  ASSERT_TRUE(world.Redeem("QUORVELBAG"));
  // The prop began a minute ago and ends in 18030 seconds. The spare 30 seconds hold the countdown
  // at "05:00" while the forms open; with exactly five hours it would drop below that almost at
  // once.
  world.GrantProp(20003, 0, -60, 5 * 3600 + 30);  // five hours left
  // Three days and one hour are left, which the cell shows as "3 days left". The extra hour keeps
  // the day count from falling to two while the test runs.
  world.GrantProp(20005, 1, -60, 3 * 86400 + 3600);  // bound to book 1
  Quorvel::BagForm::OpenForm();
  Quorvel::BagForm* bag = nullptr;
  ASSERT_TRUE(world.harness.RunUntil([&] {
    bag = BagWorld::Form<Quorvel::BagForm>(UIFormId::BagForm);
    // Seven props come from the gift code and two from the grants above. Both grants must precede
    // OpenForm, since the wait expects the first loaded list to hold all nine.
    return bag != nullptr && bag->ShownItems().size() == 9;
  })) << world.harness.LogText();
  // The book's cover comes from the network after the cell is shown, behind the home screen's own.
  ASSERT_TRUE(world.harness.RunUntil([&] {
    // Cells of other types are skipped and the first book-bound cell decides the answer. While
    // there is no such cell, or its texture is still null, the predicate is false and the harness
    // runs further frames.
    for (Quorvel::BagItem* cell : bag->ShownItems()) {
      if (dynamic_cast<Quorvel::BookDayPassBagItem*>(cell) == nullptr) continue;
      auto* raw = cell->object().find("Cover")->getComponent<platform::scene::RawImage>();
      return raw != nullptr && raw->texture != nullptr;
    }
    return false;
  })) << "the bound book's cover arrives";
  // At the headless frame length of 0.05 seconds, 40 frames give the form two seconds to settle
  // before the picture is taken.
  world.harness.RunFrames(40);
  const Shot shot(world.harness, "bag");
  platform::scene::SceneObject& screen = bag->object();
  EXPECT_EQ(Label(screen, "Top/Title"), "Bag");
  Quorvel::BagItem* countdown = nullptr;
  Quorvel::BagItem* book = nullptr;
  for (Quorvel::BagItem* cell : bag->ShownItems()) {
    // Being in countdown is a state of the cell, while being bound to a book is its type, so the
    // two cells are found by different tests. Neither search relies on the grid's order, which the
    // server's list decides.
    if (cell->InCountdown()) countdown = cell;
    if (dynamic_cast<Quorvel::BookDayPassBagItem*>(cell) != nullptr) book = cell;
  }
  ASSERT_NE(countdown, nullptr);
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(Label(countdown->object(), "Time"), "05:00");
  EXPECT_EQ(Label(countdown->object(), "Name"), "Ad-free card");
  EXPECT_EQ(Label(bag->ShownItems().front()->object(), "Time"), "29 days left");
  EXPECT_EQ(Label(book->object(), "Time"), "3 days left");
  // Counting colours tells a drawn picture from a flat or empty area: a plain fill would stay far
  // below the limit of eight.
  EXPECT_GT(shot.Colours(*countdown->object().find("Icon"), screen), 8U) << "the ad-free icon is drawn";
  EXPECT_GT(shot.Colours(*book->object().find("Cover"), screen), 8U) << "the book's cover is drawn";

  // The details dialog of the counting cell, with its description.
  ASSERT_TRUE(world.Tap(countdown->object()));
  Quorvel::BagItemDetailsForm* details = nullptr;
  ASSERT_TRUE(world.harness.RunUntil([&] { return (details = BagWorld::Form<Quorvel::BagItemDetailsForm>(UIFormId::BagItemDetailsForm)) != nullptr; }));
  world.harness.RunFrames(20);
  const Shot dialog(world.harness, "bag_details");
  EXPECT_EQ(Label(details->object(), "Panel/Description"), "Read without ads for 12 hours.");
  // The dialog's title repeats the remaining time of the cell, so this check also depends on the
  // 30 spare seconds given to the prop.
  EXPECT_EQ(Label(details->object(), "Panel/Title"), "05:00");

  // Its use button applies the card and reports one "use" click.
  const std::size_t clicks = UseClicks().size();
  // The tap starts a request, and the cell leaves the grid after the server has accepted the use.
  // Waiting for eight cells therefore covers the whole round trip before the clicks are counted.
  ASSERT_TRUE(world.Tap(*details->object().find("Panel/Use")));
  ASSERT_TRUE(world.harness.RunUntil([&] { return bag->ShownItems().size() == 8; })) << world.harness.LogText();
  EXPECT_EQ(UseClicks().size(), clicks + 1);
  EXPECT_EQ(UseClicks().back(), 20003);
}

// The bag's inline info window, opened by a cell's select action: it takes a row of its own in
// the grid right after the row of its cell, its pointer under the cell's column, the grid moves up
// until its lower edge is in view, and its use button applies the prop's use rule.
TEST(BagScreenTest, TheInfoWindowOpensUnderTheRowOfItsCellWithItsArrowAndUsesTheProp) {
  BagWorld world;
  ASSERT_TRUE(world.StartAtHome());
  ASSERT_TRUE(world.Redeem("QUORVELBAG"));
  world.GrantProp(20003, 0, -60, 5 * 3600 + 30);
  world.GrantProp(20005, 1, -60, 3 * 86400 + 3600);
  Quorvel::BagForm::OpenForm();
  Quorvel::BagForm* bag = nullptr;
  ASSERT_TRUE(world.harness.RunUntil([&] {
    bag = BagWorld::Form<Quorvel::BagForm>(UIFormId::BagForm);
    return bag != nullptr && bag->ShownItems().size() == 9;
  })) << world.harness.LogText();
  world.harness.RunFrames(20);
  Quorvel::BagItemInfoWindow* window = bag->InfoWindow();
  ASSERT_NE(window, nullptr);
  // The window is built together with the form but stays inactive. The test opens it by calling
  // the select action stored in a cell's record.
  EXPECT_FALSE(window->object().activeInHierarchy()) << "no control of the bag opens it";
  platform::scene::SceneObject* content = bag->object().find("View/Content");

  struct Case {
    std::size_t cell;
    int column;
    std::size_t position;  // the window's place among the grid's children
  };
  // The expected places follow from four cells to a row. Cell 5 is in the second row, column 1,
  // and that row ends at index 7, so the window lands at 8. Cell 0 gives column 0 and place 4.
  // Cell 8 begins a third row that it does not fill; a full row would put the window at 12, but
  // with nine cells it goes to the end, at 9.
  for (const Case c : {Case{5, 1, 8}, Case{0, 0, 4}, Case{8, 0, 9}}) {
    SCOPED_TRACE(c.cell);
    Quorvel::BagItem* cell = bag->ShownItems()[c.cell];
    // The record is held in a local so that it stays valid for the checks and for the raw pointer
    // passed to the action.
    const auto record = cell->Data();
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(record->OnSelectAction);
    record->OnSelectAction(true, cell, record.get());
    // The rectangles read below depend on the grid's layout and scroll position, which need some
    // frames to follow the window's new place.
    world.harness.RunFrames(5);
    ASSERT_TRUE(window->object().activeInHierarchy());
    EXPECT_EQ(window->object().parent(), content);
    EXPECT_EQ(window->object().siblingIndex(), c.position);
    EXPECT_EQ(window->ArrowColumn(), c.column);
    EXPECT_EQ(bag->ActiveBagItem(), cell);
    // Under the cell's row, as wide as the grid's inside, the pointer under the cell.
    const platform::scene::Rect cellRect = cell->object().rect().worldRect();
    const platform::scene::Rect windowRect = window->object().rect().worldRect();
    // World y grows upwards, so the window's top edge must not be above the cell's lower edge. The
    // half unit absorbs rounding in the layout.
    EXPECT_LE(windowRect.yMax(), cellRect.y + 0.5F);
    EXPECT_GT(windowRect.width, 3 * cellRect.width);
    // The arrows are separate objects named after their column: cell 5 looks up "Arrow1", and its
    // centre must match the cell's horizontally within two units.
    const platform::scene::Rect arrow = window->object().find("Arrows/Arrow" + std::to_string(c.column))->rect().worldRect();
    EXPECT_NEAR(arrow.center().x, cellRect.center().x, 2.0F);
    // In view: its lower edge is inside the viewport.
    const platform::scene::Rect view = bag->object().find("View")->rect().worldRect();
    // The last row is the hard case: the window opens below cell 8, and the lower edge comes into
    // view when the grid has scrolled far enough.
    EXPECT_GE(windowRect.y, view.y - 0.5F);
    EXPECT_FALSE(Label(window->object(), "Panel/Name").empty());
    EXPECT_FALSE(Label(window->object(), "Panel/Start").empty());
    EXPECT_FALSE(Label(window->object(), "Panel/End").empty());
    if (c.cell == 5) {
      const Shot shot(world.harness, "bag_info_window");
      EXPECT_GT(shot.Colours(*window->object().find("Panel"), bag->object()), 8U) << "the window is drawn";
      EXPECT_GT(shot.Colours(*window->object().find("Panel/Use"), bag->object()), 8U) << "its use button is drawn";
    }
  }
  // Deselecting closes it back under the form.
  Quorvel::BagItem* last = bag->ShownItems()[8];
  // The same action with false closes the window. It must also leave the grid's children, because
  // while it stays there it takes up a place among the cells; hence the check that its parent is
  // the form again.
  last->Data()->OnSelectAction(false, last, last->Data().get());
  EXPECT_FALSE(window->object().activeInHierarchy());
  EXPECT_EQ(window->object().parent(), &bag->object());
  EXPECT_EQ(bag->ActiveBagItem(), nullptr);

  // The use button of the ad-free card consumes it: the cell leaves the grid, the window closes.
  Quorvel::BagItem* adFree = nullptr;
  // Two ad-free cards are in the bag, one from the gift code and one granted with five hours left.
  // The type alone would be ambiguous, so the countdown picks the granted one.
  for (Quorvel::BagItem* cell : bag->ShownItems())
    if (cell->Data()->ShowItemData.PropData.prop_type() == 20003 && cell->InCountdown()) adFree = cell;
  ASSERT_NE(adFree, nullptr);
  // The id is copied before the use, because the cell and its record may be gone or serve another
  // prop once the card is spent.
  const int id = adFree->Data()->ShowItemData.PropData.id();
  adFree->Data()->OnSelectAction(true, adFree, adFree->Data().get());
  world.harness.RunFrames(5);
  const std::size_t clicks = UseClicks().size();
  ASSERT_TRUE(world.Tap(*window->object().find("Panel/Use")));
  ASSERT_TRUE(world.harness.RunUntil([&] { return bag->ShownItems().size() == 8; })) << world.harness.LogText();
  EXPECT_EQ(UseClicks().size(), clicks + 1) << "one tap, one click";
  EXPECT_EQ(UseClicks().back(), 20003);
  // The comparison is by id, since the other ad-free card has the same type and rightly stays in
  // the bag.
  for (Quorvel::BagItem* cell : bag->ShownItems()) EXPECT_NE(cell->Data()->ShowItemData.PropData.id(), id);
  EXPECT_FALSE(window->object().activeInHierarchy());
  // Each record stores its own place in the grid. After a removal the places must run from 0 to 7
  // without a gap, or a later selection would compute the wrong row and column for the window.
  for (std::size_t i = 0; i < bag->ShownItems().size(); ++i)
    EXPECT_EQ(bag->ShownItems()[i]->Data()->ShowItemData.Index, static_cast<int>(i)) << "the later cells moved up";
}

// The form offers the book's day pass beside the cards the player already holds. The test moves
// the selection from the offer to a card and back, and checks that title, button text and frames
// follow it.
TEST(BagScreenTest, TheDayPassFormOffersTheBookAndTheHeldCards) {
  BagWorld world;
  ASSERT_TRUE(world.StartAtHome());
  ASSERT_TRUE(world.Redeem("QUORVELBAG"));
  bool loaded = false;
  // No bag form is opened here, so the bag component is loaded by hand before the day-pass form
  // asks it for held cards. Whether the load brought the right props is settled by the count of
  // held cards below.
  Quorvel::GameEntry::Bag()->InitBagList([&](bool) { loaded = true; }, false);
  ASSERT_TRUE(world.harness.RunUntil([&] { return loaded; }));
  Quorvel::SelectDayPassForm::OpenForm({1, {}});
  Quorvel::SelectDayPassForm* form = nullptr;
  ASSERT_TRUE(world.harness.RunUntil([&] { return (form = BagWorld::Form<Quorvel::SelectDayPassForm>(UIFormId::SelectDayPassForm)) != nullptr; }));
  world.harness.RunFrames(60);
  platform::scene::SceneObject& screen = form->object();
  {
    const Shot shot(world.harness, "day_pass_offer");
    EXPECT_EQ(form->HeldCards().size(), 2U);
    // The value -1 stands for the book's own offer, which is selected when the form opens; a held
    // card is selected by its prop id.
    EXPECT_EQ(form->SelectItemId(), -1);
    EXPECT_EQ(Label(screen, "Panel/Title"), "Day pass");
    EXPECT_GT(shot.Colours(*screen.find("Panel/Layout/Book/Cover"), screen), 8U) << "the cover is drawn";
  }
  // The first cell in the list belongs to the first entry of HeldCards, which is why the selected
  // id is compared with front() after the tap.
  platform::scene::SceneObject* card = &screen.find("Panel/Layout/Cards/Content")->child(0);
  ASSERT_TRUE(world.Tap(*card));
  const Shot shot(world.harness, "day_pass_card");
  EXPECT_EQ(form->SelectItemId(), form->HeldCards().front().PropData.id());
  EXPECT_EQ(Label(screen, "Panel/Use/Text"), "Use card");
  EXPECT_EQ(Label(screen, "Panel/Title"), "Use a day pass card");
  EXPECT_EQ(Label(*card, "Item/Name"), "Day pass card");
  // One selection frame at a time: the card's, then the offer's again.
  EXPECT_TRUE(card->find("SelectBg")->activeSelf());
  EXPECT_FALSE(screen.find("Panel/Layout/Book/SelectBg")->activeSelf());
  EXPECT_FALSE(screen.find("Panel/Layout/Book/SingleBg")->activeSelf());
  // With at least one held card the panel uses the list background. The name is compared here and
  // the loaded sprite on the next line, because a name can be set even when no picture was found
  // for it.
  EXPECT_EQ(Quorvel::FormWidgets::FindImage(screen, "Panel")->GetSprite(), form->listBg);
  EXPECT_NE(screen.find("Panel")->getComponent<platform::scene::Image>()->sprite, nullptr) << "the list background exists";
  // Tapping the offer must undo everything the card's selection changed: the id returns to -1, the
  // frame moves back and the title is the first one again.
  ASSERT_TRUE(world.Tap(screen, "Panel/Layout/Book"));
  EXPECT_EQ(form->SelectItemId(), -1);
  EXPECT_FALSE(card->find("SelectBg")->activeSelf());
  EXPECT_TRUE(screen.find("Panel/Layout/Book/SelectBg")->activeSelf());
  EXPECT_EQ(Label(screen, "Panel/Title"), "Day pass");
}

TEST(BagScreenTest, WithoutHeldCardsTheDayPassOfferStandsAloneOnTheSingleBackground) {
  BagWorld world;
  ASSERT_TRUE(world.StartAtHome());
  // The gift code is left out on purpose, as its day-pass cards would be held for book 1 too. This
  // card is bound to book 2, so the bag is not empty while the list for book 1 must be.
  world.GrantProp(20005, 2, -60, 3 * 86400);  // a card for another book only
  bool loaded = false;
  Quorvel::GameEntry::Bag()->InitBagList([&](bool) { loaded = true; }, false);
  ASSERT_TRUE(world.harness.RunUntil([&] { return loaded; }));
  Quorvel::SelectDayPassForm::OpenForm({1, {}});
  Quorvel::SelectDayPassForm* form = nullptr;
  ASSERT_TRUE(world.harness.RunUntil([&] { return (form = BagWorld::Form<Quorvel::SelectDayPassForm>(UIFormId::SelectDayPassForm)) != nullptr; }));
  world.harness.RunFrames(60);
  const Shot shot(world.harness, "day_pass_single");
  platform::scene::SceneObject& screen = form->object();
  EXPECT_TRUE(form->HeldCards().empty());
  EXPECT_TRUE(form->IsSingle());
  EXPECT_EQ(Quorvel::FormWidgets::FindImage(screen, "Panel")->GetSprite(), form->singleBg);
  // Were both names equal, the check above would pass with the wrong background as well.
  EXPECT_NE(form->singleBg, form->listBg);
  EXPECT_NE(screen.find("Panel")->getComponent<platform::scene::Image>()->sprite, nullptr) << "the single background exists";
  EXPECT_TRUE(screen.find("Panel/BuyTip")->activeSelf());
  EXPECT_FALSE(screen.find("Panel/Layout/Cards")->activeSelf());
  // With nothing to choose from, the card list and the offer's price background are hidden and the
  // buying tip takes their place.
  EXPECT_FALSE(screen.find("Panel/Layout/Book/MoneyBg")->activeSelf());
  // Alone, the offer is selected with the single frame.
  EXPECT_TRUE(screen.find("Panel/Layout/Book/SingleBg")->activeSelf());
  EXPECT_FALSE(screen.find("Panel/Layout/Book/SelectBg")->activeSelf());
  EXPECT_EQ(form->SelectItemId(), -1);
  EXPECT_GT(shot.Colours(*screen.find("Panel/Layout/Book/Cover"), screen), 8U);
}

TEST(BagScreenTest, TheCardLibraryShowsOwnedAndLockedCardsAndABoughtCardIsRevealed) {
  BagWorld world;
  ASSERT_TRUE(world.StartAtHome());
  // This changes the server's store, which does not by itself reach the running reader. The
  // balance held by the reader is therefore set to the same 200 on the next line, and both are
  // expected to drop together.
  world.SetServerDiamonds(200);
  Quorvel::GameEntry::Player()->BagInfoData().Set(1002, 200);
  // One granted card gives the library an owned cell beside a locked one. It has to be in the
  // store before the form opens and loads its list.
  world.harness.Server()->withTransaction([&](server::Database& db) { server::store::grantCard(db, world.PlayerId(), 101, true, 0); });
  Quorvel::CardLibraryUIForm::Open(1);
  Quorvel::CardLibraryUIForm* library = nullptr;
  ASSERT_TRUE(world.harness.RunUntil([&] {
    library = BagWorld::Form<Quorvel::CardLibraryUIForm>(UIFormId::CardLibraryUIForm);
    // The pictures arrive separately from the card list, so waiting for the form alone could
    // photograph empty cells.
    return library != nullptr && library->PictureShown(0) && library->PictureShown(1);
  })) << world.harness.LogText();
  world.harness.RunFrames(20);
  {
    const Shot shot(world.harness, "card_library");
    platform::scene::SceneObject& cells = *library->object().find("Panel/List/Content");
    EXPECT_TRUE(cells.child(0).find("Owned")->activeSelf());
    EXPECT_FALSE(cells.child(0).find("Lock")->activeSelf());
    EXPECT_TRUE(cells.child(1).find("Lock")->activeSelf());
    EXPECT_GT(shot.Colours(*cells.child(1).find("Picture"), library->object()), 8U);
    // Each cell is a recycled card cell over its record, holding the card's catalogue record.
    for (int i = 0; i < 2; ++i) {
      Quorvel::CardLibraryItem* cell = library->Cell(i);
      ASSERT_NE(cell, nullptr);
      // The cell component must sit on the very object that the list shows at this place, so that
      // its data and what is drawn belong together.
      EXPECT_EQ(&cell->object(), &cells.child(static_cast<std::size_t>(i)));
      EXPECT_EQ(cell->Data()->BookId, 1);
      EXPECT_EQ(cell->Data()->IsGet, i == 0);
      ASSERT_TRUE(cell->CardInfo().has_value());
      EXPECT_EQ(cell->CardInfo()->Id, cell->Data()->CardId);
    }
  }
  // The locked card's tips, its condition and price; buying it reveals it.
  ASSERT_TRUE(world.Tap(library->object().find("Panel/List/Content")->child(1)));
  Quorvel::CardTipsForm* tips = nullptr;
  ASSERT_TRUE(world.harness.RunUntil([&] {
    tips = BagWorld::Form<Quorvel::CardTipsForm>(UIFormId::CardTipsForm);
    // The tips form can be open before its buy button is switched on, and a tap before that would
    // not reach the button.
    return tips != nullptr && tips->object().find("Panel/Buy")->activeSelf();
  }));
  world.harness.RunFrames(20);
  const Shot tipShot(world.harness, "card_tips");
  EXPECT_EQ(Label(tips->object(), "Panel/Condition"), "Read to chapter 2 to unlock");
  EXPECT_EQ(Label(tips->object(), "Panel/Price/Num"), "X 50");
  ASSERT_TRUE(world.Tap(tips->object(), "Panel/Buy"));
  Quorvel::GetNewCardForm* reveal = nullptr;
  ASSERT_TRUE(world.harness.RunUntil([&] {
    reveal = BagWorld::Form<Quorvel::GetNewCardForm>(UIFormId::GetNewCardForm);
    // The reveal opens while its card picture is still loading; HasPicture below makes sense after
    // loading has ended.
    return reveal != nullptr && !reveal->IsLoading();
  })) << world.harness.LogText();
  world.harness.RunFrames(40);  // the light sweeps over the card
  const Shot revealShot(world.harness, "new_card_reveal");
  EXPECT_TRUE(reveal->HasPicture());
  EXPECT_GT(revealShot.Colours(*reveal->object().find("Content/Frame/Card"), reveal->object()), 8U);
  // The price shown was 50, so 200 becomes 150. Reading both the reader's balance and the server's
  // shows that the card was charged once on each side.
  EXPECT_EQ(Quorvel::GameEntry::Player()->BagInfoData().Diamond(), 150);
  EXPECT_EQ(world.ServerPlayer().diamonds, 150);
  reveal->OnCloseClick();
  world.harness.RunFrames(5);
  EXPECT_EQ(BagWorld::Form<Quorvel::GetNewCardForm>(UIFormId::GetNewCardForm), nullptr);
}

// A reload compares the card list with the one before: a card the last answer did not list is
// revealed whether it is owned or not, a listed one once it turns owned, and nothing else.
TEST(BagScreenTest, AReloadRevealsACardTheLastAnswerDidNotListOwnedOrNot) {
  // No card is granted here, so the server's first answer lists cards that are all locked. That
  // answer is the starting point the first case is compared with.
  BagWorld world;
  ASSERT_TRUE(world.StartAtHome());
  Quorvel::CardLibraryUIForm::Open(1);
  Quorvel::CardLibraryUIForm* library = nullptr;
  ASSERT_TRUE(world.harness.RunUntil([&] {
    library = BagWorld::Form<Quorvel::CardLibraryUIForm>(UIFormId::CardLibraryUIForm);
    return library != nullptr && library->CardDatas().has_value();
  })) << world.harness.LogText();
  ASSERT_GE(library->CardDatas()->card_size(), 2);
  // The ids come from the real answer, so the made-up answers name cards that the reader has a
  // picture for and can reveal.
  const int first = library->CardDatas()->card(0).card_id(), second = library->CardDatas()->card(1).card_id();
  // Builds a successful answer listing the given cards in order. Feeding such answers to the form
  // directly gives exact control over what changes between two loads, which the server's store
  // would not allow for a card leaving the list.
  const auto answer = [](std::vector<std::pair<int, bool>> cards) {
    auto a = std::make_shared<proto::SCGetUserBookCards>();
    a->mutable_common()->set_result(proto::OK);
    for (const auto& [id, owned] : cards) {
      proto::UserCard* card = a->add_card();
      card->set_card_id(id);
      card->set_is_get(owned);
    }
    return a;
  };
  struct Case {
    const char* what;
    std::vector<std::pair<int, bool>> cards;
    std::vector<int> revealed;  // empty: no reveal
  };
  // The order of the cases matters, because each answer becomes the list the next one is compared
  // with. The second case reveals the second card because the first case had dropped it; the third
  // repeats the same list and reveals nothing; the fourth changes just that card from locked to
  // owned. Adding or moving a case changes what the following ones must expect.
  const std::vector<Case> cases = {
      {"the first card turns owned, the second leaves the list", {{first, true}}, {first}},
      {"the second card appears locked", {{first, true}, {second, false}}, {second}},
      {"nothing changed", {{first, true}, {second, false}}, {}},
      {"the second card turns owned", {{first, true}, {second, true}}, {second}},
      {"a card turning locked again is not new", {{first, false}, {second, true}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    library->OnGetBookCardsResponse(true, answer(c.cards));
    world.harness.RunFrames(3);
    Quorvel::GetNewCardForm* reveal = BagWorld::Form<Quorvel::GetNewCardForm>(UIFormId::GetNewCardForm);
    // A reveal must be open exactly when the case names cards, so an unwanted reveal fails here as
    // well as a missing one.
    EXPECT_EQ(reveal != nullptr, !c.revealed.empty());
    if (reveal == nullptr) continue;
    EXPECT_EQ(Quorvel::GetNewCardForm::CardIds(), c.revealed);
    ASSERT_TRUE(world.harness.RunUntil([&] { return !reveal->IsLoading(); }));
    reveal->OnCloseClick();
    // The reveal has to be fully closed before the next case. Otherwise the lookup would find the
    // old form, and a case that expects none would fail.
    ASSERT_TRUE(world.harness.RunUntil([&] { return BagWorld::Form<Quorvel::GetNewCardForm>(UIFormId::GetNewCardForm) == nullptr; }));
  }
}

}  // namespace

namespace {

TEST(BagScreenTest, TheBagIsReachedFromTheHomeMenuAndLeadsToTheUsedAndExpiredLists) {
  BagWorld world;
  ASSERT_TRUE(world.StartAtHome());
  ASSERT_TRUE(world.Redeem("QUORVELBAG"));
  // The id is kept because this prop is spent later to give the used list its row.
  const std::int64_t used = world.GrantProp(20003, 0, -60, 86400);
  world.GrantProp(20004, 0, -2 * 86400, -86400);  // ran out yesterday
  Quorvel::GuiForm* home = Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), UIFormId::MainForm);
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(world.Tap(home->object(), "TopBar/TopSetting"));
  Quorvel::GuiForm* menu = nullptr;
  ASSERT_TRUE(world.harness.RunUntil([&] {
    menu = BagWorld::Form<Quorvel::GuiForm>(UIFormId::HomeSettingsUIForm);
    // The menu slides in from the side and rests at x = 0. A tap aimed at an entry before that
    // would use a position the entry is about to leave.
    return menu != nullptr && menu->object().find("Content")->rect().anchoredPosition.x == 0.0F;
  }));
  world.harness.RunFrames(20);
  {
    const Shot shot(world.harness, "home_menu");
    EXPECT_TRUE(menu->object().find("Content/List/Content/Bag")->activeSelf());
    EXPECT_EQ(Label(*menu->object().find("Content/List/Content/Bag"), "Item/Text"), "Bag");
    EXPECT_GT(shot.Colours(*menu->object().find("Content/List/Content/Bag/Item/Icon"), menu->object()), 4U);
  }
  ASSERT_TRUE(world.Tap(menu->object(), "Content/List/Content/Bag"));
  Quorvel::BagForm* bag = nullptr;
  ASSERT_TRUE(world.harness.RunUntil([&] {
    bag = BagWorld::Form<Quorvel::BagForm>(UIFormId::BagForm);
    // The seven gift props and the prop valid for another day make eight; the one that ran out
    // yesterday must not appear in the bag.
    return bag != nullptr && bag->ShownItems().size() == 8;
  }));
  // Spend one so that the used list has a row.
  bool spent = false;
  // The prop is spent through the bag component rather than by taps, as this test is about the
  // lists. The callback has to come before the lists are opened, or the used page could load
  // before the server has recorded the use.
  Quorvel::GameEntry::Bag()->UseBagItem(static_cast<int>(used), [&] { spent = true; });
  ASSERT_TRUE(world.harness.RunUntil([&] { return spent; }));
  ASSERT_TRUE(world.Tap(bag->object(), "Top/More"));
  Quorvel::UsedExpiredBagListForm* lists = nullptr;
  ASSERT_TRUE(world.harness.RunUntil([&] {
    lists = BagWorld::Form<Quorvel::UsedExpiredBagListForm>(UIFormId::UsedExpiredBagListForm);
    // RowCount(true) counts the used list and RowCount(false) the expired one; CurShowIndex is 0
    // and 1 for the same two pages.
    return lists != nullptr && lists->RowCount(true) == 1;
  }));
  world.harness.RunFrames(20);
  {
    const Shot shot(world.harness, "used_list");
    platform::scene::SceneObject& row = lists->object().find("Pages/Content/UsedList/Content")->child(0);
    EXPECT_EQ(Label(row, "Count"), "X 1");
    EXPECT_EQ(Label(row, "State"), "Used");
    EXPECT_GT(shot.Colours(*row.find("Icon"), lists->object()), 4U);
  }
  ASSERT_TRUE(world.Tap(lists->object(), "Expired"));
  // Page and rows are awaited together, because the switch to the page and the answer to its
  // request end at different times.
  ASSERT_TRUE(world.harness.RunUntil([&] { return lists->CurShowIndex() == 1 && lists->RowCount(false) == 1; }));
  world.harness.RunFrames(20);
  const Shot shot(world.harness, "expired_list");
  EXPECT_EQ(Label(lists->object().find("Pages/Content/ExpiredList/Content")->child(0), "State"), "Expired");
  auto* expiredCell = lists->object().find("Pages/Content/ExpiredList/Content")->child(0).getComponent<Quorvel::ExpiredBagItem>();
  ASSERT_NE(expiredCell, nullptr);
  ASSERT_NE(expiredCell->Data(), nullptr);
  EXPECT_EQ(expiredCell->Data()->PropData.prop_type(), 20004);
  EXPECT_EQ(lists->RowCount(true), 1U);
  // A swipe to the right over the list goes back to the used page, which loads again.
  const auto usedLoads = [&] { return world.harness.RequestsTo("v1/user/get_history_props"); };
  // The used page was already loaded when the form opened, so only a higher count than this one
  // proves that the swipe loaded it again.
  const int before = usedLoads();
  platform::input::EventSystem* input = world.harness.Reader().Input();
  ASSERT_NE(input, nullptr);
  const platform::scene::Rect pages = lists->object().find("Pages")->rect().worldRect();
  const float y = pages.center().y;
  // The finger goes from 20 to 80 percent of the width, so the whole drag stays inside the pages.
  // The 12 moves of 5 percent each get a frame of their own, which lets the scroll view see a
  // steady drag instead of one jump.
  const float x0 = pages.x + pages.width * 0.2F;
  const float dx = pages.width * 0.6F;
  input->touchDown(0, {x0, y});
  world.harness.Frame();
  for (int step = 1; step <= 12; ++step) {
    input->touchMove(0, {x0 + dx * static_cast<float>(step) / 12.0F, y});
    world.harness.Frame();
  }
  input->touchUp(0, {x0 + dx, y});
  ASSERT_TRUE(world.harness.RunUntil([&] { return lists->CurShowIndex() == 0 && usedLoads() > before; }))
      << "the swipe left the list on page " << lists->CurShowIndex();
  // After the page index changes the content still glides into place; the check on its position
  // needs it to have come to rest near 0.
  world.harness.RunFrames(40);
  EXPECT_TRUE(lists->object().find("Used/Mark")->activeSelf());
  EXPECT_FALSE(lists->object().find("Expired/Mark")->activeSelf());
  EXPECT_NEAR(lists->object().find("Pages/Content")->rect().anchoredPosition.x, 0.0F, 1.0F);
}

TEST(BagScreenTest, TheExpiredPageLoadsOnlyWhenShownAndListsEveryRunOutPropInServerOrder) {
  BagWorld world;
  ASSERT_TRUE(world.StartAtHome());
  // All three props get the same start and end, so their times do not suggest an order. They are
  // granted out of numerical order, so a list sorted by type could be told from one in the order
  // granted.
  for (const int type : {20005, 20003, 20004}) world.GrantProp(type, 0, -2 * 86400, -3600);
  std::vector<int> serverOrder;
  // The expected order is read from the store with the expired filter instead of being written
  // down, so the test follows the server if its sorting changes.
  world.harness.Server()->withTransaction([&](server::Database& db) {
    for (const auto& row : server::store::props(db, world.PlayerId(), server::store::PropsFilter::Expired, std::time(nullptr)))
      serverOrder.push_back(static_cast<int>(row.propType));
  });
  ASSERT_EQ(serverOrder.size(), 3U);
  const auto expiredLoads = [&] { return world.harness.RequestsTo("v1/user/get_expired_props"); };
  const int expiredBefore = expiredLoads();
  Quorvel::UsedExpiredBagListForm::OpenForm();
  Quorvel::UsedExpiredBagListForm* lists = nullptr;
  ASSERT_TRUE(world.harness.RunUntil([&] {
    lists = BagWorld::Form<Quorvel::UsedExpiredBagListForm>(UIFormId::UsedExpiredBagListForm);
    // The request for the used page marks the end of the opening. The 20 frames after it leave
    // time for an unwanted request for the expired page to show up in the count.
    return lists != nullptr && world.harness.RequestsTo("v1/user/get_history_props") > 0;
  }));
  world.harness.RunFrames(20);
  EXPECT_EQ(expiredLoads(), expiredBefore) << "the first opening loads only the used page";
  EXPECT_EQ(lists->RowCount(true), 0U) << "nothing was used";
  ASSERT_TRUE(world.Tap(lists->object(), "Expired"));
  ASSERT_TRUE(world.harness.RunUntil([&] { return lists->CurShowIndex() == 1 && lists->RowCount(false) == 3; }));
  world.harness.RunFrames(20);
  const int afterFirst = expiredLoads();
  ASSERT_TRUE(world.Tap(lists->object(), "Expired"));
  // A second load would not be visible at once, so the frames give it a chance to be sent before
  // the counts are compared.
  world.harness.RunFrames(40);
  EXPECT_EQ(expiredLoads(), afterFirst) << "tapping the shown tab again loads nothing";
  // One recycled cell per prop, top to bottom in the server's order, each counted once.
  std::vector<Quorvel::ExpiredBagItem*> cells;
  // A cell of another type turns into a null entry here instead of being dropped, so the count
  // stays honest and the loop below reports the place of the wrong cell.
  for (Quorvel::LoopScrollItem* item : lists->List(false)->ShowItems())
    cells.push_back(dynamic_cast<Quorvel::ExpiredBagItem*>(item));
  ASSERT_EQ(cells.size(), 3U);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    ASSERT_NE(cells[i], nullptr);
    EXPECT_EQ(cells[i]->Index(), static_cast<int>(i));
    EXPECT_EQ(cells[i]->Data()->PropData.prop_type(), serverOrder[i]);
    EXPECT_EQ(cells[i]->Data()->PropCount, 1);
    EXPECT_EQ(Label(cells[i]->object(), "Count"), "X 1");
    EXPECT_EQ(Label(cells[i]->object(), "State"), "Expired");
  }
}

TEST(BagScreenTest, TheResetFormListsTheChaptersAndConfirmsWithThePrice) {
  BagWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.harness.Server()->withTransaction([&](server::Database& db) { server::store::setProgress(db, world.PlayerId(), 1, {1003, 20005}); });
  // The 3 is the number of the current chapter and gives three rows. The two pairs after the flag
  // are currency and amount: 1003 with 2 for the whole book, which the dialog shows as "X2", and
  // 1003 with 1 for a single chapter.
  Quorvel::ResetBookUIForm::OpenForm(Quorvel::ResetBookData(1, 3, true, 1003, 2, 1003, 1));
  Quorvel::ResetBookUIForm* reset = nullptr;
  ASSERT_TRUE(world.harness.RunUntil([&] {
    reset = BagWorld::Form<Quorvel::ResetBookUIForm>(UIFormId::ResetBookUIForm);
    return reset != nullptr && reset->RowCount() == 3;
  }));
  world.harness.RunFrames(20);
  {
    const Shot shot(world.harness, "reset_rows");
    // The space before the first number is part of the label's text and must stay in the
    // comparison; the second row has none.
    EXPECT_EQ(Label(*reset->Row(0), "Index"), " 1.");
    EXPECT_EQ(Label(*reset->Row(1), "Index"), "2.");
    EXPECT_FALSE(reset->Row(0)->find("Reset")->activeSelf());
    // The reset button belongs to the row of the current chapter, here the third, and the first
    // row must not offer it.
    EXPECT_TRUE(reset->Row(2)->find("Reset")->activeSelf());
    // Rows are recycled cells over their records: chapters up to the current number are open.
    for (std::size_t i = 0; i < 3; ++i) {
      auto* row = reset->Row(i)->getComponent<Quorvel::ResetBookItem>();
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->Index(), static_cast<int>(i));
      EXPECT_TRUE(row->Data()->Unlock) << i;
      EXPECT_FALSE(reset->Row(i)->find("Lock")->activeSelf()) << "no row lies past the current chapter";
    }
    EXPECT_FALSE(reset->object().find("Panel/ResetBook/Price")->activeSelf()) << "the reset form keeps its price tag hidden";
    // The tag itself: the currency's icon (plural above one) and "x" with the amount.
    auto* tag = reset->object().find("Panel/ResetBook/Price")->getComponent<Quorvel::ResetBookPriceItem>();
    ASSERT_NE(tag, nullptr);
    tag->Show(1003, 2);
    EXPECT_TRUE(reset->object().find("Panel/ResetBook/Price")->activeSelf());
    EXPECT_EQ(Label(*reset->object().find("Panel/ResetBook/Price"), "Num"), "x2");
    ASSERT_TRUE(world.harness.RunUntil([&] {
      // Show sets the number at once, but the icon is loaded afterwards, so its sprite name is
      // awaited.
      return !Quorvel::FormWidgets::FindImage(reset->object(), "Panel/ResetBook/Price/Icon")->GetSprite().empty();
    })) << "the icon arrives";
    tag->Hide();
    EXPECT_FALSE(reset->object().find("Panel/ResetBook/Price")->activeSelf());
  }
  // This button resets the whole book, so the dialog must show the price of 2 and not the
  // chapter's price of 1.
  ASSERT_TRUE(world.Tap(reset->object(), "Panel/ResetBook"));
  Quorvel::GuiForm* confirm = nullptr;
  ASSERT_TRUE(world.harness.RunUntil([&] { return (confirm = BagWorld::Form<Quorvel::GuiForm>(UIFormId::ResetBookDialogUIForm)) != nullptr; }));
  world.harness.RunFrames(20);
  const Shot shot(world.harness, "reset_confirm");
  EXPECT_EQ(Label(confirm->object(), "Panel/Price/Num"), "X2");
  EXPECT_GT(shot.Colours(*confirm->object().find("Panel/Price/Icon"), confirm->object()), 4U);
}

}  // namespace
