/*
 * Works out what a player has achieved from recorded facts and keeps small tables of what was
 * claimed, announced and put on show. A fixed table of groups holds the targets; countFor picks a
 * counting rule by group id and queries the database afresh on each call, so no progress is stored
 * here. owns and owned compare that count with the level targets, while claim, announce and
 * setShowcase write rows without checking that a level is reached, which is left to their caller.
 * One number names a level: group id times 100 plus level.
 */
#include "server/AchievementStore.h"

#include <algorithm>

namespace server::achievementstore {

namespace {

constexpr int kDiamond = 1002;

// Where a group's count comes from.
enum class Source { TaskSum, TaskBestDay, TaskDays, TaskWeeks, ReportCount, ReportDays, ReadingHalfHours, Nothing };

// The rule for counting one group. The Task sources use taskType, the Report and Reading sources
// use event, and the field a source doesn't need keeps a neutral value.
struct Counting {
  Source source = Source::Nothing;
  int taskType = 0;
  const char* event = "";
  // A second kind of task fact that a sum counts too (0: none).
  int alsoTaskType = 0;
};

// Ties each group id to its rule, so a group added to groups() needs a case here too. Without one
// it falls to Nothing, counts 0 and its levels stay out of reach.
Counting countingOf(int groupId) {
  switch (groupId) {
    case 1: return {Source::TaskSum, 6, "", 12};       // outfits changed and rewarded ads watched on the event page
    case 2: return {Source::TaskBestDay, 3, ""};       // chapters finished in one day
    case 3: return {Source::TaskSum, 4, ""};           // books finished
    case 4: return {Source::ReportDays, 0, "reading_night"};  // nights read after midnight
    case 5: return {Source::ReportDays, 0, "reading_early"};  // mornings read before seven
    case 6: return {Source::TaskWeeks, 2, ""};         // weeks of reading days
    case 7: return {Source::TaskSum, 10, ""};          // comments written
    case 8: return {Source::ReportCount, 0, "sharing"};
    case 9: return {Source::TaskDays, 1, ""};          // days signed in
    case 10: return {Source::TaskSum, 5, ""};          // paid choices
    case 11: return {Source::ReadingHalfHours, 0, "reading"};
    case 12: return {Source::TaskSum, 3, ""};          // chapters finished
    default: return {};
  }
}

// Builds a group of three levels that pay 5, 10 and 20 of the same coin. The targets should rise
// from t1 to t3, as owned lists levels in this order.
Group make(int id, const char* name, std::int64_t t1, std::int64_t t2, std::int64_t t3) {
  return {id, name, {{1, t1, kDiamond, 5}, {2, t2, kDiamond, 10}, {3, t3, kDiamond, 20}}};
}

// Runs a query that yields one number. SUM and MAX over no rows still return a row, but with NULL
// in it, so the null test is what turns "nothing recorded" into 0.
std::int64_t single(Database& db, const char* sql, std::int64_t playerId, std::int64_t key) {
  Statement query(db, sql);
  query.bind(playerId, key);
  return query.step() && !query.isNull(0) ? query.columnInt(0) : 0;
}

// The same as single for facts keyed by an event name instead of a number.
std::int64_t singleText(Database& db, const char* sql, std::int64_t playerId, std::string_view key) {
  Statement query(db, sql);
  query.bind(playerId, key);
  return query.step() && !query.isNull(0) ? query.columnInt(0) : 0;
}

}  // namespace

const std::vector<Group>& groups() {
  // Built once on first use and never changed afterwards, which lets findGroup hand out pointers
  // into it.
  static const std::vector<Group> table = {
      make(1, "Technocrat", 1, 5, 20),      make(2, "Marathoner", 2, 5, 10),
      make(3, "Story master", 1, 3, 10),    make(4, "Nightingale", 1, 5, 20),
      make(5, "Early bird", 1, 5, 20),      make(6, "Weekly warrior", 1, 4, 12),
      make(7, "Chatterbox", 1, 10, 50),     make(8, "Influencer", 1, 5, 20),
      make(9, "Loyal reader", 3, 7, 30),    make(10, "Investor", 1, 5, 20),
      make(11, "Half-hour hero", 1, 5, 20), make(12, "Baby steps", 1, 3, 10),
  };
  return table;
}

// Returns null for an unknown id. The pointer refers to the static table, so the caller doesn't
// own it and it stays valid while the program runs.
const Group* findGroup(int groupId) {
  const auto& all = groups();
  const auto it = std::find_if(all.begin(), all.end(), [groupId](const Group& g) { return g.id == groupId; });
  return it == all.end() ? nullptr : &*it;
}

void createSchema(Database& db) {
  Statement(db,
            "CREATE TABLE IF NOT EXISTS achievement_claims ("
            " player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,"
            " achieve_id INTEGER NOT NULL, claimed_at INTEGER NOT NULL, PRIMARY KEY (player_id, achieve_id))")
      .run();
  // Same shape as the claims table but kept apart, since a level can be announced long before its
  // reward is claimed. In both, the primary key is what lets claim and announce detect a repeat.
  Statement(db,
            "CREATE TABLE IF NOT EXISTS achievement_announcements ("
            " player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,"
            " achieve_id INTEGER NOT NULL, announced_at INTEGER NOT NULL, PRIMARY KEY (player_id, achieve_id))")
      .run();
  Statement(db,
            "CREATE TABLE IF NOT EXISTS achievement_showcase ("
            " player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,"
            " slot INTEGER NOT NULL, achieve_id INTEGER NOT NULL, PRIMARY KEY (player_id, slot))")
      .run();
}

// Takes the id apart again: 1203 gives group 12 and level 3. An id such as 1200 finds its group
// but no level 0, and so is not owned.
bool owns(Database& db, std::int64_t playerId, int achievementId) {
  if (achievementId <= 0) return false;
  const Group* group = findGroup(achievementId / 100);
  if (group == nullptr) return false;
  const auto level = std::find_if(group->levels.begin(), group->levels.end(),
                                  [&](const Level& l) { return l.level == achievementId % 100; });
  // The level test comes first, so the end iterator is never read and no query runs for an unknown
  // level.
  return level != group->levels.end() && countFor(db, playerId, *group) >= level->target;
}

std::vector<int> owned(Database& db, std::int64_t playerId) {
  std::vector<int> ids;
  for (const Group& group : groups()) {
    // Counted once per group and compared with its three targets. For group 12 with 4 chapters,
    // targets 1 and 3 are reached and 10 is not, which gives 1201 and 1202.
    const std::int64_t count = countFor(db, playerId, group);
    for (const Level& level : group.levels)
      if (count >= level.target) ids.push_back(achievementId(group.id, level.level));
  }
  return ids;
}

void setShowcase(Database& db, std::int64_t playerId, const std::vector<int>& achievementIds) {
  // The old rows go first; otherwise the inserts would collide on (player_id, slot), and a shorter
  // list would leave old slots behind.
  Statement(db, "DELETE FROM achievement_showcase WHERE player_id = ?").bind(playerId).run();
  // Slots are numbered by position in the list. A free slot's -1 is stored like an id, so {101,
  // -1, 305} comes back from showcase with the gap in its place.
  std::int64_t slot = 0;
  for (const int id : achievementIds) {
    Statement(db, "INSERT INTO achievement_showcase (player_id, slot, achieve_id) VALUES (?, ?, ?)")
        .bind(playerId, slot++, static_cast<std::int64_t>(id))
        .run();
  }
}

// Gives an empty list, not a list of free slots, for a player who has never saved a showcase.
std::vector<int> showcase(Database& db, std::int64_t playerId) {
  Statement query(db, "SELECT achieve_id FROM achievement_showcase WHERE player_id = ? ORDER BY slot");
  query.bind(playerId);
  std::vector<int> ids;
  while (query.step()) ids.push_back(static_cast<int>(query.columnInt(0)));
  return ids;
}

// Turns the group's rule into one number, 0 when nothing is recorded. The divisions drop the
// remainder, so a part of a week or half hour doesn't count yet.
std::int64_t countFor(Database& db, std::int64_t playerId, const Group& group) {
  const Counting c = countingOf(group.id);
  switch (c.source) {
    case Source::TaskSum:
      return single(db, "SELECT SUM(total) FROM task_records WHERE player_id = ? AND task_type = ?", playerId,
                    c.taskType) +
             (c.alsoTaskType == 0
                  ? 0
                  : single(db, "SELECT SUM(total) FROM task_records WHERE player_id = ? AND task_type = ?", playerId,
                           c.alsoTaskType));
    case Source::TaskBestDay:
      return single(db, "SELECT MAX(total) FROM task_records WHERE player_id = ? AND task_type = ?", playerId,
                    c.taskType);
    case Source::TaskDays:
      return single(db, "SELECT COUNT(*) FROM task_records WHERE player_id = ? AND task_type = ? AND total > 0",
                    playerId, c.taskType);
    // Counts rows with progress and divides by 7; the days need not be consecutive or fall in one
    // calendar week. 13 such rows give 1, 14 give 2.
    case Source::TaskWeeks:
      return single(db, "SELECT COUNT(*) FROM task_records WHERE player_id = ? AND task_type = ? AND total > 0",
                    playerId, c.taskType) /
             7;
    case Source::ReportCount:
      return singleText(db, "SELECT SUM(reports) FROM achievement_reports WHERE player_id = ? AND event = ?",
                        playerId, c.event);
    case Source::ReportDays:
      return singleText(db, "SELECT COUNT(*) FROM achievement_reports WHERE player_id = ? AND event = ? AND reports > 0",
                        playerId, c.event);
    // The division applies to the total over all rows, so short sessions add up: 5399 gives 2 and
    // 5400 gives 3.
    case Source::ReadingHalfHours:
      return singleText(db, "SELECT SUM(total) FROM achievement_reports WHERE player_id = ? AND event = ?",
                        playerId, c.event) /
             1800;
    case Source::Nothing:
      break;
  }
  return 0;
}

bool claimed(Database& db, std::int64_t playerId, int achievementId) {
  Statement query(db, "SELECT 1 FROM achievement_claims WHERE player_id = ? AND achieve_id = ?");
  query.bind(playerId, achievementId);
  return query.step();
}

// The insert does the check and the write in one step: the primary key makes a second claim a
// no-op. The caller credits the reward only on true.
bool claim(Database& db, std::int64_t playerId, int achievementId, std::int64_t now) {
  Statement(db, "INSERT OR IGNORE INTO achievement_claims (player_id, achieve_id, claimed_at) VALUES (?, ?, ?)")
      .bind(playerId, achievementId, now)
      .run();
  // changes() reports on the latest write, so no other statement may come between the insert and
  // this line.
  return db.changes() == 1;
}

// Works like claim, on its own table, so announcing a level never uses up its reward.
bool announce(Database& db, std::int64_t playerId, int achievementId, std::int64_t now) {
  Statement(db,
            "INSERT OR IGNORE INTO achievement_announcements (player_id, achieve_id, announced_at) VALUES (?, ?, ?)")
      .bind(playerId, achievementId, now)
      .run();
  return db.changes() == 1;
}

}  // namespace server::achievementstore
