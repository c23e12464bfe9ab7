// Entering a chapter against the local server: a paid chapter is charged once, in its own
// currency and at the library's price, never beyond the balance; a day-pass card opens every
// chapter of one book for a day, and the book point and the chapter material follow both.
#include <ctime>
#include <functional>

#include "ServerTestSupport.h"
#include "book.pb.h"
#include "buy_book_purchase.pb.h"
#include "day_pass.pb.h"
#include "loading_profile.pb.h"
#include "reading_report.pb.h"
#include "server/Catalogue.h"
#include "server/Store.h"
#include "server/StoryStore.h"

namespace servertest {
namespace {

// Book 2 of the sample library: chapter 1 free, chapter 2 one ticket, chapter 3 five diamonds.
constexpr int kBook = 2;
constexpr int kTicketChapter = 2002;
constexpr int kDiamondChapter = 2003;

class ChapterEntryServerTest : public ServerTest {
 protected:
  std::string libraryPath() const override { return sampleLibrary().string(); }
  std::string packagesPath() const override { return QUORVEL_STORY_PACKAGES_DIR; }

  void SetUp() override {
    ServerTest::SetUp();
    m_token = guestLogin().auth_id();
    seed([&](server::Database& db) { m_player = *server::store::playerForToken(db, m_token); });
  }

  std::optional<proto::SCChapterBuy> buy(int chapter, int book = kBook) {
    proto::CSChapterBuy request;
    request.set_book_id(book);
    request.set_chapter_id(chapter);
    return call<proto::SCChapterBuy>("v1/purchase/chapter_buy", request, m_token);
  }
  std::optional<proto::SCUseDayPass> usePass(std::int64_t card, int book = kBook) {
    proto::CSUseDayPass request;
    request.set_book_id(book);
    request.set_day_pass_id(static_cast<int>(card));
    return call<proto::SCUseDayPass>("v1/daypass/use_day_pass", request, m_token);
  }
  proto::SCBookPoint point() {
    proto::CSBookPoint request;
    request.set_book_id(kBook);
    return call<proto::SCBookPoint>("v1/book/get_book_point", request, m_token).value_or(proto::SCBookPoint());
  }
  int materialResult(int chapter) {
    proto::CSMaterialChapter request;
    request.set_book_id(kBook);
    request.set_chapter_id(chapter);
    return resultOf<proto::SCMaterialChapter>("v1/material/chapter", request, m_token);
  }
  server::store::Player player() {
    server::store::Player p;
    seed([&](server::Database& db) { p = *server::store::loadPlayer(db, m_player); });
    return p;
  }
  bool owns(int chapter) {
    bool owned = false;
    seed([&](server::Database& db) { owned = server::storystore::ownsChapter(db, m_player, kBook, chapter); });
    return owned;
  }
  std::int64_t grantCard(std::int64_t book, std::int64_t from, std::int64_t to) {
    std::int64_t id = 0;
    const std::int64_t now = std::time(nullptr);
    seed([&](server::Database& db) {
      id = server::store::grantProp(db, m_player, server::catalogue::kDayPassCard, book, now + from, now + to, now);
    });
    return id;
  }
  void standAt(int chapter) {
    seed([&](server::Database& db) { server::store::setProgress(db, m_player, kBook, {chapter, 0}); });
  }

