// What the bag's props do once spent: the ad-free and all-books day-pass periods a spent prop
// starts or stretches. Every function runs inside the caller's transaction, bound parameters only.
#pragma once

#include <cstdint>

#include "server/Database.h"

namespace server::bagstore {

// Starts a period of `seconds` at now, or stretches a period still running at its end; gives the
// new end.
std::int64_t extendAdFree(Database& db, std::int64_t playerId, std::int64_t seconds, std::int64_t now);
std::int64_t extendAllBookDayPass(Database& db, std::int64_t playerId, std::int64_t seconds, std::int64_t now);

}  // namespace server::bagstore
