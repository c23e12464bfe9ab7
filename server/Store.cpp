/*
 * Keeps the players' lasting state in SQLite: accounts and tokens, balances, props, cards, reading
 * progress, task counters, video rewards and feedback. The functions hold nothing between calls,
 * so the tables are the only shared state, and createSchema must have run before they are used.
 * Many rules rest on the SQL itself: conditions inside an update, primary keys that swallow a
 * repeat, and upserts that add to a row; the changed-row count then tells some callers whether
 * anything happened. Functions that run several statements open no transaction of their own, so
 * they are all-or-nothing only inside one the caller holds.
 */
#include "server/Store.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <limits>

#include "server/Catalogue.h"
#include "server/Clock.h"

namespace server::store {

namespace {

// Stored with each account, so a new value applies to hashes made from then on, while older
// accounts are still checked with their own count.
constexpr int kPasswordIterations = 60000;
constexpr std::size_t kSaltBytes = 16;
// The length of one SHA-256 result. passwordMatches compares lengths first, so changing this would
// make the passwords already stored fail.
constexpr std::size_t kHashBytes = 32;

// Existing tables are left as they are, so a column added here does not reach a database that
// already has the table. The CHECKs bound balances and totals to 0 through 2147483647, the largest
// 32-bit signed int. The index on firebase_id skips NULL, so many players may have none while no
// two share one.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  device_id TEXT NOT NULL DEFAULT '',
  created_at INTEGER NOT NULL,
  nick_name TEXT NOT NULL DEFAULT '',
  avatar TEXT NOT NULL DEFAULT '',
  area TEXT NOT NULL DEFAULT '',
  school TEXT NOT NULL DEFAULT '',
  profile TEXT NOT NULL DEFAULT '',
  firebase_id TEXT,
  is_hidden INTEGER NOT NULL DEFAULT 0,
  privacy_policy INTEGER NOT NULL DEFAULT 0,
  mature_alert INTEGER NOT NULL DEFAULT 0,
  mature_content INTEGER NOT NULL DEFAULT 0,
  diamonds INTEGER NOT NULL DEFAULT 0 CHECK (diamonds >= 0 AND diamonds <= 2147483647),
  tickets INTEGER NOT NULL DEFAULT 0 CHECK (tickets >= 0 AND tickets <= 2147483647),
  stars INTEGER NOT NULL DEFAULT 0 CHECK (stars >= 0 AND stars <= 2147483647),
  vip_start INTEGER,
  vip_end INTEGER,
  vip_auto_renew INTEGER NOT NULL DEFAULT 0,
  ad_start INTEGER,
  ad_end INTEGER,
  day_pass_start INTEGER,
  day_pass_end INTEGER,
  utc_offset INTEGER NOT NULL DEFAULT 0,
  i18n INTEGER NOT NULL DEFAULT 0,
  mch_id INTEGER NOT NULL DEFAULT 0,
  channel INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS players_firebase_id ON players(firebase_id) WHERE firebase_id IS NOT NULL;
CREATE TABLE IF NOT EXISTS tokens (
  token_hash TEXT PRIMARY KEY,
  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS password_accounts (
  username TEXT PRIMARY KEY,
  player_id INTEGER NOT NULL UNIQUE REFERENCES players(id) ON DELETE CASCADE,
  salt BLOB NOT NULL,
  hash BLOB NOT NULL,
  iterations INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS props (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  book_id INTEGER NOT NULL DEFAULT 0,
  prop_type INTEGER NOT NULL,
  effect_at INTEGER NOT NULL,
  expire_at INTEGER NOT NULL,
  created_at INTEGER NOT NULL,
  used_at INTEGER
);
CREATE INDEX IF NOT EXISTS props_player ON props(player_id);
CREATE TABLE IF NOT EXISTS player_cards (
  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  card_id INTEGER NOT NULL,
  got_at INTEGER NOT NULL,
  seen INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (player_id, card_id)
);
CREATE TABLE IF NOT EXISTS card_showcase (
  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  slot INTEGER NOT NULL,
  card_id INTEGER NOT NULL,
  PRIMARY KEY (player_id, slot)
);
CREATE TABLE IF NOT EXISTS red_dot_marks (
  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  kind INTEGER NOT NULL,
  cleared_at INTEGER NOT NULL,
  PRIMARY KEY (player_id, kind)
);
CREATE TABLE IF NOT EXISTS vip_claims (
  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  app_day INTEGER NOT NULL,
  claimed_at INTEGER NOT NULL,
  PRIMARY KEY (player_id, app_day)
);
CREATE TABLE IF NOT EXISTS book_progress (
  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  book_id INTEGER NOT NULL,
  chapter_id INTEGER NOT NULL,
  talk_id INTEGER NOT NULL,
  PRIMARY KEY (player_id, book_id)
);
CREATE TABLE IF NOT EXISTS video_keys (
  video_key TEXT PRIMARY KEY,
  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  diamonds INTEGER NOT NULL,
  tickets INTEGER NOT NULL,
  stars INTEGER NOT NULL,
  issued_at INTEGER NOT NULL,
  claimed_at INTEGER
);
CREATE TABLE IF NOT EXISTS task_records (
  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  app_day INTEGER NOT NULL,
  task_type INTEGER NOT NULL,
  total INTEGER NOT NULL CHECK (total >= 0 AND total <= 2147483647),
  updated_at INTEGER NOT NULL,
  PRIMARY KEY (player_id, app_day, task_type)
);
CREATE TABLE IF NOT EXISTS achievement_reports (
  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  app_day INTEGER NOT NULL,
  event TEXT NOT NULL,
  total INTEGER NOT NULL CHECK (total >= 0 AND total <= 2147483647),
  reports INTEGER NOT NULL,
  PRIMARY KEY (player_id, app_day, event)
);
CREATE TABLE IF NOT EXISTS feedback (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  player_id INTEGER REFERENCES players(id) ON DELETE SET NULL,
  question_id INTEGER NOT NULL,
  content TEXT NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS feedback_screenshots (
  feedback_id INTEGER NOT NULL REFERENCES feedback(id) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  png BLOB NOT NULL,
  PRIMARY KEY (feedback_id, position)
);
)sql";

// The order is a contract with loadPlayer, which reads by position: a column added or moved here
// needs the same change there.
constexpr const char* kPlayerColumns =
    "id, device_id, created_at, nick_name, avatar, area, school, profile, firebase_id, is_hidden, privacy_policy, "
    "mature_alert, mature_content, diamonds, tickets, stars, vip_start, vip_end, vip_auto_renew, ad_start, ad_end, "
    "day_pass_start, day_pass_end, utc_offset, i18n, mch_id, channel";

// The high half of each byte comes first, in lower case: 0xAF becomes "af". Token hashes are
// looked up as text, so a change of letter case would lose the stored ones.
std::string toHex(const unsigned char* data, std::size_t size) {
  static const char* digits = "0123456789abcdef";
  std::string text;
  text.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    text += digits[data[i] >> 4];
    text += digits[data[i] & 0x0f];
  }
  return text;
}

std::vector<std::uint8_t> randomBytes(std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  // RAND_bytes reports success with 1 only. Throwing keeps a token or salt from being made out of
  // the zeros the buffer starts with.
  if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) throw DatabaseError("no random bytes available");
  return bytes;
}

// PBKDF2 with HMAC-SHA-256. The same password, salt and iteration count give the same bytes again,
// which is how passwordMatches can check a password that is not stored.
std::vector<std::uint8_t> derive(std::string_view password, const std::vector<std::uint8_t>& salt, int iterations) {
  std::vector<std::uint8_t> out(kHashBytes);
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                        iterations, EVP_sha256(), static_cast<int>(out.size()), out.data()) != 1)
    throw DatabaseError("password hashing failed");
  return out;
}

