// Comment, profile, message, notice and invitation requests.
#pragma once

#include "net/WebRequestBase.h"

#include "comment.pb.h"
#include "invite.pb.h"
#include "message.pb.h"
#include "notify.pb.h"
#include "user_home.pb.h"

#include <string>
#include <vector>

namespace Quorvel {

// Asks for one page of a book's comments. CSPostData is const and takes no arguments, so the
// values of a call have to wait in the fields until the message is built. The other classes here
// that take per-call values are laid out the same way.
class GetBookCommentsWebRequest : public WebRequestBase<Proto::CSGetCommentListRequest, Proto::SCGetCommentListResponse> {
 public:
  void Request(Callback callback, int bookId, bool isNew, int pageId, int pageSize);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetCommentListRequest CSPostData() const override;
  Proto::SCGetCommentListResponse SCPostData() const override;

  // Request takes the order as the bool isNew, but the class has no bool to hold it. Code that
  // reads this field must expect a sort number, not the flag itself.
  int _sortType{0};
  int _bookId{0};
  int _pageId{0};
  int _pageSize{0};
};

// Pages through the replies below one comment, which takes both the book's id and the comment's.
// Unlike the comment list it has no order to choose.
class GetBookReplyCommentWebRequest : public WebRequestBase<Proto::CSGetReplyCommentListRequest, Proto::SCGetReplyCommentListResponse> {
 public:
  // Four ints follow the callback, so the compiler cannot catch a swap. Page 2 of comment 31 in
  // book 7, 20 to a page, is Request(callback, 7, 31, 2, 20).
  void Request(Callback callback, int bookId, int commentId, int pageId, int pageSize);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetReplyCommentListRequest CSPostData() const override;
  Proto::SCGetReplyCommentListResponse SCPostData() const override;

  int _bookId{0};
  int _commentId{0};
  int _pageId{0};
  int _pageSize{0};
};

class AddCommentWebRequest : public WebRequestBase<Proto::CSSetCommentRequest, Proto::SCSetCommentResponse> {
 public:
  void Request(Callback callback, int bookId, const std::string& comment);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSetCommentRequest CSPostData() const override;
  Proto::SCSetCommentResponse SCPostData() const override;

  int _bookId{0};
  // Held as a string of its own, because a reference to the caller's text could dangle before
  // CSPostData reads it.
  std::string _comment{};
};

// Posts a reply, so beside the text it needs the id of a comment as well as the book's.
class ReplyCommentWebRequest : public WebRequestBase<Proto::CSSetReplyCommentRequest, Proto::SCSetReplyCommentResponse> {
 public:
  void Request(Callback callback, int bookId, int commentId, bool replyFirstComment, const std::string& comment);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSetReplyCommentRequest CSPostData() const override;
  Proto::SCSetReplyCommentResponse SCPostData() const override;

