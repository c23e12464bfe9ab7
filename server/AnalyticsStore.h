// What the analytics stand-in keeps: every record the reader's analytics services sent (events,
// social app events, user-property sets), once per record id, in the order they arrived. Every
// function runs inside the caller's transaction, bound parameters only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/Database.h"

namespace server::analyticsstore {

void createSchema(Database& db);

struct StoredRecord {
  std::string id;
  std::string kind;   // "track", "app_event", "profile_set", "profile_set_once"
  std::string name;   // the event's name
  std::int64_t timeMs = 0;
  std::string distinctId;
  std::string accountId;
  std::string record;  // the record as sent (JSON text), properties and their types in order
  std::int64_t receivedMs = 0;
};

// Stores a record unless one with its id is stored already; true when it was new.
bool add(Database& db, const StoredRecord& record);
// Every stored record in arrival order; `kind` empty: of every kind.
std::vector<StoredRecord> all(Database& db, const std::string& kind = {});
void clear(Database& db);

}  // namespace server::analyticsstore
