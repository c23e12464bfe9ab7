/*
 * Keeps two SQL tables: the videos that were started and the confirmed rewards, each reward usable
 * once. A video goes in through startImpression and is closed by completeImpression; its
 * confirmation then enters through recordReward and waits for consumeReward. Each of these
 * once-only steps is a conditional write followed by SELECT changes(), so no other write may run
 * on the same connection between the two statements.
 */
#include "server/AdsStore.h"

namespace server::adsstore {

namespace {
constexpr const char* kChapterEndPlacement = "ChapterEnd";
}

// IF NOT EXISTS leaves an existing table as it is, so a column added here does not reach a
// database that already has the table.
void createSchema(Database& db) {
  Statement(db,
            "CREATE TABLE IF NOT EXISTS ad_reward_events ("
            " event_id TEXT PRIMARY KEY, player_id INTEGER NOT NULL, placement TEXT NOT NULL,"
            " confirmed_at INTEGER NOT NULL, used_at INTEGER)")
      .run();
  Statement(db,
            "CREATE TABLE IF NOT EXISTS ad_impressions ("
            " impression_id TEXT PRIMARY KEY, player_id INTEGER NOT NULL, placement TEXT NOT NULL,"
            " started_ms INTEGER NOT NULL, length_ms INTEGER NOT NULL, rewarded INTEGER NOT NULL DEFAULT 0)")
      .run();
}

void startImpression(Database& db, const Impression& impression) {
  Statement(db,
            "INSERT INTO ad_impressions (impression_id, player_id, placement, started_ms, length_ms) VALUES (?, ?, ?, ?, ?)")
      .bind(impression.id, impression.playerId, impression.placement, impression.startedMs, impression.lengthMs)
      .run();
}

std::optional<Impression> impression(Database& db, const std::string& id) {
  Statement query(db, "SELECT player_id, placement, started_ms, length_ms FROM ad_impressions WHERE impression_id = ?");
  query.bind(id);
  if (!query.step()) return std::nullopt;
  return Impression{id, query.columnInt(0), query.columnText(1), query.columnInt(2), query.columnInt(3)};
}

// The rewarded = 0 condition lets the first call change one row and a repeat none. An unknown id
// also changes none and gives false.
bool completeImpression(Database& db, const std::string& id) {
  Statement(db, "UPDATE ad_impressions SET rewarded = 1 WHERE impression_id = ? AND rewarded = 0").bind(id).run();
  Statement changed(db, "SELECT changes()");
  return changed.step() && changed.columnInt(0) == 1;
}

// Finished videos go too. Their event ids stay in ad_reward_events, so a late repeat is still
// recognised there.
void forgetImpressions(Database& db, std::int64_t startedBeforeMs) {
  Statement(db, "DELETE FROM ad_impressions WHERE started_ms < ?").bind(startedBeforeMs).run();
}

// A repeated event id hits the primary key and is ignored. The first row keeps its used_at, so a
// replay cannot make a spent reward usable again.
Recorded recordReward(Database& db, const RewardEvent& event, std::int64_t now) {
  Statement(db,
            "INSERT OR IGNORE INTO ad_reward_events (event_id, player_id, placement, confirmed_at) VALUES (?, ?, ?, ?)")
      .bind(event.eventId, event.playerId, event.placement, now)
      .run();
  Statement changed(db, "SELECT changes()");
  return changed.step() && changed.columnInt(0) == 1 ? Recorded::Ok : Recorded::Replayed;
}

bool consumeReward(Database& db, std::int64_t playerId, Claim claim, std::int64_t now) {
  const char* sql = claim == Claim::ChapterEnd
                        ? "SELECT event_id FROM ad_reward_events WHERE player_id = ? AND used_at IS NULL"
                          " AND confirmed_at >= ? AND placement = ? ORDER BY confirmed_at, event_id LIMIT 1"
                        : "SELECT event_id FROM ad_reward_events WHERE player_id = ? AND used_at IS NULL"
                          " AND confirmed_at >= ? AND placement <> ? ORDER BY confirmed_at, event_id LIMIT 1";
  Statement query(db, sql);
  // The age limit is inclusive: with now = 10000 a confirmation from 6400 still counts, one from
  // 6399 does not.
  query.bind(playerId, now - kRewardValidSeconds, kChapterEndPlacement);
  if (!query.step()) return false;
  const std::string eventId = query.columnText(0);
  Statement(db, "UPDATE ad_reward_events SET used_at = ? WHERE event_id = ? AND used_at IS NULL").bind(now, eventId).run();
  Statement changed(db, "SELECT changes()");
  return changed.step() && changed.columnInt(0) == 1;
}

// Expired confirmations are counted as well, so the number can be higher than what consumeReward
// would still accept.
std::int64_t unusedRewards(Database& db, std::int64_t playerId) {
  Statement query(db, "SELECT COUNT(*) FROM ad_reward_events WHERE player_id = ? AND used_at IS NULL");
  query.bind(playerId);
  return query.step() ? query.columnInt(0) : 0;
}

}  // namespace server::adsstore
