/*
 * Describes the four invitation calls to WebRequestBase by giving each its path, messages and
 * loading-form answer. Control starts in Request, which stores what the call needs and then moves
 * the callback into AddWebRequest; the const overrides supply the rest from the object's fields.
 * Of the stored values, the invite code and the task key go into request messages, while the
 * loading choice stays on the client.
 */
#include "net/InvitationWebRequests.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

void InviteFriendGetInviteActivityWebRequest::Request(Callback callback, bool showLoading) {
  QV_HOOK(this, callback, showLoading);
  // Must be set before AddWebRequest, so that any later openLoadingPauseForm call sees this
  // caller's choice and not the previous one.
  m_ShowLoading = showLoading;
  AddWebRequest(std::move(callback));
}

bool InviteFriendGetInviteActivityWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return m_ShowLoading;
}

std::string InviteFriendGetInviteActivityWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/invite/get_activity_info";
}

Proto::CSGetInviteActivityInfoRequest InviteFriendGetInviteActivityWebRequest::CSPostData() const {
  QV_HOOK(this);
  // Stays empty even though Request has a second parameter, since showLoading is not part of the
  // server message.
  return Proto::CSGetInviteActivityInfoRequest();
}

Proto::SCGetInviteActivityInfoResponse InviteFriendGetInviteActivityWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetInviteActivityInfoResponse();
}

void InviteFriendSetInviteCodeWebRequest::Request(Callback callback, const std::string& code) {
  QV_HOOK(this, callback, code);
  // A copy is needed because the parameter is only a reference, while CSPostData reads the text
  // from the object.
  m_Code = code;
  AddWebRequest(std::move(callback));
}

bool InviteFriendSetInviteCodeWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string InviteFriendSetInviteCodeWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/invite/set_invite_code";
}

Proto::CSSetInviteCodeRequest InviteFriendSetInviteCodeWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSSetInviteCodeRequest message;
  // Passes the text on unchanged; an empty code is not filtered out here and would be sent as an
  // empty string.
  message.set_invite_code(m_Code);
  return message;
}

Proto::SCSetInviteCodeResponse InviteFriendSetInviteCodeWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCSetInviteCodeResponse();
}

void InviteFriendGetInviteRewardsWebRequest::Request(Callback callback, const std::string& taskKey) {
  QV_HOOK(this, callback, taskKey);
  // Selects the reward to claim. Reusing the object for another task is possible, but it replaces
  // the key, so CSPostData then describes the newer task only.
  m_TaskKey = taskKey;
  AddWebRequest(std::move(callback));
}

bool InviteFriendGetInviteRewardsWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string InviteFriendGetInviteRewardsWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/invite/receive_reward";
}

Proto::CSReceiveInviteRewardRequest InviteFriendGetInviteRewardsWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSReceiveInviteRewardRequest message;
  // The key is a string identifier and is sent letter for letter, so the caller must supply it in
  // the spelling the server uses.
  message.set_task_key(m_TaskKey);
  return message;
}

Proto::SCReceiveInviteRewardResponse InviteFriendGetInviteRewardsWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCReceiveInviteRewardResponse();
}

void InviteFriendGetInviteCodeWebRequest::Request(Callback callback) {
  QV_HOOK(this, callback);
  // Nothing is stored first, as the callback is the only argument. It is moved last because the
  // moved-from parameter should not be used afterwards.
  AddWebRequest(std::move(callback));
}

bool InviteFriendGetInviteCodeWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string InviteFriendGetInviteCodeWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/invite/get_invite_codes";
}

Proto::CSReceiveInviteRewardRequest InviteFriendGetInviteCodeWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSReceiveInviteRewardRequest();
}

Proto::SCReceiveInviteRewardResponse InviteFriendGetInviteCodeWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCReceiveInviteRewardResponse();
}

}  // namespace Quorvel
