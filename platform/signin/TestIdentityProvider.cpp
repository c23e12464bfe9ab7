/*
 * Plays a sign-in against a server on the same machine by posting JSON and turning each answer
 * into a callback. The caller strings the steps together: authorize yields a credential,
 * signInWithIdp trades it for a user, and refreshIdToken trades the user's refresh token for a new
 * pair. All three send through post, which hands the request to a pool, and the answers come out
 * while poll runs that pool, so the owner has to keep calling it. Failures reach the same
 * callbacks as text; a request that can't be sent is reported before the call returns.
 */
#include "platform/signin/TestIdentityProvider.h"

#include "platform/core/Log.h"
#include "platform/net/JsonFields.h"
#include "platform/net/WebRequests.h"

#include <nlohmann/json.hpp>

namespace platform::signin {

namespace {

using Json = nlohmann::json;
constexpr double kTimeoutSeconds = 15.0;

using net::intAt;
using net::textAt;

// Prefers the server's own "error" text and falls back to the status. The parse is told not to
// throw, so a body that is no JSON turns into a discarded value, which is no object: status 502
// with an HTML page gives "HTTP 502".
std::string errorOf(int status, const std::string& body) {
  const Json answer = Json::parse(body, nullptr, false);
  const std::string error = answer.is_object() ? textAt(answer, "error") : std::string();
  return error.empty() ? "HTTP " + std::to_string(status) : error;
}

}  // namespace

TestIdentityProvider::TestIdentityProvider(std::function<std::string()> address)
    : m_address(std::move(address)), m_pool(std::make_unique<net::WebRequestPool>(2)) {}

// Defined here because the header only declares WebRequestPool, and unique_ptr needs the complete
// type to delete it.
TestIdentityProvider::~TestIdentityProvider() = default;

bool TestIdentityProvider::isLoopback(const std::string& address) {
  // Each prefix runs through the ':' or '/' that ends the host, so a longer host name that merely
  // begins with localhost doesn't match. An https address, or a bare host without a closing slash,
  // is refused too.
  for (const char* prefix : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/"})
    if (address.rfind(prefix, 0) == 0) return true;
  return false;
}

// Replaces both values: leaving out the display name clears the one set before.
void TestIdentityProvider::setAccount(std::string account, std::string displayName) {
  m_account = std::move(account);
  m_displayName = std::move(displayName);
}

// Returns false when the address is refused. done is then never called, which is why each caller
// reports that failure itself.
bool TestIdentityProvider::post(const std::string& path, const std::string& body,
                                std::function<void(int status, const std::string&)> done) {
  // Without an address function the address is empty, which the loopback test refuses.
  std::string address = m_address ? m_address() : std::string();
  if (!isLoopback(address)) {
    // The test identity provider lives on the local server only; nothing leaves this machine.
    log::error("The identity provider is not on this machine: '" + address + "'.");
    return false;
  }
  // The paths passed in have no leading slash. back() needs a non-empty string, which the loopback
  // test has already ensured.
  if (address.back() != '/') address += '/';
  net::WebRequestOptions options;
  options.contentType = "application/json";
  options.timeoutSeconds = kTimeoutSeconds;
  m_pool->post(address + path, std::vector<std::uint8_t>(body.begin(), body.end()), options, {},
               [done = std::move(done)](const net::WebResponse& response) {
                 const std::string text(response.body.begin(), response.body.end());
                 // Folds whatever the pool counts as success into 200, the one value the callers
                 // compare with.
                 done(response.success ? 200 : static_cast<int>(response.httpStatus), text);
               });
  return true;
}

void TestIdentityProvider::authorize(const std::string& provider, const std::string& nonce, AuthorizeCallback callback) {
  if (m_answer != ProviderAnswer::Grant) {
    // The person closed the chooser, or the provider failed: nothing is asked of the server.
    const ProviderAnswer answer = m_answer;
    if (callback) callback(answer, {}, answer == ProviderAnswer::Cancel ? "cancelled" : "the provider failed");
    return;
  }
  if (m_page) {
    // The page may answer after this call has returned, so the lambda copies its strings and must
    // test alive before it touches any member through this.
    std::weak_ptr<bool> alive = m_alive;
    m_page(provider, [this, alive, provider, nonce, callback](ProviderAnswer answer, const std::string& account,
                                                             const std::string& password) {
      if (alive.expired()) return;
      if (answer != ProviderAnswer::Grant) {
        if (callback) callback(answer, {}, answer == ProviderAnswer::Cancel ? "cancelled" : "the provider failed");
        return;
      }
      signInAt(provider, account, password, nonce, callback);
    });
    return;
  }
  signInAt(provider, m_account, m_password, nonce, std::move(callback));
}

void TestIdentityProvider::signInAt(const std::string& provider, const std::string& account, const std::string& password,
                                    const std::string& nonce, AuthorizeCallback callback) {
  Json body{{"provider", provider}, {"account", account}, {"password", password}};
  if (!m_displayName.empty()) body["display_name"] = m_displayName;
  if (!nonce.empty()) body["nonce"] = nonce;
  // Captures copies and not this. The nonce in the credential is the one that was sent, not one
  // read from the answer, so signInWithIdp passes on the same value.
  const bool sent = post("identity/v1/provider/authorize", body.dump(), [callback, nonce](int status, const std::string& text) {
    const Json answer = Json::parse(text, nullptr, false);
    if (status != 200 || !answer.is_object()) {
      if (callback) callback(ProviderAnswer::Fail, {}, errorOf(status, text));
      return;
    }
    if (callback) callback(ProviderAnswer::Grant, {textAt(answer, "id_token"), textAt(answer, "access_token"), nonce}, {});
  });
  if (!sent && callback) callback(ProviderAnswer::Fail, {}, "The identity provider is not available.");
}

void TestIdentityProvider::signInWithIdp(const std::string& provider, const ProviderCredential& credential,
                                         UserCallback callback) {
  Json body{{"provider", provider}};
  if (!credential.idToken.empty()) body["id_token"] = credential.idToken;
  if (!credential.accessToken.empty()) body["access_token"] = credential.accessToken;
  if (!credential.nonce.empty()) body["nonce"] = credential.nonce;
  const bool sent = post("identity/v1/accounts/signInWithIdp", body.dump(), [callback](int status, const std::string& text) {
    const Json answer = Json::parse(text, nullptr, false);
    // A 200 answer still fails without a uid or a refresh token; if it carries no error text
    // either, the message is "HTTP 200".
    if (status != 200 || !answer.is_object() || textAt(answer, "uid").empty() || textAt(answer, "refresh_token").empty()) {
      if (callback) callback(std::nullopt, errorOf(status, text));
      return;
    }
    AuthUser user{textAt(answer, "uid"),      textAt(answer, "display_name"), textAt(answer, "photo_url"),
                  textAt(answer, "provider"), textAt(answer, "id_token"),     textAt(answer, "refresh_token"),
                  intAt(answer, "created_at"), intAt(answer, "last_sign_in_at")};
    if (callback) callback(std::move(user), {});
  });
  if (!sent && callback) callback(std::nullopt, "The identity provider is not available.");
}

void TestIdentityProvider::refreshIdToken(const std::string& refreshToken, TokenCallback callback) {
  const bool sent = post("identity/v1/token", Json{{"refresh_token", refreshToken}}.dump(),
                         [callback](int status, const std::string& text) {
                           const Json answer = Json::parse(text, nullptr, false);
                           FreshTokens fresh;
                           if (answer.is_object()) fresh = {textAt(answer, "id_token"), textAt(answer, "refresh_token")};
                           // The new refresh token takes the place of the used one, so an answer
                           // with just one of the two tokens counts as a failure.
                           if (status != 200 || fresh.idToken.empty() || fresh.refreshToken.empty()) {
                             if (callback) callback(std::nullopt, errorOf(status, text));
                             return;
                           }
                           if (callback) callback(std::move(fresh), {});
                         });
  if (!sent && callback) callback(std::nullopt, "The identity provider is not available.");
}

void TestIdentityProvider::poll() { m_pool->poll(); }

void TestIdentityProvider::cancelAll() { m_pool->removeAll(); }

}  // namespace platform::signin
