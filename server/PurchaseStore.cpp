#include "server/PurchaseStore.h"

#include "server/Store.h"

namespace server::purchasestore {

void createSchema(Database& db) {
  Statement(db,
            "CREATE TABLE IF NOT EXISTS store_orders ("
            " order_id TEXT PRIMARY KEY, purchase_token TEXT NOT NULL UNIQUE, product_id TEXT NOT NULL,"
            " price_num INTEGER NOT NULL, created_at INTEGER NOT NULL,"
            " credited_to INTEGER, credited_at INTEGER)")
      .run();
  // The player who started the checkout: only that player's account can be credited with it.
  // Orders of an older database have none and stay as they were.
  {
    bool hasBuyer = false;
    Statement columns(db, "PRAGMA table_info(store_orders)");
    while (columns.step()) hasBuyer = hasBuyer || columns.columnText(1) == "buyer_id";
    if (!hasBuyer) Statement(db, "ALTER TABLE store_orders ADD COLUMN buyer_id INTEGER").run();
  }
  Statement(db,
            "CREATE TABLE IF NOT EXISTS purchased_products ("
            " player_id INTEGER NOT NULL, product_id TEXT NOT NULL, bought_at INTEGER NOT NULL,"
            " PRIMARY KEY (player_id, product_id))")
      .run();
  // The first-purchase bonuses paid, one per player and pack.
  Statement(db,
            "CREATE TABLE IF NOT EXISTS first_recharge_bonuses ("
            " player_id INTEGER NOT NULL, product_id TEXT NOT NULL, paid_at INTEGER NOT NULL,"
            " PRIMARY KEY (player_id, product_id))")
      .run();
  // The store's free-diamond videos of each app day.
  Statement(db,
            "CREATE TABLE IF NOT EXISTS store_watch_ad_rewards ("
            " player_id INTEGER NOT NULL, day INTEGER NOT NULL, count INTEGER NOT NULL, last_at INTEGER NOT NULL,"
            " PRIMARY KEY (player_id, day))")
      .run();
}

Order createOrder(Database& db, std::string_view productId, std::int64_t priceNum, std::int64_t buyerId,
                  std::int64_t now) {
  Order order;
  order.orderId = "SBX." + store::randomHex(12);
  order.purchaseToken = store::randomHex(32);
  order.productId = std::string(productId);
  order.priceNum = priceNum;
  order.createdAt = now;
  order.buyerId = buyerId;
  Statement(db,
            "INSERT INTO store_orders (order_id, purchase_token, product_id, price_num, created_at, buyer_id)"
            " VALUES (?, ?, ?, ?, ?, ?)")
      .bind(order.orderId, order.purchaseToken, order.productId, order.priceNum, now, buyerId)
      .run();
  return order;
}

std::optional<Order> orderByToken(Database& db, std::string_view purchaseToken) {
  Statement query(db,
                  "SELECT order_id, purchase_token, product_id, price_num, created_at, credited_to, credited_at, buyer_id"
                  " FROM store_orders WHERE purchase_token = ?");
  query.bind(purchaseToken);
  if (!query.step()) return std::nullopt;
  Order order;
  order.orderId = query.columnText(0);
  order.purchaseToken = query.columnText(1);
  order.productId = query.columnText(2);
  order.priceNum = query.columnInt(3);
  order.createdAt = query.columnInt(4);
  order.creditedTo = query.columnOptional(5);
  order.creditedAt = query.columnOptional(6);
  order.buyerId = query.columnOptional(7);
  return order;
}

bool markCredited(Database& db, std::string_view orderId, std::int64_t playerId, std::int64_t now) {
  Statement(db, "UPDATE store_orders SET credited_to = ?, credited_at = ? WHERE order_id = ? AND credited_to IS NULL")
      .bind(playerId, now, orderId)
      .run();
  Statement changed(db, "SELECT changes()");
  return changed.step() && changed.columnInt(0) == 1;
}

void recordPurchasedProduct(Database& db, std::int64_t playerId, std::string_view productId, std::int64_t now) {
  Statement(db, "INSERT OR IGNORE INTO purchased_products (player_id, product_id, bought_at) VALUES (?, ?, ?)")
      .bind(playerId, productId, now)
      .run();
}

bool hasPurchased(Database& db, std::int64_t playerId, std::string_view productId) {
  Statement query(db, "SELECT 1 FROM purchased_products WHERE player_id = ? AND product_id = ?");
  query.bind(playerId, productId);
  return query.step();
}

std::vector<std::string> purchasedProducts(Database& db, std::int64_t playerId) {
  Statement query(db, "SELECT product_id FROM purchased_products WHERE player_id = ? ORDER BY bought_at, product_id");
  query.bind(playerId);
  std::vector<std::string> ids;
  while (query.step()) ids.push_back(query.columnText(0));
  return ids;
}

bool markFirstRechargeBonus(Database& db, std::int64_t playerId, std::string_view productId, std::int64_t now) {
  if (hasFirstRechargeBonus(db, playerId, productId)) return false;
  Statement(db, "INSERT INTO first_recharge_bonuses (player_id, product_id, paid_at) VALUES (?, ?, ?)")
      .bind(playerId, productId, now)
      .run();
  return true;
}

bool hasFirstRechargeBonus(Database& db, std::int64_t playerId, std::string_view productId) {
  Statement query(db, "SELECT 1 FROM first_recharge_bonuses WHERE player_id = ? AND product_id = ?");
  query.bind(playerId, productId);
  return query.step();
}

}  // namespace server::purchasestore
