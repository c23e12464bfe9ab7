// The book record requests: one book's or several books' full or simple records.
#pragma once

#include "net/WebRequestBase.h"

#include "book.pb.h"

#include <string>
#include <vector>

namespace Quorvel {

// Full record of a single book. Callers give the id first and the callback second, the reverse of
// the list requests below.
class GetBookDetailInfoWebRequest : public WebRequestBase<Proto::CSBookAndSimpleInfo, Proto::SCBookInfo> {
 public:
  void Request(int bookId, Callback callback);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSBookAndSimpleInfo CSPostData() const override;
  Proto::SCBookInfo SCPostData() const override;

  // Zero until the first Request; no check stops a zero id from being sent.
  int _bookId{0};
};

// Takes the same input as GetBookDetailInfoWebRequest but is answered with SCBookSimpleInfo, so
// callbacks of the two are not interchangeable.
class GetSimpleBookInfoWebRequest : public WebRequestBase<Proto::CSBookAndSimpleInfo, Proto::SCBookSimpleInfo> {
 public:
  void Request(int bookId, Callback callback);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSBookAndSimpleInfo CSPostData() const override;
  Proto::SCBookSimpleInfo SCPostData() const override;

  int _bookId{0};
};

class GetBooksDetailInfoWebRequest : public WebRequestBase<Proto::CSBooksAndSimpleInfo, Proto::SCBooksInfo> {
 public:
  // The loading form stays closed unless withLoading is passed as true.
  void Request(Callback callback, const std::vector<int>& booksId, bool withLoading = false);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSBooksAndSimpleInfo CSPostData() const override;
  Proto::SCBooksInfo SCPostData() const override;

  // Own copy of the caller's list, so the caller may change or drop its vector once Request
  // returns.
  std::vector<int> _booksId{};
  bool _withLoading{false};
};

// Simple records for several books in one request, which spares a GetSimpleBookInfoWebRequest for
// each id.
class GetSimpleBooksInfoWebRequest : public WebRequestBase<Proto::CSBooksAndSimpleInfo, Proto::SCBooksSimpleInfo> {
 public:
  void Request(Callback callback, const std::vector<int>& booksId, bool withLoading = false);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSBooksAndSimpleInfo CSPostData() const override;
  Proto::SCBooksSimpleInfo SCPostData() const override;

  // Overwritten by each Request, together with _withLoading, so one object describes one lookup at
  // a time.
  std::vector<int> _booksId{};
  bool _withLoading{false};
};

}  // namespace Quorvel
