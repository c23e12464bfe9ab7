/*
 * Shortens long links and resolves short ones by posting JSON to a link service that must be on
 * this machine. Both directions go through post(), which adds the player's token to the body and
 * hands the answer's status and text to a lambda that turns them into a link or an error for the
 * caller's callback. Links to resolve that arrive while there is no token wait in a queue, which
 * poll() sends once a token exists. poll() also drives the request pool, so the owner has to keep
 * calling it.
 */
#include "platform/links/ShortLinkService.h"

#include "BuildSettings.h"
#include "platform/core/Log.h"
#include "platform/net/JsonFields.h"
#include "platform/net/WebRequests.h"
#include "platform/signin/TestIdentityProvider.h"

#include <nlohmann/json.hpp>

namespace platform::links {

namespace {

using Json = nlohmann::json;
constexpr double kTimeoutSeconds = 15.0;

using net::textAt;

// Prefers the service's own error text, then the status, so 503 with a body that is not JSON gives
// "HTTP 503". A status of 0 or below means there was no answer.
std::string errorOf(int status, const std::string& body) {
  // With exceptions turned off, malformed text yields a discarded value that fails is_object()
  // instead of throwing.
  const Json answer = Json::parse(body, nullptr, false);
  const std::string error = answer.is_object() ? textAt(answer, "error") : std::string();
  if (!error.empty()) return error;
  return status > 0 ? "HTTP " + std::to_string(status) : "the link service did not answer";
}

LinkSettings readSettings() {
  LinkSettings settings;
  const Json all = Json::parse(generated::kBuildSettingsJson, nullptr, false);
  if (!all.is_object()) return settings;
  const auto links = all.find("dynamicLinks");
  if (links == all.end() || !links->is_object()) return settings;
  // Trailing slashes are dropped because isShortLink() expects the slash right after the prefix.
  settings.domainUriPrefix = textAt(*links, "domainUriPrefix");
  while (!settings.domainUriPrefix.empty() && settings.domainUriPrefix.back() == '/') settings.domainUriPrefix.pop_back();
  settings.applicationId = textAt(*links, "applicationId");
  settings.appStoreId = textAt(*links, "appStoreId");
  settings.invitePreviewImage = textAt(*links, "invitePreviewImage");
  return settings;
}

}  // namespace

const LinkSettings& buildLinkSettings() {
  // Read on the first call and kept until the program ends, so callers may hold the reference.
  static const LinkSettings settings = readSettings();
  return settings;
}

ShortLinkService::ShortLinkService(std::function<std::string()> address, std::function<std::string()> token)
    : m_address(std::move(address)), m_token(std::move(token)), m_pool(std::make_unique<net::WebRequestPool>(2)) {}

ShortLinkService::~ShortLinkService() = default;

// With a prefix of 20 characters, a link needs the slash at index 20 and at least one character
// after it, so 22 or more. The slash check rejects a longer host name that merely begins with the
// prefix. Without a configured prefix nothing matches.
bool ShortLinkService::isShortLink(const std::string& url) {
  const std::string& prefix = buildLinkSettings().domainUriPrefix;
  return !prefix.empty() && url.size() > prefix.size() + 1 && url.compare(0, prefix.size(), prefix) == 0 &&
         url[prefix.size()] == '/';
}

// Returns false when nothing was sent; done is then never called, and the caller has to report the
// failure itself.
bool ShortLinkService::post(const std::string& path, Json body, std::function<void(int status, const std::string&)> done) {
  const std::string token = m_token ? m_token() : std::string();
  if (token.empty()) {
    log::error("The link service serves signed-in players only.");
    return false;
  }
  body["auth_id"] = token;
  std::string address = m_address ? m_address() : std::string();
  if (!signin::TestIdentityProvider::isLoopback(address)) {
    // The link service's stand-in lives on the local server only.
    log::error("The link service is not on this machine: '" + address + "'.");
    return false;
  }
  // The paths passed in have no leading slash, so exactly one is ensured here.
  if (address.back() != '/') address += '/';
  net::WebRequestOptions options;
  options.contentType = "application/json";
  options.timeoutSeconds = kTimeoutSeconds;
  const std::string sent = body.dump();
  m_pool->post(address + path, std::vector<std::uint8_t>(sent.begin(), sent.end()), options, {},
               [done = std::move(done)](const net::WebResponse& response) {
                 const std::string text(response.body.begin(), response.body.end());
                 // Any success is reported as 200, so the callers have a single value to test.
                 done(response.success ? 200 : static_cast<int>(response.httpStatus), text);
               });
  return true;
}

void ShortLinkService::shorten(const ShortLinkRequest& request, LinkCallback callback) {
  const std::string prefix = request.domainUriPrefix.empty() ? buildLinkSettings().domainUriPrefix : request.domainUriPrefix;
  Json body{{"long_link", request.longLink},
            {"domain_uri_prefix", prefix},
            {"suffix_option", request.unguessable ? "UNGUESSABLE" : "SHORT"},
            {"android_package", request.androidPackage},
            {"ios_bundle_id", request.iosBundleId},
            {"ios_app_store_id", request.iosAppStoreId},
            {"social", {{"title", request.social.title},
                        {"description", request.social.description},
                        {"image_url", request.social.imageUrl}}}};
  if (request.campaign)
    body["analytics"] = {{"source", request.campaign->source},
                         {"medium", request.campaign->medium},
                         {"campaign", request.campaign->campaign}};
  // The callback is copied into the lambda, not moved, because it is still needed below if post()
  // refuses.
  const bool sent = post("links/v1/shortLinks", std::move(body), [callback](int status, const std::string& text) {
    const Json answer = Json::parse(text, nullptr, false);
    const std::string link = answer.is_object() ? textAt(answer, "short_link") : std::string();
    if (status != 200 || link.empty() || !isShortLink(link)) {
      if (callback) callback(std::nullopt, errorOf(status, text));
      return;
    }
    if (callback) callback(link, {});
  });
  // Here the callback runs before shorten() returns. The token is asked for again only to choose
  // the message.
  if (!sent && callback)
    callback(std::nullopt, m_token && !m_token().empty() ? "The link service is not available." : "No player is signed in.");
}

void ShortLinkService::resolve(const std::string& shortLink, LinkCallback callback) {
  if (!m_token || m_token().empty()) {
    // A link the reader was opened with arrives before the player has signed in.
    m_waiting.emplace_back(shortLink, std::move(callback));
    return;
  }
  send(shortLink, std::move(callback));
}

// Shared by resolve() and poll(), which both check for a token first.
void ShortLinkService::send(const std::string& shortLink, LinkCallback callback) {
  const bool sent = post("links/v1/resolve", Json{{"short_link", shortLink}}, [callback](int status, const std::string& text) {
    const Json answer = Json::parse(text, nullptr, false);
    const std::string link = answer.is_object() ? textAt(answer, "link") : std::string();
    if (status != 200 || link.empty()) {
      if (callback) callback(std::nullopt, errorOf(status, text));
      return;
    }
    if (callback) callback(link, {});
  });
  if (!sent && callback) callback(std::nullopt, "The link service is not available.");
}

void ShortLinkService::poll() {
  if (!m_waiting.empty() && m_token && !m_token().empty()) {
    // The queue is moved out before sending, since a refused post() runs its callback at once, and
    // that callback may call resolve() and append to m_waiting during the loop.
    std::vector<std::pair<std::string, LinkCallback>> waiting = std::move(m_waiting);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    m_waiting.clear();
    for (auto& [link, callback] : waiting) send(link, std::move(callback));
  }
  m_pool->poll();
}

// Links still waiting for a token are dropped without their callbacks being called.
void ShortLinkService::cancelAll() {
  m_waiting.clear();
  m_pool->removeAll();
}

}  // namespace platform::links
