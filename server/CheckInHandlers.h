// The handlers of the sign-in calendars and the reward tab's task claims: the continuous
// sign-in (base information, the player's status, today's sign, make-ups, stage claims), the
// monthly check-in (the month, today's claim, the make-up) and the task claims. The server
// decides every day and every credit on its own clock and the player's zone.
#pragma once

#include <cstdint>

#include "server/Routes.h"
#include "server/Store.h"
#include "sign.pb.h"
#include "universal_task.pb.h"

namespace server::handlers {

int signBaseInfo(RequestContext& ctx, const store::Player& player,
                 const proto::CSCommonRequest& request, proto::SCSignActivityBaseInfo& response);
int signUserStatus(RequestContext& ctx, const store::Player& player,
                   const proto::CSCommonRequest& request, proto::SCSignUserStatus& response);
int signUserClick(RequestContext& ctx, const store::Player& player,
                  const proto::CSUserSign& request, proto::SCCommonResponse& response);
int signSupplement(RequestContext& ctx, const store::Player& player,
                   const proto::CSCommonRequest& request, proto::SCUserSupplementSign& response);
int signReceiveStage(RequestContext& ctx, const store::Player& player,
                     const proto::CSReceiveStageReward& request, proto::SCCommonResponse& response);

int monthData(RequestContext& ctx, const store::Player& player,
              const proto::CSCommonRequest& request, proto::SCUserSignMonth& response);
int monthClaim(RequestContext& ctx, const store::Player& player,
               const proto::CSCommonRequest& request, proto::SCUserSignClaimMonth& response);
int monthSupplement(RequestContext& ctx, const store::Player& player, const proto::CSCommonRequest& request,
                    proto::SCUserSupplementSignClaimMonth& response);

int claimTaskRewards(RequestContext& ctx, const proto::CSClaimTaskRewards& request, proto::SCCommonResponse& response);
int claimAllDailyRewards(RequestContext& ctx, const store::Player& player,
                         const proto::CSCommonRequest& request, proto::SCCommonResponse& response);
// Marks the claimable steps the player has claimed in their period as claimed.
void markClaimedTaskSteps(RequestContext& ctx, proto::SCGetTaskInfo& response);

// The sample calendars, for tests that check what the server pays.
namespace checkin {
// The base information of the period that starts on that app day, for a player of that zone.
proto::SCSignActivityBaseInfo baseInfoFor(std::int64_t periodStart, std::int64_t utcOffset);
// The month's day reward and its VIP multiple.
proto::MonthDataInfo monthDayReward(int day);
// The month's streak rewards.
std::vector<proto::ContinuesSignRewardData> monthStreakRewards();
inline constexpr int kMonthMakeUpPrice = 20;
inline constexpr int kSignMakeUpDiamonds = 10;
}  // namespace checkin

}  // namespace server::handlers
