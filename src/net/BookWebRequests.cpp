/*
 * Describes the requests behind the book store, reading and buying: store pages, book records,
 * chapter data, progress, choices, role names, purchases, subscriptions and crowd funding. Request
 * methods save their arguments in members and call AddWebRequest, and the overrides then supply
 * the loading form choice, path, body and reply type from those members. Bodies are built afresh
 * in CSPostData, so they reflect the members at the moment it is called. The two requests that
 * send a player's choice first turn its item id into a number with GoodsIdOf, and refuse the
 * request if that fails.
 */
#include "net/BookWebRequests.h"

#include "proto/FieldRules.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

// Turns the text item id of a choice into the number the server messages carry. There are three
// outcomes: an empty id gives 0, a readable one gives its number, and one that parseDecimalInt32
// rejects gives an empty optional. Callers must test the optional itself and not the number, since
// 0 is a valid result.
std::optional<std::int32_t> GoodsIdOf(const SelectChoice& select) {
  QV_HOOK(select);
  // A choice without an item is normal and must not be refused, so it is answered before the
  // parser sees the empty text.
  if (select.ItemId.empty()) return 0;
  return parseDecimalInt32(select.ItemId);
}

bool HomeWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string HomeWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/structure/bookstore";
}

// The store page needs no input, so the common request goes out with no field set here.
Proto::CSCommonRequest HomeWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSCommonRequest();
}

Proto::SCBookStore HomeWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBookStore();
}

// Opens the loading form every time, while HomeWebRequest above never does.
bool HomeCategoresWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string HomeCategoresWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/category/all";
}

Proto::CSCommonRequest HomeCategoresWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSCommonRequest();
}

Proto::SCAllCategoryBook HomeCategoresWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCAllCategoryBook();
}

// Sends the same empty body as HomeCategoresWebRequest but calls another path and gets
// SCBookCategories back, so the two replies need separate handling.
bool HomeCategoresSoftWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string HomeCategoresSoftWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/categories/info";
}

Proto::CSCommonRequest HomeCategoresSoftWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSCommonRequest();
}

Proto::SCBookCategories HomeCategoresSoftWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBookCategories();
}

// Asks for one page of the longer list behind a store position. All four values are saved before
// AddWebRequest, so the body and the loading form choice belong to the same call.
void SeeAllWebRequest::Request(Callback callback, Proto::DestRecPos type, int page, int pageSize, bool showLoadPause) {
  QV_HOOK(this, callback, type, page, pageSize, showLoadPause);
  _type = type;
  _page = page;
  _pageSize = pageSize;
  m_OpenLoadingPauseForm = showLoadPause;
  AddWebRequest(std::move(callback));
}

bool SeeAllWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return m_OpenLoadingPauseForm;
}

std::string SeeAllWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/structure/book_more";
}

Proto::CSBookMore SeeAllWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSBookMore message;
  message.set_rec_pos(_type);
  // Page and page size are passed on unchanged, with no range check, so the caller decides where
  // page numbering starts and must keep to what the server accepts.
  message.set_page_id(_page);
  message.set_page_size(_pageSize);
  return message;
}

Proto::SCBookMore SeeAllWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBookMore();
}

bool GetActivateRecBookWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetActivateRecBookWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/structure/activate_rec_book";
}

Proto::CSCommonRequest GetActivateRecBookWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSCommonRequest();
}

Proto::SCBookActivateRec GetActivateRecBookWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBookActivateRec();
}

// Takes the id before the callback, whereas the list lookups further down take the callback first.
void GetBookDetailInfoWebRequest::Request(int bookId, Callback callback) {
  QV_HOOK(this, bookId, callback);
  _bookId = bookId;
  AddWebRequest(std::move(callback));
}

bool GetBookDetailInfoWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetBookDetailInfoWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/book/get_book_info";
}

Proto::CSBookAndSimpleInfo GetBookDetailInfoWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSBookAndSimpleInfo message;
  message.set_book_id(_bookId);
  return message;
}

