// The limited-time discount and the treasure boxes: what the activity list says of them, the pack
// and box products the store sells for them, and each player's records (when the player joined the
// discount, every box opened with what it held). The numbers live here so that the list the
// players see and the checks the server makes come from one place.
//
//   offerstore::createSchema(db);
//   offerstore::decorate(list);                    // the activity list, with the offers
//   offerstore::addProducts(products);             // the discount pack and the bought box
//   offerstore::join(db, player, 10022, now);
#pragma once

#include "server/Database.h"

#include "activity.pb.h"
#include "common.pb.h"
#include "productlist.pb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace server::offerstore {

inline constexpr int kFreeBox = 10015;
inline constexpr int kDiamondBox = 10016;
inline constexpr int kMoneyBox = 10017;
inline constexpr int kLimitTimeDiscount = 10022;

// Free boxes a player may open in an app day; diamonds one diamond-box opening costs.
inline constexpr int kFreeBoxesPerDay = 3;
inline constexpr int kDiamondBoxPrice = 50;
inline constexpr const char* kBoxMaxRewards = "100 diamonds";

// The discount pack: what it holds, its discount and how long the offer runs after a join.
inline constexpr int kDiscountMinutes = 30;
inline constexpr int kDiscountDiamonds = 300;
inline constexpr int kDiscountTickets = 10;
inline constexpr int kDiscountRate = 70;
inline constexpr int kDiscountPackageId = 2;
inline constexpr const char* kDiscountProductId = "quorvel.pack.limited";
// The bought treasure box (sold under its alias; its price is shown on the box form).
inline constexpr const char* kBoxProductId = "quorvel.box.treasure";
inline constexpr const char* kBoxAlias = "treasure_box";
inline constexpr int kBoxProduct = 1010;

void createSchema(Database& db);
// Whether the limited-time discount is on offer (tests that do not look at it leave it out, since
// the home screen pops it up by itself).
void setDiscountOffered(bool on);

// Adds the box and discount activities to the list.
void decorate(std::vector<proto::ActivityInfo>& list);
// Adds the discount pack and the bought box to the store's products, and the pack's package.
void addProducts(std::vector<proto::ProductInfo>& list);
void addPackages(std::vector<proto::PackageInfo>& list);

// The time the player joined an activity (seconds), or none; a second join keeps the first time.
std::optional<std::int64_t> joinedAt(Database& db, std::int64_t playerId, int activityId);
void join(Database& db, std::int64_t playerId, int activityId, std::int64_t now);

// One opened box: its kind (the protocol's box type), the button opened and what it held.
struct Opening {
  int boxType = 0;
  int position = 0;
  std::int64_t day = 0;
  std::int64_t openedAt = 0;
  std::vector<proto::Reward> rewards;
};
void recordOpening(Database& db, std::int64_t playerId, const Opening& opening);
std::int64_t openingsOn(Database& db, std::int64_t playerId, int boxType, std::int64_t day);
std::vector<Opening> openings(Database& db, std::int64_t playerId);

// Bought boxes not opened yet.
std::int64_t boughtBoxes(Database& db, std::int64_t playerId);
void addBoughtBox(Database& db, std::int64_t playerId, std::int64_t count);
// Takes one bought box; false when the player holds none.
bool takeBoughtBox(Database& db, std::int64_t playerId);

}  // namespace server::offerstore
