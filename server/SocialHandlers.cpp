// Player homes: a profile with its counters and showcases, following and unfollowing, the two
// follow lists, and what the showcase pickers choose from. Every change is the signed-in
// player's own: the token names who follows and whose showcase is saved.
#include "server/SocialHandlers.h"

#include <algorithm>

#include "server/AchievementHandlers.h"
#include "server/AchievementStore.h"
#include "server/Catalogue.h"
#include "server/CollectionStore.h"
#include "server/HandlerReplies.h"
#include "server/ResultCodes.h"
#include "server/SocialStore.h"
#include "server/Store.h"

namespace server::handlers {

namespace {

// The largest page the follow lists and the card list give out: a request for 500 rows gets 100,
// and one for 0 or fewer gets 1.
constexpr int kMaxPageSize = 100;

// Fits a 64-bit count into the int the replies carry: 3000000000 becomes 2147483647 and a negative
// count becomes 0, where a plain cast could change the value or its sign.
int clampCount(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, 0, 2147483647)); }

// Needs a non-null ctx.library, which both callers test first. A book without a cover leaves both
// cover fields unset, so no address is given for a picture that isn't there.
void fillBook(const RequestContext& ctx, const LibraryBook& book, proto::DestCollectBookInfo& out) {
  out.set_book_id(book.id);
  out.set_title(book.title);
  if (const Picture* cover = ctx.library->cover(book.id)) {
    out.set_cover(ctx.assetBase + "/covers/" + std::to_string(book.id) + ".png");
    out.set_cover_md5(cover->md5);
  }
}

// Walks the catalogue's cards from the start on each call and gives nullptr for an unknown id.
// Stored card ids may have no catalogue entry, so callers must test the result.
const proto::CardInfo* findCard(std::int64_t cardId) {
  for (const auto& card : catalogue::cards())
    if (card.id() == cardId) return &card;
  return nullptr;
}

// Unlike fillBook, this works without a library: the card is still filled and only the book name
// stays unset, as it does when the card's book isn't found.
void fillCard(const RequestContext& ctx, const proto::CardInfo& card, proto::DestCardDetail& out) {
  out.set_card_id(card.id());
  out.set_book_id(card.book_id());
  out.set_thumbnail_url(card.thumbnail_url());
  out.set_thumbnail_md5(card.thumbnail_md5());
  if (ctx.library != nullptr)
    if (const LibraryBook* book = ctx.library->find(card.book_id())) out.set_book_name(book->title);
}

// Books read and chapters read, from the reading points the player keeps.
std::pair<std::int64_t, std::int64_t> readingCounts(Database& db, std::int64_t playerId) {
  // Each progress row counts as one book and adds the last three digits of its chapter_id: rows
  // with 12005 and 34010 give 2 books and 15 chapters. SUM over no rows is NULL, which COALESCE
  // turns into 0.
  Statement query(db, "SELECT COUNT(*), COALESCE(SUM(chapter_id % 1000), 0) FROM book_progress WHERE player_id = ?");
  query.bind(playerId);
  if (!query.step()) return {0, 0};
  return {query.columnInt(0), query.columnInt(1)};
}

// Shared by follow and unfollow, so an unfollow also fails for an unknown target. Repeating a
// follow, or unfollowing someone not followed, changes nothing and still returns kOk.
int setFollow(RequestContext& ctx, const proto::CSHomeFollowUser& request, bool following) {
  const std::int64_t target = request.follow_user_id();
  if (target == *ctx.playerId) return fail(ctx, kParamError, "a player cannot follow himself");
  if (target <= 0 || !store::loadPlayer(ctx.db, target)) return fail(ctx, kParamError, "unknown player");
  socialstore::setFollowing(ctx.db, *ctx.playerId, target, following, ctx.now);
  return kOk;
}

