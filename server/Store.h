// The server's state in SQLite: players, their tokens and password accounts, balances, periods,
// bag props, cards, red-dot marks, reward claims, reading progress and feedback. Every function
// runs inside the caller's transaction and uses bound parameters only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/Database.h"

namespace server::store {

// Creates every table that is missing.
void createSchema(Database& db);

struct Player {
  std::int64_t id = 0;
  std::string deviceId;
  std::int64_t createdAt = 0;
  std::string nickName;
  std::string avatar;
  std::string area;
  std::string school;
  std::string profile;
  std::optional<std::string> firebaseId;
  bool isHidden = false;
  bool privacyPolicy = false;
  bool matureAlert = false;
  bool matureContent = false;
  std::int64_t diamonds = 0;
  std::int64_t tickets = 0;
  std::int64_t stars = 0;
  std::optional<std::int64_t> vipStart, vipEnd;
  bool vipAutoRenew = false;
  std::optional<std::int64_t> adStart, adEnd;
  std::optional<std::int64_t> dayPassStart, dayPassEnd;
  std::int64_t utcOffset = 0;  // the zone fixed at first sight (see playerZoneOffset)
  std::int64_t i18n = 0;
  std::int64_t mchId = 0;
  std::int64_t channel = 0;

  // VIP while start < now < end.
  bool isVip(std::int64_t now) const;
};

struct NewPlayer {
  std::string deviceId;
  std::int64_t utcOffset = 0;  // as the client sent it; the player keeps playerZoneOffset of it
  std::int64_t i18n = 0;
  std::int64_t mchId = 0;
  std::int64_t channel = 0;
};

// A new player with the starting balances; gives its id.
std::int64_t createPlayer(Database& db, const NewPlayer& info, std::int64_t now);
std::optional<Player> loadPlayer(Database& db, std::int64_t playerId);
void deletePlayer(Database& db, std::int64_t playerId);

// Tokens: a fresh random token for the player (only its hash is kept), and the player of a token.
std::string issueToken(Database& db, std::int64_t playerId, std::int64_t now);
std::optional<std::int64_t> playerForToken(Database& db, std::string_view token);

// Password accounts (salted PBKDF2 hashes). Hashing is slow on purpose, so it is split from the
// database work: hashPassword and passwordMatches touch no database and run outside its lock.
struct PasswordHash {
  std::vector<std::uint8_t> salt;
  std::vector<std::uint8_t> hash;
  int iterations = 0;
};
struct PasswordAccount {
  std::int64_t playerId = 0;
  PasswordHash stored;
};
PasswordHash hashPassword(std::string_view password);
bool passwordMatches(const PasswordHash& stored, std::string_view password);
std::optional<PasswordAccount> passwordAccount(Database& db, std::string_view username);
// Fails (false) for a taken name.
bool createPasswordAccount(Database& db, std::string_view username, const PasswordHash& password,
                           std::int64_t playerId);
bool createPasswordAccount(Database& db, std::string_view username, std::string_view password, std::int64_t playerId);
enum class PasswordCheck { UnknownAccount, WrongPassword, Ok };
PasswordCheck checkPassword(Database& db, std::string_view username, std::string_view password,
                            std::int64_t* playerId);

// Outside sign-in ids: the player bound to one, and binding it.
std::optional<std::int64_t> playerForFirebaseId(Database& db, std::string_view firebaseId);
void bindFirebaseId(Database& db, std::int64_t playerId, std::string_view firebaseId);

struct Profile {
  std::string nickName, avatar, area, school, profile;
  bool isHidden = false, privacyPolicy = false, matureAlert = false, matureContent = false;
};
void updateProfile(Database& db, std::int64_t playerId, const Profile& profile);
void updateEnvelopeFacts(Database& db, std::int64_t playerId, const NewPlayer& facts);

// Balances: the three totals, each at 0 or above (the schema refuses negative totals).
void setBalances(Database& db, std::int64_t playerId, std::int64_t diamonds, std::int64_t tickets, std::int64_t stars);
// Adds a (non-negative) amount of a reward kind (1001 to 1003); false for other kinds or an
// overflow beyond 32 bits.
bool addBalance(Database& db, std::int64_t playerId, int rewardType, std::int64_t amount);
// Takes an amount when the balance holds it; false (nothing changed) otherwise.
bool takeBalance(Database& db, std::int64_t playerId, int rewardType, std::int64_t amount);
std::int64_t balanceOf(const Player& player, int rewardType);

void setVipPeriod(Database& db, std::int64_t playerId, std::optional<std::int64_t> start,
                  std::optional<std::int64_t> end, bool autoRenew);

// Bag props.
struct PropRow {
  std::int64_t id = 0;
  std::int64_t bookId = 0;
  std::int64_t propType = 0;
  std::int64_t effectAt = 0;
  std::int64_t expireAt = 0;
  std::int64_t createdAt = 0;
  std::optional<std::int64_t> usedAt;
};
std::int64_t grantProp(Database& db, std::int64_t playerId, std::int64_t propType, std::int64_t bookId,
                       std::int64_t effectAt, std::int64_t expireAt, std::int64_t now);
enum class PropsFilter { Usable, Expired, Used };
std::vector<PropRow> props(Database& db, std::int64_t playerId, PropsFilter filter, std::int64_t now);
std::optional<PropRow> prop(Database& db, std::int64_t playerId, std::int64_t propId);
void markPropUsed(Database& db, std::int64_t propId, std::int64_t now);

// Cards the player holds: card id, whether already reported to the player.
struct OwnedCard {
  std::int64_t cardId = 0;
  bool seen = false;
};
std::vector<OwnedCard> ownedCards(Database& db, std::int64_t playerId);
bool ownsCard(Database& db, std::int64_t playerId, std::int64_t cardId);
void grantCard(Database& db, std::int64_t playerId, std::int64_t cardId, bool seen, std::int64_t now);
void markCardsSeen(Database& db, std::int64_t playerId, const std::vector<std::int64_t>& cardIds);
void setCardShowcase(Database& db, std::int64_t playerId, const std::vector<std::int64_t>& cardIds);
std::vector<std::int64_t> cardShowcase(Database& db, std::int64_t playerId);

// Red-dot marks: when the player last cleared a kind (0 when never).
std::int64_t redDotClearedAt(Database& db, std::int64_t playerId, int kind);
void clearRedDot(Database& db, std::int64_t playerId, int kind, std::int64_t now);
bool hasPropsSince(Database& db, std::int64_t playerId, std::int64_t since, std::int64_t now);

// The VIP reward: false when already claimed for that app day.
bool recordVipClaim(Database& db, std::int64_t playerId, std::int64_t day, std::int64_t now);

// Reading progress of a book (written by the reading requests, cleared by resets).
struct Progress {
  std::int64_t chapterId = 0;
  std::int64_t talkId = 0;
};
std::optional<Progress> progress(Database& db, std::int64_t playerId, std::int64_t bookId);
void setProgress(Database& db, std::int64_t playerId, std::int64_t bookId, const Progress& value);
void clearProgress(Database& db, std::int64_t playerId, std::int64_t bookId);

// Every book the player has progress in, by book id.
std::vector<std::pair<std::int64_t, Progress>> progressOfAllBooks(Database& db, std::int64_t playerId);

// Task facts of an app day (the task kinds of "record_achievement"): amounts add up, capped at
// 2^31 - 1; taskDays counts the days with a fact of that kind.
void recordTask(Database& db, std::int64_t playerId, std::int64_t day, int taskType, std::int64_t amount,
                std::int64_t now);
std::int64_t taskTotal(Database& db, std::int64_t playerId, std::int64_t day, int taskType);
std::int64_t taskDays(Database& db, std::int64_t playerId, int taskType);

// Achievement facts ("reading" seconds, "sharing", "activation"): per app day and event, the sum
// of the amounts and the number of reports.
void addReport(Database& db, std::int64_t playerId, std::int64_t day, std::string_view event, std::int64_t amount);
struct ReportTotal {
  std::int64_t total = 0;
  std::int64_t reports = 0;
};
ReportTotal reportTotal(Database& db, std::int64_t playerId, std::string_view event);

// Rewarded-video keys handed out with a chapter end: the balances a watched video adds.
struct VideoReward {
  std::int64_t diamonds = 0, tickets = 0, stars = 0;
};
void issueVideoKey(Database& db, std::int64_t playerId, std::string_view key, const VideoReward& reward,
                   std::int64_t now);
enum class VideoClaim { Unknown, AlreadyClaimed, Ok };
VideoClaim claimVideoKey(Database& db, std::int64_t playerId, std::string_view key, std::int64_t now,
                         VideoReward* reward);

// Feedback with its screenshots (decoded PNG bytes).
std::int64_t addFeedback(Database& db, std::optional<std::int64_t> playerId, int questionId, std::string_view content,
                         const std::vector<std::vector<std::uint8_t>>& screenshots, std::int64_t now);
struct FeedbackRow {
  std::int64_t id = 0;
  std::optional<std::int64_t> playerId;
  int questionId = 0;
  std::string content;
  std::vector<std::vector<std::uint8_t>> screenshots;
};
std::vector<FeedbackRow> feedback(Database& db);

// Crypto helpers shared with the handlers.
std::string randomHex(std::size_t bytes);
std::string sha256Hex(std::string_view text);

}  // namespace server::store
