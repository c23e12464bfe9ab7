/*
 * Keeps analytics records in one SQLite table, which createSchema has to make before the other
 * functions run. The autoincrementing seq column supplies the arrival order that reading back
 * relies on, and record_id is what makes a repeated record recognisable.
 */
#include "server/AnalyticsStore.h"

namespace server::analyticsstore {

void createSchema(Database& db) {
  Statement(db,
            "CREATE TABLE IF NOT EXISTS analytics_records ("
            " seq INTEGER PRIMARY KEY AUTOINCREMENT, record_id TEXT NOT NULL UNIQUE, kind TEXT NOT NULL,"
            " name TEXT NOT NULL, time_ms INTEGER NOT NULL, distinct_id TEXT NOT NULL, account_id TEXT NOT NULL,"
            " record TEXT NOT NULL, received_ms INTEGER NOT NULL)")
      .run();
}

bool add(Database& db, const StoredRecord& record) {
  // Looking first turns a repeated id into a plain false; the insert alone would run into the
  // UNIQUE constraint. The record stored first stays unchanged.
  Statement exists(db, "SELECT 1 FROM analytics_records WHERE record_id = ?");
  exists.bind(record.id);
  if (exists.step()) return false;
  Statement(db,
            "INSERT INTO analytics_records (record_id, kind, name, time_ms, distinct_id, account_id, record, received_ms)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
      .bind(record.id, record.kind, record.name, record.timeMs, record.distinctId, record.accountId, record.record,
            record.receivedMs)
      .run();
  return true;
}

std::vector<StoredRecord> all(Database& db, const std::string& kind) {
  Statement query(db,
                  "SELECT record_id, kind, name, time_ms, distinct_id, account_id, record, received_ms"
                  " FROM analytics_records WHERE ? = '' OR kind = ? ORDER BY seq");
  // Bound twice: once for the test that lets all rows through, once for the filter.
  query.bind(kind, kind);
  std::vector<StoredRecord> out;
  while (query.step()) {
    StoredRecord r;
    r.id = query.columnText(0);
    r.kind = query.columnText(1);
    r.name = query.columnText(2);
    r.timeMs = query.columnInt(3);
    r.distinctId = query.columnText(4);
    r.accountId = query.columnText(5);
    r.record = query.columnText(6);
    r.receivedMs = query.columnInt(7);
    out.push_back(std::move(r));
  }
  return out;
}

// AUTOINCREMENT does not reuse numbers, so records added after a clear still sort in arrival
// order.
void clear(Database& db) { Statement(db, "DELETE FROM analytics_records").run(); }

}  // namespace server::analyticsstore
