/*
 * Builds the request that submits a store purchase for verification. Request copies the purchase
 * details into the object, and CSPostData writes them into the body. The loading choice stays on
 * this side and is not part of the message.
 */
#include "net/PurchaseWebRequests.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

int VerifyPurchaseWebRequest::Request(Callback callback, const std::string& productId, int priceNum,
                                       const std::string& orderId, const std::string& purchaseToken, bool openLoading) {
  QV_HOOK(this, callback, productId, priceNum, orderId, purchaseToken, openLoading);
  // The fields own copies, so the caller's strings need not outlive the call. The product id,
  // order id and token share one type, so the compiler would not catch swapped arguments.
  _productId = productId;
  _priceNum = priceNum;
  _orderId = orderId;
  _purchaseToken = purchaseToken;
  _openLoading = openLoading;
  return AddWebRequest(std::move(callback));
}

bool VerifyPurchaseWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return _openLoading;
}

std::string VerifyPurchaseWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/app_pay/verify_purchase";
}

Proto::CSVerifyPurchase VerifyPurchaseWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSVerifyPurchase message;
  message.set_product_id(_productId);
  message.set_price_num(_priceNum);
  message.set_order_id(_orderId);
  message.set_purchase_token(_purchaseToken);
  return message;
}

Proto::SCVerifyPurchase VerifyPurchaseWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCVerifyPurchase();
}

}  // namespace Quorvel
