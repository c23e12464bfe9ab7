// Card, bag, store, day-pass and gift-code requests.
#pragma once

#include "net/WebRequestBase.h"

#include "card.pb.h"
#include "day_pass.pb.h"
#include "gift_code.pb.h"
#include "productlist.pb.h"
#include "prop.pb.h"

#include <string>
#include <vector>

namespace Quorvel {

// The caller can choose for each request whether the loading form is wanted, for example to
// refresh the bag quietly with Request(callback, false).
class GetBagListWebRequest : public WebRequestBase<Proto::CSGetPackageProps, Proto::SCPackageProps> {
 public:
  // The default applies to each call separately: after a call with false, a call that leaves the
  // argument out sets the flag back to true.
  void Request(Callback callback, bool openLoading = true);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetPackageProps CSPostData() const override;
  Proto::SCPackageProps SCPostData() const override;

  // Matches the default argument of Request, so the answer before the first call is the same as
  // for a call without the argument.
  bool _openLoading{true};
};

// Without parameters or fields, so its objects hold no state beyond that of the base class.
class GetExpiredBagListWebRequest : public WebRequestBase<Proto::CSGetUserExpiredProps, Proto::SCGetUserExpiredProps> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetUserExpiredProps CSPostData() const override;
  Proto::SCGetUserExpiredProps SCPostData() const override;
};

// Differs from the expired list in its path and message types; both ask for the loading form and
// send an empty message.
class GetUsedBagListWebRequest : public WebRequestBase<Proto::CSGetUserPropsHistory, Proto::SCGetUserPropsHistory> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetUserPropsHistory CSPostData() const override;
  Proto::SCGetUserPropsHistory SCPostData() const override;
};

// Carries one id from Request to CSPostData. One object describes one item at a time: a second
// Request overwrites the id of the first.
class UseBagItemWebRequest : public WebRequestBase<Proto::CSConsumeProp, Proto::SCConsumeProp> {
 public:
  void Request(Callback callback, int id);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSConsumeProp CSPostData() const override;
  Proto::SCConsumeProp SCPostData() const override;

  int usedItemId{0};
};

