// A book read through from the home screen in the assembled reader against the local server, as
// a reader goes: the cover on the discover page, the book details page, chapter 1 free, the
// pages after it, chapter 2 entered with a ticket from the next-chapter page, chapter 3 with
// diamonds (or, in another run, with a day-pass card), chapter 4, and the book-finished page
// with its recommendations. The server's balances, purchases, day pass and progress are read
// after each entry; a reader without the price stays on the next-chapter page.
#include "LibraryWorld.h"

#include "reading/CheckEnterReadManager.h"
#include "shell/GameEntry.h"
#include "ui/GuiForm.h"
#include "ui/UIExtension.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using book_entry_test::kBook;
using book_entry_test::Shown;
using book_entry_test::TextAt;
using library_test::LibraryWorld;
using library_test::Reading;
using Quorvel::UIFormId;

// The player's state on the server and in the reader when reading began in a chapter.
struct AtEntry {
  std::int64_t diamonds = 0, tickets = 0, stars = 0;
  std::int64_t localDiamonds = 0, localTickets = 0;
  bool owned = false;
  bool dayPass = false;
  std::int64_t progressChapter = 0;
};

class Journey {
 public:
  explicit Journey(LibraryWorld& world) : m_World(world) {}
  library_test::Route Route(bool fromCover = true) {
    library_test::Route route;
    route.fromCover = fromCover;
    route.onEntered = [this](int chapterId) {
      AtEntry& at = entries[chapterId];
      const server::store::Player player = m_World.ServerPlayer();
      at.diamonds = player.diamonds;
      at.tickets = player.tickets;
      at.stars = player.stars;
      at.localDiamonds = Quorvel::GameEntry::Player()->BagInfoData().Diamond();
      at.localTickets = Quorvel::GameEntry::Player()->BagInfoData().Ticket();
      at.owned = m_World.ServerOwns(chapterId);
      at.dayPass = m_World.ServerDayPassRuns();
      const auto progress = m_World.ServerProgress(kBook);
      at.progressChapter = progress ? progress->chapterId : 0;
    };
    route.stopAt = UIFormId::NextChapterForm;
    return route;
  }
  std::map<int, AtEntry> entries;

 private:
  LibraryWorld& m_World;
};

Quorvel::NextChapterForm* NextPage() { return LibraryWorld::Open<Quorvel::NextChapterForm>(UIFormId::NextChapterForm); }