// The type picks one of three fixed statements, so no column name is built from input; an unknown
// type gives null. The placeholders are amount, player, amount. The limit sits in the WHERE:
// 2147483640 plus 10 matches no row and leaves the balance alone instead of breaking the CHECK.
const char* balanceColumnUpdateAdd(int rewardType) {
  switch (rewardType) {
    case catalogue::kDiamond:
      return "UPDATE players SET diamonds = diamonds + ? WHERE id = ? AND diamonds + ? <= 2147483647";
    case catalogue::kTicket:
      return "UPDATE players SET tickets = tickets + ? WHERE id = ? AND tickets + ? <= 2147483647";
    case catalogue::kStar:
      return "UPDATE players SET stars = stars + ? WHERE id = ? AND stars + ? <= 2147483647";
    default:
      return nullptr;
  }
}

// The counterpart for spending, with the same order of placeholders. The cover is tested in the
// statement that takes the amount, so a balance of 30 asked for 50 matches no row, and asked for
// 30 goes to 0.
const char* balanceColumnUpdateTake(int rewardType) {
  switch (rewardType) {
    case catalogue::kDiamond:
      return "UPDATE players SET diamonds = diamonds - ? WHERE id = ? AND diamonds >= ?";
    case catalogue::kTicket:
      return "UPDATE players SET tickets = tickets - ? WHERE id = ? AND tickets >= ?";
    case catalogue::kStar:
      return "UPDATE players SET stars = stars - ? WHERE id = ? AND stars >= ?";
    default:
      return nullptr;
  }
}

}  // namespace

// A VIP period counts from the second it starts.
bool Player::isVip(std::int64_t now) const { return vipStart && vipEnd && *vipStart <= now && now < *vipEnd; }

// Can run at each start, since its statements do nothing for tables and indexes that exist.
void createSchema(Database& db) { db.execute(kSchema); }

