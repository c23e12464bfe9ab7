/*
 * Implements three requests for the monthly check-in: reading the month, claiming a day's reward
 * and making up a missed one. Each Request hands its callback to AddWebRequest, while the
 * overrides give the path, a default-valued body, an empty message of the answer's type and
 * whether the loading pause opens. The month request takes that last choice from its caller, so
 * its field has to be set before the request is added.
 */
#include "activities/CheckInWebRequests.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

void GetMonthCheckInInfoWebRequest::Request(Callback callback, bool showLoadingPause) {
  QV_HOOK(this, callback, showLoadingPause);
  // Stored first because openLoadingPauseForm takes no argument and reads this field; set after
  // AddWebRequest, it could still be seen as false.
  ShowLoadPause = showLoadingPause;
  AddWebRequest(std::move(callback));
}

bool GetMonthCheckInInfoWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return ShowLoadPause;
}

std::string GetMonthCheckInInfoWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/sign/month_data";
}

Proto::CSCommonRequest GetMonthCheckInInfoWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSCommonRequest();
}

Proto::SCUserSignMonth GetMonthCheckInInfoWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCUserSignMonth();
}

void ClaimMonthCheckInDayRewardWebRequest::Request(Callback callback) {
  QV_HOOK(this, callback);
  AddWebRequest(std::move(callback));
}

bool ClaimMonthCheckInDayRewardWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string ClaimMonthCheckInDayRewardWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/sign/claim_month";
}

// The message keeps its default values, so a caller has no way to name a day through this request.
Proto::CSCommonRequest ClaimMonthCheckInDayRewardWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSCommonRequest();
}

Proto::SCUserSignClaimMonth ClaimMonthCheckInDayRewardWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCUserSignClaimMonth();
}

void SupplementMonthCheckInDayRewardWebRequest::Request(Callback callback) {
  QV_HOOK(this, callback);
  AddWebRequest(std::move(callback));
}

bool SupplementMonthCheckInDayRewardWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string SupplementMonthCheckInDayRewardWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/sign/supplement_claim_month";
}

Proto::CSCommonRequest SupplementMonthCheckInDayRewardWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSCommonRequest();
}

Proto::SCUserSupplementSignClaimMonth SupplementMonthCheckInDayRewardWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCUserSupplementSignClaimMonth();
}

}  // namespace Quorvel
