/*
 * Builds the offer entries of the activity, product and package lists, and keeps the players'
 * joins, openings and bought boxes in three SQL tables. createSchema has to run before any of the
 * record functions. The list builders touch no database: they append to the caller's list from the
 * constants in the header, so the advertised numbers and the enforced ones agree. Apart from the
 * rows in the database, the only state is the process-wide switch for the discount.
 */
#include "server/OfferStore.h"

#include "server/Catalogue.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>

namespace server::offerstore {

namespace {

bool listed(const std::vector<proto::ActivityInfo>& list, int id) {
  return std::any_of(list.begin(), list.end(), [id](const proto::ActivityInfo& info) { return info.activity_id() == id; });
}

// Gives the extra_condition JSON; only the diamond box carries a price in it.
std::string boxCondition(bool withPrice) {
  nlohmann::json condition{{"max_rewards", kBoxMaxRewards}};
  if (withPrice) condition["diamonds_consume"] = kDiamondBoxPrice;
  return condition.dump();
}

// A function-local static is initialised on first use, and the atomic lets one thread flip the
// switch while others build lists.
std::atomic<bool>& discountOffered() {
  static std::atomic<bool> on{true};
  return on;
}

}  // namespace

void setDiscountOffered(bool on) { discountOffered() = on; }

// Every statement uses IF NOT EXISTS, so running this on an existing database keeps its rows. It
// also means that an edited column list here does not alter a table that already exists.
void createSchema(Database& db) {
  // The two-column primary key allows one row per player and activity, which is what makes the
  // INSERT OR IGNORE in join keep the first time.
  Statement(db,
            "CREATE TABLE IF NOT EXISTS offer_joins (player_id INTEGER NOT NULL, activity_id INTEGER NOT NULL,"
            " joined_at INTEGER NOT NULL, PRIMARY KEY (player_id, activity_id))")
      .run();
  Statement(db,
            "CREATE TABLE IF NOT EXISTS treasure_box_openings (id INTEGER PRIMARY KEY, player_id INTEGER NOT NULL,"
            " box_type INTEGER NOT NULL, position INTEGER NOT NULL, day INTEGER NOT NULL, opened_at INTEGER NOT NULL,"
            " rewards TEXT NOT NULL)")
      .run();
  // One row per player; the primary key is the conflict target that addBoughtBox relies on.
  Statement(db,
            "CREATE TABLE IF NOT EXISTS treasure_box_bought (player_id INTEGER PRIMARY KEY,"
            " count INTEGER NOT NULL CHECK (count >= 0))")
      .run();
}

// An activity already in the list is left as it is, so existing rows win over these defaults and a
// second call adds no duplicates.
void decorate(std::vector<proto::ActivityInfo>& list) {
  if (!listed(list, kFreeBox)) {
    proto::ActivityInfo box = catalogue::activityRow(kFreeBox, 30, "Free treasure box", "Open free boxes every day.");
    box.set_day_max_num(kFreeBoxesPerDay);
    box.set_day_max_num_vip(kFreeBoxesPerDay);
    box.set_extra_condition(boxCondition(false));
    list.push_back(box);
  }
  if (!listed(list, kDiamondBox)) {
    proto::ActivityInfo box = catalogue::activityRow(kDiamondBox, 31, "Diamond treasure box", "Open a box for diamonds.");
    box.set_extra_condition(boxCondition(true));
    list.push_back(box);
  }
  if (!listed(list, kMoneyBox)) {
    proto::ActivityInfo box = catalogue::activityRow(kMoneyBox, 32, "Treasure box", "Buy a box of rewards.");
    box.set_extra_condition(boxCondition(false));
    list.push_back(box);
  }
  // Switching the discount off only stops this row from being added; a row already in the list
  // stays, and so do the pack in addProducts and the recorded joins.
  if (discountOffered() && !listed(list, kLimitTimeDiscount)) {
    proto::ActivityInfo discount = catalogue::activityRow(kLimitTimeDiscount, 33, "Limited-time offer", "A pack at a discount.");
    discount.set_cool_down_time(kDiscountMinutes);
    discount.set_cool_down_time_vip(kDiscountMinutes);
    discount.set_extra_reward(nlohmann::json{{"diamond", kDiscountDiamonds},
                                             {"ticket", kDiscountTickets},
                                             {"discount_rate", kDiscountRate}}
                                  .dump());
    discount.set_extra_condition(nlohmann::json{{"giftpackage_id", kDiscountPackageId}}.dump());
    list.push_back(discount);
  }
}

// Appends without looking for existing entries, unlike decorate, so call it once per list.
void addProducts(std::vector<proto::ProductInfo>& list) {
  proto::ProductInfo pack;
  pack.set_product_id(kDiscountProductId);
  // Prices are in cents, and the text shown is set separately below, so both must change together.
  // 299 against 999 is about 30 percent, in line with the kDiscountRate of 70 taken off.
  pack.set_price_num(299);
  pack.set_product_type(1004);
  pack.set_product_num(1);
  pack.set_origin_price_num(999);
  pack.set_origin_price_num_desc("US$9.99");
  pack.set_price_num_desc("US$2.99");
  pack.set_price_name("Limited-time pack");
  pack.set_gift_package_id(kDiscountPackageId);
  pack.set_i18n(proto::EN);
  list.push_back(pack);
  proto::ProductInfo box;
  box.set_product_id(kBoxProductId);
  box.set_price_num(199);
  // This type is what grantOfferProduct tests for when it credits a box.
  box.set_product_type(kBoxProduct);
  box.set_product_num(1);
  box.set_origin_price_num(199);
  box.set_origin_price_num_desc("US$1.99");
  box.set_price_num_desc("US$1.99");
  box.set_price_name("Treasure box");
  box.set_alias(kBoxAlias);
  box.set_i18n(proto::EN);
  list.push_back(box);
}

void addPackages(std::vector<proto::PackageInfo>& list) {
  proto::PackageInfo pack;
  // The product id ties this package to the pack from addProducts, and the amounts below are the
  // constants that decorate advertises.
  pack.set_product_id(kDiscountProductId);
  pack.set_name("Limited-time pack");
  pack.set_start_date("2024-01-01T00:00:00+00:00");
  pack.set_end_date("2099-12-31T23:59:59+00:00");
  auto* diamonds = pack.add_product_list();
  diamonds->set_product_type(1002);
  diamonds->set_product_num(kDiscountDiamonds);
  auto* tickets = pack.add_product_list();
  tickets->set_product_type(1003);
  tickets->set_product_num(kDiscountTickets);
  list.push_back(pack);
}

std::optional<std::int64_t> joinedAt(Database& db, std::int64_t playerId, int activityId) {
  Statement query(db, "SELECT joined_at FROM offer_joins WHERE player_id = ? AND activity_id = ?");
  query.bind(playerId, activityId);
  if (!query.step()) return std::nullopt;
  return query.columnInt(0);
}

void join(Database& db, std::int64_t playerId, int activityId, std::int64_t now) {
  Statement(db, "INSERT OR IGNORE INTO offer_joins (player_id, activity_id, joined_at) VALUES (?, ?, ?)")
      .bind(playerId, activityId, now)
      .run();
}

// Rewards are stored as a JSON array of [type, count] pairs, the form openings reads back. For a
// free box this row is also what reduces the day's allowance.
void recordOpening(Database& db, std::int64_t playerId, const Opening& opening) {
  nlohmann::json rewards = nlohmann::json::array();
  for (const proto::Reward& reward : opening.rewards) rewards.push_back({reward.reward_type(), reward.count()});
  Statement(db,
            "INSERT INTO treasure_box_openings (player_id, box_type, position, day, opened_at, rewards)"
            " VALUES (?, ?, ?, ?, ?, ?)")
      .bind(playerId, static_cast<std::int64_t>(opening.boxType), static_cast<std::int64_t>(opening.position), opening.day,
            opening.openedAt, rewards.dump())
      .run();
}

// The day is compared for equality, so it must be numbered the same way as the one stored by
// recordOpening. No matching rows gives 0.
std::int64_t openingsOn(Database& db, std::int64_t playerId, int boxType, std::int64_t day) {
  Statement query(db, "SELECT COUNT(*) FROM treasure_box_openings WHERE player_id = ? AND box_type = ? AND day = ?");
  query.bind(playerId, static_cast<std::int64_t>(boxType), day);
  return query.step() ? query.columnInt(0) : 0;
}

// Returns the player's openings in id order, which is the order they were inserted.
std::vector<Opening> openings(Database& db, std::int64_t playerId) {
  std::vector<Opening> out;
  Statement query(db,
                  "SELECT box_type, position, day, opened_at, rewards FROM treasure_box_openings WHERE player_id = ?"
                  " ORDER BY id");
  query.bind(playerId);
  while (query.step()) {
    Opening opening;
    opening.boxType = static_cast<int>(query.columnInt(0));
    opening.position = static_cast<int>(query.columnInt(1));
    opening.day = query.columnInt(2);
    opening.openedAt = query.columnInt(3);
    // With exceptions turned off, unreadable text yields a discarded value, which is not an array;
    // the opening is then still returned, just without rewards.
    const nlohmann::json rewards = nlohmann::json::parse(query.columnText(4), nullptr, false);
    if (rewards.is_array())
      for (const nlohmann::json& entry : rewards) {
        // An entry that is not a pair of integers is skipped and the others are kept.
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number_integer() || !entry[1].is_number_integer()) continue;
        proto::Reward reward;
        reward.set_reward_type(entry[0].get<int>());
        reward.set_count(entry[1].get<int>());
        opening.rewards.push_back(reward);
      }
    out.push_back(std::move(opening));
  }
  return out;
}

// A player who never bought a box has no row, which reads as 0.
std::int64_t boughtBoxes(Database& db, std::int64_t playerId) {
  Statement query(db, "SELECT count FROM treasure_box_bought WHERE player_id = ?");
  query.bind(playerId);
  return query.step() ? query.columnInt(0) : 0;
}

// The first purchase inserts the row and later ones add to it: a count of 2 plus 1 becomes 3.
void addBoughtBox(Database& db, std::int64_t playerId, std::int64_t count) {
  Statement(db,
            "INSERT INTO treasure_box_bought (player_id, count) VALUES (?, ?)"
            " ON CONFLICT (player_id) DO UPDATE SET count = count + excluded.count")
      .bind(playerId, count)
      .run();
}

bool takeBoughtBox(Database& db, std::int64_t playerId) {
  // The count > 0 condition puts test and decrement in one statement, so the count cannot fall
  // below zero.
  Statement(db, "UPDATE treasure_box_bought SET count = count - 1 WHERE player_id = ? AND count > 0").bind(playerId).run();
  // One changed row means a box was taken; none means no row or a count of 0. Read this before any
  // other write on the connection, which would replace the number.
  return db.changes() == 1;
}

}  // namespace server::offerstore
