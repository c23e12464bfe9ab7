/*
 * Keeps which player has collected which book in a single table, where a row's presence is the
 * whole state. Nothing is cached, so flags and counts always come from the current rows.
 */
#include "server/CollectionStore.h"

namespace server::collectionstore {

void createSchema(Database& db) {
  Statement(db,
            "CREATE TABLE IF NOT EXISTS book_collections ("
            " player_id INTEGER NOT NULL, book_id INTEGER NOT NULL, PRIMARY KEY (player_id, book_id))")
      .run();
}

void setCollected(Database& db, std::int64_t playerId, std::int64_t bookId, bool collected) {
  if (collected) {
    // The primary key on player and book makes a repeated insert conflict, and OR IGNORE drops it
    // quietly.
    Statement(db, "INSERT OR IGNORE INTO book_collections (player_id, book_id) VALUES (?, ?)").bind(playerId, bookId).run();
  } else {
    Statement(db, "DELETE FROM book_collections WHERE player_id = ? AND book_id = ?").bind(playerId, bookId).run();
  }
}

bool isCollected(Database& db, std::int64_t playerId, std::int64_t bookId) {
  Statement query(db, "SELECT 1 FROM book_collections WHERE player_id = ? AND book_id = ?");
  query.bind(playerId, bookId);
  return query.step();
}

std::int64_t collectionCount(Database& db, std::int64_t bookId) {
  // The key allows one row per player and book, so counting rows counts players.
  Statement query(db, "SELECT COUNT(*) FROM book_collections WHERE book_id = ?");
  query.bind(bookId);
  return query.step() ? query.columnInt(0) : 0;
}

}  // namespace server::collectionstore
