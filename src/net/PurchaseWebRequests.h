// The check of a completed store purchase by the application server.
#pragma once

#include "net/WebRequestBase.h"

#include "app_pay.pb.h"

#include <string>

namespace Quorvel {

class VerifyPurchaseWebRequest : public WebRequestBase<Proto::CSVerifyPurchase, Proto::SCVerifyPurchase> {
 public:
  // The serial id of the send, or -1 when it could not be sent (the callback then never runs).
  int Request(Callback callback, const std::string& productId, int priceNum, const std::string& orderId,
               const std::string& purchaseToken, bool openLoading);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSVerifyPurchase CSPostData() const override;
  Proto::SCVerifyPurchase SCPostData() const override;

  std::string _productId;
  int _priceNum{0};
  std::string _orderId;
  std::string _purchaseToken;
  bool _openLoading{true};
};

}  // namespace Quorvel