Proto::SCBookInfo GetBookDetailInfoWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBookInfo();
}

void GetSimpleBookInfoWebRequest::Request(int bookId, Callback callback) {
  QV_HOOK(this, bookId, callback);
  _bookId = bookId;
  AddWebRequest(std::move(callback));
}

bool GetSimpleBookInfoWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

// The path is what selects the simple record, as the body is the same type that the full lookup
// sends.
std::string GetSimpleBookInfoWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/book/get_book_simple_info";
}

Proto::CSBookAndSimpleInfo GetSimpleBookInfoWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSBookAndSimpleInfo message;
  message.set_book_id(_bookId);
  return message;
}

Proto::SCBookSimpleInfo GetSimpleBookInfoWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBookSimpleInfo();
}

// Looks up several books at once. The list and the loading flag are both replaced, so nothing of
// an earlier call remains.
void GetBooksDetailInfoWebRequest::Request(Callback callback, const std::vector<int>& booksId, bool withLoading) {
  QV_HOOK(this, callback, booksId, withLoading);
  _booksId = booksId;
  _withLoading = withLoading;
  AddWebRequest(std::move(callback));
}

bool GetBooksDetailInfoWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return _withLoading;
}

std::string GetBooksDetailInfoWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/book/get_books_info";
}

Proto::CSBooksAndSimpleInfo GetBooksDetailInfoWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSBooksAndSimpleInfo message;
  // Keeps the order and any repeated ids, and adds nothing for an empty list.
  for (int id : _booksId) message.add_books_id(id);
  return message;
}

Proto::SCBooksInfo GetBooksDetailInfoWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBooksInfo();
}

void GetSimpleBooksInfoWebRequest::Request(Callback callback, const std::vector<int>& booksId, bool withLoading) {
  QV_HOOK(this, callback, booksId, withLoading);
  _booksId = booksId;
  _withLoading = withLoading;
  AddWebRequest(std::move(callback));
}

bool GetSimpleBooksInfoWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return _withLoading;
}

std::string GetSimpleBooksInfoWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/book/get_books_simple_info";
}

Proto::CSBooksAndSimpleInfo GetSimpleBooksInfoWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSBooksAndSimpleInfo message;
  // Fills a new message each time: ids 4 and 9 give two entries however often the body is built.
  for (int id : _booksId) message.add_books_id(id);
  return message;
}

Proto::SCBooksSimpleInfo GetSimpleBooksInfoWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBooksSimpleInfo();
}

// Returns the value of AddWebRequest to the caller, which the Request methods declared void in
// this file drop.
int GetBookChapterDisplayInfoWebRequest::Request(Callback callback, int bookId, bool showAutoPause) {
  QV_HOOK(this, callback, bookId, showAutoPause);
  _bookId = bookId;
  // Used only for the loading form; it is not part of the body.
  m_ShowAutoPause = showAutoPause;
  return AddWebRequest(std::move(callback));
}

bool GetBookChapterDisplayInfoWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return m_ShowAutoPause;
}

std::string GetBookChapterDisplayInfoWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/book/get_book_point";
}

Proto::CSBookPoint GetBookChapterDisplayInfoWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSBookPoint message;
  message.set_book_id(_bookId);
  return message;
}

Proto::SCBookPoint GetBookChapterDisplayInfoWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBookPoint();
}

// Of the five values, three go into the body. needLoadAllSelect picks the path and showToast
// decides about the loading form, so a change to either of those has no effect on the message
// itself.
int GetBookChapterGameDataWebRequest::Request(Callback callback, int bookId, int chapterId, bool needLoadAllSelect, int addHistory, bool showToast) {
  QV_HOOK(this, callback, bookId, chapterId, needLoadAllSelect, addHistory, showToast);
  _bookId = bookId;
  _chapterId = chapterId;
  _needLoadAllSelect = needLoadAllSelect;
  _addHistory = addHistory;
  _needShowToast = showToast;
  return AddWebRequest(std::move(callback));
}

