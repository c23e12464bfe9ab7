/*
 * Asks for a book's crowdfunding state and sends a player's support for it. Both classes store the
 * book id, call AddWebRequest and later build the same message type from that id, so the path and
 * the reply type are what separate the query from the support.
 */
#include "net/CrowdfundingWebRequests.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

void GetRaiseInfoWebRequest::Request(int bookId, Callback callback) {
  QV_HOOK(this, bookId, callback);
  _bookId = bookId;
  AddWebRequest(std::move(callback));
}

bool GetRaiseInfoWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  // The answer comes from a field that Request leaves alone, so a value set beforehand still holds
  // when the request is made.
  return _showLoadingPause;
}

std::string GetRaiseInfoWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/crowd_funding/info";
}

Proto::CSCrowdFundingInfo GetRaiseInfoWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSCrowdFundingInfo message;
  message.set_book_id(_bookId);
  return message;
}

Proto::SCCrowdFundingInfo GetRaiseInfoWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCCrowdFundingInfo();
}

void RaiseWebRequest::Request(int bookId, Callback callback) {
  QV_HOOK(this, bookId, callback);
  _bookId = bookId;
  AddWebRequest(std::move(callback));
}

bool RaiseWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return _showLoadingPause;
}

std::string RaiseWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/crowd_funding/support";
}

Proto::CSCrowdFundingInfo RaiseWebRequest::CSPostData() const {
  QV_HOOK(this);
  // Only the book id is sent. The support request carries no amount.
  Proto::CSCrowdFundingInfo message;
  message.set_book_id(_bookId);
  return message;
}

Proto::SCCommonResponse RaiseWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCCommonResponse();
}

}  // namespace Quorvel
