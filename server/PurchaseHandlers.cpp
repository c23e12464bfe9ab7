#include "server/PurchaseHandlers.h"

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <memory>

#include "server/ActivityHandlers.h"
#include "server/AdsStore.h"
#include "server/HandlerReplies.h"
#include "server/OfferHandlers.h"
#include "server/TreasureHandlers.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "server/Catalogue.h"
#include "server/Clock.h"
#include "server/Store.h"

namespace server::handlers {

namespace {

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kDaySeconds = 24 * 3600;

std::int32_t toInt32(std::int64_t value) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, kInt32Max)); }

void addReward(proto::SCVerifyPurchase& response, int type, std::int64_t count) {
  auto* reward = response.add_rewards();
  reward->set_reward_type(type);
  reward->set_count(toInt32(count));
}

void fillBalance(const store::Player& player, proto::UserBalance& balance) {
  balance.set_diamond(toInt32(player.diamonds));
  balance.set_ticket(toInt32(player.tickets));
  balance.set_stars(toInt32(player.stars));
}

// Credits a coin; false (with the reason) when the balance would pass 32 bits.
bool creditCoin(RequestContext& ctx, int type, std::int64_t count, proto::SCVerifyPurchase& response) {
  if (count <= 0) return true;
  if (!store::addBalance(ctx.db, *ctx.playerId, type, count)) {
    ctx.message = "balance would overflow";
    return false;
  }
  addReward(response, type, count);
  return true;
}

// Extends a period that may still run: from its end when it is in the future, else from now.
std::pair<std::int64_t, std::int64_t> extended(std::optional<std::int64_t> start, std::optional<std::int64_t> end,
                                               std::int64_t now, std::int64_t seconds) {
  const bool running = start && end && *start <= now && now < *end;
  return {running ? *start : now, (running ? *end : now) + seconds};
}

// The free-diamond videos of an app day: how many and when the last one was credited.
struct WatchAdDay {
  std::int64_t count = 0;
  std::int64_t lastAt = 0;
};

WatchAdDay watchAdDay(Database& db, std::int64_t playerId, std::int64_t day) {
  Statement query(db, "SELECT count, last_at FROM store_watch_ad_rewards WHERE player_id = ? AND day = ?");
  query.bind(playerId, day);
  WatchAdDay result;
  if (query.step()) result = {query.columnInt(0), query.columnInt(1)};
  return result;
}

}  // namespace

std::optional<purchasestore::Order> sandboxCheckout(Database& db, const std::string& productId, std::int64_t priceNum,
                                                    std::int64_t buyerId, std::int64_t now, std::string& error) {
  const auto product = catalogue::findProduct(productId);
  if (!product) {
    error = "the sandbox store sells no product '" + productId + "'";
    return std::nullopt;
  }
  if (priceNum != product->price_num()) {
    error = "the price is not the product's price";
    return std::nullopt;
  }
  if (buyerId <= 0 || !store::loadPlayer(db, buyerId)) {
    error = "the buyer's account is not known";
    return std::nullopt;
  }
  // A piggy bank is sold only as the buyer's jar stands now.
  if (const auto refusal = piggyBankRefusal(db, buyerId, *product, now)) {
    error = *refusal;
    return std::nullopt;
  }
  return purchasestore::createOrder(db, productId, priceNum, buyerId, now);
}

