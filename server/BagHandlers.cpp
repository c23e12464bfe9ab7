// Gift codes: the path by which a player gets currencies and bag props from a code the service
// hands out. A code is redeemed once per player, and a limited code only by as many players as
// it allows; the grant and the record of the redemption are one transaction.
#include "server/BagStore.h"
#include "server/Catalogue.h"
#include "server/Handlers.h"
#include "server/Store.h"

namespace server::handlers {

int giftCodeExchange(RequestContext& ctx, const proto::CSGiftCodeExchangeRequest& request,
                     proto::SCGiftCodeExchangeResponse& response) {
  // The code is taken exactly as sent: no trimming, no change of case.
  const catalogue::GiftCode* gift = catalogue::findGiftCode(request.code());
  if (gift == nullptr) {
    response.set_result_code(proto::INVALID_ERROR);
    return proto::OK;
  }
  if (gift->maxRedemptions > 0 && bagstore::giftCodeRedemptions(ctx.db, gift->code) >= gift->maxRedemptions) {
    response.set_result_code(proto::MAX_TIMES_ERROR);
    return proto::OK;
  }
  if (!bagstore::recordGiftCode(ctx.db, *ctx.playerId, gift->code, ctx.now)) {
    response.set_result_code(proto::USED_ERROR);
    return proto::OK;
  }
  if (!store::addBalance(ctx.db, *ctx.playerId, catalogue::kDiamond, gift->diamonds) ||
      !store::addBalance(ctx.db, *ctx.playerId, catalogue::kStar, gift->stars) ||
      !store::addBalance(ctx.db, *ctx.playerId, catalogue::kTicket, gift->tickets)) {
    ctx.message = "balance would overflow";
    return proto::PARAM_ERROR;  // the caller's transaction is rolled back with the redemption
  }
  for (const catalogue::GiftProp& prop : gift->props) {
    const std::int64_t hours = catalogue::propValidHours(prop.goodsType);
    for (int i = 0; i < prop.count && hours > 0; ++i)
      store::grantProp(ctx.db, *ctx.playerId, prop.goodsType, 0, ctx.now, ctx.now + hours * 3600, ctx.now);
    auto* entry = response.add_prop_list();
    entry->set_prop_id(prop.goodsType);
    entry->set_prop_num(prop.count);
  }
  response.set_result_code(proto::GIFT_OK);
  response.set_diamond_num(static_cast<std::int32_t>(gift->diamonds));
  response.set_star_num(static_cast<std::int32_t>(gift->stars));
  response.set_ticket_num(static_cast<std::int32_t>(gift->tickets));
  return proto::OK;
}

}  // namespace server::handlers
