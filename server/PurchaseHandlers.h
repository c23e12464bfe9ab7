// Purchases through the store and the store's free diamonds: the sandbox store that stands in for
// the platform's store on the desktop (it charges nothing and hands out receipts), the check of a
// receipt with its crediting, once per order, and the watch-a-video reward of the store page.
#pragma once

#include <optional>
#include <string>

#include "activity.pb.h"
#include "app_pay.pb.h"
#include "server/PurchaseStore.h"
#include "server/Routes.h"

namespace server::handlers {

// Checks a purchase the store completed and credits what its product grants: coins (a diamond or
// ticket pack's count; the answer says whether it was the pack's first purchase, whose bonus the
// reader then asks for with firstRecharge), a gift package's lines, a VIP or ad-free period, a
// day-pass card. An order already credited to this player answers its balances again and credits
// nothing; a price that is not the catalogue's, an unknown product or a receipt the store never
// issued is refused.
int verifyPurchase(RequestContext& ctx, const proto::CSVerifyPurchase& request, proto::SCVerifyPurchase& response);

// The first-purchase bonus of a diamond or ticket pack: once per player and pack, after the pack
// was bought, as many coins again as the catalogue's pack holds (never the amount the request
// names). A pack not bought, a bonus paid before or a kind that does not match is refused.
int firstRecharge(RequestContext& ctx, const proto::CSSetFirstRecharge& request, proto::SCSetActivityResponse& response);

// Reports of activities; the store's free diamonds (10004) are credited here, at most the day's
// number and not within the cool-down. Other activities answer 0 and change nothing.
int setActivity(RequestContext& ctx, const proto::CSSetActivityRequest& request, proto::SCSetActivityResponse& response);

// The player's state of the store's activities, for the activity statuses: the products bought
// under the first-purchase bonus (10006) and today's free-diamond videos (10004).
void fillStoreActivityStatus(RequestContext& ctx, proto::UserActivityStatus& row);

// The sandbox store: charges (nothing) for a product of the catalogue at its catalogue price and
// hands out the order with its purchase token, bound to the buyer (the account the app named).
// None, with the reason, for another product or price or an unknown buyer.
std::optional<purchasestore::Order> sandboxCheckout(Database& db, const std::string& productId, std::int64_t priceNum,
                                                    std::int64_t buyerId, std::int64_t now, std::string& error);

// A price in cents written as the storefront of that locale writes US dollars ("US$9.99" for
// "en-001", "9,99 $" for "de-DE"); none for a locale tag that does not read.
std::optional<std::string> storefrontPrice(std::int64_t cents, const std::string& localeTag);

}  // namespace server::handlers