// Works in two steps because the default name contains the id, which is known only after the
// insert: player 42 becomes "Reader42".
std::int64_t createPlayer(Database& db, const NewPlayer& info, std::int64_t now) {
  Statement insert(db,
                   "INSERT INTO players (device_id, created_at, avatar, diamonds, tickets, stars, utc_offset, i18n, "
                   "mch_id, channel) VALUES (?, ?, '1', ?, ?, ?, ?, ?, ?, ?)");
  // The zone offset goes through playerZoneOffset before it is stored. It is set here once;
  // updateEnvelopeFacts leaves it alone.
  insert.bind(info.deviceId, now, catalogue::kStartDiamonds, catalogue::kStartTickets, catalogue::kStartStars,
              playerZoneOffset(info.utcOffset), info.i18n, info.mchId, info.channel);
  insert.run();
  // Has to be read before another insert on this connection replaces it.
  const std::int64_t id = db.lastInsertId();
  Statement name(db, "UPDATE players SET nick_name = ? WHERE id = ?");
  name.bind("Reader" + std::to_string(id), id).run();
  return id;
}

// Takes the columns strictly in the order of kPlayerColumns, with one counter moving along. An
// unknown id gives an empty result.
std::optional<Player> loadPlayer(Database& db, std::int64_t playerId) {
  Statement query(db, std::string("SELECT ") + kPlayerColumns + " FROM players WHERE id = ?");
  query.bind(playerId);
  if (!query.step()) return std::nullopt;
  Player p;
  int c = 0;
  p.id = query.columnInt(c++);
  p.deviceId = query.columnText(c++);
  p.createdAt = query.columnInt(c++);
  p.nickName = query.columnText(c++);
  p.avatar = query.columnText(c++);
  p.area = query.columnText(c++);
  p.school = query.columnText(c++);
  p.profile = query.columnText(c++);
  // The counter is not moved inside the condition but on its own line after it, so it advances
  // once whether or not the value is NULL. Otherwise all later fields would read the wrong column.
  if (!query.isNull(c)) p.firebaseId = query.columnText(c);
  ++c;
  p.isHidden = query.columnInt(c++) != 0;
  p.privacyPolicy = query.columnInt(c++) != 0;
  p.matureAlert = query.columnInt(c++) != 0;
  p.matureContent = query.columnInt(c++) != 0;
  p.diamonds = query.columnInt(c++);
  p.tickets = query.columnInt(c++);
  p.stars = query.columnInt(c++);
  // NULL stays an empty optional, which isVip takes as no period at all, rather than turning into
  // time 0.
  p.vipStart = query.columnOptional(c++);
  p.vipEnd = query.columnOptional(c++);
  p.vipAutoRenew = query.columnInt(c++) != 0;
  p.adStart = query.columnOptional(c++);
  p.adEnd = query.columnOptional(c++);
  p.dayPassStart = query.columnOptional(c++);
  p.dayPassEnd = query.columnOptional(c++);
  // Normalised on reading as well as on writing, so code that works with a loaded player sees an
  // offset that has passed playerZoneOffset.
  p.utcOffset = playerZoneOffset(query.columnInt(c++));
  p.i18n = query.columnInt(c++);
  p.mchId = query.columnInt(c++);
  p.channel = query.columnInt(c++);
  return p;
}

// One row is deleted here and the foreign keys do the rest: tokens, password account, props,
// cards, progress and records go too, while feedback stays with an empty player. SQLite follows
// these rules only on connections where foreign keys are switched on.
void deletePlayer(Database& db, std::int64_t playerId) {
  Statement(db, "DELETE FROM players WHERE id = ?").bind(playerId).run();
}

// Returns 64 hex digits made from 32 random bytes. The table gets only their SHA-256, so the plain
// token exists in this return value alone and cannot be read back later. Earlier tokens of the
// player remain valid.
std::string issueToken(Database& db, std::int64_t playerId, std::int64_t now) {
  const auto bytes = randomBytes(32);
  const std::string token = toHex(bytes.data(), bytes.size());
  Statement(db, "INSERT INTO tokens (token_hash, player_id, created_at) VALUES (?, ?, ?)")
      .bind(sha256Hex(token), playerId, now)
      .run();
  return token;
}

std::optional<std::int64_t> playerForToken(Database& db, std::string_view token) {
  if (token.empty()) return std::nullopt;
  Statement query(db, "SELECT player_id FROM tokens WHERE token_hash = ?");
  // Hashing the given token the way issueToken did gives the primary key, so the lookup needs no
  // scan. The text must match exactly, including letter case.
  query.bind(sha256Hex(token));
  if (!query.step()) return std::nullopt;
  return query.columnInt(0);
}

// Each call draws a fresh salt, so the same password hashed twice gives different results and two
// hashes cannot be compared directly; passwordMatches is the way to check. No database is needed
// here.
PasswordHash hashPassword(std::string_view password) {
  PasswordHash result;
  result.salt = randomBytes(kSaltBytes);
  result.iterations = kPasswordIterations;
  result.hash = derive(password, result.salt, result.iterations);
  return result;
}

