// The crowdfunding requests: a book's funding state and a player's support.
#pragma once

#include "net/WebRequestBase.h"

#include "book.pb.h"

#include <string>

namespace Quorvel {

// Reads a book's funding state. Its Request takes the book id first and the callback last.
class GetRaiseInfoWebRequest : public WebRequestBase<Proto::CSCrowdFundingInfo, Proto::SCCrowdFundingInfo> {
 public:
  void Request(int bookId, Callback callback);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCrowdFundingInfo CSPostData() const override;
  Proto::SCCrowdFundingInfo SCPostData() const override;

  // Public and true at the start. Set it to false before calling Request to make
  // openLoadingPauseForm answer false.
  bool _showLoadingPause{true};
  int _bookId{0};
};

// Sends support for a book. The flag is separate from the query's, so each object is set on its
// own.
class RaiseWebRequest : public WebRequestBase<Proto::CSCrowdFundingInfo, Proto::SCCommonResponse> {
 public:
  void Request(int bookId, Callback callback);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCrowdFundingInfo CSPostData() const override;
  Proto::SCCommonResponse SCPostData() const override;

  bool _showLoadingPause{true};
  int _bookId{0};
};

}  // namespace Quorvel
