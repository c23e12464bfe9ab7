// The handlers of the paths that keep state. Each fills its response and gives a result code.
#pragma once

#include "achievement.pb.h"
#include "activity.pb.h"
#include "app.pb.h"
#include "backend.pb.h"
#include "black_login.pb.h"
#include "book.pb.h"
#include "buy_book_purchase.pb.h"
#include "loading_profile.pb.h"
#include "reading_report.pb.h"
#include "card.pb.h"
#include "common.pb.h"
#include "day_pass.pb.h"
#include "feedback.pb.h"
#include "gift_code.pb.h"
#include "notify.pb.h"
#include "productlist.pb.h"
#include "prop.pb.h"
#include "server/Routes.h"
#include "server/Store.h"
#include "structure.pb.h"
#include "universal_task.pb.h"
#include "user.pb.h"
#include "video_callback.pb.h"

namespace server::handlers {

// The book collection (book card likes): add, remove, and what a book point shows of it.
int collectBook(RequestContext& ctx, const proto::CSSetUserBookCollection& request,
                proto::SCSetUserBookCollection& response);
// Has the same request and response types as collectBook, so the direction lies only in which of
// the two is called. Tying a path to the wrong one would still compile.
int uncollectBook(RequestContext& ctx, const proto::CSSetUserBookCollection& request,
                  proto::SCSetUserBookCollection& response);
// Returns nothing, so it cannot refuse a request: it adds to a book point answer that the caller
// owns, and the result code stays the caller's matter.
void fillCollection(RequestContext& ctx, int bookId, proto::SCBookPoint& response);

// The pages after a chapter: recommendations, update subscriptions, crowdfunding.
int chapterEndInfo(RequestContext& ctx, const proto::CSBookChapterEndInfo& request,
                   proto::SCBookChapterEndInfo& response);
int subscribeBookUpdate(RequestContext& ctx, const proto::CSSubscribeBookUpdate& request, proto::SCCommonResponse& response);
int unsubscribeBookUpdate(RequestContext& ctx, const proto::CSSubscribeBookUpdate& request,
                          proto::SCCommonResponse& response);
int crowdFundingInfo(RequestContext& ctx, const proto::CSCrowdFundingInfo& request, proto::SCCrowdFundingInfo& response);
// Reads the same request type as crowdFundingInfo but answers with the common response, which is
// not the type that carries the crowdfunding information.
int crowdFundingSupport(RequestContext& ctx, const proto::CSCrowdFundingInfo& request, proto::SCCommonResponse& response);
// What a book point shows of a book's crowdfunding and the player's pledge.
void fillCrowdFunding(RequestContext& ctx, const LibraryBook& book, proto::SCBookPoint& response);
// A book's record as the home page and the recommendations list it.
void fillBookRecord(const RequestContext& ctx, const LibraryBook& book, proto::DestMatList& out);

// Reading: choice purchases and chapter ends.
int selectBuy(RequestContext& ctx, const proto::CSSelectBuy& request, proto::SCSelectBuy& response);
int chapterEnd(RequestContext& ctx, const proto::CSRecordChapterEnd& request, proto::SCRecordChapterEnd& response);

// Entering a chapter: buying it, starting a book's day pass; whether a chapter is open to the
// player (free, bought or inside a running day pass) and the day pass a book point shows.
int chapterBuy(RequestContext& ctx, const proto::CSChapterBuy& request, proto::SCChapterBuy& response);
int useDayPass(RequestContext& ctx, const proto::CSUseDayPass& request, proto::SCUseDayPass& response);
// Takes the player's id as an argument, so the caller must have one in hand and not just the
// optional of the context. It gives a plain yes or no; turning a no into a result code is up to
// the caller.
bool chapterOpenTo(RequestContext& ctx, std::int64_t playerId, std::int64_t bookId, std::int64_t chapterId);
// A helper like chapterOpenTo: its bool is not a result code and must not be returned as one.
// `out` belongs to the caller.
bool fillDayPass(RequestContext& ctx, std::int64_t playerId, std::int64_t bookId, proto::DayPassData& out);

// Gift codes: currencies and bag props, one redemption per player and code.
int giftCodeExchange(RequestContext& ctx, const proto::CSGiftCodeExchangeRequest& request,
                     proto::SCGiftCodeExchangeResponse& response);

// Accounts.
int getUserInfo(RequestContext& ctx, const proto::CSGetUserInfo& request, proto::SCGetUserInfo& response);
int login(RequestContext& ctx, const proto::CSLogin& request, proto::SCLogin& response);
int blackLogin(RequestContext& ctx, const proto::CSBlackLogin& request, proto::SCBlackLogin& response);
int updateUserInfo(RequestContext& ctx, const proto::CSUpdateUserInfo& request, proto::SCCommonResponse& response);
int deleteUser(RequestContext& ctx, const proto::CSCommonRequest& request, proto::SCCommonResponse& response);
int updateCheck(RequestContext& ctx, const proto::CSCommonRequest& request, proto::SCAppUpdateInfo& response);

// Start-up: boot image, first-run choice, home page, table index, activities, reading point,
// diamond card, task facts and list, achievement reports.
int bootImage(RequestContext& ctx, const proto::CSCommonRequest& request, proto::SCBootImg& response);
int bootSelect(RequestContext& ctx, const proto::CSCommonRequest& request, proto::SCBootSelect& response);
int bookstore(RequestContext& ctx, const proto::CSCommonRequest& request, proto::SCBookStore& response);
int backendIndex(RequestContext& ctx, const proto::CSCommonRequest& request, proto::SCBackendIndexResponse& response);
int activityList(RequestContext& ctx, const proto::CSGetActivityInfoRequest& request,
                 proto::SCGetActivityInfoResponse& response);
// Gets a loaded player as an argument, so the body has no missing player to deal with.
int userActivities(RequestContext& ctx, const store::Player& player,
                   const proto::CSGetUserAllActivityStatusRequest& request,
                   proto::SCGetUserAllActivityStatusResponse& response);
int bookPoint(RequestContext& ctx, const proto::CSBookPoint& request, proto::SCBookPoint& response);
int diamondCardInfo(RequestContext& ctx, const proto::CSCommonRequest& request,
                    proto::SCGetUserActivityDiamondCardResponse& response);
int recordAchievement(RequestContext& ctx, const proto::CSRecordUserAchievement& request,
                      proto::SCCommonResponse& response);
int achievementReport(RequestContext& ctx, const proto::CSReport& request, proto::SCReport& response);
int taskInfo(RequestContext& ctx, const proto::CSGetTaskInfo& request, proto::SCGetTaskInfo& response);

// Balances and rewards.
int exchangeDiamond(RequestContext& ctx, const store::Player& player, const proto::CSStarsExchangeDiamond& request,
                    proto::SCStarsExchangeDiamond& response);
// The request names the tickets wanted, not the stars to spend. Too few stars answer
// kBalanceError; a count of zero or less, or one that would overflow the ticket balance, answers
// kParamError.
int exchangeTicket(RequestContext& ctx, const store::Player& player, const proto::CSStarsExchangeTicket& request,
                   proto::SCStarsExchangeTicket& response);
// The request's fields are not read: everything depends on the player and the time. Answers
// kIneligible without a running VIP and kRepeatError for a second claim on the same day.
int claimVipRewards(RequestContext& ctx, const store::Player& player,
                    const proto::CSClaimVipRewards& request, proto::SCClaimVipRewards& response);
// Dereferences the context's player id without testing it, as the reset, bag and card purchase
// handlers do. The request must therefore carry a player before any of them is called.
int videoCallback(RequestContext& ctx, const proto::CSVideoCallBack& request, proto::SCVideoCallBack& response);
// Only reads and charges nothing. The chapter ids it lists have the form that resetBookChapter
// expects, but a chapter reset accepts just the row flagged as current.
int resetInfoList(RequestContext& ctx, const proto::CSBookResetInfoList& request, proto::SCBookResetInfoList& response);
// Charges for the reset and answers with what is left of the currency that paid. For a book reset,
// any well-formed chapter id of that book will do.
int resetBookChapter(RequestContext& ctx, const proto::CSBookChapterReset& request,
                     proto::SCBookChapterReset& response);

// Bag.
int packageProps(RequestContext& ctx, const proto::CSGetPackageProps& request, proto::SCPackageProps& response);
// Unlike packageProps, the entries carry no book id, so a prop bound to a book cannot be told from
// an unbound one here.
int expiredProps(RequestContext& ctx, const proto::CSGetUserExpiredProps& request,
                 proto::SCGetUserExpiredProps& response);
// Lists used props with the time of use; the start and expiry dates are not part of this answer.
int historyProps(RequestContext& ctx, const proto::CSGetUserPropsHistory& request,
                 proto::SCGetUserPropsHistory& response);
// Accepts only the all-book day card and the ad-free card; other types are refused and stay in the
// bag. The response is left empty, so the new state of the bag has to be asked for separately.
int consumeProp(RequestContext& ctx, const proto::CSConsumeProp& request, proto::SCConsumeProp& response);

// Cards.
int userBookCards(RequestContext& ctx, const proto::CSGetUserBookCards& request, proto::SCGetUserBookCards& response);
// The same for every player: it describes the book's cards and does not say who owns them, which
// is what userBookCards is for.
int cardsByBook(RequestContext& ctx, const proto::CSGetCardsByBookId& request, proto::SCGetCardsByBookId& response);
// Reads neither the player nor the database, only the catalogue. A book without dated cards
// answers kOk with an empty time.
int latestCardTime(RequestContext& ctx, const proto::CSGetBookLatestCardTime& request,
                   proto::SCGetBookLatestCardTime& response);
// Leaves the cards unseen, so it can be polled freely.
int checkCard(RequestContext& ctx, const proto::CSCheckCard& request, proto::SCCheckCard& response);
// Changes state although it reads like a query: the cards it lists count as seen afterwards, so a
// second call gives an empty list unless a card was granted in between.
int getCard(RequestContext& ctx, const proto::CSGetCard& request, proto::SCGetCard& response);
// The response stays empty. The card is granted as unseen, so it next shows up through checkCard
// and getCard.
int buyCard(RequestContext& ctx, const proto::CSBuyCard& request, proto::SCBuyCard& response);
// Hands the whole list to the store in the order sent, so a client that changes one place has to
// send the others along with it. At most three entries are accepted, and an empty list is not
// refused.
int setTopCards(RequestContext& ctx, const proto::CSCardSetTop& request, proto::SCCardSetTop& response);

// Store lists.
int productList(RequestContext& ctx, const proto::CSProductListRequest& request,
                proto::SCProductListResponse& response);
// Reads neither the context nor the request, so each player gets the same packages.
int packageList(RequestContext& ctx, const proto::CSPackageListRequest& request,
                proto::SCPackageListResponse& response);

// Red dots.
int noticeExists(RequestContext& ctx, const proto::CSCommonRequest& request, proto::SCNoticeExists& response);
// Accepts kinds 3 and 4 and answers kParamError for others. Clearing stores the current time and
// does not touch the props themselves.
int cancelRedNotice(RequestContext& ctx, const proto::CSCancelRedNotice& request,
                    proto::SCCancelRedNotice& response);

// Books and reading.
int bookInfo(RequestContext& ctx, const proto::CSBookAndSimpleInfo& request, proto::SCBookInfo& response);
int booksInfo(RequestContext& ctx, const proto::CSBooksAndSimpleInfo& request, proto::SCBooksInfo& response);
int bookSimpleInfo(RequestContext& ctx, const proto::CSBookAndSimpleInfo& request, proto::SCBookSimpleInfo& response);
int booksSimpleInfo(RequestContext& ctx, const proto::CSBooksAndSimpleInfo& request,
                    proto::SCBooksSimpleInfo& response);
int bookMore(RequestContext& ctx, const proto::CSBookMore& request, proto::SCBookMore& response);
int categoryAll(RequestContext& ctx, const proto::CSCommonRequest& request, proto::SCAllCategoryBook& response);
int categoriesInfo(RequestContext& ctx, const proto::CSCommonRequest& request, proto::SCBookCategories& response);
int materialChapter(RequestContext& ctx, const proto::CSMaterialChapter& request, proto::SCMaterialChapter& response);
int bookSelectIndex(RequestContext& ctx, const proto::CSGetBookChapterSelectIndex& request,
                    proto::SCGetBookChapterSelectIndex& response);
int bookChapterSelect(RequestContext& ctx, const proto::CSBookChapterSelect& request,
                      proto::SCBookChapterSelect& response);
int bookSelect(RequestContext& ctx, const proto::CSGetBookSelect& request, proto::SCGetBookSelect& response);
int bookPurchase(RequestContext& ctx, const proto::CSGetBookPurchase& request, proto::SCGetBookPurchase& response);
int chapterRoles(RequestContext& ctx, const proto::CSGetChapterRoles& request, proto::SCGetChapterRoles& response);
int bookRoles(RequestContext& ctx, const proto::CSBookRoles& request, proto::SCBookRoles& response);
int bookProgress(RequestContext& ctx, const proto::CSGetBookProgress& request, proto::SCGetBookProgress& response);
int setBookProgress(RequestContext& ctx, const proto::CSSetBookProcess& request, proto::SCSetBookProcess& response);
int setBookSelect(RequestContext& ctx, const proto::CSSetBookSelect& request, proto::SCSetBookSelect& response);
int setBookRole(RequestContext& ctx, const proto::CSSetBookRole& request, proto::SCSetBookRole& response);


// Feedback.
int feedbackQuestions(RequestContext& ctx, const proto::CSGetFeedbackQuestion& request,
                      proto::SCGetFeedbackQuestion& response);
// On success `res` carries the id of the stored feedback. Each refusal answers kParamError, so
// only the message tells a client which rule the text or a picture broke.
int addFeedback(RequestContext& ctx, const proto::CSAddFeedback& request, proto::SCAddFeedback& response);

}  // namespace server::handlers
