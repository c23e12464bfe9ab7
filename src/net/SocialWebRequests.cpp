/*
 * Carries the social side of the application to the server: book comments and replies, votes and
 * complaints, profile pages, follows, notices and friend invitations. A call with arguments copies
 * them into members and ends by moving the callback into AddWebRequest. The const overrides answer
 * from those members: the route, the filled request message, an empty reply message and whether a
 * loading pause is wanted. The members are the only link between the two halves, so they must be
 * set before AddWebRequest, and a second call on the same object overwrites the values of the
 * first.
 */
#include "net/SocialWebRequests.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

// Page number and page size go out exactly as given, so the caller has to use the page numbering
// the server expects.
void GetBookCommentsWebRequest::Request(Callback callback, int bookId, bool isNew, int pageId, int pageSize) {
  QV_HOOK(this, callback, bookId, isNew, pageId, pageSize);
  _bookId = bookId;
  // The flag is turned into a number for the message: isNew = true sends sort type 1 and false
  // sends 2. No other value comes out of this method.
  _sortType = isNew ? 1 : 2;
  _pageId = pageId;
  _pageSize = pageSize;
  // The move has to come last. QV_HOOK above also names the callback, and after this line the
  // local variable no longer holds anything that may be relied on.
  AddWebRequest(std::move(callback));
}

bool GetBookCommentsWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  // A fixed answer: callers of this request have no argument to turn the loading pause off.
  // Classes that offer the choice return a stored flag instead.
  return true;
}

std::string GetBookCommentsWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/comment/get_list";
}

Proto::CSGetCommentListRequest GetBookCommentsWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSGetCommentListRequest message;
  message.set_book_id(_bookId);
  message.set_sort_type(_sortType);
  message.set_page_id(_pageId);
  message.set_page_size(_pageSize);
  return message;
}

Proto::SCGetCommentListResponse GetBookCommentsWebRequest::SCPostData() const {
  QV_HOOK(this);
  // Nothing is filled in here. The empty message gives the base an object of this request's reply
  // type.
  return Proto::SCGetCommentListResponse();
}

// Pages through the replies to one comment, which is named by book id and comment id together. All
// four numbers are plain ints, so swapped arguments still compile; the order is book, comment,
// page, size.
void GetBookReplyCommentWebRequest::Request(Callback callback, int bookId, int commentId, int pageId, int pageSize) {
  QV_HOOK(this, callback, bookId, commentId, pageId, pageSize);
  _bookId = bookId;
  _commentId = commentId;
  _pageId = pageId;
  _pageSize = pageSize;
  AddWebRequest(std::move(callback));
}

bool GetBookReplyCommentWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string GetBookReplyCommentWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/comment/get_reply_list";
}

Proto::CSGetReplyCommentListRequest GetBookReplyCommentWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSGetReplyCommentListRequest message;
  message.set_book_id(_bookId);
  message.set_comment_id(_commentId);
  message.set_page_id(_pageId);
  message.set_page_size(_pageSize);
  return message;
}

Proto::SCGetReplyCommentListResponse GetBookReplyCommentWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetReplyCommentListResponse();
}

void AddCommentWebRequest::Request(Callback callback, int bookId, const std::string& comment) {
  QV_HOOK(this, callback, bookId, comment);
  _bookId = bookId;
  // The text is copied because the parameter is a reference to the caller's string, while
  // CSPostData reads the member and must not depend on how long that string lives.
  _comment = comment;
  AddWebRequest(std::move(callback));
}

bool AddCommentWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string AddCommentWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/comment/set_comment";
}

Proto::CSSetCommentRequest AddCommentWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSSetCommentRequest message;
  message.set_book_id(_bookId);
  // The text goes out as the caller gave it, with no trimming or length limit applied on the way,
  // so such preparation belongs before Request.
  message.set_content(_comment);
  return message;
}

Proto::SCSetCommentResponse AddCommentWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCSetCommentResponse();
}

// Answers either a first-level comment or something below it. The flag is kept as a bool and
// becomes a protocol number only when CSPostData builds the message.
void ReplyCommentWebRequest::Request(Callback callback, int bookId, int commentId, bool replyFirstComment, const std::string& comment) {
  QV_HOOK(this, callback, bookId, commentId, replyFirstComment, comment);
  _bookId = bookId;
  _commentId = commentId;
  _replyFirstComment = replyFirstComment;
  _comment = comment;
  AddWebRequest(std::move(callback));
}

