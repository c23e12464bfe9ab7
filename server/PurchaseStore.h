// The store's orders as the platform's store (the desktop's sandbox store on this server) made
// them, and what the application server credited for each; the products a player bought under the
// first-purchase bonus. Every function runs inside the caller's transaction, bound parameters only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/Database.h"

namespace server::purchasestore {

void createSchema(Database& db);

struct Order {
  std::string orderId;
  std::string purchaseToken;
  std::string productId;
  std::int64_t priceNum = 0;
  std::int64_t createdAt = 0;
  std::optional<std::int64_t> creditedTo;  // the player credited, once
  std::optional<std::int64_t> creditedAt;
  std::optional<std::int64_t> buyerId;  // the player who started the checkout
};

// A new charged order of the sandbox store, with a fresh random order id and purchase token.
Order createOrder(Database& db, std::string_view productId, std::int64_t priceNum, std::int64_t buyerId,
                  std::int64_t now);
std::optional<Order> orderByToken(Database& db, std::string_view purchaseToken);
// Marks an order credited to a player; false when it was credited already (nothing changed).
bool markCredited(Database& db, std::string_view orderId, std::int64_t playerId, std::int64_t now);

// First purchases: the products a player has bought (each counts once).
void recordPurchasedProduct(Database& db, std::int64_t playerId, std::string_view productId, std::int64_t now);
bool hasPurchased(Database& db, std::int64_t playerId, std::string_view productId);
std::vector<std::string> purchasedProducts(Database& db, std::int64_t playerId);
// The first-purchase bonus of a pack, paid once per player and product; false when it was paid.
bool markFirstRechargeBonus(Database& db, std::int64_t playerId, std::string_view productId, std::int64_t now);
bool hasFirstRechargeBonus(Database& db, std::int64_t playerId, std::string_view productId);

}  // namespace server::purchasestore
