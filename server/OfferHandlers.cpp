/*
 * Answers the requests for the discount and the treasure boxes, keeping the records in offerstore
 * and the balances in store. An opening runs in a fixed order: check the button, take the charge,
 * draw, credit the prize, record the opening. The free allowance has no counter of its own;
 * freeLeft derives it from the recorded openings, so the record is what uses up a free box. The
 * same figure feeds the info reply, the opening reply and the activity row.
 */
#include "server/OfferHandlers.h"

#include "server/Catalogue.h"
#include "server/Clock.h"
#include "server/HandlerReplies.h"
#include "server/OfferStore.h"
#include "server/PurchaseStore.h"
#include "server/Store.h"

#include <nlohmann/json.hpp>

#include <array>
#include <mutex>
#include <random>

namespace server::handlers {

namespace os = offerstore;

namespace {

// The box buttons of the form, numbered from 1.
constexpr int kBoxButtons = 3;

struct Prize {
  int rewardType;
  int count;
  int weight;
};
// The weights add up to 100, so each reads as a percentage: 100 diamonds come up once in 100 draws
// on average. The largest prize is also advertised as text in kBoxMaxRewards, which has to be
// changed along with this table.
constexpr std::array<Prize, 9> kBoxPrizes{{{catalogue::kDiamond, 5, 30},
                                           {catalogue::kDiamond, 10, 20},
                                           {catalogue::kDiamond, 20, 10},
                                           {catalogue::kDiamond, 50, 4},
                                           {catalogue::kDiamond, 100, 1},
                                           {catalogue::kTicket, 1, 15},
                                           {catalogue::kTicket, 2, 8},
                                           {catalogue::kStar, 20, 8},
                                           {catalogue::kStar, 50, 4}}};

// Walks the table, subtracting weights until the pick falls inside one. A pick of 62 becomes 32,
// 12, then 2, which is below 4 and gives 50 diamonds. The returned reference stays valid because
// the table has static storage.
const Prize& drawPrize() {
  static std::mutex lock;
  static std::mt19937_64 random{std::random_device{}()};
  int total = 0;
  for (const Prize& prize : kBoxPrizes) total += prize.weight;
  // The generator is shared by all callers and changes state on each draw, so concurrent requests
  // must take turns.
  std::lock_guard<std::mutex> guard(lock);
  int pick = std::uniform_int_distribution<int>(0, total - 1)(random);
  for (const Prize& prize : kBoxPrizes) {
    if (pick < prize.weight) return prize;
    pick -= prize.weight;
  }
  return kBoxPrizes.front();
}

// The day follows the player's own UTC offset. It must be computed as in treasureBoxOpen, or the
// recorded openings would not be found here.
std::int64_t freeLeft(RequestContext& ctx, const store::Player& player) {
  const std::int64_t used = os::openingsOn(ctx.db, player.id, proto::FREE_BOX, appDay(ctx.now, player.utcOffset));
  return used >= os::kFreeBoxesPerDay ? 0 : os::kFreeBoxesPerDay - used;
}

}  // namespace

int joinActivity(RequestContext& ctx, const proto::CSJoinActivityRequest& request, proto::SCCommonResponse&) {
  // Other activities have nothing to record here and still get OK.
  if (request.activity_id() != os::kLimitTimeDiscount) return proto::OK;
  os::join(ctx.db, *ctx.playerId, os::kLimitTimeDiscount, ctx.now);
  return proto::OK;
}

int treasureBoxInfo(RequestContext& ctx, const store::Player& player,
                    const proto::CSCommonRequest&, proto::SCGetUserActivityTreasureBoxResponse& response) {
  response.set_remaining_free_times(static_cast<int>(freeLeft(ctx, player)));
  return proto::OK;
}

int treasureBoxOpen(RequestContext& ctx, const store::Player& player,
                    const proto::CSUserOpenTreasureBoxRequest& request,
                    proto::SCUserOpenTreasureBoxResponse& response) {
  // Checked ahead of the switch, so a bad button costs the player nothing. The button is only
  // recorded; it has no influence on the draw.
  if (request.box_position() < 1 || request.box_position() > kBoxButtons) {
    return fail(ctx, proto::PARAM_ERROR, "no such box");
  }
  switch (request.box_type()) {
    case proto::FREE_BOX:
      if (freeLeft(ctx, player) <= 0) return fail(ctx, proto::INELIGIBLE_GET_REWARD, "no free box left today");
      break;
    case proto::DIAMOND_BOX:
      if (!store::takeBalance(ctx.db, player.id, catalogue::kDiamond, os::kDiamondBoxPrice)) {
        return fail(ctx, proto::BALANCE_INSUFFICIENT_ERROR, "not enough diamonds");
      }
      break;
    case proto::MONEY_BOX:
      // The taking itself is the test, so no separate look at the count is needed.
      if (!os::takeBoughtBox(ctx.db, player.id)) {
        return fail(ctx, proto::INELIGIBLE_GET_REWARD, "no bought box to open");
      }
      break;
    default:
      return fail(ctx, proto::PARAM_ERROR, "boxes of this kind are not offered");
  }
  const Prize& prize = drawPrize();
  if (!store::addBalance(ctx.db, player.id, prize.rewardType, prize.count)) {
    return fail(ctx, proto::PARAM_ERROR, "balance would overflow");
  }
  os::Opening opening;
  opening.boxType = request.box_type();
  opening.position = request.box_position();
  opening.day = appDay(ctx.now, player.utcOffset);
  opening.openedAt = ctx.now;
  proto::Reward reward;
  reward.set_reward_type(prize.rewardType);
  reward.set_count(prize.count);
  opening.rewards.push_back(reward);
  os::recordOpening(ctx.db, player.id, opening);
  *response.add_rewards() = reward;
  // Counted after recordOpening, so a free opening just made is already included; the other kinds
  // leave the number unchanged.
  response.set_remaining_free_times(static_cast<int>(freeLeft(ctx, player)));
  return proto::OK;
}

void fillOfferActivityStatus(RequestContext& ctx, proto::UserActivityStatus& row) {
  if (row.activity_id() == os::kLimitTimeDiscount) {
    const std::optional<std::int64_t> joined = os::joinedAt(ctx.db, *ctx.playerId, os::kLimitTimeDiscount);
    const bool bought = purchasestore::hasPurchased(ctx.db, *ctx.playerId, os::kDiscountProductId);
    row.set_data(nlohmann::json{{"add_date", joined ? formatIsoUtc(*joined) : std::string()},
                                {"is_finished", bought ? 1 : 0}}
                     .dump());
    row.set_status(0);
    return;
  }
  if (row.activity_id() == os::kFreeBox) {
    const auto player = requirePlayer(ctx);
    if (!player) return;
    // With 3 a day and 1 left the row shows 2. Without a player the row stays as it came.
    row.set_progress_num(static_cast<int>(os::kFreeBoxesPerDay - freeLeft(ctx, *player)));
    row.set_status(0);
  }
}

bool grantOfferProduct(RequestContext& ctx, const proto::ProductInfo& product) {
  if (product.product_type() != os::kBoxProduct) return false;
  os::addBoughtBox(ctx.db, *ctx.playerId, 1);
  return true;
}

}  // namespace server::handlers
