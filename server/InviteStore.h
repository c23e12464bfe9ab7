// What the invitations keep: each player's own invite code, the one code a player bound (and so
// the inviter), and the invitation tasks whose diamonds a player has taken. Every function runs
// inside the caller's transaction.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/Database.h"

namespace server::invitestore {

void createSchema(Database& db);

// The player's code, made (eight characters of an unambiguous alphabet) the first time.
std::string codeOf(Database& db, std::int64_t playerId);
std::optional<std::int64_t> ownerOfCode(Database& db, std::string_view code);

struct Bind {
  std::int64_t inviterId = 0;
  std::string code;
  std::int64_t at = 0;
};
std::optional<Bind> bindOf(Database& db, std::int64_t playerId);
// False (nothing changed) when the player has bound a code before.
bool bind(Database& db, std::int64_t playerId, std::int64_t inviterId, std::string_view code, std::int64_t now);
// The players who bound this player's code, oldest first.
std::vector<std::int64_t> invitees(Database& db, std::int64_t inviterId);

bool claimed(Database& db, std::int64_t playerId, std::string_view taskKey);
// False when the task was claimed before.
bool recordClaim(Database& db, std::int64_t playerId, std::string_view taskKey, std::int64_t now);

// What the tasks measure of a player.
std::int64_t chaptersRead(Database& db, std::int64_t playerId);
std::int64_t purchases(Database& db, std::int64_t playerId);

}  // namespace server::invitestore
