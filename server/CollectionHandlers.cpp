// The book collection: the likes of the book cards, kept per player.
#include <algorithm>

#include "server/CollectionStore.h"
#include "server/HandlerReplies.h"
#include "server/Handlers.h"
#include "server/Library.h"

namespace server::handlers {

namespace {

// Shared body of collectBook and uncollectBook, which differ only in the flag. The library check
// comes first, so no row is written for a book id the library doesn't hold. ctx.playerId must be
// set on entry.
int setCollection(RequestContext& ctx, const proto::CSSetUserBookCollection& request,
                  proto::SCSetUserBookCollection& response, bool collected) {
  if (ctx.library == nullptr || ctx.library->find(request.book_id()) == nullptr) {
    return fail(ctx, proto::PARAM_ERROR, "unknown book");
  }
  collectionstore::setCollected(ctx.db, *ctx.playerId, request.book_id(), collected);
  // Counted after the write, so the answer already includes this player's change. The count is
  // 64-bit and the field an int, hence the cap at 2147483647.
  response.set_collection_count(
      static_cast<int>(std::min<std::int64_t>(collectionstore::collectionCount(ctx.db, request.book_id()), 2147483647)));
  return proto::OK;
}

}  // namespace

int collectBook(RequestContext& ctx, const proto::CSSetUserBookCollection& request,
                proto::SCSetUserBookCollection& response) {
  return setCollection(ctx, request, response, true);
}

int uncollectBook(RequestContext& ctx, const proto::CSSetUserBookCollection& request,
                  proto::SCSetUserBookCollection& response) {
  return setCollection(ctx, request, response, false);
}

void fillCollection(RequestContext& ctx, int bookId, proto::SCBookPoint& response) {
  response.set_collection_count(
      static_cast<int>(std::min<std::int64_t>(collectionstore::collectionCount(ctx.db, bookId), 2147483647)));
  // With no player signed in the && stops early: the flag is false and no query runs.
  response.set_is_collection(ctx.playerId && collectionstore::isCollected(ctx.db, *ctx.playerId, bookId));
}

}  // namespace server::handlers
