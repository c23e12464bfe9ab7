// The server's own catalogue: what it sells, at what price, and the fixed rules of its economy.
// Prices and rewards are always taken from here, never from a request.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "activity.pb.h"
#include "card.pb.h"
#include "feedback.pb.h"
#include "productlist.pb.h"

namespace server::catalogue {

// An activity as the activity list shows it: its kind, its place in the list, its texts, switched
// on, with the fixed dates and version tag of the server's own activities.
proto::ActivityInfo activityRow(int id, int sort, const char* title, const char* description);

// Reward kinds as the protocol numbers them.
inline constexpr int kStar = 1001;
inline constexpr int kDiamond = 1002;
inline constexpr int kTicket = 1003;

// Star exchange: stars paid for one diamond or one ticket.
inline constexpr std::int64_t kStarsPerDiamond = 45;
inline constexpr std::int64_t kStarsPerDiamondVip = 15;
inline constexpr std::int64_t kStarsPerTicket = 180;
inline constexpr std::int64_t kStarsPerTicketVip = 90;

// What a new player starts with.
inline constexpr std::int64_t kStartDiamonds = 20;
inline constexpr std::int64_t kStartTickets = 3;
inline constexpr std::int64_t kStartStars = 90;

// The daily reward of a VIP player.
inline constexpr int kVipRewardType = kDiamond;
inline constexpr std::int64_t kVipRewardCount = 5;

// Resetting reading progress, paid in tickets.
inline constexpr int kResetPriceType = kTicket;
inline constexpr std::int64_t kResetChapterPrice = 1;
inline constexpr std::int64_t kResetBookPrice = 2;

// Day passes: the bag's day-pass card (a goods type) opens every chapter of one book for a day.
inline constexpr int kDayPassCard = 20005;
inline constexpr std::int64_t kDayPassSeconds = 24 * 3600;

// The store's product and gift-package lists, in display order.
std::vector<proto::ProductInfo> products();
std::vector<proto::PackageInfo> packages();

// Story cards: the whole catalogue, and one card by id (null when unknown).
const std::vector<proto::CardInfo>& cards();
const proto::CardInfo* findCard(int cardId);

// The feedback question types, and whether an id is one of them.
std::vector<proto::QuestionData> feedbackQuestions();
bool isFeedbackQuestion(int questionId);

// The activities on offer, in list order, and the name under which the table index lists them.
std::vector<proto::ActivityInfo> activities();
inline constexpr const char* kActivityIndexName = "activity_map_url";
inline constexpr int kActivityFirstRegister = 10005;
inline constexpr int kActivitySubscribeVip = 10007;
inline constexpr int kActivityAdFree = 10008;

// Task facts the reader records, by kind: 1 a login, 2 reading seconds, 3 a finished chapter, up
// to 12.
inline constexpr int kTaskLogin = 1;
inline constexpr int kTaskReading = 2;
inline constexpr int kTaskCompleteChapter = 3;
inline constexpr int kTaskCompleteBook = 4;
inline constexpr int kTaskPaidStory = 5;
inline constexpr int kTaskChangeOutfits = 6;
inline constexpr int kTaskLikeComment = 7;
inline constexpr int kTaskFreeChoice = 8;
inline constexpr int kTaskFollowPlayer = 9;
inline constexpr int kTaskCommentStory = 10;
inline constexpr int kTaskAdChapterEnd = 11;
inline constexpr int kTaskAdEventPage = 12;
inline constexpr int kTaskKindCount = 12;
// The most one record may add (a day of seconds).
inline constexpr std::int64_t kMaxTaskAmount = 86400;

// Props of the bag (goods types), how long a granted prop stays usable, and what spending one
// starts: the all-books day pass and the ad-free period.
inline constexpr int kAllBookDayFreeCard = 20000;
inline constexpr int kReissueCard = 20001;
inline constexpr int kPayChooseCard = 20002;
inline constexpr int kAdFreeCard = 20003;
inline constexpr int kDiamondWheelCard = 20004;
inline constexpr std::int64_t kAllBookDayPassSeconds = 24 * 3600;
inline constexpr std::int64_t kAdFreeCardSeconds = 12 * 3600;
// Hours a granted prop of a goods type stays usable (the bag item table's validity); 0 for a
// type that is not a prop.
std::int64_t propValidHours(int goodsType);

// The store: a product or a package by its product id (the ids the desktop's sandbox store sells),
// none when the catalogue has no such product.
std::optional<proto::ProductInfo> findProduct(std::string_view productId);
std::optional<proto::PackageInfo> findPackage(std::string_view productId);
inline constexpr int kStarterPackageId = 1;
// Kinds of products beyond the coins.
inline constexpr int kGiftBag = 1004;
inline constexpr int kAdFreeProduct = 1005;
inline constexpr int kVipProduct = 1006;
inline constexpr int kDayPassProduct = 1008;
// An ad-free purchase lasts this long; a VIP purchase as many days as its product's date_num.
inline constexpr std::int64_t kAdFreeSeconds = 30 * 24 * 3600;

// The first-purchase bonus (doubled diamonds or tickets on the first purchase of a pack) and the
// store's free diamonds for a watched video.
inline constexpr int kActivityFirstPurchase = 10006;
inline constexpr int kActivityTicketWatchAd = 10003;
inline constexpr int kActivityAutoAddTicket = 10000;
inline constexpr int kActivityPromotion = 10010;
inline constexpr int kActivityWatchAdDiamonds = 10004;
inline constexpr std::int64_t kWatchAdDiamondsPerDay = 3;
inline constexpr std::int64_t kWatchAdCoolDownMinutes = 2;
inline constexpr std::int64_t kWatchAdDiamonds = 5;
inline constexpr std::int64_t kWatchAdStars = 10;

}  // namespace server::catalogue
