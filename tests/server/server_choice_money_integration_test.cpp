// The money around story choices on the local server: a choice is recorded only as its chapter
// offers it (so invented choices fill no piggy bank), the piggy bank is sold only from its
// minimum on, and a pay-choice card the player holds pays a priced option instead of diamonds.
#include <nlohmann/json.hpp>

#include "ServerTestSupport.h"
#include "app_pay.pb.h"
#include "buy_book_purchase.pb.h"
#include "reading_report.pb.h"
#include "server/Catalogue.h"
#include "server/PurchaseStore.h"
#include "server/StoryStore.h"
#include "server/TreasureStore.h"

namespace servertest {
namespace {

namespace ts = server::treasurestore;

struct Pick {
  int chapter, group, select;
  const char* goodsType;
  int goodsId;
};

class ChoiceMoneyTest : public ServerTest {
 protected:
  std::string libraryPath() const override { return sampleLibrary().string(); }
  std::string packagesPath() const override { return QUORVEL_STORY_PACKAGES_DIR; }

  void SetUp() override {
    ServerTest::SetUp();
    m_me = guestLogin();
  }

  int choose(const Pick& pick, int book = 1) {
    proto::CSSetBookSelect request;
    request.set_book_id(book);
    request.set_chapter_id(pick.chapter);
    request.set_talk_id(10002);
    request.set_group_id(pick.group);
    request.set_select_id(pick.select);
    request.set_goods_type(pick.goodsType);
    request.set_goods_id(pick.goodsId);
    return resultOf<proto::SCSetBookSelect>("v1/user/set_book_select", request, m_me.auth_id());
  }
  std::optional<proto::SCSelectBuy> buy(const Pick& pick, int book = 1) {
    proto::CSSelectBuy request;
    request.set_book_id(book);
    request.set_chapter_id(pick.chapter);
    request.set_group_id(pick.group);
    request.set_select_id(pick.select);
    request.set_goods_type(pick.goodsType);
    request.set_goods_id(pick.goodsId);
    request.set_talk_id(10002);
    return call<proto::SCSelectBuy>("v1/purchase/select_buy", request, m_me.auth_id());
  }
  server::store::Player me() {
    std::optional<server::store::Player> player;
    seed([&](server::Database& db) { player = server::store::loadPlayer(db, m_me.user_id()); });
    return player.value_or(server::store::Player{});
  }
  ts::PiggyBank jar() {
    ts::PiggyBank out;
    seed([&](server::Database& db) { out = ts::piggyBank(db, m_me.user_id(), m_server->clock().nowSeconds()); });
    return out;
  }
  int usableCards(int propType) {
    int n = 0;
    seed([&](server::Database& db) {
      for (const auto& row : server::store::props(db, m_me.user_id(), server::store::PropsFilter::Usable,
                                                  m_server->clock().nowSeconds()))
        n += row.propType == propType ? 1 : 0;
    });
    return n;
  }
  std::int64_t grantCard(int bookId = 0) {
    std::int64_t id = 0;
    const std::int64_t now = m_server->clock().nowSeconds();
    seed([&](server::Database& db) {
      id = server::store::grantProp(db, m_me.user_id(), server::catalogue::kPayChooseCard, bookId, now - 10, now + 86400, now);
    });
    return id;
  }

