/*
 * Describes two info loads to the request base: each gives its own route and response type, sends
 * a default-constructed common request, and answers false for the loading pause form. The methods
 * keep no state and build a new message on every call. A response type changed here must change in
 * the class's base template arguments as well, because the overrides have to match.
 */
#include "activities/ActivityDataWebRequests.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

bool GetPiggyBankInfoWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetPiggyBankInfoWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/activity/saving_pot/info";
}

Proto::CSCommonRequest GetPiggyBankInfoWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSCommonRequest();
}

Proto::SCGetSavingPotInfoResponse GetPiggyBankInfoWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetSavingPotInfoResponse();
}

bool GetReadTreasureInfoWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetReadTreasureInfoWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/activity/reading_progress/info";
}

Proto::CSCommonRequest GetReadTreasureInfoWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSCommonRequest();
}

Proto::SCGetReadingProgressBoxInfoResponse GetReadTreasureInfoWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetReadingProgressBoxInfoResponse();
}

}  // namespace Quorvel
