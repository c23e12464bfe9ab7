// The players' book collections (the likes of the book cards): one row per player and book.
// Every function runs inside the caller's transaction, bound parameters only.
#pragma once

#include <cstdint>

#include "server/Database.h"

namespace server::collectionstore {

void createSchema(Database& db);
// Adds or removes the book; doing it twice changes nothing more.
void setCollected(Database& db, std::int64_t playerId, std::int64_t bookId, bool collected);
bool isCollected(Database& db, std::int64_t playerId, std::int64_t bookId);
// How many players hold the book in their collection.
std::int64_t collectionCount(Database& db, std::int64_t bookId);

}  // namespace server::collectionstore