bool passwordMatches(const PasswordHash& stored, std::string_view password) {
  // PBKDF2 needs a positive count, so a record without one matches no password.
  if (stored.iterations <= 0) return false;
  const auto computed = derive(password, stored.salt, stored.iterations);
  // Lengths are compared first because CRYPTO_memcmp reads the given number of bytes from both
  // sides. It takes the same time wherever the first difference lies, unlike an ordinary
  // comparison.
  return stored.hash.size() == computed.size() &&
         CRYPTO_memcmp(stored.hash.data(), computed.data(), stored.hash.size()) == 0;
}

// Names are compared byte by byte, SQLite's default for text, so "Anna" and "anna" are two
// accounts.
std::optional<PasswordAccount> passwordAccount(Database& db, std::string_view username) {
  Statement query(db, "SELECT player_id, salt, hash, iterations FROM password_accounts WHERE username = ?");
  query.bind(username);
  if (!query.step()) return std::nullopt;
  PasswordAccount account;
  account.playerId = query.columnInt(0);
  account.stored.salt = query.columnBlob(1);
  account.stored.hash = query.columnBlob(2);
  account.stored.iterations = static_cast<int>(query.columnInt(3));
  return account;
}

// False means the name is taken, and nothing is written then. A player who already has an account
// under another name is a different case: the UNIQUE rule on player_id rejects that insert.
bool createPasswordAccount(Database& db, std::string_view username, const PasswordHash& password,
                           std::int64_t playerId) {
  Statement exists(db, "SELECT 1 FROM password_accounts WHERE username = ?");
  exists.bind(username);
  if (exists.step()) return false;
  Statement(db, "INSERT INTO password_accounts (username, player_id, salt, hash, iterations) VALUES (?, ?, ?, ?, ?)")
      .bind(username, playerId, password.salt, password.hash, password.iterations)
      .run();
  return true;
}

bool createPasswordAccount(Database& db, std::string_view username, std::string_view password,
                           std::int64_t playerId) {
  // The hash is derived before the name is looked up, so a taken name costs the full derivation as
  // well. A caller that already holds a hash uses the other overload.
  return createPasswordAccount(db, username, hashPassword(password), playerId);
}

// Writes the player id only when the result is Ok, so the caller's variable keeps its old value
// after a failure. Callers that need just the verdict may pass null.
PasswordCheck checkPassword(Database& db, std::string_view username, std::string_view password,
                            std::int64_t* playerId) {
  const auto account = passwordAccount(db, username);
  if (!account) return PasswordCheck::UnknownAccount;
  if (!passwordMatches(account->stored, password)) return PasswordCheck::WrongPassword;
  if (playerId != nullptr) *playerId = account->playerId;
  return PasswordCheck::Ok;
}

// The unique index on firebase_id means there is at most one match, so the first row settles it.
std::optional<std::int64_t> playerForFirebaseId(Database& db, std::string_view firebaseId) {
  Statement query(db, "SELECT id FROM players WHERE firebase_id = ?");
  query.bind(firebaseId);
  if (!query.step()) return std::nullopt;
  return query.columnInt(0);
}

// Replaces an id the player had before. An id already bound to another player is rejected by the
// unique index, so it has to be released there first.
void bindFirebaseId(Database& db, std::int64_t playerId, std::string_view firebaseId) {
  Statement(db, "UPDATE players SET firebase_id = ? WHERE id = ?").bind(firebaseId, playerId).run();
}

// Writes all the profile fields at once. A caller changing one of them must pass the current
// values of the others, or they are overwritten with whatever the struct holds.
void updateProfile(Database& db, std::int64_t playerId, const Profile& p) {
  Statement(db,
            "UPDATE players SET nick_name = ?, avatar = ?, area = ?, school = ?, profile = ?, is_hidden = ?, "
            "privacy_policy = ?, mature_alert = ?, mature_content = ? WHERE id = ?")
      .bind(p.nickName, p.avatar, p.area, p.school, p.profile, p.isHidden, p.privacyPolicy, p.matureAlert,
            p.matureContent, playerId)
      .run();
}

// Takes the struct used for new players but reads three of its fields; the device id and the zone
// offset in it are ignored.
void updateEnvelopeFacts(Database& db, std::int64_t playerId, const NewPlayer& facts) {
  // The zone stays the one fixed at the player's first sight: a client that sends another
  // offset cannot move its app day.
  Statement(db, "UPDATE players SET i18n = ?, mch_id = ?, channel = ? WHERE id = ?")
      .bind(facts.i18n, facts.mchId, facts.channel, playerId)
      .run();
}

