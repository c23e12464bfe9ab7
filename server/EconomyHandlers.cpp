// Balances, rewards, bag props, cards, store lists, red dots, resets and feedback.
#include <algorithm>
#include <limits>

#include "helpers/CryptoEncoding.h"
#include "server/AdsStore.h"
#include "server/BagStore.h"
#include "server/Catalogue.h"
#include "server/HandlerReplies.h"
#include "server/Handlers.h"
#include "server/Library.h"
#include "server/ResultCodes.h"
#include "server/Store.h"
#include "server/StoryStore.h"
#include "server/TextLimits.h"

namespace server::handlers {

namespace {

// Answers a second payment for something already owned; buyCard and selectBuy use it, while a
// reward or prop claimed twice answers kRepeatError.
constexpr int kRepeatPay = proto::REPEAT_PAY_ERROR;

// Held as a 64-bit value so that a balance plus a count is compared in 64 bits and cannot wrap
// before the test.
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
// A chapter id is the book id times 1000 plus the chapter's number, counted from 1. Division gives
// the book and the remainder the number: 12003 is chapter 3 of book 12.
constexpr std::int64_t kChapterIdToIndex = 1000;

// Red-dot kinds and the bit of the notice answer that carries each one.
constexpr int kRedDotBag = 4;
constexpr int kRedDotInvite = 3;
// Kinds count down from the top bit: kind 4 gives bit 59, kind 3 gives bit 60. The kind must stay
// within 0 to 63, because a shift outside the width of the type is undefined.
std::uint64_t redDotBit(int kind) { return std::uint64_t{1} << (63 - kind); }

// The cast tests no range, so a value beyond 32 bits would come out as a different number. Code
// that credits a balance has to keep it within kInt32Max beforehand.
std::int32_t toInt32(std::int64_t value) { return static_cast<std::int32_t>(value); }

// Buys `count` units at `starsEach`; false (nothing changed) when the stars do not suffice.
int exchangeStars(RequestContext& ctx, std::int64_t count, std::int64_t starsEach, int rewardType,
                  store::Player& after) {
  // A negative count would make the cost negative and pass the stars test below, so zero and less
  // stop here. The result is a code, and `after` is written only on the way to kOk.
  if (count <= 0) return fail(ctx, kParamError, "count must be positive");
  const auto player = requirePlayer(ctx);
  if (!player) return kUserError;
  const std::int64_t cost = count * starsEach;  // count <= 2^31, so no overflow in 64 bits
  if (cost > player->stars) return fail(ctx, kBalanceError, "not enough stars");
  // Tested before any stars are taken, so a full balance costs the player nothing. Holding
  // 2147483640 and buying 10 would give 2147483650, above 2147483647, and is refused.
  if (store::balanceOf(*player, rewardType) + count > kInt32Max) {
    return fail(ctx, kParamError, "balance would overflow");
  }
  // The stars go first and the purchase is credited second, so a refused payment credits nothing.
  // These two returns set no message, unlike the refusals above.
  if (!store::takeBalance(ctx.db, *ctx.playerId, catalogue::kStar, cost)) return kBalanceError;
  if (!store::addBalance(ctx.db, *ctx.playerId, rewardType, count)) return kParamError;
  // Loaded again because `player` still holds the balances from before the exchange.
  after = *requirePlayer(ctx);
  return kOk;
}

}  // namespace

// `player` only decides the rate here. exchangeStars loads the balances itself, so its checks run
// on the stored row and not on this copy.
int exchangeDiamond(RequestContext& ctx, const store::Player& player, const proto::CSStarsExchangeDiamond& request,
                    proto::SCStarsExchangeDiamond& response) {
  const auto rate = player.isVip(ctx.now) ? catalogue::kStarsPerDiamondVip : catalogue::kStarsPerDiamond;
  store::Player after;
  // Any code but kOk goes straight back, with the message exchangeStars may have set, and the
  // response stays unfilled.
  if (const int code = exchangeStars(ctx, request.number(), rate, catalogue::kDiamond, after); code != kOk)
    return code;
  response.set_diamonds(toInt32(after.diamonds));
  response.set_stars(toInt32(after.stars));
  return kOk;
}

// Follows the same path as exchangeDiamond with the ticket rate and balance. A rule that should
// hold for both exchanges belongs in exchangeStars.
int exchangeTicket(RequestContext& ctx, const store::Player& player, const proto::CSStarsExchangeTicket& request,
                   proto::SCStarsExchangeTicket& response) {
  const auto rate = player.isVip(ctx.now) ? catalogue::kStarsPerTicketVip : catalogue::kStarsPerTicket;
  store::Player after;
  if (const int code = exchangeStars(ctx, request.ticket_number(), rate, catalogue::kTicket, after); code != kOk)
    return code;
  response.set_tickets(toInt32(after.tickets));
  response.set_stars(toInt32(after.stars));
  return kOk;
}

int claimVipRewards(RequestContext& ctx, const store::Player& player,
                    const proto::CSClaimVipRewards&, proto::SCClaimVipRewards& response) {
  if (!player.isVip(ctx.now)) return fail(ctx, kIneligible, "not a VIP");
  // Recording the claim is also the test for a repeat: it fails when the day already has one. It
  // comes before the credit, so a second claim on the same day never reaches addBalance. The day
  // is worked out with the player's own UTC offset.
  if (!store::recordVipClaim(ctx.db, *ctx.playerId, appDay(ctx.now, player.utcOffset), ctx.now)) {
    return fail(ctx, kRepeatError, "already claimed today");
  }
  if (!store::addBalance(ctx.db, *ctx.playerId, catalogue::kVipRewardType, catalogue::kVipRewardCount)) {
    return fail(ctx, kParamError, "balance would overflow");
  }
  // The answer names the amount and type just credited, not the player's new balance.
  response.set_rewardcount(toInt32(catalogue::kVipRewardCount));
  response.set_rewardtype(catalogue::kVipRewardType);
  return kOk;
}

// Two gates stand before the payment, in this order: the key must be known and unclaimed, then a
// confirmed watch must be there to consume.
int videoCallback(RequestContext& ctx, const proto::CSVideoCallBack& request, proto::SCVideoCallBack& response) {
  if (request.video_key().empty()) return fail(ctx, kParamError, "missing video key");
  // Filled by the store along with the key's claim, so the amounts never come from the request. It
  // is read only after the Ok case.
  store::VideoReward reward;
  switch (store::claimVideoKey(ctx.db, *ctx.playerId, request.video_key(), ctx.now, &reward)) {
    case store::VideoClaim::Unknown:
      return fail(ctx, kParamError, "unknown video key");
    case store::VideoClaim::AlreadyClaimed:
      return fail(ctx, kRepeatError, "video reward already claimed");
    case store::VideoClaim::Ok:
      break;
  }
  // The key only says a video was offered; the ad network's confirmation says it was watched.
  if (!adsstore::consumeReward(ctx.db, *ctx.playerId, adsstore::Claim::ChapterEnd, ctx.now)) {
    return fail(ctx, proto::INELIGIBLE_GET_REWARD, "no watched video to pay for");
  }
  if (!store::addBalance(ctx.db, *ctx.playerId, catalogue::kDiamond, reward.diamonds) ||
      !store::addBalance(ctx.db, *ctx.playerId, catalogue::kTicket, reward.tickets) ||
      !store::addBalance(ctx.db, *ctx.playerId, catalogue::kStar, reward.stars)) {
    return fail(ctx, kParamError, "balance would overflow");
  }
  // Read after all three credits so that the answer carries the new totals, including a currency
  // whose reward was zero.
  const auto player = requirePlayer(ctx);
  auto* balance = response.mutable_user_balance();
  balance->set_diamond(toInt32(player->diamonds));
  balance->set_ticket(toInt32(player->tickets));
  balance->set_stars(toInt32(player->stars));
  return kOk;
}

int resetInfoList(RequestContext& ctx, const proto::CSBookResetInfoList& request,
                  proto::SCBookResetInfoList& response) {
  if (request.book_id() <= 0) return fail(ctx, kParamError, "unknown book");
  const auto progress = store::progress(ctx.db, *ctx.playerId, request.book_id());
  // A book without progress is no error: the answer is kOk with an empty list.
  if (!progress) return kOk;
  // For progress at 12003 the remainder is 3, so the loop lists 12001, 12002 and 12003 and flags
  // only the last as current. A remainder of 0 lists nothing.
  const std::int64_t current = progress->chapterId % kChapterIdToIndex;
  for (std::int64_t number = 1; number <= current; ++number) {
    auto* row = response.add_info_list();
    row->set_chapter_id(toInt32(request.book_id() * kChapterIdToIndex + number));
    row->set_chapter_name("Chapter " + std::to_string(number));
    row->set_current(number == current);
  }
  return kOk;
}

int resetBookChapter(RequestContext& ctx, const proto::CSBookChapterReset& request,
                     proto::SCBookChapterReset& response) {
  const std::int64_t bookId = request.book_id();
  const std::int64_t chapterId = request.chapter_id();
  const bool chapterReset = request.reset_type() == proto::CHAPTER;
  // The chapter must belong to the book and have a number of at least 1. For book 12, 12003
  // passes, 13001 fails on the division and 12000 fails on the remainder. A reset type other than
  // BOOK or CHAPTER is refused too.
  if (bookId <= 0 || chapterId / kChapterIdToIndex != bookId || chapterId % kChapterIdToIndex < 1 ||
      (request.reset_type() != proto::BOOK && !chapterReset)) {
    return fail(ctx, kParamError, "bad reset request");
  }
  const auto progress = store::progress(ctx.db, *ctx.playerId, bookId);
  // A chapter reset is accepted only for the chapter the player is in now; a book reset needs just
  // some progress in the book.
  if (!progress || (chapterReset && progress->chapterId != chapterId)) {
    return fail(ctx, kParamError, "nothing to reset");
  }
  const auto price = chapterReset ? catalogue::kResetChapterPrice : catalogue::kResetBookPrice;
  // Paid before the progress is touched, so a player who cannot pay keeps their place in the book.
  if (!store::takeBalance(ctx.db, *ctx.playerId, catalogue::kResetPriceType, price)) {
    return fail(ctx, kBalanceError, "not enough tickets");
  }
  if (chapterReset) {
    // Keeps the chapter and sets the second value of the progress to zero; the other branch drops
    // the book's progress altogether.
    store::setProgress(ctx.db, *ctx.playerId, bookId, {chapterId, 0});
  } else {
    store::clearProgress(ctx.db, *ctx.playerId, bookId);
  }
  const auto player = requirePlayer(ctx);
  response.set_balance_type(catalogue::kResetPriceType);
  response.set_balance(toInt32(store::balanceOf(*player, catalogue::kResetPriceType)));
  return kOk;
}

int packageProps(RequestContext& ctx, const proto::CSGetPackageProps&, proto::SCPackageProps& response) {
  // payChooseCard walks the same filter in the same order, so the order of this list decides which
  // pay-choice card is spent first.
  for (const auto& row : store::props(ctx.db, *ctx.playerId, store::PropsFilter::Usable, ctx.now)) {
    auto* prop = response.add_props();
    prop->set_id(toInt32(row.id));
    prop->set_book_id(toInt32(row.bookId));
    prop->set_prop_type(toInt32(row.propType));
    prop->set_effect_date(formatIsoUtc(row.effectAt));
    prop->set_expire_date(formatIsoUtc(row.expireAt));
  }
  return kOk;
}

int expiredProps(RequestContext& ctx, const proto::CSGetUserExpiredProps&, proto::SCGetUserExpiredProps& response) {
  for (const auto& row : store::props(ctx.db, *ctx.playerId, store::PropsFilter::Expired, ctx.now)) {
    auto* prop = response.add_props();
    prop->set_id(toInt32(row.id));
    prop->set_prop_type(toInt32(row.propType));
    prop->set_effect_date(formatIsoUtc(row.effectAt));
    prop->set_expire_date(formatIsoUtc(row.expireAt));
  }
  return kOk;
}

int historyProps(RequestContext& ctx, const proto::CSGetUserPropsHistory&, proto::SCGetUserPropsHistory& response) {
  for (const auto& row : store::props(ctx.db, *ctx.playerId, store::PropsFilter::Used, ctx.now)) {
    auto* entry = response.add_props();
    entry->set_id(toInt32(row.id));
    // Here `prop_id` carries the prop's type, while `id` carries the bag row.
    entry->set_prop_id(toInt32(row.propType));
    // `usedAt` is optional in the row, so a row without it is written as time 0 and does not fail.
    entry->set_used_date(formatIsoUtc(row.usedAt.value_or(0)));
  }
  return kOk;
}

int consumeProp(RequestContext& ctx, const proto::CSConsumeProp& request, proto::SCConsumeProp&) {
  // Looked up by player and id together, so an id from another player's bag gets the same answer
  // as one that does not exist.
  const auto row = store::prop(ctx.db, *ctx.playerId, request.id());
  if (!row) return fail(ctx, kParamError, "no such prop");
  // Comes before the date test, so a prop that was used and has since run out still answers
  // kRepeatError.
  if (row->usedAt) return fail(ctx, kRepeatError, "prop already used");
  // Valid from `effectAt` inclusive to `expireAt` exclusive: with 100 and 200, times 100 and 199
  // pass, while 99 and 200 are refused.
  if (row->expireAt <= ctx.now || row->effectAt > ctx.now) return fail(ctx, kParamError, "prop not valid now");
  // Only the cards that start a period are spent on their own; the others are spent by what they
  // pay for (a sign-in, a choice, a wheel spin, a book's day pass).
  if (row->propType != catalogue::kAllBookDayFreeCard && row->propType != catalogue::kAdFreeCard) {
    return fail(ctx, kParamError, "this prop is not used on its own");
  }
  store::markPropUsed(ctx.db, row->id, ctx.now);
  // The type test above lets only two types through, so the else branch can only be the ad-free
  // card. A third type allowed there needs its own branch here.
  if (row->propType == catalogue::kAllBookDayFreeCard) {
    bagstore::extendAllBookDayPass(ctx.db, *ctx.playerId, catalogue::kAllBookDayPassSeconds, ctx.now);
  } else {
    bagstore::extendAdFree(ctx.db, *ctx.playerId, catalogue::kAdFreeCardSeconds, ctx.now);
  }
  return kOk;
}

int userBookCards(RequestContext& ctx, const proto::CSGetUserBookCards& request, proto::SCGetUserBookCards& response) {
  for (const auto& card : catalogue::cards()) {
    if (card.book_id() != request.book_id()) continue;
    auto* entry = response.add_card();
    entry->set_card_id(card.id());
    // Cards the player lacks are listed as well, with the flag false, so the answer covers every
    // catalogue card of the book.
    entry->set_is_get(store::ownsCard(ctx.db, *ctx.playerId, card.id()));
  }
  return kOk;
}

int cardsByBook(RequestContext& ctx, const proto::CSGetCardsByBookId& request, proto::SCGetCardsByBookId& response) {
  for (const auto& card : catalogue::cards()) {
    if (card.book_id() != request.book_id()) continue;
    proto::CardInfo* info = response.add_card_info();
    *info = card;
    // One picture serves as thumbnail and full picture.
    if (const Picture* picture = ctx.library != nullptr ? ctx.library->card(card.id()) : nullptr) {
      // Card 7 gets the asset base followed by /cards/7.png. When no library is loaded or it has
      // no picture for the card, the fields copied from the catalogue stay as they are.
      const std::string url = ctx.assetBase + "/cards/" + std::to_string(card.id()) + ".png";
      info->set_thumbnail_url(url);
      info->set_thumbnail_md5(picture->md5);
      info->set_image_url(url);
      info->set_image_md5(picture->md5);
    }
  }
  return kOk;
}

int latestCardTime(RequestContext&, const proto::CSGetBookLatestCardTime& request,
                   proto::SCGetBookLatestCardTime& response) {
  std::optional<std::int64_t> latest;
  for (const auto& card : catalogue::cards()) {
    if (card.book_id() != request.book_id()) continue;
    // Dates are compared as parsed times, not as text. A card whose date does not parse is passed
    // over and does not spoil the result for the others.
    const auto at = parseIsoSeconds(card.update_date());
    if (at && (!latest || *at > *latest)) latest = at;
  }
  // An empty string tells the client that the book has no card with a readable date.
  response.set_updatetime(latest ? formatIsoUtc(*latest) : std::string());
  return kOk;
}

namespace {
// Shared by checkCard and getCard, so that the hint and the list agree on what counts as new. An
// owned card that the catalogue does not know is left out.
std::vector<std::int64_t> unseenCardsOfBook(Database& db, std::int64_t playerId, int bookId) {
  std::vector<std::int64_t> ids;
  for (const auto& owned : store::ownedCards(db, playerId)) {
    const auto* card = catalogue::findCard(static_cast<int>(owned.cardId));
    if (!owned.seen && card != nullptr && card->book_id() == bookId) ids.push_back(owned.cardId);
  }
  return ids;
}
}  // namespace

int checkCard(RequestContext& ctx, const proto::CSCheckCard& request, proto::SCCheckCard& response) {
  // Only looks and marks nothing, so asking again gives the same answer until getCard has run or a
  // new card is granted.
  response.set_get_new(!unseenCardsOfBook(ctx.db, *ctx.playerId, request.book_id()).empty());
  return kOk;
}

int getCard(RequestContext& ctx, const proto::CSGetCard& request, proto::SCGetCard& response) {
  const auto ids = unseenCardsOfBook(ctx.db, *ctx.playerId, request.book_id());
  for (const auto id : ids) response.add_card_list(toInt32(id));
  // Marks exactly the ids just listed, so unseen cards of other books stay new.
  store::markCardsSeen(ctx.db, *ctx.playerId, ids);
  return kOk;
}

int buyCard(RequestContext& ctx, const proto::CSBuyCard& request, proto::SCBuyCard&) {
  const auto* card = catalogue::findCard(request.card_id());
  if (card == nullptr) return fail(ctx, kParamError, "no such card");
  // Must come before the payment, otherwise a player would pay again for a card they hold.
  if (store::ownsCard(ctx.db, *ctx.playerId, card->id())) return fail(ctx, kRepeatPay, "card already owned");
  if (!store::takeBalance(ctx.db, *ctx.playerId, catalogue::kDiamond, card->price())) {
    return fail(ctx, kBalanceError, "not enough diamonds");
  }
  // A bought card is new to the player until the card report hands it over.
  store::grantCard(ctx.db, *ctx.playerId, card->id(), false, ctx.now);
  return kOk;
}

int setTopCards(RequestContext& ctx, const proto::CSCardSetTop& request, proto::SCCardSetTop&) {
  if (request.card_id_size() > 3) return fail(ctx, kParamError, "at most three cards");
  std::vector<std::int64_t> ids;
  for (const auto id : request.card_id()) {
    // An id of -1 passes without an ownership test and keeps its place in the list: 5, -1, 9 needs
    // only cards 5 and 9 to be owned. One card not owned refuses the request before anything is
    // stored.
    if (id != -1 && !store::ownsCard(ctx.db, *ctx.playerId, id)) return fail(ctx, kParamError, "card not owned");
    ids.push_back(id);
  }
  store::setCardShowcase(ctx.db, *ctx.playerId, ids);
  return kOk;
}

int productList(RequestContext&, const proto::CSProductListRequest&, proto::SCProductListResponse& response) {
  // Moving out of the elements relies on the catalogue handing each call a list of its own; a
  // shared, mutable list would be left emptied for the next request. The package and feedback
  // question lists rest on the same rule.
  for (auto& product : catalogue::products()) *response.add_list() = std::move(product);
  return kOk;
}

int packageList(RequestContext&, const proto::CSPackageListRequest&, proto::SCPackageListResponse& response) {
  for (auto& package : catalogue::packages()) *response.add_list() = std::move(package);
  return kOk;
}

int noticeExists(RequestContext& ctx, const proto::CSCommonRequest&, proto::SCNoticeExists& response) {
  std::uint64_t point = 0;
  const auto bagCleared = store::redDotClearedAt(ctx.db, *ctx.playerId, kRedDotBag);
  // The dot shows when the bag has props since the moment it was last cleared. The answer is then
  // 1 shifted by 59, otherwise 0; no other bit is set here.
  if (store::hasPropsSince(ctx.db, *ctx.playerId, bagCleared, ctx.now)) point |= redDotBit(kRedDotBag);
  response.set_point(point);
  return kOk;
}

int cancelRedNotice(RequestContext& ctx, const proto::CSCancelRedNotice& request, proto::SCCancelRedNotice&) {
  if (request.app_point() != kRedDotBag && request.app_point() != kRedDotInvite) {
    return fail(ctx, kParamError, "unknown notice kind");
  }
  // The stored time is what noticeExists reads back for the bag, so props that arrive later light
  // the dot again.
  store::clearRedDot(ctx.db, *ctx.playerId, request.app_point(), ctx.now);
  return kOk;
}

int feedbackQuestions(RequestContext&, const proto::CSGetFeedbackQuestion&, proto::SCGetFeedbackQuestion& response) {
  for (auto& question : catalogue::feedbackQuestions()) *response.add_question_data() = std::move(question);
  return kOk;
}

int addFeedback(RequestContext& ctx, const proto::CSAddFeedback& request, proto::SCAddFeedback& response) {
  if (!catalogue::isFeedbackQuestion(request.question_id())) return fail(ctx, kParamError, "unknown question type");
  // Catches empty text as well as text of blanks, tabs and line ends only, since the search finds
  // nothing in either.
  if (request.content().find_first_not_of(" \t\r\n") == std::string::npos) {
    return fail(ctx, kParamError, "empty feedback");
  }
  if (!limits::fits(request.content(), limits::kFeedback)) {
    return fail(ctx, kParamError, "feedback longer than " + std::to_string(limits::kFeedback) + " characters");
  }
  if (request.screen_shot_size() > 3) return fail(ctx, kParamError, "at most three pictures");
  std::vector<std::vector<std::uint8_t>> pictures;
  for (const auto& text : request.screen_shot()) {
    // Bounds the text before it is decoded. Base64 writes 3 bytes as 4 characters, so a limit of
    // 10 bytes would allow (3 + 1) * 4 = 16 characters. Those can hold up to 12 bytes, which is
    // why the exact size is tested again after decoding.
    if (text.size() > (limits::kFeedbackPictureBytes / 3 + 1) * 4) {
      return fail(ctx, kParamError, "picture larger than " + std::to_string(limits::kFeedbackPictureBytes) + " bytes");
    }
    auto bytes = Quorvel::CryptoEncoding::FromBase64(text);
    if (!bytes || bytes->empty()) return fail(ctx, kParamError, "picture is not Base64");
    static constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size tests must stay ahead of std::equal, which reads as many bytes from the picture as
    // the signature has and would run past the end of a shorter one.
    if (bytes->size() > limits::kFeedbackPictureBytes || bytes->size() < sizeof kPngSignature ||
        !std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes->begin())) {
      return fail(ctx, kParamError, "a picture must be a PNG of at most " + std::to_string(limits::kFeedbackPictureBytes) + " bytes");
    }
    pictures.push_back(std::move(*bytes));
  }
  // Reached only when every picture has passed, so one bad picture stores nothing. The optional
  // player id is handed over as it is, without being dereferenced.
  const auto id = store::addFeedback(ctx.db, ctx.playerId, request.question_id(), request.content(), pictures, ctx.now);
  response.set_res(toInt32(id));
  return kOk;
}

