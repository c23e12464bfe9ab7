// The claim of one reward of a reading-treasure box: the box's stage and which half (the normal
// reward or the VIP one). The server checks that the box is open and pays each half once.
//
//   auto* request = WebRequestHelper::Create<ClaimReadTreasureRewardWebRequest>();
//   request->Request(callback, stageId, isVip);
#pragma once

#include "net/WebRequestBase.h"

#include "proto/MessageContract.h"
#include "activity.pb.h"

#include <string>

namespace Quorvel {

class ClaimReadTreasureRewardWebRequest
    : public WebRequestBase<Proto::CSUserReadingProgressClaimRequest, Proto::SCUserReadingProgressClaimResponse> {
 public:
  void Request(Callback callback, int stageId, bool isVipReward);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSUserReadingProgressClaimRequest CSPostData() const override;
  Proto::SCUserReadingProgressClaimResponse SCPostData() const override;

  int _stageId{0};
  bool _isVipReward{false};
};

}  // namespace Quorvel
