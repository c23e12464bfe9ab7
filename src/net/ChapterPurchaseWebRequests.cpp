/*
 * Sends the two purchases of a reading, a paid choice and a chapter. The choice path can stop
 * early: its arguments are checked and kept first, and only then is the request queued. The
 * chapter path stores its two ids and queues at once.
 */
#include "net/ChapterPurchaseWebRequests.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

void SetPurchaseSelectWebRequest::Request(Callback callback, int bookId, int chapterId, int talkId, const SelectChoice& select) {
  QV_HOOK(this, callback, bookId, chapterId, talkId, select);
  // Keep stores the arguments that FillChoice later writes, so it must come before queuing. An
  // item id such as "abc" makes it fail, and the return below then leaves the purchase unqueued.
  if (!Keep(bookId, chapterId, talkId, select)) {
    RefuseRequest(callback, "Choice item id is not a number: " + select.ItemId);
    return;
  }
  AddWebRequest(std::move(callback));
}

bool SetPurchaseSelectWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string SetPurchaseSelectWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/purchase/select_buy";
}

Proto::CSSelectBuy SetPurchaseSelectWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSSelectBuy message;
  FillChoice(message);
  // Read while the message is built, not in Request. One call supplies both versions, so they
  // describe the same open book.
  const OpenBookVersions versions = RequestServices::GetOpenBookVersions();
  message.set_book_version(versions.BookVersion);
  message.set_chapter_version(versions.ChapterVersion);
  return message;
}

Proto::SCSelectBuy SetPurchaseSelectWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCSelectBuy();
}

void GetBuyChapterDataWebRequest::Request(Callback callback, int bookId, int chapterId) {
  QV_HOOK(this, callback, bookId, chapterId);
  _bookId = bookId;
  _chapterId = chapterId;
  AddWebRequest(std::move(callback));
}

bool GetBuyChapterDataWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string GetBuyChapterDataWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/purchase/chapter_buy";
}

Proto::CSChapterBuy GetBuyChapterDataWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSChapterBuy message;
  message.set_book_id(_bookId);
  message.set_chapter_id(_chapterId);
  return message;
}

Proto::SCChapterBuy GetBuyChapterDataWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCChapterBuy();
}

}  // namespace Quorvel
