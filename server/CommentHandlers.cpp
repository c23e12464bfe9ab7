// Comment walls, replies, likes, the reply inbox and notices, kept for many players. A player
// deletes only what it wrote; every text is stored as it was sent.
#include "server/CommentHandlers.h"

#include "server/Clock.h"
#include "server/HandlerReplies.h"
#include "server/Library.h"
#include "server/CommentStore.h"
#include "server/Store.h"
#include "server/TextLimits.h"

#include <algorithm>
#include <map>

namespace server::handlers {

namespace {

constexpr int kMaxPageSize = 100;

// An empty string counts as blank too, since the search finds nothing there either. Only the six
// listed ASCII characters are whitespace here; other Unicode spaces count as text.
bool blank(const std::string& text) { return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos; }

// Keeps a request from asking for nothing or for a whole wall: 0 or -5 becomes 1, 20 stays 20, 500
// becomes 100.
int pageSizeOf(int asked) { return std::clamp(asked, 1, kMaxPageSize); }

// A book of the library; false (with the answer's message) otherwise.
bool knownBook(RequestContext& ctx, std::int64_t bookId) {
  if (ctx.library != nullptr && ctx.library->find(bookId) != nullptr) return true;
  ctx.message = "unknown book";
  return false;
}

// The text a player sends: neither empty nor blank, and within the reader's limit.
bool acceptableText(RequestContext& ctx, const std::string& text) {
  if (blank(text)) {
    ctx.message = "empty text";
    return false;
  }
  // Checked after blank(), so an overlong text made only of whitespace is reported as empty.
  if (!limits::fits(text, limits::kComment)) {
    ctx.message = "text longer than " + std::to_string(limits::kComment) + " characters";
    return false;
  }
  return true;
}

// Fills in the public card of a player. An id without a player leaves info at its defaults instead
// of failing the whole list. ctx.now decides whether the VIP period is running.
void fillUser(RequestContext& ctx, std::int64_t playerId, proto::InnerCommentUserInfo& info) {
  const auto card = commentstore::player(ctx.db, playerId, ctx.now);
  if (!card) return;
  info.set_userid(static_cast<int>(card->id));
  info.set_nick_name(card->nickName);
  info.set_avatar(card->avatar);
  info.set_is_vip(card->vip);
}

// Narrows a 64-bit count for an int field by capping it, so 3000000000 is sent as 2147483647
// rather than wrapping to a negative number. Negative values aren't bounded.
int clampCount(std::int64_t n) { return static_cast<int>(std::min<std::int64_t>(n, 2147483647)); }

// The vote flags describe the viewer passed to the query that produced row, not the author. myVote
// is 1, -1 or 0, so at most one flag is true, and both are false without a vote.
void fillComment(RequestContext& ctx, const commentstore::CommentRow& row, proto::InnerComment& out) {
  out.set_id(static_cast<int>(row.id));
  out.set_book_id(static_cast<int>(row.bookId));
  out.set_content(row.content);
  out.set_user_id(static_cast<int>(row.playerId));
  out.set_good_num(clampCount(row.goodNum));
  out.set_bad_num(clampCount(row.badNum));
  out.set_reply_num(clampCount(row.replyNum));
  out.set_create_time(formatIsoUtc(row.createdAt));
  out.set_is_good(row.myVote == 1);
  out.set_is_bad(row.myVote == -1);
  fillUser(ctx, row.playerId, *out.mutable_user_info());
}

// The two user fields are easy to swap: reply_user_info is the player being answered,
// comment_user_info the author of this reply.
void fillReply(RequestContext& ctx, const commentstore::ReplyRow& row, proto::InnerReplyCommentShow& out) {
  out.set_reply_comment_id(static_cast<int>(row.id));
  out.set_content(row.content);
  out.set_create_time(formatIsoUtc(row.createdAt));
  fillUser(ctx, row.replyToPlayerId, *out.mutable_reply_user_info());
  fillUser(ctx, row.playerId, *out.mutable_comment_user_info());
}

// Turns the store's result into the protocol's answer, for comments and replies alike, so a
// missing reply is also reported as "no such comment". The return after the switch only serves a
// value outside the enum.
int deleteAnswer(RequestContext& ctx, commentstore::DeleteResult result) {
  switch (result) {
    case commentstore::DeleteResult::Deleted:
      return proto::OK;
    case commentstore::DeleteResult::Missing:
      return fail(ctx, proto::COMMENT_ERROR, "no such comment");
    case commentstore::DeleteResult::NotOwner:
      return fail(ctx, proto::PARAM_ERROR, "only the author may delete it");
  }
  return proto::SERVER_ERROR;
}

}  // namespace

// Answers one page of a book's wall. sort_type 1 puts the newest first and 2 the most liked first.
// Pages count from 1, and a page past the end gives an empty list with OK.
int commentList(RequestContext& ctx, const proto::CSGetCommentListRequest& request,
                proto::SCGetCommentListResponse& response) {
  // knownBook has already put the message in ctx, so only the code is returned here.
  if (!knownBook(ctx, request.book_id())) return proto::PARAM_ERROR;
  if (request.sort_type() != 1 && request.sort_type() != 2) return fail(ctx, proto::PARAM_ERROR, "sort_type is 1 or 2");
  for (const auto& row : commentstore::comments(ctx.db, request.book_id(), request.sort_type() == 1, request.page_id(),
                                               pageSizeOf(request.page_size()), ctx.playerId))
    fillComment(ctx, row, *response.add_comment_list());
  return proto::OK;
}

// Sends the main comment along with a page of its replies, oldest first. The comment is repeated
// on each page.
int replyList(RequestContext& ctx, const proto::CSGetReplyCommentListRequest& request,
              proto::SCGetReplyCommentListResponse& response) {
  const auto main = commentstore::comment(ctx.db, request.comment_id(), ctx.playerId);
  // A comment that belongs to another book is answered just like one that doesn't exist.
  if (!main || main->bookId != request.book_id()) return fail(ctx, proto::COMMENT_ERROR, "no such comment");
  fillComment(ctx, *main, *response.mutable_comment_info());
  for (const auto& row : commentstore::replies(ctx.db, main->id, request.page_id(), pageSizeOf(request.page_size())))
    fillReply(ctx, row, *response.add_reply_comment_list());
  return proto::OK;
}

// Checks book and text before the daily limit, so a rejected request never gets as far as the
// count. The limit follows the player's own calendar day, not the UTC day.
int setComment(RequestContext& ctx, const proto::CSSetCommentRequest& request, proto::SCSetCommentResponse&) {
  if (!knownBook(ctx, request.book_id()) || !acceptableText(ctx, request.content())) return proto::PARAM_ERROR;
  const auto me = requirePlayer(ctx);
  // Without a player record the zone falls back to 0 and the day is counted in UTC.
  const std::int64_t zone = me ? me->utcOffset : 0;
  // The count covers comments on all books together, and only those still stored. Replies live in
  // another table and don't use up the limit.
  if (commentstore::commentsOnDay(ctx.db, *ctx.playerId, ctx.now, zone) >= commentstore::kCommentsPerDay) {
    return fail(ctx, proto::GENERAL_ERROR, "daily comment limit reached");
  }
  commentstore::addComment(ctx.db, *ctx.playerId, request.book_id(), request.content(), ctx.now);
  return proto::OK;
}

// comment_id means different things by comment_type: with 2 it names a comment, with 3 a reply.
// Both paths end with the main comment in main, and only the second also fills parent.
int setReply(RequestContext& ctx, const proto::CSSetReplyCommentRequest& request, proto::SCSetReplyCommentResponse&) {
  if (!acceptableText(ctx, request.content())) return proto::PARAM_ERROR;
  std::optional<commentstore::CommentRow> main;
  std::optional<commentstore::ReplyRow> parent;
  if (request.comment_type() == 2) {
    main = commentstore::comment(ctx.db, request.comment_id(), std::nullopt);
  } else if (request.comment_type() == 3) {
    parent = commentstore::reply(ctx.db, request.comment_id());
    // The thread is found through the reply's own commentId. If the reply doesn't exist, main
    // stays empty and the check below answers for it.
    if (parent) main = commentstore::comment(ctx.db, parent->commentId, std::nullopt);
  } else {
    return fail(ctx, proto::PARAM_ERROR, "comment_type is 2 or 3");
  }
  if (!main || main->bookId != request.book_id()) return fail(ctx, proto::COMMENT_ERROR, "no such comment");
  // An empty parent tells the store that the comment itself is answered, so its author becomes the
  // addressee.
  commentstore::addReply(ctx.db, *ctx.playerId, *main, parent, request.content(), ctx.now);
  return proto::OK;
}

int delComment(RequestContext& ctx, const proto::CSDelCommentRequest& request, proto::SCDelCommentResponse&) {
  return deleteAnswer(ctx, commentstore::deleteComment(ctx.db, *ctx.playerId, request.comment_id()));
}

int delReply(RequestContext& ctx, const proto::CSDelReplyCommentRequest& request, proto::SCDelReplyCommentResponse&) {
  return deleteAnswer(ctx, commentstore::deleteReply(ctx.db, *ctx.playerId, request.reply_comment_id()));
}

namespace {
// Shared by toggleGood and toggleBad. The comment is loaded without a viewer because only its
// existence and book matter here; toggleVote looks up the player's current vote itself.
int vote(RequestContext& ctx, int commentId, int bookId, bool good) {
  const auto row = commentstore::comment(ctx.db, commentId, std::nullopt);
  if (!row || row->bookId != bookId) return fail(ctx, proto::COMMENT_ERROR, "no such comment");
  commentstore::toggleVote(ctx.db, *ctx.playerId, commentId, good);
  return proto::OK;
}
}  // namespace

int toggleGood(RequestContext& ctx, const proto::CSSetGoodCommentRequest& request, proto::SCSetGoodCommentResponse&) {
  return vote(ctx, request.comment_id(), request.book_id(), true);
}

int toggleBad(RequestContext& ctx, const proto::CSSetBadCommentRequest& request, proto::SCSetBadCommentResponse&) {
  return vote(ctx, request.comment_id(), request.book_id(), false);
}

int commentComplain(RequestContext& ctx, const proto::CSSetCommentComplainRequest& request,
                    proto::SCSetCommentComplainResponse&) {
  // The complaints table has no foreign key on its target, so this lookup is what keeps complaints
  // about unknown ids out.
  if (!commentstore::comment(ctx.db, request.comment_id(), std::nullopt)) {
    return fail(ctx, proto::COMMENT_ERROR, "no such comment");
  }
  commentstore::addComplaint(ctx.db, *ctx.playerId, request.comment_id(), false, ctx.now);
  return proto::OK;
}

int replyComplain(RequestContext& ctx, const proto::CSSetReplyCommentComplainRequest& request,
                  proto::SCSetReplyCommentComplainResponse& response) {
  if (!commentstore::reply(ctx.db, request.reply_comment_id())) return fail(ctx, proto::COMMENT_ERROR, "no such reply");
  // The flag marks the target as a reply. Comments and replies are numbered separately, so comment
  // 7 and reply 7 can both exist and the id alone would be ambiguous.
  commentstore::addComplaint(ctx.db, *ctx.playerId, request.reply_comment_id(), true, ctx.now);
  response.set_reply_comment_id(request.reply_comment_id());
  return proto::OK;
}

// Lists the replies written to this player, newest first, and beside them each player involved
// once. Pages continue from a message id rather than a page number, so messages arriving between
// two requests don't shift the next page.
int userMessages(RequestContext& ctx, const proto::CSUserMessage& request, proto::SCUserMessage& response) {
  if (!ctx.playerId) return proto::OK;  // nobody signed in: an empty inbox
  bool more = false;
  // A page_id of 0 or less starts at the newest message whatever last_message_id says. With
  // page_id 1 and last_message_id 40, the page holds messages with ids below 40.
  const auto rows = commentstore::inbox(ctx.db, *ctx.playerId, request.page_id() <= 0 ? 0 : request.last_message_id(),
                                       pageSizeOf(request.page_size()), more);
  response.set_next_more(more);
  // Ids already added to user_items. Looking up a new id inserts false, and it turns true only
  // once the card was found, so an unknown player is never listed.
  std::map<std::int64_t, bool> listed;
  const auto listUser = [&](std::int64_t id) {
    if (id <= 0 || listed[id]) return;
    const auto card = commentstore::player(ctx.db, id, ctx.now);
    if (!card) return;
    listed[id] = true;
    proto::DestMessageUser& user = *response.add_user_items();
    user.set_uid(static_cast<int>(card->id));
    user.set_user_name(card->nickName);
    user.set_avatar(card->avatar);
  };
  for (const auto& row : rows) {
    const commentstore::ReplyRow& reply = row.reply;
    proto::DestMessageItem& item = *response.add_msg_items();
    item.set_msg_id(static_cast<int>(row.id));
    item.set_msg_type(proto::Comment);
    item.set_date_time(formatIsoUtc(row.createdAt));
    proto::DestMessageComment& c = *item.mutable_comment_item();
    c.set_pub_uid(static_cast<int>(reply.playerId));
    c.set_sub_uid(static_cast<int>(reply.replyToPlayerId));
    c.set_pub_comment_id(static_cast<int>(reply.id));
    c.set_comment_text(reply.content);
    c.set_book_id(static_cast<int>(reply.bookId));
    // Without a library, or for a book it no longer holds, the message is still sent, just without
    // a book name.
    if (ctx.library != nullptr)
      if (const LibraryBook* book = ctx.library->find(reply.bookId)) c.set_book_name(book->title);
    c.set_main_comment_id(static_cast<int>(reply.commentId));
    // What was answered: the reply it names, or the comment itself.
    Statement parent(ctx.db,
                     "SELECT parent_text, parent_reply_to_player_id, COALESCE(parent_reply_id, 0) FROM comment_replies"
                     " WHERE id = ?");
    // The answered text comes from the copy stored with the reply, so it can still be shown after
    // the answered reply was deleted.
    parent.bind(reply.id);
    if (parent.step()) {
      c.set_source_comment_text(parent.columnText(0));
      c.set_source_comment_reply_uid(static_cast<int>(parent.columnInt(1)));
      const std::int64_t parentId = parent.columnInt(2);
      // parentId is 0 when the comment itself was answered, and also once the answered reply has
      // been deleted. Both cases point to the main comment instead.
      c.set_source_comment_id(static_cast<int>(parentId > 0 ? parentId : reply.commentId));
    }
    listUser(reply.playerId);
    listUser(reply.replyToPlayerId);
    // This uid is 0 when the comment itself was answered; listUser skips ids of 0 or less.
    listUser(c.source_comment_reply_uid());
  }
  return proto::OK;
}

// Sends all notices of the player at once, newest first, including those whose reward was already
// claimed. With nobody signed in the list is empty.
int getNotify(RequestContext& ctx, const proto::CSGetNotify&, proto::SCGetNotify& response) {
  if (!ctx.playerId) return proto::OK;
  for (const auto& row : commentstore::notices(ctx.db, *ctx.playerId)) {
    proto::NotifyData& n = *response.add_notify_data();
    n.set_nid(static_cast<int>(row.id));
    n.set_title(row.title);
    n.set_content(row.content);
    n.set_link(row.link);
    n.set_pic_url(row.picUrl);
    n.set_pic_url_md5(row.picMd5);
    n.set_create_time(formatIsoUtc(row.createdAt));
    n.set_user_id(static_cast<int>(*ctx.playerId));
    // is_reward says that the notice carries a reward; reward_achieve below says whether it was
    // claimed.
    n.set_is_reward(row.hasReward() ? 1 : 0);
    n.set_reward_diamond(clampCount(row.rewardDiamond));
    n.set_reward_ticket(clampCount(row.rewardTicket));
    n.set_reward_star(clampCount(row.rewardStar));
    n.set_reward_achieve(row.claimed ? 1 : 0);
  }
  return proto::OK;
}

// Pays out a notice's reward once. The notice is looked up by player as well as id, so another
// player's notice gives the same answer as an unknown one.
int addNotifyReward(RequestContext& ctx, const proto::CSAddNotifyReward& request, proto::SCAddNotifyReward& response) {
  const auto row = commentstore::notice(ctx.db, *ctx.playerId, request.nid());
  if (!row || !row->hasReward()) return fail(ctx, proto::PARAM_ERROR, "no reward for this notice");
  // Claiming comes before paying: a repeated request finds the notice already claimed and stops
  // here, before any balance changes.
  if (!commentstore::claimNotice(ctx.db, *ctx.playerId, row->id)) {
    return fail(ctx, proto::REPEAT_INVALID_ERROR, "already claimed");
  }
  // The ids pair with the amounts: 1002 with diamonds, 1003 with tickets, 1001 with stars.
  // Evaluation stops at the first credit that fails, and the later ones aren't attempted.
  if (!store::addBalance(ctx.db, *ctx.playerId, 1002, row->rewardDiamond) ||
      !store::addBalance(ctx.db, *ctx.playerId, 1003, row->rewardTicket) ||
      !store::addBalance(ctx.db, *ctx.playerId, 1001, row->rewardStar)) {
    return fail(ctx, proto::SERVER_ERROR, "balance overflow");
  }
  response.set_res(1);
  return proto::OK;
}

}  // namespace server::handlers