TEST(BookJourney, AFreshPlayerReadsABookFromTheHomeScreenToItsFinishedPage) {
  LibraryWorld world;
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  world.FollowForms();
  const server::store::Player start = world.ServerPlayer();
  Journey journey(world);

  // Chapter 1 is free: the details page shows no price and nothing is charged.
  ASSERT_TRUE(world.ReadBook(kBook, Reading::Tapped, journey.Route())) << world.harness.LogText();
  EXPECT_EQ(journey.entries[2001].tickets, start.tickets);
  EXPECT_EQ(journey.entries[2001].diamonds, start.diamonds);
  EXPECT_FALSE(journey.entries[2001].owned);
  ASSERT_EQ(world.chapters.size(), 1U);
  EXPECT_EQ(world.chapters[0].endPages.front(), "ChapterEndForm") << "the reward of a first finish comes first";
  EXPECT_EQ(world.chapters[0].endPages.back(), "NextChapterForm");

  // The next-chapter page says what chapter 2 costs before anything is charged.
  Quorvel::NextChapterForm* next = NextPage();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->Params().NextChapterData->chapter_id(), 2002);
  EXPECT_EQ(next->Params().NextChapterData->chapter_desc(), "A reservation under a false name.");
  EXPECT_TRUE(Shown(next->object(), "NextChapterButton/TicketCost"));
  EXPECT_EQ(TextAt(next->object(), "NextChapterButton/TicketCost/Text"), "x1");
  EXPECT_EQ(world.ServerPlayer().tickets, start.tickets);
  EXPECT_EQ(world.ServerPlayer().stars, start.stars + 5) << "the stars of chapter 1's first finish";
  EXPECT_EQ(world.ServerProgress(kBook)->chapterId, 2002) << "the finished chapter moved the player on";
  // The chapter's end completed the CompleteChapter task on the server; the book is not done yet.
  const auto taskDays = [&](int kind) {
    std::int64_t days = 0;
    world.harness.Server()->withTransaction([&](server::Database& db) { days = server::store::taskDays(db, world.PlayerId(), kind); });
    return days;
  };
  constexpr int kCompleteChapter = 3, kCompleteBook = 4;
  ASSERT_TRUE(world.harness.RunUntil([&] { return taskDays(kCompleteChapter) == 1; }, 2000));
  EXPECT_EQ(taskDays(kCompleteBook), 0);

  // Chapter 2 with a ticket, straight from that page.
  ASSERT_TRUE(world.Continue(kBook, Reading::Tapped, UIFormId::NextChapterForm)) << world.harness.LogText();
  EXPECT_EQ(journey.entries[2002].tickets, start.tickets - 1);
  EXPECT_EQ(journey.entries[2002].diamonds, start.diamonds);
  EXPECT_EQ(journey.entries[2002].localTickets, start.tickets - 1) << "the reader shows the balance it was charged to";
  EXPECT_TRUE(journey.entries[2002].owned);
  next = NextPage();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->Params().NextChapterData->chapter_id(), 2003);
  EXPECT_EQ(TextAt(next->object(), "NextChapterButton/TicketCost/Text"), "x5");

  // Chapter 3 with five diamonds.
  ASSERT_TRUE(world.Continue(kBook, Reading::Tapped, UIFormId::BookFinishedRecommendForm)) << world.harness.LogText();
  EXPECT_EQ(journey.entries[2003].diamonds, start.diamonds - 5);
  EXPECT_EQ(journey.entries[2003].tickets, start.tickets - 1);
  EXPECT_EQ(journey.entries[2003].localDiamonds, start.diamonds - 5);
  EXPECT_TRUE(journey.entries[2003].owned);
  // Chapter 4 with the second ticket, then the book is finished.
  EXPECT_EQ(journey.entries[2004].tickets, start.tickets - 2);
  EXPECT_EQ(journey.entries[2004].diamonds, start.diamonds - 5);
  EXPECT_TRUE(journey.entries[2004].owned);

  // The book-finished page with the server's recommendations, never the finished book itself.
  auto* finished = LibraryWorld::Open<Quorvel::BookFinishedRecommendForm>(UIFormId::BookFinishedRecommendForm);
  ASSERT_NE(finished, nullptr);
  ASSERT_TRUE(world.harness.RunUntil([&] { return !finished->RecommendBooks().empty(); })) << world.harness.LogText();
  EXPECT_EQ(finished->RecommendBooks().size(), 6U);
  for (const auto& book : finished->RecommendBooks()) EXPECT_NE(book.book_id(), kBook);
  EXPECT_EQ(finished->ShowBookItems().size(), finished->RecommendBooks().size());

  // Quitting it goes home, and the server kept the whole book: each chapter charged once.
  ASSERT_TRUE(world.Continue(kBook, Reading::Tapped)) << world.harness.LogText();
  EXPECT_EQ(world.harness.Current(), "ProcedureMenu");
  world.Settle();
  const server::store::Player end = world.ServerPlayer();
  EXPECT_EQ(end.tickets, start.tickets - 2);
  EXPECT_EQ(end.diamonds, start.diamonds - 5);
  EXPECT_EQ(end.stars, start.stars + 4 * 5);
  EXPECT_EQ(world.ServerProgress(kBook)->chapterId, 2004);
  EXPECT_EQ(world.RequestsTo("v1/purchase/chapter_buy"), 4) << "one entry each, nothing bought twice";
  // The last chapter of a finished book completed the book.
  EXPECT_EQ(taskDays(kCompleteBook), 1);
  ASSERT_EQ(world.chapters.size(), 4U);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(world.chapters[i].chapterId, 2001 + i);
  EXPECT_EQ(world.finishedBooks, (std::vector<std::pair<int, int>>{{kBook, 6}}));
  EXPECT_EQ(world.Details(), nullptr) << "a finished book does not pop its details page up again";
}

