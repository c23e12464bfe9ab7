// The limited-time discount and the treasure boxes: joining the discount (its window starts at the
// first join), the free openings left today, and opening a box, whose prize the server draws and
// credits in the same transaction as the charge (a free opening of the day, diamonds, or a bought
// box); every opening is kept.
#pragma once

#include "activity.pb.h"
#include "common.pb.h"
#include "productlist.pb.h"
#include "server/Routes.h"
#include "server/Store.h"

namespace server::handlers {

int joinActivity(RequestContext& ctx, const proto::CSJoinActivityRequest& request, proto::SCCommonResponse& response);
int treasureBoxInfo(RequestContext& ctx, const store::Player& player, const proto::CSCommonRequest& request,
                    proto::SCGetUserActivityTreasureBoxResponse& response);
int treasureBoxOpen(RequestContext& ctx, const store::Player& player,
                    const proto::CSUserOpenTreasureBoxRequest& request,
                    proto::SCUserOpenTreasureBoxResponse& response);

// The player's row of the discount (its join time and whether the pack was bought) and of the
// free box (openings today).
void fillOfferActivityStatus(RequestContext& ctx, proto::UserActivityStatus& row);
// A bought treasure box: one more box to open. False for other products.
bool grantOfferProduct(RequestContext& ctx, const proto::ProductInfo& product);

}  // namespace server::handlers