  std::string m_token;
  std::int64_t m_player = 0;
};

TEST_F(ChapterEntryServerTest, APaidChapterIsChargedOnceInItsCurrencyAndNeverBeyondTheBalance) {
  const auto start = player();
  // A free chapter costs nothing and answers the balance of its currency.
  auto free = buy(2001);
  ASSERT_TRUE(free && Quorvel::resultOk(*free));
  EXPECT_EQ(free->balance_type(), server::catalogue::kTicket);
  EXPECT_EQ(free->balance(), start.tickets);
  EXPECT_FALSE(owns(2001));

  standAt(kTicketChapter);
  EXPECT_FALSE(point().is_buy());
  EXPECT_EQ(materialResult(kTicketChapter), proto::NEED_BUY_ERROR);
  auto ticket = buy(kTicketChapter);
  ASSERT_TRUE(ticket && Quorvel::resultOk(*ticket));
  EXPECT_EQ(ticket->balance_type(), server::catalogue::kTicket);
  EXPECT_EQ(ticket->balance(), start.tickets - 1);
  EXPECT_TRUE(owns(kTicketChapter));
  EXPECT_TRUE(point().is_buy());
  EXPECT_EQ(materialResult(kTicketChapter), proto::OK);
  // Bought once, never charged again.
  ASSERT_TRUE(buy(kTicketChapter) && Quorvel::resultOk(*buy(kTicketChapter)));
  EXPECT_EQ(player().tickets, start.tickets - 1);

  auto diamonds = buy(kDiamondChapter);
  ASSERT_TRUE(diamonds && Quorvel::resultOk(*diamonds));
  EXPECT_EQ(diamonds->balance_type(), server::catalogue::kDiamond);
  EXPECT_EQ(diamonds->balance(), start.diamonds - 5);
  EXPECT_EQ(player().diamonds, start.diamonds - 5);
  EXPECT_EQ(player().tickets, start.tickets - 1);

  // Short of the price: refused with the balance code, nothing taken, nothing owned.
  seed([&](server::Database& db) { server::store::setBalances(db, m_player, 4, 0, 0); });
  EXPECT_EQ((resultOf<proto::SCChapterBuy>("v1/purchase/chapter_buy", [] {
              proto::CSChapterBuy r;
              r.set_book_id(kBook);
              r.set_chapter_id(2004);
              return r;
            }(), m_token)),
            proto::BALANCE_INSUFFICIENT_ERROR);
  EXPECT_FALSE(owns(2004));
  EXPECT_EQ(player().diamonds, 4);

  // Chapters the library does not have, and a request without a player, are refused.
  for (const int chapter : {2000, 2005, 3002, -1}) {
    proto::CSChapterBuy r;
    r.set_book_id(kBook);
    r.set_chapter_id(chapter);
    EXPECT_EQ(resultOf<proto::SCChapterBuy>("v1/purchase/chapter_buy", r, m_token), proto::PARAM_ERROR) << chapter;
  }
  proto::CSChapterBuy anonymous;
  anonymous.set_book_id(kBook);
  anonymous.set_chapter_id(2004);
  EXPECT_NE(resultOf<proto::SCChapterBuy>("v1/purchase/chapter_buy", anonymous, ""), proto::OK);
}

TEST_F(ChapterEntryServerTest, ADayPassCardOpensTheWholeBookForADayAndIsUsedOnce) {
  const auto start = player();
  const std::int64_t otherBook = grantCard(5, -60, 7 * 86400);
  const std::int64_t expired = grantCard(0, -7200, -60);
  const std::int64_t card = grantCard(kBook, -60, 7 * 86400);
  const std::int64_t spare = grantCard(0, -60, 7 * 86400);

  // Cards of another book, run out, or not the player's are refused and stay unused.
  EXPECT_EQ(usePass(otherBook)->common().result(), proto::PARAM_ERROR);
  EXPECT_EQ(usePass(expired)->common().result(), proto::PARAM_ERROR);
  EXPECT_EQ(usePass(-1)->common().result(), proto::PARAM_ERROR);
  EXPECT_FALSE(point().has_day_pass_data());

  const auto used = usePass(card);
  ASSERT_TRUE(used && Quorvel::resultOk(*used));
  EXPECT_EQ(used->pass_info().book_id(), kBook);
  EXPECT_FALSE(used->pass_info().expiration_date().empty());
  EXPECT_EQ(usePass(card)->common().result(), proto::REPEAT_INVALID_ERROR);
  // While the pass runs a second card is not spent on the same book.
  EXPECT_EQ(usePass(spare)->common().result(), proto::REPEAT_INVALID_ERROR);

  standAt(kDiamondChapter);
  const proto::SCBookPoint during = point();
  ASSERT_TRUE(during.has_day_pass_data());
  EXPECT_EQ(during.day_pass_data().expiration_date(), used->pass_info().expiration_date());
  EXPECT_FALSE(during.is_buy());
  EXPECT_EQ(materialResult(kDiamondChapter), proto::OK);
  // Inside the pass the purchase lets the reader in without charging or owning.
  ASSERT_TRUE(buy(kDiamondChapter) && Quorvel::resultOk(*buy(kDiamondChapter)));
  EXPECT_EQ(player().diamonds, start.diamonds);
  EXPECT_FALSE(owns(kDiamondChapter));

  // Once the day is over the chapter is paid again.
  seed([&](server::Database& db) {
    const std::int64_t now = std::time(nullptr);
    server::storystore::startDayPass(db, m_player, kBook, card, now - 90000, now - 3600);
  });
  EXPECT_FALSE(point().has_day_pass_data());
  EXPECT_EQ(materialResult(kDiamondChapter), proto::NEED_BUY_ERROR);
}

// A chapter end is counted and paid only for a chapter the player may read: free, bought or under
// a day pass; one not owned pays nothing and offers no video.
TEST_F(ChapterEntryServerTest, AChapterEndPaysOnlyForAChapterThePlayerMayRead) {
  const auto end = [&](int chapter) {
    proto::CSRecordChapterEnd request;
    request.set_book_id(kBook);
    request.set_chapter_id(chapter);
    request.set_talk_id(1);
    return call<proto::SCRecordChapterEnd>("v1/user/chapter_end", request, m_token);
  };
  struct Case {
    const char* name;
    int chapter;
    std::function<void()> before;
    bool paid;
  };
  const Case cases[] = {
      {"a free chapter", 2001, [] {}, true},
      {"a paid chapter not bought", kTicketChapter, [] {}, false},
      {"the same chapter once bought", kTicketChapter,
       [&] {
         seed([&](server::Database& db) { server::store::addBalance(db, m_player, server::catalogue::kTicket, 1); });
         const auto bought = buy(kTicketChapter);
         ASSERT_TRUE(bought && Quorvel::resultOk(*bought));
       },
       true},
      {"a chapter under a day pass", kDiamondChapter,
       [&] { ASSERT_TRUE(Quorvel::resultOk(*usePass(grantCard(kBook, -60, 3600)))); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.before();
    const std::int64_t stars = player().stars;
    const auto answer = end(c.chapter);
    ASSERT_TRUE(answer);
    EXPECT_EQ(Quorvel::resultOk(*answer), c.paid);
    EXPECT_EQ(answer->video_key().empty(), !c.paid);
    EXPECT_EQ(player().stars > stars, c.paid);
  }
}

}  // namespace
}  // namespace servertest