// Joins a pass to a book; both ids must come from the same Request call to make a meaningful pair.
class UseDayPassWebRequest : public WebRequestBase<Proto::CSUseDayPass, Proto::SCUseDayPass> {
 public:
  // The book comes first and the pass second. As both are int, exchanged arguments compile without
  // a warning.
  void Request(Callback callback, int m_bookId, int m_dayPassId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSUseDayPass CSPostData() const override;
  Proto::SCUseDayPass SCPostData() const override;

  int bookId{0};
  int dayPassId{0};
};

// Builds its message anew from mBookId on each CSPostData call, unlike the two classes below,
// which keep the message.
class GetUserBookCardsWebRequest : public WebRequestBase<Proto::CSGetUserBookCards, Proto::SCGetUserBookCards> {
 public:
  void Request(Callback callback, int bookId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetUserBookCards CSPostData() const override;
  Proto::SCGetUserBookCards SCPostData() const override;

  int mBookId{0};
};

// Keeps one request message for its whole life; each entry call writes the book id into it.
class GetCardsMateWebRequest : public WebRequestBase<Proto::CSGetCardsByBookId, Proto::SCGetCardsByBookId> {
 public:
  void Request(Callback callback, int bookId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetCardsByBookId CSPostData() const override;
  Proto::SCGetCardsByBookId SCPostData() const override;

  // Serves as both the parameter store and the request body, so Request writes here directly and
  // there is no separate book id field.
  Proto::CSGetCardsByBookId mCSPostData{};
};

// Keeps one request message for its whole life; each entry call writes the book id into it.
class GetCardsMateUpdateTimeWebRequest : public WebRequestBase<Proto::CSGetBookLatestCardTime, Proto::SCGetBookLatestCardTime> {
 public:
  void Request(Callback callback, int bookId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetBookLatestCardTime CSPostData() const override;
  Proto::SCGetBookLatestCardTime SCPostData() const override;

  // Must be up to date before AddWebRequest is called; CSPostData only copies it.
  Proto::CSGetBookLatestCardTime m_CSPostData{};
};

// Asks about a book as a whole, with the loading form switched off.
class CheckCardWebRequest : public WebRequestBase<Proto::CSCheckCard, Proto::SCCheckCard> {
 public:
  void Request(Callback callback, int bookId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCheckCard CSPostData() const override;
  Proto::SCCheckCard SCPostData() const override;

  int m_BookId{0};
};

// Narrower than CheckCardWebRequest: it needs a chapter as well as a book, and both are set anew
// by each Request.
class GetCardWebRequest : public WebRequestBase<Proto::CSGetCard, Proto::SCGetCard> {
 public:
  void Request(Callback callback, int bookId, int chapterId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetCard CSPostData() const override;
  Proto::SCGetCard SCPostData() const override;

  int m_BookId{0};
  // Meaningful only together with m_BookId, and sent beside it as chapter_id.
  int m_ChapterId{0};
};

// Unlike the check and get requests above, it asks for the loading form and identifies the card
// directly by its id.
class BuyCardWebRequest : public WebRequestBase<Proto::CSBuyCard, Proto::SCBuyCard> {
 public:
  void Request(Callback callback, int cardId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSBuyCard CSPostData() const override;
  Proto::SCBuyCard SCPostData() const override;

  int m_CardId{0};
};

// The showcase of three cards: the caller's list is filled up to three entries with -1 (an empty place);
// its first three entries are sent.
class SetProfileMyCardShowWebRequest : public WebRequestBase<Proto::CSCardSetTop, Proto::SCCardSetTop> {
 public:
  // The list is taken by non-const reference because it is filled up in place. The caller
  // therefore needs a modifiable vector, cannot pass a temporary, and sees the added -1 entries
  // afterwards.
  void Request(Callback callback, std::vector<int>& cardIds);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCardSetTop CSPostData() const override;
  Proto::SCCardSetTop SCPostData() const override;

  // Holds exactly three entries after any Request and none before the first. It is a copy, so
  // later changes to the caller's vector do not reach it.
  std::vector<int> _cardIds{};
};

// Uses the same message types as SetProfileMyCardShowWebRequest but sends the list in its given
// length and leaves the caller's vector untouched, hence the const reference.
class CardSetTopWebRequest : public WebRequestBase<Proto::CSCardSetTop, Proto::SCCardSetTop> {
 public:
  void Request(Callback callback, const std::vector<int>& cardIds);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCardSetTop CSPostData() const override;
  Proto::SCCardSetTop SCPostData() const override;

  // Lives across calls, and its id list is repeated, so Request has to empty it before adding the
  // new ids.
  Proto::CSCardSetTop mCSPostData{};
};

// Has nothing to store: the path and the message types alone define the call.
class GetStoreListWebRequest : public WebRequestBase<Proto::CSProductListRequest, Proto::SCProductListResponse> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSProductListRequest CSPostData() const override;
  Proto::SCProductListResponse SCPostData() const override;
};

// Built like the store list, but with its own path and package message types, so the two responses
// are not interchangeable.
class GetGiftPackListWebRequest : public WebRequestBase<Proto::CSPackageListRequest, Proto::SCPackageListResponse> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSPackageListRequest CSPostData() const override;
  Proto::SCPackageListResponse SCPostData() const override;
};

// Sends the code typed as text, so no numeric form is assumed and leading zeros survive.
class GetCDKGiftWebRequest : public WebRequestBase<Proto::CSGiftCodeExchangeRequest, Proto::SCGiftCodeExchangeResponse> {
 public:
  void Request(Callback callback, const std::string& code);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGiftCodeExchangeRequest CSPostData() const override;
  Proto::SCGiftCodeExchangeResponse SCPostData() const override;

  // Owned copy of the code. It stays here after the request until the next Request replaces it.
  std::string m_Code{};
};

}  // namespace Quorvel
