// The two requests of the red dots: the poll of the server-side dots and the cancel of a dot
// the player has seen. Neither shows the busy overlay.
#pragma once

#include "net/WebRequestBase.h"
#include "player/RedDotComponent.h"

#include "common.pb.h"
#include "notify.pb.h"
#include "user.pb.h"

#include <vector>

namespace Quorvel {

class GetRedDotStateWebRequest : public WebRequestBase<Proto::CSCommonRequest, Proto::SCNoticeExists> {
 public:
  // The kinds are the caller's interest; they are not sent.
  void Request(Callback callback, const std::vector<RedDotType>& types);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCNoticeExists SCPostData() const override;

  std::vector<RedDotType> m_Types;
};

class RemoveRedDotWebRequest : public WebRequestBase<Proto::CSCancelRedNotice, Proto::SCCancelRedNotice> {
 public:
  void Request(Callback callback, RedDotType type);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCancelRedNotice CSPostData() const override;
  Proto::SCCancelRedNotice SCPostData() const override;

  RedDotType m_Type = RedDotType::Achievement;
};

}  // namespace Quorvel
