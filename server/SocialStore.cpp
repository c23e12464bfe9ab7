/*
 * Keeps follows and ordered book showcases in two database tables, and fills in a fixed set of
 * players with sample follows and showcases. The functions hold no state between calls beyond the
 * database passed in and the constant player list. createSchema has to run before the others, and
 * seed writes its players first because both tables refer to players(id). No function here opens a
 * transaction or tests that an id exists, so callers see to both where it matters.
 */
#include "server/SocialStore.h"

#include <algorithm>

namespace server::socialstore {

// Can run on each start, since existing tables and the index are left alone. The primary key
// allows one row per follower and followee, which the INSERT OR IGNORE statements rely on to pass
// over repeats.
void createSchema(Database& db) {
  Statement(db,
            "CREATE TABLE IF NOT EXISTS follows ("
            " follower_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,"
            " followee_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,"
            " created_at INTEGER NOT NULL,"
            " PRIMARY KEY (follower_id, followee_id))")
      .run();
  // The primary key starts with follower_id, so it doesn't help a search by followee_id alone;
  // this index serves the follower count and the follower list.
  Statement(db, "CREATE INDEX IF NOT EXISTS follows_followee ON follows(followee_id)").run();
  // book_id refers to no table, so a saved id may be missing from the library and readers must
  // allow for that.
  Statement(db,
            "CREATE TABLE IF NOT EXISTS book_showcase ("
            " player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,"
            " slot INTEGER NOT NULL, book_id INTEGER NOT NULL, PRIMARY KEY (player_id, slot))")
      .run();
}

// Following oneself is silently ignored. A repeated follow keeps the first created_at, so it
// doesn't move up in the lists.
void setFollowing(Database& db, std::int64_t followerId, std::int64_t followeeId, bool following, std::int64_t now) {
  if (followerId == followeeId) return;
  if (following) {
    Statement(db, "INSERT OR IGNORE INTO follows (follower_id, followee_id, created_at) VALUES (?, ?, ?)")
        .bind(followerId, followeeId, now)
        .run();
  } else {
    Statement(db, "DELETE FROM follows WHERE follower_id = ? AND followee_id = ?").bind(followerId, followeeId).run();
  }
}

bool isFollowing(Database& db, std::int64_t followerId, std::int64_t followeeId) {
  Statement query(db, "SELECT 1 FROM follows WHERE follower_id = ? AND followee_id = ?");
  query.bind(followerId, followeeId);
  return query.step();
}

std::int64_t followerCount(Database& db, std::int64_t playerId) {
  Statement query(db, "SELECT COUNT(*) FROM follows WHERE followee_id = ?");
  query.bind(playerId);
  return query.step() ? query.columnInt(0) : 0;
}

std::int64_t followingCount(Database& db, std::int64_t playerId) {
  Statement query(db, "SELECT COUNT(*) FROM follows WHERE follower_id = ?");
  query.bind(playerId);
  return query.step() ? query.columnInt(0) : 0;
}

// Pages count from 1, newest follow first. The id as second sort key fixes the order of follows
// made at the same time, so that ties can't shift between pages.
std::vector<std::int64_t> followPage(Database& db, std::int64_t playerId, bool followers, int pageId, int pageSize) {
  std::vector<std::int64_t> ids;
  if (pageId < 1 || pageSize < 1) return ids;
  Statement query(db, followers ? "SELECT follower_id FROM follows WHERE followee_id = ? "
                                  "ORDER BY created_at DESC, follower_id DESC LIMIT ? OFFSET ?"
                                : "SELECT followee_id FROM follows WHERE follower_id = ? "
                                  "ORDER BY created_at DESC, followee_id DESC LIMIT ? OFFSET ?");
  // Page 3 with 20 rows a page skips 40. The casts come before the product, so it can't overflow
  // an int.
  query.bind(playerId, static_cast<std::int64_t>(pageSize),
             static_cast<std::int64_t>(pageId - 1) * static_cast<std::int64_t>(pageSize));
  while (query.step()) ids.push_back(query.columnInt(0));
  return ids;
}

// Replaces the whole showcase; an empty list just clears it. Slots are numbered from 0 in list
// order. The limit of three books is kept by setLikeBook, not here.
void setBookShowcase(Database& db, std::int64_t playerId, const std::vector<std::int64_t>& bookIds) {
  Statement(db, "DELETE FROM book_showcase WHERE player_id = ?").bind(playerId).run();
  std::int64_t slot = 0;
  for (const auto id : bookIds) {
    Statement(db, "INSERT INTO book_showcase (player_id, slot, book_id) VALUES (?, ?, ?)").bind(playerId, slot++, id).run();
  }
}

std::vector<std::int64_t> bookShowcase(Database& db, std::int64_t playerId) {
  Statement query(db, "SELECT book_id FROM book_showcase WHERE player_id = ? ORDER BY slot");
  query.bind(playerId);
  std::vector<std::int64_t> ids;
  while (query.step()) ids.push_back(query.columnInt(0));
  return ids;
}

// Built on the first call and shared afterwards. The order matters: seed derives follows and
// showcases from each player's position, so moving an entry changes both.
const std::vector<SeedPlayer>& seedPlayers() {
  static const std::vector<SeedPlayer> players = {
      {900001, "Mira Vale", "1", "1", "Northfield College", "Reading every mystery I can find."},
      {900002, "Tobin Reed", "2", "2", "", "Romance first, questions later."},
      {900003, "Ada Sol", "3", "3", "Harbor High", ""},
      {900004, "Kiran Bell", "4", "", "", "Collector of cards and plot twists."},
      {900005, "Lio Hart", "5", "1", "", ""},
  };
  return players;
}

void seed(Database& db, const Library& library, std::int64_t now) {
  for (const auto& p : seedPlayers()) {
    // An existing row with one of these ids is kept as it is, later edits included.
    Statement(db,
              "INSERT OR IGNORE INTO players (id, created_at, nick_name, avatar, area, school, profile) "
              "VALUES (?, ?, ?, ?, ?, ?, ?)")
        .bind(p.id, now, std::string(p.nickName), std::string(p.avatar), std::string(p.area), std::string(p.school),
              std::string(p.profile))
        .run();
  }
  // A small web of follows among them, and book showcases from the library, written only the
  // first time (a player's own later choices stay).
  const auto& players = seedPlayers();
  for (std::size_t i = 0; i < players.size(); ++i) {
    for (std::size_t j = 0; j < players.size(); ++j) {
      // Skips a player paired with himself and pairs whose positions add up to a multiple of 3:
      // position 0 follows 1, 2 and 4 but not 3. The sum is the same both ways, so these follows
      // are mutual.
      if (i == j || (i + j) % 3 == 0) continue;
      // Each pair gets its own created_at, such as now - 8 for i = 1, j = 3 with five players, so
      // the lists have a clear order.
      Statement(db, "INSERT OR IGNORE INTO follows (follower_id, followee_id, created_at) VALUES (?, ?, ?)")
          .bind(players[i].id, players[j].id, now - static_cast<std::int64_t>(i * players.size() + j))
          .run();
    }
  }
  const auto& books = library.books();
  // Also keeps the remainder by books.size() below from dividing by zero.
  if (books.empty()) return;
  for (std::size_t i = 0; i < players.size(); ++i) {
    Statement has(db, "SELECT 1 FROM book_showcase WHERE player_id = ?");
    has.bind(players[i].id);
    if (has.step()) continue;
    std::vector<std::int64_t> ids;
    // Even positions get three books and odd ones two, but no more than the library has, so
    // wrapping round can't repeat a book. With five books, position 3 gets indexes 1 and 2.
    for (std::size_t k = 0; k < std::min<std::size_t>(3 - i % 2, books.size()); ++k)
      ids.push_back(books[(i * 2 + k) % books.size()].id);
    setBookShowcase(db, players[i].id, ids);
  }
}

}  // namespace server::socialstore