  proto::SCGetUserInfo m_me;
};

// Book 1: chapter 1001 offers options 1 to 7 (groups 1 to 3; option 1 applies fashion 2101,
// option 3 fashion 2103 for 5 diamonds), chapter 1002 options 8 and 9 (9 costs 3), chapter 1004
// (2 tickets) options 12 to 15.
constexpr Pick kFree{1001, 3, 6, "", 0};
constexpr Pick kFreeWithItem{1001, 1, 1, "fashion", 2101};
constexpr Pick kPriced{1001, 1, 3, "fashion", 2103};
constexpr Pick kPricedLater{1002, 4, 9, "", 0};

TEST_F(ChoiceMoneyTest, AChoiceIsRecordedOnlyAsItsChapterOffersIt) {
  struct Case {
    const char* what;
    Pick pick;
    int book;
    int result;
  };
  const Case refused[] = {
      {"a choice point the chapter does not have", {1001, 50, 6, "", 0}, 1, proto::PARAM_ERROR},
      {"an option of another chapter", {1001, 4, 8, "", 0}, 1, proto::PARAM_ERROR},
      {"an option at another choice point", {1001, 1, 6, "", 0}, 1, proto::PARAM_ERROR},
      {"an option id no chapter has", {1001, 3, 99, "", 0}, 1, proto::PARAM_ERROR},
      {"a free option naming the priced option's costume", {1001, 2, 4, "fashion", 2103}, 1, proto::PARAM_ERROR},
      {"an option without the item it applies", {1001, 1, 1, "", 0}, 1, proto::PARAM_ERROR},
      {"a book without story packages", {4001, 1, 1, "", 0}, 4, proto::PARAM_ERROR},
      {"a chapter the player may not read", {1004, 6, 12, "", 0}, 1, proto::NEED_BUY_ERROR},
      {"a priced option not bought", kPriced, 1, proto::NEED_BUY_ERROR},
  };
  for (const Case& c : refused) EXPECT_EQ(choose(c.pick, c.book), c.result) << c.what;
  EXPECT_EQ(jar().progress, 0) << "nothing refused fills the piggy bank";
  seed([&](server::Database& db) {
    EXPECT_TRUE(server::storystore::chaptersWithChoices(db, m_me.user_id(), 1).empty());
  });

  // What the chapter offers is recorded, with the item the option itself applies.
  EXPECT_EQ(choose(kFree), proto::OK);
  EXPECT_EQ(choose(kFreeWithItem), proto::OK);
  seed([&](server::Database& db) { server::store::setBalances(db, m_me.user_id(), 10, 0, 0); });
  const auto bought = buy(kPriced);
  ASSERT_TRUE(bought && Quorvel::resultOk(*bought));
  EXPECT_EQ(choose(kPriced), proto::OK) << "bought, the priced option is recorded";
  seed([&](server::Database& db) {
    const auto choices = server::storystore::choicesOf(db, m_me.user_id(), 1, 1001);
    ASSERT_EQ(choices.size(), 2U);
    EXPECT_EQ(choices[0].selectId, 3);
    EXPECT_EQ(choices[0].goodsType, "fashion");
    EXPECT_EQ(choices[0].goodsId, 2103);
    EXPECT_EQ(choices[1].selectId, 6);
  });
  EXPECT_EQ(jar().progress, ts::kPiggyFreeCount * 2) << "two choice points, each counted once";
}

TEST_F(ChoiceMoneyTest, FiftyInventedChoicesFillNoJarThatASaleCouldPayOut) {
  for (int group = 100; group < 150; ++group) EXPECT_EQ(choose({1001, group, 6, "", 0}), proto::PARAM_ERROR);
  EXPECT_EQ(jar().progress, 0);
  const auto products = ts::piggyBankProducts();
  const nlohmann::json body = {{"product_id", products[0].product_id()},
                               {"price_num", products[0].price_num()},
                               {"account_id", m_me.user_id()}};
  const auto checkout = m_client->Post("/sandbox/store/checkout", body.dump(), "application/json");
  ASSERT_TRUE(checkout);
  EXPECT_EQ(checkout->status, 400);
  EXPECT_NE(checkout->body.find("below its minimum"), std::string::npos) << checkout->body;
}

TEST_F(ChoiceMoneyTest, ThePiggyBankIsSoldOnlyFromItsMinimumOn) {
  const proto::ProductInfo product = ts::piggyBankProducts()[0];
  const auto checkout = [&] {
    const nlohmann::json body = {
        {"product_id", product.product_id()}, {"price_num", product.price_num()}, {"account_id", m_me.user_id()}};
    return m_client->Post("/sandbox/store/checkout", body.dump(), "application/json");
  };
  const auto verify = [&](const std::string& orderId, const std::string& token) {
    proto::CSVerifyPurchase request;
    request.set_product_id(product.product_id());
    request.set_price_num(product.price_num());
    request.set_order_id(orderId);
    request.set_purchase_token(token);
    return call<proto::SCVerifyPurchase>("v1/app_pay/verify_purchase", request, m_me.auth_id());
  };
  const auto seedChoices = [&](int from, int count) {
    seed([&](server::Database& db) {
      for (int group = from; group < from + count; ++group)
        ts::recordChoice(db, m_me.user_id(), 1, 1001, group, false, m_server->clock().nowSeconds());
    });
  };

  // An empty jar and one just below the minimum: the store sells neither, and a receipt the store
  // issued anyway (an order made before) pays nothing and leaves the jar unsold.
  const auto empty = checkout();
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->status, 400);
  seedChoices(1, ts::kPiggyMinimum / ts::kPiggyFreeCount - 1);
  ASSERT_EQ(jar().progress, ts::kPiggyMinimum - ts::kPiggyFreeCount);
  const auto below = checkout();
  ASSERT_TRUE(below);
  EXPECT_EQ(below->status, 400);
  server::purchasestore::Order order;
  seed([&](server::Database& db) {
    order = server::purchasestore::createOrder(db, product.product_id(), product.price_num(), m_me.user_id(),
                                               m_server->clock().nowSeconds());
  });
  const std::int64_t before = me().diamonds;
  const auto refused = verify(order.orderId, order.purchaseToken);
  ASSERT_TRUE(refused && refused->has_common());
  EXPECT_EQ(refused->common().result(), proto::PRODUCT_ERROR);
  EXPECT_EQ(me().diamonds, before);
  EXPECT_FALSE(jar().bought);
  EXPECT_EQ(jar().stage, 1);