bool GetBookChapterGameDataWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  // The toast flag is what opens the loading form here; there is no separate loading flag.
  return _needShowToast;
}

std::string GetBookChapterGameDataWebRequest::HeadUrl() const {
  QV_HOOK(this);
  // The flag is expressed in the path alone: true calls chapter1 and false calls chapter, with the
  // same body and the same reply type for both.
  return _needLoadAllSelect ? std::string("v1/material/chapter1") : std::string("v1/material/chapter");
}

Proto::CSMaterialChapter GetBookChapterGameDataWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSMaterialChapter message;
  message.set_book_id(_bookId);
  message.set_chapter_id(_chapterId);
  // Passed through as the caller's plain int, not reduced to 0 or 1 as the flags in other requests
  // are.
  message.set_add_history(_addHistory);
  return message;
}

Proto::SCMaterialChapter GetBookChapterGameDataWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCMaterialChapter();
}

// Gets the choices of one chapter; the two ids travel by different routes, the chapter in the path
// and the book in the body.
int GetBookChapterSelectWebRequest::Request(Callback callback, int bookId, int chapterId) {
  QV_HOOK(this, callback, bookId, chapterId);
  _bookId = bookId;
  _chapterId = chapterId;
  return AddWebRequest(std::move(callback));
}

bool GetBookChapterSelectWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetBookChapterSelectWebRequest::HeadUrl() const {
  QV_HOOK(this);
  // Chapter 12 gives a path ending in get_book_chapter_select/12. The path therefore depends on
  // _chapterId, which has to be set before HeadUrl is called.
  return "v1/user/get_book_chapter_select/" + std::to_string(_chapterId);
}

Proto::CSBookChapterSelect GetBookChapterSelectWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSBookChapterSelect message;
  // The chapter is left out on purpose of the body, since HeadUrl already carries it.
  message.set_book_id(_bookId);
  return message;
}

Proto::SCBookChapterSelect GetBookChapterSelectWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBookChapterSelect();
}

// Works for a whole book, so no chapter is asked for, and hands back the result of AddWebRequest.
int GetBookSelectIndexWebRequest::Request(Callback callback, int bookId) {
  QV_HOOK(this, callback, bookId);
  _bookId = bookId;
  return AddWebRequest(std::move(callback));
}

bool GetBookSelectIndexWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetBookSelectIndexWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/get_book_select_index";
}

Proto::CSGetBookChapterSelectIndex GetBookSelectIndexWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSGetBookChapterSelectIndex message;
  message.set_book_id(_bookId);
  return message;
}

Proto::SCGetBookChapterSelectIndex GetBookSelectIndexWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetBookChapterSelectIndex();
}

// Also covers the whole book, but returns nothing, so a caller has only the callback to follow the
// request by.
void GetBookSelectInfoWebRequest::Request(Callback callback, int bookId) {
  QV_HOOK(this, callback, bookId);
  _bookId = bookId;
  AddWebRequest(std::move(callback));
}

bool GetBookSelectInfoWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetBookSelectInfoWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/get_book_select";
}

Proto::CSGetBookSelect GetBookSelectInfoWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSGetBookSelect message;
  message.set_book_id(_bookId);
  return message;
}

Proto::SCGetBookSelect GetBookSelectInfoWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetBookSelect();
}

// Same input as the choice lookups above, with purchases as the answer; the loading form stays
// closed.
int GetBookSelectPurchaseWebRequest::Request(Callback callback, int bookId) {
  QV_HOOK(this, callback, bookId);
  _bookId = bookId;
  return AddWebRequest(std::move(callback));
}

bool GetBookSelectPurchaseWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetBookSelectPurchaseWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/get_book_purchase";
}

Proto::CSGetBookPurchase GetBookSelectPurchaseWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSGetBookPurchase message;
  message.set_book_id(_bookId);
  return message;
}

