// The desktop's stand-in for the outside sign-in services: the providers' own sign-ins (Google,
// Apple, Facebook), the sign-in with a provider's credential and fresh ID tokens, all played by
// the local server's test identity provider over loopback HTTP (JSON). The provider's sign-in
// page asks for the account and its password (a new account is made with the password given);
// the account and password it answers with are a setting of the stand-in, and so is the page's
// answer (granted, cancelled, failed), so that every path of a sign-in can be walked.
//
//   TestIdentityProvider idp([] { return std::string("http://127.0.0.1:8080/"); });
//   idp.setAccount("ann");
//   idp.setPassword("ann's secret");
//   idp.authorize("google", "", [&](ProviderAnswer a, const ProviderCredential& c, const std::string& error) { ... });
//   idp.signInWithIdp("google", c, [&](std::optional<AuthUser> user, const std::string& error) { ... });
//   idp.refreshIdToken(user->refreshToken, [&](std::optional<FreshTokens> fresh, const std::string&) { ... });
//   // fresh->refreshToken replaces user->refreshToken, which the refresh revoked
//   idp.poll();   // once per frame: answers arrive from here
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::net {
class WebRequestPool;
}

namespace platform::signin {

enum class ProviderAnswer { Grant = 0, Cancel = 1, Fail = 2 };

struct ProviderCredential {
  std::string idToken;
  std::string accessToken;
  std::string nonce;  // the raw nonce an Apple credential is bound to
};

struct AuthUser {
  std::string uid;
  std::string displayName;
  std::string photoUrl;
  std::string provider;  // "google.com", ...
  std::string idToken;
  std::string refreshToken;
  std::int64_t createdAt = 0;
  std::int64_t lastSignInAt = 0;
};

// What a refresh gives: a new ID token, and the refresh token that replaces the one used.
struct FreshTokens {
  std::string idToken;
  std::string refreshToken;
};

class TestIdentityProvider {
 public:
  using AuthorizeCallback = std::function<void(ProviderAnswer, const ProviderCredential&, const std::string& error)>;
  using UserCallback = std::function<void(std::optional<AuthUser>, const std::string& error)>;
  using TokenCallback = std::function<void(std::optional<FreshTokens> fresh, const std::string& error)>;

  // address: the server's base address, asked at each call; only loopback addresses are used.
  explicit TestIdentityProvider(std::function<std::string()> address);
  ~TestIdentityProvider();
  TestIdentityProvider(const TestIdentityProvider&) = delete;
  TestIdentityProvider& operator=(const TestIdentityProvider&) = delete;

  // The account picked in the provider's chooser ("ann"; letters, digits and . _ - @).
  void setAccount(std::string account, std::string displayName = {});
  const std::string& account() const { return m_account; }
  // The account's password, as the person types it on the provider's sign-in page.
  void setPassword(std::string password) { m_password = std::move(password); }
  // The provider's sign-in page, shown before each sign-in: it answers with the account and the
  // password the person typed, or that the person cancelled. Without a page the account and
  // password set above answer.
  using PageAnswer = std::function<void(ProviderAnswer, const std::string& account, const std::string& password)>;
  void setSignInPage(std::function<void(const std::string& provider, PageAnswer answer)> page) { m_page = std::move(page); }
  // What the chooser answers next (granted unless set otherwise).
  void setAnswer(ProviderAnswer answer) { m_answer = answer; }

  // The provider's sign-in ("google", "apple", "facebook"); an Apple credential is bound to nonce.
  void authorize(const std::string& provider, const std::string& nonce, AuthorizeCallback callback);
  void signInWithIdp(const std::string& provider, const ProviderCredential& credential, UserCallback callback);
  void refreshIdToken(const std::string& refreshToken, TokenCallback callback);
  void poll();
  // Drops every call in flight; their callbacks never run.
  void cancelAll();

  static bool isLoopback(const std::string& address);

 private:
  bool post(const std::string& path, const std::string& body, std::function<void(int status, const std::string&)> done);
  void signInAt(const std::string& provider, const std::string& account, const std::string& password,
                const std::string& nonce, AuthorizeCallback callback);

  std::function<std::string()> m_address;
  std::string m_account = "reader";
  std::string m_displayName;
  std::string m_password;
  std::function<void(const std::string&, PageAnswer)> m_page;
  // Dropped with the provider: a page that answers later finds it gone.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  ProviderAnswer m_answer = ProviderAnswer::Grant;
  std::unique_ptr<net::WebRequestPool> m_pool;
};

}  // namespace platform::signin