  // At the minimum it sells, and pays what the jar holds, once.
  seedChoices(100, 1);
  ASSERT_EQ(jar().progress, ts::kPiggyMinimum);
  const auto sold = checkout();
  ASSERT_TRUE(sold);
  ASSERT_EQ(sold->status, 200) << sold->body;
  const auto receipt = nlohmann::json::parse(sold->body);
  const auto paid = verify(receipt["order_id"].get<std::string>(), receipt["purchase_token"].get<std::string>());
  ASSERT_TRUE(paid && Quorvel::resultOk(*paid));
  EXPECT_EQ(me().diamonds, before + ts::kPiggyMinimum);
  EXPECT_EQ(jar().stage, 2);
  // The receipt held back earlier still pays nothing: its jar is sold.
  const auto again = verify(order.orderId, order.purchaseToken);
  ASSERT_TRUE(again && again->has_common());
  EXPECT_EQ(again->common().result(), proto::PRODUCT_ERROR);
  EXPECT_EQ(me().diamonds, before + ts::kPiggyMinimum);
}

TEST_F(ChoiceMoneyTest, AHeldPayChoiceCardPaysAPricedOptionInsteadOfDiamonds) {
  // A card holder without diamonds buys: the card is spent, no diamond is charged.
  seed([&](server::Database& db) { server::store::setBalances(db, m_me.user_id(), 0, 0, 0); });
  const std::int64_t card = grantCard();
  const auto first = buy(kPriced);
  ASSERT_TRUE(first && Quorvel::resultOk(*first));
  EXPECT_EQ(first->select_card(), 1);
  EXPECT_EQ(first->balance_type(), server::catalogue::kDiamond);
  EXPECT_EQ(first->balance(), 0);
  EXPECT_EQ(usableCards(server::catalogue::kPayChooseCard), 0);
  seed([&](server::Database& db) {
    const auto row = server::store::prop(db, m_me.user_id(), card);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->usedAt.has_value());
    EXPECT_TRUE(server::storystore::hasPurchase(db, m_me.user_id(), 1, 1001, 3));
  });
  EXPECT_EQ(choose(kPriced), proto::OK);

  // Without a card the next priced option needs diamonds; a card of another book does not pay.
  grantCard(/*bookId=*/2);
  const auto shortOf = buy(kPricedLater);
  ASSERT_TRUE(shortOf && shortOf->has_common());
  EXPECT_EQ(shortOf->common().result(), proto::BALANCE_INSUFFICIENT_ERROR);
  EXPECT_EQ(usableCards(server::catalogue::kPayChooseCard), 1);

  // Holding diamonds and a card of this book: the card pays, the diamonds stay.
  seed([&](server::Database& db) { server::store::setBalances(db, m_me.user_id(), 20, 0, 0); });
  grantCard(/*bookId=*/1);
  const auto second = buy(kPricedLater);
  ASSERT_TRUE(second && Quorvel::resultOk(*second));
  EXPECT_EQ(second->select_card(), 1);
  EXPECT_EQ(second->balance(), 20);
  EXPECT_EQ(me().diamonds, 20);
  EXPECT_EQ(usableCards(server::catalogue::kPayChooseCard), 1) << "the other book's card is left";

  // Bought once, never again: the answer says so and nothing is spent.
  const auto repeat = buy(kPricedLater);
  ASSERT_TRUE(repeat && repeat->has_common());
  EXPECT_EQ(repeat->common().result(), proto::REPEAT_PAY_ERROR);
  EXPECT_EQ(usableCards(server::catalogue::kPayChooseCard), 1);
  EXPECT_EQ(me().diamonds, 20);
}

}  // namespace
}  // namespace servertest