// Sets absolute values, so a change made since the caller read the player is lost; addBalance and
// takeBalance work on the stored value instead. Amounts outside the CHECK range are rejected by
// the table.
void setBalances(Database& db, std::int64_t playerId, std::int64_t diamonds, std::int64_t tickets,
                 std::int64_t stars) {
  Statement(db, "UPDATE players SET diamonds = ?, tickets = ?, stars = ? WHERE id = ?")
      .bind(diamonds, tickets, stars, playerId)
      .run();
}

// False means nothing was added: unknown reward type, negative amount, no such player, or a sum
// over the limit. Adding 0 to an existing player succeeds.
bool addBalance(Database& db, std::int64_t playerId, int rewardType, std::int64_t amount) {
  const char* sql = balanceColumnUpdateAdd(rewardType);
  // A negative amount would pass the upper limit in the SQL and turn the credit into a debit.
  if (sql == nullptr || amount < 0) return false;
  Statement update(db, sql);
  update.bind(amount, playerId, amount).run();
  // The count belongs to the latest change on the connection, so no other write may come between
  // the update and this line.
  return db.changes() == 1;
}

// Test and payment are one statement, so a caller needs no balance check beforehand and should
// hand out goods only on true. False leaves the balance untouched.
bool takeBalance(Database& db, std::int64_t playerId, int rewardType, std::int64_t amount) {
  const char* sql = balanceColumnUpdateTake(rewardType);
  // A negative amount is below any balance, so the condition in the SQL would let it through and
  // raise the balance.
  if (sql == nullptr || amount < 0) return false;
  Statement update(db, sql);
  update.bind(amount, playerId, amount).run();
  return db.changes() == 1;
}

// Answers from the loaded player, not from the database: after addBalance or takeBalance the
// player must be loaded again to show the new amount. An unknown type counts as 0.
std::int64_t balanceOf(const Player& player, int rewardType) {
  switch (rewardType) {
    case catalogue::kDiamond:
      return player.diamonds;
    case catalogue::kTicket:
      return player.tickets;
    case catalogue::kStar:
      return player.stars;
    default:
      return 0;
  }
}

// Replaces the whole period. Extending a running one means the caller works out the new end; an
// empty start or end is stored as NULL and ends the VIP state.
void setVipPeriod(Database& db, std::int64_t playerId, std::optional<std::int64_t> start,
                  std::optional<std::int64_t> end, bool autoRenew) {
  Statement(db, "UPDATE players SET vip_start = ?, vip_end = ?, vip_auto_renew = ? WHERE id = ?")
      .bind(start, end, autoRenew, playerId)
      .run();
}

std::int64_t grantProp(Database& db, std::int64_t playerId, std::int64_t propType, std::int64_t bookId,
                       std::int64_t effectAt, std::int64_t expireAt, std::int64_t now) {
  // used_at is left out and so starts as NULL, which makes the prop usable until expire_at.
  // effect_at is stored and returned, but the filters in props do not look at it.
  Statement(db,
            "INSERT INTO props (player_id, book_id, prop_type, effect_at, expire_at, created_at) VALUES (?, ?, ?, ?, "
            "?, ?)")
      .bind(playerId, bookId, propType, effectAt, expireAt, now)
      .run();
  return db.lastInsertId();
}

namespace {
// The four SELECTs on props list their columns in this order; adding a field means changing all of
// them together with this function.
PropRow readProp(const Statement& row) {
  PropRow p;
  p.id = row.columnInt(0);
  p.bookId = row.columnInt(1);
  p.propType = row.columnInt(2);
  p.effectAt = row.columnInt(3);
  p.expireAt = row.columnInt(4);
  p.createdAt = row.columnInt(5);
  p.usedAt = row.columnOptional(6);
  return p;
}
}  // namespace

// At a given moment each prop falls under exactly one filter. With expire_at 1000 an unused prop
// is usable at 999 and expired at 1000; once used it counts as used, whatever its expiry. Used
// props come in order of use, the others in order of granting.
std::vector<PropRow> props(Database& db, std::int64_t playerId, PropsFilter filter, std::int64_t now) {
  const char* sql = nullptr;
  switch (filter) {
    case PropsFilter::Usable:
      sql = "SELECT id, book_id, prop_type, effect_at, expire_at, created_at, used_at FROM props "
            "WHERE player_id = ? AND used_at IS NULL AND expire_at > ? ORDER BY id";
      break;
    case PropsFilter::Expired:
      sql = "SELECT id, book_id, prop_type, effect_at, expire_at, created_at, used_at FROM props "
            "WHERE player_id = ? AND used_at IS NULL AND expire_at <= ? ORDER BY id";
      break;
    case PropsFilter::Used:
      sql = "SELECT id, book_id, prop_type, effect_at, expire_at, created_at, used_at FROM props "
            "WHERE player_id = ? AND used_at IS NOT NULL ORDER BY used_at, id";
      break;
  }
  Statement query(db, sql);
  // The statement for used props has one placeholder and the others two, so the values bound must
  // follow the filter.
  if (filter == PropsFilter::Used) {
    query.bind(playerId);
  } else {
    query.bind(playerId, now);
  }
  std::vector<PropRow> rows;
  while (query.step()) rows.push_back(readProp(query));
  return rows;
}