// Lists the follows of request.user_id(), who may be someone other than the signed-in player.
int followList(RequestContext& ctx, const proto::CSHomeFollowUserList& request, proto::SCHomeFollowUserList& response,
               bool followers) {
  if (request.user_id() <= 0 || !store::loadPlayer(ctx.db, request.user_id())) {
    return fail(ctx, kParamError, "unknown player");
  }
  // Only the page size is brought into range. The page number goes on as it came, and followPage
  // answers one below 1 with no rows, so the reply is then an empty list with kOk.
  const int pageSize = std::clamp(request.page_size(), 1, kMaxPageSize);
  for (const auto id : socialstore::followPage(ctx.db, request.user_id(), followers, request.page_id(), pageSize)) {
    const auto player = store::loadPlayer(ctx.db, id);
    // An id whose player can't be loaded is left out and not replaced, so a page may hold fewer
    // rows than its size even when more pages follow.
    if (!player) continue;
    auto* row = response.add_list();
    row->set_user_id(static_cast<int>(id));
    row->set_nick_name(player->nickName);
    // Seen from the signed-in player, not from the list's owner, so the same row can differ
    // between two viewers.
    row->set_is_follow(socialstore::isFollowing(ctx.db, *ctx.playerId, id));
    row->set_avatar(player->avatar);
    row->set_area(player->area);
    row->set_is_vip(player->isVip(ctx.now));
  }
  return kOk;
}

}  // namespace

int homeIndex(RequestContext& ctx, const proto::CSHomeIndex& request, proto::SCHomeIndex& response) {
  // A user_id of 0 means the signed-in player's own home. A negative id is never looked up and
  // ends as an unknown player.
  const std::int64_t target = request.user_id() == 0 ? *ctx.playerId : request.user_id();
  const auto player = target > 0 ? store::loadPlayer(ctx.db, target) : std::nullopt;
  if (!player) return fail(ctx, kParamError, "unknown player");
  response.set_user_avatar(player->avatar);
  response.set_user_name(player->nickName);
  response.set_user_area(player->area);
  response.set_user_school(player->school);
  response.set_user_profile(player->profile);
  response.set_user_is_vip(player->isVip(ctx.now));
  response.set_user_is_hidden(player->isHidden);
  response.set_followers(clampCount(socialstore::followerCount(ctx.db, target)));
  response.set_following(clampCount(socialstore::followingCount(ctx.db, target)));
  const auto [books, chapters] = readingCounts(ctx.db, target);
  response.set_books_read(clampCount(books));
  response.set_chapters_read(clampCount(chapters));
  // One's own home always reports false, without asking the store.
  response.set_is_follow(target != *ctx.playerId && socialstore::isFollowing(ctx.db, *ctx.playerId, target));
  // Every level of every group is one achievement; a level is achieved once its target is reached.
  std::int64_t allAchievements = 0;
  std::int64_t achieved = 0;
  for (const achievementstore::Group& group : achievementstore::groups()) {
    // The count is read once per group and held against each of its levels: with targets 1, 10 and
    // 50, a count of 12 adds three to the total and two to the achieved.
    const std::int64_t count = achievementstore::countFor(ctx.db, target, group);
    for (const achievementstore::Level& level : group.levels) {
      ++allAchievements;
      if (count >= level.target) ++achieved;
    }
  }
  response.set_all_achievement_number(clampCount(allAchievements));
  response.set_achieved_number(clampCount(achieved));
  // The limit of three counts only books actually added, so a stored id the library no longer
  // knows doesn't use up a place.
  if (ctx.library != nullptr)
    for (const auto id : socialstore::bookShowcase(ctx.db, target))
      if (const LibraryBook* book = ctx.library->find(id); book != nullptr && response.books_size() < 3)
        fillBook(ctx, *book, *response.add_books());
  for (const int id : achievementstore::showcase(ctx.db, target)) {
    // Ownership is tested again on display, so a showcased id the player doesn't own stays hidden.
    // Ids of 0 or less are dropped before that lookup.
    if (id <= 0 || !achievementstore::owns(ctx.db, target, id) || response.top_achievement_size() >= 3) continue;
    auto* shown = response.add_top_achievement();
    shown->set_id(id);
    shown->set_title(achievementName(ctx, id));
  }
  // Negative ids are skipped before the catalogue search; 0 is still looked up, unlike in the
  // achievement showcase above.
  for (const auto id : store::cardShowcase(ctx.db, target))
    if (const proto::CardInfo* card = id >= 0 ? findCard(id) : nullptr; card != nullptr && response.top_card_size() < 3)
      fillCard(ctx, *card, *response.add_top_card());
  return kOk;
}

