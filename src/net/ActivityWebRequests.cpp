/*
 * Describes six web requests of the activity feature as small subclasses that hold arguments and
 * answer questions about themselves. Where a class has a Request method, it stores its arguments
 * in members and then calls AddWebRequest. The four overrides answer from those members or with
 * fixed values: whether the loading form opens, which path to call, what body to send and which
 * message type the reply has. The arguments live in the object and not in the call, so a second
 * Request on the same object overwrites what the overrides report.
 */
#include "net/ActivityWebRequests.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

bool GetActivityListWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetActivityListWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/map/activity";
}

Proto::CSGetActivityInfoRequest GetActivityListWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSGetActivityInfoRequest();
}

Proto::SCGetActivityInfoResponse GetActivityListWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetActivityInfoResponse();
}

// The flag is stored before AddWebRequest, so openLoadingPauseForm already gives this call's
// choice whenever the base class asks for it.
void GetAllActivityProgressWebRequest::Request(Callback callback, bool showLoadingPause) {
  QV_HOOK(this, callback, showLoadingPause);
  _showLoadingPause = showLoadingPause;
  AddWebRequest(std::move(callback));
}

bool GetAllActivityProgressWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return _showLoadingPause;
}

std::string GetAllActivityProgressWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/activity";
}

Proto::CSGetUserAllActivityStatusRequest GetAllActivityProgressWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSGetUserAllActivityStatusRequest();
}

Proto::SCGetUserAllActivityStatusResponse GetAllActivityProgressWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetUserAllActivityStatusResponse();
}

void ActivityCompleteWebRequest::Request(Callback callback, int activityId, int versionTag, bool videoStatus, bool showLoadingPause) {
  // The hook is given callback here, ahead of the std::move at the end; after that move the
  // parameter must not be read again.
  QV_HOOK(this, callback, activityId, versionTag, videoStatus, showLoadingPause);
  _activityId = activityId;
  _versionTag = versionTag;
  _videoStatus = videoStatus;
  _showLoadingPause = showLoadingPause;
  AddWebRequest(std::move(callback));
}

bool ActivityCompleteWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return _showLoadingPause;
}

std::string ActivityCompleteWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/set_activity";
}

Proto::CSSetActivityRequest ActivityCompleteWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSSetActivityRequest message;
  // The flag travels as a number: true is sent as 1 and false as 0.
  message.set_video_status(_videoStatus ? 1 : 0);
  message.set_activity_id(_activityId);
  message.set_version_tag(_versionTag);
  return message;
}

Proto::SCSetActivityResponse ActivityCompleteWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCSetActivityResponse();
}

bool ActivityWatchAdWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return _showLoadingPause;
}

std::string ActivityWatchAdWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/activity/get_watch_ad_prize";
}

Proto::CSGetWatchAdPrizeRequest ActivityWatchAdWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSGetWatchAdPrizeRequest();
}

Proto::SCGetWatchAdPrizeResponse ActivityWatchAdWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetWatchAdPrizeResponse();
}

// The activityType argument is kept in _activityId and goes out as activity_id. There is no flag
// for the loading form, because this request opens it every time.
void JoinLimitDIscountActivityWebRequest::Request(int activityType, Callback callback) {
  QV_HOOK(this, activityType, callback);
  _activityId = activityType;
  AddWebRequest(std::move(callback));
}

bool JoinLimitDIscountActivityWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string JoinLimitDIscountActivityWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/user/join_activity";
}

Proto::CSJoinActivityRequest JoinLimitDIscountActivityWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSJoinActivityRequest message;
  message.set_activity_id(_activityId);
  return message;
}

Proto::SCCommonResponse JoinLimitDIscountActivityWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCCommonResponse();
}

void GetFirstPurchaseWebRequest::Request(Callback callback, const Proto::ProductInfo& productData) {
  QV_HOOK(this, callback, productData);
  // A full copy is taken, so the caller's ProductInfo may go away after this call while CSPostData
  // still reads the product from the member.
  _productData = productData;
  AddWebRequest(std::move(callback));
}

bool GetFirstPurchaseWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetFirstPurchaseWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/activity/set_first_recharge";
}

Proto::CSSetFirstRecharge GetFirstPurchaseWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSSetFirstRecharge message;
  message.set_packet_id(_productData.product_id());
  // Type 1002 becomes asset_type 1, 1003 becomes 2 and anything else falls through to 0. A product
  // of type 1003 with product_num 50 is therefore sent as asset_type 2 and amount 50. A new
  // product type needs its own branch here, or it goes out as 0.
  message.set_asset_type(_productData.product_type() == 1002 ? 1 : (_productData.product_type() == 1003 ? 2 : 0));
  message.set_amount(_productData.product_num());
  return message;
}

// Shares its reply message with ActivityCompleteWebRequest, so a change in how
// SCSetActivityResponse is used concerns both requests.
Proto::SCSetActivityResponse GetFirstPurchaseWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCSetActivityResponse();
}

}  // namespace Quorvel
