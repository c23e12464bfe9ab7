/*
 * Looks up gift codes in a list built into the program, records in one table who redeemed which,
 * and clears out a player's rows when the account goes. A typed code is first turned into its
 * catalogue entry, and that entry's spelling is the key for the redemption functions. The table
 * must exist before any of those run. Crediting the rewards is left to the caller.
 */
#include "server/AccountStore.h"

#include "server/Catalogue.h"
#include "server/Store.h"

#include <algorithm>
#include <cctype>

namespace server::accountstore {

// The primary key allows one row for each player and code, whatever the callers check. The rows
// reference the player with a cascade, which is why deleteAccount does not list this table.
void createSchema(Database& db) {
  Statement(db,
            "CREATE TABLE IF NOT EXISTS gift_code_redemptions ("
            " player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,"
            " code TEXT NOT NULL, redeemed_at INTEGER NOT NULL, PRIMARY KEY (player_id, code))")
      .run();
}

// Built once, at the first call, and never changed, so the pointers findGiftCode hands out stay
// valid. Codes must be written in upper case without blanks around them, or the lookup cannot
// match them. The numbers are diamonds, tickets and stars, and the last one is the cap.
const std::vector<GiftCode>& giftCodes() {
  static const std::vector<GiftCode> codes = {
      {"WELCOME2026", 50, 0, 10, {{20001, 1}}, 0},
      {"READMORE", 0, 3, 0, {}, 0},
      {"FIRSTONLY", 20, 0, 0, {}, 1},
      {"QUORVELBAG", 0, 0, 0,
       {{catalogue::kDayPassCard, 2}, {catalogue::kAllBookDayFreeCard, 1}, {catalogue::kAdFreeCard, 1},
        {catalogue::kPayChooseCard, 1}, {catalogue::kReissueCard, 1}, {catalogue::kDiamondWheelCard, 1}},
       0},
      {"WELCOME100", 100, 2, 50, {}, 0},
      {"FIRSTREADER", 0, 3, 0, {{catalogue::kDayPassCard, 1}}, 1},
  };
  return codes;
}

const GiftCode* findGiftCode(std::string_view typed) {
  while (!typed.empty() && std::isspace(static_cast<unsigned char>(typed.front()))) typed.remove_prefix(1);
  while (!typed.empty() && std::isspace(static_cast<unsigned char>(typed.back()))) typed.remove_suffix(1);
  // Only the outer blanks are gone: one inside the code stays and prevents a match. An empty or
  // blank input ends up as an empty text, which equals no entry.
  std::string upper(typed);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  for (const GiftCode& code : giftCodes())
    if (code.code == upper) return &code;
  return nullptr;
}

bool hasRedeemed(Database& db, std::int64_t playerId, std::string_view code) {
  Statement query(db, "SELECT 1 FROM gift_code_redemptions WHERE player_id = ? AND code = ?");
  query.bind(playerId, code);
  return query.step();
}

// Counts players as well as rows, since a player has at most one row for a code.
std::int64_t redemptions(Database& db, std::string_view code) {
  Statement query(db, "SELECT COUNT(*) FROM gift_code_redemptions WHERE code = ?");
  query.bind(code);
  return query.step() ? query.columnInt(0) : 0;
}

bool recordRedemption(Database& db, std::int64_t playerId, std::string_view code, std::int64_t now) {
  // Looked up first so that a repeat is reported as false instead of running into the primary key.
  if (hasRedeemed(db, playerId, code)) return false;
  Statement(db, "INSERT INTO gift_code_redemptions (player_id, code, redeemed_at) VALUES (?, ?, ?)")
      .bind(playerId, code, now)
      .run();
  return true;
}

void deleteAccount(Database& db, std::int64_t playerId) {
  // Tables whose rows name the player without a foreign key; the others follow the player row.
  static const char* const kOwned[] = {
      "DELETE FROM book_choices WHERE player_id = ?",
      "DELETE FROM book_roles WHERE player_id = ?",
      "DELETE FROM select_purchases WHERE player_id = ?",
      "DELETE FROM chapter_ends WHERE player_id = ?",
      "DELETE FROM owned_chapters WHERE player_id = ?",
      "DELETE FROM book_day_passes WHERE player_id = ?",
      "DELETE FROM book_collections WHERE player_id = ?",
      "DELETE FROM book_update_subscriptions WHERE player_id = ?",
      "DELETE FROM feedback WHERE player_id = ?",
  };
  // Runs before the player row is removed. A new table that stores a player id without a foreign
  // key needs its own line in the list, or its rows outlive the account.
  for (const char* sql : kOwned) Statement(db, sql).bind(playerId).run();
  store::deletePlayer(db, playerId);
}

}  // namespace server::accountstore
