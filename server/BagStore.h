// What the bag's props do once spent and where props come from: the ad-free and all-books
// day-pass periods a spent prop starts or stretches, and the gift codes a player redeems for
// currencies and props (one redemption per player and code). Every function runs inside the
// caller's transaction, bound parameters only.
#pragma once

#include <cstdint>
#include <string_view>

#include "server/Database.h"

namespace server::bagstore {

void createSchema(Database& db);

// Starts a period of `seconds` at now, or stretches a period still running at its end; gives the
// new end.
std::int64_t extendAdFree(Database& db, std::int64_t playerId, std::int64_t seconds, std::int64_t now);
std::int64_t extendAllBookDayPass(Database& db, std::int64_t playerId, std::int64_t seconds, std::int64_t now);

// Records a redemption; false when the player already redeemed the code.
bool recordGiftCode(Database& db, std::int64_t playerId, std::string_view code, std::int64_t now);
std::int64_t giftCodeRedemptions(Database& db, std::string_view code);

}  // namespace server::bagstore
