// The short-link service's stand-in: a short link under the application's link domain for a
// long one, and the long link of a short one, as JSON over loopback HTTP. The links are kept in
// the database, so a link shared by one reader opens in another, also after a restart.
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

bool isWebLink(const std::string& link) {
  if (link.empty() || link.size() > kMaxLinkSize) return false;
  if (link.rfind("http://", 0) != 0 && link.rfind("https://", 0) != 0) return false;
  for (const char c : link)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
  return true;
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
  // link a web address; the preview tags are kept with it.
  m_http.Post("/links/v1/shortLinks", [this](const httplib::Request& req, httplib::Response& res) {
    if (faulted(m_faults, "links/v1/shortLinks", res)) return;
    const Json body = Json::parse(req.body, nullptr, false);
    if (!body.is_object()) return replyJson(res, 400, {{"error", "a JSON object is needed"}});
    const std::string longLink = textAt(body, "long_link");
    std::string prefix = textAt(body, "domain_uri_prefix");
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    const std::string domain = linkDomain();
    if (domain.empty() || prefix != domain) return replyJson(res, 400, {{"error", "the link domain is not this application's"}});
    if (!isWebLink(longLink)) return replyJson(res, 400, {{"error", "long_link: an http or https address of up to 2048 bytes"}});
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
