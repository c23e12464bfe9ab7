/*
 * Keeps each player's story state in SQL tables; every function builds its own statement, so
 * nothing is held in memory between calls. The primary keys set in createSchema carry the rules,
 * and the upserts name the same columns in ON CONFLICT, so a key and its statements have to change
 * together. Choices, roles and day passes overwrite the earlier row, while purchases, chapter ends
 * and owned chapters keep the first one. createSchema has to run before the functions that use its
 * tables.
 */
#include "server/StoryStore.h"

namespace server::storystore {

// IF NOT EXISTS makes this repeatable on a filled database, but it also leaves an existing table
// exactly as it is: a column or key changed here does not reach a database that already has the
// table.
void createSchema(Database& db) {
  // select_id stays outside the key, so a group holds one choice and picking another option
  // overwrites the row instead of adding a second.
  Statement(db,
            "CREATE TABLE IF NOT EXISTS book_choices ("
            " player_id INTEGER NOT NULL, book_id INTEGER NOT NULL, chapter_id INTEGER NOT NULL,"
            " group_id INTEGER NOT NULL, select_id INTEGER NOT NULL, goods_type TEXT NOT NULL,"
            " goods_id INTEGER NOT NULL, PRIMARY KEY (player_id, book_id, chapter_id, group_id))")
      .run();
  Statement(db,
            "CREATE TABLE IF NOT EXISTS book_roles ("
            " player_id INTEGER NOT NULL, book_id INTEGER NOT NULL, roles_data TEXT NOT NULL,"
            " PRIMARY KEY (player_id, book_id))")
      .run();
  // The key leaves out group_id: within a chapter an option counts as bought whichever group it
  // was bought in. hasPurchase matches on the same four columns.
  Statement(db,
            "CREATE TABLE IF NOT EXISTS select_purchases ("
            " player_id INTEGER NOT NULL, book_id INTEGER NOT NULL, chapter_id INTEGER NOT NULL,"
            " group_id INTEGER NOT NULL, select_id INTEGER NOT NULL, price INTEGER NOT NULL, bought_at INTEGER NOT NULL,"
            " PRIMARY KEY (player_id, book_id, chapter_id, select_id))")
      .run();
  Statement(db,
            "CREATE TABLE IF NOT EXISTS chapter_ends ("
            " player_id INTEGER NOT NULL, book_id INTEGER NOT NULL, chapter_id INTEGER NOT NULL,"
            " finished_at INTEGER NOT NULL, PRIMARY KEY (player_id, book_id, chapter_id))")
      .run();
  Statement(db,
            "CREATE TABLE IF NOT EXISTS owned_chapters ("
            " player_id INTEGER NOT NULL, book_id INTEGER NOT NULL, chapter_id INTEGER NOT NULL,"
            " PRIMARY KEY (player_id, book_id, chapter_id))")
      .run();
  // One row per player and book, so a new pass erases the record of the one before.
  Statement(db,
            "CREATE TABLE IF NOT EXISTS book_day_passes ("
            " player_id INTEGER NOT NULL, book_id INTEGER NOT NULL, card_id INTEGER NOT NULL,"
            " started_at INTEGER NOT NULL, expires_at INTEGER NOT NULL, PRIMARY KEY (player_id, book_id))")
      .run();
}

bool recordPurchase(Database& db, std::int64_t playerId, std::int64_t bookId, const Purchase& purchase, std::int64_t price,
                    std::int64_t now) {
  // Looks first because a repeated insert would break the primary key. The group is not compared:
  // with option 7 bought in group 1, buying option 7 in group 2 of the same chapter returns false
  // and writes nothing. The price is only stored here, so the caller has to do the charging, and
  // only when this returns true.
  if (hasPurchase(db, playerId, bookId, purchase.chapterId, purchase.selectId)) return false;
  Statement(db,
            "INSERT INTO select_purchases (player_id, book_id, chapter_id, group_id, select_id, price, bought_at) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)")
      .bind(playerId, bookId, purchase.chapterId, purchase.groupId, purchase.selectId, price, now)
      .run();
  return true;
}

bool hasPurchase(Database& db, std::int64_t playerId, std::int64_t bookId, std::int64_t chapterId, std::int64_t selectId) {
  // The four conditions cover the whole primary key, so at most one row matches and its mere
  // presence is the answer.
  Statement query(db,
                  "SELECT 1 FROM select_purchases WHERE player_id = ? AND book_id = ? AND chapter_id = ? AND select_id = ?");
  query.bind(playerId, bookId, chapterId, selectId);
  return query.step();
}

std::vector<Purchase> purchasesOf(Database& db, std::int64_t playerId, std::int64_t bookId) {
  // The column order has to match the field order of Purchase, which is filled by position below.
  Statement query(db,
                  "SELECT chapter_id, group_id, select_id FROM select_purchases WHERE player_id = ? AND book_id = ? "
                  "ORDER BY chapter_id, group_id, select_id");
  query.bind(playerId, bookId);
  std::vector<Purchase> out;
  while (query.step()) out.push_back(Purchase{query.columnInt(0), query.columnInt(1), query.columnInt(2)});
  return out;
}

bool recordChapterEnd(Database& db, std::int64_t playerId, std::int64_t bookId, std::int64_t chapterId, std::int64_t now) {
  Statement query(db, "SELECT 1 FROM chapter_ends WHERE player_id = ? AND book_id = ? AND chapter_id = ?");
  query.bind(playerId, bookId, chapterId);
  // A repeated finish returns false and leaves the stored time alone: finished at 100 and again at
  // 200, the row still says 100. The caller can use the result to tell a first finish from a
  // replay.
  if (query.step()) return false;
  Statement(db, "INSERT INTO chapter_ends (player_id, book_id, chapter_id, finished_at) VALUES (?, ?, ?, ?)")
      .bind(playerId, bookId, chapterId, now)
      .run();
  return true;
}

void recordChoice(Database& db, std::int64_t playerId, std::int64_t bookId, const Choice& choice) {
  // "excluded" is the row that could not be inserted. Option 1 and then option 2 in the same group
  // leave one row with option 2. The goods columns are replaced along with select_id, so they
  // never stay behind from the earlier option.
  Statement(db,
            "INSERT INTO book_choices (player_id, book_id, chapter_id, group_id, select_id, goods_type, goods_id) "
            "VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (player_id, book_id, chapter_id, group_id) DO UPDATE SET "
            "select_id = excluded.select_id, goods_type = excluded.goods_type, goods_id = excluded.goods_id")
      .bind(playerId, bookId, choice.chapterId, choice.groupId, choice.selectId, choice.goodsType, choice.goodsId)
      .run();
}

std::vector<Choice> choicesOf(Database& db, std::int64_t playerId, std::int64_t bookId, std::int64_t chapterId) {
  Statement query(db,
                  "SELECT group_id, select_id, goods_type, goods_id FROM book_choices "
                  "WHERE player_id = ? AND book_id = ? AND chapter_id = ? ORDER BY group_id");
  query.bind(playerId, bookId, chapterId);
  std::vector<Choice> out;
  while (query.step()) {
    // chapterId comes from the argument because the query does not select it, so column 0 is the
    // group, not the chapter.
    out.push_back(Choice{chapterId, query.columnInt(0), query.columnInt(1), query.columnText(2), query.columnInt(3)});
  }
  return out;
}

std::vector<std::int64_t> chaptersWithChoices(Database& db, std::int64_t playerId, std::int64_t bookId) {
  // A chapter has one row per choice group, so without DISTINCT a chapter with three answered
  // groups would be listed three times.
  Statement query(db,
                  "SELECT DISTINCT chapter_id FROM book_choices WHERE player_id = ? AND book_id = ? ORDER BY chapter_id");
  query.bind(playerId, bookId);
  std::vector<std::int64_t> out;
  while (query.step()) out.push_back(query.columnInt(0));
  return out;
}

void recordOwnedChapter(Database& db, std::int64_t playerId, std::int64_t bookId, std::int64_t chapterId) {
  // Recording a chapter twice changes nothing, and unlike recordPurchase the caller is not told
  // that it was already there.
  Statement(db,
            "INSERT INTO owned_chapters (player_id, book_id, chapter_id) VALUES (?, ?, ?) "
            "ON CONFLICT (player_id, book_id, chapter_id) DO NOTHING")
      .bind(playerId, bookId, chapterId)
      .run();
}

// Looks at owned chapters only. A free chapter or one opened by a day pass gives false as well, so
// the caller has to check those cases separately, the pass through runningDayPass.
bool ownsChapter(Database& db, std::int64_t playerId, std::int64_t bookId, std::int64_t chapterId) {
  Statement query(db, "SELECT 1 FROM owned_chapters WHERE player_id = ? AND book_id = ? AND chapter_id = ?");
  query.bind(playerId, bookId, chapterId);
  return query.step();
}

void startDayPass(Database& db, std::int64_t playerId, std::int64_t bookId, std::int64_t cardId, std::int64_t now,
                  std::int64_t expiresAt) {
  // The new times are taken as given and time left on the old pass is not added: replacing a pass
  // that ends at 500 with one that ends at 400 shortens it to 400.
  Statement(db,
            "INSERT INTO book_day_passes (player_id, book_id, card_id, started_at, expires_at) VALUES (?, ?, ?, ?, ?) "
            "ON CONFLICT (player_id, book_id) DO UPDATE SET card_id = excluded.card_id, "
            "started_at = excluded.started_at, expires_at = excluded.expires_at")
      .bind(playerId, bookId, cardId, now, expiresAt)
      .run();
}

std::optional<DayPass> runningDayPass(Database& db, std::int64_t playerId, std::int64_t bookId, std::int64_t now) {
  // The start counts and the end does not: a pass from 1000 to 2000 runs at 1000 and at 1999, but
  // no longer at 2000. An expired row stays in the table and is merely filtered out, which is why
  // now is bound twice.
  Statement query(db,
                  "SELECT card_id, started_at, expires_at FROM book_day_passes "
                  "WHERE player_id = ? AND book_id = ? AND started_at <= ? AND expires_at > ?");
  query.bind(playerId, bookId, now, now);
  if (!query.step()) return std::nullopt;
  return DayPass{query.columnInt(0), query.columnInt(1), query.columnInt(2)};
}

void setRoles(Database& db, std::int64_t playerId, std::int64_t bookId, std::string_view rolesData) {
  Statement(db,
            "INSERT INTO book_roles (player_id, book_id, roles_data) VALUES (?, ?, ?) "
            "ON CONFLICT (player_id, book_id) DO UPDATE SET roles_data = excluded.roles_data")
      .bind(playerId, bookId, rolesData)
      .run();
}

std::optional<std::string> rolesOf(Database& db, std::int64_t playerId, std::int64_t bookId) {
  Statement query(db, "SELECT roles_data FROM book_roles WHERE player_id = ? AND book_id = ?");
  query.bind(playerId, bookId);
  // No row means that roles were never set for this book, which the caller can tell apart from
  // stored text.
  if (!query.step()) return std::nullopt;
  return query.columnText(0);
}

std::int64_t readersOf(Database& db, std::int64_t bookId) {
  // Counts rows, not distinct players, so it equals the number of readers only while book_progress
  // keeps one row per player and book. createSchema does not create that table; it has to exist
  // before this runs.
  Statement query(db, "SELECT COUNT(*) FROM book_progress WHERE book_id = ?");
  query.bind(bookId);
  return query.step() ? query.columnInt(0) : 0;
}

}  // namespace server::storystore
