// How a handler refuses a request and finds the player it works for: a refusal sets the text of
// the answer's `common.message` and gives the result code in one step; the signed-in player is
// read from the token's player id.
//
//   if (request.count() <= 0) return fail(ctx, kParamError, "count must be positive");
//   const auto player = requirePlayer(ctx);
//   if (!player) return kUserError;
//
// A handler that needs the player before anything else takes it as its second argument instead;
// the path table then answers kUserError for it when the player is gone.
#pragma once

#include "server/ResultCodes.h"
#include "server/Routes.h"
#include "server/Store.h"

#include <optional>
#include <string>
#include <utility>

namespace server::handlers {

// Answers with `code`, `message` the text of the answer's `common.message`.
inline int fail(RequestContext& ctx, int code, std::string message) {
  ctx.message = std::move(message);
  return code;
}

// The signed-in player of the request; none when the request carries no player or it is gone.
inline std::optional<store::Player> requirePlayer(RequestContext& ctx) {
  if (!ctx.playerId) return std::nullopt;
  return store::loadPlayer(ctx.db, *ctx.playerId);
}

}  // namespace server::handlers
