// Purchases through the desktop's sandbox store and the application server's check of them:
// prices only from the catalogue, receipts only from the store, every order credited once (also
// when its answer was lost, also under 50 claims at once), the first-purchase bonus, what VIP and
// gift bags grant, and the store's free diamonds for watched videos on the settable clock.
#include "activity.pb.h"
#include "app_pay.pb.h"
#include "ServerTestSupport.h"
#include "server/AdsStore.h"
#include "server/Catalogue.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <thread>
#include <vector>

namespace servertest {
namespace {

// 2030-01-01T12:00:00Z.
constexpr std::int64_t kNoon = 1893499200;

// The two halves of a sandbox order, as checkout returns them and verifyRequest copies them into a
// claim. They stay separate strings so that a test can pair a genuine half with a forged one.
struct Receipt {
  std::string orderId, token;
};

// Each test starts with the clock frozen at kNoon and one signed-in guest, m_me. The usual path is
// checkout for a receipt, verifyRequest to build the claim, verify to send it, then diamonds() to
// see what the database really holds. Because the clock stands still, expiry times can be compared
// exactly.
class PurchaseTest : public ServerTest {
 protected:
  // setFault posts to a /__control path and requires a 200. ProtocolTest, which leaves this
  // setting alone, expects such a path to answer 404.
  bool testControl() const override { return true; }
  void SetUp() override {
    ServerTest::SetUp();
    // The clock takes milliseconds while kNoon is in seconds. It is set before the login, so the
    // player is also created at the frozen time.
    m_server->clock().setFixedMs(kNoon * 1000);
    m_me = guestLogin();
  }

  // The sandbox store's checkout for a buyer (this player unless told): its order, or none when
  // it refused.
  std::optional<Receipt> checkout(const std::string& productId, int priceNum, std::optional<std::int64_t> buyer = std::nullopt) {
    // The account id ties the order to its buyer: a claim for it under another player's token is
    // answered with SIGN_ERROR.
    const nlohmann::json body = {{"product_id", productId}, {"price_num", priceNum}, {"account_id", buyer.value_or(m_me.user_id())}};
    const auto result = m_client->Post("/sandbox/store/checkout", body.dump(), "application/json");
    // No reply and a refusal both come back as nullopt. A 200 without the two fields throws from
    // at(), so a malformed answer cannot pass for a refusal.
    if (!result || result->status != 200) return std::nullopt;
    const auto answer = nlohmann::json::parse(result->body);
    return Receipt{answer.at("order_id").get<std::string>(), answer.at("purchase_token").get<std::string>()};
  }
  // Product and price are passed apart from the receipt so that a claim can contradict the order
  // it names. The common envelope is left unset here; the threaded test, which posts by itself,
  // has to fill it in.
  proto::CSVerifyPurchase verifyRequest(const std::string& productId, int priceNum, const Receipt& receipt) {
    proto::CSVerifyPurchase request;
    request.set_product_id(productId);
    request.set_price_num(priceNum);
    request.set_order_id(receipt.orderId);
    request.set_purchase_token(receipt.token);
    return request;
  }
  std::optional<proto::SCVerifyPurchase> verify(const proto::CSVerifyPurchase& request, const std::string& token) {
    return call<proto::SCVerifyPurchase>("v1/app_pay/verify_purchase", request, token);
  }
  const std::string& token() const { return m_me.auth_id(); }
  // 1002 is the reward type under which a diamond pack is credited. The balance is read from the
  // database, not from an answer, so it also holds when the answer was lost.
  std::int64_t diamonds() { return server::store::balanceOf(*loadMe(), 1002); }
  std::optional<server::store::Player> loadMe() {
    std::optional<server::store::Player> player;
    // The player is copied out of the callback, so each call gives a snapshot that later purchases
    // do not change.
    seed([&](server::Database& db) { player = server::store::loadPlayer(db, m_me.user_id()); });
    return player;
  }
  // The fault hits one call only, so the next claim on the same path is answered normally. A
  // failed ASSERT here leaves just this helper, not the test that called it.
  void setFault(const std::string& path, const std::string& kind) {
    const nlohmann::json body = {{"path", path}, {"kind", kind}, {"times", 1}};
    const auto result = m_client->Post("/__control/faults", body.dump(), "application/json");
    ASSERT_TRUE(result && result->status == 200) << (result ? result->body : "no answer");
  }
  // Gives the row's raw JSON text: "[]" while no bonus has been paid, then a list of the product
  // ids whose bonus was. "no row" equals neither, so a missing row fails the comparison with a
  // readable message.
  std::string firstPurchaseData() {
    const auto answer =
        call<proto::SCGetUserAllActivityStatusResponse>("v1/user/activity", proto::CSGetUserAllActivityStatusRequest(), token());
    for (const auto& row : answer->activity_data())
      if (row.activity_id() == server::catalogue::kActivityFirstPurchase) return row.data();
    return "no row";
  }

