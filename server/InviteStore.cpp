/*
 * Keeps invitations in three tables: codes, binds and claims. A code leads to its owner through
 * ownerOfCode, and bind then ties the new player to that inviter, which is what invitees later
 * reads back. Writes look for an existing row first, so a repeat is reported as false or answered
 * with the stored value, while the table keys hold the same rules underneath. Task progress is not
 * stored here but counted on request from the chapter and order tables.
 */
#include "server/InviteStore.h"

#include "server/Store.h"

namespace server::invitestore {

namespace {
// 32 characters, without I, O, 0 and 1. As 256 is a multiple of 32, reducing a byte by the
// remainder favours no character.
constexpr std::string_view kAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr std::size_t kCodeLength = 8;
}  // namespace

// Can be run again on an existing database, as each statement skips what is already there. The
// primary keys carry the rules: one code and one bind per player, one claim per player and task.
void createSchema(Database& db) {
  db.execute(
      "CREATE TABLE IF NOT EXISTS invite_codes ("
      " player_id INTEGER PRIMARY KEY REFERENCES players(id) ON DELETE CASCADE, code TEXT NOT NULL UNIQUE);"
      "CREATE TABLE IF NOT EXISTS invite_binds ("
      " player_id INTEGER PRIMARY KEY REFERENCES players(id) ON DELETE CASCADE,"
      " inviter_id INTEGER NOT NULL, code TEXT NOT NULL, bound_at INTEGER NOT NULL,"
      " CHECK (player_id <> inviter_id));"
      "CREATE INDEX IF NOT EXISTS invite_binds_inviter ON invite_binds(inviter_id);"
      "CREATE TABLE IF NOT EXISTS invite_claims ("
      " player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE, task_key TEXT NOT NULL,"
      " claimed_at INTEGER NOT NULL, PRIMARY KEY (player_id, task_key));");
}

std::string codeOf(Database& db, std::int64_t playerId) {
  {
    // The inner block ends this query before the insert below runs.
    Statement query(db, "SELECT code FROM invite_codes WHERE player_id = ?");
    query.bind(playerId);
    if (query.step()) return query.columnText(0);
  }
  for (;;) {
    // The loop below uses two hex digits per character, so it needs 16 digits for a code.
    const std::string hex = store::randomHex(kCodeLength);
    std::string code;
    for (std::size_t i = 0; i < kCodeLength; ++i) {
      const int value = std::stoi(hex.substr(i * 2, 2), nullptr, 16);
      // For example, hex 1f is 31 and gives 9, the last character, while 20 is 32 and wraps round
      // to A.
      code += kAlphabet[static_cast<std::size_t>(value) % kAlphabet.size()];
    }
    // A code that is already owned is dropped and a new one drawn, since the column is unique.
    if (ownerOfCode(db, code)) continue;
    Statement(db, "INSERT INTO invite_codes (player_id, code) VALUES (?, ?)").bind(playerId, code).run();
    return code;
  }
}

std::optional<std::int64_t> ownerOfCode(Database& db, std::string_view code) {
  Statement query(db, "SELECT player_id FROM invite_codes WHERE code = ?");
  query.bind(code);
  if (!query.step()) return std::nullopt;
  return query.columnInt(0);
}

std::optional<Bind> bindOf(Database& db, std::int64_t playerId) {
  Statement query(db, "SELECT inviter_id, code, bound_at FROM invite_binds WHERE player_id = ?");
  query.bind(playerId);
  if (!query.step()) return std::nullopt;
  return Bind{query.columnInt(0), query.columnText(1), query.columnInt(2)};
}

bool bind(Database& db, std::int64_t playerId, std::int64_t inviterId, std::string_view code, std::int64_t now) {
  // The table would reject both cases too; checking first turns them into a plain false.
  if (playerId == inviterId || bindOf(db, playerId)) return false;
  Statement(db, "INSERT INTO invite_binds (player_id, inviter_id, code, bound_at) VALUES (?, ?, ?, ?)")
      .bind(playerId, inviterId, code, now)
      .run();
  return true;
}

std::vector<std::int64_t> invitees(Database& db, std::int64_t inviterId) {
  std::vector<std::int64_t> ids;
  // Ties on the bind time are ordered by player id, so the order is stable.
  Statement query(db, "SELECT player_id FROM invite_binds WHERE inviter_id = ? ORDER BY bound_at, player_id");
  query.bind(inviterId);
  while (query.step()) ids.push_back(query.columnInt(0));
  return ids;
}

bool claimed(Database& db, std::int64_t playerId, std::string_view taskKey) {
  Statement query(db, "SELECT 1 FROM invite_claims WHERE player_id = ? AND task_key = ?");
  query.bind(playerId, taskKey);
  return query.step();
}

bool recordClaim(Database& db, std::int64_t playerId, std::string_view taskKey, std::int64_t now) {
  if (claimed(db, playerId, taskKey)) return false;
  Statement(db, "INSERT INTO invite_claims (player_id, task_key, claimed_at) VALUES (?, ?, ?)")
      .bind(playerId, taskKey, now)
      .run();
  return true;
}

std::int64_t chaptersRead(Database& db, std::int64_t playerId) {
  Statement query(db, "SELECT COUNT(*) FROM chapter_ends WHERE player_id = ?");
  query.bind(playerId);
  // A count yields a row even when nothing matches, so a player without chapters gets 0 from the
  // query itself.
  return query.step() ? query.columnInt(0) : 0;
}

std::int64_t purchases(Database& db, std::int64_t playerId) {
  Statement query(db, "SELECT COUNT(*) FROM store_orders WHERE credited_to = ?");
  query.bind(playerId);
  return query.step() ? query.columnInt(0) : 0;
}

}  // namespace server::invitestore
