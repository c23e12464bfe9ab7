// The chapter choice requests: the choices made and bought in a book or a chapter, and the choice
// row the choice requests read.
#pragma once

#include "net/WebRequestBase.h"

#include "platform/patch/PatchHook.h"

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

// What the two requests that send a choice (its record and its purchase) keep of their arguments,
// and the fields of the choice they fill: the option and its group, its goods when it names an
// item, and the book, chapter and step.
struct ChoiceRequestArgs {
  // Keeps the arguments; false, keeping nothing, when the choice's item id is not a number.
  bool Keep(int bookId, int chapterId, int talkId, const SelectChoice& select);

  template <class Message>
  void FillChoice(Message& message) const {
    QV_HOOK(this, message);
    message.set_select_id(_select.Id);
    message.set_group_id(_select.SelectGroupId);
    if (!_select.ItemId.empty()) {
      message.set_goods_type(_select.ItemType);
      message.set_goods_id(_goodsId);
    }
    message.set_book_id(_bookId);
    message.set_chapter_id(_chapterId);
    message.set_talk_id(_talkId);
  }

  SelectChoice _select{};
  std::int32_t _goodsId{0};
  int _bookId{0};
  int _chapterId{0};
  int _talkId{0};
};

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
