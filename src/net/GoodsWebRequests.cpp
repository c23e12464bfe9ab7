/*
 * Describes the card, bag, store, day-pass and gift-code calls to WebRequestBase, one class per
 * call. Parameters reach the message in one of two ways: most classes with parameters keep plain
 * fields and build a new message in CSPostData, while three keep the message itself as a member,
 * fill it in Request and return a copy. In both cases the state is written before AddWebRequest
 * takes the callback, and it stays in the object until the next Request overwrites it. SCPostData
 * returns an empty response message, which fixes the response type of the call.
 */
#include "net/GoodsWebRequests.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

void GetBagListWebRequest::Request(Callback callback, bool openLoading) {
  QV_HOOK(this, callback, openLoading);
  // This parameter never reaches the server message; it only decides what openLoadingPauseForm
  // answers, so it must be stored before AddWebRequest.
  _openLoading = openLoading;
  AddWebRequest(std::move(callback));
}

bool GetBagListWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  // Gives the choice made in the latest Request, or true if there has been none, unlike the fixed
  // answers of the other classes here.
  return _openLoading;
}

std::string GetBagListWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/get_package_props";
}

Proto::CSGetPackageProps GetBagListWebRequest::CSPostData() const {
  QV_HOOK(this);
  // The request needs no input, and openLoading is deliberately absent from it because it concerns
  // only the client.
  return Proto::CSGetPackageProps();
}

Proto::SCPackageProps GetBagListWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCPackageProps();
}

bool GetExpiredBagListWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string GetExpiredBagListWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/get_expired_props";
}

Proto::CSGetUserExpiredProps GetExpiredBagListWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSGetUserExpiredProps();
}

Proto::SCGetUserExpiredProps GetExpiredBagListWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetUserExpiredProps();
}

bool GetUsedBagListWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string GetUsedBagListWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/get_history_props";
}

Proto::CSGetUserPropsHistory GetUsedBagListWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSGetUserPropsHistory();
}

Proto::SCGetUserPropsHistory GetUsedBagListWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetUserPropsHistory();
}

void UseBagItemWebRequest::Request(Callback callback, int id) {
  QV_HOOK(this, callback, id);
  // The id is kept as given, with no range check, and CSPostData copies it into the message.
  usedItemId = id;
  AddWebRequest(std::move(callback));
}

bool UseBagItemWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string UseBagItemWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/consume_prop";
}

Proto::CSConsumeProp UseBagItemWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSConsumeProp message;
  // After Request with id 42 the message carries id 42; before any Request it would carry the
  // field's starting value 0.
  message.set_id(usedItemId);
  return message;
}

Proto::SCConsumeProp UseBagItemWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCConsumeProp();
}

void UseDayPassWebRequest::Request(Callback callback, int m_bookId, int m_dayPassId) {
  QV_HOOK(this, callback, m_bookId, m_dayPassId);
  // In this method the m_ prefix marks the parameters and the bare names are the fields, so the
  // copy runs from argument to member. Swapping the sides would leave the fields unchanged and
  // send old ids.
  bookId = m_bookId;
  dayPassId = m_dayPassId;
  AddWebRequest(std::move(callback));
}

bool UseDayPassWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string UseDayPassWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/daypass/use_day_pass";
}

Proto::CSUseDayPass UseDayPassWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSUseDayPass message;
  // Both ids are plain integers, so the compiler cannot notice if they are exchanged.
  // Request(callback, 7, 3) must end as day_pass_id 3 and book_id 7, although the parameters come
  // in the opposite order.
  message.set_day_pass_id(dayPassId);
  message.set_book_id(bookId);
  return message;
}

Proto::SCUseDayPass UseDayPassWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCUseDayPass();
}

void GetUserBookCardsWebRequest::Request(Callback callback, int bookId) {
  QV_HOOK(this, callback, bookId);
  // The parameter bookId and the field mBookId differ only by prefix; CSPostData reads the field.
  mBookId = bookId;
  AddWebRequest(std::move(callback));
}

bool GetUserBookCardsWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string GetUserBookCardsWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/card/get_user_book_cards";
}

Proto::CSGetUserBookCards GetUserBookCardsWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSGetUserBookCards message;
  message.set_book_id(mBookId);
  return message;
}

Proto::SCGetUserBookCards GetUserBookCardsWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetUserBookCards();
}

void GetCardsMateWebRequest::Request(Callback callback, int bookId) {
  QV_HOOK(this, callback, bookId);
  // Writes straight into the kept message. Setting a single-value field replaces the old value, so
  // a call for book 5 followed by one for book 9 leaves just 9 and needs no clearing step.
  mCSPostData.set_book_id(bookId);
  AddWebRequest(std::move(callback));
}

bool GetCardsMateWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetCardsMateWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/card/get_card_info_by_bookid";
}

Proto::CSGetCardsByBookId GetCardsMateWebRequest::CSPostData() const {
  QV_HOOK(this);
  // Returned by value, so the caller gets a copy; a later Request changes the member but not a
  // message already handed out.
  return mCSPostData;
}

Proto::SCGetCardsByBookId GetCardsMateWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetCardsByBookId();
}

void GetCardsMateUpdateTimeWebRequest::Request(Callback callback, int bookId) {
  QV_HOOK(this, callback, bookId);
  // Works on the kept message as in GetCardsMateWebRequest, and must run before AddWebRequest so
  // that the message holds the new book id from then on.
  m_CSPostData.set_book_id(bookId);
  AddWebRequest(std::move(callback));
}

bool GetCardsMateUpdateTimeWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetCardsMateUpdateTimeWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/card/get_book_latest_card_time";
}

