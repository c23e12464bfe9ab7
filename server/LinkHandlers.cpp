// The short-link service's stand-in: a short link under the application's link domain for a
// long one, and the long link of a short one, as JSON over loopback HTTP. The links are kept in
// the database, so a link shared by one reader opens in another, also after a restart. Only a
// signed-in player (the body's "auth_id") makes or resolves links, each client address at a
// bounded rate, and only the reader's own deep links and links of the link domain are
// shortened, so that no short link under the application's name leads elsewhere.
#include "server/Server.h"
#include "server/JsonReplies.h"

#include "BuildSettings.h"
#include "platform/core/Log.h"
#include "server/Store.h"
#include "server/TextLimits.h"

#include <nlohmann/json.hpp>
#include <openssl/rand.h>

#include <array>
#include <cctype>
#include <optional>
#include <string_view>

namespace server {

namespace {

constexpr std::size_t kMaxLinkSize = 2048;
constexpr std::size_t kMaxTagSize = 1024;
constexpr std::size_t kUnguessableLength = 17;
constexpr std::size_t kShortLength = 6;

// The link domain of the build settings, without a trailing "/".
std::string linkDomain() {
  const Json all = Json::parse(platform::generated::kBuildSettingsJson, nullptr, false);
  if (!all.is_object() || !all.contains("dynamicLinks") || !all["dynamicLinks"].is_object()) return {};
  std::string prefix = textAt(all["dynamicLinks"], "domainUriPrefix");
  while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
  return prefix;
}

// The reader's deep links (the invitation and the book link) a short link may stand for.
constexpr std::array<std::string_view, 2> kDeepLinks = {"http://dynamic_link/invite", "http://dynamic_link/readbook"};

bool isWebLink(const std::string& link) {
  if (link.empty() || link.size() > kMaxLinkSize) return false;
  if (link.rfind("http://", 0) != 0 && link.rfind("https://", 0) != 0) return false;
  for (const char c : link)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
  return true;
}

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A web address cut into its scheme, its authority (host and port, as written) and the rest
// (path, query, fragment). None for an address with a user part ("name@host"), which names
// a host other than the one it seems to.
struct WebAddress {
  std::string scheme;
  std::string authority;
  std::string rest;
};

std::optional<WebAddress> splitAddress(std::string_view link) {
  const std::size_t colon = link.find("://");
  if (colon == std::string_view::npos) return std::nullopt;
  const std::size_t start = colon + 3;
  const std::size_t end = std::min(link.find_first_of("/?#", start), link.size());
  const std::string_view authority = link.substr(start, end - start);
  if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;
  return WebAddress{lowered(link.substr(0, colon)), lowered(authority), std::string(link.substr(end))};
}

// The link continues the prefix at a boundary: it ends there, or a path, query or fragment follows.
bool continuesAt(std::string_view rest, std::string_view prefix, bool pathMayFollow) {
  if (rest.substr(0, prefix.size()) != prefix) return false;
  if (rest.size() == prefix.size()) return true;
  const char next = rest[prefix.size()];
  return next == '?' || next == '#' || (pathMayFollow && next == '/');
}

// What a short link may stand for: one of the reader's deep links, or an address of the
// application's own link domain.
bool mayBeShortened(const std::string& link, const std::string& domain) {
  // A backslash is a "/" to some readers of addresses and part of the host to others.
  if (!isWebLink(link) || link.find('\\') != std::string::npos) return false;
  for (const std::string_view deep : kDeepLinks)
    if (continuesAt(link, deep, false)) return true;
  const auto own = splitAddress(domain);
  const auto target = splitAddress(link);
  if (!own || !target || target->scheme != own->scheme || target->authority != own->authority) return false;
  return own->rest.empty() || continuesAt(target->rest, own->rest, true);
}

std::string randomSuffix(std::size_t length) {
  static constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string out;
  while (out.size() < length) {
    std::array<unsigned char, 32> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return {};
    for (const unsigned char b : bytes) {
      // 62 * 4 = 248: bytes above it are dropped, so every digit is equally likely.
      if (b < 248 && out.size() < length) out += kDigits[b % kDigits.size()];
    }
  }
  return out;
}

bool isSuffix(std::string_view suffix) {
  if (suffix.empty() || suffix.size() > 64) return false;
  for (const char c : suffix)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// A failure injected for the path by a test: the service answers 503.
bool faulted(Faults& faults, const std::string& path, httplib::Response& res) {
  const std::optional<Fault> fault = faults.take(path);
  if (!fault) return false;
  replyJson(res, fault->kind == Fault::Kind::HttpStatus ? fault->status : 503, {{"error", "the link service is unavailable"}});
  return true;
}

// The player the body's token belongs to; none (and the answer given) when there is none.
std::optional<std::int64_t> signedInPlayer(Database& db, const Json& body, httplib::Response& res) {
  const std::string token = textAt(body, "auth_id");
  if (token.empty() || token.size() > 256) {
    replyJson(res, 401, {{"error", "sign-in needed"}});
    return std::nullopt;
  }
  std::lock_guard lock(db.mutex());
  const auto player = store::playerForToken(db, token);
  if (!player) replyJson(res, 401, {{"error", "unknown token"}});
  return player;
}

// Whether the client may go on; else a 429 with the wait is the answer.
bool withinRate(RateLimiter& limiter, const httplib::Request& req, httplib::Response& res, const char* what) {
  const auto wait = limiter.take(req.remote_addr, steadyNowMs());
  if (!wait) return true;
  const std::string seconds = std::to_string(waitSeconds(*wait));
  replyJson(res, 429, {{"error", std::string("too many ") + what + " from this address: try again in " + seconds + " s"}});
  res.set_header("Retry-After", seconds);
  return false;
}

}  // namespace

void Server::addLinkRoutes() {
  {
    std::lock_guard lock(m_db.mutex());
    Statement(m_db,
              "CREATE TABLE IF NOT EXISTS short_links ("
              " suffix TEXT PRIMARY KEY, long_link TEXT NOT NULL, title TEXT NOT NULL, description TEXT NOT NULL,"
              " image_url TEXT NOT NULL, created_at INTEGER NOT NULL)")
        .run();
  }

  // A short link for a long one. The link domain must be the application's own, and the long
  // link one of the reader's deep links or an address of that domain; the preview tags are kept
  // with it.
  m_http.Post("/links/v1/shortLinks", [this](const httplib::Request& req, httplib::Response& res) {
    if (faulted(m_faults, "links/v1/shortLinks", res)) return;
    const Json body = Json::parse(req.body, nullptr, false);
    if (!body.is_object()) return replyJson(res, 400, {{"error", "a JSON object is needed"}});
    if (!signedInPlayer(m_db, body, res)) return;
    if (!withinRate(m_linksMade, req, res, "short links")) return;
    const std::string longLink = textAt(body, "long_link");
    std::string prefix = textAt(body, "domain_uri_prefix");
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    const std::string domain = linkDomain();
    if (domain.empty() || prefix != domain) return replyJson(res, 400, {{"error", "the link domain is not this application's"}});
    if (!mayBeShortened(longLink, domain))
      return replyJson(res, 400, {{"error", "long_link: one of the reader's links or an address of " + domain + ", of up to 2048 bytes"}});
    std::string title;
    std::string description;
    std::string image;
    if (const auto social = body.find("social"); social != body.end() && social->is_object()) {
      title = limits::cut(textAt(*social, "title"), kMaxTagSize);
      description = limits::cut(textAt(*social, "description"), kMaxTagSize);
      image = limits::cut(textAt(*social, "image_url"), kMaxTagSize);
    }
    const bool unguessable = textAt(body, "suffix_option") != "SHORT";
    const std::int64_t now = m_clock.nowSeconds();
    std::lock_guard lock(m_db.mutex());
    for (int attempt = 0; attempt < 8; ++attempt) {
      const std::string suffix = randomSuffix(unguessable ? kUnguessableLength : kShortLength + static_cast<std::size_t>(attempt));
      if (suffix.empty()) break;
      Statement insert(m_db,
                       "INSERT OR IGNORE INTO short_links (suffix, long_link, title, description, image_url, created_at)"
                       " VALUES (?, ?, ?, ?, ?, ?)");
      insert.bind(suffix, longLink, title, description, image, now).run();
      if (m_db.changes() == 0) continue;
      platform::log::info("short link " + suffix + " made");
      return replyJson(res, 200, {{"short_link", domain + "/" + suffix}});
    }
    replyJson(res, 503, {{"error", "no short link could be made"}});
  });

  // The long link of a short link this service made.
  m_http.Post("/links/v1/resolve", [this](const httplib::Request& req, httplib::Response& res) {
    if (faulted(m_faults, "links/v1/resolve", res)) return;
    const Json body = Json::parse(req.body, nullptr, false);
    if (!body.is_object()) return replyJson(res, 400, {{"error", "a JSON object is needed"}});
    if (!signedInPlayer(m_db, body, res)) return;
    if (!withinRate(m_linksResolved, req, res, "link look-ups")) return;
    const std::string link = textAt(body, "short_link");
    const std::string domain = linkDomain();
    if (domain.empty() || link.size() <= domain.size() + 1 || link.compare(0, domain.size(), domain) != 0 ||
        link[domain.size()] != '/')
      return replyJson(res, 404, {{"error", "not a short link of this application"}});
    std::string suffix = link.substr(domain.size() + 1);
    if (const std::size_t end = suffix.find_first_of("?#"); end != std::string::npos) suffix.resize(end);
    if (!isSuffix(suffix)) return replyJson(res, 404, {{"error", "unknown short link"}});
    std::lock_guard lock(m_db.mutex());
    Statement query(m_db, "SELECT long_link FROM short_links WHERE suffix = ?");
    query.bind(suffix);
    if (!query.step()) return replyJson(res, 404, {{"error", "unknown short link"}});
    replyJson(res, 200, {{"link", query.columnText(0)}});
  });
}

}  // namespace server
