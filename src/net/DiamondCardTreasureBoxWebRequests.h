// Diamond-card and treasure-box requests: the card's state and daily claim, the box's state and
// its opening.
#pragma once

#include "net/WebRequestBase.h"

#include "activity.pb.h"
#include "common.pb.h"

#include <string>

namespace Quorvel {

// Reads the state of the diamond card. It keeps no fields, so one object holds nothing that a
// repeated query could overwrite.
class GetDiamondCardStateWebRequest : public WebRequestBase<Proto::CSCommonRequest, Proto::SCGetUserActivityDiamondCardResponse> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCGetUserActivityDiamondCardResponse SCPostData() const override;
};

// Claims the card's reward. It sends the same empty message type as the state query, so using the
// wrong class would still compile up to the reply type.
class ClaimDiamondCardReward : public WebRequestBase<Proto::CSCommonRequest, Proto::SCActivityDiamondCardClaimResponse> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCActivityDiamondCardClaimResponse SCPostData() const override;
};

// Reads the state of the treasure boxes without naming one, as the message has no box fields.
class GetUnpackBoxStateWebRequest : public WebRequestBase<Proto::CSCommonRequest, Proto::SCGetUserActivityTreasureBoxResponse> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCGetUserActivityTreasureBoxResponse SCPostData() const override;
};

// Opens one box, identified by its type and position together.
class UnpackBoxWebRequest : public WebRequestBase<Proto::CSUserOpenTreasureBoxRequest, Proto::SCUserOpenTreasureBoxResponse> {
 public:
  void Request(Callback callback, Proto::TreasureBoxType type, int position);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSUserOpenTreasureBoxRequest CSPostData() const override;
  Proto::SCUserOpenTreasureBoxResponse SCPostData() const override;

  // Starts as FREE_BOX, so an object whose Request has not run describes a free box at position 0.
  Proto::TreasureBoxType boxType{Proto::FREE_BOX};
  int boxPosition{0};
};

}  // namespace Quorvel
