#include "server/BagStore.h"

#include <algorithm>
#include <string>

namespace server::bagstore {

namespace {

// The period columns are fixed names, never taken from outside.
std::int64_t extend(Database& db, const char* startColumn, const char* endColumn, std::int64_t playerId,
                    std::int64_t seconds, std::int64_t now) {
  Statement read(db, std::string("SELECT ") + startColumn + ", " + endColumn + " FROM players WHERE id = ?");
  read.bind(playerId);
  std::int64_t start = now;
  std::int64_t from = now;
  if (read.step() && !read.isNull(0) && !read.isNull(1) && read.columnInt(0) <= now && read.columnInt(1) > now) {
    start = read.columnInt(0);
    from = read.columnInt(1);
  }
  const std::int64_t end = from + std::max<std::int64_t>(seconds, 0);
  Statement(db, std::string("UPDATE players SET ") + startColumn + " = ?, " + endColumn + " = ? WHERE id = ?")
      .bind(start, end, playerId)
      .run();
  return end;
}

}  // namespace

void createSchema(Database& db) {
  Statement(db,
            "CREATE TABLE IF NOT EXISTS gift_code_redemptions ("
            " player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE, code TEXT NOT NULL,"
            " redeemed_at INTEGER NOT NULL, PRIMARY KEY (player_id, code))")
      .run();
}

std::int64_t extendAdFree(Database& db, std::int64_t playerId, std::int64_t seconds, std::int64_t now) {
  return extend(db, "ad_start", "ad_end", playerId, seconds, now);
}

std::int64_t extendAllBookDayPass(Database& db, std::int64_t playerId, std::int64_t seconds, std::int64_t now) {
  return extend(db, "day_pass_start", "day_pass_end", playerId, seconds, now);
}

bool recordGiftCode(Database& db, std::int64_t playerId, std::string_view code, std::int64_t now) {
  Statement insert(db, "INSERT OR IGNORE INTO gift_code_redemptions (player_id, code, redeemed_at) VALUES (?, ?, ?)");
  insert.bind(playerId, code, now).run();
  return db.changes() > 0;
}

std::int64_t giftCodeRedemptions(Database& db, std::string_view code) {
  Statement query(db, "SELECT COUNT(*) FROM gift_code_redemptions WHERE code = ?");
  query.bind(code);
  return query.step() ? query.columnInt(0) : 0;
}

}  // namespace server::bagstore
