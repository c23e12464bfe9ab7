/*
 * Describes the message and notice calls to WebRequestBase: reading messages in pages, fetching
 * the notices and sending a notice id for its reward. Request stores the numbers and then moves
 * the callback into AddWebRequest, and CSPostData turns the stored numbers into the request
 * message. The fields keep their values after the call, so reusing an object means passing all
 * arguments again through Request.
 */
#include "net/MessageNoticeWebRequests.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

void GetMessagesNoticeWebRequest::Request(Callback callback, int lastMessageId, int pageId, int pageSize) {
  QV_HOOK(this, callback, lastMessageId, pageId, pageSize);
  // All three values are set before AddWebRequest, so a message built from then on never mixes the
  // new page with an older message id.
  _lastMessageId = lastMessageId;
  _pageId = pageId;
  _pageSize = pageSize;
  AddWebRequest(std::move(callback));
}

bool GetMessagesNoticeWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string GetMessagesNoticeWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/message";
}

Proto::CSUserMessage GetMessagesNoticeWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSUserMessage message;
  // Request(callback, 50, 2, 20) gives last_message_id 50, page_id 2 and page_size 20. All are
  // plain integers, so an exchange of two of them would go unnoticed by the compiler.
  message.set_last_message_id(_lastMessageId);
  message.set_page_id(_pageId);
  message.set_page_size(_pageSize);
  return message;
}

Proto::SCUserMessage GetMessagesNoticeWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCUserMessage();
}

bool GetNoticeDataWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  // The notices are fetched without the loading form, while the other requests here ask for it.
  return false;
}

std::string GetNoticeDataWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/get_notify";
}

Proto::CSGetNotify GetNoticeDataWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSGetNotify();
}

Proto::SCGetNotify GetNoticeDataWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetNotify();
}

void AddNoticeRewardsWebRequest::Request(Callback callback, int nid) {
  QV_HOOK(this, callback, nid);
  // The parameter nid is stored under another name, _noticeId, and returns to the name nid in the
  // message.
  _noticeId = nid;
  AddWebRequest(std::move(callback));
}

bool AddNoticeRewardsWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string AddNoticeRewardsWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/add_notify_reward";
}

Proto::CSAddNotifyReward AddNoticeRewardsWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSAddNotifyReward message;
  // With notice 8 the message carries nid 8; without an earlier Request it would carry 0.
  message.set_nid(_noticeId);
  return message;
}

Proto::SCAddNotifyReward AddNoticeRewardsWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCAddNotifyReward();
}

void GetNoticeRewardsWebRequest::Request(Callback callback, int nid) {
  QV_HOOK(this, callback, nid);
  // This field belongs to this class alone: AddNoticeRewardsWebRequest has one of the same name,
  // but setting one does not affect the other.
  _noticeId = nid;
  AddWebRequest(std::move(callback));
}

bool GetNoticeRewardsWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string GetNoticeRewardsWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/add_notify_reward";
}

Proto::CSAddNotifyReward GetNoticeRewardsWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSAddNotifyReward message;
  message.set_nid(_noticeId);
  return message;
}

Proto::SCAddNotifyReward GetNoticeRewardsWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCAddNotifyReward();
}

}  // namespace Quorvel