namespace {

// The pay-choice card that pays for an option of the book: the first usable one in the bag's
// order (the one the reader takes off its own list when the answer says a card paid), bound to
// no book or to this one.
std::optional<store::PropRow> payChooseCard(RequestContext& ctx, std::int64_t bookId) {
  for (const store::PropRow& row : store::props(ctx.db, *ctx.playerId, store::PropsFilter::Usable, ctx.now)) {
    // For book 12, a card with book id 0 or 12 qualifies and one with 15 does not. The start time
    // is tested here as well, so a card that begins later is skipped.
    if (row.propType == catalogue::kPayChooseCard && row.effectAt <= ctx.now && (row.bookId <= 0 || row.bookId == bookId))
      return row;
  }
  return std::nullopt;
}

}  // namespace

// A priced option of a chapter, at the price of the server's own list: a pay-choice card the
// player holds pays it (the card is spent, no diamonds), otherwise diamonds do. The reader shows
// the card's price whenever it holds a card, so the card goes first. An option the player already
// owns answers the repeat-pay code and charges nothing.
int selectBuy(RequestContext& ctx, const proto::CSSelectBuy& request, proto::SCSelectBuy& response) {
  const ChapterOption* option =
      ctx.packages != nullptr ? ctx.packages->option(request.book_id(), request.chapter_id(), request.select_id()) : nullptr;
  // With no packages loaded `option` is null, so that case gets the same refusal as an unknown
  // option. The group must match the server's list because it is stored with the purchase.
  if (option == nullptr || option->group != request.group_id()) return fail(ctx, kParamError, "unknown option");
  // Has to run before any payment, or a repeated request would spend a second card or more
  // diamonds.
  if (storystore::hasPurchase(ctx.db, *ctx.playerId, request.book_id(), request.chapter_id(), request.select_id())) {
    return kRepeatPay;
  }
  const auto player = requirePlayer(ctx);
  if (!player) return kUserError;
  bool cardPaid = false;
  std::int64_t price = 0;
  // A free option skips the payment but is still recorded below, so choosing it again answers the
  // repeat code too.
  if (option->price > 0) {
    if (const auto card = payChooseCard(ctx, request.book_id())) {
      store::markPropUsed(ctx.db, card->id, ctx.now);
      cardPaid = true;
    } else {
      if (player->diamonds < option->price) return fail(ctx, kBalanceError, "not enough diamonds");
      if (!store::takeBalance(ctx.db, *ctx.playerId, catalogue::kDiamond, option->price)) return kBalanceError;
      // The recorded price is what was really paid in diamonds. With 50 diamonds and an option at
      // 30, a card leaves 50 and records 0; without a card, 20 are left and 30 is recorded.
      price = option->price;
    }
  }
  storystore::recordPurchase(ctx.db, *ctx.playerId, request.book_id(),
                             storystore::Purchase{request.chapter_id(), option->group, request.select_id()}, price,
                             ctx.now);
  // Loaded again because `player` dates from before the payment. When a card paid, the balance in
  // the answer is simply unchanged.
  const auto after = requirePlayer(ctx);
  response.set_balance_type(catalogue::kDiamond);
  response.set_balance(toInt32(after ? after->diamonds : 0));
  response.set_select_card(cardPaid ? 1 : 0);
  return kOk;
}

}  // namespace server::handlers
