// The ad network's reward confirmations: each rewarded video the network reports as watched to
// its end is kept once (by the network's event id) for its player, and is used up by the one
// claim it pays for. A claim without an unused confirmation of the right kind pays nothing.
//
//   adsstore::recordReward(db, {eventId, playerId, "ChapterEnd"}, now);       // from the network
//   if (adsstore::consumeReward(db, playerId, adsstore::Claim::ChapterEnd, now)) credit...;
#pragma once

#include "server/Database.h"

#include <cstdint>
#include <optional>
#include <string>

namespace server::adsstore {

void createSchema(Database& db);

struct RewardEvent {
  std::string eventId;
  std::int64_t playerId = 0;
  std::string placement;
};

enum class Recorded { Ok, Replayed };
Recorded recordReward(Database& db, const RewardEvent& event, std::int64_t now);

// A chapter end's video (placement "ChapterEnd") or any other rewarded placement.
enum class Claim { ChapterEnd, Other };
// How long a confirmation may wait for its claim.
inline constexpr std::int64_t kRewardValidSeconds = 60 * 60;
// Uses up the oldest unused, still valid confirmation of the player for the claim; false when none.
bool consumeReward(Database& db, std::int64_t playerId, Claim claim, std::int64_t now);
// Unused confirmations of the player (tests and the control API).
std::int64_t unusedRewards(Database& db, std::int64_t playerId);

// The ad network's own record of the videos it started: when (on its clock) and for how long.
struct Impression {
  std::string id;
  std::int64_t playerId = 0;
  std::string placement;
  std::int64_t startedMs = 0;
  std::int64_t lengthMs = 0;
};
void startImpression(Database& db, const Impression& impression);
std::optional<Impression> impression(Database& db, const std::string& id);
// Marks the impression as rewarded; false when it already was.
bool completeImpression(Database& db, const std::string& id);
// Drops the impressions started before the given instant.
void forgetImpressions(Database& db, std::int64_t startedBeforeMs);

}  // namespace server::adsstore
