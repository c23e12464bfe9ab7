/*
 * Supplies the paths and messages for the diamond card and the treasure box. Each of the two has a
 * query for its state and a request that acts on it. Opening a box is the one request with
 * arguments: its Request stores the box type and position, then calls AddWebRequest, and
 * CSPostData sends both. The other three send an empty common request and differ by path and reply
 * type.
 */
#include "net/DiamondCardTreasureBoxWebRequests.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

bool GetDiamondCardStateWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  // The card state query is the only request of this file that answers false here.
  return false;
}

std::string GetDiamondCardStateWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/activity/diamond_card/info";
}

Proto::CSCommonRequest GetDiamondCardStateWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSCommonRequest();
}

Proto::SCGetUserActivityDiamondCardResponse GetDiamondCardStateWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetUserActivityDiamondCardResponse();
}

bool ClaimDiamondCardReward::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string ClaimDiamondCardReward::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/activity/diamond_card/claim";
}

Proto::CSCommonRequest ClaimDiamondCardReward::CSPostData() const {
  QV_HOOK(this);
  // The claim names no day or reward, so the caller has no say in what is claimed.
  return Proto::CSCommonRequest();
}

Proto::SCActivityDiamondCardClaimResponse ClaimDiamondCardReward::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCActivityDiamondCardClaimResponse();
}

bool GetUnpackBoxStateWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string GetUnpackBoxStateWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/activity/treasure_box/info";
}

Proto::CSCommonRequest GetUnpackBoxStateWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSCommonRequest();
}

Proto::SCGetUserActivityTreasureBoxResponse GetUnpackBoxStateWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetUserActivityTreasureBoxResponse();
}

void UnpackBoxWebRequest::Request(Callback callback, Proto::TreasureBoxType type, int position) {
  QV_HOOK(this, callback, type, position);
  // Type and position are stored before AddWebRequest, so a message built during that call
  // describes this box and not the previous one.
  boxType = type;
  boxPosition = position;
  AddWebRequest(std::move(callback));
}

bool UnpackBoxWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string UnpackBoxWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/activity/treasure_box/open";
}

Proto::CSUserOpenTreasureBoxRequest UnpackBoxWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSUserOpenTreasureBoxRequest message;
  message.set_box_type(boxType);
  // The position is sent as the caller gave it, with no bounds check.
  message.set_box_position(boxPosition);
  return message;
}

Proto::SCUserOpenTreasureBoxResponse UnpackBoxWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCUserOpenTreasureBoxResponse();
}

}  // namespace Quorvel
