// The chapter-end recommendations and the subscription to a book's updates.
#pragma once

#include "net/WebRequestBase.h"

#include "book.pb.h"

#include <string>

namespace Quorvel {

class GetChapterEndRecommendBooksWebRequest : public WebRequestBase<Proto::CSBookChapterEndInfo, Proto::SCBookChapterEndInfo> {
 public:
  // Leaving out showAutoPause passes true, although the member it fills starts as false.
  void Request(Callback callback, int bookId, bool showAutoPause = true);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSBookChapterEndInfo CSPostData() const override;
  Proto::SCBookChapterEndInfo SCPostData() const override;

  int _bookId{0};
  bool m_ShowAutoPause{false};
};

// One class serves both directions: isSubscribe picks one of the two route members, while the
// request and reply types stay the same.
class SetSubscribeRecommendBookWebRequest : public WebRequestBase<Proto::CSSubscribeBookUpdate, Proto::SCCommonResponse> {
 public:
  void Request(Callback callback, int bookId, bool subscribe, bool showAutoPause = true);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSubscribeBookUpdate CSPostData() const override;
  Proto::SCCommonResponse SCPostData() const override;

  // The routes are ordinary public members, so assigning to one changes the route of this object
  // and no other.
  std::string subscriptionUrl{"v1/book/subscribe_book_update"};
  std::string unsubscriptionUrl{"v1/book/unsubscribe_book_update"};
  int _bookId{0};
  bool isSubscribe{false};
  bool m_ShowAutoPause{false};
};

}  // namespace Quorvel