  int _bookId{0};
  int _commentId{0};
  // Belongs to the same call as _commentId and has to be set with it. A flag left over from an
  // earlier reply would go with the wrong id.
  bool _replyFirstComment{false};
  std::string _comment{};
};

// Names the comment to delete by book id and comment id. Replies have their own class below, with
// different message types.
class DeleteCommentWebRequest : public WebRequestBase<Proto::CSDelCommentRequest, Proto::SCDelCommentResponse> {
 public:
  void Request(Callback callback, int bookId, int commentId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSDelCommentRequest CSPostData() const override;
  Proto::SCDelCommentResponse SCPostData() const override;

  int _bookId{0};
  int _commentId{0};
};

class DeleteReplyCommentWebRequest : public WebRequestBase<Proto::CSDelReplyCommentRequest, Proto::SCDelReplyCommentResponse> {
 public:
  // Takes the id of the reply, not of the comment above it. Both are plain ints, so passing the
  // wrong one still compiles.
  void Request(Callback callback, int bookId, int replyCommentId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSDelReplyCommentRequest CSPostData() const override;
  Proto::SCDelReplyCommentResponse SCPostData() const override;

  int _bookId{0};
  int _replyCommentId{0};
};

// Marks a comment as good. No parameter says on or off, so a caller cannot ask through this class
// for the mark to be taken back.
class SetGoodCommentWebRequest : public WebRequestBase<Proto::CSSetGoodCommentRequest, Proto::SCSetGoodCommentResponse> {
 public:
  void Request(Callback callback, int bookId, int commentId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSetGoodCommentRequest CSPostData() const override;
  Proto::SCSetGoodCommentResponse SCPostData() const override;

  int _bookId{0};
  int _commentId{0};
};

// The counterpart of SetGoodCommentWebRequest, with the same arguments and fields. Its message
// types differ, so a handler written for one response does not fit the other.
class SetBadCommentWebRequest : public WebRequestBase<Proto::CSSetBadCommentRequest, Proto::SCSetBadCommentResponse> {
 public:
  void Request(Callback callback, int bookId, int commentId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSetBadCommentRequest CSPostData() const override;
  Proto::SCSetBadCommentResponse SCPostData() const override;

  int _bookId{0};
  int _commentId{0};
};

// A complaint is addressed by the comment id alone. Request has no book id to pass, unlike the
// delete and mark requests.
class SetCommentComplainWebRequest : public WebRequestBase<Proto::CSSetCommentComplainRequest, Proto::SCSetCommentComplainResponse> {
 public:
  void Request(Callback callback, int commentId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSetCommentComplainRequest CSPostData() const override;
  Proto::SCSetCommentComplainResponse SCPostData() const override;

  int _commentId{0};
};

// The same complaint for a reply. It expects a reply id, and a comment id given by mistake would
// compile just as well.
class SetReplyCommentComplainWebRequest : public WebRequestBase<Proto::CSSetReplyCommentComplainRequest, Proto::SCSetReplyCommentComplainResponse> {
 public:
  void Request(Callback callback, int replyCommentId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSetReplyCommentComplainRequest CSPostData() const override;
  Proto::SCSetReplyCommentComplainResponse SCPostData() const override;

  int _replyCommentId{0};
};

class GetProfileWebRequest : public WebRequestBase<Proto::CSHomeIndex, Proto::SCHomeIndex> {
 public:
  // Returns an int where most entry methods here return nothing, and lets the caller decide about
  // the loading form for this one call.
  int Request(Callback callback, int userId, bool showLoadingPause);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSHomeIndex CSPostData() const override;
  Proto::SCHomeIndex SCPostData() const override;

  int _userId{0};
  // openLoadingPauseForm takes no arguments, so the caller's choice has to be kept here for it to
  // read.
  bool m_ShowLoadingPause{false};
};

// Adds neither an entry method nor fields, so no per-call value can reach CSPostData through this
// class. The request message is the shared CSCommonRequest.
class GetProfileMyBookListWebRequest : public WebRequestBase<Proto::CSCommonRequest, Proto::SCCollectAllBook> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCCollectAllBook SCPostData() const override;
};

// The books shown on the profile: the caller's list is filled up to three entries with -1; its first three
// entries are sent.
class SetProfileMyBookShowWebRequest : public WebRequestBase<Proto::CSSetLikeBook, Proto::SCCommonResponse> {
 public:
  // The non-const reference means the caller's own vector is changed, so pass a copy if the
  // unpadded list is still needed. A list of {7} comes back as {7, -1, -1}, while {4, 5, 6, 9}
  // keeps its four entries and 4, 5 and 6 are sent.
  void Request(Callback callback, std::vector<int>& bookIds);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSetLikeBook CSPostData() const override;
  Proto::SCCommonResponse SCPostData() const override;

  // A vector of its own, not a reference, so the ids stay valid after the caller's list has gone.
  std::vector<int> _bookIds{};
};

// Asks for cards page by page. Request takes no user id, so the caller cannot choose whose cards
// to list.
class GetProfileMyCardListWebRequest : public WebRequestBase<Proto::CSUserBookCards, Proto::SCUserBookCards> {
 public:
  void Request(Callback callback, int pageId, int pageSize);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSUserBookCards CSPostData() const override;
  Proto::SCUserBookCards SCPostData() const override;

  int _pageId{0};
  int _pageSize{0};
};

// Serves both following and unfollowing. The two entry methods take the same arguments, so the
// direction has to be remembered in a field for the const overrides to know it.
class FollowUserWebRequest : public WebRequestBase<Proto::CSHomeFollowUser, Proto::SCHomeFollowUser> {
 public:
  int FollowRequest(Callback callback, int userId);
  int UnFollowRequest(Callback callback, int userId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSHomeFollowUser CSPostData() const override;
  Proto::SCHomeFollowUser SCPostData() const override;

  int m_FollowUserID{0};
  // Must be set on each call along with the user id. If one object served a follow and then an
  // unfollow, a stale value would reverse the second.
  bool m_isFollow{false};
};

// Serves two lists, followers and followed users, through one pair of message types. The response
// type therefore does not tell a handler which list it received.
class GetUserFollowInfoListWebRequest : public WebRequestBase<Proto::CSHomeFollowUserList, Proto::SCHomeFollowUserList> {
 public:
  // The user id stands between the two page values and all three are ints, so the order is easy to
  // get wrong. Page 2 of user 15, 20 to a page, is FollowersRequest(callback, 2, 15, 20, true).
  int FollowersRequest(Callback callback, int pageId, int userId, int pageSize, bool showLoading);
  int FollowingRequest(Callback callback, int pageId, int userId, int pageSize, bool showLoading);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSHomeFollowUserList CSPostData() const override;
  Proto::SCHomeFollowUserList SCPostData() const override;

