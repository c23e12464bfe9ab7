// Achievements on the server: the groups and their levels (what each level asks for and gives),
// what a player has counted towards each group (from the facts the reader reports), which
// reached levels have been announced to the reader and which rewards have been claimed. Every
// function runs inside the caller's transaction, bound parameters only.
//
//   const auto* group = achievementstore::findGroup(11);
//   std::int64_t count = achievementstore::countFor(db, playerId, *group);
//   bool credited = achievementstore::claim(db, playerId, 1101, now);   // once per level
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/Database.h"

namespace server::achievementstore {

struct Level {
  int level = 0;
  std::int64_t target = 0;  // the count the level asks for
  int rewardType = 0;       // a coin kind (1002 diamonds, 1003 tickets, 1001 stars)
  int rewardCount = 0;
};

struct Group {
  int id = 0;
  std::string name;  // the title the lists show
  std::vector<Level> levels;
};

// The twelve groups in id order.
const std::vector<Group>& groups();
const Group* findGroup(int groupId);
inline int achievementId(int groupId, int level) { return groupId * 100 + level; }

void createSchema(Database& db);
// What the player has counted towards the group.
std::int64_t countFor(Database& db, std::int64_t playerId, const Group& group);
bool claimed(Database& db, std::int64_t playerId, int achievementId);
// Records the claim of a reached level; false when it was claimed before (nothing changes).
bool claim(Database& db, std::int64_t playerId, int achievementId, std::int64_t now);
// Marks a reached level as announced; false when it was announced before.
bool announce(Database& db, std::int64_t playerId, int achievementId, std::int64_t now);

// Whether the player owns the achievement: a level of a known group whose target the player's
// count has reached.
bool owns(Database& db, std::int64_t playerId, int achievementId);
// Every achievement the player owns, in group and level order.
std::vector<int> owned(Database& db, std::int64_t playerId);
// The profile's achievement showcase, in slot order (-1: a free slot), replaced as a whole.
void setShowcase(Database& db, std::int64_t playerId, const std::vector<int>& achievementIds);
std::vector<int> showcase(Database& db, std::int64_t playerId);

}  // namespace server::achievementstore
