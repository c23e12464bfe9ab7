/*
 * Describes four book lookups, which differ in two ways: one id or a list of ids, and the full or
 * the simple record. Request saves the ids and then calls AddWebRequest, and CSPostData builds a
 * new message from the saved ids whenever it is called. The full and simple variants send the same
 * body type, so the path and the reply type are what tell them apart. The single-book lookups
 * never open the loading form, while the list lookups leave that to the caller.
 */
#include "net/BookInfoWebRequests.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

void GetBookDetailInfoWebRequest::Request(int bookId, Callback callback) {
  QV_HOOK(this, bookId, callback);
  // Saved before AddWebRequest so that CSPostData cannot pick up the id of an earlier call.
  _bookId = bookId;
  AddWebRequest(std::move(callback));
}

bool GetBookDetailInfoWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetBookDetailInfoWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/book/get_book_info";
}

Proto::CSBookAndSimpleInfo GetBookDetailInfoWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSBookAndSimpleInfo message;
  message.set_book_id(_bookId);
  return message;
}

Proto::SCBookInfo GetBookDetailInfoWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBookInfo();
}

void GetSimpleBookInfoWebRequest::Request(int bookId, Callback callback) {
  QV_HOOK(this, bookId, callback);
  _bookId = bookId;
  AddWebRequest(std::move(callback));
}

bool GetSimpleBookInfoWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetSimpleBookInfoWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/book/get_book_simple_info";
}

// Same body as the full lookup; only the path from HeadUrl asks for the shorter record.
Proto::CSBookAndSimpleInfo GetSimpleBookInfoWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSBookAndSimpleInfo message;
  message.set_book_id(_bookId);
  return message;
}

Proto::SCBookSimpleInfo GetSimpleBookInfoWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBookSimpleInfo();
}

void GetBooksDetailInfoWebRequest::Request(Callback callback, const std::vector<int>& booksId, bool withLoading) {
  QV_HOOK(this, callback, booksId, withLoading);
  // Replaces the earlier list instead of adding to it, so ids from a previous call do not leak
  // into this one.
  _booksId = booksId;
  _withLoading = withLoading;
  AddWebRequest(std::move(callback));
}

bool GetBooksDetailInfoWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return _withLoading;
}

std::string GetBooksDetailInfoWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/book/get_books_info";
}

Proto::CSBooksAndSimpleInfo GetBooksDetailInfoWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSBooksAndSimpleInfo message;
  // Ids are added in list order and repeats are kept: 7, 7, 3 is sent as three entries. An empty
  // list still gives a valid message, with no ids in it.
  for (int id : _booksId) message.add_books_id(id);
  return message;
}

Proto::SCBooksInfo GetBooksDetailInfoWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBooksInfo();
}

void GetSimpleBooksInfoWebRequest::Request(Callback callback, const std::vector<int>& booksId, bool withLoading) {
  QV_HOOK(this, callback, booksId, withLoading);
  _booksId = booksId;
  _withLoading = withLoading;
  AddWebRequest(std::move(callback));
}

bool GetSimpleBooksInfoWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return _withLoading;
}

std::string GetSimpleBooksInfoWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/book/get_books_simple_info";
}

Proto::CSBooksAndSimpleInfo GetSimpleBooksInfoWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSBooksAndSimpleInfo message;
  // The message is local, so calling this method twice yields the same ids twice over in separate
  // messages, never a doubled list.
  for (int id : _booksId) message.add_books_id(id);
  return message;
}

Proto::SCBooksSimpleInfo GetSimpleBooksInfoWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBooksSimpleInfo();
}

}  // namespace Quorvel
