// The pages after a chapter: the books recommended at a book's end with the player's update
// subscription, switching that subscription, and the crowdfunding of a book with the player's
// pledge (charged once, from the player's own balance).
#include <algorithm>

#include "server/Catalogue.h"
#include "server/Clock.h"
#include "server/HandlerReplies.h"
#include "server/Handlers.h"
#include "server/ReadingEndStore.h"
#include "server/ResultCodes.h"
#include "server/Store.h"

namespace server::handlers {

namespace {

constexpr std::size_t kRecommendedBooks = 6;

const LibraryBook* bookIn(const RequestContext& ctx, std::int64_t bookId) {
  return ctx.library != nullptr ? ctx.library->find(bookId) : nullptr;
}

int toInt32(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, 0, 2147483647)); }

readingendstore::FundingStart startOf(const LibraryCrowdFunding& raise) {
  return {raise.target, raise.perUser, raise.supportedDiamonds, raise.supporters, raise.days};
}

// 0 while it runs; once ended 1 when the target was reached, else 2.
int finishStatus(const readingendstore::Funding& funding, std::int64_t now) {
  if (now < funding.endsAt) return 0;
  return funding.supportedDiamonds >= funding.target ? 1 : 2;
}

}  // namespace

int chapterEndInfo(RequestContext& ctx, const proto::CSBookChapterEndInfo& request,
                   proto::SCBookChapterEndInfo& response) {
  const LibraryBook* book = bookIn(ctx, request.book_id());
  if (book == nullptr) return fail(ctx, kParamError, "unknown book");
  // Books of the same category first, then the editors' picks, then the rest, in library order.
  std::vector<const LibraryBook*> picks;
  const auto add = [&](auto&& wanted) {
    for (const LibraryBook& other : ctx.library->books()) {
      if (picks.size() >= kRecommendedBooks) return;
      if (other.id == book->id || std::find(picks.begin(), picks.end(), &other) != picks.end()) continue;
      if (wanted(other)) picks.push_back(&other);
    }
  };
  add([&](const LibraryBook& other) { return other.category == book->category; });
  add([](const LibraryBook& other) { return other.editorRecommend; });
  add([](const LibraryBook&) { return true; });
  for (const LibraryBook* pick : picks) fillBookRecord(ctx, *pick, *response.add_book_list());
  response.set_is_sub(ctx.playerId && readingendstore::isSubscribed(ctx.db, *ctx.playerId, book->id));
  return kOk;
}

namespace {

int setSubscription(RequestContext& ctx, const proto::CSSubscribeBookUpdate& request, bool subscribed) {
  if (bookIn(ctx, request.book_id()) == nullptr) return fail(ctx, kParamError, "unknown book");
  readingendstore::setSubscribed(ctx.db, *ctx.playerId, request.book_id(), subscribed);
  return kOk;
}

}  // namespace

int subscribeBookUpdate(RequestContext& ctx, const proto::CSSubscribeBookUpdate& request, proto::SCCommonResponse&) {
  return setSubscription(ctx, request, true);
}

int unsubscribeBookUpdate(RequestContext& ctx, const proto::CSSubscribeBookUpdate& request, proto::SCCommonResponse&) {
  return setSubscription(ctx, request, false);
}

int crowdFundingInfo(RequestContext& ctx, const proto::CSCrowdFundingInfo& request, proto::SCCrowdFundingInfo& response) {
  const LibraryBook* book = bookIn(ctx, request.book_id());
  if (book == nullptr || !book->crowdFunding) return fail(ctx, kParamError, "the book raises no funds");
  const auto funding = readingendstore::funding(ctx.db, book->id, startOf(*book->crowdFunding), ctx.now);
  const int status = finishStatus(funding, ctx.now);
  // A crowdfunding that ended short of its target gives the diamonds back.
  if (status == 2) readingendstore::refundPledges(ctx.db, book->id);
  proto::CrowdFundingInfo* info = response.mutable_cf_info();
  info->set_book_id(book->id);
  info->set_target_diamonds(toInt32(funding.target));
  info->set_supported_diamonds(toInt32(funding.supportedDiamonds));
  info->set_supported_users_count(toInt32(funding.supporters));
  info->set_diamond_per_user(toInt32(funding.perUser));
  info->set_end_time(formatIsoUtc(funding.endsAt));
  info->set_open_status(1);
  info->set_finish_status(status);
  if (const auto pledge = readingendstore::pledgeOf(ctx.db, *ctx.playerId, book->id)) {
    response.set_user_is_supported(1);
    response.set_user_supported_time(formatIsoUtc(pledge->at));
    response.set_user_supported_diamonds(toInt32(pledge->diamonds));
  }
  return kOk;
}

int crowdFundingSupport(RequestContext& ctx, const proto::CSCrowdFundingInfo& request, proto::SCCommonResponse&) {
  const LibraryBook* book = bookIn(ctx, request.book_id());
  if (book == nullptr || !book->crowdFunding) return fail(ctx, kParamError, "the book raises no funds");
  const auto funding = readingendstore::funding(ctx.db, book->id, startOf(*book->crowdFunding), ctx.now);
  if (finishStatus(funding, ctx.now) != 0) return fail(ctx, kParamError, "the crowdfunding has ended");
  if (readingendstore::pledgeOf(ctx.db, *ctx.playerId, book->id)) {
    return fail(ctx, proto::REPEAT_INVALID_ERROR, "already supported");
  }
  // The price is the server's own; the player's balance pays it or nothing happens.
  if (!store::takeBalance(ctx.db, *ctx.playerId, catalogue::kDiamond, funding.perUser)) {
    return fail(ctx, proto::BALANCE_INSUFFICIENT_ERROR, "not enough diamonds");
  }
  readingendstore::recordPledge(ctx.db, *ctx.playerId, book->id, funding.perUser, ctx.now);
  return kOk;
}

void fillCrowdFunding(RequestContext& ctx, const LibraryBook& book, proto::SCBookPoint& response) {
  if (!book.crowdFunding) return;
  const auto funding = readingendstore::funding(ctx.db, book.id, startOf(*book.crowdFunding), ctx.now);
  response.set_crowd_funding(finishStatus(funding, ctx.now) == 0 ? 1 : 0);
  response.set_crowd_funding_user_count(toInt32(funding.supporters));
  response.set_user_is_supported(ctx.playerId && readingendstore::pledgeOf(ctx.db, *ctx.playerId, book.id) ? 1 : 0);
}

}  // namespace server::handlers
