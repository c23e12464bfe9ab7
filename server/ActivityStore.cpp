/*
 * Stores the claims, ticket cool-downs and diamond cards, and completes the activity list the
 * reader gets. decorate adjusts and adds rows from the same constants the handlers pay by, so the
 * offer and the payment agree. Claims are counters per player, activity and period, where the
 * caller chooses the period and checks the limit before addClaim. A cool-down or card is one row
 * per player, and a missing row means there is none.
 */
#include "server/ActivityStore.h"

#include "server/Catalogue.h"

#include <algorithm>
#include <atomic>
#include <string>

namespace server::activitystore {

namespace {

// The pointer leads into the list, so it is good only until the next push_back, which may move the
// rows. Null means the activity isn't listed.
proto::ActivityInfo* find(std::vector<proto::ActivityInfo>& list, int id) {
  for (auto& info : list)
    if (info.activity_id() == id) return &info;
  return nullptr;
}

// The event list's order; kinds without an entry stay out of it.
constexpr std::pair<int, int> kEventListOrder[] = {
    {10014, 1}, {10004, 2}, {10021, 3}, {10012, 4}, {10011, 5}, {10005, 6}, {10007, 7}, {10010, 8},
    {10006, 9}, {10008, 10}, {10013, 11}, {10019, 12}, {10020, 13}, {10015, 14}, {10016, 15}, {10017, 16},
};

// Atomic, so the switch can be set while another thread builds a list. It starts as on.
std::atomic<bool>& popUps() {
  static std::atomic<bool> on{true};
  return on;
}

}  // namespace

// Takes effect on lists decorated afterwards; rows already built keep their value.
void setPopUps(bool on) { popUps() = on; }

// Can run at each start, as existing tables are left alone. The three-part key on activity_claims
// is what addClaim's upsert relies on, and last_claim_day may be NULL for a card never claimed
// from.
void createSchema(Database& db) {
  Statement(db,
            "CREATE TABLE IF NOT EXISTS activity_claims ("
            " player_id INTEGER NOT NULL, activity_id INTEGER NOT NULL, period INTEGER NOT NULL,"
            " count INTEGER NOT NULL, last_at INTEGER NOT NULL, PRIMARY KEY (player_id, activity_id, period))")
      .run();
  Statement(db, "CREATE TABLE IF NOT EXISTS ticket_cool_downs (player_id INTEGER PRIMARY KEY, ends_at INTEGER NOT NULL)")
      .run();
  Statement(db,
            "CREATE TABLE IF NOT EXISTS diamond_cards (player_id INTEGER PRIMARY KEY, first_day INTEGER NOT NULL,"
            " last_day INTEGER NOT NULL, last_claim_day INTEGER)")
      .run();
}

// Rows are added only when the list lacks them, so an existing row keeps its own values and a
// second run adds no duplicates.
void decorate(std::vector<proto::ActivityInfo>& list) {
  // This row is changed but not created: without it in the list, the ticket settings are simply
  // left out. The condition text is replaced as a whole.
  if (proto::ActivityInfo* tickets = find(list, kAutoAddTicket)) {
    tickets->set_cool_down_time(kTicketCoolDownMinutes);
    tickets->set_cool_down_time_vip(kTicketCoolDownMinutesVip);
    tickets->set_extra_condition(R"({"ticket_limit":)" + std::to_string(kTicketLimit) + R"(,"ticket_limit_vip":)" +
                                 std::to_string(kTicketLimitVip) + R"(,"giftpackage_id":1})");
  }
  if (find(list, kDailyIdleReward) == nullptr) {
    proto::ActivityInfo idle = catalogue::activityRow(kDailyIdleReward, 20, "Daily reward", "Come back for stars.");
    idle.set_day_max_num(kIdleClaimsPerDay);
    idle.set_day_max_num_vip(kIdleClaimsPerDay);
    idle.set_cool_down_time(kIdleCoolDownMinutes);
    idle.set_cool_down_time_vip(kIdleCoolDownMinutesVip);
    idle.set_reward_star(kIdleStars);
    idle.set_reward_diamond_vip(kIdleDiamondsVip);
    idle.set_reward_star_video(kIdleVideoStars);
    idle.set_reward_diamond_video_vip(kIdleVideoDiamondsVip);
    // With the switch off, the row stays in the list and can still be claimed; only its pop-up
    // value becomes 0.
    idle.set_popup(popUps() ? 1 : 0);
    list.push_back(idle);
  }
  if (find(list, kDailyLoginReward) == nullptr) {
    proto::ActivityInfo login = catalogue::activityRow(kDailyLoginReward, 21, "Login reward", "Stars for every day you read.");
    login.set_reward_star(kLoginStars);
    login.set_reward_star_vip(kLoginStarsVip);
    login.set_popup(popUps() ? 2 : 0);
    list.push_back(login);
  }
  if (find(list, kDiamondCard) == nullptr) {
    proto::ActivityInfo card = catalogue::activityRow(kDiamondCard, 22, "Diamond card", "Diamonds every day for a month.");
    card.set_reward_diamond(kDiamondCardDaily);
    // The maximum is the initial amount plus one daily amount for each day of the card, so it
    // counts a player who misses no day.
    card.set_extra_reward(R"({"initial_diamonds":)" + std::to_string(kDiamondCardInitial) +
                          R"(,"month_max_diamonds":)" +
                          std::to_string(kDiamondCardInitial + kDiamondCardDaily * kDiamondCardDays) + "}");
    list.push_back(card);
  }
  if (find(list, kCheckInEveryMonth) == nullptr) {
    // The month of check-ins has its own calendar (v1/sign/month_*); the list only switches it on.
    // It is not offered by the home pop-ups.
    list.push_back(catalogue::activityRow(kCheckInEveryMonth, 23, "Monthly check-in", "A reward for every day of the month."));
  }
  // The events that have screens of their own, with their data behind their own paths (the
  // seven-day sign-in under v1/sign/, the wheel's draws, the invitations under v1/invite/). They
  // are listed for every player, so the event list leads to each; none of them asks for a pop-up.
  const struct {
    int id;
    int sort;
    const char* title;
    const char* description;
  } ownScreens[] = {
      {kContinuousSignIn, 24, "Login rewards", "Sign in seven days in a row for rewards."},
      {kFortuneWheel, 25, "Fortune wheel", "Spin the wheel for diamonds and more."},
      {kInviteFriends, 26, "Invite friends", "Invite friends and both of you get diamonds."},
  };
  for (const auto& screen : ownScreens)
    if (find(list, screen.id) == nullptr)
      list.push_back(catalogue::activityRow(screen.id, screen.sort, screen.title, screen.description));
  // Runs last so that the rows added above get their place too. An activity absent from the order
  // table gets group 0 and its sort value is left alone.
  for (auto& info : list) {
    const auto* row = std::find_if(std::begin(kEventListOrder), std::end(kEventListOrder),
                                   [&](const auto& entry) { return entry.first == info.activity_id(); });
    info.set_group_name(row != std::end(kEventListOrder) ? 1 : 0);
    if (row != std::end(kEventListOrder)) info.set_group_sort(row->second);
  }
}

// Describes the card as something to buy. Its product type is what grantActivityProduct
// recognises, so the two must stay the same.
proto::ProductInfo diamondCardProduct() {
  proto::ProductInfo info;
  info.set_product_id(kDiamondCardProductId);
  // Prices are in cents and repeated as text below, so both forms have to change together: 499 and
  // US$4.99.
  info.set_price_num(499);
  info.set_product_type(kDiamondCardProduct);
  info.set_product_num(1);
  info.set_origin_price_num(999);
  info.set_origin_price_num_desc("US$9.99");
  info.set_price_num_desc("US$4.99");
  info.set_price_name("Diamond card");
  info.set_alias(kDiamondCardAlias);
  info.set_date_num(kDiamondCardDays);
  info.set_i18n(proto::EN);
  return info;
}

// No row gives an empty Claims, so a new day needs no reset: its period just has no row yet.
Claims claims(Database& db, std::int64_t playerId, int activityId, std::int64_t period) {
  Statement query(db, "SELECT count, last_at FROM activity_claims WHERE player_id = ? AND activity_id = ? AND period = ?");
  query.bind(playerId, activityId, period);
  if (!query.step()) return {};
  return {query.columnInt(0), query.columnInt(1)};
}

// The first claim inserts a count of 1, later ones in the same period add 1 and move last_at. No
// limit is enforced here, so callers check claims first.
void addClaim(Database& db, std::int64_t playerId, int activityId, std::int64_t period, std::int64_t now) {
  Statement(db,
            "INSERT INTO activity_claims (player_id, activity_id, period, count, last_at) VALUES (?, ?, ?, 1, ?)"
            " ON CONFLICT (player_id, activity_id, period) DO UPDATE SET count = count + 1, last_at = excluded.last_at")
      .bind(playerId, activityId, period, now)
      .run();
}

std::optional<std::int64_t> ticketCoolDownEnd(Database& db, std::int64_t playerId) {
  Statement query(db, "SELECT ends_at FROM ticket_cool_downs WHERE player_id = ?");
  query.bind(playerId);
  if (!query.step()) return std::nullopt;
  return query.columnInt(0);
}

// An empty end deletes the row rather than storing a marker, which keeps "stands still" and "ended
// in the past" apart.
void setTicketCoolDownEnd(Database& db, std::int64_t playerId, std::optional<std::int64_t> end) {
  if (!end) {
    Statement(db, "DELETE FROM ticket_cool_downs WHERE player_id = ?").bind(playerId).run();
    return;
  }
  Statement(db,
            "INSERT INTO ticket_cool_downs (player_id, ends_at) VALUES (?, ?)"
            " ON CONFLICT (player_id) DO UPDATE SET ends_at = excluded.ends_at")
      .bind(playerId, *end)
      .run();
}

std::optional<DiamondCard> diamondCard(Database& db, std::int64_t playerId) {
  Statement query(db, "SELECT first_day, last_day, last_claim_day FROM diamond_cards WHERE player_id = ?");
  query.bind(playerId);
  if (!query.step()) return std::nullopt;
  return DiamondCard{query.columnInt(0), query.columnInt(1), query.columnOptional(2)};
}

// Gives a new card or lengthens one that still runs. The caller passes the player's app day, the
// same count of days that claims use.
void grantDiamondCard(Database& db, std::int64_t playerId, std::int64_t today) {
  const std::optional<DiamondCard> held = diamondCard(db, playerId);
  // A card whose last day is today still runs, so buying then loses nothing. With a length of 30,
  // a card ending on day 129 is extended to 159, and a claim already made today still counts.
  if (held && held->lastDay >= today) {
    Statement(db, "UPDATE diamond_cards SET last_day = last_day + ? WHERE player_id = ?")
        .bind(std::int64_t{kDiamondCardDays}, playerId)
        .run();
    return;
  }
  // An expired card's row is reused with new days. Its last_claim_day stays, which does no harm:
  // it lies no later than the old last day, so it is before today.
  Statement(db,
            "INSERT INTO diamond_cards (player_id, first_day, last_day, last_claim_day) VALUES (?, ?, ?, NULL)"
            " ON CONFLICT (player_id) DO UPDATE SET first_day = excluded.first_day, last_day = excluded.last_day")
      .bind(playerId, today, today + kDiamondCardDays - 1)
      .run();
}

// Marks today as claimed and pays nothing itself; the caller credits the diamonds on true. Days
// that were missed are not made up.
bool claimDiamondCard(Database& db, std::int64_t playerId, std::int64_t today) {
  // Test and write are one statement, so two requests can't both find today open. The row changes
  // only if today lies within the card and is later than the last claim; a day that steps back
  // after a change of UTC offset is refused too.
  Statement(db,
            "UPDATE diamond_cards SET last_claim_day = ? WHERE player_id = ? AND first_day <= ? AND last_day >= ?"
            " AND (last_claim_day IS NULL OR last_claim_day < ?)")
      .bind(today, playerId, today, today, today)
      .run();
  return db.changes() == 1;
}

}  // namespace server::activitystore
