// Entering a chapter: buying it (in the currency and at the price of the library, never the
// request's), and starting a book's day pass with a day-pass card from the bag. A chapter bought
// once is never charged again, and nothing is charged while the book's day pass runs.
#include <algorithm>
#include <limits>

#include "day_pass.pb.h"
#include "server/ActivityHandlers.h"
#include "server/Catalogue.h"
#include "server/Clock.h"
#include "server/HandlerReplies.h"
#include "server/Handlers.h"
#include "server/ResultCodes.h"
#include "server/Store.h"
#include "server/StoryStore.h"

namespace server::handlers {

namespace {

// Fits 64-bit ids and balances into int32 fields by pinning them instead of letting them wrap: -5
// gives 0, and 3000000000 gives 2147483647.
std::int32_t toInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

const LibraryChapter* chapterOf(const RequestContext& ctx, std::int64_t bookId, std::int64_t chapterId) {
  const LibraryBook* book = ctx.library != nullptr ? ctx.library->find(static_cast<int>(bookId)) : nullptr;
  if (book == nullptr) return nullptr;
  // A chapter id is the book id times 1000 plus a number counted from 1. In book 2 with ten
  // chapters, 2003 gives number 3 and index 2, while 2000 and 2011 fail the range test, as does an
  // id from another book.
  const std::int64_t number = chapterId - static_cast<std::int64_t>(book->id) * 1000;
  if (number < 1 || number > static_cast<std::int64_t>(book->chapters.size())) return nullptr;
  return &book->chapters[static_cast<std::size_t>(number - 1)];
}

}  // namespace

bool chapterOpenTo(RequestContext& ctx, std::int64_t playerId, std::int64_t bookId, std::int64_t chapterId) {
  const LibraryChapter* chapter = chapterOf(ctx, bookId, chapterId);
  if (chapter == nullptr) return false;
  // The free case comes first, so a chapter without a price needs no database query. Nothing is
  // charged or recorded here, which lets chapterBuy use this as its test for whether to charge.
  return chapter->price == 0 || storystore::ownsChapter(ctx.db, playerId, bookId, chapterId) ||
         storystore::runningDayPass(ctx.db, playerId, bookId, ctx.now).has_value();
}

bool fillDayPass(RequestContext& ctx, std::int64_t playerId, std::int64_t bookId, proto::DayPassData& out) {
  const auto pass = storystore::runningDayPass(ctx.db, playerId, bookId, ctx.now);
  // Without a running pass, out is left untouched.
  if (!pass) return false;
  out.set_id(toInt32(pass->cardId));
  out.set_book_id(toInt32(bookId));
  out.set_status(1);
  out.set_expiration_date(formatIsoUtc(pass->expiresAt));
  return true;
}

int chapterBuy(RequestContext& ctx, const proto::CSChapterBuy& request, proto::SCChapterBuy& response) {
  const LibraryChapter* chapter = chapterOf(ctx, request.book_id(), request.chapter_id());
  if (chapter == nullptr) return fail(ctx, kParamError, "unknown chapter");
  const auto player = requirePlayer(ctx);
  if (!player) return kUserError;
  // Set before the charge is decided, so an already open chapter is also answered with its
  // currency.
  response.set_balance_type(chapter->priceType);
  if (!chapterOpenTo(ctx, *ctx.playerId, request.book_id(), request.chapter_id())) {
    // Both the balance read above and takeBalance must agree; ownership is recorded only after the
    // price has been taken.
    if (store::balanceOf(*player, chapter->priceType) < chapter->price ||
        !store::takeBalance(ctx.db, *ctx.playerId, chapter->priceType, chapter->price)) {
      return fail(ctx, kBalanceError, "the balance does not cover the chapter");
    }
    storystore::recordOwnedChapter(ctx.db, *ctx.playerId, request.book_id(), request.chapter_id());
    if (chapter->priceType == catalogue::kTicket) onTicketsSpent(ctx.db, *ctx.playerId, ctx.now);
  }
  // Fetched again because the earlier copy dates from before the charge.
  const auto after = requirePlayer(ctx);
  response.set_balance(toInt32(after ? store::balanceOf(*after, chapter->priceType) : 0));
  return kOk;
}

int useDayPass(RequestContext& ctx, const proto::CSUseDayPass& request, proto::SCUseDayPass& response) {
  if (ctx.library == nullptr || ctx.library->find(request.book_id()) == nullptr) {
    return fail(ctx, kParamError, "unknown book");
  }
  const auto card = store::prop(ctx.db, *ctx.playerId, request.day_pass_id());
  // A card with book id 0 fits any book; one with book id 2 opens book 2 alone.
  if (!card || card->propType != catalogue::kDayPassCard || (card->bookId > 0 && card->bookId != request.book_id())) {
    return fail(ctx, kParamError, "no day-pass card for this book");
  }
  if (card->usedAt) return fail(ctx, kRepeatError, "card already used");
  // Valid from effectAt up to but not including expireAt: a card for 100 to 200 works at 100 and
  // 199, not at 200.
  if (card->expireAt <= ctx.now || card->effectAt > ctx.now) return fail(ctx, kParamError, "card not valid now");
  // A running pass is not stretched with a second card: the card stays in the bag.
  if (storystore::runningDayPass(ctx.db, *ctx.playerId, request.book_id(), ctx.now)) {
    return fail(ctx, kRepeatError, "a day pass already runs for this book");
  }
  // The card is spent only after all the refusals above, so a refused request leaves it usable.
  store::markPropUsed(ctx.db, card->id, ctx.now);
  const std::int64_t end = ctx.now + catalogue::kDayPassSeconds;
  storystore::startDayPass(ctx.db, *ctx.playerId, request.book_id(), card->id, ctx.now, end);
  auto* info = response.mutable_pass_info();
  info->set_id(toInt32(card->id));
  info->set_book_id(request.book_id());
  info->set_status(1);
  info->set_expiration_date(formatIsoUtc(end));
  return kOk;
}

}  // namespace server::handlers
