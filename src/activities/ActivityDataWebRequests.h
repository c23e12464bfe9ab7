// The loads of the activities whose state the activity component keeps for several screens: the
// piggy bank and the reading-progress boxes (the month of check-ins has its own request).
//
//   auto* request = WebRequestHelper::Create<GetReadTreasureInfoWebRequest>();
//   request->AddWebRequest(callback);
#pragma once

#include "net/WebRequestBase.h"

#include "proto/MessageContract.h"
#include "activity.pb.h"
#include "common.pb.h"
#include "sign.pb.h"

#include <string>

namespace Quorvel {

class GetPiggyBankInfoWebRequest : public WebRequestBase<Proto::CSCommonRequest, Proto::SCGetSavingPotInfoResponse> {
 public:
  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCGetSavingPotInfoResponse SCPostData() const override;
};

class GetReadTreasureInfoWebRequest
    : public WebRequestBase<Proto::CSCommonRequest, Proto::SCGetReadingProgressBoxInfoResponse> {
 public:
  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCGetReadingProgressBoxInfoResponse SCPostData() const override;
};

}  // namespace Quorvel
