/*
 * Decides and pays the daily activities for a player. setDailyActivity takes a reported step,
 * works out the player's own day and passes it to the function for that activity, which checks its
 * limit, records the claim and credits the balance. fillDailyActivityStatus shows the same state
 * to the reader from the same claim rows, with 1 as the status of a finished activity. Free
 * tickets hang on one stored cool-down end, which grants, videos and spending move and which is
 * absent while the wait stands still. The diamond card and the video bonus have entry points of
 * their own that receive the player already loaded.
 */
#include "server/ActivityHandlers.h"

#include "server/AdsStore.h"

#include "server/ActivityStore.h"
#include "server/Catalogue.h"
#include "server/Clock.h"
#include "server/HandlerReplies.h"
#include "server/Store.h"
#include "server/TreasureHandlers.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <string>

namespace server::handlers {

namespace {

namespace as = activitystore;

// "2026-12-28 10:00:00+00:00": a date and a time with a space, as the activity rows carry them.
std::string spacedTime(std::int64_t epochSeconds) {
  // The ISO text has its T at index 10, right after the ten characters of the date; the length
  // test keeps a shorter text from being written past its end.
  std::string text = formatIsoUtc(epochSeconds);
  if (text.size() > 10) text[10] = ' ';
  return text;
}

// VIP status is read at the moment of the call. A change of status therefore affects the next
// cool-down, while one already running keeps its stored end.
std::int64_t ticketCoolDownSeconds(const store::Player& player, std::int64_t now) {
  return std::int64_t{60} * (player.isVip(now) ? as::kTicketCoolDownMinutesVip : as::kTicketCoolDownMinutes);
}
std::int64_t ticketLimit(const store::Player& player, std::int64_t now) {
  return player.isVip(now) ? as::kTicketLimitVip : as::kTicketLimit;
}
std::int64_t idleCoolDownSeconds(const store::Player& player, std::int64_t now) {
  return std::int64_t{60} * (player.isVip(now) ? as::kIdleCoolDownMinutesVip : as::kIdleCoolDownMinutes);
}

// The cool-down end of a player below the limit, started now when it stood still; none at the limit.
std::optional<std::int64_t> runningTicketCoolDown(RequestContext& ctx, const store::Player& player) {
  // At the limit the stored end is removed. If it stayed, an old end would already be due when the
  // player next spends tickets, and a free ticket would follow at once.
  if (player.tickets >= ticketLimit(player, ctx.now)) {
    as::setTicketCoolDownEnd(ctx.db, player.id, std::nullopt);
    return std::nullopt;
  }
  // This function writes as well as reads: asking for the end of a wait that stands still starts
  // it.
  std::optional<std::int64_t> end = as::ticketCoolDownEnd(ctx.db, player.id);
  if (!end) {
    end = ctx.now + ticketCoolDownSeconds(player, ctx.now);
    as::setTicketCoolDownEnd(ctx.db, player.id, end);
  }
  return end;
}

// Pays one free ticket when the cool-down has ended. If none was running, the call itself starts
// one, so that request is normally told to wait.
int grantTicket(RequestContext& ctx, const store::Player& player, proto::SCSetActivityResponse& response) {
  const std::optional<std::int64_t> end = runningTicketCoolDown(ctx, player);
  if (!end) return fail(ctx, proto::INELIGIBLE_GET_REWARD, "the tickets are at their limit");
  // The slack accepts a request that comes slightly early, so small clock differences with the
  // reader don't lead to a refusal.
  if (*end > ctx.now + as::kGrantSlackSeconds) {
    return fail(ctx, proto::REPEAT_INVALID_ERROR, "the next free ticket is not due yet");
  }
  // player was loaded before this credit and doesn't change with it, which is why the limit test
  // below adds 1. With an end at 1000, a cool-down of 600 and now at 2200, the calls move the end
  // to 1600, 2200 and 2800, paying three tickets if the limit allows.
  if (!store::addBalance(ctx.db, player.id, catalogue::kTicket, 1)) return proto::PARAM_ERROR;
  // The next cool-down runs on from the end of this one, so a reader away for a while gets one
  // ticket after another until it catches up with now.
  if (player.tickets + 1 < ticketLimit(player, ctx.now))
    as::setTicketCoolDownEnd(ctx.db, player.id, *end + ticketCoolDownSeconds(player, ctx.now));
  else
    as::setTicketCoolDownEnd(ctx.db, player.id, std::nullopt);
  // The reply carries the amount gained, not the new total.
  response.mutable_balance()->set_reward_ticket(1);
  return proto::OK;
}

// Pays the idle reward up to the daily number of claims, with a cool-down between them. VIP
// players get diamonds, others stars.
int claimIdle(RequestContext& ctx, const store::Player& player,
              std::int64_t day, proto::SCSetActivityResponse& response) {
  const as::Claims today = as::claims(ctx.db, player.id, as::kDailyIdleReward, day);
  if (today.count >= as::kIdleClaimsPerDay) {
    return fail(ctx, proto::INELIGIBLE_GET_REWARD, "no more daily rewards today");
  }
  // The cool-down applies only between claims of one day. After the day changes the count is 0, so
  // the first claim is open at once, however late yesterday's last one was.
  if (today.count > 0 && ctx.now - today.lastAt < idleCoolDownSeconds(player, ctx.now)) {
    return fail(ctx, proto::REPEAT_INVALID_ERROR, "the next daily reward is not due yet");
  }
  as::addClaim(ctx.db, player.id, as::kDailyIdleReward, day, ctx.now);
  const bool vip = player.isVip(ctx.now);
  const int type = vip ? catalogue::kDiamond : catalogue::kStar;
  const int amount = vip ? as::kIdleDiamondsVip : as::kIdleStars;
  if (!store::addBalance(ctx.db, player.id, type, amount)) return proto::PARAM_ERROR;
  if (vip) response.mutable_balance()->set_reward_diamond(amount);
  else response.mutable_balance()->set_reward_star(amount);
  return proto::OK;
}

// One claim per app day, with no cool-down: any row for the day means it was paid.
int claimLogin(RequestContext& ctx, const store::Player& player,
               std::int64_t day, proto::SCSetActivityResponse& response) {
  if (as::claims(ctx.db, player.id, as::kDailyLoginReward, day).count > 0) {
    return fail(ctx, proto::REPEAT_INVALID_ERROR, "today's login reward was claimed");
  }
  as::addClaim(ctx.db, player.id, as::kDailyLoginReward, day, ctx.now);
  const int stars = player.isVip(ctx.now) ? as::kLoginStarsVip : as::kLoginStars;
  if (!store::addBalance(ctx.db, player.id, catalogue::kStar, stars)) return proto::PARAM_ERROR;
  response.mutable_balance()->set_reward_star(stars);
  return proto::OK;
}

// Pays the gift for signing in, once per player. The amounts come from the catalogue row, so the
// gift shown and the gift paid agree.
int claimWelcome(RequestContext& ctx, const store::Player& player, proto::SCSetActivityResponse& response) {
  if (!player.firebaseId) return fail(ctx, proto::INELIGIBLE_GET_REWARD, "sign in first");
  // Period 0 takes the place of a day, so the claim row never goes out of date and the gift can't
  // be had again tomorrow.
  if (as::claims(ctx.db, player.id, as::kFirstRegister, 0).count > 0) {
    return fail(ctx, proto::REPEAT_INVALID_ERROR, "the welcome gift was claimed");
  }
  // welcome points into this vector, so the copy has to live until the amounts have been read for
  // the last time.
  std::vector<proto::ActivityInfo> list = catalogue::activities();
  const proto::ActivityInfo* welcome = nullptr;
  for (const auto& info : list)
    if (info.activity_id() == as::kFirstRegister) welcome = &info;
  if (welcome == nullptr) return proto::PARAM_ERROR;
  as::addClaim(ctx.db, player.id, as::kFirstRegister, 0, ctx.now);
  // The three credits run in order and stop at the first that fails; the reply is filled only once
  // they have all succeeded.
  if (!store::addBalance(ctx.db, player.id, catalogue::kStar, welcome->reward_star()) ||
      !store::addBalance(ctx.db, player.id, catalogue::kDiamond, welcome->reward_diamond()) ||
      !store::addBalance(ctx.db, player.id, catalogue::kTicket, welcome->reward_ticket()))
    return proto::PARAM_ERROR;
  auto* balance = response.mutable_balance();
  balance->set_reward_star(welcome->reward_star());
  balance->set_reward_diamond(welcome->reward_diamond());
  balance->set_reward_ticket(welcome->reward_ticket());
  return proto::OK;
}

// The out-of-tickets videos (activity 10003): how many a day and how many minutes each takes
// off the wait for the next free ticket, as the catalogue offers them.
struct TicketVideos {
  std::int64_t perDay = 0;
  std::int64_t minutes = 0;
};
TicketVideos ticketVideos(const store::Player& player, std::int64_t now) {
  // Both values start at 0. If the catalogue has no such activity, perDay stays 0 and
  // watchTicketVideo refuses each request.
  TicketVideos videos;
  for (const proto::ActivityInfo& info : catalogue::activities()) {
    if (info.activity_id() != catalogue::kActivityTicketWatchAd) continue;
    videos.perDay = player.isVip(now) ? info.day_max_num_vip() : info.day_max_num();
    // With exceptions switched off, bad JSON gives a value that is not an object, so the minutes
    // stay 0. A negative number is raised to 0 too, as it would otherwise lengthen the wait.
    const nlohmann::json extra = nlohmann::json::parse(info.extra_condition(), nullptr, false);
    if (extra.is_object() && extra.contains("reduce_cd_time") && extra["reduce_cd_time"].is_number_integer())
      videos.minutes = std::max<std::int64_t>(0, extra["reduce_cd_time"].get<std::int64_t>());
  }
  return videos;
}

// Shortens the wait for the next free ticket and credits none itself; the ticket comes through
// grantTicket once the end is reached. With 1800 seconds left, a video worth 20 minutes leaves
// 600, and one worth 40 leaves 0.
int watchTicketVideo(RequestContext& ctx, const store::Player& player, std::int64_t day) {
  const TicketVideos videos = ticketVideos(player, ctx.now);
  // The daily limit is tested before the watched video is consumed, so a refusal here doesn't use
  // the video up.
  if (as::claims(ctx.db, player.id, catalogue::kActivityTicketWatchAd, day).count >= videos.perDay) {
    return fail(ctx, proto::INELIGIBLE_GET_REWARD, "no more ticket videos today");
  }
  // Paid only for a video the ad network confirmed as watched, once.
  if (!adsstore::consumeReward(ctx.db, player.id, adsstore::Claim::Other, ctx.now)) {
    return fail(ctx, proto::INELIGIBLE_GET_REWARD, "no watched video to pay for");
  }
  as::addClaim(ctx.db, player.id, catalogue::kActivityTicketWatchAd, day, ctx.now);
  // The running wait for the next free ticket gets shorter, never past now.
  if (const std::optional<std::int64_t> end = runningTicketCoolDown(ctx, player))
    as::setTicketCoolDownEnd(ctx.db, player.id, std::max(ctx.now, *end - videos.minutes * 60));
  return proto::OK;
}

}  // namespace

std::optional<int> setDailyActivity(RequestContext& ctx, const proto::CSSetActivityRequest& request,
                                    proto::SCSetActivityResponse& response) {
  // No value means "not one of ours" and lets the caller try elsewhere, unlike an error code,
  // which is a final answer. The test comes before the player is loaded, so other activities are
  // passed on even without a player.
  const int id = request.activity_id();
  if (id != as::kAutoAddTicket && id != as::kDailyIdleReward && id != as::kDailyLoginReward && id != as::kFirstRegister &&
      id != catalogue::kActivityTicketWatchAd)
    return std::nullopt;
  const auto player = requirePlayer(ctx);
  if (!player) return proto::USER_ERROR;
  // The day follows the player's UTC offset, so daily limits reset by the player's day rather than
  // the server's.
  const std::int64_t day = appDay(ctx.now, player->utcOffset);
  if (id == catalogue::kActivityTicketWatchAd) return watchTicketVideo(ctx, *player, day);
  switch (id) {
    case as::kAutoAddTicket:
      return grantTicket(ctx, *player, response);
    case as::kDailyIdleReward:
      return claimIdle(ctx, *player, day, response);
    case as::kDailyLoginReward:
      return claimLogin(ctx, *player, day, response);
    // Only the welcome gift can get here, as the list at the top lets no other id through. An id
    // added to that list needs its own case, or it would pay the welcome gift.
    default:
      return claimWelcome(ctx, *player, response);
  }
}

// Fills in progress and status for the list. For the ticket row this can also write, since
// runningTicketCoolDown may start or clear the wait. Without a player the row stays as it came.
void fillDailyActivityStatus(RequestContext& ctx, proto::UserActivityStatus& row) {
  const int id = row.activity_id();
  if (id != as::kAutoAddTicket && id != as::kDailyIdleReward && id != as::kDailyLoginReward &&
      id != as::kFirstRegister && id != as::kDiamondCard && id != catalogue::kActivityTicketWatchAd)
    return;
  const auto player = requirePlayer(ctx);
  if (!player) return;
  const std::int64_t day = appDay(ctx.now, player->utcOffset);
  if (id == catalogue::kActivityTicketWatchAd) {
    const std::int64_t watched = as::claims(ctx.db, player->id, catalogue::kActivityTicketWatchAd, day).count;
    row.set_progress_num(static_cast<int>(watched));
    // Uses the same limit as watchTicketVideo, so the row shows as finished exactly when a further
    // video would be refused.
    row.set_status(watched >= ticketVideos(*player, ctx.now).perDay ? 1 : 0);
    return;
  }
  switch (id) {
    case as::kAutoAddTicket: {
      // The row already says whether the gift pack was bought; the cool-down's end joins it.
      nlohmann::json data = nlohmann::json::parse(row.data(), nullptr, false);
      // Data that is missing or not an object is replaced by an empty object, since adding a key
      // to another kind of JSON value would throw. At the ticket limit no cool_time is added.
      if (!data.is_object()) data = nlohmann::json::object();
      if (const std::optional<std::int64_t> end = runningTicketCoolDown(ctx, *player)) data["cool_time"] = spacedTime(*end);
      row.set_data(data.dump());
      row.set_status(0);
      break;
    }
    case as::kDailyIdleReward: {
      const as::Claims today = as::claims(ctx.db, player->id, as::kDailyIdleReward, day);
      row.set_progress_num(static_cast<int>(today.count));
      row.set_status(today.count >= as::kIdleClaimsPerDay ? 1 : 0);
      // Before the first claim of the day there is no wait, so no time is given. Afterwards the
      // time is the last claim plus the cool-down, the same sum claimIdle tests.
      if (today.count > 0)
        row.set_data(nlohmann::json{{"cool_time", spacedTime(today.lastAt + idleCoolDownSeconds(*player, ctx.now))}}.dump());
      break;
    }
    case as::kDailyLoginReward: {
      const bool claimed = as::claims(ctx.db, player->id, as::kDailyLoginReward, day).count > 0;
      row.set_progress_num(claimed ? 1 : 0);
      row.set_status(claimed ? 1 : 0);
      break;
    }
    case as::kFirstRegister: {
      const bool claimed = as::claims(ctx.db, player->id, as::kFirstRegister, 0).count > 0;
      row.set_status(claimed ? 1 : 0);
      break;
    }
    default:
      row.set_status(0);
      break;
  }
}

// Called for a bought product. The piggy bank gets the first look; of the rest, only the diamond
// card's product type is accepted here.
bool grantActivityProduct(RequestContext& ctx, const proto::ProductInfo& product) {
  if (grantPiggyBank(ctx, product)) return true;
  if (product.product_type() != as::kDiamondCardProduct) return false;
  const auto player = requirePlayer(ctx);
  if (!player) return false;
  as::grantDiamondCard(ctx.db, player->id, appDay(ctx.now, player->utcOffset));
  // The initial diamonds are paid on each purchase, also when it extends a running card. The daily
  // ones are claimed separately.
  return store::addBalance(ctx.db, player->id, catalogue::kDiamond, as::kDiamondCardInitial);
}

// Must run after the tickets were taken off, because it reads the stored count: before that, a
// full player would still look full and no wait would start. An end that already exists is kept,
// so spending more doesn't push the next ticket back.
void onTicketsSpent(Database& db, std::int64_t playerId, std::int64_t now) {
  const auto player = store::loadPlayer(db, playerId);
  if (!player || player->tickets >= ticketLimit(*player, now) || as::ticketCoolDownEnd(db, playerId)) return;
  as::setTicketCoolDownEnd(db, playerId, now + ticketCoolDownSeconds(*player, now));
}

int diamondCardState(RequestContext& ctx, const store::Player& player, const proto::CSCommonRequest&,
                     proto::SCGetUserActivityDiamondCardResponse& response) {
  const std::int64_t today = appDay(ctx.now, player.utcOffset);
  const std::optional<as::DiamondCard> card = as::diamondCard(ctx.db, player.id);
  // Both days belong to the card. With a last day of 129, day 100 has 30 days remaining and day
  // 129 has 1.
  const bool holds = card && card->firstDay <= today && today <= card->lastDay;
  response.set_remaining_days(holds ? static_cast<int>(card->lastDay - today + 1) : 0);
  response.set_remaining_extra_diamonds(0);
  // Without a card there is nothing to claim today.
  response.set_daily_diamonds_claimed(!holds || (card->lastClaimDay && *card->lastClaimDay >= today));
  return proto::OK;
}

// Pays the card's diamonds for today. The range test picks the right refusal; the conditional
// update in claimDiamondCard then decides whether today is still open.
int diamondCardClaim(RequestContext& ctx, const store::Player& player,
                     const proto::CSCommonRequest&, proto::SCActivityDiamondCardClaimResponse& response) {
  const std::int64_t today = appDay(ctx.now, player.utcOffset);
  const std::optional<as::DiamondCard> card = as::diamondCard(ctx.db, player.id);
  if (!card || card->firstDay > today || today > card->lastDay) {
    return fail(ctx, proto::INELIGIBLE_GET_REWARD, "no diamond card runs today");
  }
  if (!as::claimDiamondCard(ctx.db, player.id, today)) {
    return fail(ctx, proto::REPEAT_INVALID_ERROR, "today's diamonds were claimed");
  }
  if (!store::addBalance(ctx.db, player.id, catalogue::kDiamond, as::kDiamondCardDaily)) return proto::PARAM_ERROR;
  response.set_gained_daily_diamonds(as::kDiamondCardDaily);
  response.set_gained_extra_diamonds(0);
  return proto::OK;
}

// Pays a bonus on top of an idle reward already claimed. The amount isn't echoed in the reply.
int idleVideoPrize(RequestContext& ctx, const store::Player& player,
                   const proto::CSGetWatchAdPrizeRequest&, proto::SCGetWatchAdPrizeResponse&) {
  const std::int64_t day = appDay(ctx.now, player.utcOffset);
  // One video bonus for each claim of the day.
  const std::int64_t claimsToday = as::claims(ctx.db, player.id, as::kDailyIdleReward, day).count;
  // Bonuses have a counter of their own under the same day. Two claims and one bonus leave one
  // open; with no claims, 0 >= 0 refuses.
  if (as::claims(ctx.db, player.id, as::kDailyIdleVideoBonus, day).count >= claimsToday) {
    return fail(ctx, proto::INELIGIBLE_GET_REWARD, "no daily reward waits for its video bonus");
  }
  // Paid only for a video the ad network confirmed as watched, once.
  if (!adsstore::consumeReward(ctx.db, player.id, adsstore::Claim::Other, ctx.now)) {
    return fail(ctx, proto::INELIGIBLE_GET_REWARD, "no watched video to pay for");
  }
  // Recorded under the bonus id, not the idle reward's, so a video neither uses up a claim nor
  // restarts its cool-down.
  as::addClaim(ctx.db, player.id, as::kDailyIdleVideoBonus, day, ctx.now);
  const bool vip = player.isVip(ctx.now);
  if (!store::addBalance(ctx.db, player.id, vip ? catalogue::kDiamond : catalogue::kStar,
                         vip ? as::kIdleVideoDiamondsVip : as::kIdleVideoStars))
    return proto::PARAM_ERROR;
  return proto::OK;
}

}  // namespace server::handlers