  int m_PageId{0};
  int m_UserId{0};
  int m_PageSize{0};
  bool m_ShowLoading{false};
  // Tells the two lists apart once the entry method has returned, as the remaining fields look the
  // same for both.
  bool is_MyFollows{false};
};

// Combines a last message id with a page number and size, so a call has three ints to pass in the
// right order.
class GetMessagesNoticeWebRequest : public WebRequestBase<Proto::CSUserMessage, Proto::SCUserMessage> {
 public:
  void Request(Callback callback, int lastMessageId, int pageId, int pageSize);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSUserMessage CSPostData() const override;
  Proto::SCUserMessage SCPostData() const override;

  int _lastMessageId{0};
  int _pageId{0};
  int _pageSize{0};
};

// Needs nothing from the caller, so there is no entry method or field here.
class GetNoticeDataWebRequest : public WebRequestBase<Proto::CSGetNotify, Proto::SCGetNotify> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetNotify CSPostData() const override;
  Proto::SCGetNotify SCPostData() const override;
};

// Has the same message types, argument and field as GetNoticeRewardsWebRequest. Neither the
// compiler nor the response type shows which of the two was sent, so the class has to be chosen
// with care.
class AddNoticeRewardsWebRequest : public WebRequestBase<Proto::CSAddNotifyReward, Proto::SCAddNotifyReward> {
 public:
  void Request(Callback callback, int nid);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSAddNotifyReward CSPostData() const override;
  Proto::SCAddNotifyReward SCPostData() const override;

  int _noticeId{0};
};

// The messages match those of AddNoticeRewardsWebRequest, which leaves the overrides, such as
// HeadUrl, to make the difference.
class GetNoticeRewardsWebRequest : public WebRequestBase<Proto::CSAddNotifyReward, Proto::SCAddNotifyReward> {
 public:
  void Request(Callback callback, int nid);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSAddNotifyReward CSPostData() const override;
  Proto::SCAddNotifyReward SCPostData() const override;

  int _noticeId{0};
};

class InviteFriendGetInviteActivityWebRequest : public WebRequestBase<Proto::CSGetInviteActivityInfoRequest, Proto::SCGetInviteActivityInfoResponse> {
 public:
  void Request(Callback callback, bool showLoading);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetInviteActivityInfoRequest CSPostData() const override;
  Proto::SCGetInviteActivityInfoResponse SCPostData() const override;

  // Keeps the showLoading argument for openLoadingPauseForm, which cannot be given it directly.
  bool m_ShowLoading{false};
};

class InviteFriendSetInviteCodeWebRequest : public WebRequestBase<Proto::CSSetInviteCodeRequest, Proto::SCSetInviteCodeResponse> {
 public:
  void Request(Callback callback, const std::string& code);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSetInviteCodeRequest CSPostData() const override;
  Proto::SCSetInviteCodeResponse SCPostData() const override;

  // A copy of the code, so the caller's string may go away once Request has returned.
  std::string m_Code{};
};

// Claims an invitation reward. The task is named by a string key, unlike the int ids used for
// comments and notices.
class InviteFriendGetInviteRewardsWebRequest : public WebRequestBase<Proto::CSReceiveInviteRewardRequest, Proto::SCReceiveInviteRewardResponse> {
 public:
  void Request(Callback callback, const std::string& taskKey);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSReceiveInviteRewardRequest CSPostData() const override;
  Proto::SCReceiveInviteRewardResponse SCPostData() const override;

  std::string m_TaskKey{};
};

// Uses the same message types as InviteFriendGetInviteRewardsWebRequest but takes no task key. A
// handler for one fits the other by type, so the compiler will not notice if the two are mixed up.
class InviteFriendGetInviteCodeWebRequest : public WebRequestBase<Proto::CSReceiveInviteRewardRequest, Proto::SCReceiveInviteRewardResponse> {
 public:
  void Request(Callback callback);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSReceiveInviteRewardRequest CSPostData() const override;
  Proto::SCReceiveInviteRewardResponse SCPostData() const override;
};

}  // namespace Quorvel
