// The daily activities on the server's clock: free tickets granted one cool-down after another
// (each grant asked for by the reader and checked here), the idle reward with its video bonus,
// the daily login reward, the welcome gift for signing in, and the diamond card's daily diamonds.
// Every credit is decided and recorded here, once per period.
#pragma once

#include "server/Routes.h"
#include "server/Store.h"

#include "activity.pb.h"
#include "app_pay.pb.h"
#include "common.pb.h"
#include "productlist.pb.h"

#include <optional>

namespace server::handlers {

// The report of a step of one of these activities; none for activities handled elsewhere.
std::optional<int> setDailyActivity(RequestContext& ctx, const proto::CSSetActivityRequest& request,
                                    proto::SCSetActivityResponse& response);
// The player's row of one of these activities (others are left as they are).
void fillDailyActivityStatus(RequestContext& ctx, proto::UserActivityStatus& row);
// Grants a product of these activities (the diamond card); false for other products.
bool grantActivityProduct(RequestContext& ctx, const proto::ProductInfo& product);
// Tickets were spent: the free-ticket cool-down starts when it stood still.
void onTicketsSpent(Database& db, std::int64_t playerId, std::int64_t now);

int diamondCardState(RequestContext& ctx, const store::Player& player, const proto::CSCommonRequest& request,
                     proto::SCGetUserActivityDiamondCardResponse& response);
int diamondCardClaim(RequestContext& ctx, const store::Player& player, const proto::CSCommonRequest& request,
                     proto::SCActivityDiamondCardClaimResponse& response);
int idleVideoPrize(RequestContext& ctx, const store::Player& player, const proto::CSGetWatchAdPrizeRequest& request,
                   proto::SCGetWatchAdPrizeResponse& response);

}  // namespace server::handlers