Proto::SCGetBookPurchase GetBookSelectPurchaseWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetBookPurchase();
}

// Both ids go into the body here, unlike GetBookChapterSelectWebRequest, which puts the chapter in
// the path.
int GetChapterRoleInfoWebRequest::Request(Callback callback, int bookId, int chapterId) {
  QV_HOOK(this, callback, bookId, chapterId);
  _bookId = bookId;
  _chapterId = chapterId;
  return AddWebRequest(std::move(callback));
}

bool GetChapterRoleInfoWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetChapterRoleInfoWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/get_chapter_roles";
}

Proto::CSGetChapterRoles GetChapterRoleInfoWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSGetChapterRoles message;
  message.set_book_id(_bookId);
  message.set_chapter_id(_chapterId);
  return message;
}

Proto::SCGetChapterRoles GetChapterRoleInfoWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetChapterRoles();
}

// Reads role data text back into a ChapterRole through RoleNameRecord, the same helper that
// UpdateBookRoleInfoWebRequest encodes with. A change of format has to be made in Encode and
// Decode together. The result is optional, so callers must check it before using the roles.
std::optional<ChapterRole> GetChapterRoleInfoWebRequest::FormatRoleData(const std::string& rolesData) {
  QV_HOOK(rolesData);
  return RoleNameRecord::Decode(rolesData);
}

// Book-wide counterpart of GetChapterRoleInfoWebRequest: it needs no chapter and is answered with
// SCBookRoles.
void GetBookRoleInfoWebRequest::Request(Callback callback, int bookId) {
  QV_HOOK(this, callback, bookId);
  _bookId = bookId;
  AddWebRequest(std::move(callback));
}

bool GetBookRoleInfoWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetBookRoleInfoWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/get_book_roles";
}

Proto::CSBookRoles GetBookRoleInfoWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSBookRoles message;
  message.set_book_id(_bookId);
  return message;
}

Proto::SCBookRoles GetBookRoleInfoWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBookRoles();
}

// Reads the progress that belongs to one book; UpdateBookProgressWebRequest below is the writing
// side.
void GetBookProgressWebRequest::Request(Callback callback, int bookId) {
  QV_HOOK(this, callback, bookId);
  _bookId = bookId;
  AddWebRequest(std::move(callback));
}

bool GetBookProgressWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetBookProgressWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/structure/get_book_progress";
}

Proto::CSGetBookProgress GetBookProgressWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSGetBookProgress message;
  message.set_book_id(_bookId);
  return message;
}

Proto::SCGetBookProgress GetBookProgressWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetBookProgress();
}

// Reports a reading position made up of book, chapter and talk. The loading form is never opened,
// so saving does not ask for it while the player reads.
void UpdateBookProgressWebRequest::Request(Callback callback, int bookId, int chapterId, int talkId, bool chapterEnd) {
  QV_HOOK(this, callback, bookId, chapterId, talkId, chapterEnd);
  _bookId = bookId;
  _chapterId = chapterId;
  _talkId = talkId;
  _chapterEnd = chapterEnd;
  AddWebRequest(std::move(callback));
}

bool UpdateBookProgressWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string UpdateBookProgressWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/set_book_progress";
}

Proto::CSSetBookProcess UpdateBookProgressWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSSetBookProcess message;
  // The end-of-chapter flag is sent as a number: 1 when chapterEnd is true, otherwise 0.
  message.set_read_finish(_chapterEnd ? 1 : 0);
  message.set_book_id(_bookId);
  message.set_chapter_id(_chapterId);
  message.set_talk_id(_talkId);
  return message;
}

Proto::SCSetBookProcess UpdateBookProgressWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCSetBookProcess();
}