  proto::SCGetUserInfo m_me;
};

// The pack's first purchase pays its size; its bonus (the size again) is asked for afterwards,
// once, at the catalogue's size whatever the request says.
TEST_F(PurchaseTest, AFirstPurchaseBonusIsPaidOnceAfterThePackWasBoughtAndTheBonusStateIsTheServers) {
  // Balances are compared with this starting value, so the test does not depend on what a new
  // guest is given.
  const std::int64_t start = diamonds();
  EXPECT_EQ(firstPurchaseData(), "[]");
  const auto bonus = [&](const std::string& productId, int assetType, int amount) {
    proto::CSSetFirstRecharge request;
    request.set_packet_id(productId);
    request.set_asset_type(assetType);
    request.set_amount(amount);
    return call<proto::SCSetActivityResponse>("v1/activity/set_first_recharge", request, token());
  };
  // Keeps two failures apart from the server's own codes: -2 means no answer came, -1 an answer
  // that carries no result.
  const auto resultOfBonus = [&](const std::string& productId, int assetType, int amount) {
    const auto answer = bonus(productId, assetType, amount);
    return answer ? Quorvel::resultOf(*answer).value_or(-1) : -2;
  };
  EXPECT_EQ(resultOfBonus("quorvel.diamonds.60", 1, 60), proto::INELIGIBLE_GET_REWARD) << "not bought yet";

  const auto first = checkout("quorvel.diamonds.60", 99);
  ASSERT_TRUE(first);
  const auto answer = verify(verifyRequest("quorvel.diamonds.60", 99, *first), token());
  ASSERT_TRUE(answer && Quorvel::resultOk(*answer));
  // The flag says that the bonus is still open for this pack. Verifying credits the 60 diamonds
  // alone; the bonus needs its own request.
  EXPECT_TRUE(answer->first_purchase());
  ASSERT_EQ(answer->rewards_size(), 1);
  EXPECT_EQ(answer->rewards(0).reward_type(), 1002);
  EXPECT_EQ(answer->rewards(0).count(), 60);
  EXPECT_EQ(diamonds(), start + 60);
  EXPECT_EQ(firstPurchaseData(), "[]") << "the bonus is still to be paid";

  struct Case {
    const char* what;
    std::string productId;
    int assetType;
    int result;
  };
  // Each row has one thing wrong. The first names the bought pack with the wrong asset type, the
  // second a pack never bought, the third an id outside the catalogue. All ask for 5000, so a
  // wrongly accepted one would show in the balance.
  const Case refused[] = {
      {"another kind", "quorvel.diamonds.60", 2, proto::PARAM_ERROR},
      {"a pack not bought", "quorvel.diamonds.550", 1, proto::INELIGIBLE_GET_REWARD},
      {"no such pack", "quorvel.diamonds.99999", 1, proto::PRODUCT_ERROR},
  };
  for (const Case& c : refused) EXPECT_EQ(resultOfBonus(c.productId, c.assetType, 5000), c.result) << c.what;
  EXPECT_EQ(diamonds(), start + 60);

  // 5000 is asked and 60 is paid: start + 60 from the purchase becomes start + 120.
  const auto paid = bonus("quorvel.diamonds.60", 1, 5000);
  ASSERT_TRUE(paid && Quorvel::resultOk(*paid));
  EXPECT_EQ(paid->balance().reward_diamond(), 60) << "the catalogue's size, not the amount asked";
  EXPECT_EQ(diamonds(), start + 120);
  EXPECT_EQ(firstPurchaseData(), R"(["quorvel.diamonds.60"])");
  EXPECT_EQ(resultOfBonus("quorvel.diamonds.60", 1, 60), proto::REPEAT_INVALID_ERROR) << "paid once";
  EXPECT_EQ(diamonds(), start + 120);

  // The second purchase of the same pack gets the pack's size.
  const auto second = checkout("quorvel.diamonds.60", 99);
  const auto again = verify(verifyRequest("quorvel.diamonds.60", 99, *second), token());
  ASSERT_TRUE(again && Quorvel::resultOk(*again));
  // With the bonus paid, the flag is off and the same pack adds only its 60: 60 + 60 + 60 makes
  // start + 180.
  EXPECT_FALSE(again->first_purchase());
  EXPECT_EQ(diamonds(), start + 180);
}

// The sandbox store's product details: each known product's price as its storefront writes it,
// with the amount in millionths; unknown ids are left out and a malformed ask is refused.
TEST_F(PurchaseTest, TheStoreWritesEachPriceForItsStorefront) {
  // Anything but a 200 becomes a null JSON value, which contains no "products", so the assertion
  // after the call stops the test before it indexes into nothing.
  const auto details = [&](const nlohmann::json& ids) {
    const auto result = m_client->Post("/sandbox/store/products", nlohmann::json{{"product_ids", ids}}.dump(), "application/json");
    return result && result->status == 200 ? nlohmann::json::parse(result->body) : nlohmann::json();
  };
  struct Case {
    const char* storefront;
    const char* vip;
    const char* pack;
  };
  for (const Case c : {Case{"en-001", "US$9.98", "US$0.99"}, Case{"de-DE", "9,98\u00a0$", "0,99\u00a0$"},
                       Case{"es-ES", "9,98\u00a0US$", "0,99\u00a0US$"}}) {
    SCOPED_TRACE(c.storefront);
    m_server->setStorefront(c.storefront);
    // The unknown id stands in the middle, so the pack must move up to index 1 and the order of
    // the ask is kept.
    const nlohmann::json answer = details({"quorvel.vip.week", "no.such.product", "quorvel.diamonds.60"});
    ASSERT_TRUE(answer.contains("products"));
    ASSERT_EQ(answer["products"].size(), 2U);
    EXPECT_EQ(answer["products"][0]["product_id"], "quorvel.vip.week");
    EXPECT_EQ(answer["products"][0]["price"], c.vip);
    // The catalogue price of 998 hundredths is 9.98, thus 9,980,000 millionths. The number is the
    // same for each storefront; only the written price changes.
    EXPECT_EQ(answer["products"][0]["price_amount_micros"], 9980000);
    EXPECT_EQ(answer["products"][1]["price"], c.pack);
  }
  // A single string where a list of ids belongs.
  const auto refused = m_client->Post("/sandbox/store/products", R"({"product_ids": "quorvel.vip.week"})", "application/json");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 400);
}

TEST_F(PurchaseTest, PricesOnlyFromTheCatalogueAndReceiptsOnlyFromTheStore) {
  const std::int64_t start = diamonds();
  EXPECT_FALSE(checkout("quorvel.diamonds.1500", 1)) << "the store charges the catalogue price";
  EXPECT_FALSE(checkout("quorvel.diamonds.99999", 99)) << "the store sells only the catalogue";
  EXPECT_FALSE(checkout("quorvel.diamonds.1500", 2499, 999999)) << "the store sells to known accounts only";
  const auto receipt = checkout("quorvel.diamonds.1500", 2499);
  ASSERT_TRUE(receipt);
  struct Case {
    const char* name;
    std::string productId;
    int price;
    Receipt receipt;
    int result;
  };
  // The first two rows fail on the product or its price, whatever the receipt, and give
  // PRODUCT_ERROR. The other three name a valid product at its catalogue price, so only the
  // receipt can be at fault, and they give SIGN_ERROR.
  const Case cases[] = {
      {"a price not from the catalogue", "quorvel.diamonds.1500", 1, *receipt, proto::PRODUCT_ERROR},
      {"an unknown product", "quorvel.diamonds.99999", 2499, *receipt, proto::PRODUCT_ERROR},
      {"a receipt of another product", "quorvel.diamonds.60", 99, *receipt, proto::SIGN_ERROR},
      {"a made-up token", "quorvel.diamonds.1500", 2499, {receipt->orderId, std::string(64, 'a')}, proto::SIGN_ERROR},
      {"another order's id", "quorvel.diamonds.1500", 2499, {"SBX.0", receipt->token}, proto::SIGN_ERROR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ((resultOf<proto::SCVerifyPurchase>("v1/app_pay/verify_purchase",
                                                 verifyRequest(c.productId, c.price, c.receipt), token())),
              c.result);
  }
  EXPECT_EQ(diamonds(), start) << "nothing was credited";
  // The good receipt still works, and only for its buyer: another player who got hold of it
  // before the buyer used it is refused too.
  const auto other = guestLogin("other-device");
  EXPECT_EQ((resultOf<proto::SCVerifyPurchase>("v1/app_pay/verify_purchase",
                                               verifyRequest("quorvel.diamonds.1500", 2499, *receipt), other.auth_id())),
            proto::SIGN_ERROR);
  EXPECT_TRUE(Quorvel::resultOk(*verify(verifyRequest("quorvel.diamonds.1500", 2499, *receipt), token())));
  // After the buyer's claim the stranger still gets SIGN_ERROR, not the already-credited answer
  // that the buyer would get on asking again.
  EXPECT_EQ((resultOf<proto::SCVerifyPurchase>("v1/app_pay/verify_purchase",
                                               verifyRequest("quorvel.diamonds.1500", 2499, *receipt), other.auth_id())),
            proto::SIGN_ERROR);
  EXPECT_EQ(diamonds(), start + 1500);
}

TEST_F(PurchaseTest, AnAnswerThatWasLostIsCreditedOnceWhenAskedAgain) {
  const std::int64_t start = diamonds();
  const auto receipt = checkout("quorvel.diamonds.250", 499);
  ASSERT_TRUE(receipt);
  // Set after the checkout and just before the claim, because the fault is spent on the next call
  // to this path.
  setFault("v1/app_pay/verify_purchase", "drop_answer");
  EXPECT_FALSE(verify(verifyRequest("quorvel.diamonds.250", 499, *receipt), token())) << "the answer is lost";
  EXPECT_EQ(diamonds(), start + 250) << "the server credited it all the same";
  const auto asked = verify(verifyRequest("quorvel.diamonds.250", 499, *receipt), token());
  ASSERT_TRUE(asked && Quorvel::resultOk(*asked));
  // The retry succeeds instead of failing as a repeat, so a client that lost its answer can finish
  // the purchase. The balance stays at start + 250, not start + 500.
  EXPECT_TRUE(asked->already_credited());
  EXPECT_TRUE(asked->first_purchase()) << "its bonus is still to be asked for";
  EXPECT_EQ(asked->user_balance().diamond(), start + 250);
  EXPECT_EQ(diamonds(), start + 250);
}

TEST_F(PurchaseTest, FiftyClaimsAtOnceOfOneReceiptCreditItOnce) {
  const std::int64_t start = diamonds();
  const auto receipt = checkout("quorvel.diamonds.550", 999);
  ASSERT_TRUE(receipt);
  const proto::CSVerifyPurchase request = verifyRequest("quorvel.diamonds.550", 999, *receipt);
  std::atomic<int> ok{0}, fresh{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 50; ++i) {
    threads.emplace_back([&] {
      // Each thread has its own connection, so the claims can overlap instead of queueing on the
      // shared client.
      httplib::Client client("127.0.0.1", m_port);
      client.set_read_timeout(20, 0);
      // Each thread writes the envelope into its own copy; the captured request is shared and only
      // read.
      proto::CSVerifyPurchase mine = request;
      *mine.mutable_common() = envelope(token());
      const auto result = client.Post("/v1/app_pay/verify_purchase", encryptBody(Quorvel::encodeMessage(mine)),
                                      "application/octet-stream");
      // A failed claim just returns without counting, and the check for 50 after the join reports
      // it.
      if (!result || result->status != 200) return;
      const auto plain = decryptBody(result->body);
      const auto answer = plain ? Quorvel::decodeMessage<proto::SCVerifyPurchase>(*plain) : std::nullopt;
      if (!answer || !Quorvel::resultOk(*answer)) return;
      ++ok;
      if (!answer->already_credited()) ++fresh;
    });
  }
  // The threads use this function's locals by reference, so all must end before the counters are
  // read and the locals go away.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(ok.load(), 50);
  // Every claim is answered with success, but just one made the credit; the other 49 report it as
  // already credited.
  EXPECT_EQ(fresh.load(), 1);
  EXPECT_EQ(diamonds(), start + 550);
}

TEST_F(PurchaseTest, VipAndGiftBagsGrantWhatTheySell) {
  EXPECT_FALSE(loadMe()->isVip(kNoon));
  const auto vip = checkout("quorvel.vip.week", 998);
  ASSERT_TRUE(vip);
  ASSERT_TRUE(Quorvel::resultOk(*verify(verifyRequest("quorvel.vip.week", 998, *vip), token())));
  EXPECT_TRUE(loadMe()->isVip(kNoon)) << "VIP from the second it is bought";
  // vipEnd is in seconds: seven days of 86400 make kNoon + 604800. The equality is exact because
  // the clock does not move between the purchase and the check.
  EXPECT_EQ(*loadMe()->vipEnd, kNoon + 7 * 86400);

  // A copy taken after the VIP purchase, so the differences below belong to the gift bag alone.
  const auto before = *loadMe();
  const auto bag = checkout("quorvel.pack.starter", 299);
  const auto answer = verify(verifyRequest("quorvel.pack.starter", 299, *bag), token());
  ASSERT_TRUE(answer && Quorvel::resultOk(*answer));
  EXPECT_EQ(loadMe()->diamonds, before.diamonds + 100);
  EXPECT_EQ(loadMe()->tickets, before.tickets + 5);
}

TEST_F(PurchaseTest, FreeDiamondVideosAreCappedPerDayAndWaitTheirCoolDown) {
  proto::CSSetActivityRequest report;
  report.set_activity_id(server::catalogue::kActivityWatchAdDiamonds);
  report.set_version_tag(1);
  report.set_video_status(1);
  const std::int64_t start = diamonds();
  struct Step {
    std::int64_t at;  // seconds after noon
    int result;
  };
  // At 60 the last credit is too recent. At 120 it is two minutes old and counts, though the
  // refused report came only 60 seconds before, so a refusal does not restart the wait. At 400 the
  // wait is long over, yet three videos are already credited that day, hence the different code.
  // The last step is 61260 seconds after noon, 05:01 the next day.
  const Step steps[] = {{0, proto::OK},        {60, proto::REPEAT_INVALID_ERROR}, {120, proto::OK},
                        {240, proto::OK},      {400, proto::GENERAL_ERROR},
                        {17 * 3600 + 60, proto::OK}};  // the next app day (05:00)
  int credited = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.at);
    m_server->clock().setFixedMs((kNoon + step.at) * 1000);
    // Each report follows a video the ad network confirmed as watched.
    seed([&](server::Database& db) {
      // The reward is recorded before the report, under an id made unique by the step's offset.
      // Refused steps get one too, so their refusal comes from the wait or the daily cap and not
      // from an unconfirmed video.
      server::adsstore::recordReward(db, {"watched-" + std::to_string(step.at), m_me.user_id(), "ActivityPage_WatchAds"},
                                     kNoon + step.at);
    });
    EXPECT_EQ((resultOf<proto::SCSetActivityResponse>("v1/user/set_activity", report, token())), step.result);
    credited += step.result == proto::OK ? 1 : 0;
  }
  // Four of the six steps are OK, so four rewards are expected.
  EXPECT_EQ(diamonds(), start + credited * server::catalogue::kWatchAdDiamonds);
}

}  // namespace
}  // namespace servertest
