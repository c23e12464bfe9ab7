// Book, chapter and reading requests: the bookstore, book records, chapter material, choices,
// role names, progress, purchases, crowdfunding and collections.
#pragma once

#include "net/WebRequestBase.h"

#include "proto/RoleNameRecord.h"
#include "book.pb.h"
#include "buy_book_purchase.pb.h"
#include "loading_profile.pb.h"
#include "reading_report.pb.h"
#include "structure.pb.h"

#include <string>
#include <vector>

namespace Quorvel {

// A choice row of a chapter's option table, as the choice requests read it.
struct SelectChoice {
  int Id = 0;
  int SelectGroupId = 0;
  std::string ItemType;  // sent unchanged
  // Kept as text so an absent item stays apart from a malformed one: "" gives goods id 0, "1203"
  // gives 1203, and "abc" gives none from GoodsIdOf.
  std::string ItemId;    // empty when the choice names no item, else a decimal integer
};

// The goods id of a choice: 0 when it names no item, none when its item id is not a number.
std::optional<std::int32_t> GoodsIdOf(const SelectChoice& select);

// The first template argument is the message CSPostData returns and the second is the one
// SCPostData returns, as in each request class below. Changing a message type therefore means
// changing the base argument and the override together.
class HomeWebRequest : public WebRequestBase<Proto::CSCommonRequest, Proto::SCBookStore> {
 public:

  // Answers false, where the two category requests below answer true.
  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCBookStore SCPostData() const override;
};

// Sends the same empty CSCommonRequest as HomeCategoresSoftWebRequest, so only the path tells the
// two apart. The reply type must stay matched to that path.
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

// The arguments of a call live in the fields, because CSPostData takes no parameters. A second
// Request on the same object overwrites those of the first.
class SeeAllWebRequest : public WebRequestBase<Proto::CSBookMore, Proto::SCBookMore> {
 public:
  // Request(callback, type, 3) posts page_id 3 with page_size 15. Neither number is range-checked
  // here, so the caller keeps them sensible.
  void Request(Callback callback, Proto::DestRecPos type, int page = 1, int pageSize = 15, bool showLoadPause = true);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSBookMore CSPostData() const override;
  Proto::SCBookMore SCPostData() const override;

  // BANNER holds only until the first Request, which has no default for the type and so sets it on
  // each call.
  Proto::DestRecPos _type{Proto::BANNER};
  int _page{1};
  int _pageSize{15};
  // Returned by openLoadingPauseForm, which makes the pause form a choice per call instead of a
  // fixed answer per class.
  bool m_OpenLoadingPauseForm{true};
};

class GetActivateRecBookWebRequest : public WebRequestBase<Proto::CSCommonRequest, Proto::SCBookActivateRec> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCBookActivateRec SCPostData() const override;
};

// Sends the same message type as GetSimpleBookInfoWebRequest but is answered by SCBookInfo, so a
// callback written for one reply does not fit the other.
class GetBookDetailInfoWebRequest : public WebRequestBase<Proto::CSBookAndSimpleInfo, Proto::SCBookInfo> {
 public:
  // Takes the book id before the callback, as do the simple-info and the two crowdfunding
  // requests. The other Request methods here take the callback first.
  void Request(int bookId, Callback callback);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSBookAndSimpleInfo CSPostData() const override;
  Proto::SCBookInfo SCPostData() const override;

  // Carries the id from Request to CSPostData, which has no parameters. 0 means no book has been
  // asked for yet.
  int _bookId{0};
};

class GetSimpleBookInfoWebRequest : public WebRequestBase<Proto::CSBookAndSimpleInfo, Proto::SCBookSimpleInfo> {
 public:
  void Request(int bookId, Callback callback);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSBookAndSimpleInfo CSPostData() const override;
  Proto::SCBookSimpleInfo SCPostData() const override;

  int _bookId{0};
};