// Sends the choice made at one point of a chapter. The item id is checked first, and only a choice
// that passes is saved and sent.
void UpdateBookSelectWebRequest::Request(Callback callback, int bookId, int chapterId, int talkId, const SelectChoice& select) {
  QV_HOOK(this, callback, bookId, chapterId, talkId, select);
  const std::optional<std::int32_t> goodsId = GoodsIdOf(select);
  // Tests whether a number was obtained, not whether it is zero: an empty ItemId yields 0 and
  // carries on, while text that cannot be parsed ends here.
  if (!goodsId) {
    // The callback is passed on without a move and the message names the offending text. Returning
    // before the assignments leaves the members of an earlier request untouched.
    RefuseRequest(callback, "Choice item id is not a number: " + select.ItemId);
    return;
  }
  _bookId = bookId;
  _chapterId = chapterId;
  _talkId = talkId;
  _select = select;
  // Kept as a number so that CSPostData does not have to parse the text again or deal with a
  // failure.
  _goodsId = *goodsId;
  AddWebRequest(std::move(callback));
}

bool UpdateBookSelectWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string UpdateBookSelectWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/set_book_select";
}

Proto::CSSetBookSelect UpdateBookSelectWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSSetBookSelect message;
  message.set_select_id(_select.Id);
  message.set_group_id(_select.SelectGroupId);
  // Goods fields are set only for a choice that has an item. Otherwise _goodsId is just the 0 from
  // GoodsIdOf, and leaving both fields unset keeps that 0 from being presented as an item.
  if (!_select.ItemId.empty()) {
    message.set_goods_type(_select.ItemType);
    message.set_goods_id(_goodsId);
  }
  message.set_book_id(_bookId);
  message.set_chapter_id(_chapterId);
  message.set_talk_id(_talkId);
  return message;
}

Proto::SCSetBookSelect UpdateBookSelectWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCSetBookSelect();
}

// Expects roles as text that is already encoded; FormatRoleData below produces it. Nothing here
// checks the text, so it reaches the server as given.
void UpdateBookRoleInfoWebRequest::Request(Callback callback, int bookId, int chapterId, int talkId, const std::string& roles) {
  QV_HOOK(this, callback, bookId, chapterId, talkId, roles);
  _bookId = bookId;
  _chapterId = chapterId;
  _talkId = talkId;
  _roles = roles;
  AddWebRequest(std::move(callback));
}

bool UpdateBookRoleInfoWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string UpdateBookRoleInfoWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/set_book_role";
}

Proto::CSSetBookRole UpdateBookRoleInfoWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSSetBookRole message;
  message.set_book_id(_bookId);
  message.set_chapter_id(_chapterId);
  message.set_talk_id(_talkId);
  message.set_roles_data(_roles);
  return message;
}

Proto::SCSetBookRole UpdateBookRoleInfoWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCSetBookRole();
}

// Call this before Request to get the text for its roles argument.
std::string UpdateBookRoleInfoWebRequest::FormatRoleData(const ChapterRole& roles) {
  QV_HOOK(roles);
  return RoleNameRecord::Encode(roles);
}

// Convenience form for callers that have only name and role pairs. It wraps them in a ChapterRole
// so that both overloads share one encoder and give the same format.
std::string UpdateBookRoleInfoWebRequest::FormatRoleData(const std::vector<std::pair<std::string, BackupRole>>& roles) {
  QV_HOOK(roles);
  // Starts from a default record and fills in the roles alone, so whatever else ChapterRole holds
  // is encoded with its default value.
  ChapterRole record;
  record.roles = roles;
  return RoleNameRecord::Encode(record);
}

// Buys the item attached to a choice, with the same check and the same saved values as
// UpdateBookSelectWebRequest. It differs in the path, in opening the loading form and in sending
// the versions of the open book.
void SetPurchaseSelectWebRequest::Request(Callback callback, int bookId, int chapterId, int talkId, const SelectChoice& select) {
  QV_HOOK(this, callback, bookId, chapterId, talkId, select);
  const std::optional<std::int32_t> goodsId = GoodsIdOf(select);
  // An unreadable item id stops the purchase before AddWebRequest is reached, so no buy request
  // with a made-up goods id is sent.
  if (!goodsId) {
    RefuseRequest(callback, "Choice item id is not a number: " + select.ItemId);
    return;
  }
  _bookId = bookId;
  _chapterId = chapterId;
  _talkId = talkId;
  _select = select;
  _goodsId = *goodsId;
  AddWebRequest(std::move(callback));
}

