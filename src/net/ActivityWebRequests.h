// Activity requests: the activity list and the player's progress in it, completing a step, the
// rewarded-ad prize, joining the limited-time discount and the first-recharge bonus.
#pragma once

#include "net/WebRequestBase.h"

#include "activity.pb.h"
#include "common.pb.h"
#include "productlist.pb.h"

#include <string>

namespace Quorvel {

// Takes no arguments and keeps no state, so its body is the same empty message each time. The two
// template arguments name the body and the reply, and have to change together with the return
// types of CSPostData and SCPostData.
class GetActivityListWebRequest : public WebRequestBase<Proto::CSGetActivityInfoRequest, Proto::SCGetActivityInfoResponse> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetActivityInfoRequest CSPostData() const override;
  Proto::SCGetActivityInfoResponse SCPostData() const override;
};

// The body is empty here too; the only thing a caller can vary is whether the loading form opens.
class GetAllActivityProgressWebRequest : public WebRequestBase<Proto::CSGetUserAllActivityStatusRequest, Proto::SCGetUserAllActivityStatusResponse> {
 public:
  void Request(Callback callback, bool showLoadingPause);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetUserAllActivityStatusRequest CSPostData() const override;
  Proto::SCGetUserAllActivityStatusResponse SCPostData() const override;

  // Stays false until Request writes it. Request has no default for the flag, so each caller has
  // to decide.
  bool _showLoadingPause{false};
};

class ActivityCompleteWebRequest : public WebRequestBase<Proto::CSSetActivityRequest, Proto::SCSetActivityResponse> {
 public:
  // Both bool parameters sit side by side, so swapping them compiles without complaint: the first
  // is sent to the server, the second only steers the loading form.
  void Request(Callback callback, int activityId, int versionTag, bool videoStatus, bool showLoadingPause);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSetActivityRequest CSPostData() const override;
  Proto::SCSetActivityResponse SCPostData() const override;

  int _activityId{0};
  int _versionTag{0};
  bool _videoStatus{false};
  bool _showLoadingPause{false};
};

class ActivityWatchAdWebRequest : public WebRequestBase<Proto::CSGetWatchAdPrizeRequest, Proto::SCGetWatchAdPrizeResponse> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetWatchAdPrizeRequest CSPostData() const override;
  Proto::SCGetWatchAdPrizeResponse SCPostData() const override;

  // Starts as true, and no method of this class writes it. The member is public, so a caller that
  // wants no loading form can clear it before starting the request.
  bool _showLoadingPause{true};
};

// The reply is the general SCCommonResponse and not a message of its own.
class JoinLimitDIscountActivityWebRequest : public WebRequestBase<Proto::CSJoinActivityRequest, Proto::SCCommonResponse> {
 public:
  void Request(int activityType, Callback callback);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSJoinActivityRequest CSPostData() const override;
  Proto::SCCommonResponse SCPostData() const override;

  // Filled from the activityType argument of Request.
  int _activityId{0};
};

class GetFirstPurchaseWebRequest : public WebRequestBase<Proto::CSSetFirstRecharge, Proto::SCSetActivityResponse> {
 public:
  void Request(Callback callback, const Proto::ProductInfo& productData);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSetFirstRecharge CSPostData() const override;
  Proto::SCSetActivityResponse SCPostData() const override;

  // Held by value and replaced as a whole by each Request; before the first one it is an empty
  // message, which CSPostData would map to asset_type 0.
  Proto::ProductInfo _productData{};
};

}  // namespace Quorvel
