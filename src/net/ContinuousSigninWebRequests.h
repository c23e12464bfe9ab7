// Continuous sign-in requests: the activity, the player's status, a sign, a make-up sign and a
// stage reward.
#pragma once

#include "net/WebRequestBase.h"

#include "common.pb.h"
#include "sign.pb.h"

#include <string>

namespace Quorvel {

// Asks for the activity's base information. It declares neither a Request nor fields, because no
// argument has to survive until the message is built.
class ContinuousSigninBaseWebRequest : public WebRequestBase<Proto::CSCommonRequest, Proto::SCSignActivityBaseInfo> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCSignActivityBaseInfo SCPostData() const override;
};

// Asks for the player's own status. It sends the same message type as the activity query but
// receives a different one.
class ContinuousSigninUserStatusWebRequest : public WebRequestBase<Proto::CSCommonRequest, Proto::SCSignUserStatus> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCSignUserStatus SCPostData() const override;
};

// Performs a sign. Request must run first, or the message carries the defaults below.
class ContinuousSigninUserSignWebRequest : public WebRequestBase<Proto::CSUserSign, Proto::SCCommonResponse> {
 public:
  void Request(Callback callback, int consume, bool isAd);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSUserSign CSPostData() const override;
  Proto::SCCommonResponse SCPostData() const override;

  // Sent unchanged together with m_IsAD.
  int m_Consume{0};
  bool m_IsAD{false};
};

// Performs a make-up sign. Unlike the ordinary sign it has no arguments, and its reply has a type
// of its own.
class ContinuousSigninUserSupplementSignWebRequest : public WebRequestBase<Proto::CSCommonRequest, Proto::SCUserSupplementSign> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCUserSupplementSign SCPostData() const override;
};

// Claims the reward of one stage, chosen by the day passed to Request.
class ContinuousSigninReceiveStageRewardWebRequest : public WebRequestBase<Proto::CSReceiveStageReward, Proto::SCCommonResponse> {
 public:
  void Request(Callback callback, int day);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSReceiveStageReward CSPostData() const override;
  Proto::SCCommonResponse SCPostData() const override;

  // Stays 0 until Request stores the chosen day.
  int m_Day{0};
};

}  // namespace Quorvel