bool ReplyCommentWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string ReplyCommentWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/comment/set_reply_comment";
}

Proto::CSSetReplyCommentRequest ReplyCommentWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSSetReplyCommentRequest message;
  // replyFirstComment = true sends type 2 and false sends type 3. The target id goes into
  // comment_id in both cases, so this number is the only thing in the message that tells the two
  // kinds of reply apart.
  message.set_comment_type(_replyFirstComment ? 2 : 3);
  message.set_book_id(_bookId);
  message.set_comment_id(_commentId);
  message.set_content(_comment);
  return message;
}

Proto::SCSetReplyCommentResponse ReplyCommentWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCSetReplyCommentResponse();
}

// Needs both ids, the book first. Replies are deleted through DeleteReplyCommentWebRequest, which
// has its own route and its own id field.
void DeleteCommentWebRequest::Request(Callback callback, int bookId, int commentId) {
  QV_HOOK(this, callback, bookId, commentId);
  _bookId = bookId;
  _commentId = commentId;
  AddWebRequest(std::move(callback));
}

bool DeleteCommentWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string DeleteCommentWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/comment/del_comment";
}

Proto::CSDelCommentRequest DeleteCommentWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSDelCommentRequest message;
  message.set_book_id(_bookId);
  message.set_comment_id(_commentId);
  return message;
}

Proto::SCDelCommentResponse DeleteCommentWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCDelCommentResponse();
}

// Takes the id of the reply itself. The id of the comment it belongs to is not part of this
// request, so a caller holding both must pass the reply's.
void DeleteReplyCommentWebRequest::Request(Callback callback, int bookId, int replyCommentId) {
  QV_HOOK(this, callback, bookId, replyCommentId);
  _bookId = bookId;
  _replyCommentId = replyCommentId;
  AddWebRequest(std::move(callback));
}

bool DeleteReplyCommentWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string DeleteReplyCommentWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/comment/del_reply_comment";
}

Proto::CSDelReplyCommentRequest DeleteReplyCommentWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSDelReplyCommentRequest message;
  message.set_book_id(_bookId);
  // This message names its target reply_comment_id, unlike the comment deletion above, which fills
  // comment_id. The two ids must not be exchanged, since both are ints and the compiler would
  // accept either.
  message.set_reply_comment_id(_replyCommentId);
  return message;
}

Proto::SCDelReplyCommentResponse DeleteReplyCommentWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCDelReplyCommentResponse();
}

// Passes on which comment is meant but no wanted state, because the route is a toggle. A caller
// that needs to know the resulting state cannot derive it from what it sent.
void SetGoodCommentWebRequest::Request(Callback callback, int bookId, int commentId) {
  QV_HOOK(this, callback, bookId, commentId);
  _bookId = bookId;
  _commentId = commentId;
  AddWebRequest(std::move(callback));
}

bool SetGoodCommentWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string SetGoodCommentWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/comment/toggle_good_comment";
}

Proto::CSSetGoodCommentRequest SetGoodCommentWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSSetGoodCommentRequest message;
  message.set_book_id(_bookId);
  message.set_comment_id(_commentId);
  return message;
}

Proto::SCSetGoodCommentResponse SetGoodCommentWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCSetGoodCommentResponse();
}

// Built like SetGoodCommentWebRequest, with the same two ids. The route and the message types make
// the difference, so a change to the way one vote is sent usually concerns both classes.
void SetBadCommentWebRequest::Request(Callback callback, int bookId, int commentId) {
  QV_HOOK(this, callback, bookId, commentId);
  _bookId = bookId;
  _commentId = commentId;
  AddWebRequest(std::move(callback));
}

bool SetBadCommentWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string SetBadCommentWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/comment/toggle_bad_comment";
}

Proto::CSSetBadCommentRequest SetBadCommentWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSSetBadCommentRequest message;
  message.set_book_id(_bookId);
  message.set_comment_id(_commentId);
  return message;
}

Proto::SCSetBadCommentResponse SetBadCommentWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCSetBadCommentResponse();
}

// A complaint is identified by the comment id alone; no book id is taken or sent, unlike in the
// vote and delete requests.
void SetCommentComplainWebRequest::Request(Callback callback, int commentId) {
  QV_HOOK(this, callback, commentId);
  _commentId = commentId;
  AddWebRequest(std::move(callback));
}

