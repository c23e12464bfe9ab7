// The fortune wheel: two wheels of eight sectors, the star wheel paid with stars and the diamond
// wheel paid with the day's free spin, a wheel card or diamonds. The prize is drawn here, by
// weight, and credited in the same transaction as the charge; the client only shows it.
#include "server/WheelHandlers.h"

#include <array>
#include <mutex>
#include <random>
#include <string>

#include "server/Catalogue.h"
#include "server/Clock.h"
#include "server/HandlerReplies.h"
#include "server/ResultCodes.h"
#include "server/Store.h"
#include "server/WheelStore.h"

namespace server::handlers {

namespace {

constexpr int kUserBalanceError = proto::USER_BALANCE_ERROR;
constexpr int kFreeError = proto::ActivityDrawFreeError;

// The ways a spin is paid (the client's draw_type).
constexpr int kPayDiamond = 1;
// This value also selects the wheel: wheelDraw uses the star wheel for it and the diamond wheel
// for the other three.
constexpr int kPayStar = 2;
constexpr int kPayFree = 3;
constexpr int kPayWheelCard = 4;

constexpr int kCostStar = 30;
constexpr int kCostDiamond = 20;
// Diamond-wheel spins needed for one bonus prize.
constexpr int kBonusLength = 10;
constexpr int kMaxPageSize = 50;

// The weight is relative to the sum over the wheel, not a fixed percentage; drawSector adds up the
// total itself.
struct Sector {
  int rewardId;
  int count;
  int weight;
};
using Wheel = std::array<Sector, 8>;

// Sector order is the order the client draws them in.
constexpr Wheel kStarWheel{{{1002, 5, 30}, {1003, 1, 20}, {1001, 20, 20}, {1002, 10, 10},
                            {1003, 2, 8}, {1001, 50, 6}, {1002, 20, 4}, {catalogue::kDiamondWheelCard, 1, 2}}};
// The weights of each wheel add up to 100, so at present they read as percent: the last sector
// here comes up in 2 spins of 100. Changing one weight shifts the chance of every sector on that
// wheel.
constexpr Wheel kDiamondWheel{{{1002, 10, 30}, {1003, 2, 20}, {1002, 50, 6}, {catalogue::kDiamondWheelCard, 1, 8},
                               {1003, 5, 10}, {1002, 20, 18}, {1001, 100, 6}, {1002, 100, 2}}};

struct Bonus {
  int rewardId;
  int count;
};
constexpr std::array<Bonus, 3> kBonusPrizes{{{1002, 50}, {1003, 5}, {1002, 100}}};

// The prizes take turns without end: index 0 gives 50 of 1002, index 2 gives 100 of 1002, and
// index 3 is back at the first. The index must not be negative, as the remainder is taken
// unsigned; wheelBonusPrize only counts it up.
Bonus bonusAt(std::int64_t index) { return kBonusPrizes[static_cast<std::size_t>(index % kBonusPrizes.size())]; }

// Builds a JSON array of "id_count" strings, such as ["1002_5","1003_1",...]. Only digits and
// underscores go inside the quotes, so no escaping is needed. The weights are not sent.
std::string listText(const Wheel& wheel) {
  std::string text = "[";
  for (std::size_t i = 0; i < wheel.size(); ++i) {
    if (i > 0) text += ",";
    text += "\"" + std::to_string(wheel[i].rewardId) + "_" + std::to_string(wheel[i].count) + "\"";
  }
  return text + "]";
}

// The generator is shared by all calls and is not thread-safe by itself, so the lock is held while
// it is used. The returned reference points into the wheel passed in, which must outlive it.
const Sector& drawSector(const Wheel& wheel) {
  static std::mutex lock;
  static std::mt19937_64 random{std::random_device{}()};
  int total = 0;
  for (const Sector& s : wheel) total += s.weight;
  std::lock_guard guard(lock);
  int pick = std::uniform_int_distribution<int>(0, total - 1)(random);
  // Walks the sectors and takes off each weight until the pick falls inside one. On the star wheel
  // a pick of 55 becomes 25, then 5, which is below 20 and gives the third sector.
  for (const Sector& s : wheel) {
    if (pick < s.weight) return s;
    pick -= s.weight;
  }
  return wheel.back();
}

// Coins go to the balances, goods into the bag with their usual validity.
bool credit(RequestContext& ctx, int rewardId, int count) {
  // Ids from 20000 on are goods and are granted one row per piece; lower ids are balance types,
  // where false means the amount was not added.
  if (rewardId >= 20000) {
    for (int i = 0; i < count; ++i) {
      const std::int64_t hours = catalogue::propValidHours(rewardId);
      store::grantProp(ctx.db, *ctx.playerId, rewardId, 0, ctx.now, ctx.now + hours * 3600, ctx.now);
    }
    return true;
  }
  return store::addBalance(ctx.db, *ctx.playerId, rewardId, count);
}

std::int64_t today(RequestContext& ctx, const store::Player& player) { return appDay(ctx.now, player.utcOffset); }

}  // namespace

int wheelDrawInfo(RequestContext& ctx, const store::Player& player,
                  const proto::CSActivityDrawInfoRequest&, proto::SCActivityDrawInfoResponse& response) {
  const wheelstore::WheelState state = wheelstore::state(ctx.db, *ctx.playerId);
  proto::ActivityDrawInfo* info = response.mutable_activity_draw_info();
  info->set_star_draw_info(listText(kStarWheel));
  info->set_diamond_draw_info(listText(kDiamondWheel));
  // The free spin is open whenever the stored day differs from the player's current app day, so it
  // needs no daily reset.
  info->set_is_free(state.freeDay != today(ctx, player));
  // May be above the bonus length, since wheelDraw goes on counting while a full bonus waits.
  info->set_bonus_time(static_cast<int>(state.bonusTime));
  info->set_bonus_prize(bonusAt(state.bonusIndex).rewardId);
  info->set_bonus_num(bonusAt(state.bonusIndex).count);
  info->set_cost_diamond(kCostDiamond);
  info->set_cost_star(kCostStar);
  return kOk;
}

// Takes the payment first, then draws, credits and saves. The state is read once at the top and
// written once near the end, so each early return leaves it as it was.
int wheelDraw(RequestContext& ctx, const store::Player& player,
              const proto::CSUserActivityDrawRequest& request, proto::SCUserActivityDrawResponse& response) {
  wheelstore::WheelState state = wheelstore::state(ctx.db, *ctx.playerId);
  const int pay = request.draw_type();
  switch (pay) {
    case kPayStar:
      if (!store::takeBalance(ctx.db, *ctx.playerId, catalogue::kStar, kCostStar)) {
        return fail(ctx, kBalanceError, "not enough stars");
      }
      break;
    case kPayDiamond:
      if (!store::takeBalance(ctx.db, *ctx.playerId, catalogue::kDiamond, kCostDiamond)) {
        return fail(ctx, kBalanceError, "not enough diamonds");
      }
      break;
    case kPayFree:
      if (state.freeDay == today(ctx, player)) return fail(ctx, kFreeError, "the free spin of today is used");
      // Changed in memory only; saveState below makes the free spin count as used.
      state.freeDay = today(ctx, player);
      break;
    case kPayWheelCard: {
      const auto cards = store::props(ctx.db, *ctx.playerId, store::PropsFilter::Usable, ctx.now);
      const store::PropRow* card = nullptr;
      // Picks the usable card that expires first, so that cards with more time left stay in the
      // bag.
      for (const auto& row : cards)
        if (row.propType == catalogue::kDiamondWheelCard && (card == nullptr || row.expireAt < card->expireAt)) card = &row;
      if (card == nullptr) return fail(ctx, kUserBalanceError, "no wheel card in the bag");
      store::markPropUsed(ctx.db, card->id, ctx.now);
      break;
    }
    default:
      return fail(ctx, kParamError, "unknown draw type");
  }
  const Sector& prize = drawSector(pay == kPayStar ? kStarWheel : kDiamondWheel);
  // The payment is already booked here, so a failed credit depends on the shared transaction to
  // give it back.
  if (!credit(ctx, prize.rewardId, prize.count)) return fail(ctx, kParamError, "balance would overflow");
  // Free, card and diamond spins all move the bonus on; star spins do not.
  if (pay != kPayStar) ++state.bonusTime;
  wheelstore::saveState(ctx.db, *ctx.playerId, state);
  wheelstore::recordDraw(ctx.db, *ctx.playerId, {ctx.now, pay, prize.rewardId, prize.count});
  response.mutable_user_activity_draw_prize()->set_prize_id(prize.rewardId);
  response.mutable_user_activity_draw_prize()->set_prize_num(prize.count);
  return kOk;
}

int wheelBonusPrize(RequestContext& ctx, const proto::CSGetActivityDrawBonusPrizeRequest&,
                    proto::SCGetActivityDrawBonusPrizeResponse& response) {
  wheelstore::WheelState state = wheelstore::state(ctx.db, *ctx.playerId);
  if (state.bonusTime < kBonusLength) return fail(ctx, kIneligible, "the bonus progress is not full");
  const Bonus due = bonusAt(state.bonusIndex);
  if (!credit(ctx, due.rewardId, due.count)) return fail(ctx, kParamError, "balance would overflow");
  // Subtracts instead of resetting, so surplus spins count towards the next bonus: 13 becomes 3.
  // With 20 or more, a second bonus can be collected at once.
  state.bonusTime -= kBonusLength;
  ++state.bonusIndex;
  wheelstore::saveState(ctx.db, *ctx.playerId, state);
  // The index has moved on, so the reply names the next bonus prize, while the one just credited
  // is in due.
  response.set_prize_id(bonusAt(state.bonusIndex).rewardId);
  response.set_bonus_num(bonusAt(state.bonusIndex).count);
  return kOk;
}

int wheelDrawRecords(RequestContext& ctx, const proto::CSGetUserActivityDrawRecordRequest& request,
                     proto::SCGetUserActivityDrawRecordResponse& response) {
  // Pages count from 1 and hold at most 50 rows. The check comes before the query, so draws gets
  // only values in range.
  if (request.page_id() < 1 || request.page_size() < 1 || request.page_size() > kMaxPageSize) {
    return fail(ctx, kParamError, "page out of range");
  }
  for (const auto& row : wheelstore::draws(ctx.db, *ctx.playerId, request.page_id(), request.page_size())) {
    proto::DrawRecord* record = response.add_draw_record();
    record->set_record_time(formatIsoUtc(row.at));
    record->set_prize_id(row.prizeId);
    record->set_prize_num(row.prizeNum);
  }
  return kOk;
}

}  // namespace server::handlers
