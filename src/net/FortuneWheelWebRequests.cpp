/*
 * Describes four fortune-wheel calls to WebRequestBase: each class supplies a path, a request
 * message, an empty response message of the matching type and a flag for the loading form. Where a
 * call has parameters, Request stores them in fields and then hands the callback to AddWebRequest;
 * CSPostData builds the message from those fields. The fields belong to the object, so a second
 * Request on the same object replaces the values of the first.
 */
#include "net/FortuneWheelWebRequests.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

bool GetFortuneWheelInfoWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetFortuneWheelInfoWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/activity/get_draw_info";
}

Proto::CSActivityDrawInfoRequest GetFortuneWheelInfoWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSActivityDrawInfoRequest();
}

Proto::SCActivityDrawInfoResponse GetFortuneWheelInfoWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCActivityDrawInfoResponse();
}

void GetFWRewardWebRequest::Request(Callback callback, WheelPayType wheelType) {
  QV_HOOK(this, callback, wheelType);
  // Stored ahead of AddWebRequest because CSPostData takes no arguments and can learn the payment
  // type only from this field.
  _wheelType = wheelType;
  AddWebRequest(std::move(callback));
}

bool GetFWRewardWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetFWRewardWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/activity/user_activity_draw";
}

Proto::CSUserActivityDrawRequest GetFWRewardWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSUserActivityDrawRequest message;
  // The number sent is the enumerator's explicit value, so Free goes out as 3 and Diamond as 1.
  message.set_draw_type(static_cast<std::int32_t>(_wheelType));
  return message;
}

Proto::SCUserActivityDrawResponse GetFWRewardWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCUserActivityDrawResponse();
}

bool ClaimFWExtraRewardWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string ClaimFWExtraRewardWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/activity/get_activity_draw_bonus_prize";
}

Proto::CSGetActivityDrawBonusPrizeRequest ClaimFWExtraRewardWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSGetActivityDrawBonusPrizeRequest();
}

Proto::SCGetActivityDrawBonusPrizeResponse ClaimFWExtraRewardWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetActivityDrawBonusPrizeResponse();
}

void GetFWRecordsWebRequest::Request(Callback callback, int page, int size) {
  QV_HOOK(this, callback, page, size);
  // Neither value is clamped on the way: page 2 with size 20 becomes page_id 2 and page_size 20 in
  // CSPostData.
  _pageId = page;
  _pageSize = size;
  AddWebRequest(std::move(callback));
}

bool GetFWRecordsWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  // The other three requests here answer false; this is the one that asks for the loading form.
  return true;
}

std::string GetFWRecordsWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/activity/get_user_activity_draw_record";
}

Proto::CSGetUserActivityDrawRecordRequest GetFWRecordsWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSGetUserActivityDrawRecordRequest message;
  message.set_page_id(_pageId);
  message.set_page_size(_pageSize);
  return message;
}

Proto::SCGetUserActivityDrawRecordResponse GetFWRecordsWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetUserActivityDrawRecordResponse();
}

}  // namespace Quorvel