// The player is part of the condition, so the id of someone else's prop gives an empty result just
// like an unknown one. Used and expired props are returned too; the caller has to look at usedAt
// and expireAt.
std::optional<PropRow> prop(Database& db, std::int64_t playerId, std::int64_t propId) {
  Statement query(db,
                  "SELECT id, book_id, prop_type, effect_at, expire_at, created_at, used_at FROM props "
                  "WHERE player_id = ? AND id = ?");
  query.bind(playerId, propId);
  if (!query.step()) return std::nullopt;
  return readProp(query);
}

// Keeps the time of the first use: a second call matches no row. It goes by id alone, without
// checking owner or expiry, which prop lets the caller settle first.
void markPropUsed(Database& db, std::int64_t propId, std::int64_t now) {
  Statement(db, "UPDATE props SET used_at = ? WHERE id = ? AND used_at IS NULL").bind(now, propId).run();
}

std::vector<OwnedCard> ownedCards(Database& db, std::int64_t playerId) {
  Statement query(db, "SELECT card_id, seen FROM player_cards WHERE player_id = ? ORDER BY card_id");
  query.bind(playerId);
  std::vector<OwnedCard> rows;
  while (query.step()) rows.push_back({query.columnInt(0), query.columnInt(1) != 0});
  return rows;
}

bool ownsCard(Database& db, std::int64_t playerId, std::int64_t cardId) {
  Statement query(db, "SELECT 1 FROM player_cards WHERE player_id = ? AND card_id = ?");
  query.bind(playerId, cardId);
  return query.step();
}

// A card is held once. Granting it again is ignored because of the primary key, so the first
// got_at stays and a card already seen does not become new again.
void grantCard(Database& db, std::int64_t playerId, std::int64_t cardId, bool seen, std::int64_t now) {
  Statement(db, "INSERT OR IGNORE INTO player_cards (player_id, card_id, got_at, seen) VALUES (?, ?, ?, ?)")
      .bind(playerId, cardId, now, seen)
      .run();
}

// Ids the player does not own match no row and are passed over without an error; an empty list
// changes nothing.
void markCardsSeen(Database& db, std::int64_t playerId, const std::vector<std::int64_t>& cardIds) {
  for (const auto id : cardIds) {
    Statement(db, "UPDATE player_cards SET seen = 1 WHERE player_id = ? AND card_id = ?").bind(playerId, id).run();
  }
}

// Clears the showcase before filling it, so a shorter list leaves no old cards in the higher slots
// and an empty list removes them all. Whether the player owns the cards is not checked here.
void setCardShowcase(Database& db, std::int64_t playerId, const std::vector<std::int64_t>& cardIds) {
  Statement(db, "DELETE FROM card_showcase WHERE player_id = ?").bind(playerId).run();
  std::int64_t slot = 0;
  for (const auto id : cardIds) {
    // Slots follow the order of the list from 0: cards 7 and 3 go to slots 0 and 1, and
    // cardShowcase returns them in that order.
    Statement(db, "INSERT INTO card_showcase (player_id, slot, card_id) VALUES (?, ?, ?)")
        .bind(playerId, slot++, id)
        .run();
  }
}

std::vector<std::int64_t> cardShowcase(Database& db, std::int64_t playerId) {
  Statement query(db, "SELECT card_id FROM card_showcase WHERE player_id = ? ORDER BY slot");
  query.bind(playerId);
  std::vector<std::int64_t> ids;
  while (query.step()) ids.push_back(query.columnInt(0));
  return ids;
}

// 0 stands for a dot that was never cleared; passed to hasPropsSince as the starting time, it lets
// any prop with a later creation time count.
std::int64_t redDotClearedAt(Database& db, std::int64_t playerId, int kind) {
  Statement query(db, "SELECT cleared_at FROM red_dot_marks WHERE player_id = ? AND kind = ?");
  query.bind(playerId, kind);
  return query.step() ? query.columnInt(0) : 0;
}

// One row per player and kind: the first call inserts it, later ones move its time.
void clearRedDot(Database& db, std::int64_t playerId, int kind, std::int64_t now) {
  Statement(db,
            "INSERT INTO red_dot_marks (player_id, kind, cleared_at) VALUES (?, ?, ?) "
            "ON CONFLICT (player_id, kind) DO UPDATE SET cleared_at = excluded.cleared_at")
      .bind(playerId, kind, now)
      .run();
}

// Looks for an unused, unexpired prop created strictly after the given time. With since 500, one
// created at 500 does not count and one at 501 does.
bool hasPropsSince(Database& db, std::int64_t playerId, std::int64_t since, std::int64_t now) {
  Statement query(db,
                  "SELECT 1 FROM props WHERE player_id = ? AND used_at IS NULL AND expire_at > ? AND created_at > ? "
                  "LIMIT 1");
  // The placeholders follow the SQL, not the parameter list: the expiry test with now comes before
  // the creation test with since.
  query.bind(playerId, now, since);
  return query.step();
}

