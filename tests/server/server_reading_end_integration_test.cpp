// What the pages after a chapter keep on the server: recommendations and the update
// subscription per player, and a book's crowdfunding with one pledge per player charged from
// the player's own balance, given back once when the funding ends short of its target.
#include "ServerTestSupport.h"

#include "book.pb.h"

#include <gtest/gtest.h>

namespace {

// Drives the calls made after a chapter against a running test server and checks what the server
// keeps for a player. The fixture pins the server clock to one instant and wraps the
// recommendation, subscription, funding and pledge paths; the tests sign in guests, hand their
// tokens to these wrappers and compare the answers. The funding test depends on its order: a
// balance is written, pledges are tried, and then the clock moves past the end. The server's clock
// and database are the state that the calls share.
constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kNoon = 1893499200;  // 2030-01-01T12:00:00Z

class ReadingEndServerTest : public servertest::ServerTest {
 protected:
  std::string libraryPath() const override { return servertest::sampleLibrary().string(); }
  void SetUp() override {
    ServerTest::SetUp();
    // The clock takes milliseconds, hence the factor 1000. With the time pinned, the funding's end
    // time can be compared as exact text.
    m_server->clock().setFixedMs(kNoon * 1000);
  }
  proto::SCBookChapterEndInfo endInfo(int bookId, const std::string& token) {
    proto::CSBookChapterEndInfo request;
    request.set_book_id(bookId);
    // A call without an answer becomes an empty message here, so the first test checks the result
    // before it reads the recommendations.
    return call<proto::SCBookChapterEndInfo>("v1/book/get_book_chapter_end_info", request, token).value_or(proto::SCBookChapterEndInfo());
  }
  int subscribe(int bookId, bool on, const std::string& token) {
    proto::CSSubscribeBookUpdate request;
    request.set_book_id(bookId);
    return resultOf<proto::SCCommonResponse>(on ? "v1/book/subscribe_book_update" : "v1/book/unsubscribe_book_update", request, token);
  }
  std::optional<proto::SCCrowdFundingInfo> funding(int bookId, const std::string& token) {
    proto::CSCrowdFundingInfo request;
    request.set_book_id(bookId);
    return call<proto::SCCrowdFundingInfo>("v1/crowd_funding/info", request, token);
  }
  int pledge(int bookId, const std::string& token) {
    proto::CSCrowdFundingInfo request;
    request.set_book_id(bookId);
    return resultOf<proto::SCCommonResponse>("v1/crowd_funding/support", request, token);
  }
  // Writes the balance straight into the database and replaces the old amount: 19 and then 45
  // leaves 45, not 64.
  void setDiamonds(std::int64_t id, std::int64_t diamonds) {
    seed([&](server::Database& db) { server::store::setBalances(db, id, diamonds, 0, 0); });
  }
  std::int64_t diamonds(const std::string& token) { return userInfo(token).diamonds(); }
};

TEST_F(ReadingEndServerTest, RecommendationsAndTheUpdateSwitchArePerPlayer) {
  const std::string a = guestLogin("device-a").auth_id();
  const std::string b = guestLogin("device-b").auth_id();
  const auto info = endInfo(1, a);
  ASSERT_TRUE(Quorvel::resultOk(info));
  ASSERT_EQ(info.book_list_size(), 6);
  EXPECT_EQ(info.book_list(0).category(), "Mystery") << "the same category first";
  for (const auto& book : info.book_list()) {
    EXPECT_NE(book.book_id(), 1);
    EXPECT_FALSE(book.cover_md5().empty());
  }
  EXPECT_FALSE(info.is_sub());
  EXPECT_EQ(subscribe(1, true, a), 0);
  EXPECT_EQ(subscribe(1, true, a), 0) << "twice is once";
  EXPECT_TRUE(endInfo(1, a).is_sub());
  // Player b has not subscribed, so a switch stored per book instead of per player would show up
  // here.
  EXPECT_FALSE(endInfo(1, b).is_sub());
  EXPECT_EQ(subscribe(1, false, a), 0);
  EXPECT_FALSE(endInfo(1, a).is_sub());
  EXPECT_NE(subscribe(999, true, a), 0) << "an unknown book";
  EXPECT_NE(subscribe(1, true, ""), 0) << "no player";
}

TEST_F(ReadingEndServerTest, APledgeIsChargedOnceAndOnlyFromTheBalance) {
  const auto me = guestLogin("device-a");
  const std::string token = me.auth_id();
  EXPECT_FALSE(Quorvel::resultOk(funding(1, token).value_or(proto::SCCrowdFundingInfo()))) << "book 1 raises no funds";
  const auto start = funding(3, token);
  ASSERT_TRUE(start && Quorvel::resultOk(*start));
  EXPECT_EQ(start->cf_info().target_diamonds(), 1000);
  EXPECT_EQ(start->cf_info().supported_diamonds(), 230);
  EXPECT_EQ(start->cf_info().diamond_per_user(), 20);
  EXPECT_EQ(start->cf_info().finish_status(), 0);
  EXPECT_EQ(start->cf_info().end_time(), "2030-01-31T12:00:00+00:00");
  EXPECT_EQ(start->user_is_supported(), 0);

  // One diamond below the price of 20, so the pledge must be refused and the 19 must stay.
  setDiamonds(me.user_id(), 19);
  EXPECT_EQ(pledge(3, token), static_cast<int>(proto::BALANCE_INSUFFICIENT_ERROR));
  EXPECT_EQ(diamonds(token), 19);
  setDiamonds(me.user_id(), 45);
  EXPECT_EQ(pledge(3, token), 0);
  EXPECT_EQ(diamonds(token), 25);
  // The remaining 25 would still pay for another pledge of 20, so this refusal comes from the
  // earlier pledge and not from the balance.
  EXPECT_EQ(pledge(3, token), static_cast<int>(proto::REPEAT_INVALID_ERROR)) << "one pledge per player";
  EXPECT_EQ(diamonds(token), 25);
  const auto after = funding(3, token);
  EXPECT_EQ(after->user_is_supported(), 1);
  EXPECT_EQ(after->user_supported_diamonds(), 20);
  // The 230 from the start plus this player's 20.
  EXPECT_EQ(after->cf_info().supported_diamonds(), 250);
  EXPECT_EQ(after->cf_info().supported_users_count(), 12);
  // The book point shows the funding and this player's pledge.
  proto::CSBookPoint point;
  point.set_book_id(3);
  const auto shown = call<proto::SCBookPoint>("v1/book/get_book_point", point, token);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->crowd_funding(), 1);
  EXPECT_EQ(shown->user_is_supported(), 1);
  EXPECT_EQ(shown->crowd_funding_user_count(), 12);

  // The end passes short of the target: no more pledges, and the diamonds come back once.
  m_server->clock().setFixedMs((kNoon + 31 * kDay) * 1000);
  // The clock now stands 31 days after the start, one day past the end time checked above.
  const std::string late = guestLogin("device-b").auth_id();
  EXPECT_NE(pledge(3, late), 0);
  const auto ended = funding(3, token);
  EXPECT_EQ(ended->cf_info().finish_status(), 2);
  // The 25 left after the pledge plus the 20 given back.
  EXPECT_EQ(diamonds(token), 45);
  // Asking for the ended funding again must not pay again; a second refund would show as 65.
  funding(3, token);
  EXPECT_EQ(diamonds(token), 45) << "given back once";
}

}  // namespace
