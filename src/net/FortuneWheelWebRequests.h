// Fortune-wheel requests: the wheel, a draw, the extra reward and the draw records.
#pragma once

#include "net/WebRequestBase.h"

#include "activity.pb.h"

#include <string>

namespace Quorvel {

// How a fortune-wheel draw is paid, sent as `draw_type`.
enum class WheelPayType { Star = 2, Free = 3, WheelCard = 4, Diamond = 1 };

// Has no parameters, hence no fields and no Request of its own; its CSPostData returns a
// default-constructed message.
class GetFortuneWheelInfoWebRequest : public WebRequestBase<Proto::CSActivityDrawInfoRequest, Proto::SCActivityDrawInfoResponse> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSActivityDrawInfoRequest CSPostData() const override;
  Proto::SCActivityDrawInfoResponse SCPostData() const override;
};

// A draw depends on one input, the payment type. It travels from Request through _wheelType into
// the message, so the object has to keep it between the two calls.
class GetFWRewardWebRequest : public WebRequestBase<Proto::CSUserActivityDrawRequest, Proto::SCUserActivityDrawResponse> {
 public:
  void Request(Callback callback, WheelPayType wheelType);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSUserActivityDrawRequest CSPostData() const override;
  Proto::SCUserActivityDrawResponse SCPostData() const override;

  // Holds Diamond until the first Request; a message built before that would carry draw_type 1.
  WheelPayType _wheelType{WheelPayType::Diamond};
};

// Sends nothing chosen by the caller: the request message leaves CSPostData with no field set.
class ClaimFWExtraRewardWebRequest : public WebRequestBase<Proto::CSGetActivityDrawBonusPrizeRequest, Proto::SCGetActivityDrawBonusPrizeResponse> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetActivityDrawBonusPrizeRequest CSPostData() const override;
  Proto::SCGetActivityDrawBonusPrizeResponse SCPostData() const override;
};

// Fetches the records page by page. The object does not advance the page itself, so the caller
// passes the next number to Request.
class GetFWRecordsWebRequest : public WebRequestBase<Proto::CSGetUserActivityDrawRecordRequest, Proto::SCGetUserActivityDrawRecordResponse> {
 public:
  void Request(Callback callback, int page, int size);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetUserActivityDrawRecordRequest CSPostData() const override;
  Proto::SCGetUserActivityDrawRecordResponse SCPostData() const override;

  // Starting values only. Request has no default arguments, so each call replaces both this and
  // _pageSize.
  int _pageId{1};
  int _pageSize{10};
};

}  // namespace Quorvel
