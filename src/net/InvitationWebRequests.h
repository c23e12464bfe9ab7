// Invitation requests: the invitation activity, entering a code, the rewards and the player's codes.
#pragma once

#include "net/WebRequestBase.h"

#include "invite.pb.h"

#include <string>

namespace Quorvel {

// The one invitation request whose loading form depends on the caller; the other three always ask
// for it.
class InviteFriendGetInviteActivityWebRequest : public WebRequestBase<Proto::CSGetInviteActivityInfoRequest, Proto::SCGetInviteActivityInfoResponse> {
 public:
  // showLoading has no default value, so each caller has to decide.
  void Request(Callback callback, bool showLoading);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetInviteActivityInfoRequest CSPostData() const override;
  Proto::SCGetInviteActivityInfoResponse SCPostData() const override;

  // Starts as false but is overwritten by each Request, so the starting value matters only before
  // the first call.
  bool m_ShowLoading{false};
};

// Keeps its own copy of the code, which lets the caller pass a short-lived string.
class InviteFriendSetInviteCodeWebRequest : public WebRequestBase<Proto::CSSetInviteCodeRequest, Proto::SCSetInviteCodeResponse> {
 public:
  void Request(Callback callback, const std::string& code);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSetInviteCodeRequest CSPostData() const override;
  Proto::SCSetInviteCodeResponse SCPostData() const override;

  // Read by CSPostData, and kept until the next Request.
  std::string m_Code{};
};

// Claims by task: the key given to Request is the only thing that tells one claim from another.
class InviteFriendGetInviteRewardsWebRequest : public WebRequestBase<Proto::CSReceiveInviteRewardRequest, Proto::SCReceiveInviteRewardResponse> {
 public:
  void Request(Callback callback, const std::string& taskKey);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSReceiveInviteRewardRequest CSPostData() const override;
  Proto::SCReceiveInviteRewardResponse SCPostData() const override;

  // Empty until the first Request, so a message built earlier would carry an empty task_key.
  std::string m_TaskKey{};
};

// Holds no fields; its Request passes on just the callback, so repeated calls on one object differ
// in nothing else.
class InviteFriendGetInviteCodeWebRequest : public WebRequestBase<Proto::CSReceiveInviteRewardRequest, Proto::SCReceiveInviteRewardResponse> {
 public:
  void Request(Callback callback);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSReceiveInviteRewardRequest CSPostData() const override;
  Proto::SCReceiveInviteRewardResponse SCPostData() const override;
};

}  // namespace Quorvel
