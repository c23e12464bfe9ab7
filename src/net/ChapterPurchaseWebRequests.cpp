#include "net/ChapterPurchaseWebRequests.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

void SetPurchaseSelectWebRequest::Request(Callback callback, int bookId, int chapterId, int talkId, const SelectChoice& select) {
  QV_HOOK(this, callback, bookId, chapterId, talkId, select);
  const std::optional<std::int32_t> goodsId = GoodsIdOf(select);
  if (!goodsId) {
    RefuseRequest(callback, "Choice item id is not a number: " + select.ItemId);
    return;
  }
  _bookId = bookId;
  _chapterId = chapterId;
  _talkId = talkId;
  _select = select;
  _goodsId = *goodsId;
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
  message.set_select_id(_select.Id);
  message.set_group_id(_select.SelectGroupId);
  const OpenBookVersions versions = RequestServices::GetOpenBookVersions();
  message.set_book_version(versions.BookVersion);
  message.set_chapter_version(versions.ChapterVersion);
  if (!_select.ItemId.empty()) {
    message.set_goods_type(_select.ItemType);
    message.set_goods_id(_goodsId);
  }
  message.set_book_id(_bookId);
  message.set_chapter_id(_chapterId);
  message.set_talk_id(_talkId);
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