bool SetCommentComplainWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string SetCommentComplainWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/comment/set_comment_complain";
}

Proto::CSSetCommentComplainRequest SetCommentComplainWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSSetCommentComplainRequest message;
  message.set_comment_id(_commentId);
  return message;
}

Proto::SCSetCommentComplainResponse SetCommentComplainWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCSetCommentComplainResponse();
}

// The counterpart for replies: the id is a reply id and goes into reply_comment_id, on a separate
// route from complaints about comments.
void SetReplyCommentComplainWebRequest::Request(Callback callback, int replyCommentId) {
  QV_HOOK(this, callback, replyCommentId);
  _replyCommentId = replyCommentId;
  AddWebRequest(std::move(callback));
}

bool SetReplyCommentComplainWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string SetReplyCommentComplainWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/comment/set_reply_comment_complain";
}

Proto::CSSetReplyCommentComplainRequest SetReplyCommentComplainWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSSetReplyCommentComplainRequest message;
  message.set_reply_comment_id(_replyCommentId);
  return message;
}

Proto::SCSetReplyCommentComplainResponse SetReplyCommentComplainWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCSetReplyCommentComplainResponse();
}

// The loading pause is the caller's choice here, so a profile can also be fetched without it.
int GetProfileWebRequest::Request(Callback callback, int userId, bool showLoadingPause) {
  QV_HOOK(this, callback, userId, showLoadingPause);
  _userId = userId;
  m_ShowLoadingPause = showLoadingPause;
  // The int from AddWebRequest is handed through unchanged, so the caller gets the base's own
  // result for this request.
  return AddWebRequest(std::move(callback));
}

bool GetProfileWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return m_ShowLoadingPause;
}

std::string GetProfileWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user_home/index";
}

Proto::CSHomeIndex GetProfileWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSHomeIndex message;
  message.set_user_id(_userId);
  return message;
}

Proto::SCHomeIndex GetProfileWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCHomeIndex();
}

bool GetProfileMyBookListWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string GetProfileMyBookListWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user_home/collect_all_book";
}

Proto::CSCommonRequest GetProfileMyBookListWebRequest::CSPostData() const {
  QV_HOOK(this);
  // The common request goes out with no field set. No value from a caller enters it, so this class
  // has nothing to store beforehand.
  return Proto::CSCommonRequest();
}

Proto::SCCollectAllBook GetProfileMyBookListWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCCollectAllBook();
}

// Sends exactly three book ids, filling empty places with -1. bookIds is a non-const reference and
// the filling happens in the caller's own vector: {7, 9} becomes {7, 9, -1} there too, and an
// empty list becomes three times -1. Callers that go on using the list must expect those entries.
void SetProfileMyBookShowWebRequest::Request(Callback callback, std::vector<int>& bookIds) {
  QV_HOOK(this, callback, bookIds);
  while (bookIds.size() < 3) bookIds.push_back(-1);
  // begin() + 3 is valid only because the loop above has ensured at least three elements. Longer
  // lists are cut in the copy, not at the caller: {1, 2, 3, 4} stores {1, 2, 3}. assign replaces
  // the old content, so repeated calls do not pile up ids.
  _bookIds.assign(bookIds.begin(), bookIds.begin() + 3);
  AddWebRequest(std::move(callback));
}

bool SetProfileMyBookShowWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string SetProfileMyBookShowWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user_home/set_like_book";
}

Proto::CSSetLikeBook SetProfileMyBookShowWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSSetLikeBook message;
  // add_book_id appends to a repeated field, so the ids keep their order and the -1 entries are
  // sent as well. After a Request the message therefore holds three ids.
  for (int id : _bookIds) message.add_book_id(id);
  return message;
}

Proto::SCCommonResponse SetProfileMyBookShowWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCCommonResponse();
}

void GetProfileMyCardListWebRequest::Request(Callback callback, int pageId, int pageSize) {
  QV_HOOK(this, callback, pageId, pageSize);
  _pageId = pageId;
  _pageSize = pageSize;
  AddWebRequest(std::move(callback));
}

bool GetProfileMyCardListWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string GetProfileMyCardListWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user_home/cards";
}

// Only the page is sent; the message sets no user id, so this request cannot ask for a particular
// player's cards.
Proto::CSUserBookCards GetProfileMyCardListWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSUserBookCards message;
  message.set_page_id(_pageId);
  message.set_page_size(_pageSize);
  return message;
}

