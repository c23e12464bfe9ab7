/*
 * Keeps the sign-in, stage, month, streak and task-step records in five tables and answers what is
 * already recorded. The record functions share one pattern: an INSERT OR IGNORE against a primary
 * key that names the reward, then a look at the change count, so the table itself decides which of
 * two equal claims counts. A caller pays only after a record function returns true. The read
 * functions rebuild their answer from the rows on every call, so no state lives outside the
 * database.
 */
#include "server/CheckInStore.h"

#include "server/Clock.h"

namespace server::checkinstore {

// IF NOT EXISTS lets this run on a database that already has the tables. It also means that an
// edited column list or key here has no effect on a table created earlier.
void createSchema(Database& db) {
  // The kind is outside the key, so a day signed on time can't be signed again with a card or
  // diamonds.
  Statement(db,
            "CREATE TABLE IF NOT EXISTS sign_days ("
            " player_id INTEGER NOT NULL, period_start INTEGER NOT NULL, day INTEGER NOT NULL,"
            " kind INTEGER NOT NULL, signed_at INTEGER NOT NULL, PRIMARY KEY (player_id, period_start, day))")
      .run();
  Statement(db,
            "CREATE TABLE IF NOT EXISTS sign_stage_claims ("
            " player_id INTEGER NOT NULL, period_start INTEGER NOT NULL, stage_day INTEGER NOT NULL,"
            " claimed_at INTEGER NOT NULL, PRIMARY KEY (player_id, period_start, stage_day))")
      .run();
  // As made_up is not part of the key, a claim and a make-up compete for the same row of a day.
  Statement(db,
            "CREATE TABLE IF NOT EXISTS month_check_ins ("
            " player_id INTEGER NOT NULL, month TEXT NOT NULL, day INTEGER NOT NULL, made_up INTEGER NOT NULL,"
            " claimed_at INTEGER NOT NULL, PRIMARY KEY (player_id, month, day))")
      .run();
  Statement(db,
            "CREATE TABLE IF NOT EXISTS month_streak_grants ("
            " player_id INTEGER NOT NULL, month TEXT NOT NULL, days INTEGER NOT NULL,"
            " granted_at INTEGER NOT NULL, PRIMARY KEY (player_id, month, days))")
      .run();
  // The period in the key is what reopens a daily step: a claim under app day 100 doesn't block
  // one under 101, while steps that pass 0 each time collide for ever.
  Statement(db,
            "CREATE TABLE IF NOT EXISTS task_step_claims ("
            " player_id INTEGER NOT NULL, group_id TEXT NOT NULL, stage INTEGER NOT NULL, period INTEGER NOT NULL,"
            " claimed_at INTEGER NOT NULL, PRIMARY KEY (player_id, group_id, stage, period))")
      .run();
}

std::int64_t periodStartDay(std::int64_t appDay) {
  // Flooring, not truncating, keeps days before 0 in a period of their own: day 60 gives 2 * 28 =
  // 56, and day -1 gives -28 instead of 0.
  return ServerClock::floorDiv(appDay, kPeriodDays) * kPeriodDays;
}

std::vector<SignedDay> signedDays(Database& db, std::int64_t playerId, std::int64_t periodStart) {
  Statement query(db, "SELECT day, kind FROM sign_days WHERE player_id = ? AND period_start = ? ORDER BY day");
  query.bind(playerId, periodStart);
  std::vector<SignedDay> days;
  // The kind comes back by a plain cast of the stored number, so the values of SignKind are part
  // of the data: renumbering them would change the meaning of existing rows.
  while (query.step())
    days.push_back({static_cast<int>(query.columnInt(0)), static_cast<SignKind>(query.columnInt(1))});
  return days;
}

bool recordSign(Database& db, std::int64_t playerId, std::int64_t periodStart, int day, SignKind kind,
                std::int64_t now) {
  Statement(db,
            "INSERT OR IGNORE INTO sign_days (player_id, period_start, day, kind, signed_at) VALUES (?, ?, ?, ?, ?)")
      .bind(playerId, periodStart, day, static_cast<int>(kind), now)
      .run();
  // An ignored insert changes no row, so the count is 1 only for a new one. It must be read before
  // another statement writes on this connection.
  return db.changes() == 1;
}

std::vector<int> claimedStages(Database& db, std::int64_t playerId, std::int64_t periodStart) {
  // There is no ORDER BY, so callers can't rely on the order of the stages.
  Statement query(db, "SELECT stage_day FROM sign_stage_claims WHERE player_id = ? AND period_start = ?");
  query.bind(playerId, periodStart);
  std::vector<int> stages;
  while (query.step()) stages.push_back(static_cast<int>(query.columnInt(0)));
  return stages;
}

bool recordStageClaim(Database& db, std::int64_t playerId, std::int64_t periodStart, int stageDay, std::int64_t now) {
  Statement(db,
            "INSERT OR IGNORE INTO sign_stage_claims (player_id, period_start, stage_day, claimed_at) VALUES (?, ?, ?, ?)")
      .bind(playerId, periodStart, stageDay, now)
      .run();
  return db.changes() == 1;
}

std::vector<MonthDay> monthDays(Database& db, std::int64_t playerId, const std::string& month) {
  Statement query(db, "SELECT day, made_up, claimed_at FROM month_check_ins WHERE player_id = ? AND month = ? ORDER BY day");
  query.bind(playerId, month);
  std::vector<MonthDay> days;
  while (query.step())
    days.push_back({static_cast<int>(query.columnInt(0)), query.columnInt(1) != 0, query.columnInt(2)});
  return days;
}

bool recordMonthDay(Database& db, std::int64_t playerId, const std::string& month, int day, bool madeUp,
                    std::int64_t now) {
  Statement(db,
            "INSERT OR IGNORE INTO month_check_ins (player_id, month, day, made_up, claimed_at) VALUES (?, ?, ?, ?, ?)")
      .bind(playerId, month, day, madeUp, now)
      .run();
  return db.changes() == 1;
}

std::optional<std::int64_t> lastMonthMakeUpAt(Database& db, std::int64_t playerId, const std::string& month) {
  Statement query(db, "SELECT MAX(claimed_at) FROM month_check_ins WHERE player_id = ? AND month = ? AND made_up = 1");
  query.bind(playerId, month);
  // MAX without GROUP BY yields one row even when nothing matches, with NULL in it. The null test
  // is therefore what detects a month without make-ups; without it the column would be read as a
  // time.
  if (!query.step() || query.isNull(0)) return std::nullopt;
  return query.columnInt(0);
}

// The streak length is in the key, so a month can grant 3 days and 7 days once each, but not 3
// days twice.
bool recordStreakGrant(Database& db, std::int64_t playerId, const std::string& month, int days, std::int64_t now) {
  Statement(db, "INSERT OR IGNORE INTO month_streak_grants (player_id, month, days, granted_at) VALUES (?, ?, ?, ?)")
      .bind(playerId, month, days, now)
      .run();
  return db.changes() == 1;
}

bool isStepClaimed(Database& db, std::int64_t playerId, const std::string& group, int stage, std::int64_t period) {
  Statement query(db,
                  "SELECT 1 FROM task_step_claims WHERE player_id = ? AND group_id = ? AND stage = ? AND period = ?");
  query.bind(playerId, group, stage, period);
  // The row's existence is the whole answer, so no column is read. This only informs; the result
  // of recordStepClaim decides whether a claim is new.
  return query.step();
}

bool recordStepClaim(Database& db, std::int64_t playerId, const std::string& group, int stage, std::int64_t period,
                     std::int64_t now) {
  Statement(db,
            "INSERT OR IGNORE INTO task_step_claims (player_id, group_id, stage, period, claimed_at) VALUES (?, ?, ?, ?, ?)")
      .bind(playerId, group, stage, period, now)
      .run();
  return db.changes() == 1;
}

}  // namespace server::checkinstore
