/*
 * Builds the requests for a book's point and for a chapter's material. Each Request copies its
 * arguments into fields, queues the call and returns the int from AddWebRequest. The const
 * overrides then read those fields, so one object describes one call at a time.
 */
#include "net/ChapterWebRequests.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

int GetBookChapterDisplayInfoWebRequest::Request(Callback callback, int bookId, bool showAutoPause) {
  QV_HOOK(this, callback, bookId, showAutoPause);
  _bookId = bookId;
  // Set before queuing, since openLoadingPauseForm answers from it.
  m_ShowAutoPause = showAutoPause;
  return AddWebRequest(std::move(callback));
}

bool GetBookChapterDisplayInfoWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return m_ShowAutoPause;
}

std::string GetBookChapterDisplayInfoWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/book/get_book_point";
}

Proto::CSBookPoint GetBookChapterDisplayInfoWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSBookPoint message;
  message.set_book_id(_bookId);
  return message;
}

Proto::SCBookPoint GetBookChapterDisplayInfoWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBookPoint();
}

int GetBookChapterGameDataWebRequest::Request(Callback callback, int bookId, int chapterId, bool needLoadAllSelect, int addHistory, bool showToast) {
  QV_HOOK(this, callback, bookId, chapterId, needLoadAllSelect, addHistory, showToast);
  _bookId = bookId;
  _chapterId = chapterId;
  _needLoadAllSelect = needLoadAllSelect;
  _addHistory = addHistory;
  _needShowToast = showToast;
  return AddWebRequest(std::move(callback));
}

bool GetBookChapterGameDataWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  // The toast flag decides the pause form; with the default false, material loads without one.
  return _needShowToast;
}

std::string GetBookChapterGameDataWebRequest::HeadUrl() const {
  QV_HOOK(this);
  // The flag changes only the path. For book 7, chapter 2, both paths get the same message, so the
  // choice is lost if this line ignores the flag.
  return _needLoadAllSelect ? std::string("v1/material/chapter1") : std::string("v1/material/chapter");
}

Proto::CSMaterialChapter GetBookChapterGameDataWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSMaterialChapter message;
  message.set_book_id(_bookId);
  message.set_chapter_id(_chapterId);
  message.set_add_history(_addHistory);
  return message;
}

Proto::SCMaterialChapter GetBookChapterGameDataWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCMaterialChapter();
}

}  // namespace Quorvel
