/*
 * Asks the server for a book's chapter-end information and switches a book's update subscription
 * on or off. In both classes Request stores its arguments in members and then hands the callback
 * to AddWebRequest. The const overrides read those members to give the route, the body and the
 * loading-pause choice. The members must therefore be set before the hand-over, and a second
 * Request on the same object replaces them.
 */
#include "net/RecommendWebRequests.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

void GetChapterEndRecommendBooksWebRequest::Request(Callback callback, int bookId, bool showAutoPause) {
  QV_HOOK(this, callback, bookId, showAutoPause);
  _bookId = bookId;
  m_ShowAutoPause = showAutoPause;
  AddWebRequest(std::move(callback));
}

bool GetChapterEndRecommendBooksWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return m_ShowAutoPause;
}

std::string GetChapterEndRecommendBooksWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/book/get_book_chapter_end_info";
}

Proto::CSBookChapterEndInfo GetChapterEndRecommendBooksWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSBookChapterEndInfo message;
  message.set_book_id(_bookId);
  return message;
}

Proto::SCBookChapterEndInfo GetChapterEndRecommendBooksWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBookChapterEndInfo();
}

void SetSubscribeRecommendBookWebRequest::Request(Callback callback, int bookId, bool subscribe, bool showAutoPause) {
  QV_HOOK(this, callback, bookId, subscribe, showAutoPause);
  _bookId = bookId;
  isSubscribe = subscribe;
  m_ShowAutoPause = showAutoPause;
  AddWebRequest(std::move(callback));
}

bool SetSubscribeRecommendBookWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return m_ShowAutoPause;
}

std::string SetSubscribeRecommendBookWebRequest::HeadUrl() const {
  QV_HOOK(this);
  // The direction shows only in the route. The body is the same book id either way, so subscribe =
  // false with book 7 sends book 7 to unsubscriptionUrl.
  return isSubscribe ? subscriptionUrl : unsubscriptionUrl;
}

Proto::CSSubscribeBookUpdate SetSubscribeRecommendBookWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSSubscribeBookUpdate message;
  message.set_book_id(_bookId);
  return message;
}

Proto::SCCommonResponse SetSubscribeRecommendBookWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCCommonResponse();
}

}  // namespace Quorvel