Proto::CSGetBookLatestCardTime GetCardsMateUpdateTimeWebRequest::CSPostData() const {
  QV_HOOK(this);
  // The copy carries whatever the last Request wrote. A field added to this message would also
  // keep its value between calls unless Request sets it again.
  return m_CSPostData;
}

Proto::SCGetBookLatestCardTime GetCardsMateUpdateTimeWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetBookLatestCardTime();
}

void CheckCardWebRequest::Request(Callback callback, int bookId) {
  QV_HOOK(this, callback, bookId);
  // The book is the sole input; the chapter is a parameter of GetCardWebRequest, not of this
  // check.
  m_BookId = bookId;
  AddWebRequest(std::move(callback));
}

bool CheckCardWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string CheckCardWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/card/check";
}

Proto::CSCheckCard CheckCardWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSCheckCard message;
  message.set_book_id(m_BookId);
  return message;
}

Proto::SCCheckCard CheckCardWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCCheckCard();
}

void GetCardWebRequest::Request(Callback callback, int bookId, int chapterId) {
  QV_HOOK(this, callback, bookId, chapterId);
  // Both ids have to be replaced together, since they are kept between calls: leaving one out
  // would pair the new book with a chapter from an earlier call.
  m_BookId = bookId;
  m_ChapterId = chapterId;
  AddWebRequest(std::move(callback));
}

bool GetCardWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetCardWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/card/get";
}

Proto::CSGetCard GetCardWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSGetCard message;
  // A new message is built on each call, so nothing but the two fields carries over from earlier
  // requests.
  message.set_book_id(m_BookId);
  message.set_chapter_id(m_ChapterId);
  return message;
}

Proto::SCGetCard GetCardWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetCard();
}

void BuyCardWebRequest::Request(Callback callback, int cardId) {
  QV_HOOK(this, callback, cardId);
  // Takes a card id, where the neighbouring card requests take a book id; both are plain int, so
  // the compiler accepts one in place of the other.
  m_CardId = cardId;
  AddWebRequest(std::move(callback));
}

bool BuyCardWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string BuyCardWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/card/buy";
}

Proto::CSBuyCard BuyCardWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSBuyCard message;
  // The message names just the card; no price or payment type is set here.
  message.set_card_id(m_CardId);
  return message;
}

Proto::SCBuyCard BuyCardWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCBuyCard();
}

void SetProfileMyCardShowWebRequest::Request(Callback callback, std::vector<int>& cardIds) {
  QV_HOOK(this, callback, cardIds);
  while (cardIds.size() < 3) cardIds.push_back(-1);
  // By now the list has at least three entries, which makes begin() + 3 valid. A list of {12} has
  // become {12, -1, -1}, also in the caller's own vector, because it came in by reference. With
  // {1, 2, 3, 4} the field gets 1, 2, 3 and the caller's vector keeps all four. assign drops the
  // ids of an earlier call.
  _cardIds.assign(cardIds.begin(), cardIds.begin() + 3);
  AddWebRequest(std::move(callback));
}

bool SetProfileMyCardShowWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string SetProfileMyCardShowWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/card/set_top";
}

Proto::CSCardSetTop SetProfileMyCardShowWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSCardSetTop message;
  // Adds the ids in list order, so the -1 entries are sent too and keep the number of entries at
  // three. Before the first Request the list is empty and no id is added.
  for (int id : _cardIds) message.add_card_id(id);
  return message;
}

Proto::SCCardSetTop SetProfileMyCardShowWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCCardSetTop();
}

void CardSetTopWebRequest::Request(Callback callback, const std::vector<int>& cardIds) {
  QV_HOOK(this, callback, cardIds);
  // Needed because add_card_id appends to a repeated field of a message that outlives the call.
  // Without the clearing, {5, 6} followed by {7} would send 5, 6, 7 instead of 7.
  mCSPostData.clear_card_id();
  // Keeps order, duplicates and length as given: there is no filling with -1 and no limit of
  // three. An empty list yields a message without ids.
  for (int id : cardIds) mCSPostData.add_card_id(id);
  AddWebRequest(std::move(callback));
}

bool CardSetTopWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string CardSetTopWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/card/set_top";
}

Proto::CSCardSetTop CardSetTopWebRequest::CSPostData() const {
  QV_HOOK(this);
  // A copy of the list written by Request, so it can be asked for repeatedly without adding ids
  // twice.
  return mCSPostData;
}

Proto::SCCardSetTop CardSetTopWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCCardSetTop();
}

bool GetStoreListWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetStoreListWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/app_pay/pay_product_list";
}

Proto::CSProductListRequest GetStoreListWebRequest::CSPostData() const {
  QV_HOOK(this);
  // The product list is asked for without any filter or page, so an empty message is the complete
  // request.
  return Proto::CSProductListRequest();
}

Proto::SCProductListResponse GetStoreListWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCProductListResponse();
}

bool GetGiftPackListWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetGiftPackListWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/app_pay/pay_package_list";
}

Proto::CSPackageListRequest GetGiftPackListWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSPackageListRequest();
}

Proto::SCPackageListResponse GetGiftPackListWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCPackageListResponse();
}

void GetCDKGiftWebRequest::Request(Callback callback, const std::string& code) {
  QV_HOOK(this, callback, code);
  // Copies the text into the object, so the caller's string may change or go away after Request
  // returns.
  m_Code = code;
  AddWebRequest(std::move(callback));
}

bool GetCDKGiftWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string GetCDKGiftWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/activity/code_exchange";
}

Proto::CSGiftCodeExchangeRequest GetCDKGiftWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSGiftCodeExchangeRequest message;
  // The code goes out exactly as it was passed in: no trimming and no change of case happens
  // between Request and here.
  message.set_code(m_Code);
  return message;
}

Proto::SCGiftCodeExchangeResponse GetCDKGiftWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGiftCodeExchangeResponse();
}
}  // namespace Quorvel