bool SetPurchaseSelectWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string SetPurchaseSelectWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/purchase/select_buy";
}

Proto::CSSelectBuy SetPurchaseSelectWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSSelectBuy message;
  message.set_select_id(_select.Id);
  message.set_group_id(_select.SelectGroupId);
  // Read while the body is being built and not in Request, so the versions are those of the book
  // open at that moment. One call supplies both numbers, which keeps the book and chapter versions
  // from the same reading.
  const OpenBookVersions versions = RequestServices::GetOpenBookVersions();
  message.set_book_version(versions.BookVersion);
  message.set_chapter_version(versions.ChapterVersion);
  // Same condition as in GoodsIdOf: with an empty ItemId neither the type nor the id of the goods
  // is set, though the choice and position still go out.
  if (!_select.ItemId.empty()) {
    message.set_goods_type(_select.ItemType);
    message.set_goods_id(_goodsId);
  }
  message.set_book_id(_bookId);
  message.set_chapter_id(_chapterId);
  message.set_talk_id(_talkId);
  return message;
}

Proto::SCSelectBuy SetPurchaseSelectWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCSelectBuy();
}

// Goes to the chapter_buy path in spite of the Get in its name, so do not treat it as a plain
// lookup that can be repeated freely.
void GetBuyChapterDataWebRequest::Request(Callback callback, int bookId, int chapterId) {
  QV_HOOK(this, callback, bookId, chapterId);
  _bookId = bookId;
  _chapterId = chapterId;
  AddWebRequest(std::move(callback));
}

bool GetBuyChapterDataWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string GetBuyChapterDataWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/purchase/chapter_buy";
}

Proto::CSChapterBuy GetBuyChapterDataWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSChapterBuy message;
  message.set_book_id(_bookId);
  message.set_chapter_id(_chapterId);
  return message;
}

Proto::SCChapterBuy GetBuyChapterDataWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCChapterBuy();
}

// Sends the position at which a chapter ended to chapter_end and gets SCRecordChapterEnd back. All
// three ids are needed in the body, and the loading form opens each time.
void GetChapterCompleteDataWebRequest::Request(Callback callback, int bookId, int chapterId, int talkId) {
  QV_HOOK(this, callback, bookId, chapterId, talkId);
  _bookId = bookId;
  _chapterId = chapterId;
  _talkId = talkId;
  AddWebRequest(std::move(callback));
}

bool GetChapterCompleteDataWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string GetChapterCompleteDataWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/chapter_end";
}

Proto::CSRecordChapterEnd GetChapterCompleteDataWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSRecordChapterEnd message;
  message.set_book_id(_bookId);
  message.set_chapter_id(_chapterId);
  message.set_talk_id(_talkId);
  return message;
}

Proto::SCRecordChapterEnd GetChapterCompleteDataWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCRecordChapterEnd();
}

// Fetches the information for the end of a chapter, yet takes only the book id; the chapter is not
// part of the request.
void GetChapterEndRecommendBooksWebRequest::Request(Callback callback, int bookId, bool showAutoPause) {
  QV_HOOK(this, callback, bookId, showAutoPause);
  _bookId = bookId;
  m_ShowAutoPause = showAutoPause;
  AddWebRequest(std::move(callback));
}

bool GetChapterEndRecommendBooksWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return m_ShowAutoPause;
}

std::string GetChapterEndRecommendBooksWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/book/get_book_chapter_end_info";
}

Proto::CSBookChapterEndInfo GetChapterEndRecommendBooksWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSBookChapterEndInfo message;
  message.set_book_id(_bookId);
  return message;
}

Proto::SCBookChapterEndInfo GetChapterEndRecommendBooksWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBookChapterEndInfo();
}

