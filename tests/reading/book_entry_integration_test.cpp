// Entering chapters from the book details page against the local server: a fresh player opens
// a book from the home screen, reads its free first chapter, pays the second with a ticket and
// the third with diamonds, or, in another run, with a day-pass card; a player with nothing to
// pay gets the way to more tickets. The balances, the bag, the chapters owned and the day pass
// on the server are checked at each step. Between chapters the player's place is moved on
// directly (the pages at a chapter's end are not what is tested here).
#include "BookEntryWorld.h"

#include "account/StoreForm.h"

#include "reading/CheckEnterReadManager.h"

#include "platform/sound/Sound.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace {

using book_entry_test::BookEntryWorld;

// Every text of the toast now shown, empty when none is.
std::string ToastText() {
  Quorvel::GuiForm* toast = Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::ToastUIForm);
  if (toast == nullptr) return {};
  std::string text;
  for (const platform::scene::Text* label : toast->object().getComponentsInChildren<platform::scene::Text>())
    text += label->text();
  return text;
}

using book_entry_test::kBook;
using book_entry_test::Shown;
using book_entry_test::TextAt;

TEST(BookEntry, AFreshPlayerReadsTheFreeChapterThenPaysWithATicketThenWithDiamonds) {
  BookEntryWorld world;
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  const server::store::Player start = world.ServerPlayer();

  // The cover on the home screen opens the details page at the first, free chapter.
  ASSERT_TRUE(world.TapCoverOf(kBook));
  ASSERT_TRUE(world.WaitDetails(kBook)) << world.harness.LogText();
  Quorvel::ChapterDescForm* page = world.Details();
  EXPECT_EQ(page->DisplayData()->chapter_id(), 2001);
  EXPECT_EQ(TextAt(page->object(), "GCanvas/Panel/Title"), "Midnight Menu");
  EXPECT_EQ(TextAt(page->object(), "GCanvas/Info/Progress"), "Chapter 1/4");
  EXPECT_EQ(TextAt(page->object(), "GCanvas/PlayButton/Label"), "Read");
  EXPECT_FALSE(Shown(page->object(), "GCanvas/Price"));
  ASSERT_TRUE(world.Tap("PlayButton"));
  ASSERT_TRUE(world.EnteredAndReading(2001)) << world.harness.LogText();
  EXPECT_EQ(world.Details(), nullptr) << "the page closes when the chapter is entered";
  EXPECT_EQ(world.ServerPlayer().tickets, start.tickets);
  EXPECT_EQ(world.ServerPlayer().diamonds, start.diamonds);
  EXPECT_FALSE(world.ServerOwns(2001));

  // Back home; the player has finished chapter 1 and stands at chapter 2.
  ASSERT_TRUE(world.LeaveToHome());
  world.StandAt(2002);
  ASSERT_TRUE(world.OpenDetails(kBook));
  page = world.Details();
  EXPECT_EQ(TextAt(page->object(), "GCanvas/Info/Progress"), "Chapter 2/4");
  ASSERT_TRUE(Shown(page->object(), "GCanvas/Price"));
  EXPECT_EQ(TextAt(page->object(), "GCanvas/Price/Text"), "x 1");
  const int buysBefore = world.RequestsTo("v1/purchase/chapter_buy");
  ASSERT_TRUE(world.Tap("PlayButton"));
  EXPECT_EQ(world.Choice(), nullptr) << "no day-pass card: no choice to make";
  ASSERT_TRUE(world.EnteredAndReading(2002)) << world.harness.LogText();
  EXPECT_EQ(world.RequestsTo("v1/purchase/chapter_buy"), buysBefore + 1);
  EXPECT_EQ(world.ServerPlayer().tickets, start.tickets - 1);
  EXPECT_EQ(world.ServerPlayer().diamonds, start.diamonds);
  EXPECT_TRUE(world.ServerOwns(2002));
  EXPECT_EQ(Quorvel::GameEntry::Player()->BagInfoData().Ticket(), start.tickets - 1) << "the answer's balance is kept";
  EXPECT_EQ(Quorvel::GameEntry::BookData()->ChapterTotalNum, 4);

  // Chapter 3 costs five diamonds.
  ASSERT_TRUE(world.LeaveToHome());
  world.StandAt(2003);
  ASSERT_TRUE(world.OpenDetails(kBook));
  EXPECT_EQ(TextAt(world.Details()->object(), "GCanvas/Price/Text"), "x 5");
  ASSERT_TRUE(world.Tap("PlayButton"));
  ASSERT_TRUE(world.EnteredAndReading(2003)) << world.harness.LogText();
  EXPECT_EQ(world.ServerPlayer().diamonds, start.diamonds - 5);
  EXPECT_EQ(world.ServerPlayer().tickets, start.tickets - 1);
  EXPECT_TRUE(world.ServerOwns(2003));
  EXPECT_EQ(Quorvel::GameEntry::Player()->BagInfoData().Diamond(), start.diamonds - 5);

  // Coming back to chapter 3: it is bought, the price is gone and nothing is charged again.
  ASSERT_TRUE(world.LeaveToHome());
  world.StandAt(2003);
  ASSERT_TRUE(world.OpenDetails(kBook));
  EXPECT_FALSE(Shown(world.Details()->object(), "GCanvas/Price"));
  EXPECT_EQ(TextAt(world.Details()->object(), "GCanvas/PlayButton/Label"), "Continue") << "the chapter last opened";
  ASSERT_TRUE(world.Tap("PlayButton"));
  ASSERT_TRUE(world.EnteredAndReading(2003));
  EXPECT_EQ(world.ServerPlayer().diamonds, start.diamonds - 5);
  EXPECT_EQ(world.ServerPlayer().tickets, start.tickets - 1);
  EXPECT_EQ(world.plays, 3) << "the page's play callback ran for each entry it closed for";
}

