// What the server keeps and decides for the two activities that grow while the player reads:
// the piggy bank (a jar of diamonds that fills with every story choice and is then sold) and the
// reading treasure (boxes by stage that open as the player makes choices within a week). Both
// count the distinct story choices the server recorded, each once: a choice read again (or sent
// again) adds nothing. Every function runs inside the caller's transaction with bound parameters
// only; every credit goes through one of these records first, so that each reward is paid once.
//
//   treasurestore::recordChoice(db, playerId, bookId, chapterId, groupId, paid, now);
//   const treasurestore::ReadingProgress progress = treasurestore::readingProgress(db, playerId, period);
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "activity.pb.h"
#include "productlist.pb.h"
#include "server/Database.h"

namespace server::treasurestore {

inline constexpr int kPiggyBankActivity = 10019;
inline constexpr int kReadTreasureActivity = 10020;

void createSchema(Database& db);

// ---- story choices ----
// False when the choice was recorded before.
bool recordChoice(Database& db, std::int64_t playerId, std::int64_t bookId, std::int64_t chapterId,
                  std::int64_t groupId, bool paid, std::int64_t now);
struct ChoiceCount {
  std::int64_t free = 0;
  std::int64_t paid = 0;
};
// The choices made in [from, until).
ChoiceCount choicesBetween(Database& db, std::int64_t playerId, std::int64_t from, std::int64_t until);

// ---- the piggy bank ----
inline constexpr int kPiggyStages = 3;
inline constexpr int kPiggyFreeCount = 2;
inline constexpr int kPiggyPayCount = 10;
inline constexpr int kPiggyCapacity = 100;
inline constexpr int kPiggyMinimum = 30;
inline constexpr int kPiggyBankProduct = 1010;

struct PiggyBank {
  int stage = 1;
  std::int64_t startedAt = 0;
  bool bought = false;
  int progress = 0;  // diamonds saved, at most the capacity
};
// The player's current jar (the first one starts when the player is first seen here).
PiggyBank piggyBank(Database& db, std::int64_t playerId, std::int64_t now);
// Marks the jar of that stage bought and starts the next; false when it was bought already.
bool buyPiggyBank(Database& db, std::int64_t playerId, int stage, std::int64_t now);
proto::SCGetSavingPotInfoResponse piggyBankInfo(const PiggyBank& jar);
// The store products of the jars: alias "piggy_bank" followed by the stage.
std::vector<proto::ProductInfo> piggyBankProducts();

// ---- the reading treasure ----
inline constexpr int kReadTreasurePeriodDays = 7;
struct Stage {
  int need = 0;
  proto::Reward normal;
  proto::Reward vip;
};
const std::vector<Stage>& readTreasureStages();
// Weeks of app days, one after another from app day 0.
std::int64_t readTreasurePeriod(std::int64_t appDay);

struct ReadingProgress {
  int stage = 1;     // the stage being filled, 1 to the number of stages
  int progress = 0;  // within that stage
};
ReadingProgress readingProgressOf(std::int64_t choicesMade);
// A stage is complete when it is below the stage being filled, or it is that stage and its
// progress reaches the need.
bool stageComplete(const ReadingProgress& progress, int stage);
// The halves of each stage claimed in a period: bit 1 normal, bit 2 VIP.
std::vector<int> claimedHalves(Database& db, std::int64_t playerId, std::int64_t period);
// False (nothing changed) when that half was claimed already.
bool recordHalfClaim(Database& db, std::int64_t playerId, std::int64_t period, int stage, bool vip, std::int64_t now);

// The two activities in the server's catalogue.
void addActivities(std::vector<proto::ActivityInfo>& list);

}  // namespace server::treasurestore
