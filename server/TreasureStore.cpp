/*
 * Keeps three tables and derives the progress of both activities from them. recordChoice writes
 * one row per choice group, and piggyBank and the reading treasure count those rows over their own
 * time ranges, so no running counter can drift from the choices. buyPiggyBank and recordHalfClaim
 * report whether their write changed a row, and callers credit only after a true. createSchema has
 * to run before the other database functions.
 */
#include "server/TreasureStore.h"

#include <algorithm>

#include "server/Catalogue.h"
#include "server/Clock.h"

namespace server::treasurestore {

namespace {

proto::Reward reward(int type, int count) {
  proto::Reward out;
  out.set_reward_type(type);
  out.set_count(count);
  return out;
}

}  // namespace

// The primary keys carry the once-only rules, because the inserts below use OR IGNORE and count
// changed rows. A wider key would let the same choice or claim count twice. IF NOT EXISTS leaves a
// table that is already there as it is, so a column added here does not reach an existing
// database.
void createSchema(Database& db) {
  Statement(db,
            "CREATE TABLE IF NOT EXISTS treasure_choices ("
            " player_id INTEGER NOT NULL, book_id INTEGER NOT NULL, chapter_id INTEGER NOT NULL,"
            " group_id INTEGER NOT NULL, paid INTEGER NOT NULL, made_at INTEGER NOT NULL,"
            " PRIMARY KEY (player_id, book_id, chapter_id, group_id))")
      .run();
  // A null bought_at means the jar is still unsold.
  Statement(db,
            "CREATE TABLE IF NOT EXISTS piggy_banks ("
            " player_id INTEGER NOT NULL, stage INTEGER NOT NULL, started_at INTEGER NOT NULL, bought_at INTEGER,"
            " PRIMARY KEY (player_id, stage))")
      .run();
  Statement(db,
            "CREATE TABLE IF NOT EXISTS read_treasure_claims ("
            " player_id INTEGER NOT NULL, period INTEGER NOT NULL, stage INTEGER NOT NULL, vip INTEGER NOT NULL,"
            " claimed_at INTEGER NOT NULL, PRIMARY KEY (player_id, period, stage, vip))")
      .run();
}

// The chosen option is not part of the key: another option of the same group adds nothing. The
// first row also keeps its made_at, so reading a chapter again in a later week does not move the
// choice into that week.
bool recordChoice(Database& db, std::int64_t playerId, std::int64_t bookId, std::int64_t chapterId,
                  std::int64_t groupId, bool paid, std::int64_t now) {
  Statement insert(db,
                   "INSERT OR IGNORE INTO treasure_choices (player_id, book_id, chapter_id, group_id, paid, made_at)"
                   " VALUES (?, ?, ?, ?, ?, ?)");
  insert.bind(playerId, bookId, chapterId, groupId, paid ? 1 : 0, now);
  insert.run();
  return db.changes() > 0;
}

// Each comparison yields 0 or 1, so the sums count rows. SUM over no rows is NULL, which COALESCE
// turns into 0. The end is exclusive, so a choice on the border of two weeks counts in the later
// one only.
ChoiceCount choicesBetween(Database& db, std::int64_t playerId, std::int64_t from, std::int64_t until) {
  ChoiceCount count;
  Statement query(db,
                  "SELECT COALESCE(SUM(paid = 0), 0), COALESCE(SUM(paid <> 0), 0) FROM treasure_choices"
                  " WHERE player_id = ? AND made_at >= ? AND made_at < ?");
  query.bind(playerId, from, until);
  if (query.step()) count = {query.columnInt(0), query.columnInt(1)};
  return count;
}

// The row with the highest stage is the current jar. After the last jar is sold no new row
// follows, so that jar stays current with bought set.
PiggyBank piggyBank(Database& db, std::int64_t playerId, std::int64_t now) {
  PiggyBank jar;
  Statement query(db,
                  "SELECT stage, started_at, bought_at IS NOT NULL FROM piggy_banks WHERE player_id = ?"
                  " ORDER BY stage DESC LIMIT 1");
  query.bind(playerId);
  if (query.step()) {
    jar.stage = static_cast<int>(query.columnInt(0));
    jar.startedAt = query.columnInt(1);
    jar.bought = query.columnInt(2) != 0;
  } else {
    Statement(db, "INSERT INTO piggy_banks (player_id, stage, started_at) VALUES (?, 1, ?)").bind(playerId, now).run();
    jar.startedAt = now;
  }
  // The range excludes its end, so now + 1 takes in choices made in this very second.
  const ChoiceCount made = choicesBetween(db, playerId, jar.startedAt, now + 1);
  // 12 free and 3 paid choices save 12 * 2 + 3 * 10 = 54 diamonds; 60 free ones would save 120 and
  // are capped at 100. The cap is applied in 64 bits, before the cast to int.
  const std::int64_t saved = made.free * kPiggyFreeCount + made.paid * kPiggyPayCount;
  jar.progress = static_cast<int>(std::min<std::int64_t>(saved, kPiggyCapacity));
  return jar;
}

// The bought_at IS NULL condition lets one call only succeed per jar. The next jar starts at now +
// 1 because piggyBank counts the sold jar through now; starting at now would count that second's
// choices in both jars.
bool buyPiggyBank(Database& db, std::int64_t playerId, int stage, std::int64_t now) {
  Statement mark(db, "UPDATE piggy_banks SET bought_at = ? WHERE player_id = ? AND stage = ? AND bought_at IS NULL");
  mark.bind(now, playerId, stage);
  mark.run();
  if (db.changes() == 0) return false;
  // The next jar starts empty; after the last one there is none to fill.
  if (stage < kPiggyStages)
    Statement(db, "INSERT OR IGNORE INTO piggy_banks (player_id, stage, started_at) VALUES (?, ?, ?)")
        .bind(playerId, stage + 1, now + 1)
        .run();
  return true;
}

// progress_num carries the capacity; the diamonds saved so far go into cur_progress.
proto::SCGetSavingPotInfoResponse piggyBankInfo(const PiggyBank& jar) {
  proto::SCGetSavingPotInfoResponse info;
  info.set_cur_progress(jar.progress);
  info.set_bought_status(jar.bought);
  info.set_free_count(kPiggyFreeCount);
  info.set_pay_count(kPiggyPayCount);
  info.set_progress_num(kPiggyCapacity);
  info.set_stage_id(jar.stage);
  info.set_min_num(kPiggyMinimum);
  return info;
}

// The number and the text of a price must agree: stage 1 gives 99 + 100 = 199 beside US$1.99. A
// further stage needs its own entry in prices, which is indexed by stage. The alias must keep this
// form, as piggyBankRefusal compares it with the current jar's stage.
std::vector<proto::ProductInfo> piggyBankProducts() {
  std::vector<proto::ProductInfo> list;
  const char* prices[] = {"US$1.99", "US$2.99", "US$3.99"};
  for (int stage = 1; stage <= kPiggyStages; ++stage) {
    proto::ProductInfo info;
    info.set_product_id("quorvel.piggybank." + std::to_string(stage));
    info.set_price_num(99 + stage * 100);
    info.set_product_type(kPiggyBankProduct);
    info.set_product_num(kPiggyCapacity);
    info.set_price_num_desc(prices[stage - 1]);
    info.set_price_name("Piggy bank");
    info.set_alias("piggy_bank" + std::to_string(stage));
    info.set_i18n(proto::EN);
    list.push_back(std::move(info));
  }
  return list;
}

// Each row holds the need, the normal reward and the VIP reward; its position plus one is the
// stage id. Needs apply per stage and do not add up within the table, so all five boxes take 2 + 3
// + 4 + 6 + 8 = 23 choices. The list is built once, and callers may keep the reference.
const std::vector<Stage>& readTreasureStages() {
  static const std::vector<Stage> stages = {
      {2, reward(1002, 5), reward(1002, 10)},  {3, reward(1001, 30), reward(1002, 10)},
      {4, reward(1003, 1), reward(1003, 2)},   {6, reward(1002, 10), reward(1002, 20)},
      {8, reward(1002, 20), reward(1002, 40)},
  };
  return stages;
}

// Returns the first day of the week, not a week number: app days 14 to 20 all give 14. Claims are
// stored under this value, so changing the period length would detach them from their weeks.
std::int64_t readTreasurePeriod(std::int64_t appDay) {
  return ServerClock::floorDiv(appDay, kReadTreasurePeriodDays) * kReadTreasurePeriodDays;
}

// Spends the choices stage by stage. 7 choices fill stage 1 (2) and stage 2 (3), which leaves
// stage 3 with progress 2 of 4. The last stage is never passed: 30 choices leave 15 there, capped
// at its need of 8.
ReadingProgress readingProgressOf(std::int64_t choicesMade) {
  const std::vector<Stage>& stages = readTreasureStages();
  ReadingProgress out;
  std::int64_t left = std::max<std::int64_t>(choicesMade, 0);
  while (out.stage < static_cast<int>(stages.size()) && left >= stages[static_cast<std::size_t>(out.stage - 1)].need) {
    left -= stages[static_cast<std::size_t>(out.stage - 1)].need;
    ++out.stage;
  }
  out.progress = static_cast<int>(std::min<std::int64_t>(left, stages.back().need));
  return out;
}

bool stageComplete(const ReadingProgress& progress, int stage) {
  const std::vector<Stage>& stages = readTreasureStages();
  if (stage < 1 || stage > static_cast<int>(stages.size())) return false;
  if (stage < progress.stage) return true;
  return stage == progress.stage && progress.progress >= stages[static_cast<std::size_t>(stage - 1)].need;
}

// Index 0 is stage 1. Rows whose stage is not in the current list are skipped, which keeps the
// index in range.
std::vector<int> claimedHalves(Database& db, std::int64_t playerId, std::int64_t period) {
  std::vector<int> halves(readTreasureStages().size(), 0);
  Statement query(db, "SELECT stage, vip FROM read_treasure_claims WHERE player_id = ? AND period = ?");
  query.bind(playerId, period);
  while (query.step()) {
    const std::int64_t stage = query.columnInt(0);
    if (stage < 1 || stage > static_cast<std::int64_t>(halves.size())) continue;
    halves[static_cast<std::size_t>(stage - 1)] |= query.columnInt(1) != 0 ? 2 : 1;
  }
  return halves;
}

// The vip flag is part of the key, so the two halves of a box are separate rows and can be claimed
// in either order.
bool recordHalfClaim(Database& db, std::int64_t playerId, std::int64_t period, int stage, bool vip, std::int64_t now) {
  Statement insert(db,
                   "INSERT OR IGNORE INTO read_treasure_claims (player_id, period, stage, vip, claimed_at)"
                   " VALUES (?, ?, ?, ?, ?)");
  insert.bind(playerId, period, stage, vip ? 1 : 0, now);
  insert.run();
  return db.changes() > 0;
}

// An activity id already in the list is left alone, so an existing row wins and a second call adds
// nothing.
void addActivities(std::vector<proto::ActivityInfo>& list) {
  const auto add = [&](int id, int sort, const char* title, const char* description) {
    if (std::any_of(list.begin(), list.end(), [id](const proto::ActivityInfo& info) { return info.activity_id() == id; }))
      return;
    list.push_back(catalogue::activityRow(id, sort, title, description));
  };
  add(kPiggyBankActivity, 30, "Piggy bank", "Every choice saves diamonds in the jar.");
  add(kReadTreasureActivity, 31, "Reading treasure", "Make choices in stories to open the boxes.");
}

}  // namespace server::treasurestore
