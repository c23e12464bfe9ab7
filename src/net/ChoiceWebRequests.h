// The chapter choice requests: the choices made and bought in a book or a chapter, and the choice
// row the choice requests read.
#pragma once

#include "net/WebRequestBase.h"

#include "loading_profile.pb.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Quorvel {

// A choice row of a chapter's option table, as the choice requests read it.
struct SelectChoice {
  int Id = 0;
  int SelectGroupId = 0;
  std::string ItemType;  // sent unchanged
  std::string ItemId;    // empty when the choice names no item, else a decimal integer
};

// The goods id of a choice: 0 when it names no item, none when its item id is not a number.
std::optional<std::int32_t> GoodsIdOf(const SelectChoice& select);

class GetBookChapterSelectWebRequest : public WebRequestBase<Proto::CSBookChapterSelect, Proto::SCBookChapterSelect> {
 public:
  int Request(Callback callback, int bookId, int chapterId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSBookChapterSelect CSPostData() const override;
  Proto::SCBookChapterSelect SCPostData() const override;

  int _bookId{0};
  int _chapterId{0};
};

class GetBookSelectIndexWebRequest : public WebRequestBase<Proto::CSGetBookChapterSelectIndex, Proto::SCGetBookChapterSelectIndex> {
 public:
  int Request(Callback callback, int bookId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetBookChapterSelectIndex CSPostData() const override;
  Proto::SCGetBookChapterSelectIndex SCPostData() const override;

  int _bookId{0};
};

class GetBookSelectInfoWebRequest : public WebRequestBase<Proto::CSGetBookSelect, Proto::SCGetBookSelect> {
 public:
  void Request(Callback callback, int bookId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetBookSelect CSPostData() const override;
  Proto::SCGetBookSelect SCPostData() const override;

  int _bookId{0};
};

class GetBookSelectPurchaseWebRequest : public WebRequestBase<Proto::CSGetBookPurchase, Proto::SCGetBookPurchase> {
 public:
  int Request(Callback callback, int bookId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetBookPurchase CSPostData() const override;
  Proto::SCGetBookPurchase SCPostData() const override;

  int _bookId{0};
};

}  // namespace Quorvel
