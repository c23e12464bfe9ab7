// The handlers of the comment walls, the reply inbox and the notices.
#pragma once

#include "comment.pb.h"
#include "message.pb.h"
#include "notify.pb.h"
#include "server/Routes.h"

namespace server::handlers {

// These handlers return a protocol code and leave the reason for a failure in ctx.message.
int commentList(RequestContext& ctx, const proto::CSGetCommentListRequest& request,
                proto::SCGetCommentListResponse& response);
int replyList(RequestContext& ctx, const proto::CSGetReplyCommentListRequest& request,
              proto::SCGetReplyCommentListResponse& response);
int setComment(RequestContext& ctx, const proto::CSSetCommentRequest& request, proto::SCSetCommentResponse& response);
// comment_type 2 answers a comment and 3 answers a reply; any other value is refused.
int setReply(RequestContext& ctx, const proto::CSSetReplyCommentRequest& request,
             proto::SCSetReplyCommentResponse& response);
// Removes the replies below the comment as well, whoever wrote them.
int delComment(RequestContext& ctx, const proto::CSDelCommentRequest& request, proto::SCDelCommentResponse& response);
int delReply(RequestContext& ctx, const proto::CSDelReplyCommentRequest& request,
             proto::SCDelReplyCommentResponse& response);
// Sending the same vote again takes it back; sending the opposite one replaces it.
int toggleGood(RequestContext& ctx, const proto::CSSetGoodCommentRequest& request,
               proto::SCSetGoodCommentResponse& response);
int toggleBad(RequestContext& ctx, const proto::CSSetBadCommentRequest& request,
              proto::SCSetBadCommentResponse& response);
int commentComplain(RequestContext& ctx, const proto::CSSetCommentComplainRequest& request,
                    proto::SCSetCommentComplainResponse& response);
// Echoes the reply's id in the response, unlike the complaint about a comment.
int replyComplain(RequestContext& ctx, const proto::CSSetReplyCommentComplainRequest& request,
                  proto::SCSetReplyCommentComplainResponse& response);
// To page on, send a positive page_id and the last message id received. Without a signed-in player
// this answers OK with an empty inbox.
int userMessages(RequestContext& ctx, const proto::CSUserMessage& request, proto::SCUserMessage& response);
int getNotify(RequestContext& ctx, const proto::CSGetNotify& request, proto::SCGetNotify& response);
// A second claim of the same notice gets REPEAT_INVALID_ERROR and pays nothing.
int addNotifyReward(RequestContext& ctx, const proto::CSAddNotifyReward& request, proto::SCAddNotifyReward& response);

}  // namespace server::handlers
