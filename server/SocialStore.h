// Who follows whom, and the book showcases of the profiles. Every function runs inside the
// caller's transaction, bound parameters only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/Database.h"
#include "server/Library.h"

namespace server::socialstore {

void createSchema(Database& db);

// Adds or removes the relation; doing it twice changes nothing more. A player never follows
// himself.
void setFollowing(Database& db, std::int64_t followerId, std::int64_t followeeId, bool following, std::int64_t now);
bool isFollowing(Database& db, std::int64_t followerId, std::int64_t followeeId);
std::int64_t followerCount(Database& db, std::int64_t playerId);
std::int64_t followingCount(Database& db, std::int64_t playerId);
// One page (from 1) of the players who follow `playerId` (followers) or whom he follows, the most
// recent relation first.
std::vector<std::int64_t> followPage(Database& db, std::int64_t playerId, bool followers, int pageId, int pageSize);

// The book showcase in slot order (free slots are not stored).
void setBookShowcase(Database& db, std::int64_t playerId, const std::vector<std::int64_t>& bookIds);
std::vector<std::int64_t> bookShowcase(Database& db, std::int64_t playerId);

// The players a fresh library comes with, so that profiles, follower lists and comment walls are
// not empty: fixed ids, inserted only when missing, so that every start (and anything else that
// seeds the same players) leaves them as they are.
struct SeedPlayer {
  std::int64_t id;
  const char* nickName;
  const char* avatar;
  const char* area;
  const char* school;
  const char* profile;
};
const std::vector<SeedPlayer>& seedPlayers();
void seed(Database& db, const Library& library, std::int64_t now);

}  // namespace server::socialstore
