// Gift codes and what leaves with an account. The codes themselves are the server's own
// catalogue (giftCodes); this keeps who redeemed which code, once per player and code, and
// removes every row a player owns when the account is deleted. Every function runs inside the
// caller's transaction, bound parameters only.
//
//   accountstore::createSchema(db);
//   if (accountstore::recordRedemption(db, playerId, "WELCOME", now)) { ...credit... }
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server/Database.h"

namespace server::accountstore {

void createSchema(Database& db);

// What a code gives: balances and bag props (goods type, count); maxTimes 0 means no cap on
// the number of players that may redeem it.
struct GiftCode {
  std::string code;
  std::int64_t diamonds = 0, tickets = 0, stars = 0;
  std::vector<std::pair<int, int>> props;
  std::int64_t maxTimes = 0;
};
const std::vector<GiftCode>& giftCodes();
// The code as players type it (blanks around it dropped, case ignored); null when unknown.
const GiftCode* findGiftCode(std::string_view typed);


bool hasRedeemed(Database& db, std::int64_t playerId, std::string_view code);
std::int64_t redemptions(Database& db, std::string_view code);
// False (nothing written) when the player already redeemed the code.
bool recordRedemption(Database& db, std::int64_t playerId, std::string_view code, std::int64_t now);

// Removes the player and everything kept for it: tokens, sign-ins, balances, bag, cards,
// progress, choices, purchases, collections, follows, comments, messages, feedback and gift-code
// redemptions. Pledges to a book's crowdfunding stay counted in that book's total.
void deleteAccount(Database& db, std::int64_t playerId);

}  // namespace server::accountstore
