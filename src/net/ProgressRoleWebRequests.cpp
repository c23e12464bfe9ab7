/*
 * Builds the queries for a chapter's roles, a book's roles and a book's progress. Each Request
 * stores its ids and then hands the callback to AddWebRequest; CSPostData copies the ids into the
 * body, so they must be stored first. None of the three asks for the loading form.
 */
#include "net/ProgressRoleWebRequests.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

// Returns AddWebRequest's result, while the two book queries below discard it and leave their
// caller nothing to refer to the send by.
int GetChapterRoleInfoWebRequest::Request(Callback callback, int bookId, int chapterId) {
  QV_HOOK(this, callback, bookId, chapterId);
  _bookId = bookId;
  _chapterId = chapterId;
  return AddWebRequest(std::move(callback));
}

bool GetChapterRoleInfoWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetChapterRoleInfoWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/get_chapter_roles";
}

Proto::CSGetChapterRoles GetChapterRoleInfoWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSGetChapterRoles message;
  message.set_book_id(_bookId);
  message.set_chapter_id(_chapterId);
  return message;
}

Proto::SCGetChapterRoles GetChapterRoleInfoWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetChapterRoles();
}

// Needs no request object: it forwards the text to RoleNameRecord::Decode. The caller has to test
// the result before using the roles.
std::optional<ChapterRole> GetChapterRoleInfoWebRequest::FormatRoleData(const std::string& rolesData) {
  QV_HOOK(rolesData);
  return RoleNameRecord::Decode(rolesData);
}

void GetBookRoleInfoWebRequest::Request(Callback callback, int bookId) {
  QV_HOOK(this, callback, bookId);
  _bookId = bookId;
  AddWebRequest(std::move(callback));
}

bool GetBookRoleInfoWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetBookRoleInfoWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/get_book_roles";
}

Proto::CSBookRoles GetBookRoleInfoWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSBookRoles message;
  // The book id is the whole query here, with no chapter; it is 0 if Request has not run.
  message.set_book_id(_bookId);
  return message;
}

Proto::SCBookRoles GetBookRoleInfoWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBookRoles();
}

void GetBookProgressWebRequest::Request(Callback callback, int bookId) {
  QV_HOOK(this, callback, bookId);
  _bookId = bookId;
  AddWebRequest(std::move(callback));
}

bool GetBookProgressWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetBookProgressWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/structure/get_book_progress";
}

Proto::CSGetBookProgress GetBookProgressWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSGetBookProgress message;
  message.set_book_id(_bookId);
  return message;
}

Proto::SCGetBookProgress GetBookProgressWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetBookProgress();
}

}  // namespace Quorvel