// The batch form of GetBookDetailInfoWebRequest: one message for a list of books, with one
// SCBooksInfo in reply.
class GetBooksDetailInfoWebRequest : public WebRequestBase<Proto::CSBooksAndSimpleInfo, Proto::SCBooksInfo> {
 public:
  // With withLoading left out the call asks for no loading display, so a caller that wants one
  // must pass true.
  void Request(Callback callback, const std::vector<int>& booksId, bool withLoading = false);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSBooksAndSimpleInfo CSPostData() const override;
  Proto::SCBooksInfo SCPostData() const override;

  // Held by value, so the post does not depend on the caller's vector outliving the call.
  std::vector<int> _booksId{};
  bool _withLoading{false};
};

// Takes the same arguments and sends the same message type as GetBooksDetailInfoWebRequest. Only
// the reply differs, which is SCBooksSimpleInfo here.
class GetSimpleBooksInfoWebRequest : public WebRequestBase<Proto::CSBooksAndSimpleInfo, Proto::SCBooksSimpleInfo> {
 public:
  void Request(Callback callback, const std::vector<int>& booksId, bool withLoading = false);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSBooksAndSimpleInfo CSPostData() const override;
  Proto::SCBooksSimpleInfo SCPostData() const override;

  std::vector<int> _booksId{};
  bool _withLoading{false};
};

class GetBookChapterDisplayInfoWebRequest : public WebRequestBase<Proto::CSBookPoint, Proto::SCBookPoint> {
 public:
  // Returns the int that AddWebRequest gives. The Request methods declared void leave their
  // callers without it.
  int Request(Callback callback, int bookId, bool showAutoPause = true);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSBookPoint CSPostData() const override;
  Proto::SCBookPoint SCPostData() const override;

  int _bookId{0};
  // Starts false although the argument defaults to true: after Request(callback, 7) it is true,
  // and before any Request the pause form answer is false.
  bool m_ShowAutoPause{false};
};

class GetBookChapterGameDataWebRequest : public WebRequestBase<Proto::CSMaterialChapter, Proto::SCMaterialChapter> {
 public:
  // The three trailing options act in different places: needLoadAllSelect on the path, addHistory
  // in the message and showToast on the pause form.
  int Request(Callback callback, int bookId, int chapterId, bool needLoadAllSelect, int addHistory = 0, bool showToast = false);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSMaterialChapter CSPostData() const override;
  Proto::SCMaterialChapter SCPostData() const override;

  int _bookId{0};
  int _chapterId{0};
  // Never part of the message: true selects v1/material/chapter1 and false selects
  // v1/material/chapter.
  bool _needLoadAllSelect{false};
  // An int, not a bool, and posted unchanged as add_history; 0 is the default.
  int _addHistory{0};
  // Despite its name, this is the value openLoadingPauseForm returns.
  bool _needShowToast{false};
};

// Needs both ids, since a chapter id is sent together with its book and not alone.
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

// Keyed by the book alone, where GetBookChapterSelectWebRequest also names a chapter.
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
  // Returns nothing, unlike the index and purchase requests on either side, so code that needs the
  // int from queuing cannot get it here.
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

// Its static FormatRoleData decodes text into a record, while the functions of the same name in
// UpdateBookRoleInfoWebRequest encode. Being static, it can be called without a request object.
class GetChapterRoleInfoWebRequest : public WebRequestBase<Proto::CSGetChapterRoles, Proto::SCGetChapterRoles> {
 public:
  int Request(Callback callback, int bookId, int chapterId);
  // Reads a role-name text such as `user_roles`; none (logged) when it does not decode.
  static std::optional<ChapterRole> FormatRoleData(const std::string& rolesData);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetChapterRoles CSPostData() const override;
  Proto::SCGetChapterRoles SCPostData() const override;

  int _bookId{0};
  int _chapterId{0};
};

