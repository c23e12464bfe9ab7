/*
 * Starts or lengthens a timed benefit on a player's row. Both public functions hand their own pair
 * of columns to one helper, which reads the period, works out the new one and writes it back.
 */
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
  // A period of 100 to 500 stretched by 200 at now 300 becomes 100 to 700; at now 500 it has
  // ended, so the result is 500 to 700.
  if (read.step() && !read.isNull(0) && !read.isNull(1) && read.columnInt(0) <= now && read.columnInt(1) > now) {
    start = read.columnInt(0);
    from = read.columnInt(1);
  }
  // A negative length counts as zero, so it cannot shorten a running period.
  const std::int64_t end = from + std::max<std::int64_t>(seconds, 0);
  Statement(db, std::string("UPDATE players SET ") + startColumn + " = ?, " + endColumn + " = ? WHERE id = ?")
      .bind(start, end, playerId)
      .run();
  return end;
}

}  // namespace

std::int64_t extendAdFree(Database& db, std::int64_t playerId, std::int64_t seconds, std::int64_t now) {
  return extend(db, "ad_start", "ad_end", playerId, seconds, now);
}

std::int64_t extendAllBookDayPass(Database& db, std::int64_t playerId, std::int64_t seconds, std::int64_t now) {
  return extend(db, "day_pass_start", "day_pass_end", playerId, seconds, now);
}

}  // namespace server::bagstore
