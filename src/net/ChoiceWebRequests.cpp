/*
 * Turns book, chapter and choice ids into what a web request sends. Each request class works in
 * two steps: Request stores its arguments in the object and hands the callback to AddWebRequest,
 * and the const overrides supply the path, a message built from the stored fields and an empty
 * message of the reply type. An object holds one set of arguments, so a second Request replaces
 * the first. GoodsIdOf and ChoiceRequestArgs stand beside these classes: Keep uses the first to
 * check a choice before storing it.
 */
#include "net/ChoiceWebRequests.h"

#include "proto/FieldRules.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

std::optional<std::int32_t> GoodsIdOf(const SelectChoice& select) {
  QV_HOOK(select);
  // A choice without an item is valid, so it yields 0 and not an empty optional. Zero alone
  // therefore does not mark a failure, and callers test the optional itself.
  if (select.ItemId.empty()) return 0;
  return parseDecimalInt32(select.ItemId);
}

bool ChoiceRequestArgs::Keep(int bookId, int chapterId, int talkId, const SelectChoice& select) {
  QV_HOOK(this, bookId, chapterId, talkId, select);
  const std::optional<std::int32_t> goodsId = GoodsIdOf(select);
  // The test comes before the first store, so a refused choice leaves the values of an earlier
  // Keep whole instead of mixing two choices.
  if (!goodsId) return false;
  _bookId = bookId;
  _chapterId = chapterId;
  _talkId = talkId;
  _select = select;
  // FillChoice sends this number beside the type from _select, so both must come from the same
  // row.
  _goodsId = *goodsId;
  return true;
}

int GetBookChapterSelectWebRequest::Request(Callback callback, int bookId, int chapterId) {
  QV_HOOK(this, callback, bookId, chapterId);
  _bookId = bookId;
  // The two ids travel apart: the chapter goes out in the path, the book in the message.
  _chapterId = chapterId;
  return AddWebRequest(std::move(callback));
}

bool GetBookChapterSelectWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetBookChapterSelectWebRequest::HeadUrl() const {
  QV_HOOK(this);
  // For chapter 12 the path ends in get_book_chapter_select/12. CSPostData does not carry the
  // chapter.
  return "v1/user/get_book_chapter_select/" + std::to_string(_chapterId);
}

Proto::CSBookChapterSelect GetBookChapterSelectWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSBookChapterSelect message;
  message.set_book_id(_bookId);
  return message;
}

Proto::SCBookChapterSelect GetBookChapterSelectWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBookChapterSelect();
}

int GetBookSelectIndexWebRequest::Request(Callback callback, int bookId) {
  QV_HOOK(this, callback, bookId);
  _bookId = bookId;
  return AddWebRequest(std::move(callback));
}

bool GetBookSelectIndexWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetBookSelectIndexWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/get_book_select_index";
}

Proto::CSGetBookChapterSelectIndex GetBookSelectIndexWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSGetBookChapterSelectIndex message;
  message.set_book_id(_bookId);
  return message;
}

Proto::SCGetBookChapterSelectIndex GetBookSelectIndexWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetBookChapterSelectIndex();
}

// The result of AddWebRequest is dropped here, while the other Request methods of this file return
// it.
void GetBookSelectInfoWebRequest::Request(Callback callback, int bookId) {
  QV_HOOK(this, callback, bookId);
  _bookId = bookId;
  AddWebRequest(std::move(callback));
}

bool GetBookSelectInfoWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetBookSelectInfoWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/get_book_select";
}

Proto::CSGetBookSelect GetBookSelectInfoWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSGetBookSelect message;
  message.set_book_id(_bookId);
  return message;
}

Proto::SCGetBookSelect GetBookSelectInfoWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetBookSelect();
}

int GetBookSelectPurchaseWebRequest::Request(Callback callback, int bookId) {
  QV_HOOK(this, callback, bookId);
  _bookId = bookId;
  return AddWebRequest(std::move(callback));
}

bool GetBookSelectPurchaseWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetBookSelectPurchaseWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/get_book_purchase";
}

Proto::CSGetBookPurchase GetBookSelectPurchaseWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSGetBookPurchase message;
  message.set_book_id(_bookId);
  return message;
}

Proto::SCGetBookPurchase GetBookSelectPurchaseWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetBookPurchase();
}

}  // namespace Quorvel
