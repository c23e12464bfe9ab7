/*
 * Checks localized store prices, the bag and the card cache, the last two against a fake server.
 * Requests queue up there per kind, and FakeServer::answer settles the oldest one, so the order of
 * answers must match the order of calls. A false flag with a null reply stands for a failed call,
 * and a reply whose common result is SERVER_ERROR for a refusal. The card tests also rebuild the
 * player on the same folder to see what was kept on disk.
 */
#include "PlayerTestSupport.h"

#include "shell/Constant.h"

#include <gtest/gtest.h>

namespace {

using namespace playertest;
using Quorvel::BagComponent;
using Quorvel::CardComponent;
using Quorvel::PurchaseComponent;

// ---- Store product lists ------------------------------------------------------------------------

TEST(LocalizedPrice, OnlyTheNumberIsReplaced) {
  struct Case {
    const char* price;
    double amount;
    const char* culture;
    const char* expected;
  };
  // The number is found inside the text and written anew in the culture's format with two
  // decimals, whatever the old one had: ¥1,200 with 600 becomes ¥600.00. In the Polish row the
  // space belongs to the number, so 1 234,50 goes as one. Text without digits comes back
  // unchanged.
  const Case cases[] = {
      {"US$9.98", 4.99, "en-us", "US$4.99"},
      {"5,98 €", 2.99, "fr-fr", "2,99 €"},
      {"1 234,50 zł", 617.25, "pl-pl", "617,25 zł"},
      {"€5.98 EUR", 2.99, "en-ie", "€2.99 EUR"},
      {"¥1,200", 600, "ja-jp", "¥600.00"},
      {"Free", 0.5, "en-us", "Free"},
      {"", 1, "en-us", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    EXPECT_EQ(PurchaseComponent::ReplacePriceNumber(c.price, c.amount, c.culture), c.expected);
  }
}

TEST(LocalizedPrice, TheFirstMatchingProductGetsThePriceAndSubscriptionsTheFirstPeriod) {
  Quorvel::PlayerServices services;
  // SetLocalizedPrice takes no culture, so a fixed one is installed to make the decimal format
  // independent of the machine.
  services.CultureName = [] { return std::string("en-us"); };
  Quorvel::PlayerServices::Install(services);
  PurchaseComponent store;
  store.SetLocalizedPrice("vip", "US$9.98", 9.98);  // before the lists: nothing to change, no crash
  // Two rows share the id vip to show that the first match alone is priced. Type 1006 rows get a
  // first-period text as well; the type 1002 row does not.
  auto products = std::make_shared<Quorvel::ProductList>(4);
  (*products)[0].set_product_id("vip");
  (*products)[0].set_product_type(1006);
  (*products)[1].set_product_id("vip");
  (*products)[1].set_product_type(1006);
  (*products)[2].set_product_id("gems");
  (*products)[2].set_product_type(1002);
  (*products)[2].set_first_price_num_desc("server text");
  (*products)[3].set_product_id("free-sub");
  (*products)[3].set_product_type(1006);
  store.SetStoreData(products, std::make_shared<Quorvel::GiftPackList>());
  // The store keeps this very list and not a copy, so the prices set below can be read through
  // products.
  EXPECT_EQ(store.StoreProductList(), products);

  store.SetLocalizedPrice("vip", "US$9.98", 9.98);
  store.SetLocalizedPrice("gems", "US$1.99", 1.99);
  store.SetLocalizedPrice("free-sub", "Free", 0);
  store.SetLocalizedPrice("missing", "US$1", 1);
  EXPECT_EQ((*products)[0].price_num_desc(), "US$9.98");
  // The first period costs half: 9.98 / 2 = 4.99, put into the store's own price text.
  EXPECT_EQ((*products)[0].first_price_num_desc(), "US$4.99");
  EXPECT_EQ((*products)[1].price_num_desc(), "");
  EXPECT_EQ((*products)[2].price_num_desc(), "US$1.99");
  EXPECT_EQ((*products)[2].first_price_num_desc(), "server text");
  EXPECT_EQ((*products)[3].first_price_num_desc(), "Free");
  // The installed services are shared by the tests; without the reset, later ones could still see
  // this culture.
  Quorvel::PlayerServices::Reset();
}

// ---- Bag ----------------------------------------------------------------------------------------

class BagTest : public ::testing::Test {
 protected:
  // Each table row holds the prop id, its goods type and its valid time, so 30005 is a good of
  // type 20005 with valid time 24. The lambda shares ownership of the table, which therefore
  // outlives the constructor.
  BagTest() : fx(folder.path()) {
    auto table = std::make_shared<Quorvel::BagItemTable>();
    (*table)[30005] = {30005, 20005, 24};
    (*table)[30002] = {30002, 20002, 1};
    fx.bag->SetBagItemTableSource([table] { return table; });
  }
  static Proto::PackageProp prop(int id, int type, int book, const std::string& expire) {
    Proto::PackageProp p;
    p.set_id(id);
    p.set_prop_type(type);
    p.set_book_id(book);
    p.set_expire_date(expire);
    return p;
  }
  TempFolder folder;
  PlayerFixture fx;
};

TEST_F(BagTest, EachRefreshCallsBackItsOwnCallerAndAnEmptyListEmptiesTheBag) {
  std::vector<std::string> calls;
  fx.bag->InitBagList([&](bool ok) { calls.push_back(ok ? "first ok" : "first failed"); }, false);
  fx.bag->InitBagList(nullptr, false);
  // Three refreshes are now waiting, and the middle one has no callback. Each gets its own answer,
  // so after two answers just "first ok" is recorded.
  fx.bag->InitBagList([&](bool ok) { calls.push_back(ok ? "third ok" : "third failed"); }, true);
  EXPECT_FALSE(fx.bag->InitSuccess());

  auto list = okReply<Proto::SCPackageProps>();
  *list.add_props() = prop(1, 20005, 0, "2030-01-01T00:00:00Z");
  *list.add_props() = prop(2, 20002, 0, "2030-01-01T00:00:00Z");
  FakeServer::answer(fx.server.bagList, true, &list);
  FakeServer::answer(fx.server.bagList, true, &list);
  EXPECT_EQ(calls, std::vector<std::string>{"first ok"});
  EXPECT_EQ(fx.bag->BagShowItems().size(), 2U);
  EXPECT_EQ(fx.bag->BagShowItems()[1].Index, 1);

  const auto empty = okReply<Proto::SCPackageProps>();
  FakeServer::answer(fx.server.bagList, true, &empty);
  EXPECT_EQ(calls, (std::vector<std::string>{"first ok", "third ok"}));
  EXPECT_TRUE(fx.bag->BagShowItems().empty());
  EXPECT_TRUE(fx.bag->InitSuccess());

  std::vector<std::string> toasts;
  Quorvel::PlayerServices services;
  services.OpenToast = [&](std::string_view key) { toasts.emplace_back(key); };
  Quorvel::PlayerServices::Install(services);
  fx.bag->InitBagList([&](bool ok) { calls.push_back(ok ? "fourth ok" : "fourth failed"); }, false);
  // The failed call has no reply; the cast gives the null pointer its message type. The failure
  // reaches the caller, opens one toast and turns InitSuccess back to false.
  FakeServer::answer(fx.server.bagList, false, static_cast<const Proto::SCPackageProps*>(nullptr));
  EXPECT_EQ(calls.back(), "fourth failed");
  EXPECT_EQ(toasts, std::vector<std::string>{"Dialog.NetworkErrorContent"});
  EXPECT_FALSE(fx.bag->InitSuccess());
}

TEST_F(BagTest, QueriesLocalAddsAndReduces) {
  fx.bag->InitBagList(nullptr, false);
  auto list = okReply<Proto::SCPackageProps>();
  *list.add_props() = prop(1, 20001, 0, "2020-01-01T00:00:00Z");  // expired
  *list.add_props() = prop(2, 20005, 0, "2030-01-01T00:00:00Z");  // every book, first
  *list.add_props() = prop(3, 20005, 77, "2030-01-01T00:00:00Z");
  *list.add_props() = prop(4, 20001, 0, "not a date");
  FakeServer::answer(fx.server.bagList, true, &list);

  // Cards 1 and 4 count although one is expired and one has no readable date; the enable test
  // looks at dates, the count does not.
  EXPECT_EQ(fx.bag->GetGoodsNumByTypeId(20001), 2);
  EXPECT_FALSE(fx.bag->GoodsTypeEnable(20001));
  EXPECT_TRUE(fx.bag->GoodsTypeEnable(20005));
  // Card 3 is tied to book 77, but card 2 fits every book and comes first in the list, so it wins.
  EXPECT_EQ(fx.bag->GetDayPassId(20005, 77), 2);
  EXPECT_EQ(fx.bag->GetDayPassId(20002, 77), -1);
  EXPECT_EQ(fx.bag->GetAllDayPassProps().size(), 2U);
  // Every card of the type is expired or unreadable: all of them go, none is used.
  EXPECT_FALSE(fx.bag->ReduceBagItemByGoodsType(20001));
  EXPECT_EQ(fx.bag->GetGoodsNumByTypeId(20001), 0);
  EXPECT_TRUE(fx.bag->IsCardChange());

  // A reward's props show at once as placeholders that the expiry test accepts.
  fx.bag->AddBagItemByPropId(30002, 2);
  EXPECT_EQ(fx.server.bagList.size(), 1U);  // and a refresh follows
  ASSERT_EQ(fx.bag->GetGoodsNumByTypeId(20002), 2);
  const auto& placeholder = fx.bag->BagShowItems().back();
  EXPECT_EQ(placeholder.PropData.id(), -1);
  // Cards 2 and 3 hold positions 0 and 1 after the reduction above, so the two placeholders sit at
  // 2 and 3.
  EXPECT_EQ(placeholder.Index, 3);
  EXPECT_NE(placeholder.PropData.expire_date().find("+00:00"), std::string::npos);
  EXPECT_TRUE(fx.bag->GoodsTypeEnable(20002));
  // Both placeholders share the id -1, and one call removes one of them. The reference taken above
  // must not be used past this point, as the list changes.
  EXPECT_TRUE(fx.bag->ReduceBagItem(-1));
  EXPECT_EQ(fx.bag->GetGoodsNumByTypeId(20002), 1);
  fx.bag->AddBagItemByPropId(99999, 1);  // not in the table: nothing added, no refresh
  EXPECT_EQ(fx.bag->GetGoodsNumByTypeId(20002), 1);
  EXPECT_EQ(fx.server.bagList.size(), 1U);
  // A reward that names its prop by goods kind takes that kind's row.
  fx.bag->AddBagItemByPropId(20002, 1);
  EXPECT_EQ(fx.bag->GetGoodsNumByTypeId(20002), 2);
  EXPECT_EQ(fx.server.bagList.size(), 2U);
  fx.bag->AddBagItemByPropId(20999, 1);  // a kind with no row
  EXPECT_EQ(fx.bag->GetGoodsNumByTypeId(20002), 2);
  EXPECT_EQ(fx.server.bagList.size(), 2U);
  // A count from an answer is bounded: a huge one shows at most the placeholder limit until the
  // refresh brings the bag as the server has it, a negative one shows nothing.
  fx.bag->AddBagItemByPropId(20002, 2147483647);
  EXPECT_EQ(fx.bag->GetGoodsNumByTypeId(20002), 2 + Quorvel::BagComponent::MaxPlaceholders);
  fx.bag->AddBagItemByPropId(20002, -5);
  EXPECT_EQ(fx.bag->GetGoodsNumByTypeId(20002), 2 + Quorvel::BagComponent::MaxPlaceholders);
  // The huge and the negative count each asked for a refresh, taking the two waiting ones to four.
  EXPECT_EQ(fx.server.bagList.size(), 4U);
  EXPECT_EQ(fx.bag->GetItemValidTime(30005), 24);
  EXPECT_EQ(fx.bag->GetGoodsTypeIdByPropId(99999), 0);
}

TEST_F(BagTest, EachUseRunsItsOwnCompletion) {
  fx.bag->InitBagList(nullptr, false);
  auto list = okReply<Proto::SCPackageProps>();
  *list.add_props() = prop(5, 20004, 0, "2030-01-01T00:00:00Z");
  *list.add_props() = prop(6, 20004, 0, "2030-01-01T00:00:00Z");
  FakeServer::answer(fx.server.bagList, true, &list);
  std::vector<int> completed;
  // Both uses are in flight at once, so each completion has to stay tied to its own request. The
  // refusal for card 6 then runs no completion and leaves the card in the bag.
  fx.bag->UseBagItem(5, [&] { completed.push_back(5); });
  fx.bag->UseBagItem(6, [&] { completed.push_back(6); });
  const auto ok = okReply<Proto::SCConsumeProp>();
  auto refused = okReply<Proto::SCConsumeProp>();
  refused.mutable_common()->set_result(Proto::SERVER_ERROR);
  FakeServer::answer(fx.server.useProp, true, &ok);
  FakeServer::answer(fx.server.useProp, true, &refused);
  EXPECT_EQ(completed, std::vector<int>{5});
  ASSERT_EQ(fx.bag->BagShowItems().size(), 1U);
  EXPECT_EQ(fx.bag->BagShowItems()[0].PropData.id(), 6);
}

// ---- Cards --------------------------------------------------------------------------------------

class CardTest : public ::testing::Test {
 protected:
  static Proto::SCGetCardsByBookId catalogue(std::initializer_list<int> ids) {
    auto reply = okReply<Proto::SCGetCardsByBookId>();
    for (int id : ids) {
      Proto::CardInfo* card = reply.add_card_info();
      card->set_id(id);
      card->set_book_id(7);
      card->set_price(30);
      card->set_image_url("https://cdn.example.org/" + std::to_string(id) + ".png");
    }
    return reply;
  }
  static Proto::SCGetBookLatestCardTime updateTime(const char* time) {
    auto reply = okReply<Proto::SCGetBookLatestCardTime>();
    reply.set_updatetime(time);
    return reply;
  }
  // No shared player here: each test builds its own on this folder, so a second one can play the
  // part of a restart.
  TempFolder folder;
};

TEST_F(CardTest, ConcurrentAsksShareOneRequestAndTheCacheSurvivesARestart) {
  {
    PlayerFixture fx(folder.path());
    std::vector<int> got;
    const auto keep = [&](const Quorvel::MCardInfo* card) { got.push_back(card != nullptr ? card->Id : -1); };
    fx.cards->GetCardInfoById(7, 1, false, keep);
    fx.cards->GetCardInfoById(7, 2, false, keep);
    // The second ask joins the request already under way for book 7. With no cached record the
    // update time leads to one catalogue request, whose answer serves both callbacks with their
    // own card.
    EXPECT_EQ(fx.server.updateTimeBooks, std::vector<int>{7});
    const auto time = updateTime("2024-03-01 10:00");
    FakeServer::answer(fx.server.updateTime, true, &time);
    EXPECT_EQ(fx.server.catalogueBooks, std::vector<int>{7});
    const auto cards = catalogue({1, 2});
    FakeServer::answer(fx.server.catalogue, true, &cards);
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
    EXPECT_FALSE(fx.cards->NeedRequest(7));

    // Settled: with ignoreMd5 the cache answers at once.
    fx.cards->GetCardInfoById(7, 2, true, keep);
    EXPECT_EQ(fx.server.updateTimeBooks.size(), 1U);
    EXPECT_EQ(got.back(), 2);
    fx.cards->UpdateBookRedPoint(7, true);
  }
  PlayerFixture next(folder.path());
  EXPECT_TRUE(next.cards->FindBookRedPoint(7));
  ASSERT_NE(next.cards->FindInfoById(7, 1), nullptr);
  EXPECT_EQ(next.cards->FindInfoById(7, 1)->ImageUrl, "https://cdn.example.org/1.png");
  // The same update time: answered from the cache, no catalogue request.
  int answered = 0;
  next.cards->GetCardInfoById(7, 1, false, [&](const Quorvel::MCardInfo* card) { answered += card != nullptr; });
  const auto same = updateTime("2024-03-01 10:00");
  // The time equals the stored one, so the cached catalogue still holds and no second request goes
  // out.
  FakeServer::answer(next.server.updateTime, true, &same);
  EXPECT_EQ(answered, 1);
  EXPECT_TRUE(next.server.catalogueBooks.empty());
}

TEST_F(CardTest, ViewsWaitingOnFailedCallsAreCalledBackAndNothingIsLost) {
  PlayerFixture fx(folder.path());
  const auto cards = catalogue({1});
  // Seeds the cache for book 7 with the tag "old"; book 8 gets nothing, so the two failures below
  // end differently.
  fx.cards->UpdateBookCardInfos(7, "old", {Quorvel::MCardInfo::FromProto(cards.card_info(0))});
  std::vector<int> got;
  const auto keep = [&](const Quorvel::MCardInfo* card) { got.push_back(card != nullptr ? card->Id : -1); };
  fx.cards->GetCardInfoById(7, 1, false, keep);
  fx.cards->GetCardInfoById(8, 1, false, keep);
  FakeServer::answer(fx.server.updateTime, false, static_cast<const Proto::SCGetBookLatestCardTime*>(nullptr));
  FakeServer::answer(fx.server.updateTime, false, static_cast<const Proto::SCGetBookLatestCardTime*>(nullptr));
  EXPECT_EQ(got, (std::vector<int>{1, -1}));  // the cached card, and none for the uncached book
  EXPECT_TRUE(fx.cards->NeedRequest(7));      // not settled: the next ask goes to the server again

  // A refused catalogue keeps the record and its tag.
  fx.cards->GetCardInfoById(7, 1, false, keep);
  const auto newer = updateTime("new");
  FakeServer::answer(fx.server.updateTime, true, &newer);
  auto refused = catalogue({5});
  refused.mutable_common()->set_result(Proto::SERVER_ERROR);
  FakeServer::answer(fx.server.catalogue, true, &refused);
  EXPECT_EQ(got.back(), 1);
  // Md5 holds the tag given to UpdateBookCardInfos. Keeping the old one after a refusal means that
  // the next ask can see a difference again.
  EXPECT_EQ(fx.cards->FindInfosByBookId(7)->Md5.value_or(""), "old");
}

TEST_F(CardTest, RecoverAndNewCardChecks) {
  PlayerFixture fx(folder.path());
  EventRecorder events;
  events.subscribe(*fx.events, {Quorvel::OnRecoverCardEventArgs::EventId});
  fx.cards->CheckCard(7, 0);
  fx.cards->CheckCard(7, 0);  // two before the answer: two checks
  EXPECT_EQ(fx.server.checkCard.size(), 2U);
  auto gotNew = okReply<Proto::SCCheckCard>();
  gotNew.set_get_new(true);
  FakeServer::answer(fx.server.checkCard, true, &gotNew);
  FakeServer::answer(fx.server.checkCard, false, static_cast<const Proto::SCCheckCard*>(nullptr));
  fx.dispatch();
  EXPECT_EQ(events.count(Quorvel::OnRecoverCardEventArgs::EventId), 1);
  EXPECT_TRUE(fx.cards->FindBookRedPoint(7));
  fx.cards->CheckCard(7, 0);  // once per run
  EXPECT_TRUE(fx.server.checkCard.empty());

  std::vector<int> ids;
  bool result = true;
  fx.cards->CheckGetNewCard(9, 9001, [&](bool ok, int, const std::vector<int>& cardIds) {
    result = ok;
    ids = cardIds;
  });
  // An accepted answer with no cards is reported as false and sets no red point.
  auto none = okReply<Proto::SCGetCard>();
  FakeServer::answer(fx.server.getCard, true, &none);
  EXPECT_FALSE(result);
  EXPECT_FALSE(fx.cards->FindBookRedPoint(9));
  // Unlike CheckCard, the same question can be asked again and sends a new request.
  fx.cards->CheckGetNewCard(9, 9001, [&](bool ok, int, const std::vector<int>& cardIds) {
    result = ok;
    ids = cardIds;
  });
  auto two = okReply<Proto::SCGetCard>();
  two.add_card_list(3);
  two.add_card_list(4);
  FakeServer::answer(fx.server.getCard, true, &two);
  EXPECT_TRUE(result);
  EXPECT_EQ(ids, (std::vector<int>{3, 4}));
  EXPECT_TRUE(fx.cards->FindBookRedPoint(9));

  // Clearing the red point of a book without a record writes nothing.
  fx.app().settings().removeKey(Quorvel::Constant::ChapterDescRedPoint_Key);
  // The key was removed just above because earlier steps wrote it; its absence afterwards proves
  // that this call saved nothing.
  fx.cards->RemoveRedPoint(12345);
  EXPECT_FALSE(fx.app().settings().hasKey(Quorvel::Constant::ChapterDescRedPoint_Key));
}

TEST_F(CardTest, AnUnreadableCacheStartsEmpty) {
  {
    PlayerFixture fx(folder.path());
    fx.app().settings().setString(Quorvel::Constant::ChapterDescRedPoint_Key, "{not json");
    fx.app().settings().save();
  }
  PlayerFixture next(folder.path());
  // Card records and red points come from that one key, so both start empty instead of failing.
  EXPECT_EQ(next.cards->FindInfosByBookId(7), nullptr);
  EXPECT_FALSE(next.cards->FindBookRedPoint(7));
}

}  // namespace
