// The handlers of the piggy bank and the reading treasure: the jar's state, the week's boxes and
// a box claim, and the two things other paths tell them (a story choice was recorded, a jar was
// bought). The server counts the choices, decides every box and pays each half of a box once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "activity.pb.h"
#include "common.pb.h"
#include "productlist.pb.h"
#include "server/Routes.h"
#include "server/Store.h"

namespace server::handlers {

int savingPotInfo(RequestContext& ctx, const store::Player& player,
                  const proto::CSCommonRequest& request, proto::SCGetSavingPotInfoResponse& response);
int readingProgressInfo(RequestContext& ctx, const store::Player& player, const proto::CSCommonRequest& request,
                        proto::SCGetReadingProgressBoxInfoResponse& response);
int readingProgressClaim(RequestContext& ctx, const proto::CSUserReadingProgressClaimRequest& request,
                         proto::SCUserReadingProgressClaimResponse& response);

// A story choice the player's reader recorded (paid when the player bought that option).
void onTreasureChoice(RequestContext& ctx, std::int64_t bookId, std::int64_t chapterId, std::int64_t groupId,
                      std::int64_t selectId);
// Why the jar a piggy-bank product names cannot be sold to the player now: it is not the current
// jar, it was bought, or it holds less than its minimum. None when it can be sold, or when the
// product is not a jar. The store refuses such a checkout and the receipt check pays nothing.
std::optional<std::string> piggyBankRefusal(Database& db, std::int64_t playerId, const proto::ProductInfo& product,
                                            std::int64_t now);
// A bought piggy-bank product: the jar's diamonds are paid and the next jar starts. False when the
// product is not a jar or the jar cannot be sold (see piggyBankRefusal); a jar is paid once.
bool grantPiggyBank(RequestContext& ctx, const proto::ProductInfo& product);

}  // namespace server::handlers
