// The test identity provider: the providers' sign-ins, the sign-in with a provider credential,
// ID tokens and their refresh, as JSON over loopback HTTP.
#include "server/IdentityHandlers.h"
#include "server/JsonReplies.h"

#include "BuildSettings.h"
#include "ServerSettings.h"
#include "platform/core/Log.h"
#include "server/Server.h"
#include "server/Store.h"
#include "server/TextLimits.h"

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <cctype>

namespace server {

namespace identity {

namespace {

// Tolerance for a token's issue time; its expiry gets none.
constexpr std::int64_t kClockSkewSeconds = 5 * 60;
// Checked before decoding, so that an oversized token costs no decoding or hashing.
constexpr std::size_t kMaxTokenSize = 8192;

// Base64 with '-' and '_' and no padding, as signed tokens use it. The extra byte in the buffer is
// for the terminating NUL that EVP_EncodeBlock writes. A 32-byte signature takes 4 * 11 = 44
// characters, of which one is '=', so 43 remain.
std::string base64Url(std::string_view bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  while (!out.empty() && out.back() == '=') out.pop_back();
  for (char& c : out) {
    if (c == '+') c = '-';
    else if (c == '/') c = '_';
  }
  return out;
}

// The reverse of base64Url(). It refuses the characters of the ordinary alphabet and explicit
// padding, so input has to be in the URL form.
std::optional<std::string> fromBase64Url(std::string_view text) {
  std::string padded(text);
  for (char& c : padded) {
    if (c == '-') c = '+';
    else if (c == '_') c = '/';
    else if (c == '+' || c == '/' || c == '=') return std::nullopt;
  }
  // One character left over carries 6 bits, less than a byte, so no input encodes to such a
  // length.
  if (padded.size() % 4 == 1) return std::nullopt;
  while (padded.size() % 4 != 0) padded += '=';
  std::string out(padded.size() / 4 * 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(padded.data()), static_cast<int>(padded.size()));
  if (n < 0) return std::nullopt;
  std::size_t size = static_cast<std::size_t>(n);
  // EVP_DecodeBlock counts padding as decoded zero bytes: 43 characters padded to 44 give 33, and
  // the one '=' brings that back to 32.
  for (std::size_t i = padded.size(); i > 0 && padded[i - 1] == '='; --i) --size;
  out.resize(size);
  return out;
}

// Gives the raw digest bytes, 32 for SHA-256, which signToken() encodes as base64 and hmacHex() as
// hex. A failure of the library gives an empty string.
std::string hmacRaw(std::string_view key, std::string_view text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
           text.size(), digest.data(), &length) == nullptr)
    return {};
  return std::string(reinterpret_cast<const char*>(digest.data()), length);
}

}  // namespace

const Settings& settings() {
  // Built once, at the first call, and shared by the threads that ask; the language makes that
  // initialization thread-safe. Later calls return the same values.
  static const Settings values = [] {
    Settings s;
    // The signing keys are the server side's own; the ad network's app key is one the reader
    // also knows (it starts the network with it).
    const Json own = Json::parse(server::generated::kServerSettingsJson, nullptr, false);
    // Parsing with exceptions off gives a discarded value for bad JSON; the is_object() tests
    // below then leave the fields empty.
    const Json shared = Json::parse(platform::generated::kBuildSettingsJson, nullptr, false);
    if (own.is_object()) {
      if (const auto idp = own.find("identityProvider"); idp != own.end() && idp->is_object()) {
        s.issuer = textAt(*idp, "issuer");
        s.audience = textAt(*idp, "audience");
        s.keyId = textAt(*idp, "signingKeyId");
        s.signingKey = textAt(*idp, "signingKey");
      }
      if (const auto ads = own.find("adNetwork"); ads != own.end() && ads->is_object())
        s.adCallbackKey = textAt(*ads, "rewardCallbackKey");
    }
    if (shared.is_object())
      if (const auto ads = shared.find("adNetwork"); ads != shared.end() && ads->is_object())
        s.adAppKey = textAt(*ads, "appKey");
    // A missing key is logged and does not stop the server; verifyToken() refuses tokens as long
    // as the signing key is empty.
    if (s.signingKey.empty()) platform::log::error("the server settings name no identity-provider signing key");
    if (s.adCallbackKey.empty()) platform::log::error("the server settings name no ad-network callback key");
    return s;
  }();
  return values;
}

