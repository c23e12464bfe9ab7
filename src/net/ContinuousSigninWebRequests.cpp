/*
 * Supplies the paths and messages of the continuous sign-in requests. Two classes keep arguments:
 * their Request stores them and then calls AddWebRequest, and CSPostData copies them into the
 * message. The other three have nothing to store and send an empty common request, so the path
 * alone tells the server what is asked. All of them answer true to openLoadingPauseForm and give
 * an empty reply message of their own type.
 */
#include "net/ContinuousSigninWebRequests.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

bool ContinuousSigninBaseWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string ContinuousSigninBaseWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/sign/activity_base_info";
}

Proto::CSCommonRequest ContinuousSigninBaseWebRequest::CSPostData() const {
  QV_HOOK(this);
  // No field is set, as this query takes no argument from the caller.
  return Proto::CSCommonRequest();
}

Proto::SCSignActivityBaseInfo ContinuousSigninBaseWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCSignActivityBaseInfo();
}

bool ContinuousSigninUserStatusWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string ContinuousSigninUserStatusWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/sign/user_status";
}

Proto::CSCommonRequest ContinuousSigninUserStatusWebRequest::CSPostData() const {
  QV_HOOK(this);
  // The same empty message as the activity query sends. The path and the reply type tell the two
  // apart.
  return Proto::CSCommonRequest();
}

Proto::SCSignUserStatus ContinuousSigninUserStatusWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCSignUserStatus();
}

void ContinuousSigninUserSignWebRequest::Request(Callback callback, int consume, bool isAd) {
  QV_HOOK(this, callback, consume, isAd);
  // Both values are stored before AddWebRequest, so a message built during that call already holds
  // them. They are not checked against each other.
  m_Consume = consume;
  m_IsAD = isAd;
  AddWebRequest(std::move(callback));
}

bool ContinuousSigninUserSignWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string ContinuousSigninUserSignWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/sign/user_click";
}

Proto::CSUserSign ContinuousSigninUserSignWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSUserSign message;
  message.set_consume(m_Consume);
  // The flag is sent next to the consume value in every case, so isAd true does not clear or
  // replace the number.
  message.set_is_ad(m_IsAD);
  return message;
}

Proto::SCCommonResponse ContinuousSigninUserSignWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCCommonResponse();
}

bool ContinuousSigninUserSupplementSignWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string ContinuousSigninUserSupplementSignWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/sign/user_supplement";
}

Proto::CSCommonRequest ContinuousSigninUserSupplementSignWebRequest::CSPostData() const {
  QV_HOOK(this);
  // The message names no day, so the caller cannot pick through this request which day is made up.
  return Proto::CSCommonRequest();
}

Proto::SCUserSupplementSign ContinuousSigninUserSupplementSignWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCUserSupplementSign();
}

void ContinuousSigninReceiveStageRewardWebRequest::Request(Callback callback, int day) {
  QV_HOOK(this, callback, day);
  // The day is kept as given, without a range check.
  m_Day = day;
  AddWebRequest(std::move(callback));
}

bool ContinuousSigninReceiveStageRewardWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string ContinuousSigninReceiveStageRewardWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/sign/receive_stage_reward";
}

Proto::CSReceiveStageReward ContinuousSigninReceiveStageRewardWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSReceiveStageReward message;
  message.set_day(m_Day);
  return message;
}

Proto::SCCommonResponse ContinuousSigninReceiveStageRewardWebRequest::SCPostData() const {
  QV_HOOK(this);
  // The reply is the common response, the same type the ordinary sign uses.
  return Proto::SCCommonResponse();
}

}  // namespace Quorvel