// Asks by book, with no chapter id, and is answered by SCBookRoles instead of the chapter
// request's SCGetChapterRoles.
class GetBookRoleInfoWebRequest : public WebRequestBase<Proto::CSBookRoles, Proto::SCBookRoles> {
 public:
  void Request(Callback callback, int bookId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSBookRoles CSPostData() const override;
  Proto::SCBookRoles SCPostData() const override;

  int _bookId{0};
};

class GetBookProgressWebRequest : public WebRequestBase<Proto::CSGetBookProgress, Proto::SCGetBookProgress> {
 public:
  void Request(Callback callback, int bookId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetBookProgress CSPostData() const override;
  Proto::SCGetBookProgress SCPostData() const override;

  int _bookId{0};
};

class UpdateBookProgressWebRequest : public WebRequestBase<Proto::CSSetBookProcess, Proto::SCSetBookProcess> {
 public:
  // chapterEnd defaults to false, so an ordinary save in the middle of a chapter can omit it,
  // while a save at the end must pass true explicitly.
  void Request(Callback callback, int bookId, int chapterId, int talkId, bool chapterEnd = false);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSetBookProcess CSPostData() const override;
  Proto::SCSetBookProcess SCPostData() const override;

  int _bookId{0};
  int _chapterId{0};
  int _talkId{0};
  bool _chapterEnd{false};
};

// Records a choice at a reading position given by book, chapter and talk.
// SetPurchaseSelectWebRequest takes the same arguments but sends a purchase message.
class UpdateBookSelectWebRequest : public WebRequestBase<Proto::CSSetBookSelect, Proto::SCSetBookSelect> {
 public:
  void Request(Callback callback, int bookId, int chapterId, int talkId, const SelectChoice& select);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSetBookSelect CSPostData() const override;
  Proto::SCSetBookSelect SCPostData() const override;

  // A copy of the caller's row, so later changes to the option table do not reach this request.
  SelectChoice _select{};
  // A plain integer where GoodsIdOf returns an optional, so the none case must be settled before a
  // value is stored. 0 is a legitimate value: the choice names no item.
  std::int32_t _goodsId{0};
  int _bookId{0};
  int _chapterId{0};
  int _talkId{0};
};

// Role names travel as one text. The JSON text {} becomes the bytes 7B 00 7D 00 and then ewB9AA==,
// so two characters grow to eight. Both ends must agree on UTF-16LE, or the decoded bytes are read
// as different characters.
class UpdateBookRoleInfoWebRequest : public WebRequestBase<Proto::CSSetBookRole, Proto::SCSetBookRole> {
 public:
  // Takes the names already as text, so a ChapterRole or a list of pairs goes through
  // FormatRoleData first.
  void Request(Callback callback, int bookId, int chapterId, int talkId, const std::string& roles);
  // The role-name text of a record (Base64 of the UTF-16LE JSON text).
  static std::string FormatRoleData(const ChapterRole& roles);
  // A list of pairs keeps the caller's order and can hold the same key twice, which a map would
  // not.
  static std::string FormatRoleData(const std::vector<std::pair<std::string, BackupRole>>& roles);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSetBookRole CSPostData() const override;
  Proto::SCSetBookRole SCPostData() const override;

  int _bookId{0};
  int _chapterId{0};
  int _talkId{0};
  std::string _roles{};
};

class SetPurchaseSelectWebRequest : public WebRequestBase<Proto::CSSelectBuy, Proto::SCSelectBuy> {
 public:
  // A choice whose item id is not a number is refused through the callback and nothing is queued,
  // so the callback must handle that outcome as well as a server reply.
  void Request(Callback callback, int bookId, int chapterId, int talkId, const SelectChoice& select);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSelectBuy CSPostData() const override;
  Proto::SCSelectBuy SCPostData() const override;