int verifyPurchase(RequestContext& ctx, const proto::CSVerifyPurchase& request, proto::SCVerifyPurchase& response) {
  const auto product = catalogue::findProduct(request.product_id());
  if (!product) return fail(ctx, proto::PRODUCT_ERROR, "unknown product");
  if (request.price_num() != product->price_num()) {
    return fail(ctx, proto::PRODUCT_ERROR, "the price is not the catalogue's");
  }
  const auto order = purchasestore::orderByToken(ctx.db, request.purchase_token());
  if (!order || order->orderId != request.order_id() || order->productId != product->product_id() ||
      order->priceNum != product->price_num()) {
    return fail(ctx, proto::SIGN_ERROR, "the store issued no such receipt");
  }
  if (order->buyerId && *order->buyerId != *ctx.playerId) {
    return fail(ctx, proto::SIGN_ERROR, "the receipt was bought for another player");
  }
  response.set_product_id(product->product_id());
  response.set_product_type(product->product_type());
  if (order->creditedTo) {
    if (*order->creditedTo != *ctx.playerId) {
      return fail(ctx, proto::SIGN_ERROR, "the receipt belongs to another player");
    }
    // Asked again (an answer that was lost): the balances, nothing credited twice; a pack whose
    // bonus is still unpaid says so, so that the reader asks for it.
    response.set_already_credited(true);
    if (product->product_type() == catalogue::kDiamond || product->product_type() == catalogue::kTicket)
      response.set_first_purchase(!purchasestore::hasFirstRechargeBonus(ctx.db, *ctx.playerId, product->product_id()));
    const auto player = requirePlayer(ctx);
    if (!player) return proto::USER_ERROR;
    fillBalance(*player, *response.mutable_user_balance());
    return proto::OK;
  }
  // A jar that cannot be sold now (below its minimum, bought, not the current one) pays nothing.
  if (const auto refusal = piggyBankRefusal(ctx.db, *ctx.playerId, *product, ctx.now)) {
    return fail(ctx, proto::PRODUCT_ERROR, *refusal);
  }
  if (!purchasestore::markCredited(ctx.db, order->orderId, *ctx.playerId, ctx.now)) {
    return fail(ctx, proto::REPEAT_INVALID_ERROR, "the order was credited meanwhile");
  }
  const auto before = requirePlayer(ctx);
  if (!before) return proto::USER_ERROR;
  const int type = product->product_type();
  switch (type) {
    case catalogue::kDiamond:
    case catalogue::kTicket: {
      // The first purchase's bonus comes with its own request (firstRecharge).
      const bool first = !purchasestore::hasFirstRechargeBonus(ctx.db, *ctx.playerId, product->product_id());
      response.set_first_purchase(first);
      if (!creditCoin(ctx, type, product->product_num(), response)) return proto::PARAM_ERROR;
      break;
    }
    case catalogue::kGiftBag: {
      const auto package = catalogue::findPackage(product->product_id());
      if (!package) return fail(ctx, proto::GIFT_PACKAGE_ERROR, "the gift bag has no package");
      for (const auto& line : package->product_list())
        if (line.product_type() == catalogue::kDiamond || line.product_type() == catalogue::kTicket ||
            line.product_type() == catalogue::kStar)
          if (!creditCoin(ctx, line.product_type(), line.product_num(), response)) return proto::PARAM_ERROR;
      break;
    }
    case catalogue::kVipProduct: {
      const std::int64_t days = product->date_num() > 0 ? product->date_num() : 30;
      const auto [start, end] = extended(before->vipStart, before->vipEnd, ctx.now, days * kDaySeconds);
      store::setVipPeriod(ctx.db, *ctx.playerId, start, end, true);
      addReward(response, type, 1);
      break;
    }
    case catalogue::kAdFreeProduct: {
      const auto [start, end] = extended(before->adStart, before->adEnd, ctx.now, catalogue::kAdFreeSeconds);
      Statement(ctx.db, "UPDATE players SET ad_start = ?, ad_end = ? WHERE id = ?").bind(start, end, *ctx.playerId).run();
      addReward(response, type, 1);
      break;
    }
    case catalogue::kDayPassProduct: {
      store::grantProp(ctx.db, *ctx.playerId, catalogue::kDayPassCard, 0, ctx.now, ctx.now + catalogue::kDayPassSeconds,
                       ctx.now);
      addReward(response, catalogue::kDayPassCard, 1);
      break;
    }
    default:
      if (grantActivityProduct(ctx, *product)) break;
      if (grantOfferProduct(ctx, *product)) break;
      return fail(ctx, proto::PRODUCT_ERROR, "the product grants nothing");
  }
  purchasestore::recordPurchasedProduct(ctx.db, *ctx.playerId, product->product_id(), ctx.now);
  const auto after = requirePlayer(ctx);
  if (!after) return proto::USER_ERROR;
  fillBalance(*after, *response.mutable_user_balance());
  return proto::OK;
}

int setActivity(RequestContext& ctx, const proto::CSSetActivityRequest& request, proto::SCSetActivityResponse& response) {
  if (const std::optional<int> code = setDailyActivity(ctx, request, response)) return *code;
  if (request.activity_id() != catalogue::kActivityWatchAdDiamonds) return proto::OK;
  const auto player = requirePlayer(ctx);
  if (!player) return proto::USER_ERROR;
  const std::int64_t day = appDay(ctx.now, player->utcOffset);
  const WatchAdDay today = watchAdDay(ctx.db, *ctx.playerId, day);
  if (today.count >= catalogue::kWatchAdDiamondsPerDay) {
    // The reader closes the free-diamond button for the day on this answer.
    return fail(ctx, proto::GENERAL_ERROR, "no more free diamonds today");
  }
  if (today.count > 0 && ctx.now - today.lastAt < catalogue::kWatchAdCoolDownMinutes * 60) {
    return fail(ctx, proto::REPEAT_INVALID_ERROR, "the next video is not due yet");
  }
  // Paid only for a video the ad network confirmed as watched, once.
  if (!adsstore::consumeReward(ctx.db, *ctx.playerId, adsstore::Claim::Other, ctx.now)) {
    return fail(ctx, proto::INELIGIBLE_GET_REWARD, "no watched video to pay for");
  }
  Statement(ctx.db,
            "INSERT INTO store_watch_ad_rewards (player_id, day, count, last_at) VALUES (?, ?, 1, ?)"
            " ON CONFLICT (player_id, day) DO UPDATE SET count = count + 1, last_at = excluded.last_at")
      .bind(*ctx.playerId, day, ctx.now)
      .run();
  if (!store::addBalance(ctx.db, *ctx.playerId, catalogue::kDiamond, catalogue::kWatchAdDiamonds) ||
      !store::addBalance(ctx.db, *ctx.playerId, catalogue::kStar, catalogue::kWatchAdStars)) {
    return fail(ctx, proto::PARAM_ERROR, "balance would overflow");
  }
  auto* balance = response.mutable_balance();
  balance->set_reward_diamond(static_cast<int>(catalogue::kWatchAdDiamonds));
  balance->set_reward_star(static_cast<int>(catalogue::kWatchAdStars));
  return proto::OK;
}

