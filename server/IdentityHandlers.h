// The test identity provider of the local server, and the checks the server makes of what it
// and the ad network hand out. It plays the outside sign-in services for the desktop: the
// providers' sign-ins (Google, Apple, Facebook) give a provider credential, the sign-in with that
// credential gives an outside account (its uid) with a signed ID token, and a refresh token gives
// fresh ID tokens. The signing key is a build setting ("identityProvider"), never a constant
// here. The application server checks an ID token before it binds an outside account.
//
//   const auto claims = identity::verifyIdToken(token, now);   // nothing when it is not ours or stale
//   if (claims && claims->subject == f_uid) bind...
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server::identity {

struct Settings {
  std::string issuer;
  std::string audience;
  std::string keyId;
  std::string signingKey;
  std::string adAppKey;
  std::string adCallbackKey;
};
// The build settings' identity-provider and ad-network values.
const Settings& settings();

// How long an ID token is good for after it was issued.
inline constexpr std::int64_t kIdTokenSeconds = 60 * 60;

struct IdTokenClaims {
  std::string subject;   // the outside account's uid
  std::string provider;  // "google.com", "apple.com", "facebook.com"
  std::int64_t issuedAt = 0;
  std::int64_t expiresAt = 0;
  std::string name;   // the account's display name, when the token carries one
  std::string nonce;  // the hashed nonce an Apple credential is bound to
};

// A signed token of this provider (HS256 compact form) for the claims, with the given kind
// ("id", "provider_id", "provider_access"); the key is the settings' unless one is given.
std::string signToken(const std::string& kind, const std::string& subject, const std::string& provider,
                      std::int64_t issuedAt, std::int64_t expiresAt, const std::string& extraJson = "{}",
                      std::optional<std::string> key = std::nullopt);
// The claims of a token of the kind that this provider signed and that is valid at `now`.
std::optional<IdTokenClaims> verifyToken(std::string_view token, const std::string& kind, std::int64_t now,
                                         std::string* why = nullptr);
inline std::optional<IdTokenClaims> verifyIdToken(std::string_view token, std::int64_t now, std::string* why = nullptr) {
  return verifyToken(token, "id", now, why);
}

// Hex HMAC-SHA256 of the text under the key, and a comparison that takes the same time for
// every text of the same length.
std::string hmacHex(std::string_view key, std::string_view text);
bool sameText(std::string_view a, std::string_view b);

}  // namespace server::identity
