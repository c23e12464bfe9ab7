/*
 * Keeps book update subscriptions and crowdfunding pledges in SQL tables whose (player, book)
 * primary key allows one row per pair. funding() stores a book's end time on its first call and
 * adds the stored pledges to the caller's start figures on each call. createSchema has to run
 * before the other functions can use the tables. recordPledge asks pledgeOf about an earlier
 * pledge, and refundPledges flags rows so that a second run pays nothing.
 */
#include "server/ReadingEndStore.h"

namespace server::readingendstore {

void createSchema(Database& db) {
  Statement(db,
            "CREATE TABLE IF NOT EXISTS book_update_subscriptions ("
            " player_id INTEGER NOT NULL, book_id INTEGER NOT NULL, PRIMARY KEY (player_id, book_id))")
      .run();
  Statement(db,
            "CREATE TABLE IF NOT EXISTS crowd_fundings ("
            " book_id INTEGER PRIMARY KEY, ends_at INTEGER NOT NULL)")
      .run();
  Statement(db,
            "CREATE TABLE IF NOT EXISTS crowd_funding_pledges ("
            " player_id INTEGER NOT NULL, book_id INTEGER NOT NULL, diamonds INTEGER NOT NULL,"
            " pledged_at INTEGER NOT NULL, refunded INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (player_id, book_id))")
      .run();
}

void setSubscribed(Database& db, std::int64_t playerId, std::int64_t bookId, bool subscribed) {
  if (subscribed) {
    Statement(db, "INSERT OR IGNORE INTO book_update_subscriptions (player_id, book_id) VALUES (?, ?)")
        .bind(playerId, bookId)
        .run();
  } else {
    Statement(db, "DELETE FROM book_update_subscriptions WHERE player_id = ? AND book_id = ?").bind(playerId, bookId).run();
  }
}

bool isSubscribed(Database& db, std::int64_t playerId, std::int64_t bookId) {
  Statement query(db, "SELECT 1 FROM book_update_subscriptions WHERE player_id = ? AND book_id = ?");
  query.bind(playerId, bookId);
  return query.step();
}

Funding funding(Database& db, std::int64_t bookId, const FundingStart& start, std::int64_t now) {
  Funding result;
  result.target = start.target;
  result.perUser = start.perUser;
  // OR IGNORE keeps the first end time: with days = 7 and now = 1000 the row gets 1000 + 7 * 86400
  // = 605800, and later calls with another now or days leave it.
  Statement(db, "INSERT OR IGNORE INTO crowd_fundings (book_id, ends_at) VALUES (?, ?)")
      .bind(bookId, now + start.days * 86400)
      .run();
  {
    Statement query(db, "SELECT ends_at FROM crowd_fundings WHERE book_id = ?");
    query.bind(bookId);
    if (query.step()) result.endsAt = query.columnInt(0);
  }
  // SUM over no rows is NULL, which COALESCE turns into 0. Refunded rows are counted too.
  Statement sum(db, "SELECT COUNT(*), COALESCE(SUM(diamonds), 0) FROM crowd_funding_pledges WHERE book_id = ?");
  sum.bind(bookId);
  if (sum.step()) {
    result.supporters = start.supporters + sum.columnInt(0);
    result.supportedDiamonds = start.supportedDiamonds + sum.columnInt(1);
  }
  return result;
}

std::optional<Pledge> pledgeOf(Database& db, std::int64_t playerId, std::int64_t bookId) {
  Statement query(db, "SELECT diamonds, pledged_at FROM crowd_funding_pledges WHERE player_id = ? AND book_id = ?");
  query.bind(playerId, bookId);
  if (!query.step()) return std::nullopt;
  return Pledge{query.columnInt(0), query.columnInt(1)};
}

void refundPledges(Database& db, std::int64_t bookId) {
  // Credit before flagging: both subqueries select rows with refunded = 0. The outer WHERE leaves
  // out players without such a row, whose subquery would be NULL and turn their balance into NULL.
  Statement(db,
            "UPDATE players SET diamonds = diamonds + (SELECT diamonds FROM crowd_funding_pledges p"
            " WHERE p.player_id = players.id AND p.book_id = ? AND p.refunded = 0)"
            " WHERE id IN (SELECT player_id FROM crowd_funding_pledges WHERE book_id = ? AND refunded = 0)")
      .bind(bookId, bookId)
      .run();
  Statement(db, "UPDATE crowd_funding_pledges SET refunded = 1 WHERE book_id = ?").bind(bookId).run();
}

// Writes the pledge row only; the player's diamonds are not changed here.
bool recordPledge(Database& db, std::int64_t playerId, std::int64_t bookId, std::int64_t diamonds, std::int64_t now) {
  if (pledgeOf(db, playerId, bookId)) return false;
  Statement(db, "INSERT INTO crowd_funding_pledges (player_id, book_id, diamonds, pledged_at) VALUES (?, ?, ?, ?)")
      .bind(playerId, bookId, diamonds, now)
      .run();
  return true;
}

}  // namespace server::readingendstore
