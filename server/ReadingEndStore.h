// What the pages after a chapter keep per player: the update subscriptions of books still being
// released, and the crowdfunding of books raising funds with each player's pledge. Every function
// runs inside the caller's transaction, bound parameters only.
#pragma once

#include <cstdint>
#include <optional>

#include "server/Database.h"

namespace server::readingendstore {

void createSchema(Database& db);

// Switching twice to the same state changes nothing more.
void setSubscribed(Database& db, std::int64_t playerId, std::int64_t bookId, bool subscribed);
bool isSubscribed(Database& db, std::int64_t playerId, std::int64_t bookId);

// A book's funding: what the library gives it, with its end fixed the first time it is asked for.
struct Funding {
  std::int64_t target = 0;
  std::int64_t perUser = 0;
  std::int64_t supportedDiamonds = 0;  // the library's start plus every pledge
  std::int64_t supporters = 0;
  std::int64_t endsAt = 0;              // server seconds
};
struct FundingStart {
  std::int64_t target = 0;
  std::int64_t perUser = 0;
  std::int64_t supportedDiamonds = 0;
  std::int64_t supporters = 0;
  std::int64_t days = 0;
};
Funding funding(Database& db, std::int64_t bookId, const FundingStart& start, std::int64_t now);

struct Pledge {
  std::int64_t diamonds = 0;
  std::int64_t at = 0;
};
std::optional<Pledge> pledgeOf(Database& db, std::int64_t playerId, std::int64_t bookId);
// Gives every pledge to a book back once (a crowdfunding that ended short of its target).
void refundPledges(Database& db, std::int64_t bookId);
// False when the player has pledged to this book before (nothing changed).
bool recordPledge(Database& db, std::int64_t playerId, std::int64_t bookId, std::int64_t diamonds, std::int64_t now);

}  // namespace server::readingendstore
