// The fortune wheel and the invitations: the server draws every prize, charges the spin, counts
// the bonus and keeps the draw records; it hands out invite codes, binds a code once per player
// (never the player's own) and credits each invitation task once.
#pragma once

#include "activity.pb.h"
#include "invite.pb.h"
#include "server/Routes.h"
#include "server/Store.h"

namespace server::handlers {

int wheelDrawInfo(RequestContext& ctx, const store::Player& player, const proto::CSActivityDrawInfoRequest& request,
                  proto::SCActivityDrawInfoResponse& response);
int wheelDraw(RequestContext& ctx, const store::Player& player,
              const proto::CSUserActivityDrawRequest& request, proto::SCUserActivityDrawResponse& response);
int wheelBonusPrize(RequestContext& ctx, const proto::CSGetActivityDrawBonusPrizeRequest& request,
                    proto::SCGetActivityDrawBonusPrizeResponse& response);
int wheelDrawRecords(RequestContext& ctx, const proto::CSGetUserActivityDrawRecordRequest& request,
                     proto::SCGetUserActivityDrawRecordResponse& response);

int inviteActivityInfo(RequestContext& ctx, const store::Player& player,
                       const proto::CSGetInviteActivityInfoRequest& request,
                       proto::SCGetInviteActivityInfoResponse& response);
int setInviteCode(RequestContext& ctx, const store::Player& player,
                  const proto::CSSetInviteCodeRequest& request, proto::SCSetInviteCodeResponse& response);
int receiveInviteReward(RequestContext& ctx, const store::Player& player,
                        const proto::CSReceiveInviteRewardRequest& request,
                        proto::SCReceiveInviteRewardResponse& response);

}  // namespace server::handlers
