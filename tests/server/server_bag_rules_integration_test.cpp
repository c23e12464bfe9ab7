// The use rules of bag props and day passes on the server's own clock: a prop or a day-pass card
// is used only between its start and its expiry, once; a spent all-books card or ad-free card
// starts its period (stretching one still running); a book's day pass opens its chapters only
// until it ends; gift codes grant props once per player.
#include "ServerTestSupport.h"

#include "book.pb.h"
#include "buy_book_purchase.pb.h"
#include "day_pass.pb.h"
#include "gift_code.pb.h"
#include "prop.pb.h"
#include "server/Catalogue.h"
#include "server/StoryStore.h"

#include <algorithm>

namespace servertest {
namespace {

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 24 * kHour;
// 2030-01-01T12:00:00Z.
constexpr std::int64_t kNoon = 1893499200;
constexpr int kBook = 2;
constexpr int kPaidChapter = 2003;

class BagRulesTest : public ServerTest {
 protected:
  std::string libraryPath() const override { return sampleLibrary().string(); }
  std::string packagesPath() const override { return QUORVEL_STORY_PACKAGES_DIR; }

  void SetUp() override {
    ServerTest::SetUp();
    at(0);
    m_me = guestLogin();
  }
  void at(std::int64_t offset) { m_server->clock().setFixedMs((kNoon + offset) * 1000); }
  std::int64_t id() const { return m_me.user_id(); }
  const std::string& token() const { return m_me.auth_id(); }

  std::int64_t grant(int type, int book, std::int64_t from, std::int64_t to) {
    std::int64_t prop = 0;
    seed([&](server::Database& db) { prop = server::store::grantProp(db, id(), type, book, kNoon + from, kNoon + to, kNoon); });
    return prop;
  }
  int consume(std::int64_t prop) {
    proto::CSConsumeProp request;
    request.set_id(static_cast<int>(prop));
    return resultOf<proto::SCConsumeProp>("v1/user/consume_prop", request, token());
  }
  int usePass(std::int64_t card, int book = kBook) {
    proto::CSUseDayPass request;
    request.set_book_id(book);
    request.set_day_pass_id(static_cast<int>(card));
    return resultOf<proto::SCUseDayPass>("v1/daypass/use_day_pass", request, token());
  }
  proto::SCBookPoint point() {
    proto::CSBookPoint request;
    request.set_book_id(kBook);
    return call<proto::SCBookPoint>("v1/book/get_book_point", request, token()).value_or(proto::SCBookPoint());
  }
  std::optional<proto::SCGiftCodeExchangeResponse> redeem(const std::string& code, const std::string& as) {
    proto::CSGiftCodeExchangeRequest request;
    request.set_code(code);
    return call<proto::SCGiftCodeExchangeResponse>("v1/activity/code_exchange", request, as);
  }
  std::vector<int> bagTypes() {
    std::vector<int> types;
    const auto list = call<proto::SCPackageProps>("v1/user/get_package_props", proto::CSGetPackageProps(), token());
    if (list)
      for (const auto& prop : list->props()) types.push_back(prop.prop_type());
    return types;
  }