std::string hmacHex(std::string_view key, std::string_view text) {
  static const char* digits = "0123456789abcdef";
  const std::string raw = hmacRaw(key, text);
  std::string out;
  // Read as unsigned char, so that the shift gives 0 to 15 and not a negative index. The byte 0xAF
  // becomes "af".
  for (unsigned char c : raw) {
    out += digits[c >> 4];
    out += digits[c & 0x0F];
  }
  return out;
}

// CRYPTO_memcmp takes the same time wherever the first difference lies, so timing does not tell
// how much of a guessed signature was right. The sizes must be compared first, because it reads
// a.size() bytes from both.
bool sameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// Builds header.payload.signature, with the HMAC taken over the encoded header and payload. A key
// passed in replaces the configured one, but verifyToken() checks with the configured key and
// refuses such a token if the two differ.
std::string signToken(const std::string& kind, const std::string& subject, const std::string& provider,
                      std::int64_t issuedAt, std::int64_t expiresAt, const std::string& extraJson,
                      std::optional<std::string> key) {
  const Settings& s = settings();
  const Json header{{"alg", "HS256"}, {"typ", "JWT"}, {"kid", s.keyId}};
  Json payload = Json::parse(extraJson, nullptr, false);
  // Extra claims that are not a JSON object are dropped, and the token is made without them.
  if (!payload.is_object()) payload = Json::object();
  // The fixed claims are set after the extra ones, so an extra "sub" or "exp" is overwritten and
  // cannot change whom the token names or how long it lasts.
  payload["iss"] = s.issuer;
  payload["aud"] = s.audience;
  payload["sub"] = subject;
  payload["iat"] = issuedAt;
  payload["exp"] = expiresAt;
  // Keeps kinds of token apart: verifyToken() asks for one kind, so a provider credential does not
  // pass as an ID token although the same key signs both.
  payload["token_use"] = kind;
  payload["sign_in_provider"] = provider;
  const std::string signingInput = base64Url(header.dump()) + "." + base64Url(payload.dump());
  return signingInput + "." + base64Url(hmacRaw(key.value_or(s.signingKey), signingInput));
}

// Checks the signature before it parses any JSON, then the key id, issuer, audience, kind and
// times. On refusal it gives nothing and puts the reason in why, which may be null.
std::optional<IdTokenClaims> verifyToken(std::string_view token, const std::string& kind, std::int64_t now,
                                         std::string* why) {
  const auto refuse = [why](const char* reason) -> std::optional<IdTokenClaims> {
    if (why != nullptr) *why = reason;
    return std::nullopt;
  };
  const Settings& s = settings();
  if (s.signingKey.empty()) return refuse("no signing key is set");
  if (token.empty() || token.size() > kMaxTokenSize) return refuse("no token");
  const std::size_t firstDot = token.find('.');
  // Requires exactly two dots: "a.b" and "a.b.c.d" are both refused. If the first dot is missing,
  // secondDot becomes npos as well.
  const std::size_t secondDot = firstDot == std::string_view::npos ? firstDot : token.find('.', firstDot + 1);
  if (secondDot == std::string_view::npos || token.find('.', secondDot + 1) != std::string_view::npos)
    return refuse("not a signed token");
  // The signature is checked over the text as received; decoding and encoding it again could give
  // different bytes for the same claims.
  const std::string_view signingInput = token.substr(0, secondDot);
  const auto signature = fromBase64Url(token.substr(secondDot + 1));
  if (!signature || !sameText(*signature, hmacRaw(s.signingKey, signingInput))) return refuse("bad signature");
  const auto headerText = fromBase64Url(token.substr(0, firstDot));
  const auto payloadText = fromBase64Url(token.substr(firstDot + 1, secondDot - firstDot - 1));
  if (!headerText || !payloadText) return refuse("not a signed token");
  const Json header = Json::parse(*headerText, nullptr, false);
  const Json payload = Json::parse(*payloadText, nullptr, false);
  if (!header.is_object() || !payload.is_object()) return refuse("not a signed token");
  // The algorithm is fixed and the header merely has to agree with it; the token does not get to
  // choose how it is checked.
  if (textAt(header, "alg") != "HS256" || textAt(header, "kid") != s.keyId) return refuse("unknown signing key");
  if (textAt(payload, "iss") != s.issuer || textAt(payload, "aud") != s.audience) return refuse("not for this reader");
  if (textAt(payload, "token_use") != kind) return refuse("not a token of this kind");
  const auto iat = payload.find("iat");
  const auto exp = payload.find("exp");
  // The types are checked here because get<std::int64_t>() throws on a string.
  if (iat == payload.end() || exp == payload.end() || !iat->is_number_integer() || !exp->is_number_integer())
    return refuse("no validity");
  IdTokenClaims claims{textAt(payload, "sub"), textAt(payload, "sign_in_provider"), iat->get<std::int64_t>(),
                       exp->get<std::int64_t>(), {}, {}};
  claims.name = textAt(payload, "name");
  claims.nonce = textAt(payload, "nonce");
  if (claims.subject.empty()) return refuse("no subject");
  // With now at 1000, an issue time up to 1300 passes, which allows for a signer whose clock runs
  // ahead.
  if (claims.issuedAt > now + kClockSkewSeconds) return refuse("issued in the future");
  // A token is already refused in the second it expires.
  if (claims.expiresAt <= now) return refuse("expired");
  return claims;
}

}  // namespace identity