int followUser(RequestContext& ctx, const proto::CSHomeFollowUser& request, proto::SCHomeFollowUser&) {
  return setFollow(ctx, request, true);
}

int unfollowUser(RequestContext& ctx, const proto::CSHomeFollowUser& request, proto::SCHomeFollowUser&) {
  return setFollow(ctx, request, false);
}

int followerList(RequestContext& ctx, const proto::CSHomeFollowUserList& request,
                 proto::SCHomeFollowUserList& response) {
  return followList(ctx, request, response, true);
}

int followingList(RequestContext& ctx, const proto::CSHomeFollowUserList& request,
                  proto::SCHomeFollowUserList& response) {
  return followList(ctx, request, response, false);
}

int collectAllBook(RequestContext& ctx, const proto::CSCommonRequest&, proto::SCCollectAllBook& response) {
  // Without a library there is nothing to describe the books with, so the reply is an empty list
  // and not an error.
  if (ctx.library == nullptr) return kOk;
  // Going through the library, not the collection, gives the books in library order and leaves out
  // collected ids the library doesn't have.
  for (const auto& book : ctx.library->books())
    if (collectionstore::isCollected(ctx.db, *ctx.playerId, book.id)) fillBook(ctx, book, *response.add_books());
  return kOk;
}

int homeCards(RequestContext& ctx, const proto::CSUserBookCards& request, proto::SCUserBookCards& response) {
  const auto owned = store::ownedCards(ctx.db, *ctx.playerId);
  const int pageSize = std::clamp(request.page_size(), 1, kMaxPageSize);
  // Widened to 64 bits before multiplying, so a huge page number can't overflow an int. With 20
  // cards a page, page 2 starts at index 20, and a page_id below 1 counts as page 1.
  const std::int64_t first = static_cast<std::int64_t>(std::max(request.page_id(), 1) - 1) * pageSize;
  std::int64_t index = 0;
  for (const auto& entry : owned) {
    const proto::CardInfo* card = findCard(entry.cardId);
    if (card == nullptr) continue;
    if (index >= first && index < first + pageSize) fillCard(ctx, *card, *response.add_cards());
    // Counts only cards found in the catalogue, so unknown ones leave no gaps in a page. The loop
    // runs on past the page because next_page needs the full count: page 2 of 20 has a successor
    // only from 41 cards on.
    ++index;
  }
  response.set_next_page(index > first + pageSize);
  return kOk;
}

int setLikeBook(RequestContext& ctx, const proto::CSSetLikeBook& request, proto::SCCommonResponse&) {
  // Counts the raw entries, so four are refused even if some are -1 or repeats.
  if (request.book_id_size() > 3) return fail(ctx, kParamError, "at most three books");
  std::vector<std::int64_t> ids;
  for (const auto id : request.book_id()) {
    // -1 stands for an unfilled place. A request with only these, or with no entries, passes an
    // empty list on and so clears the showcase.
    if (id == -1) continue;
    // The checks all come before the one write below, so a refused request leaves the saved
    // showcase as it was.
    if (!collectionstore::isCollected(ctx.db, *ctx.playerId, id)) {
      return fail(ctx, kParamError, "book not in the player's collection");
    }
    // Keeps the first of any repeats and the order sent, which becomes the display order: 7, -1, 7
    // is saved as just 7.
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  socialstore::setBookShowcase(ctx.db, *ctx.playerId, ids);
  return kOk;
}

}  // namespace server::handlers