std::optional<std::string> storefrontPrice(std::int64_t cents, const std::string& localeTag) {
  if (localeTag.empty() || localeTag.size() > 64) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale = icu::Locale::forLanguageTag(localeTag, status);
  if (U_FAILURE(status) || locale.isBogus()) return std::nullopt;
  std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createCurrencyInstance(locale, status));
  if (U_FAILURE(status) || format == nullptr) return std::nullopt;
  format->setCurrency(u"USD", status);
  if (U_FAILURE(status)) return std::nullopt;
  icu::UnicodeString out;
  format->format(static_cast<double>(cents) / 100.0, out);
  std::string text;
  out.toUTF8String(text);
  return text;
}

int firstRecharge(RequestContext& ctx, const proto::CSSetFirstRecharge& request, proto::SCSetActivityResponse& response) {
  const auto product = catalogue::findProduct(request.packet_id());
  const int kind = product ? product->product_type() : 0;
  if (!product || (kind != catalogue::kDiamond && kind != catalogue::kTicket)) {
    return fail(ctx, proto::PRODUCT_ERROR, "no pack of that id has a first-purchase bonus");
  }
  if (request.asset_type() != (kind == catalogue::kDiamond ? 1 : 2)) {
    return fail(ctx, proto::PARAM_ERROR, "the kind is not the pack's");
  }
  if (!purchasestore::hasPurchased(ctx.db, *ctx.playerId, product->product_id())) {
    return fail(ctx, proto::INELIGIBLE_GET_REWARD, "the pack was not bought");
  }
  if (!purchasestore::markFirstRechargeBonus(ctx.db, *ctx.playerId, product->product_id(), ctx.now)) {
    return fail(ctx, proto::REPEAT_INVALID_ERROR, "the bonus of this pack was paid");
  }
  if (!store::addBalance(ctx.db, *ctx.playerId, kind, product->product_num())) return proto::PARAM_ERROR;
  auto* balance = response.mutable_balance();
  if (kind == catalogue::kDiamond) balance->set_reward_diamond(product->product_num());
  else balance->set_reward_ticket(product->product_num());
  return proto::OK;
}

void fillStoreActivityStatus(RequestContext& ctx, proto::UserActivityStatus& row) {
  if (row.activity_id() == catalogue::kActivityFirstPurchase) {
    // The products whose first-purchase bonus is used up, as a list of their ids: packs once
    // their bonus was paid, anything else once bought.
    std::vector<std::string> used;
    for (const std::string& id : purchasestore::purchasedProducts(ctx.db, *ctx.playerId)) {
      const auto product = catalogue::findProduct(id);
      const bool pack = product && (product->product_type() == catalogue::kDiamond || product->product_type() == catalogue::kTicket);
      if (!pack || purchasestore::hasFirstRechargeBonus(ctx.db, *ctx.playerId, id)) used.push_back(id);
    }
    row.set_data(nlohmann::json(used).dump());
    row.set_status(0);
    return;
  }
  if (row.activity_id() == catalogue::kActivityAutoAddTicket || row.activity_id() == catalogue::kActivityPromotion) {
    // Gift packages are offered until they were bought.
    std::vector<int> bought;
    for (const auto& product : catalogue::products())
      if (product.product_type() == catalogue::kGiftBag &&
          purchasestore::hasPurchased(ctx.db, *ctx.playerId, product.product_id()))
        bought.push_back(product.gift_package_id());
    if (row.activity_id() == catalogue::kActivityPromotion) {
      row.set_data(nlohmann::json{{"bought_list", bought}}.dump());
    } else {
      const bool starter = std::find(bought.begin(), bought.end(), catalogue::kStarterPackageId) != bought.end();
      row.set_data(nlohmann::json{{"buy_pack", starter ? 1 : 0}}.dump());
    }
    return;
  }
  if (row.activity_id() == catalogue::kActivityWatchAdDiamonds) {
    const auto player = requirePlayer(ctx);
    if (!player) return;
    const WatchAdDay today = watchAdDay(ctx.db, *ctx.playerId, appDay(ctx.now, player->utcOffset));
    row.set_progress_num(static_cast<int>(today.count));
    row.set_status(today.count >= catalogue::kWatchAdDiamondsPerDay ? 1 : 0);
    if (today.count > 0) row.set_data(formatIsoUtc(today.lastAt));
  }
}

}  // namespace server::handlers