  proto::SCGetUserInfo m_me;
};

TEST_F(BagRulesTest, APropIsUsedOnlyBetweenItsStartAndItsExpiryAndOnlyOnce) {
  struct Case {
    const char* name;
    int type;
    std::int64_t from, to;  // the prop's validity, from noon
    std::int64_t now;       // the server's clock, from noon
    int result;
  };
  const Case cases[] = {
      {"ad-free card before it starts", 20003, kHour, kDay, 0, proto::PARAM_ERROR},
      {"ad-free card at its start", 20003, 0, kDay, 0, proto::OK},
      {"ad-free card a second before expiry", 20003, -kHour, kDay, kDay - 1, proto::OK},
      {"ad-free card at its expiry", 20003, -kHour, kDay, kDay, proto::PARAM_ERROR},
      {"ad-free card after expiry", 20003, -kHour, kDay, 2 * kDay, proto::PARAM_ERROR},
      {"all-books card while valid", 20000, -kHour, 3 * kDay, 2 * kDay, proto::OK},
      {"all-books card after expiry", 20000, -kHour, 3 * kDay, 3 * kDay + 1, proto::PARAM_ERROR},
      // These are spent by what they pay for, never on their own.
      {"sign-in make-up card", 20001, -kHour, kDay, 0, proto::PARAM_ERROR},
      {"premium choice card", 20002, -kHour, kDay, 0, proto::PARAM_ERROR},
      {"wheel card", 20004, -kHour, kDay, 0, proto::PARAM_ERROR},
      {"day pass card", 20005, -kHour, kDay, 0, proto::PARAM_ERROR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    at(0);
    m_me = guestLogin();
    const std::int64_t prop = grant(c.type, 0, c.from, c.to);
    at(c.now);
    EXPECT_EQ(consume(prop), c.result);
    if (c.result == proto::OK) {
      EXPECT_EQ(consume(prop), proto::REPEAT_INVALID_ERROR);
    }
  }
}

TEST_F(BagRulesTest, ASpentCardStartsItsPeriodAndStretchesOneStillRunning) {
  const std::int64_t first = grant(20003, 0, -kHour, kDay);
  const std::int64_t second = grant(20003, 0, -kHour, kDay);
  const std::int64_t allBooks = grant(20000, 0, -kHour, kDay);
  ASSERT_EQ(consume(first), proto::OK);
  EXPECT_EQ(userInfo(token()).ad_end_time(), server::formatIsoUtc(kNoon + 12 * kHour));
  at(kHour);
  ASSERT_EQ(consume(second), proto::OK);
  EXPECT_EQ(userInfo(token()).ad_end_time(), server::formatIsoUtc(kNoon + 24 * kHour)) << "stretched from the old end";
  ASSERT_EQ(consume(allBooks), proto::OK);
  EXPECT_EQ(userInfo(token()).day_pass_end_time(), server::formatIsoUtc(kNoon + kHour + kDay));
  // Once the period is over, a new card starts from now again.
  at(3 * kDay);
  const std::int64_t late = grant(20003, 0, 2 * kDay, 4 * kDay);
  ASSERT_EQ(consume(late), proto::OK);
  EXPECT_EQ(userInfo(token()).ad_end_time(), server::formatIsoUtc(kNoon + 3 * kDay + 12 * kHour));
}

TEST_F(BagRulesTest, ADayPassCardOpensTheBookOnlyUntilThePassEnds) {
  struct Case {
    const char* name;
    std::int64_t from, to;  // the card's validity
    std::int64_t useAt;
    int book;
    int result;
  };
  const Case cases[] = {
      {"before the card is valid", kHour, kDay, 0, 0, proto::PARAM_ERROR},
      {"while the card is valid", -kHour, kDay, 0, 0, proto::OK},
      {"a card of this book", -kHour, kDay, 0, kBook, proto::OK},
      {"a card of another book", -kHour, kDay, 0, kBook + 1, proto::PARAM_ERROR},
      {"after the card expired", -kHour, kDay, kDay, 0, proto::PARAM_ERROR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    at(0);
    m_me = guestLogin();
    const std::int64_t card = grant(server::catalogue::kDayPassCard, c.book, c.from, c.to);
    at(c.useAt);
    EXPECT_EQ(usePass(card), c.result);
    EXPECT_EQ(point().has_day_pass_data(), c.result == proto::OK);
  }

  // The pass of the last case runs a day from its use: the paid chapter is open during it and
  // paid again after it.
  at(0);
  m_me = guestLogin();
  const std::int64_t card = grant(server::catalogue::kDayPassCard, 0, -kHour, 7 * kDay);
  ASSERT_EQ(usePass(card), proto::OK);
  EXPECT_EQ(usePass(card), proto::REPEAT_INVALID_ERROR);
  const auto enter = [&] {
    proto::CSChapterBuy request;
    request.set_book_id(kBook);
    request.set_chapter_id(kPaidChapter);
    return resultOf<proto::SCChapterBuy>("v1/purchase/chapter_buy", request, token());
  };
  seed([&](server::Database& db) { server::store::setBalances(db, id(), 0, 0, 0); });
  at(kDay - 1);
  EXPECT_TRUE(point().has_day_pass_data());
  EXPECT_EQ(enter(), proto::OK) << "inside the pass the chapter costs nothing";
  at(kDay + 1);
  EXPECT_FALSE(point().has_day_pass_data());
  EXPECT_EQ(enter(), proto::BALANCE_INSUFFICIENT_ERROR) << "after it the chapter is paid again";
}

TEST_F(BagRulesTest, AGiftCodeGrantsItsPropsOncePerPlayer) {
  const auto first = redeem("QUORVELBAG", token());
  ASSERT_TRUE(first && Quorvel::resultOk(*first));
  EXPECT_EQ(first->result_code(), proto::GIFT_OK);
  EXPECT_EQ(bagTypes().size(), 7U);
  EXPECT_EQ(redeem("QUORVELBAG", token())->result_code(), proto::USED_ERROR);
  EXPECT_EQ(bagTypes().size(), 7U) << "a second claim grants nothing";
  EXPECT_EQ(redeem(" quorvelbag ", token())->result_code(), proto::USED_ERROR)
      << "blanks and case do not make another code";
  EXPECT_EQ(redeem("FIRSTREADER", token())->result_code(), proto::GIFT_OK);
  const auto other = guestLogin();
  EXPECT_EQ(redeem("FIRSTREADER", other.auth_id())->result_code(), proto::MAX_TIMES_ERROR);
  // A granted prop expires with its kind's validity: after a week only the day-pass cards are
  // left, and they run out after 30 days.
  at(8 * kDay);
  const std::vector<int> week = bagTypes();
  EXPECT_EQ(week, std::vector<int>(3, 20005));
  at(30 * kDay + 1);
  EXPECT_TRUE(bagTypes().empty());
}

}  // namespace
}  // namespace servertest
