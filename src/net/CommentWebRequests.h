// Comment requests: a book's comments and their replies, posting, deleting, liking, disliking
// and reporting them.
#pragma once

#include "net/WebRequestBase.h"

#include "comment.pb.h"

#include <string>

namespace Quorvel {

// Fetches one page of a book's comments. The two template arguments are the sent and the received
// message, and the return types of CSPostData and SCPostData must change together with them.
class GetBookCommentsWebRequest : public WebRequestBase<Proto::CSGetCommentListRequest, Proto::SCGetCommentListResponse> {
 public:
  void Request(Callback callback, int bookId, bool isNew, int pageId, int pageSize);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetCommentListRequest CSPostData() const override;
  Proto::SCGetCommentListResponse SCPostData() const override;

  // Holds 1 or 2 once Request has run. The initial 0 is a value Request never stores.
  int _sortType{0};
  int _bookId{0};
  // Passed through unchanged with _pageSize. Fetching another page takes another Request with a
  // new page number, as nothing here advances it.
  int _pageId{0};
  int _pageSize{0};
};

// Fetches one page of the replies to a single comment. It shares the paging fields of the comment
// list but has no sort code.
class GetBookReplyCommentWebRequest : public WebRequestBase<Proto::CSGetReplyCommentListRequest, Proto::SCGetReplyCommentListResponse> {
 public:
  void Request(Callback callback, int bookId, int commentId, int pageId, int pageSize);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetReplyCommentListRequest CSPostData() const override;
  Proto::SCGetReplyCommentListResponse SCPostData() const override;

  int _bookId{0};
  // Names the parent comment whose replies are wanted.
  int _commentId{0};
  int _pageId{0};
  int _pageSize{0};
};

// Posts a new comment on a book. It refers to no existing comment, so the book id and the text are
// all it keeps.
class AddCommentWebRequest : public WebRequestBase<Proto::CSSetCommentRequest, Proto::SCSetCommentResponse> {
 public:
  void Request(Callback callback, int bookId, const std::string& comment);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSetCommentRequest CSPostData() const override;
  Proto::SCSetCommentResponse SCPostData() const override;

  int _bookId{0};
  // An owned copy of the text, independent of the string passed to Request.
  std::string _comment{};
};

// Posts a reply. The comment id and the flag together say what is being answered, and both are
// sent with the text.
class ReplyCommentWebRequest : public WebRequestBase<Proto::CSSetReplyCommentRequest, Proto::SCSetReplyCommentResponse> {
 public:
  void Request(Callback callback, int bookId, int commentId, bool replyFirstComment, const std::string& comment);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSetReplyCommentRequest CSPostData() const override;
  Proto::SCSetReplyCommentResponse SCPostData() const override;

  int _bookId{0};
  int _commentId{0};
  // Sent as comment type 2 when true and 3 when false. An object that has not seen Request would
  // therefore give 3.
  bool _replyFirstComment{false};
  std::string _comment{};
};

// Deletes a comment, which is identified by its book and its own id.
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

// Deletes a reply. It differs from DeleteCommentWebRequest in its endpoint and in the id it needs,
// so passing a comment id here would name the wrong thing.
class DeleteReplyCommentWebRequest : public WebRequestBase<Proto::CSDelReplyCommentRequest, Proto::SCDelReplyCommentResponse> {
 public:
  void Request(Callback callback, int bookId, int replyCommentId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSDelReplyCommentRequest CSPostData() const override;
  Proto::SCDelReplyCommentResponse SCPostData() const override;

  int _bookId{0};
  // The id of the reply, not of the comment above it.
  int _replyCommentId{0};
};

// Toggles the good mark of a comment. It keeps no record of the current state, so the caller has
// to learn the outcome from the reply or its own data.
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

// Toggles the bad mark. It is separate from the good mark's class, and neither touches the other's
// object.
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

// Reports a comment by its id alone, without a book id.
class SetCommentComplainWebRequest : public WebRequestBase<Proto::CSSetCommentComplainRequest, Proto::SCSetCommentComplainResponse> {
 public:
  void Request(Callback callback, int commentId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSetCommentComplainRequest CSPostData() const override;
  Proto::SCSetCommentComplainResponse SCPostData() const override;

  int _commentId{0};
};

// Reports a reply by its id alone. Comment and reply reports use different message types, so the
// compiler keeps their messages from being swapped.
class SetReplyCommentComplainWebRequest : public WebRequestBase<Proto::CSSetReplyCommentComplainRequest, Proto::SCSetReplyCommentComplainResponse> {
 public:
  void Request(Callback callback, int replyCommentId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSetReplyCommentComplainRequest CSPostData() const override;
  Proto::SCSetReplyCommentComplainResponse SCPostData() const override;

  int _replyCommentId{0};
};

}  // namespace Quorvel