// One class serves both subscribing and unsubscribing. The subscribe flag is saved for HeadUrl,
// and showAutoPause only affects the loading form.
void SetSubscribeRecommendBookWebRequest::Request(Callback callback, int bookId, bool subscribe, bool showAutoPause) {
  QV_HOOK(this, callback, bookId, subscribe, showAutoPause);
  _bookId = bookId;
  isSubscribe = subscribe;
  m_ShowAutoPause = showAutoPause;
  AddWebRequest(std::move(callback));
}

bool SetSubscribeRecommendBookWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return m_ShowAutoPause;
}

std::string SetSubscribeRecommendBookWebRequest::HeadUrl() const {
  QV_HOOK(this);
  // The direction is carried by the path alone, so isSubscribe must be set before HeadUrl is
  // called.
  return isSubscribe ? subscriptionUrl : unsubscriptionUrl;
}

Proto::CSSubscribeBookUpdate SetSubscribeRecommendBookWebRequest::CSPostData() const {
  QV_HOOK(this);
  // Holds just the book id and looks the same for both directions; the message by itself does not
  // tell which one is meant.
  Proto::CSSubscribeBookUpdate message;
  message.set_book_id(_bookId);
  return message;
}

Proto::SCCommonResponse SetSubscribeRecommendBookWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCCommonResponse();
}

void UpdateCollectionBookWebRequest::Request(Callback callback, int bookId, bool isLike) {
  QV_HOOK(this, callback, bookId, isLike);
  _bookId = bookId;
  _isLike = isLike;
  AddWebRequest(std::move(callback));
}

bool UpdateCollectionBookWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string UpdateCollectionBookWebRequest::HeadUrl() const {
  QV_HOOK(this);
  // Adding starts from a std::string because two string literals cannot be joined with +. A true
  // _isLike gives v1/user/set_user_book_collection, a false one
  // v1/user/unset_user_book_collection.
  return std::string("v1/user/") + (_isLike ? "set" : "unset") + "_user_book_collection";
}

Proto::CSSetUserBookCollection UpdateCollectionBookWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSSetUserBookCollection message;
  message.set_book_id(_bookId);
  return message;
}

Proto::SCSetUserBookCollection UpdateCollectionBookWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCSetUserBookCollection();
}

// Request has no parameter for the loading form, so openLoadingPauseForm answers with whatever
// _showLoadingPause holds at the time.
void GetRaiseInfoWebRequest::Request(int bookId, Callback callback) {
  QV_HOOK(this, bookId, callback);
  _bookId = bookId;
  AddWebRequest(std::move(callback));
}

bool GetRaiseInfoWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return _showLoadingPause;
}

std::string GetRaiseInfoWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/crowd_funding/info";
}

Proto::CSCrowdFundingInfo GetRaiseInfoWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSCrowdFundingInfo message;
  message.set_book_id(_bookId);
  return message;
}

Proto::SCCrowdFundingInfo GetRaiseInfoWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCCrowdFundingInfo();
}

// Supports the crowd funding of a book, where GetRaiseInfoWebRequest only reads its state. As
// there, the loading flag is not touched by this call.
void RaiseWebRequest::Request(int bookId, Callback callback) {
  QV_HOOK(this, bookId, callback);
  _bookId = bookId;
  AddWebRequest(std::move(callback));
}

bool RaiseWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return _showLoadingPause;
}

std::string RaiseWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/crowd_funding/support";
}

// Uses the same message type as the information request, so the support path is what makes this an
// action. No amount is set in the body, only the book.
Proto::CSCrowdFundingInfo RaiseWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSCrowdFundingInfo message;
  message.set_book_id(_bookId);
  return message;
}

// The answer is the common response and not SCCrowdFundingInfo, so a caller that needs the new
// funding state has to ask for it with GetRaiseInfoWebRequest.
Proto::SCCommonResponse RaiseWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCCommonResponse();
}
}  // namespace Quorvel