Proto::SCUserBookCards GetProfileMyCardListWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCUserBookCards();
}

// FollowRequest and UnFollowRequest share one object layout and differ in m_isFollow alone. Each
// sets the flag itself, so one object can be used for either direction, one after the other.
int FollowUserWebRequest::FollowRequest(Callback callback, int userId) {
  QV_HOOK(this, callback, userId);
  m_FollowUserID = userId;
  m_isFollow = true;
  return AddWebRequest(std::move(callback));
}

int FollowUserWebRequest::UnFollowRequest(Callback callback, int userId) {
  QV_HOOK(this, callback, userId);
  m_FollowUserID = userId;
  // Must be set before AddWebRequest, as HeadUrl takes the route from it. A leftover true from an
  // earlier FollowRequest would otherwise send the follow route.
  m_isFollow = false;
  return AddWebRequest(std::move(callback));
}

bool FollowUserWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string FollowUserWebRequest::HeadUrl() const {
  QV_HOOK(this);
  // The only place where the direction takes effect. For user 12 the body holds follow_user_id 12
  // in both cases, and the route alone says whether to follow or unfollow.
  return m_isFollow ? "/v1/user_home/follow" : "/v1/user_home/unfollow";
}

Proto::CSHomeFollowUser FollowUserWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSHomeFollowUser message;
  message.set_follow_user_id(m_FollowUserID);
  return message;
}

Proto::SCHomeFollowUser FollowUserWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCHomeFollowUser();
}

// pageId comes before userId here, although the message is filled with the user first. Both are
// ints, so exchanging them compiles and would ask for the wrong user's list.
int GetUserFollowInfoListWebRequest::FollowersRequest(Callback callback, int pageId, int userId, int pageSize, bool showLoading) {
  QV_HOOK(this, callback, pageId, userId, pageSize, showLoading);
  m_PageId = pageId;
  m_UserId = userId;
  m_PageSize = pageSize;
  m_ShowLoading = showLoading;
  // Selects get_follow_list in HeadUrl; FollowingRequest stores false and gets get_following_list.
  // Everything else is the same in both methods, so a new argument has to be stored in each of
  // them.
  is_MyFollows = true;
  return AddWebRequest(std::move(callback));
}

int GetUserFollowInfoListWebRequest::FollowingRequest(Callback callback, int pageId, int userId, int pageSize, bool showLoading) {
  QV_HOOK(this, callback, pageId, userId, pageSize, showLoading);
  m_PageId = pageId;
  m_UserId = userId;
  m_PageSize = pageSize;
  m_ShowLoading = showLoading;
  is_MyFollows = false;
  return AddWebRequest(std::move(callback));
}

bool GetUserFollowInfoListWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return m_ShowLoading;
}

std::string GetUserFollowInfoListWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return is_MyFollows ? "/v1/user_home/get_follow_list" : "/v1/user_home/get_following_list";
}

// Used for both lists without looking at is_MyFollows: user, page and size are sent in the same
// fields whichever route is chosen.
Proto::CSHomeFollowUserList GetUserFollowInfoListWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSHomeFollowUserList message;
  message.set_user_id(m_UserId);
  message.set_page_id(m_PageId);
  message.set_page_size(m_PageSize);
  return message;
}

Proto::SCHomeFollowUserList GetUserFollowInfoListWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCHomeFollowUserList();
}

// Besides the page, the caller passes the id of a last message. All three are ints in the order
// message, page, size, and they go into the body unchanged.
void GetMessagesNoticeWebRequest::Request(Callback callback, int lastMessageId, int pageId, int pageSize) {
  QV_HOOK(this, callback, lastMessageId, pageId, pageSize);
  _lastMessageId = lastMessageId;
  _pageId = pageId;
  _pageSize = pageSize;
  AddWebRequest(std::move(callback));
}

bool GetMessagesNoticeWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string GetMessagesNoticeWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/message";
}

Proto::CSUserMessage GetMessagesNoticeWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSUserMessage message;
  message.set_last_message_id(_lastMessageId);
  message.set_page_id(_pageId);
  message.set_page_size(_pageSize);
  return message;
}

Proto::SCUserMessage GetMessagesNoticeWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCUserMessage();
}

bool GetNoticeDataWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  // The one request in this file with a fixed false, so fetching the notice data never asks for
  // the loading pause.
  return false;
}

std::string GetNoticeDataWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/get_notify";
}

