// The purchase requests of a reading: a paid choice and a chapter bought.
#pragma once

#include "net/WebRequestBase.h"

#include "net/ChoiceWebRequests.h"
#include "buy_book_purchase.pb.h"

#include <string>

namespace Quorvel {

// Declares no fields of its own: the choice and its position are kept by ChoiceRequestArgs, whose
// Keep and FillChoice serve Request and CSPostData.
class SetPurchaseSelectWebRequest : public WebRequestBase<Proto::CSSelectBuy, Proto::SCSelectBuy>, public ChoiceRequestArgs {
 public:
  void Request(Callback callback, int bookId, int chapterId, int talkId, const SelectChoice& select);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSelectBuy CSPostData() const override;
  Proto::SCSelectBuy SCPostData() const override;
};

// Needs no choice arguments, so it derives from WebRequestBase alone and holds its ids itself.
class GetBuyChapterDataWebRequest : public WebRequestBase<Proto::CSChapterBuy, Proto::SCChapterBuy> {
 public:
  void Request(Callback callback, int bookId, int chapterId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSChapterBuy CSPostData() const override;
  Proto::SCChapterBuy SCPostData() const override;

  // Both ids start at 0 and are overwritten by each Request.
  int _bookId{0};
  int _chapterId{0};
};

}  // namespace Quorvel