TEST(BookEntry, ADayPassCardOpensTheThirdChapterWithoutCharging) {
  BookEntryWorld world;
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  const server::store::Player start = world.ServerPlayer();
  world.GrantDayPassCard(5);  // bound to another book: not counted
  const std::int64_t card = world.GrantDayPassCard();
  world.StandAt(2003);
  ASSERT_TRUE(world.OpenDetails(kBook));
  EXPECT_EQ(TextAt(world.Details()->object(), "GCanvas/Price/Text"), "x 5");
  ASSERT_TRUE(world.Tap("PlayButton"));

  // A card usable for the book: the reader chooses between a ticket and the day pass.
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Choice() != nullptr; }, 2000));
  Quorvel::BookDetailsSelectCastUIForm* choice = world.Choice();
  EXPECT_EQ(TextAt(choice->object(), "Panel/TicketButton/Count"), std::to_string(start.tickets));
  EXPECT_EQ(TextAt(choice->object(), "Panel/DayPassButton/Count"), "x 1");
  EXPECT_EQ(world.RequestsTo("v1/purchase/chapter_buy"), 0) << "nothing is charged before the choice";
  ASSERT_TRUE(world.Tap("Panel/DayPassButton", choice));
  ASSERT_TRUE(world.EnteredAndReading(2003)) << world.harness.LogText();
  EXPECT_TRUE(world.ServerCardUsed(card));
  EXPECT_TRUE(world.ServerDayPassRuns());
  EXPECT_EQ(world.ServerPlayer().diamonds, start.diamonds);
  EXPECT_EQ(world.ServerPlayer().tickets, start.tickets);
  EXPECT_FALSE(world.ServerOwns(2003));
  EXPECT_EQ(world.RequestsTo("v1/purchase/chapter_buy"), 0);
  EXPECT_EQ(Quorvel::CheckEnterReadManager::UsableDayPassCount(kBook), 0) << "the used card left the bag";
}