// The primary key of player and app day allows one claim a day. True comes back for the first call
// only, so the caller can grant the daily reward on true and a repeat pays nothing.
bool recordVipClaim(Database& db, std::int64_t playerId, std::int64_t day, std::int64_t now) {
  Statement(db, "INSERT OR IGNORE INTO vip_claims (player_id, app_day, claimed_at) VALUES (?, ?, ?)")
      .bind(playerId, day, now)
      .run();
  return db.changes() == 1;
}

// Empty means the book was never begun or its progress was cleared. The chapter id comes back as
// stored, without a check against the library.
std::optional<Progress> progress(Database& db, std::int64_t playerId, std::int64_t bookId) {
  Statement query(db, "SELECT chapter_id, talk_id FROM book_progress WHERE player_id = ? AND book_id = ?");
  query.bind(playerId, bookId);
  if (!query.step()) return std::nullopt;
  return Progress{query.columnInt(0), query.columnInt(1)};
}

// The latest position wins even when it lies further back, so a player who restarts a chapter is
// not held at the old place.
void setProgress(Database& db, std::int64_t playerId, std::int64_t bookId, const Progress& value) {
  Statement(db,
            "INSERT INTO book_progress (player_id, book_id, chapter_id, talk_id) VALUES (?, ?, ?, ?) "
            "ON CONFLICT (player_id, book_id) DO UPDATE SET chapter_id = excluded.chapter_id, "
            "talk_id = excluded.talk_id")
      .bind(playerId, bookId, value.chapterId, value.talkId)
      .run();
}

// Removing the row, rather than setting it to the first chapter, also takes the book out of
// progressOfAllBooks.
void clearProgress(Database& db, std::int64_t playerId, std::int64_t bookId) {
  Statement(db, "DELETE FROM book_progress WHERE player_id = ? AND book_id = ?").bind(playerId, bookId).run();
}

std::vector<std::pair<std::int64_t, Progress>> progressOfAllBooks(Database& db, std::int64_t playerId) {
  Statement query(db, "SELECT book_id, chapter_id, talk_id FROM book_progress WHERE player_id = ? ORDER BY book_id");
  query.bind(playerId);
  std::vector<std::pair<std::int64_t, Progress>> rows;
  while (query.step()) rows.push_back({query.columnInt(0), Progress{query.columnInt(1), query.columnInt(2)}});
  return rows;
}

// Adds to the day's total for the task or starts it. MIN is applied both to the new amount and to
// the sum, which SQLite works out in 64 bits: 2147483000 plus 1000 ends at 2147483647 instead of
// breaking the CHECK. Only the upper end is capped, so amounts must not be negative.
void recordTask(Database& db, std::int64_t playerId, std::int64_t day, int taskType, std::int64_t amount,
                std::int64_t now) {
  Statement(db,
            "INSERT INTO task_records (player_id, app_day, task_type, total, updated_at) VALUES (?, ?, ?, MIN(?, "
            "2147483647), ?) ON CONFLICT (player_id, app_day, task_type) DO UPDATE SET "
            "total = MIN(total + excluded.total, 2147483647), updated_at = excluded.updated_at")
      .bind(playerId, day, taskType, amount, now)
      .run();
}

// No row and a total of 0 look the same to the caller: nothing done that day.
std::int64_t taskTotal(Database& db, std::int64_t playerId, std::int64_t day, int taskType) {
  Statement query(db, "SELECT total FROM task_records WHERE player_id = ? AND app_day = ? AND task_type = ?");
  query.bind(playerId, day, taskType);
  return query.step() ? query.columnInt(0) : 0;
}

// There is one row per app day and task, so counting rows counts days. Rows with total 0 are left
// out, since a report of amount 0 creates one; gaps between the days do not matter.
std::int64_t taskDays(Database& db, std::int64_t playerId, int taskType) {
  Statement query(db, "SELECT COUNT(*) FROM task_records WHERE player_id = ? AND task_type = ? AND total > 0");
  query.bind(playerId, taskType);
  return query.step() ? query.columnInt(0) : 0;
}

// Keeps the sum of the amounts and the number of reports side by side. Reading reports of 60 and
// 30 on one day give total 90 and reports 2. The total is capped as in recordTask.
void addReport(Database& db, std::int64_t playerId, std::int64_t day, std::string_view event, std::int64_t amount) {
  Statement(db,
            "INSERT INTO achievement_reports (player_id, app_day, event, total, reports) VALUES (?, ?, ?, MIN(?, "
            "2147483647), 1) ON CONFLICT (player_id, app_day, event) DO UPDATE SET "
            "total = MIN(total + excluded.total, 2147483647), reports = reports + 1")
      .bind(playerId, day, event, amount)
      .run();
}

