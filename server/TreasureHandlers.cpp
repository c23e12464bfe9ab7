// The piggy bank and the reading treasure.
#include "server/TreasureHandlers.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "server/Catalogue.h"
#include "server/Clock.h"
#include "server/HandlerReplies.h"
#include "server/Store.h"
#include "server/StoryStore.h"
#include "server/TreasureStore.h"

namespace server::handlers {

namespace {

namespace ts = treasurestore;

constexpr std::int64_t kDay = 86400;
// The app day turns at 05:00 local time. This has to agree with appDay, which weekOf uses for the
// day number.
constexpr std::int64_t kDayTurn = 5 * 3600;

struct Week {
  std::int64_t period = 0;  // app day of its first day
  std::int64_t start = 0;   // server seconds
  std::int64_t end = 0;
};

// The seven app days around now, as server seconds; the end is exclusive. With an offset of 3600
// and app day 20003, the period is 19999, the start is 19999 * 86400 + 18000 - 3600 = 1727928000,
// and the end is 604800 later.
Week weekOf(const store::Player& player, std::int64_t now) {
  Week week;
  week.period = ts::readTreasurePeriod(appDay(now, player.utcOffset));
  week.start = week.period * kDay + kDayTurn - player.utcOffset;
  week.end = week.start + ts::kReadTreasurePeriodDays * kDay;
  return week;
}

// Nothing stores the week's progress: it is worked out from the recorded choices at each call.
// Free and paid choices weigh the same here, unlike in the piggy bank. ctx.playerId must be set.
ts::ReadingProgress progressIn(RequestContext& ctx, const Week& week) {
  const ts::ChoiceCount made = ts::choicesBetween(ctx.db, *ctx.playerId, week.start, week.end);
  return ts::readingProgressOf(made.free + made.paid);
}

// Stars, diamonds and tickets go to the balances, where false means the amount was not added.
// Other types become count separate props, each valid for 30 days. A count of zero or less pays
// nothing and still succeeds.
bool credit(RequestContext& ctx, const proto::Reward& reward) {
  if (reward.count() <= 0) return true;
  const int type = reward.reward_type();
  if (type == catalogue::kStar || type == catalogue::kDiamond || type == catalogue::kTicket)
    return store::addBalance(ctx.db, *ctx.playerId, type, reward.count());
  for (int i = 0; i < reward.count(); ++i)
    store::grantProp(ctx.db, *ctx.playerId, type, 0, ctx.now, ctx.now + 30 * kDay, ctx.now);
  return true;
}

}  // namespace

int savingPotInfo(RequestContext& ctx, const store::Player& player,
                  const proto::CSCommonRequest&, proto::SCGetSavingPotInfoResponse& response) {
  const proto::SCGetSavingPotInfoResponse info = ts::piggyBankInfo(ts::piggyBank(ctx.db, player.id, ctx.now));
  response.MergeFrom(info);
  return proto::OK;
}

int readingProgressInfo(RequestContext& ctx, const store::Player& player, const proto::CSCommonRequest&,
                        proto::SCGetReadingProgressBoxInfoResponse& response) {
  const Week week = weekOf(player, ctx.now);
  const ts::ReadingProgress progress = progressIn(ctx, week);
  // claimedHalves sizes its result by the same stage list, so the loop below may index both with
  // i.
  const std::vector<int> halves = ts::claimedHalves(ctx.db, player.id, week.period);
  response.set_cur_stage(progress.stage);
  response.set_cur_progress(progress.progress);
  const std::vector<ts::Stage>& stages = ts::readTreasureStages();
  for (std::size_t i = 0; i < stages.size(); ++i) {
    auto* box = response.add_box_info();
    box->set_stage_id(static_cast<int>(i) + 1);
    box->set_progress_num(stages[i].need);
    *box->add_rewards() = stages[i].normal;
    *box->add_vip_rewards() = stages[i].vip;
    // The bit mask goes out unchanged as the enum's number: 0 for none, 1 normal, 2 VIP, 3 both.
    box->set_claim_status(static_cast<proto::ReadingProgressClaimStatus>(halves[i]));
  }
  // The reader counts down the time between the two, from the moment the answer arrives: the
  // time left in the week.
  response.set_start_time(formatIsoZoned(ctx.now, player.utcOffset));
  response.set_end_time(formatIsoZoned(week.end, player.utcOffset));
  return proto::OK;
}

// Pays one half of one box. The checks that change nothing come first, then the claim row, then
// the reward. Only the current week can be claimed, because the period comes from ctx.now and not
// from the request.
int readingProgressClaim(RequestContext& ctx, const proto::CSUserReadingProgressClaimRequest& request,
                         proto::SCUserReadingProgressClaimResponse& response) {
  const std::vector<ts::Stage>& stages = ts::readTreasureStages();
  const int stage = request.stage_id();
  const bool vip = request.claim_status() == proto::CLAIMED_VIP;
  if (stage < 1 || stage > static_cast<int>(stages.size()) ||
      (request.claim_status() != proto::CLAIMED_NORMAL && request.claim_status() != proto::CLAIMED_VIP)) {
    return fail(ctx, proto::PARAM_ERROR, "no such reward");
  }
  const auto player = requirePlayer(ctx);
  if (!player) return proto::USER_ERROR;
  const Week week = weekOf(*player, ctx.now);
  if (!ts::stageComplete(progressIn(ctx, week), stage)) {
    return fail(ctx, proto::INELIGIBLE_GET_REWARD, "the box is not open yet");
  }
  if (vip && !player->isVip(ctx.now)) {
    return fail(ctx, proto::INELIGIBLE_GET_REWARD, "the second reward is for VIP members");
  }
  // The insert itself decides whether the half is still unpaid, so a repeated request stops here,
  // before any credit.
  if (!ts::recordHalfClaim(ctx.db, player->id, week.period, stage, vip, ctx.now)) {
    return fail(ctx, proto::REPEAT_INVALID_ERROR, "claimed already");
  }
  const proto::Reward& reward = vip ? stages[static_cast<std::size_t>(stage - 1)].vip
                                    : stages[static_cast<std::size_t>(stage - 1)].normal;
  // The claim row is already written at this point, so a failure here relies on the caller's
  // transaction to take it back.
  if (!credit(ctx, reward)) return fail(ctx, proto::PARAM_ERROR, "balance would overflow");
  *response.add_reward() = reward;
  return proto::OK;
}

// The purchase must be stored before this call: recordChoice keeps the first row for a choice
// group, so the paid flag can't change later. In the piggy bank that flag decides between 10
// diamonds and 2. Without a player nothing is recorded.
void onTreasureChoice(RequestContext& ctx, std::int64_t bookId, std::int64_t chapterId, std::int64_t groupId,
                      std::int64_t selectId) {
  if (!ctx.playerId) return;
  const bool paid = storystore::hasPurchase(ctx.db, *ctx.playerId, bookId, chapterId, selectId);
  ts::recordChoice(ctx.db, *ctx.playerId, bookId, chapterId, groupId, paid, ctx.now);
}

// Looking up the jar can write: piggyBank opens the first jar for a player who has none.
std::optional<std::string> piggyBankRefusal(Database& db, std::int64_t playerId, const proto::ProductInfo& product,
                                            std::int64_t now) {
  // Other goods of the activity type (the bought treasure box) are no jars.
  if (product.product_type() != ts::kPiggyBankProduct || !product.alias().starts_with("piggy_bank")) return std::nullopt;
  const ts::PiggyBank jar = ts::piggyBank(db, playerId, now);
  // Only the current jar is for sale, once, and only from its minimum on.
  if (product.alias() != "piggy_bank" + std::to_string(jar.stage)) return "the jar is not the player's current one";
  // Reached for the last jar only, since buying an earlier one makes the next jar current and the
  // alias check above then refuses the old product.
  if (jar.bought) return "the jar was bought already";
  if (jar.progress < ts::kPiggyMinimum) {
    return "the jar holds " + std::to_string(jar.progress) + " diamonds, below its minimum of " +
           std::to_string(ts::kPiggyMinimum);
  }
  return std::nullopt;
}

// Runs the refusal check again at payment, as the jar may have changed since checkout. A refused
// jar leaves its reason in ctx.message; a product that is no jar leaves the message alone.
bool grantPiggyBank(RequestContext& ctx, const proto::ProductInfo& product) {
  if (product.product_type() != ts::kPiggyBankProduct || !product.alias().starts_with("piggy_bank")) return false;
  if (const auto refusal = piggyBankRefusal(ctx.db, *ctx.playerId, product, ctx.now)) {
    ctx.message = *refusal;
    return false;
  }
  // Read the jar before buying it: buyPiggyBank opens the next one, and a later read would give
  // that jar's empty progress as the amount to pay.
  const ts::PiggyBank jar = ts::piggyBank(ctx.db, *ctx.playerId, ctx.now);
  if (!ts::buyPiggyBank(ctx.db, *ctx.playerId, jar.stage, ctx.now)) return false;
  return store::addBalance(ctx.db, *ctx.playerId, catalogue::kDiamond, jar.progress);
}

}  // namespace server::handlers
