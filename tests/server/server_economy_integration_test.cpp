// Balances and what they buy: star exchange, the VIP reward, bag props, cards, resets, the
// rewarded-video callback, store lists, red dots and feedback.
#include "card.pb.h"
#include "feedback.pb.h"
#include "notify.pb.h"
#include "productlist.pb.h"
#include "prop.pb.h"
#include "ServerTestSupport.h"
#include "server/AdsStore.h"
#include "server/TextLimits.h"
#include "video_callback.pb.h"

namespace servertest {
namespace {

// In seconds, like the times handed to the stores. The server clock is set in milliseconds, hence
// the factor 1000 wherever a test fixes it.
constexpr std::int64_t kDay = 86400;
// 2030-01-01T12:00:00Z.
constexpr std::int64_t kNoon = 1893499200;

// Tests put balances, VIP periods and props straight into the database through seed(), call the
// endpoint under test, and read the result back through another request or the store. The server
// clock stands at kNoon until a test moves it, so expiry times and day changes come out the same
// on each run. The helpers act for the player in m_me.
class EconomyTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    m_server->clock().setFixedMs(kNoon * 1000);
    m_me = guestLogin();
  }

  // id() and token() read m_me at each call, so a test that assigns a new login to m_me moves the
  // helpers to that player too.
  std::int64_t id() const { return m_me.user_id(); }
  const std::string& token() const { return m_me.auth_id(); }

  void setBalances(std::int64_t diamonds, std::int64_t tickets, std::int64_t stars) {
    seed([&](server::Database& db) { server::store::setBalances(db, id(), diamonds, tickets, stars); });
  }
  // The period runs from a day before noon to 30 days after it, so the player is still VIP when a
  // test moves the clock to the next morning.
  void makeVip() {
    seed([&](server::Database& db) { server::store::setVipPeriod(db, id(), kNoon - kDay, kNoon + 30 * kDay, false); });
  }

  proto::SCGetUserInfo m_me;
};