// Adds up all the player's days for the event. SUM over no rows is NULL in SQL, so COALESCE turns
// an event never reported into two zeros.
ReportTotal reportTotal(Database& db, std::int64_t playerId, std::string_view event) {
  Statement query(db,
                  "SELECT COALESCE(SUM(total), 0), COALESCE(SUM(reports), 0) FROM achievement_reports "
                  "WHERE player_id = ? AND event = ?");
  query.bind(playerId, event);
  if (!query.step()) return {};
  return {query.columnInt(0), query.columnInt(1)};
}

// The reward is fixed in the row when the key is issued, and claimVideoKey hands out these amounts
// whatever has changed in between. The key is the primary key, so it must not have been issued
// before.
void issueVideoKey(Database& db, std::int64_t playerId, std::string_view key, const VideoReward& reward,
                   std::int64_t now) {
  Statement(db,
            "INSERT INTO video_keys (video_key, player_id, diamonds, tickets, stars, issued_at) VALUES (?, ?, ?, ?, "
            "?, ?)")
      .bind(key, playerId, reward.diamonds, reward.tickets, reward.stars, now)
      .run();
}

// Marks the key as claimed and reports the reward, but does not credit it; that is left to the
// caller. Reading and marking are two statements, so they belong in one transaction, together with
// the credit.
VideoClaim claimVideoKey(Database& db, std::int64_t playerId, std::string_view key, std::int64_t now,
                         VideoReward* reward) {
  Statement query(db,
                  "SELECT diamonds, tickets, stars, claimed_at FROM video_keys WHERE video_key = ? AND player_id = ?");
  query.bind(key, playerId);
  // A key issued to another player ends here too, as if it did not exist.
  if (!query.step()) return VideoClaim::Unknown;
  if (!query.isNull(3)) return VideoClaim::AlreadyClaimed;
  // Filled on success alone; for an unknown or used key the caller's struct is not touched.
  if (reward != nullptr) *reward = {query.columnInt(0), query.columnInt(1), query.columnInt(2)};
  Statement(db, "UPDATE video_keys SET claimed_at = ? WHERE video_key = ?").bind(now, key).run();
  return VideoClaim::Ok;
}

// An empty player id is stored as NULL, so feedback can come without a player.
std::int64_t addFeedback(Database& db, std::optional<std::int64_t> playerId, int questionId, std::string_view content,
                         const std::vector<std::vector<std::uint8_t>>& screenshots, std::int64_t now) {
  Statement(db, "INSERT INTO feedback (player_id, question_id, content, created_at) VALUES (?, ?, ?, ?)")
      .bind(playerId, questionId, content, now)
      .run();
  // Must be taken before the loop below, because each screenshot insert replaces the last inserted
  // id.
  const std::int64_t id = db.lastInsertId();
  std::int64_t position = 0;
  for (const auto& png : screenshots) {
    // The position counts from 0 in the order received, and feedback sorts by it to return the
    // pictures in the same order.
    Statement(db, "INSERT INTO feedback_screenshots (feedback_id, position, png) VALUES (?, ?, ?)")
        .bind(id, position++, png)
        .run();
  }
  return id;
}

// Reads all the entries first and then the screenshots with one query per entry. The pictures are
// loaded in full, so memory use grows with everything ever sent in.
std::vector<FeedbackRow> feedback(Database& db) {
  std::vector<FeedbackRow> rows;
  Statement query(db, "SELECT id, player_id, question_id, content FROM feedback ORDER BY id");
  while (query.step()) {
    FeedbackRow row;
    row.id = query.columnInt(0);
    // Empty both for feedback sent without a player and for a player deleted since.
    row.playerId = query.columnOptional(1);
    row.questionId = static_cast<int>(query.columnInt(2));
    row.content = query.columnText(3);
    rows.push_back(std::move(row));
  }
  for (auto& row : rows) {
    Statement shots(db, "SELECT png FROM feedback_screenshots WHERE feedback_id = ? ORDER BY position");
    shots.bind(row.id);
    while (shots.step()) row.screenshots.push_back(shots.columnBlob(0));
  }
  return rows;
}

// The text is twice as long as the number of bytes asked for: 16 bytes give 32 digits.
std::string randomHex(std::size_t bytes) {
  const auto data = randomBytes(bytes);
  return toHex(data.data(), data.size());
}

// Gives 64 lower-case hex digits, the same for the same text each time, which is what lets tokens
// be found by their hash. It has no salt and no iterations; passwords go through hashPassword.
std::string sha256Hex(std::string_view text) {
  // Large enough for any digest OpenSSL offers; size then holds the length really written, 32 for
  // SHA-256, and only that part is turned into text.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr) != 1)
    throw DatabaseError("digest failed");
  return toHex(digest, size);
}

}  // namespace server::store
