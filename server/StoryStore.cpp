#include "server/StoryStore.h"

namespace server::storystore {

void createSchema(Database& db) {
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
  Statement(db,
            "CREATE TABLE IF NOT EXISTS book_bought_choices ("
            " player_id INTEGER NOT NULL, book_id INTEGER NOT NULL, chapter_id INTEGER NOT NULL,"
            " group_id INTEGER NOT NULL, select_id INTEGER NOT NULL,"
            " PRIMARY KEY (player_id, book_id, chapter_id, select_id))")
      .run();
  Statement(db,
            "CREATE TABLE IF NOT EXISTS owned_chapters ("
            " player_id INTEGER NOT NULL, book_id INTEGER NOT NULL, chapter_id INTEGER NOT NULL,"
            " PRIMARY KEY (player_id, book_id, chapter_id))")
      .run();
}

void recordChoice(Database& db, std::int64_t playerId, std::int64_t bookId, const Choice& choice) {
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
    out.push_back(Choice{chapterId, query.columnInt(0), query.columnInt(1), query.columnText(2), query.columnInt(3)});
  }
  return out;
}

std::vector<std::int64_t> chaptersWithChoices(Database& db, std::int64_t playerId, std::int64_t bookId) {
  Statement query(db,
                  "SELECT DISTINCT chapter_id FROM book_choices WHERE player_id = ? AND book_id = ? ORDER BY chapter_id");
  query.bind(playerId, bookId);
  std::vector<std::int64_t> out;
  while (query.step()) out.push_back(query.columnInt(0));
  return out;
}

void recordBoughtChoice(Database& db, std::int64_t playerId, std::int64_t bookId, const BoughtChoice& choice) {
  Statement(db,
            "INSERT INTO book_bought_choices (player_id, book_id, chapter_id, group_id, select_id) "
            "VALUES (?, ?, ?, ?, ?) ON CONFLICT (player_id, book_id, chapter_id, select_id) DO NOTHING")
      .bind(playerId, bookId, choice.chapterId, choice.groupId, choice.selectId)
      .run();
}

std::vector<BoughtChoice> boughtChoicesOf(Database& db, std::int64_t playerId, std::int64_t bookId) {
  Statement query(db,
                  "SELECT chapter_id, group_id, select_id FROM book_bought_choices "
                  "WHERE player_id = ? AND book_id = ? ORDER BY chapter_id, select_id");
  query.bind(playerId, bookId);
  std::vector<BoughtChoice> out;
  while (query.step()) out.push_back(BoughtChoice{query.columnInt(0), query.columnInt(1), query.columnInt(2)});
  return out;
}

void recordOwnedChapter(Database& db, std::int64_t playerId, std::int64_t bookId, std::int64_t chapterId) {
  Statement(db,
            "INSERT INTO owned_chapters (player_id, book_id, chapter_id) VALUES (?, ?, ?) "
            "ON CONFLICT (player_id, book_id, chapter_id) DO NOTHING")
      .bind(playerId, bookId, chapterId)
      .run();
}

bool ownsChapter(Database& db, std::int64_t playerId, std::int64_t bookId, std::int64_t chapterId) {
  Statement query(db, "SELECT 1 FROM owned_chapters WHERE player_id = ? AND book_id = ? AND chapter_id = ?");
  query.bind(playerId, bookId, chapterId);
  return query.step();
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
  if (!query.step()) return std::nullopt;
  return query.columnText(0);
}

std::int64_t readersOf(Database& db, std::int64_t bookId) {
  Statement query(db, "SELECT COUNT(*) FROM book_progress WHERE book_id = ?");
  query.bind(bookId);
  return query.step() ? query.columnInt(0) : 0;
}

}  // namespace server::storystore