TEST_F(EconomyTest, StarExchangeUsesTheServersRatesAndNeverGoesBelowZero) {
  struct Case {
    const char* name;
    bool vip;
    bool forTickets;
    // The price of one diamond or ticket in stars.
    int starsEach;
  };
  const Case cases[] = {
      {"diamonds", false, false, 45},
      {"diamonds as VIP", true, false, 15},
      {"tickets", false, true, 180},
      {"tickets as VIP", true, true, 90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new guest for each case keeps the VIP period and balances of the case before out of this
    // one.
    m_me = guestLogin();
    if (c.vip) makeVip();
    // Exactly enough for two units, for example 2 * 45 = 90 stars, so buying two must leave 0.
    setBalances(10, 4, 2 * c.starsEach);

    // Gives the new balance of what was bought and the stars left, or nothing when the call failed
    // or was refused. Diamonds and tickets have separate endpoints and messages, hence the two
    // branches.
    const auto exchange = [&](int count) -> std::optional<std::pair<int, int>> {
      if (c.forTickets) {
        proto::CSStarsExchangeTicket request;
        request.set_ticket_number(count);
        const auto answer = call<proto::SCStarsExchangeTicket>("v1/user/stars_exchange_ticket", request, token());
        if (!answer || !Quorvel::resultOk(*answer)) return std::nullopt;
        return std::make_pair(answer->tickets(), answer->stars());
      }
      proto::CSStarsExchangeDiamond request;
      request.set_number(count);
      const auto answer = call<proto::SCStarsExchangeDiamond>("v1/user/stars_exchange_diamond", request, token());
      if (!answer || !Quorvel::resultOk(*answer)) return std::nullopt;
      return std::make_pair(answer->diamonds(), answer->stars());
    };

    const auto bought = exchange(2);
    ASSERT_TRUE(bought);
    // 4 + 2 = 6 tickets, or 10 + 2 = 12 diamonds.
    EXPECT_EQ(bought->first, c.forTickets ? 6 : 12);
    EXPECT_EQ(bought->second, 0);
    EXPECT_FALSE(exchange(1));  // no stars left
    // With 0 stars left, a count of 0 costs nothing and -3 would cost less than nothing, so
    // comparing cost with balance is not enough to refuse these two.
    EXPECT_FALSE(exchange(0));
    EXPECT_FALSE(exchange(-3));
    const auto after = userInfo(token());
    EXPECT_EQ(after.stars(), 0);
    EXPECT_EQ(c.forTickets ? after.ticket() : after.diamonds(), c.forTickets ? 6 : 12);
  }
}

TEST_F(EconomyTest, RefusedExchangeAnswersBalanceInsufficientAndChangesNothing) {
  // One star short of the 45 that a diamond costs without VIP.
  setBalances(1, 1, 44);
  proto::CSStarsExchangeDiamond request;
  request.set_number(1);
  EXPECT_EQ((resultOf<proto::SCStarsExchangeDiamond>("v1/user/stars_exchange_diamond", request, token())),
            proto::BALANCE_INSUFFICIENT_ERROR);
  // At 45 stars each the cost is 96636764115, and the answer must still be the ordinary balance
  // refusal.
  request.set_number(2147483647);  // a cost far beyond 32 bits
  EXPECT_EQ((resultOf<proto::SCStarsExchangeDiamond>("v1/user/stars_exchange_diamond", request, token())),
            proto::BALANCE_INSUFFICIENT_ERROR);
  const auto after = userInfo(token());
  EXPECT_EQ(after.stars(), 44);
  EXPECT_EQ(after.diamonds(), 1);
}

TEST_F(EconomyTest, VipRewardIsClaimedOncePerAppDay) {
  const auto claim = [&] {
    return call<proto::SCClaimVipRewards>("v1/user/claim_vip_rewards", proto::CSClaimVipRewards(), token());
  };
  auto answer = claim();
  ASSERT_TRUE(answer);
  // The new guest is no VIP yet, which gives a different error from claiming twice.
  EXPECT_EQ(answer->common().result(), proto::INELIGIBLE_GET_REWARD);

  makeVip();
  // Starting from zero makes the diamond balance equal to the rewards paid: 5 after one claim, 10
  // after two.
  setBalances(0, 0, 0);
  answer = claim();
  ASSERT_TRUE(answer && Quorvel::resultOk(*answer));
  EXPECT_EQ(answer->rewardtype(), 1002);
  EXPECT_EQ(answer->rewardcount(), 5);
  EXPECT_EQ(claim()->common().result(), proto::REPEAT_INVALID_ERROR);
  EXPECT_EQ(userInfo(token()).diamonds(), 5);

  // The app day turns at 05:00: 04:59 the next morning is still the same day, 05:00 is not.
  m_server->clock().setFixedMs((kNoon + 17 * 3600 - 60) * 1000);
  // Noon plus 17 hours is 05:00 the next day, and 60 seconds less is 04:59. The calendar date has
  // changed, but the app day has not.
  EXPECT_EQ(claim()->common().result(), proto::REPEAT_INVALID_ERROR);
  m_server->clock().setFixedMs((kNoon + 17 * 3600) * 1000);
  // The second 05:00:00 itself belongs to the new day. Only 17 hours have passed since the first
  // claim, so the rule is a day boundary and not a 24-hour wait.
  EXPECT_TRUE(Quorvel::resultOk(*claim()));
  EXPECT_EQ(userInfo(token()).diamonds(), 10);
}

TEST_F(EconomyTest, BagPropsAreListedUsedOnceAndRaiseTheBagDot) {
  std::int64_t usable = 0, expired = 0, foreign = 0;
  const auto other = guestLogin();
  // One prop for each outcome: usable until tomorrow noon, expired since yesterday noon, and one
  // that is valid but belongs to another player.
  seed([&](server::Database& db) {
    usable = server::store::grantProp(db, id(), 20003, 7, kNoon - 60, kNoon + kDay, kNoon);
    expired = server::store::grantProp(db, id(), 20001, 0, kNoon - 2 * kDay, kNoon - kDay, kNoon - 2 * kDay);
    foreign = server::store::grantProp(db, other.user_id(), 20002, 0, kNoon - 60, kNoon + kDay, kNoon);
  });
  const auto dots = [&] {
    return call<proto::SCNoticeExists>("v1/user/notice_exists", proto::CSCommonRequest(), token())->point();
  };
  // point() packs the red dots into one 64-bit mask, and bit 59 is the bag's. Comparing the whole
  // value also shows that no other dot is lit.
  constexpr std::uint64_t kBagBit = std::uint64_t{1} << 59;
  EXPECT_EQ(dots(), kBagBit);

  auto list = call<proto::SCPackageProps>("v1/user/get_package_props", proto::CSGetPackageProps(), token());
  ASSERT_TRUE(list && Quorvel::resultOk(*list));
  ASSERT_EQ(list->props_size(), 1);
  EXPECT_EQ(list->props(0).id(), usable);
  EXPECT_EQ(list->props(0).book_id(), 7);
  EXPECT_EQ(list->props(0).prop_type(), 20003);
  // kNoon + kDay, written as UTC with the offset spelled out.
  EXPECT_EQ(list->props(0).expire_date(), "2030-01-02T12:00:00+00:00");
  const auto expiredList =
      call<proto::SCGetUserExpiredProps>("v1/user/get_expired_props", proto::CSGetUserExpiredProps(), token());
  ASSERT_EQ(expiredList->props_size(), 1);
  EXPECT_EQ(expiredList->props(0).id(), expired);

  const auto consume = [&](std::int64_t propId) {
    proto::CSConsumeProp request;
    // The store's ids are 64-bit while the message field takes an int, so the id is narrowed here.
    request.set_id(static_cast<int>(propId));
    return resultOf<proto::SCConsumeProp>("v1/user/consume_prop", request, token());
  };
  // Another player's prop and an expired one give the same PARAM_ERROR; REPEAT_INVALID_ERROR is
  // kept for a prop of one's own that is already used.
  EXPECT_EQ(consume(foreign), proto::PARAM_ERROR);
  EXPECT_EQ(consume(expired), proto::PARAM_ERROR);
  EXPECT_EQ(consume(usable), proto::OK);
  EXPECT_EQ(consume(usable), proto::REPEAT_INVALID_ERROR);

  list = call<proto::SCPackageProps>("v1/user/get_package_props", proto::CSGetPackageProps(), token());
  EXPECT_EQ(list->props_size(), 0);
  const auto history =
      call<proto::SCGetUserPropsHistory>("v1/user/get_history_props", proto::CSGetUserPropsHistory(), token());
  // The history holds the used prop and not the expired one, which has its own list.
  ASSERT_EQ(history->props_size(), 1);
  // In this answer prop_id() carries the prop's type, 20003, not the row id that consume_prop
  // takes.
  EXPECT_EQ(history->props(0).prop_id(), 20003);
  EXPECT_EQ(dots(), 0u);  // the only new prop was used

  seed([&](server::Database& db) { server::store::grantProp(db, id(), 20004, 0, kNoon, kNoon + kDay, kNoon); });
  EXPECT_EQ(dots(), kBagBit);
  proto::CSCancelRedNotice cancel;
  // The request names the bag dot by point number 4, not by its bit position 59.
  cancel.set_app_point(4);
  EXPECT_EQ((resultOf<proto::SCCancelRedNotice>("v1/user/cancel_red_notice", cancel, token())), proto::OK);
  // The prop granted at noon is still unused and valid one second later, so it is the cancel that
  // keeps the dot off.
  m_server->clock().setFixedMs((kNoon + 1) * 1000);
  EXPECT_EQ(dots(), 0u);
  cancel.set_app_point(77);
  EXPECT_EQ((resultOf<proto::SCCancelRedNotice>("v1/user/cancel_red_notice", cancel, token())), proto::PARAM_ERROR);
}

TEST_F(EconomyTest, CardsAreBoughtAtTheCataloguePriceOnce) {
  // 40 diamonds lie between the two prices: card 102 at 50 is out of reach, and card 101 at 30
  // leaves 10.
  setBalances(40, 0, 0);
  const auto buy = [&](int cardId) {
    proto::CSBuyCard request;
    request.set_card_id(cardId);
    return resultOf<proto::SCBuyCard>("v1/card/buy", request, token());
  };
  EXPECT_EQ(buy(999), proto::PARAM_ERROR);
  EXPECT_EQ(buy(102), proto::BALANCE_INSUFFICIENT_ERROR);  // 50 diamonds
  EXPECT_EQ(buy(101), proto::OK);                          // 30 diamonds
  // The 10 diamonds left would not pay for the card either, so this answer shows that ownership is
  // checked before the balance.
  EXPECT_EQ(buy(101), proto::REPEAT_PAY_ERROR);
  EXPECT_EQ(userInfo(token()).diamonds(), 10);

  proto::CSGetUserBookCards owned;
  owned.set_book_id(1);
  const auto cards = call<proto::SCGetUserBookCards>("v1/card/get_user_book_cards", owned, token());
  ASSERT_TRUE(cards && Quorvel::resultOk(*cards));
  // The list has all three cards of the book, owned or not; is_get marks the owned ones.
  ASSERT_EQ(cards->card_size(), 3);
  EXPECT_TRUE(cards->card(0).is_get());
  EXPECT_FALSE(cards->card(1).is_get());

  proto::CSGetCardsByBookId catalogue;
  catalogue.set_book_id(1);
  const auto info = call<proto::SCGetCardsByBookId>("v1/card/get_card_info_by_bookid", catalogue, token());
  ASSERT_EQ(info->card_info_size(), 3);
  EXPECT_EQ(info->card_info(1).price(), 50);

  proto::CSCardSetTop top;
  top.add_card_id(101);
  // -1 is accepted in the list although it is no card the player owns.
  top.add_card_id(-1);
  EXPECT_EQ((resultOf<proto::SCCardSetTop>("v1/card/set_top", top, token())), proto::OK);
  // The request now holds 101, -1 and 102, and one card that is not owned refuses it as a whole.
  top.add_card_id(102);  // not owned
  EXPECT_EQ((resultOf<proto::SCCardSetTop>("v1/card/set_top", top, token())), proto::PARAM_ERROR);
}

TEST_F(EconomyTest, NewCardsAreReportedOnceAtChapterEnd) {
  seed([&](server::Database& db) { server::store::grantCard(db, id(), 103, false, kNoon); });
  proto::CSCheckCard check;
  check.set_book_id(1);
  // Checking does not use up the news: the get that follows still finds card 103. It is the get
  // that marks the card as reported, after which both calls find nothing new.
  EXPECT_TRUE(call<proto::SCCheckCard>("v1/card/check", check, token())->get_new());
  proto::CSGetCard get;
  get.set_book_id(1);
  get.set_chapter_id(1002);
  const auto first = call<proto::SCGetCard>("v1/card/get", get, token());
  ASSERT_EQ(first->card_list_size(), 1);
  EXPECT_EQ(first->card_list(0), 103);
  EXPECT_EQ(call<proto::SCGetCard>("v1/card/get", get, token())->card_list_size(), 0);
  EXPECT_FALSE(call<proto::SCCheckCard>("v1/card/check", check, token())->get_new());
}

TEST_F(EconomyTest, ResetsChargeTicketsOnlyWhenThereIsProgressToReset) {
  // Three tickets pay for exactly one chapter reset and one book reset, and they show that the
  // first refusals below are not about money.
  setBalances(0, 3, 0);
  const auto reset = [&](proto::DestResetType type, int chapterId) {
    proto::CSBookChapterReset request;
    request.set_reset_type(type);
    request.set_book_id(12);
    request.set_chapter_id(chapterId);
    return call<proto::SCBookChapterReset>("v1/user/reset_book_chapter_progress", request, token());
  };
  EXPECT_EQ(reset(proto::CHAPTER, 12003)->common().result(), proto::PARAM_ERROR);  // no progress yet
  seed([&](server::Database& db) { server::store::setProgress(db, id(), 12, {12003, 40}); });
  EXPECT_EQ(reset(proto::CHAPTER, 13003)->common().result(), proto::PARAM_ERROR);  // chapter of another book
  EXPECT_EQ(reset(proto::CHAPTER, 12002)->common().result(), proto::PARAM_ERROR);  // not the current chapter

  proto::CSBookResetInfoList listRequest;
  listRequest.set_book_id(12);
  const auto list = call<proto::SCBookResetInfoList>("v1/book/reset_info_list", listRequest, token());
  // The list runs from the first chapter to the current one: three entries at chapter 12003, and
  // one at 12001 further down.
  ASSERT_EQ(list->info_list_size(), 3);
  EXPECT_TRUE(list->info_list(2).current());
  EXPECT_EQ(list->info_list(2).chapter_id(), 12003);

  const auto chapter = reset(proto::CHAPTER, 12003);
  ASSERT_TRUE(Quorvel::resultOk(*chapter));
  EXPECT_EQ(chapter->balance_type(), 1003);
  // A chapter reset costs 1 ticket, 3 - 1 = 2.
  EXPECT_EQ(chapter->balance(), 2);
  const auto book = reset(proto::BOOK, 12003);
  ASSERT_TRUE(Quorvel::resultOk(*book));
  // A book reset costs 2 tickets and takes the rest.
  EXPECT_EQ(book->balance(), 0);
  // The balance is 0 as well, yet the answer is PARAM_ERROR: missing progress is noticed before
  // missing tickets.
  EXPECT_EQ(reset(proto::BOOK, 12003)->common().result(), proto::PARAM_ERROR);  // nothing left

  seed([&](server::Database& db) { server::store::setProgress(db, id(), 12, {12001, 5}); });
  EXPECT_EQ(reset(proto::BOOK, 12001)->common().result(), proto::BALANCE_INSUFFICIENT_ERROR);
  // The refused reset left the progress in place, so chapter 12001 is still listed.
  ASSERT_EQ(call<proto::SCBookResetInfoList>("v1/book/reset_info_list", listRequest, token())->info_list_size(), 1);
}

TEST_F(EconomyTest, RewardedVideoKeyCreditsOnceAndAnswersTotals) {
  setBalances(1, 2, 3);
  seed([&](server::Database& db) {
    // The key is worth 0 diamonds, 1 ticket and 10 stars, which turns the balances 1, 2, 3 into 1,
    // 3, 13.
    server::store::issueVideoKey(db, id(), "video-key-1", {0, 1, 10}, kNoon);
    server::adsstore::recordReward(db, {"watched-1", id(), "ChapterEnd"}, m_server->clock().nowSeconds());
  });
  proto::CSVideoCallBack request;
  request.set_video_key("video-key-1");
  const auto answer = call<proto::SCVideoCallBack>("v1/reward_video/callback", request, token());
  ASSERT_TRUE(answer && Quorvel::resultOk(*answer));
  EXPECT_EQ(answer->user_balance().diamond(), 1);
  EXPECT_EQ(answer->user_balance().ticket(), 3);
  EXPECT_EQ(answer->user_balance().stars(), 13);
  EXPECT_EQ((resultOf<proto::SCVideoCallBack>("v1/reward_video/callback", request, token())),
            proto::REPEAT_INVALID_ERROR);
  // This key was not issued to anyone in the test, and it gives PARAM_ERROR where a spent key
  // gives the repeat error.
  request.set_video_key("someone-elses");
  EXPECT_EQ((resultOf<proto::SCVideoCallBack>("v1/reward_video/callback", request, token())), proto::PARAM_ERROR);
  EXPECT_EQ(userInfo(token()).stars(), 13);
}

TEST_F(EconomyTest, StoreListsComeFromTheServersCatalogue) {
  const auto products =
      call<proto::SCProductListResponse>("v1/app_pay/pay_product_list", proto::CSProductListRequest(), token());
  ASSERT_TRUE(products && Quorvel::resultOk(*products));
  ASSERT_GT(products->list_size(), 0);
  bool subscription = false;
  for (const auto& product : products->list()) {
    EXPECT_FALSE(product.product_id().empty());
    subscription = subscription || product.product_type() == 1006;
  }
  EXPECT_TRUE(subscription);
  const auto packages =
      call<proto::SCPackageListResponse>("v1/app_pay/pay_package_list", proto::CSPackageListRequest(), token());
  ASSERT_TRUE(packages && Quorvel::resultOk(*packages));
  EXPECT_GT(packages->list_size(), 0);
}

TEST_F(EconomyTest, FeedbackIsStoredWithItsPictures) {
  const auto questions =
      call<proto::SCGetFeedbackQuestion>("v1/get_feedback_question", proto::CSGetFeedbackQuestion(), "");
  ASSERT_TRUE(questions && Quorvel::resultOk(*questions));
  ASSERT_GT(questions->question_data_size(), 0);
  // Taking a question id the server itself offers means the cases that use it cannot be refused
  // for their type.
  const int questionId = questions->question_data(0).question_id();

  struct Case {
    const char* name;
    int questionId;
    const char* content;
    std::vector<std::string> pictures;
    int result;
  };
  // Each refused case has its own reason, and the good one comes last. The store is read once
  // after the loop, so anything a refused request had left behind would show as an extra row.
  const std::vector<Case> cases = {
      {"unknown type", 999, "text", {}, proto::PARAM_ERROR},
      {"blank text", questionId, "  \n", {}, proto::PARAM_ERROR},
      {"picture not Base64", questionId, "text", {"not base64!"}, proto::PARAM_ERROR},
      {"four pictures", questionId, "text", {"iVBO", "iVBO", "iVBO", "iVBO"}, proto::PARAM_ERROR},
      {"picture not a PNG", questionId, "text", {"AAEC"}, proto::PARAM_ERROR},
      {"picture too large", questionId, "text",
       {"iVBORw0KGgo" + std::string(server::limits::kFeedbackPictureBytes / 3 * 4 + 8, 'A')}, proto::PARAM_ERROR},
      {"good", questionId, "The app froze on chapter 2", {"iVBORw0KGgo=", "iVBORw0KGgoAAQI="}, proto::OK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    proto::CSAddFeedback request;
    request.set_question_id(c.questionId);
    request.set_content(c.content);
    for (const auto& picture : c.pictures) request.add_screen_shot(picture);
    EXPECT_EQ((resultOf<proto::SCAddFeedback>("v1/add_feedback", request, token())), c.result);
  }
  std::vector<server::store::FeedbackRow> rows;
  seed([&](server::Database& db) { rows = server::store::feedback(db); });
  // Seven requests were sent and one row is stored, the accepted one.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].playerId, id());
  EXPECT_EQ(rows[0].content, "The app froze on chapter 2");
  ASSERT_EQ(rows[0].screenshots.size(), 2u);
  // Pictures are stored decoded, as raw bytes: the eight-byte PNG signature followed by 0, 1, 2,
  // not the Base64 text that was sent.
  EXPECT_EQ(rows[0].screenshots[1], (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 1, 2}));
}

}  // namespace
}  // namespace servertest
