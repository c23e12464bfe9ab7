// The achievement paths: every group with its current level, one group's levels, the claim of a
// level's reward (credited once) and the question whether groups have just reached a level.
#pragma once

#include <string>

#include "achievement.pb.h"
#include "server/Routes.h"

namespace server::handlers {

int allAchievementGroups(RequestContext& ctx, const proto::CSGetAllAchievements& request,
                         proto::SCGetAllAchievements& response);
int achievementGroupDetail(RequestContext& ctx, const proto::CSGetAchievementsByGroupID& request,
                           proto::SCGetAchievementsByGroupID& response);
int drawAchievement(RequestContext& ctx, const proto::CSDrawAchievement& request, proto::SCDrawAchievement& response);
int isAchieveFinish(RequestContext& ctx, const proto::CSIsAchieveFinish& request, proto::SCIsAchieveFinish& response);
// The profile's achievement showcase: up to three slots, each -1 (free) or an achievement the
// player owns, each at most once; anything else is refused and nothing changes.
int setTopAchievements(RequestContext& ctx, const proto::CSSetTop& request, proto::SCSetTop& response);
// The player's wall: every achievement the player owns, and the showcase as it stands.
int userAchievementWall(RequestContext& ctx, const proto::CSGetUserAchievements& request,
                        proto::SCGetUserAchievements& response);
// The name an achievement is shown under (its group's title) in the reader's language; empty
// for an unknown one.
std::string achievementName(const RequestContext& ctx, int achievementId);

}  // namespace server::handlers