TEST(BookJourney, ADayPassCardOpensTheThirdChapterAndTheRestOfTheDay) {
  LibraryWorld world;
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  const server::store::Player start = world.ServerPlayer();
  const std::int64_t card = world.GrantDayPassCard();
  Journey journey(world);
  library_test::Route route = journey.Route();
  // With a card in the bag each unbought chapter asks how to pay: a ticket for chapter 2, the
  // day pass for chapter 3.
  std::vector<int> asked;
  route.onEntryChoice = [&](Quorvel::BookDetailsSelectCastUIForm&) -> const char* {
    const int chapter = world.chapters.empty() ? 0 : world.chapters.back().chapterId + 1;
    if (asked.empty() || asked.back() != chapter) asked.push_back(chapter);
    return chapter == 2003 ? "Panel/DayPassButton" : "Panel/TicketButton";
  };
  ASSERT_TRUE(world.ReadBook(kBook, Reading::Automatic, std::move(route))) << world.harness.LogText();
  ASSERT_TRUE(world.Continue(kBook, Reading::Automatic, UIFormId::NextChapterForm)) << world.harness.LogText();
  EXPECT_EQ(journey.entries[2002].tickets, start.tickets - 1);
  EXPECT_TRUE(journey.entries[2002].owned);
  EXPECT_FALSE(journey.entries[2002].dayPass);
  EXPECT_FALSE(world.ServerCardUsed(card));

  ASSERT_TRUE(world.Continue(kBook, Reading::Automatic, UIFormId::NextChapterForm)) << world.harness.LogText();
  EXPECT_EQ(journey.entries[2003].diamonds, start.diamonds) << "the day pass pays, not the diamonds";
  EXPECT_EQ(journey.entries[2003].tickets, start.tickets - 1);
  EXPECT_FALSE(journey.entries[2003].owned);
  EXPECT_TRUE(journey.entries[2003].dayPass);
  EXPECT_TRUE(world.ServerCardUsed(card));
  EXPECT_EQ(Quorvel::CheckEnterReadManager::UsableDayPassCount(kBook), 0) << "the used card left the bag";
  // Inside the day pass the next page shows no price.
  Quorvel::NextChapterForm* next = NextPage();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->Params().NextChapterData->chapter_id(), 2004);
  EXPECT_FALSE(Shown(next->object(), "NextChapterButton/TicketCost"));

  // Chapter 4 is inside the running pass: no dialog, nothing charged.
  ASSERT_TRUE(world.Continue(kBook, Reading::Automatic)) << world.harness.LogText();
  EXPECT_EQ(journey.entries[2004].tickets, start.tickets - 1);
  EXPECT_EQ(journey.entries[2004].diamonds, start.diamonds);
  EXPECT_EQ(asked, (std::vector<int>{2002, 2003})) << "only unbought chapters outside a pass ask how to pay";
  world.Settle();
  EXPECT_EQ(world.ServerPlayer().tickets, start.tickets - 1);
  EXPECT_EQ(world.ServerPlayer().diamonds, start.diamonds);
  EXPECT_EQ(world.ServerProgress(kBook)->chapterId, 2004);
}

TEST(BookJourney, AReaderWithoutThePriceStaysOnTheNextChapterPageUntilItCanPay) {
  LibraryWorld world;
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  world.SetServerBalances(0, 0);
  Quorvel::GameEntry::Player()->BagInfoData().Set(1003, 0);
  Quorvel::GameEntry::Player()->BagInfoData().Set(1002, 0);
  Journey journey(world);
  ASSERT_TRUE(world.ReadBook(kBook, Reading::Automatic, journey.Route())) << world.harness.LogText();

  Quorvel::NextChapterForm* next = NextPage();
  ASSERT_NE(next, nullptr);
  const int buys = world.RequestsTo("v1/purchase/chapter_buy");
  ASSERT_TRUE(world.Tap("NextChapterButton", next));
  Quorvel::GuiForm* tickets = nullptr;
  ASSERT_TRUE(world.harness.RunUntil([&] {
    tickets = Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), UIFormId::StoreForm);
    return tickets != nullptr;
  }, 2000)) << "the store at its ticket tab\n" << world.harness.LogText();
  EXPECT_EQ(world.RequestsTo("v1/purchase/chapter_buy"), buys + 1);
  EXPECT_EQ(NextPage(), next) << "the page stays";
  EXPECT_NE(world.harness.Current(), "ProcedureMenu");
  EXPECT_FALSE(world.ServerOwns(2002));
  EXPECT_EQ(world.ServerPlayer().tickets, 0);

  // The reader leaves the store; with a ticket on the server the same button
  // enters the chapter: one tap away still.
  tickets->Close();
  world.Settle();
  world.SetServerBalances(0, 1);
  ASSERT_TRUE(world.Continue(kBook, Reading::Automatic, UIFormId::NextChapterForm)) << world.harness.LogText();
  EXPECT_EQ(world.chapters.back().chapterId, 2002);
  EXPECT_TRUE(world.ServerOwns(2002));
  EXPECT_EQ(world.ServerPlayer().tickets, 0);
}

}  // namespace
