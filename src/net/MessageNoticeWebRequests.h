// Message and notice requests: the player's messages, the notices and their rewards.
#pragma once

#include "net/WebRequestBase.h"

#include "message.pb.h"
#include "notify.pb.h"

#include <string>

namespace Quorvel {

// Combines a message id with page and size. None of the three is advanced by the object, so the
// caller tracks its own position and passes it to each Request.
class GetMessagesNoticeWebRequest : public WebRequestBase<Proto::CSUserMessage, Proto::SCUserMessage> {
 public:
  // There are no default arguments, so the page size must be stated on each call.
  void Request(Callback callback, int lastMessageId, int pageId, int pageSize);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSUserMessage CSPostData() const override;
  Proto::SCUserMessage SCPostData() const override;

  int _lastMessageId{0};
  int _pageId{0};
  // Starts at 0 like the two fields above, so useful values come only from Request.
  int _pageSize{0};
};

// Takes no input and stores nothing, which makes one object reusable without any preparation.
class GetNoticeDataWebRequest : public WebRequestBase<Proto::CSGetNotify, Proto::SCGetNotify> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetNotify CSPostData() const override;
  Proto::SCGetNotify SCPostData() const override;
};

// Ties one notice id to one request; claims for several notices need a Request call for each id.
class AddNoticeRewardsWebRequest : public WebRequestBase<Proto::CSAddNotifyReward, Proto::SCAddNotifyReward> {
 public:
  void Request(Callback callback, int nid);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSAddNotifyReward CSPostData() const override;
  Proto::SCAddNotifyReward SCPostData() const override;

  // Replaced by each Request, so it always names the notice of the latest call.
  int _noticeId{0};
};

class GetNoticeRewardsWebRequest : public WebRequestBase<Proto::CSAddNotifyReward, Proto::SCAddNotifyReward> {
 public:
  void Request(Callback callback, int nid);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSAddNotifyReward CSPostData() const override;
  Proto::SCAddNotifyReward SCPostData() const override;

  // Written by Request and read by CSPostData, where it becomes nid.
  int _noticeId{0};
};

}  // namespace Quorvel