namespace {

using Json = nlohmann::json;

constexpr std::int64_t kProviderTokenSeconds = 10 * 60;
// A refresh token is good for this long after it was issued, and for one refresh: each use
// revokes it and gives a new one.
constexpr std::int64_t kRefreshTokenSeconds = 30 * 86400;
// Applies when an account is made; for an existing account a shorter password is simply compared
// and found wrong.
constexpr std::size_t kMinPasswordSize = 6;
constexpr std::size_t kMaxPasswordSize = 128;

// "google" -> "google.com"; nothing for another provider.
std::optional<std::string> providerId(const std::string& provider) {
  if (provider == "google" || provider == "apple" || provider == "facebook") return provider + ".com";
  return std::nullopt;
}

// Gives 64 lower-case hex characters. Used for values that are compared or looked up later without
// being kept themselves: refresh tokens, used credentials and nonces.
std::string sha256Hex(std::string_view text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr);
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out += digits[digest[i] >> 4];
    out += digits[digest[i] & 0x0F];
  }
  return out;
}

// An account name a person types: letters, digits and a few marks, 1 to 64 characters.
bool accountNameFits(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  // A colon is not among the characters allowed, so the subject built as provider:account splits
  // in one way. The cast keeps std::isalnum defined for bytes above 127.
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-' || c == '@')) return false;
  return true;
}

}  // namespace