  SelectChoice _select{};
  // Stays 0 for a choice without an item, so 0 here does not signal a failed conversion.
  std::int32_t _goodsId{0};
  int _bookId{0};
  int _chapterId{0};
  int _talkId{0};
};

// Buys by ids alone: the message holds the book and the chapter, and no price or version.
class GetBuyChapterDataWebRequest : public WebRequestBase<Proto::CSChapterBuy, Proto::SCChapterBuy> {
 public:
  void Request(Callback callback, int bookId, int chapterId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSChapterBuy CSPostData() const override;
  Proto::SCChapterBuy SCPostData() const override;

  int _bookId{0};
  int _chapterId{0};
};

class GetChapterCompleteDataWebRequest : public WebRequestBase<Proto::CSRecordChapterEnd, Proto::SCRecordChapterEnd> {
 public:
  // Needs the talk id as well as the book and chapter, so the caller must still know the reading
  // position when the chapter ends.
  void Request(Callback callback, int bookId, int chapterId, int talkId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSRecordChapterEnd CSPostData() const override;
  Proto::SCRecordChapterEnd SCPostData() const override;

  int _bookId{0};
  int _chapterId{0};
  int _talkId{0};
};

class GetChapterEndRecommendBooksWebRequest : public WebRequestBase<Proto::CSBookChapterEndInfo, Proto::SCBookChapterEndInfo> {
 public:
  // Shows the pause form setting as an argument that defaults to true, while the field behind it
  // starts false.
  void Request(Callback callback, int bookId, bool showAutoPause = true);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSBookChapterEndInfo CSPostData() const override;
  Proto::SCBookChapterEndInfo SCPostData() const override;

  int _bookId{0};
  bool m_ShowAutoPause{false};
};

// One class serves both directions: the message type and the reply are shared, and the two paths
// are kept side by side as fields.
class SetSubscribeRecommendBookWebRequest : public WebRequestBase<Proto::CSSubscribeBookUpdate, Proto::SCCommonResponse> {
 public:
  void Request(Callback callback, int bookId, bool subscribe, bool showAutoPause = true);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSubscribeBookUpdate CSPostData() const override;
  Proto::SCCommonResponse SCPostData() const override;

  std::string subscriptionUrl{"v1/book/subscribe_book_update"};
  std::string unsubscriptionUrl{"v1/book/unsubscribe_book_update"};
  int _bookId{0};
  // Starts false, the unsubscribe side, so the direction has to be set by Request. The argument
  // has no default for the same reason.
  bool isSubscribe{false};
  bool m_ShowAutoPause{false};
};

class UpdateCollectionBookWebRequest : public WebRequestBase<Proto::CSSetUserBookCollection, Proto::SCSetUserBookCollection> {
 public:
  // isLike has no default, so each caller states whether the book is being added or removed.
  void Request(Callback callback, int bookId, bool isLike);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSetUserBookCollection CSPostData() const override;
  Proto::SCSetUserBookCollection SCPostData() const override;

  int _bookId{0};
  bool _isLike{false};
};

class GetRaiseInfoWebRequest : public WebRequestBase<Proto::CSCrowdFundingInfo, Proto::SCCrowdFundingInfo> {
 public:
  void Request(int bookId, Callback callback);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCrowdFundingInfo CSPostData() const override;
  Proto::SCCrowdFundingInfo SCPostData() const override;

  // Not an argument of Request. It starts true and, being public, can be changed on the object
  // before the call.
  bool _showLoadingPause{true};
  int _bookId{0};
};

// Sends the same message type as GetRaiseInfoWebRequest but expects only SCCommonResponse, so
// updated crowdfunding figures need a separate GetRaiseInfoWebRequest.
class RaiseWebRequest : public WebRequestBase<Proto::CSCrowdFundingInfo, Proto::SCCommonResponse> {
 public:
  void Request(int bookId, Callback callback);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCrowdFundingInfo CSPostData() const override;
  Proto::SCCommonResponse SCPostData() const override;

  bool _showLoadingPause{true};
  int _bookId{0};
};

}  // namespace Quorvel
