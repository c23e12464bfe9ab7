/*
 * Builds the protocol messages for what is sold and offered. Activities, products and packages are
 * put together anew on each call from fixed rows, which the activity, offer and treasure stores
 * then extend or adjust, while the cards are built once and shared. The lookups search the same
 * lists that are shown, so an id is known to a lookup exactly when its list contains it.
 */
#include "server/Catalogue.h"

#include "server/ActivityStore.h"
// The limited-time discount and the treasure boxes.
#include "server/OfferStore.h"
#include "server/TreasureStore.h"

namespace server::catalogue {

proto::ActivityInfo activityRow(int id, int sort, const char* title, const char* description) {
  proto::ActivityInfo info;
  // The row's id is its place in the list, and activity_id carries the kind: the welcome gift has
  // id 1 and activity_id 10005.
  info.set_id(sort);
  info.set_activity_id(id);
  info.set_activity_title(title);
  info.set_activity_desc(description);
  info.set_add_date("2024-01-01T00:00:00+00:00");
  info.set_update_date("2024-01-01T00:00:00+00:00");
  info.set_activity_status(0);
  info.set_version_tag(1);
  return info;
}

namespace {

// Current and original price get the same number and text, so a product made here shows no
// reduction. The number and the text are separate arguments and must be changed together: 499 goes
// with US$4.99.
proto::ProductInfo product(const char* id, int productType, int count, int priceCents, const char* priceText,
                           const char* name) {
  proto::ProductInfo info;
  info.set_product_id(id);
  info.set_price_num(priceCents);
  info.set_product_type(productType);
  info.set_product_num(count);
  info.set_origin_price_num(priceCents);
  info.set_origin_price_num_desc(priceText);
  info.set_price_num_desc(priceText);
  info.set_price_name(name);
  info.set_i18n(proto::EN);
  return info;
}

proto::CardInfo card(int id, int bookId, int price, int sortNum, const char* description) {
  proto::CardInfo info;
  info.set_id(id);
  info.set_book_id(bookId);
  info.set_price(price);
  // Each card comes with reaching a chapter of its book, or is bought with diamonds.
  info.set_card_type(1);
  // The chapter is coded as book times 1000 plus its number, the numbering chapterOf takes apart:
  // card 102, with book 1 and number 2, gets 1002.
  info.set_card_type_value(bookId * 1000 + sortNum);
  info.set_sort_num(sortNum);
  info.set_add_date("2024-01-01T00:00:00+00:00");
  info.set_update_date("2024-01-01T00:00:00+00:00");
  info.set_card_desc(description);
  return info;
}

// Adds the grouping that activityRow leaves unset: group 1, sorted inside it by the same number as
// in the list.
proto::ActivityInfo activity(int id, int sort, const char* title, const char* description) {
  proto::ActivityInfo info = activityRow(id, sort, title, description);
  info.set_group_name(1);
  info.set_group_sort(sort);
  return info;
}

}  // namespace

std::vector<proto::ActivityInfo> activities() {
  proto::ActivityInfo welcome = activity(kActivityFirstRegister, 1, "Welcome gift", "Sign in to get a gift.");
  welcome.set_reward_diamond(50);
  welcome.set_reward_ticket(2);
  // The store's free diamonds for a watched video: a few a day, with a cool-down between them.
  proto::ActivityInfo freeDiamonds = activity(kActivityWatchAdDiamonds, 4, "Free diamonds", "Watch a video for diamonds.");
  // The limits and rewards are 64-bit constants narrowed to int for the message; values this small
  // fit. The VIP fields repeat the ordinary ones, so both must be set when a limit changes.
  freeDiamonds.set_day_max_num(static_cast<int>(kWatchAdDiamondsPerDay));
  freeDiamonds.set_day_max_num_vip(static_cast<int>(kWatchAdDiamondsPerDay));
  freeDiamonds.set_cool_down_time(static_cast<int>(kWatchAdCoolDownMinutes));
  freeDiamonds.set_cool_down_time_vip(static_cast<int>(kWatchAdCoolDownMinutes));
  freeDiamonds.set_reward_diamond(static_cast<int>(kWatchAdDiamonds));
  freeDiamonds.set_reward_star(static_cast<int>(kWatchAdStars));
  freeDiamonds.set_reward_diamond_vip(static_cast<int>(kWatchAdDiamonds));
  freeDiamonds.set_reward_star_vip(static_cast<int>(kWatchAdStars));
  // The out-of-tickets pop-up: videos that shorten the wait for a free ticket, and the ticket gift bag.
  proto::ActivityInfo ticketVideos = activity(kActivityTicketWatchAd, 6, "Faster tickets", "Watch a video to wait less.");
  ticketVideos.set_day_max_num(3);
  ticketVideos.set_day_max_num_vip(5);
  ticketVideos.set_extra_condition(R"({"reduce_cd_time":30})");
  proto::ActivityInfo ticketRefill = activity(kActivityAutoAddTicket, 7, "Free tickets", "A free ticket now and then.");
  // Here giftpackage_id is a single number, {"giftpackage_id":1}, while the promotion below sends
  // an array, {"giftpackage_id":[1]}. The two shapes are not interchangeable for whoever parses
  // the condition.
  ticketRefill.set_extra_condition(R"({"giftpackage_id":)" + std::to_string(kStarterPackageId) + "}");
  // The store's promotion: its gift packages, each sold once.
  proto::ActivityInfo promotion = activity(kActivityPromotion, 8, "Special packs", "Packs of diamonds and tickets.");
  promotion.set_extra_condition(R"({"giftpackage_id":[)" + std::to_string(kStarterPackageId) + "]}");
  // By their sort numbers the rows stand here as 1, 2, 6, 7, 8, 3, 4, 5. A new row has to be in
  // the list before the last decorate call, which settles the order.
  std::vector<proto::ActivityInfo> list = {
      welcome, activity(kActivitySubscribeVip, 2, "VIP", "More stars and daily diamonds."), ticketVideos, ticketRefill,
      promotion,
      activity(kActivityAdFree, 3, "No ads", "Read without advertising."), freeDiamonds,
      activity(kActivityFirstPurchase, 5, "First purchase", "Double diamonds or tickets on a first purchase.")};
  // The piggy bank and the reading treasure.
  treasurestore::addActivities(list);
  // The limited-time discount and the treasure boxes, before the event list's order is given.
  offerstore::decorate(list);
  // The daily activities and the event list's order.
  activitystore::decorate(list);
  return list;
}

std::vector<proto::ProductInfo> products() {
  std::vector<proto::ProductInfo> list;
  list.push_back(product("quorvel.diamonds.60", kDiamond, 60, 99, "US$0.99", "60 Diamonds"));
  list.push_back(product("quorvel.diamonds.250", kDiamond, 250, 499, "US$4.99", "250 Diamonds"));
  list.push_back(product("quorvel.diamonds.550", kDiamond, 550, 999, "US$9.99", "550 Diamonds"));
  list.push_back(product("quorvel.diamonds.1500", kDiamond, 1500, 2499, "US$24.99", "1500 Diamonds"));
  list.push_back(product("quorvel.tickets.10", kTicket, 10, 199, "US$1.99", "10 Tickets"));
  list.push_back(product("quorvel.tickets.30", kTicket, 30, 499, "US$4.99", "30 Tickets"));
  list.push_back(product("quorvel.tickets.150", kTicket, 150, 1999, "US$19.99", "150 Tickets"));
  // The pack's contents are listed in packages() under the same product id. findPackage looks
  // there by that id, so the two strings must stay equal.
  proto::ProductInfo starter = product("quorvel.pack.starter", 1004, 1, 299, "US$2.99", "Starter pack");
  starter.set_gift_package_id(kStarterPackageId);
  list.push_back(starter);
  list.push_back(product("quorvel.adfree.month", 1005, 1, 299, "US$2.99", "Ad-free month"));
  list.push_back(product("quorvel.daypass.book", 1008, 1, 99, "US$0.99", "Book day pass"));
  proto::ProductInfo vip = product("quorvel.vip.week", 1006, 1, 998, "US$9.98", "VIP week");
  vip.set_date_type(1);
  vip.set_date_num(7);
  // The first price of 499 cents is half the regular 998 and, like it, is sent both as a number
  // and as a text.
  vip.set_first_price_num(499);
  vip.set_first_price_num_desc("US$4.99");
  list.push_back(vip);
  list.push_back(activitystore::diamondCardProduct());
  // The limited-time discount pack and the bought treasure box.
  offerstore::addProducts(list);
  for (auto& jar : treasurestore::piggyBankProducts()) list.push_back(std::move(jar));
  return list;
}

std::vector<proto::PackageInfo> packages() {
  proto::PackageInfo starter;
  starter.set_product_id("quorvel.pack.starter");
  starter.set_name("Starter pack");
  starter.set_start_date("2024-01-01T00:00:00+00:00");
  starter.set_end_date("2099-12-31T23:59:59+00:00");
  auto* diamonds = starter.add_product_list();
  diamonds->set_product_type(kDiamond);
  diamonds->set_product_num(100);
  auto* tickets = starter.add_product_list();
  tickets->set_product_type(kTicket);
  tickets->set_product_num(5);
  std::vector<proto::PackageInfo> list{starter};
  // The limited-time discount pack.
  offerstore::addPackages(list);
  return list;
}

const std::vector<proto::CardInfo>& cards() {
  // Built on the first call and kept until the program ends, so the returned reference, and the
  // pointers findCard gives into the list, stay valid.
  static const std::vector<proto::CardInfo> list = {
      card(101, 1, 30, 1, "The first meeting"),
      card(102, 1, 50, 2, "A letter at midnight"),
      card(103, 1, 80, 3, "The rooftop"),
  };
  return list;
}

const proto::CardInfo* findCard(int cardId) {
  for (const auto& info : cards()) {
    if (info.id() == cardId) return &info;
  }
  return nullptr;
}

std::vector<proto::QuestionData> feedbackQuestions() {
  const std::pair<int, const char*> rows[] = {
      {1, "Story content"}, {2, "Payment"}, {3, "App problem"}, {4, "Suggestion"}};
  std::vector<proto::QuestionData> list;
  // Weights count down from the number of rows: the first question gets 4 and the last 1. Adding a
  // row raises the earlier ones without another edit.
  int weight = static_cast<int>(std::size(rows));
  for (const auto& [id, name] : rows) {
    proto::QuestionData question;
    question.set_question_id(id);
    question.set_question_name(name);
    question.set_weight(weight--);
    question.set_i18n("en");
    list.push_back(question);
  }
  return list;
}

bool isFeedbackQuestion(int questionId) {
  for (const auto& question : feedbackQuestions()) {
    if (question.question_id() == questionId) return true;
  }
  return false;
}

// This is how long a card may wait in the bag, not how long its effect lasts: an ad-free card
// keeps for 24 hours and then starts a period of 12. A day-pass card keeps for 720 hours, which is
// thirty days, and opens a book for one.
std::int64_t propValidHours(int goodsType) {
  switch (goodsType) {
    case kAllBookDayFreeCard:
      return 72;
    case kReissueCard:
    case kPayChooseCard:
    case kDiamondWheelCard:
      return 168;
    case kAdFreeCard:
      return 24;
    case kDayPassCard:
      return 720;
    default:
      return 0;
  }
}


}  // namespace server::catalogue

namespace server::catalogue {

// Builds the whole list for each lookup and returns a copy of the match, because the list itself
// is gone once the function returns. Ids are compared exactly, case included.
std::optional<proto::ProductInfo> findProduct(std::string_view productId) {
  for (auto& info : products())
    if (info.product_id() == productId) return info;
  return std::nullopt;
}

// The key is the id of the product that sells the package, not the number in kStarterPackageId.
std::optional<proto::PackageInfo> findPackage(std::string_view productId) {
  for (auto& info : packages())
    if (info.product_id() == productId) return info;
  return std::nullopt;
}

}  // namespace server::catalogue
