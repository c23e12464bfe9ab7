/*
 * Keeps the fortune wheel's data in two tables: wheel_states holds one row per player that is read
 * and written as a whole, and wheel_draws gains one row per draw and is read back in pages. The
 * functions keep nothing in memory, so a change to the state is a round trip: read it with
 * state(), alter the struct, hand it to saveState(). createSchema() must have run on the database
 * before the others.
 */
#include "server/WheelStore.h"

namespace server::wheelstore {

// Running it again on an existing database changes nothing. The index on player and id lets
// draws() walk one player's rows in id order without a sort.
void createSchema(Database& db) {
  db.execute(
      "CREATE TABLE IF NOT EXISTS wheel_states ("
      " player_id INTEGER PRIMARY KEY REFERENCES players(id) ON DELETE CASCADE,"
      " free_day INTEGER NOT NULL DEFAULT -1, bonus_time INTEGER NOT NULL DEFAULT 0 CHECK (bonus_time >= 0),"
      " bonus_index INTEGER NOT NULL DEFAULT 0);"
      "CREATE TABLE IF NOT EXISTS wheel_draws ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT,"
      " player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,"
      " drawn_at INTEGER NOT NULL, wheel INTEGER NOT NULL, prize_id INTEGER NOT NULL, prize_num INTEGER NOT NULL);"
      "CREATE INDEX IF NOT EXISTS wheel_draws_player ON wheel_draws(player_id, id);");
}

// A player without a row gets the struct's defaults; the row itself appears with the first
// saveState().
WheelState state(Database& db, std::int64_t playerId) {
  WheelState result;
  Statement query(db, "SELECT free_day, bonus_time, bonus_index FROM wheel_states WHERE player_id = ?");
  query.bind(playerId);
  if (query.step()) {
    result.freeDay = query.columnInt(0);
    result.bonusTime = query.columnInt(1);
    result.bonusIndex = query.columnInt(2);
  }
  return result;
}

// Overwrites all three columns, so start from the value state() returned: a fresh WheelState would
// reset the fields left unset.
void saveState(Database& db, std::int64_t playerId, const WheelState& value) {
  Statement(db,
            "INSERT INTO wheel_states (player_id, free_day, bonus_time, bonus_index) VALUES (?, ?, ?, ?)"
            " ON CONFLICT(player_id) DO UPDATE SET free_day = excluded.free_day, bonus_time = excluded.bonus_time,"
            " bonus_index = excluded.bonus_index")
      .bind(playerId, value.freeDay, value.bonusTime, value.bonusIndex)
      .run();
}

void recordDraw(Database& db, std::int64_t playerId, const DrawRow& row) {
  Statement(db, "INSERT INTO wheel_draws (player_id, drawn_at, wheel, prize_id, prize_num) VALUES (?, ?, ?, ?, ?)")
      .bind(playerId, row.at, row.wheel, row.prizeId, row.prizeNum)
      .run();
}

std::vector<DrawRow> draws(Database& db, std::int64_t playerId, int page, int pageSize) {
  std::vector<DrawRow> rows;
  // Page 0 would give a negative offset, and SQLite reads a negative LIMIT as no limit at all.
  if (page < 1 || pageSize < 1) return rows;
  Statement query(db,
                  "SELECT drawn_at, wheel, prize_id, prize_num FROM wheel_draws WHERE player_id = ?"
                  " ORDER BY id DESC LIMIT ? OFFSET ?");
  // Multiplied in 64 bits, so a large page number cannot overflow an int. Page 3 of 20 rows skips
  // 40.
  query.bind(playerId, std::int64_t{pageSize}, std::int64_t{page - 1} * pageSize);
  while (query.step()) {
    rows.push_back({query.columnInt(0), static_cast<int>(query.columnInt(1)), static_cast<int>(query.columnInt(2)),
                    static_cast<int>(query.columnInt(3))});
  }
  return rows;
}

}  // namespace server::wheelstore
