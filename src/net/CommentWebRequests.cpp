/*
 * Builds the requests that list, post, delete, rate and report comments and replies. Every class
 * follows one path: Request copies its arguments into fields and then passes the callback to
 * AddWebRequest, and CSPostData later fills a fresh message from those fields. HeadUrl names the
 * endpoint, SCPostData gives an empty message of the reply type, and openLoadingPauseForm answers
 * true throughout. The fields are the only link between Request and CSPostData, so they must be
 * set before AddWebRequest runs, and reusing an object overwrites the arguments of its previous
 * call.
 */
#include "net/CommentWebRequests.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

void GetBookCommentsWebRequest::Request(Callback callback, int bookId, bool isNew, int pageId, int pageSize) {
  // The hook line reads the callback, so it has to stay above the std::move at the end, which may
  // leave the callback empty. The same order holds in each Request below.
  QV_HOOK(this, callback, bookId, isNew, pageId, pageSize);
  _bookId = bookId;
  // The flag is turned into the sort code here, once: isNew true is sent as 1, false as 2.
  // CSPostData passes the code on without knowing the flag.
  _sortType = isNew ? 1 : 2;
  // The page number and size are kept as given, with no range check or offset, so the caller must
  // already count pages the way the endpoint does.
  _pageId = pageId;
  _pageSize = pageSize;
  AddWebRequest(std::move(callback));
}

bool GetBookCommentsWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string GetBookCommentsWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/comment/get_list";
}

Proto::CSGetCommentListRequest GetBookCommentsWebRequest::CSPostData() const {
  QV_HOOK(this);
  // The message is built anew from the fields on each call and the method is const, so calling it
  // twice without a Request between gives equal messages.
  Proto::CSGetCommentListRequest message;
  message.set_book_id(_bookId);
  message.set_sort_type(_sortType);
  message.set_page_id(_pageId);
  message.set_page_size(_pageSize);
  return message;
}

Proto::SCGetCommentListResponse GetBookCommentsWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetCommentListResponse();
}

// Pages through the replies of one comment, so it needs the comment id besides the book id. Unlike
// the comment list it has no sort choice.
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
  // This is the id of the comment whose replies are listed, not the id of a reply.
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
  // The text is copied into the object, so the message can still be built after the caller's
  // string has gone.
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
  // The text goes out exactly as Request received it. Trimming, length limits and a check for
  // empty text are left to the caller.
  message.set_content(_comment);
  return message;
}

Proto::SCSetCommentResponse AddCommentWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCSetCommentResponse();
}

// One class serves two kinds of reply, told apart by replyFirstComment. The flag is stored as it
// is and becomes a number only in CSPostData.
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
  // The flag selects the type code: true sends 2, false sends 3. The book id, comment id and text
  // are filled the same way in both cases, so this code is the sole difference between them.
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

// Deletes by book id and comment id. A reply has its own class below, with another path and
// another id field.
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

// Takes the id of the reply itself. The comment it belongs to is neither stored nor sent.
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
  // The reply id has a separate message field from a comment id, so the two delete messages are
  // not interchangeable.
  message.set_reply_comment_id(_replyCommentId);
  return message;
}

Proto::SCDelReplyCommentResponse DeleteReplyCommentWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCDelReplyCommentResponse();
}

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
  // The path names a toggle, and the message holds no wanted state, only the two ids. The caller
  // cannot ask for on or off through this request.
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

// Keeps the same two ids as the good-comment request. Only the path and the message types set the
// two apart, so a change to one usually concerns the other.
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

// Like its good-comment twin, this message carries no on or off value.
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

// Needs the comment id alone. No book id is taken or sent, unlike the rating and deleting requests
// above.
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

// No reason or text accompanies the report, since the comment id is the one field filled.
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

// The counterpart for a reply: it stores a reply id, which CSPostData writes to the reply field
// and not to the comment field.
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

}  // namespace Quorvel