TEST(BookEntry, APlayerWithNothingToPayGetsTheWayToMoreTickets) {
  BookEntryWorld world;
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  world.SetServerBalances(0, 0);
  Quorvel::GameEntry::Player()->BagInfoData().Set(1003, 0);
  Quorvel::GameEntry::Player()->BagInfoData().Set(1002, 0);
  world.StandAt(2002);
  ASSERT_TRUE(world.OpenDetails(kBook));
  ASSERT_TRUE(world.Tap("PlayButton"));
  // Short of what the chapter costs: the store at its ticket tab.
  const auto store = [] {
    return dynamic_cast<Quorvel::StoreForm*>(Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::StoreForm));
  };
  ASSERT_TRUE(world.harness.RunUntil([&] { return store() != nullptr; }, 2000)) << world.harness.LogText();
  ASSERT_TRUE(store()->Params().has_value());
  EXPECT_EQ(store()->Params()->OpenShowType, Quorvel::StoreType::Ticket);
  ASSERT_TRUE(world.harness.RunUntil([&] { return ToastText() == "Not enough balance to unlock this chapter."; }, 200));
  EXPECT_EQ(world.harness.Current(), "ProcedureMenu") << "the chapter is not entered";
  EXPECT_NE(world.Details(), nullptr) << "the page stays";
  EXPECT_FALSE(world.ServerOwns(2002));
  EXPECT_EQ(world.ServerPlayer().tickets, 0);
  EXPECT_EQ(world.ServerPlayer().diamonds, 0);

  // When the reader believes it holds enough (its balance is behind the server's), the refusal
  // says so without sending the reader to the store.
  // (The refusal refreshed the player's data first: that answer is let in before.)
  world.Settle();
  store()->Close();
  world.harness.RunFrames(5);
  Quorvel::GameEntry::Player()->BagInfoData().Set(1003, 5);
  const int buys = world.RequestsTo("v1/purchase/chapter_buy");
  ASSERT_TRUE(world.Tap("PlayButton"));
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.RequestsTo("v1/purchase/chapter_buy") == buys + 1; }, 2000));
  world.harness.RunFrames(30);
  EXPECT_EQ(store(), nullptr) << "no store when the reader believes it holds enough";
  EXPECT_EQ(world.harness.Current(), "ProcedureMenu");
  EXPECT_FALSE(world.ServerOwns(2002));
}

}  // namespace

namespace {

using book_entry_test::ChapterDescForm;
using book_entry_test::GameEntry;

// The details page plays the book's music from the server while it is open, and stops it when it
// closes; a book without music plays none.
TEST(BookEntry, TheDetailsPagePlaysTheBooksMusicWhileItIsOpen) {
  BookEntryWorld world;
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  platform::sound::SoundGroups* sound = GameEntry::Sound();
  ASSERT_NE(sound, nullptr);

  // Book 1 has music: the server names it, the page fetches it and plays it looping.
  constexpr int kMusicBook = 1;
  ASSERT_TRUE(world.OpenDetails(kMusicBook)) << world.harness.LogText();
  ChapterDescForm* page = world.Details();
  ASSERT_NE(page, nullptr);
  const std::string url = page->DisplayData()->jy_music();
  EXPECT_EQ(url, "http://127.0.0.1:" + std::to_string(world.harness.Port()) + "/music/1.wav");
  ASSERT_EQ(page->DisplayData()->jy_music_md5().size(), 32U);
  ASSERT_TRUE(world.harness.RunUntil([&] {
    return page->BookMusicId() && sound->isPlaying(*page->BookMusicId());
  }, 3000)) << world.harness.LogText();
  const int music = *page->BookMusicId();
  const std::string asset = sound->assetOf(music);
  EXPECT_NE(asset.find(page->DisplayData()->jy_music_md5() + ".wav"), std::string::npos) << asset;
  EXPECT_TRUE(std::filesystem::is_regular_file(asset)) << "kept in the sound cache: " << asset;

  // Closing the page stops it.
  page->OnCloseButtonClick();
  world.harness.RunFrames(30);
  EXPECT_FALSE(sound->isPlaying(music));

  // Book 2 has none: nothing is asked for and nothing plays.
  ASSERT_TRUE(world.OpenDetails(kBook));
  page = world.Details();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->DisplayData()->jy_music().empty());
  world.harness.RunFrames(30);
  EXPECT_FALSE(page->BookMusicId());
}

}  // namespace
