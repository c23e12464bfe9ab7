// The bookstore requests: the home structure, the see-all lists and the categories.
#pragma once

#include "net/WebRequestBase.h"

#include "structure.pb.h"

#include <string>

namespace Quorvel {

// Has no fields, since its post is an empty message and nothing varies between calls.
class HomeWebRequest : public WebRequestBase<Proto::CSCommonRequest, Proto::SCBookStore> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCBookStore SCPostData() const override;
};

// Opens the pause form, unlike HomeWebRequest. Its reply is SCAllCategoryBook, so it is not a
// substitute for the request below, which yields SCBookCategories.
class HomeCategoresWebRequest : public WebRequestBase<Proto::CSCommonRequest, Proto::SCAllCategoryBook> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCAllCategoryBook SCPostData() const override;
};

class HomeCategoresSoftWebRequest : public WebRequestBase<Proto::CSCommonRequest, Proto::SCBookCategories> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCBookCategories SCPostData() const override;
};

// The only request here with arguments, and so the only one with fields and its own Request.
class SeeAllWebRequest : public WebRequestBase<Proto::CSBookMore, Proto::SCBookMore> {
 public:
  // To turn off the pause form a caller must also spell out the page and size, as in
  // Request(callback, type, 1, 15, false).
  void Request(Callback callback, Proto::DestRecPos type, int page = 1, int pageSize = 15, bool showLoadPause = true);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSBookMore CSPostData() const override;
  Proto::SCBookMore SCPostData() const override;

  Proto::DestRecPos _type{Proto::BANNER};
  // The starting values repeat the argument defaults of Request; keep the two in step when
  // changing either.
  int _page{1};
  int _pageSize{15};
  bool m_OpenLoadingPauseForm{true};
};

// Posts an empty message and opens no pause form, like HomeWebRequest.
class GetActivateRecBookWebRequest : public WebRequestBase<Proto::CSCommonRequest, Proto::SCBookActivateRec> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCBookActivateRec SCPostData() const override;
};

}  // namespace Quorvel
