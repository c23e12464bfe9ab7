/*
 * Request stores its argument in a member and then hands the callback to AddWebRequest; the
 * overrides supply the server path, the outgoing message and an empty answer message of the
 * expected type. The poll posts an empty message, while the cancel posts its stored kind.
 */
#include "player/RedDotWebRequests.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

void GetRedDotStateWebRequest::Request(Callback callback, const std::vector<RedDotType>& types) {
  QV_HOOK(this, callback, types);
  m_Types = types;
  AddWebRequest(std::move(callback));
}

bool GetRedDotStateWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetRedDotStateWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/user/notice_exists";
}

Proto::CSCommonRequest GetRedDotStateWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSCommonRequest();
}

Proto::SCNoticeExists GetRedDotStateWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCNoticeExists();
}

void RemoveRedDotWebRequest::Request(Callback callback, RedDotType type) {
  QV_HOOK(this, callback, type);
  // Set before AddWebRequest because CSPostData reads it; in the other order the message could
  // carry the previous kind.
  m_Type = type;
  AddWebRequest(std::move(callback));
}

bool RemoveRedDotWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string RemoveRedDotWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/user/cancel_red_notice";
}

Proto::CSCancelRedNotice RemoveRedDotWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSCancelRedNotice message;
  // The enum's number is what the server receives, so renumbering RedDotType changes the request.
  message.set_app_point(static_cast<int>(m_Type));
  return message;
}

Proto::SCCancelRedNotice RemoveRedDotWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCCancelRedNotice();
}

}  // namespace Quorvel
