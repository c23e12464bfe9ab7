// The path table: every path the reader posts to, with its request and response message types,
// whether it needs a signed-in player, and its handler. The one place that lists them.
#pragma once

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common.pb.h"
#include "server/Clock.h"
#include "server/Database.h"
#include "server/Library.h"
#include "server/Packages.h"
#include "server/LoginThrottle.h"
#include "server/RateLimiter.h"
#include "server/Release.h"

namespace server {

// How a path treats the envelope's token (`auth_id`).
enum class Auth {
  None,      // the token is not looked at (the password login names its account itself)
  Optional,  // an empty token is fine; a token the server does not know is refused
  Required,  // a token of a known player is needed
};

struct RequestContext {
  Database& db;
  const proto::DestCommonRequest& common;
  std::optional<std::int64_t> playerId;  // from the token only
  std::int64_t now = 0;                  // server clock, seconds, read once per request
  std::string path;                      // the path as posted, without its leading "/"
  std::string message;                   // optional text for the answer's `common.message`
  const Library* library = nullptr;      // the books on offer; null: none
  std::string assetBase;                 // "http://127.0.0.1:PORT", where this server serves pictures
  std::shared_ptr<const Release> release;  // what the update check reports; null: the defaults
  const Packages* packages = nullptr;      // the story packages on offer; null: none
  LoginThrottle* logins = nullptr;          // failed password logins; null: not limited
  std::string client = {};                  // the client's address, as its connection gives it
  RateLimiter* newAccounts = nullptr;       // accounts opened per client address; null: not limited
};

// The language the reader asks in, from the envelope's `i18n`: "en", "es", ...
std::string_view languageOf(const RequestContext& ctx);
// A text of the library (a shelf's title, a category, a tag) in the language the reader asks in.
const std::string& libraryText(const RequestContext& ctx, const std::string& text);
// A book's tags in the language the reader asks in, joined by ",".
std::string libraryTags(const RequestContext& ctx, const LibraryBook& book);

// Fills the response and gives the result code; a non-zero code rolls the request back and
// answers with an empty response carrying that code.
using Handler = std::function<int(RequestContext&, const google::protobuf::Message&, google::protobuf::Message&)>;

struct Route {
  std::string path;  // without a leading "/"
  bool prefix = false;  // the path is followed by a decimal id
  Auth auth = Auth::Optional;
  const google::protobuf::Descriptor* request = nullptr;
  const google::protobuf::Descriptor* response = nullptr;
  Handler handler;  // none: result 0 with an empty response
  // The handler takes the database lock and its transactions itself, so that slow work outside
  // the database (password hashing) does not hold up every other request.
  bool ownTransaction = false;
};

const std::vector<Route>& routes();
// The route of a posted path (leading "/" characters ignored), or null.
const Route* findRoute(std::string_view path);
std::string normalizePath(std::string_view path);

}  // namespace server