Proto::CSGetNotify GetNoticeDataWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSGetNotify();
}

Proto::SCGetNotify GetNoticeDataWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetNotify();
}

// The parameter nid is kept as _noticeId and goes out again as nid, so all three names stand for
// the same number.
void AddNoticeRewardsWebRequest::Request(Callback callback, int nid) {
  QV_HOOK(this, callback, nid);
  _noticeId = nid;
  AddWebRequest(std::move(callback));
}

bool AddNoticeRewardsWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string AddNoticeRewardsWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/add_notify_reward";
}

Proto::CSAddNotifyReward AddNoticeRewardsWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSAddNotifyReward message;
  message.set_nid(_noticeId);
  return message;
}

Proto::SCAddNotifyReward AddNoticeRewardsWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCAddNotifyReward();
}

void GetNoticeRewardsWebRequest::Request(Callback callback, int nid) {
  QV_HOOK(this, callback, nid);
  _noticeId = nid;
  AddWebRequest(std::move(callback));
}

bool GetNoticeRewardsWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string GetNoticeRewardsWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/add_notify_reward";
}

Proto::CSAddNotifyReward GetNoticeRewardsWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSAddNotifyReward message;
  message.set_nid(_noticeId);
  return message;
}

Proto::SCAddNotifyReward GetNoticeRewardsWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCAddNotifyReward();
}

// Only the loading choice is stored. It affects openLoadingPauseForm and nothing that is sent, as
// the request message stays empty.
void InviteFriendGetInviteActivityWebRequest::Request(Callback callback, bool showLoading) {
  QV_HOOK(this, callback, showLoading);
  m_ShowLoading = showLoading;
  AddWebRequest(std::move(callback));
}

bool InviteFriendGetInviteActivityWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return m_ShowLoading;
}

std::string InviteFriendGetInviteActivityWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/invite/get_activity_info";
}

Proto::CSGetInviteActivityInfoRequest InviteFriendGetInviteActivityWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSGetInviteActivityInfoRequest();
}

Proto::SCGetInviteActivityInfoResponse InviteFriendGetInviteActivityWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetInviteActivityInfoResponse();
}

void InviteFriendSetInviteCodeWebRequest::Request(Callback callback, const std::string& code) {
  QV_HOOK(this, callback, code);
  // A copy, so the code stays available to CSPostData after the caller's string has changed or
  // gone. An empty code is stored and sent like any other.
  m_Code = code;
  AddWebRequest(std::move(callback));
}

bool InviteFriendSetInviteCodeWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string InviteFriendSetInviteCodeWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/invite/set_invite_code";
}

Proto::CSSetInviteCodeRequest InviteFriendSetInviteCodeWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSSetInviteCodeRequest message;
  message.set_invite_code(m_Code);
  return message;
}

Proto::SCSetInviteCodeResponse InviteFriendSetInviteCodeWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCSetInviteCodeResponse();
}

// The reward is chosen by a text key, not by a number. The key is copied and sent unchanged, so it
// has to match the server's spelling exactly.
void InviteFriendGetInviteRewardsWebRequest::Request(Callback callback, const std::string& taskKey) {
  QV_HOOK(this, callback, taskKey);
  m_TaskKey = taskKey;
  AddWebRequest(std::move(callback));
}

bool InviteFriendGetInviteRewardsWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string InviteFriendGetInviteRewardsWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/invite/receive_reward";
}

Proto::CSReceiveInviteRewardRequest InviteFriendGetInviteRewardsWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSReceiveInviteRewardRequest message;
  message.set_task_key(m_TaskKey);
  return message;
}

Proto::SCReceiveInviteRewardResponse InviteFriendGetInviteRewardsWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCReceiveInviteRewardResponse();
}

// Takes nothing but the callback and stores nothing, so repeated calls on one object send the same
// empty message.
void InviteFriendGetInviteCodeWebRequest::Request(Callback callback) {
  QV_HOOK(this, callback);
  AddWebRequest(std::move(callback));
}

bool InviteFriendGetInviteCodeWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string InviteFriendGetInviteCodeWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/invite/get_invite_codes";
}

Proto::CSReceiveInviteRewardRequest InviteFriendGetInviteCodeWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSReceiveInviteRewardRequest();
}

Proto::SCReceiveInviteRewardResponse InviteFriendGetInviteCodeWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCReceiveInviteRewardResponse();
}
}  // namespace Quorvel
