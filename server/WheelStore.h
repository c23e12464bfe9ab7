// What the fortune wheel keeps per player: the day the free diamond-wheel spin was last used, the
// diamond-wheel spins counted toward the bonus, which bonus prize is on offer, and every draw with
// its prize (the player's draw records). Every function runs inside the caller's transaction.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/Database.h"

namespace server::wheelstore {

void createSchema(Database& db);

struct WheelState {
  std::int64_t freeDay = -1;     // the app day the free spin was used (-1: never)
  std::int64_t bonusTime = 0;    // diamond-wheel spins counted toward the bonus
  std::int64_t bonusIndex = 0;   // how many bonus prizes were claimed
};
WheelState state(Database& db, std::int64_t playerId);
void saveState(Database& db, std::int64_t playerId, const WheelState& value);

struct DrawRow {
  std::int64_t at = 0;
  int wheel = 0;  // the pay type the spin was paid with
  int prizeId = 0;
  int prizeNum = 0;
};
void recordDraw(Database& db, std::int64_t playerId, const DrawRow& row);
// Newest first; page counted from 1.
std::vector<DrawRow> draws(Database& db, std::int64_t playerId, int page, int pageSize);

}  // namespace server::wheelstore
