// The monthly check-in's three requests.
//
//   WebRequestHelper::Create<GetMonthCheckInInfoWebRequest>()->Request(callback, true);
#pragma once

#include "net/WebRequestBase.h"

#include "proto/MessageContract.h"
#include "sign.pb.h"
#include "universal_task.pb.h"

namespace Quorvel {

// Reads the month without claiming anything. Its loading pause is optional, so a load in the
// background can pass false while one the player waits for passes true.
class GetMonthCheckInInfoWebRequest : public WebRequestBase<Proto::CSCommonRequest, Proto::SCUserSignMonth> {
 public:
  void Request(Callback callback, bool showLoadingPause);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCUserSignMonth SCPostData() const override;

  // Holds the last value given to Request; until then it is false, which means no loading pause.
  bool ShowLoadPause{false};
};

class ClaimMonthCheckInDayRewardWebRequest : public WebRequestBase<Proto::CSCommonRequest, Proto::SCUserSignClaimMonth> {
 public:
  void Request(Callback callback);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCUserSignClaimMonth SCPostData() const override;
};

// Sends the same message type as the claim but has its own path and answer type, so the two
// callbacks are not interchangeable.
class SupplementMonthCheckInDayRewardWebRequest
    : public WebRequestBase<Proto::CSCommonRequest, Proto::SCUserSupplementSignClaimMonth> {
 public:
  void Request(Callback callback);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCUserSupplementSignClaimMonth SCPostData() const override;
};


}  // namespace Quorvel
