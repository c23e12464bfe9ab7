/*
 * Builds the requests that report reading: position, choices, role names, chapter end and the
 * collection mark. Each Request stores its arguments and then calls AddWebRequest, since
 * CSPostData and, for the collection, HeadUrl read them from the object. The choice report differs
 * in that it can be refused before anything is sent. The chapter-end and collection requests ask
 * for the loading form; the other three do not.
 */
#include "net/ReadingReportWebRequests.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

// The result of AddWebRequest is dropped, so the callback is the caller's one source for the
// outcome.
void UpdateBookProgressWebRequest::Request(Callback callback, int bookId, int chapterId, int talkId, bool chapterEnd) {
  QV_HOOK(this, callback, bookId, chapterId, talkId, chapterEnd);
  _bookId = bookId;
  _chapterId = chapterId;
  _talkId = talkId;
  _chapterEnd = chapterEnd;
  AddWebRequest(std::move(callback));
}

bool UpdateBookProgressWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string UpdateBookProgressWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/set_book_progress";
}

Proto::CSSetBookProcess UpdateBookProgressWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSSetBookProcess message;
  // The message takes a number rather than a bool: 1 when the chapter was finished, 0 otherwise.
  message.set_read_finish(_chapterEnd ? 1 : 0);
  message.set_book_id(_bookId);
  message.set_chapter_id(_chapterId);
  message.set_talk_id(_talkId);
  return message;
}

Proto::SCSetBookProcess UpdateBookProgressWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCSetBookProcess();
}

void UpdateBookSelectWebRequest::Request(Callback callback, int bookId, int chapterId, int talkId, const SelectChoice& select) {
  QV_HOOK(this, callback, bookId, chapterId, talkId, select);
  // Keep has to accept the choice before the send, because CSPostData later fills the body without
  // a way to report an error. On refusal AddWebRequest is not called, and the callback goes to
  // RefuseRequest with a text that quotes the item id.
  if (!Keep(bookId, chapterId, talkId, select)) {
    RefuseRequest(callback, "Choice item id is not a number: " + select.ItemId);
    return;
  }
  AddWebRequest(std::move(callback));
}

bool UpdateBookSelectWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string UpdateBookSelectWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/set_book_select";
}

Proto::CSSetBookSelect UpdateBookSelectWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSSetBookSelect message;
  // The fields are not set one by one here: FillChoice writes the choice that Keep accepted in
  // Request.
  FillChoice(message);
  return message;
}

Proto::SCSetBookSelect UpdateBookSelectWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCSetBookSelect();
}

// Expects roles as text that is already encoded, which either FormatRoleData overload produces; it
// is stored and sent unchanged.
void UpdateBookRoleInfoWebRequest::Request(Callback callback, int bookId, int chapterId, int talkId, const std::string& roles) {
  QV_HOOK(this, callback, bookId, chapterId, talkId, roles);
  _bookId = bookId;
  _chapterId = chapterId;
  _talkId = talkId;
  _roles = roles;
  AddWebRequest(std::move(callback));
}

bool UpdateBookRoleInfoWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string UpdateBookRoleInfoWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/set_book_role";
}

Proto::CSSetBookRole UpdateBookRoleInfoWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSSetBookRole message;
  message.set_book_id(_bookId);
  message.set_chapter_id(_chapterId);
  message.set_talk_id(_talkId);
  message.set_roles_data(_roles);
  return message;
}

Proto::SCSetBookRole UpdateBookRoleInfoWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCSetBookRole();
}

std::string UpdateBookRoleInfoWebRequest::FormatRoleData(const ChapterRole& roles) {
  QV_HOOK(roles);
  return RoleNameRecord::Encode(roles);
}

// Wraps the list in a ChapterRole whose other members keep their defaults, so both overloads share
// one encoder. The pairs are passed on in the order given, duplicates included.
std::string UpdateBookRoleInfoWebRequest::FormatRoleData(const std::vector<std::pair<std::string, BackupRole>>& roles) {
  QV_HOOK(roles);
  ChapterRole record;
  record.roles = roles;
  return RoleNameRecord::Encode(record);
}

// Sends the same three ids as the progress report but without a finish flag; the path itself marks
// the chapter end.
void GetChapterCompleteDataWebRequest::Request(Callback callback, int bookId, int chapterId, int talkId) {
  QV_HOOK(this, callback, bookId, chapterId, talkId);
  _bookId = bookId;
  _chapterId = chapterId;
  _talkId = talkId;
  AddWebRequest(std::move(callback));
}

bool GetChapterCompleteDataWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string GetChapterCompleteDataWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/chapter_end";
}

Proto::CSRecordChapterEnd GetChapterCompleteDataWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSRecordChapterEnd message;
  message.set_book_id(_bookId);
  message.set_chapter_id(_chapterId);
  message.set_talk_id(_talkId);
  return message;
}

Proto::SCRecordChapterEnd GetChapterCompleteDataWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCRecordChapterEnd();
}

void UpdateCollectionBookWebRequest::Request(Callback callback, int bookId, bool isLike) {
  QV_HOOK(this, callback, bookId, isLike);
  // The two fields end up in different places: the book id in the body, isLike in the path alone.
  _bookId = bookId;
  _isLike = isLike;
  AddWebRequest(std::move(callback));
}

bool UpdateCollectionBookWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string UpdateCollectionBookWebRequest::HeadUrl() const {
  QV_HOOK(this);
  // Liking gives v1/user/set_user_book_collection, unliking v1/user/unset_user_book_collection.
  // The std::string at the front is needed, as two plain character pointers cannot be joined with
  // +.
  return std::string("v1/user/") + (_isLike ? "set" : "unset") + "_user_book_collection";
}

Proto::CSSetUserBookCollection UpdateCollectionBookWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSSetUserBookCollection message;
  message.set_book_id(_bookId);
  return message;
}

Proto::SCSetUserBookCollection UpdateCollectionBookWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCSetUserBookCollection();
}

}  // namespace Quorvel
