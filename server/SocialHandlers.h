// The handlers of the player homes: profiles, follows, follow lists and the showcase candidates.
#pragma once

#include "common.pb.h"
#include "server/Routes.h"
#include "user_home.pb.h"

namespace server::handlers {

// The handlers here return kOk or the result of fail(), and read ctx.playerId directly, so it must
// hold a value before the call.
int homeIndex(RequestContext& ctx, const proto::CSHomeIndex& request, proto::SCHomeIndex& response);
// Success is told by the return code alone; the response is left untouched.
int followUser(RequestContext& ctx, const proto::CSHomeFollowUser& request, proto::SCHomeFollowUser& response);
int unfollowUser(RequestContext& ctx, const proto::CSHomeFollowUser& request, proto::SCHomeFollowUser& response);
int followerList(RequestContext& ctx, const proto::CSHomeFollowUserList& request,
                 proto::SCHomeFollowUserList& response);
int followingList(RequestContext& ctx, const proto::CSHomeFollowUserList& request,
                  proto::SCHomeFollowUserList& response);
int collectAllBook(RequestContext& ctx, const proto::CSCommonRequest& request, proto::SCCollectAllBook& response);
// A page_id below 1 is read as page 1 here, while the two follow lists answer it with no rows.
int homeCards(RequestContext& ctx, const proto::CSUserBookCards& request, proto::SCUserBookCards& response);
int setLikeBook(RequestContext& ctx, const proto::CSSetLikeBook& request, proto::SCCommonResponse& response);

}  // namespace server::handlers
