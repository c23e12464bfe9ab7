// The achievement paths: every group with its current level, one group's levels, the claim of a
// level's reward (credited once) and the question whether groups have just reached a level.
#pragma once

#include "achievement.pb.h"
#include "server/Routes.h"

namespace server::handlers {

int allAchievementGroups(RequestContext& ctx, const proto::CSGetAllAchievements& request,
                         proto::SCGetAllAchievements& response);
int achievementGroupDetail(RequestContext& ctx, const proto::CSGetAchievementsByGroupID& request,
                           proto::SCGetAchievementsByGroupID& response);
int drawAchievement(RequestContext& ctx, const proto::CSDrawAchievement& request, proto::SCDrawAchievement& response);
int isAchieveFinish(RequestContext& ctx, const proto::CSIsAchieveFinish& request, proto::SCIsAchieveFinish& response);

}  // namespace server::handlers