// Creates the tables, then registers three routes that follow one another: authorize gives a
// provider credential, signInWithIdp trades it for an ID token and a refresh token, and token
// renews both. The handlers capture this and share m_db, whose mutex they hold around database
// work.
void Server::addIdentityRoutes() {
  {
    std::lock_guard lock(m_db.mutex());
    Statement(m_db,
              "CREATE TABLE IF NOT EXISTS identity_accounts ("
              " provider_subject TEXT PRIMARY KEY, uid TEXT NOT NULL UNIQUE, display_name TEXT NOT NULL,"
              " photo_url TEXT NOT NULL, provider TEXT NOT NULL, created_at INTEGER NOT NULL,"
              " last_sign_in_at INTEGER NOT NULL)")
        .run();
    // The provider accounts themselves: each has the password its owner set at its first
    // sign-in, as a provider's own sign-in page makes one.
    Statement(m_db,
              "CREATE TABLE IF NOT EXISTS identity_provider_logins ("
              " provider TEXT NOT NULL, account TEXT NOT NULL, salt BLOB NOT NULL, hash BLOB NOT NULL,"
              " iterations INTEGER NOT NULL, created_at INTEGER NOT NULL, PRIMARY KEY (provider, account))")
        .run();
    // Holds the hash of a refresh token and not the token, so the table's content cannot be
    // presented as one.
    Statement(m_db,
              "CREATE TABLE IF NOT EXISTS identity_refresh_tokens ("
              " token_hash TEXT PRIMARY KEY, uid TEXT NOT NULL, issued_at INTEGER NOT NULL)")
        .run();
    // The provider credentials a sign-in took, until they expire: each is taken once.
    Statement(m_db,
              "CREATE TABLE IF NOT EXISTS identity_used_credentials ("
              " token_hash TEXT PRIMARY KEY, expires_at INTEGER NOT NULL)")
        .run();
  }

  // The provider's own sign-in page: the account the person signed in to, as the provider's
  // credential, given only for the account's password (an account not seen before is made with
  // the password given). Google gives an ID and an access token, Facebook an access token, Apple
  // an ID token bound to the app's nonce.
  m_http.Post("/identity/v1/provider/authorize", [this](const httplib::Request& req, httplib::Response& res) {
    // Parsed with exceptions off: malformed input becomes a value that is not an object and gets
    // the 400 below.
    const Json body = Json::parse(req.body, nullptr, false);
    if (!body.is_object()) return replyJson(res, 400, {{"error", "a JSON object is needed"}});
    const std::string provider = textAt(body, "provider");
    const std::string account = textAt(body, "account");
    const std::string password = textAt(body, "password");
    const auto id = providerId(provider);
    if (!id) return replyJson(res, 400, {{"error", "unknown provider"}});
    if (!accountNameFits(account)) return replyJson(res, 400, {{"error", "account: 1 to 64 letters, digits or . _ - @"}});
    if (password.empty()) return replyJson(res, 401, {{"error", "the account's password is needed"}});
    // Checked before the password reaches the hash, which keeps the work for one request bounded.
    if (password.size() > kMaxPasswordSize) return replyJson(res, 400, {{"error", "the password is too long"}});
    // Read once, so that the throttle, the account's creation time and the credential's validity
    // agree on the moment.
    const std::int64_t now = m_clock.nowSeconds();
    const std::string subject = provider + ":" + account;
    // Wrong passwords are counted by provider and account, whichever client sends them, so
    // "google:ann" and "apple:ann" are throttled apart.
    const std::string throttleKey = "identity:" + subject;
    // Asked before the password is hashed, so a blocked account costs no slow hashing.
    if (const auto wait = m_logins.waitFor(throttleKey, throttleKey, now))
      return replyJson(res, 429, {{"error", "too many wrong passwords: try again in " + std::to_string(*wait) + " s"}});
    std::optional<store::PasswordHash> stored;
    {
      // Held for the lookup alone; the slow comparison further down runs without the lock.
      std::lock_guard lock(m_db.mutex());
      Statement query(m_db, "SELECT salt, hash, iterations FROM identity_provider_logins WHERE provider = ? AND account = ?");
      query.bind(provider, account);
      if (query.step()) stored = store::PasswordHash{query.columnBlob(0), query.columnBlob(1), static_cast<int>(query.columnInt(2))};
    }
    if (!stored) {
      if (password.size() < kMinPasswordSize)
        return replyJson(res, 400, {{"error", "a new account's password needs at least " + std::to_string(kMinPasswordSize) + " characters"}});
      // Hashing is slow: outside the database's lock. A second first sign-in of the same name
      // that came in meanwhile is checked against the password the first one set.
      const store::PasswordHash fresh = store::hashPassword(password);
      // Ends with this block, so that passwordMatches() below does not keep other database users
      // waiting.
      std::lock_guard lock(m_db.mutex());
      Statement(m_db,
                "INSERT OR IGNORE INTO identity_provider_logins (provider, account, salt, hash, iterations, created_at)"
                " VALUES (?, ?, ?, ?, ?, ?)")
          .bind(provider, account, fresh.salt, fresh.hash, fresh.iterations, now)
          .run();
      Statement query(m_db, "SELECT salt, hash, iterations FROM identity_provider_logins WHERE provider = ? AND account = ?");
      query.bind(provider, account);
      if (query.step()) stored = store::PasswordHash{query.columnBlob(0), query.columnBlob(1), static_cast<int>(query.columnInt(2))};
    }
    // A new account passes through here too, compared with the row read back. If two first
    // sign-ins raced with different passwords, the one whose insert was ignored fails here.
    if (!stored || !store::passwordMatches(*stored, password)) {
      m_logins.failed(throttleKey, throttleKey, now);
      return replyJson(res, 401, {{"error", "wrong password for this account"}});
    }
    // Reached after a correct password, so earlier failures no longer count against the account.
    m_logins.succeeded(throttleKey);
    // Each credential is a token of its own (its "jti"), so that two sign-ins in one second
    // are two credentials, each taken once.
    Json claims{{"name", textAt(body, "display_name").empty() ? account : limits::cut(textAt(body, "display_name"), limits::kNickName)},
                {"picture", ""},
                {"jti", store::randomHex(16)}};
    const std::string nonce = textAt(body, "nonce");
    // The credential carries the nonce's hash. The later sign-in must bring the nonce itself, so
    // holding the credential alone is not enough where the nonce is checked.
    if (!nonce.empty()) claims["nonce"] = sha256Hex(nonce);
    Json answer{{"provider", provider}};
    if (provider != "facebook")
      answer["id_token"] = identity::signToken("provider_id", subject, *id, now, now + kProviderTokenSeconds, claims.dump());
    if (provider != "apple")
      answer["access_token"] = identity::signToken("provider_access", subject, *id, now, now + kProviderTokenSeconds, claims.dump());
    replyJson(res, 200, answer);
  });

  // The sign-in with a provider credential: the outside account of that provider account
  // (made at its first sign-in), with an ID token and a refresh token.
  m_http.Post("/identity/v1/accounts/signInWithIdp", [this](const httplib::Request& req, httplib::Response& res) {
    const Json body = Json::parse(req.body, nullptr, false);
    if (!body.is_object()) return replyJson(res, 400, {{"error", "a JSON object is needed"}});
    const std::string provider = textAt(body, "provider");
    const auto id = providerId(provider);
    if (!id) return replyJson(res, 400, {{"error", "unknown provider"}});
    const std::int64_t now = m_clock.nowSeconds();
    std::string why;
    std::optional<identity::IdTokenClaims> claims;
    std::string claimsText;
    const std::string idToken = textAt(body, "id_token");
    const std::string accessToken = textAt(body, "access_token");
    // Google's access token is not looked at here; its ID token is the credential, as for Apple.
    const std::string& credential = provider == "facebook" ? accessToken : idToken;
    claims = identity::verifyToken(credential, provider == "facebook" ? "provider_access" : "provider_id", now, &why);
    // The provider signed into the credential must be the one the request names. Otherwise an
    // Apple credential could be sent as a Google one and pass by the nonce check below.
    if (!claims || claims->provider != *id) return replyJson(res, 401, {{"error", "credential refused: " + (claims ? std::string("another provider") : why)}});
    // The name and the Apple nonce travel in the credential's own claims.
    if (provider == "apple") {
      const std::string nonce = textAt(body, "nonce");
      // The request brings the plain nonce and authorize stored its SHA-256, so it is hashed
      // before the comparison.
      if (nonce.empty() || claims->nonce != sha256Hex(nonce))
        return replyJson(res, 401, {{"error", "credential refused: the nonce does not match"}});
    }
    const std::string name = claims->name;
    std::string uid;
    std::int64_t createdAt = now;
    std::string displayName = name;
    {
      std::lock_guard lock(m_db.mutex());
      // The used credential, the account and the refresh token are committed together, so a
      // credential is not recorded as used without the account and refresh token it was traded
      // for.
      Transaction tx(m_db);
      // A credential signs in once: a second sign-in with it (a copy taken on the way) is refused.
      // It is known by its signed part, which no other spelling of its signature changes.
      Statement(m_db, "DELETE FROM identity_used_credentials WHERE expires_at <= ?").bind(now).run();
      // The key is the hash of "header.payload" without the signature. The 43 characters of a
      // signature carry 258 bits for 256, so several spellings can decode to the same bytes and
      // would otherwise count as different credentials. The row can go at its expiry, from which
      // verifyToken() refuses the credential anyway.
      Statement(m_db, "INSERT OR IGNORE INTO identity_used_credentials (token_hash, expires_at) VALUES (?, ?)")
          .bind(sha256Hex(credential.substr(0, credential.rfind('.'))), claims->expiresAt)
          .run();
      // Must directly follow the insert, since the next statement would replace the count. Zero
      // means that the hash was already in the table and the insert was ignored.
      if (m_db.changes() == 0) return replyJson(res, 401, {{"error", "credential refused: it was used before"}});
      // Clears out refresh tokens past their lifetime, with the same boundary that the token route
      // uses to refuse one.
      Statement(m_db, "DELETE FROM identity_refresh_tokens WHERE issued_at <= ?").bind(now - kRefreshTokenSeconds).run();
      Statement query(m_db, "SELECT uid, display_name, created_at FROM identity_accounts WHERE provider_subject = ?");
      query.bind(claims->subject);
      // A returning account keeps its stored name and creation time; the name in the credential
      // counts when the account is made.
      if (query.step()) {
        uid = query.columnText(0);
        displayName = query.columnText(1);
        createdAt = query.columnInt(2);
        Statement(m_db, "UPDATE identity_accounts SET last_sign_in_at = ? WHERE uid = ?").bind(now, uid).run();
      } else {
        // The id is random and not derived from the provider's subject, so it does not show which
        // provider account lies behind it.
        uid = store::randomHex(14);
        Statement(m_db,
                  "INSERT INTO identity_accounts (provider_subject, uid, display_name, photo_url, provider, created_at,"
                  " last_sign_in_at) VALUES (?, ?, ?, '', ?, ?, ?)")
            .bind(claims->subject, uid, name, *id, now, now)
            .run();
      }
      // The plain value leaves in the reply below and is not stored, so it cannot be shown again
      // later.
      const std::string refresh = store::randomHex(32);
      Statement(m_db, "INSERT INTO identity_refresh_tokens (token_hash, uid, issued_at) VALUES (?, ?, ?)")
          .bind(sha256Hex(refresh), uid, now)
          .run();
      // Committed before the reply is written, so the client is not given a refresh token that the
      // database does not hold.
      tx.commit();
      claimsText = Json{{"name", displayName}, {"picture", ""}}.dump();
      replyJson(res, 200,
            {{"uid", uid},
             {"display_name", displayName},
             {"photo_url", ""},
             {"provider", *id},
             {"id_token", identity::signToken("id", uid, *id, now, now + identity::kIdTokenSeconds, claimsText)},
             {"refresh_token", refresh},
             {"created_at", createdAt},
             {"last_sign_in_at", now}});
    }
  });

  // A fresh ID token for a refresh token, with the refresh token that replaces it: the one
  // given is revoked by its use, and one older than its lifetime is refused.
  m_http.Post("/identity/v1/token", [this](const httplib::Request& req, httplib::Response& res) {
    const Json body = Json::parse(req.body, nullptr, false);
    if (!body.is_object()) return replyJson(res, 400, {{"error", "a JSON object is needed"}});
    const std::string refresh = textAt(body, "refresh_token");
    // The size limit is tested before hashing, so a huge value is turned away cheaply.
    if (refresh.empty() || refresh.size() > 256) return replyJson(res, 400, {{"error", "refresh_token is needed"}});
    const std::int64_t now = m_clock.nowSeconds();
    const std::string hash = sha256Hex(refresh);
    // Held to the end of the handler: of two requests with the same refresh token, the second runs
    // after the first has deleted it and gets a 401.
    std::lock_guard lock(m_db.mutex());
    Transaction tx(m_db);
    std::string uid;
    std::string claims;
    std::string provider;
    std::int64_t issuedAt = 0;
    {
      // The join makes a token whose account is missing count as unknown. It also brings the
      // account's present name and provider, so the new ID token is built from stored data and not
      // from the request.
      Statement query(m_db,
                      "SELECT a.uid, a.display_name, a.provider, t.issued_at FROM identity_refresh_tokens t"
                      " JOIN identity_accounts a ON a.uid = t.uid WHERE t.token_hash = ?");
      query.bind(hash);
      if (!query.step()) return replyJson(res, 401, {{"error", "unknown refresh token"}});
      uid = query.columnText(0);
      claims = Json{{"name", query.columnText(1)}, {"picture", ""}}.dump();
      provider = query.columnText(2);
      issuedAt = query.columnInt(3);
    }
    // Deleted before its age is judged, so that an expired token is used up as well.
    Statement(m_db, "DELETE FROM identity_refresh_tokens WHERE token_hash = ?").bind(hash).run();
    if (m_db.changes() != 1) return replyJson(res, 401, {{"error", "unknown refresh token"}});
    if (now - issuedAt >= kRefreshTokenSeconds) {
      // Commits the deletion before refusing. At exactly 30 days, 2592000 seconds after its issue,
      // a token is refused.
      tx.commit();
      return replyJson(res, 401, {{"error", "the refresh token has expired"}});
    }
    const std::string next = store::randomHex(32);
    // Stored with the present time, so the 30 days start again at each refresh and a client that
    // keeps refreshing stays signed in.
    Statement(m_db, "INSERT INTO identity_refresh_tokens (token_hash, uid, issued_at) VALUES (?, ?, ?)")
        .bind(sha256Hex(next), uid, now)
        .run();
    tx.commit();
    replyJson(res, 200,
              {{"id_token", identity::signToken("id", uid, provider, now, now + identity::kIdTokenSeconds, claims)},
               {"refresh_token", next}});
  });
}

}  // namespace server
