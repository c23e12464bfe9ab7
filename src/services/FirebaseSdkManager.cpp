/*
 * Signs the player in with an outside account and keeps that session across starts, and also holds
 * push messages, dynamic links and the crash log's user id. Login obtains tokens through the
 * native bridge, exchanges them at the account provider, and ends in OnAuthStateChanged, which
 * stores the login type and tells the listeners; RestoreSession and Logout end there too. Answers
 * that arrive later check a weak pointer to m_Alive before touching the manager. Short links wait
 * until both Init has succeeded and a link service is set. FBUtility, at the end, downloads
 * pictures through one request pool polled by the application's loop.
 */
#include "shell/GameEntry.h"
#include "services/FirebaseSdkManager.h"

#include <algorithm>

#include "helpers/MD5Util.h"
#include "shell/CompositeFormat.h"
#include "shell/NativeBridgeComponent.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/links/ShortLinkService.h"
#include "platform/net/WebRequests.h"
#include "platform/render/Picture.h"
#include "platform/signin/TestIdentityProvider.h"

#include <nlohmann/json.hpp>

#include <random>
#include <stdexcept>
#include <vector>

namespace Quorvel {

namespace {

// Draws 32 times from the random device, keeps the low 8 bits of each draw and hashes the bytes
// with MD5Util. It serves as the device's registration token and as the ID token of a user without
// an account service.
std::string randomToken() {
  std::random_device device;
  std::vector<std::uint8_t> bytes(32);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(device() & 0xFFU);
  return MD5Util::GetMD5(bytes);
}

// Null when there is no application or it has no session. Callers then skip timers and storage, so
// a value set at that time lives in memory alone.
platform::Application* SessionApp() {
  platform::Application* app = GameEntry::Base();
  return app != nullptr && app->hasSession() ? app : nullptr;
}

// A log line from its pattern ("{0}" items) and texts.
std::string LogLine(std::string_view pattern, std::initializer_list<std::string> texts) {
  std::vector<FormatArg> args;
  for (const std::string& text : texts) args.emplace_back(text);
  // A pattern that cannot be formatted is logged as it stands, so the line is not lost.
  return CompositeFormat::Format(pattern, args).value_or(std::string(pattern));
}

// None, like a value outside the enum, gives "None", the same text ResetForTests puts into
// m_SignUpMethod.
const char* KindName(FirebaseLoginType type) {
  switch (type) {
    case FirebaseLoginType::Google: return "Google";
    case FirebaseLoginType::Apple: return "Apple";
    case FirebaseLoginType::Facebook: return "Facebook";
    case FirebaseLoginType::None: break;
  }
  return "None";
}

}  // namespace

// Without a session there is no timer to use and the action runs inside this call, so callers must
// have their own state ready before they pass it on.
void FirebaseSdkManager::OnNextFrame(std::function<void()> action) {
  QV_HOOK(action);
  platform::Application* app = SessionApp();
  if (app == nullptr) {
    action();
    return;
  }
  app->timers().once(nullptr, 0.0, platform::TimeKind::Real, std::move(action));
}

void FirebaseSdkManager::Init(std::function<void(bool)> callback) {
  QV_HOOK(this, callback);
  // A message from before this call is dropped, even when the services are already set up; a
  // launch notification then takes its place.
  m_LastFirebaseMessage.reset();
  // The notification the application was opened from reaches the handlers once they exist.
  if (m_LaunchNotification) {
    m_LastFirebaseMessage = std::make_shared<FirebasePushMessage>(std::move(*m_LaunchNotification));
    m_LaunchNotification.reset();
  }
  // After a successful start a repeated call answers at once, inside the call. After a failed one
  // isFirebaseInit is still false, so the next call goes through the steps again.
  if (m_InitTried && isFirebaseInit) {
    if (callback) callback(true);
    return;
  }
  m_InitTried = true;
  if (!m_DependenciesAvailable) {
    platform::log::error(LogLine("Firebase Could not resolve all Firebase dependencies: {0}", {"unavailable"}));
    OnNextFrame([callback] {
      if (callback) callback(false);
    });
    return;
  }
  // Set before the steps below, because ResolveWaitingLinks and ResolveShortLink hold links back
  // while it is false.
  isFirebaseInit = true;
  platform::log::debug("Firebase resolve all Firebase dependencies");
  // The messaging service hands out the device's registration token once; it is kept.
  if (MessagingToken().empty()) OnTokenReceived(randomToken());
  ResolveWaitingLinks();
  // The account service brings back the account signed in at the last start by itself.
  RestoreSession();
  // Queued after RestoreSession, so a restored user is already in m_User, and the listeners have
  // already heard of it, when the callback gets true.
  OnNextFrame([callback] {
    if (callback) callback(true);
  });
}

std::optional<FirebaseUser> FirebaseSdkManager::GetCurrentAuth() const {
  QV_HOOK(this);
  return m_User;
}

bool FirebaseSdkManager::IsFirebaseLogin() const {
  QV_HOOK(this);
  return m_User.has_value();
}

// The type is read from the key values on first need, which is how a restored session knows its
// provider. A stored number outside 0 to 3, such as 7, is ignored and the answer stays None.
FirebaseLoginType FirebaseSdkManager::LoginType() {
  QV_HOOK(this);
  if (m_FirebaseLoginType == FirebaseLoginType::None) {
    if (platform::Application* app = SessionApp()) {
      const int stored = app->keyValues().getInt(LoginTypeKey, 0);
      if (stored >= 0 && stored <= 3) m_FirebaseLoginType = static_cast<FirebaseLoginType>(stored);
    }
  }
  return m_FirebaseLoginType;
}

// Answers with an ID token, or with an empty text when nobody is signed in or the refresh fails.
// With nobody signed in the callback runs inside this call.
void FirebaseSdkManager::GetUserTokenAsync(std::function<void(const std::string&)> callback) {
  QV_HOOK(this, callback);
  if (!m_User) {
    if (callback) callback(std::string());
    return;
  }
  if (m_Provider == nullptr || m_RefreshToken.empty()) {
    // A user a test signed in directly has no account service behind it.
    const std::string token = randomToken();
    OnNextFrame([callback, token] {
      if (callback) callback(token);
    });
    return;
  }
  // A fresh token each time (a forced refresh); every failure answers "". Called back once.
  // The refresh revokes the refresh token it uses and gives the next one, so one refresh runs
  // at a time: a caller that asks meanwhile waits for its answer.
  m_TokenWaiters.push_back(std::move(callback));
  // The first caller makes the size 1 and starts the refresh. If two more ask before the answer,
  // they see 2 and 3 and return here, and the one answer then serves all three.
  if (m_TokenWaiters.size() > 1) return;
  std::weak_ptr<bool> alive = m_Alive;
  // The token is copied so that the answer can be matched to the session that asked. A sign-out or
  // a new sign-in changes m_RefreshToken, and the late answer then leaves the newer state alone.
  const std::string used = m_RefreshToken;
  m_Provider->refreshIdToken(used, [this, alive, used](std::optional<platform::signin::FreshTokens> fresh,
                                                      const std::string& error) {
    if (alive.expired()) return;
    if (!fresh) platform::log::warning("The ID token could not be refreshed: " + error);
    // The next refresh token is kept at once (unless the user signed out meanwhile).
    if (fresh && m_User && m_RefreshToken == used) {
      m_RefreshToken = fresh->refreshToken;
      // Writes the replacement to the protected store as well, since the used refresh token is
      // revoked and would not bring the session back at the next start.
      SaveSession();
    }
    // The list is emptied before the callbacks run: one that asks for a token again finds size 0
    // and starts a refresh of its own, and the loop does not walk a list that is growing.
    std::vector<std::function<void(const std::string&)>> waiters = std::move(m_TokenWaiters);
    m_TokenWaiters.clear();
    const std::string token = fresh ? fresh->idToken : std::string();
    for (const auto& waiter : waiters)
      if (waiter) waiter(token);
  });
}

// Read from the key values until a token is found, then served from memory. An empty answer makes
// Init create and store one.
std::string FirebaseSdkManager::MessagingToken() {
  QV_HOOK(this);
  if (m_MessagingToken.empty())
    if (platform::Application* app = SessionApp()) m_MessagingToken = app->keyValues().getString(m_firebaseMessageSaveKey);
  return m_MessagingToken;
}

void FirebaseSdkManager::SetMessagingToken(const std::string& token) {
  QV_HOOK(this, token);
  m_MessagingToken = token;
  if (platform::Application* app = SessionApp()) {
    app->keyValues().setString(m_firebaseMessageSaveKey, token);
    // Saved at once, so that the next start finds the same token and Init does not create another.
    app->keyValues().save();
  }
}

void FirebaseSdkManager::OnTokenReceived(const std::string& token) {
  QV_HOOK(this, token);
  // The token is the device's push address: logged by its length only.
  platform::log::info("Firebase Received Registration Token (" + std::to_string(token.size()) + " characters)");
  SetMessagingToken(token);
}

void FirebaseSdkManager::SetCrashUID(const std::string& uid) {
  QV_HOOK(this, uid);
  // Before a successful Init the id is dropped, not remembered, so it has to be set after that.
  if (!isFirebaseInit) return;
  m_CrashUID = uid;
  if (platform::Application* app = GameEntry::Base()) app->crashLog().setUserId(uid);
}

void FirebaseSdkManager::CrashLogException(const std::string& message) {
  QV_HOOK(this, message);
  platform::Application* app = GameEntry::Base();
  if (app != nullptr) {
    // The crash log needs an application but no session; without an application the message still
    // reaches the ordinary log.
    app->crashLog().recordException(message);
  } else {
    platform::log::error("Exception: " + message);
  }
}

// Puts the user in place without telling the listeners or storing anything. The empty refresh
// token sends GetUserTokenAsync to its random-token branch.
void FirebaseSdkManager::SignInForTests(FirebaseUser user, FirebaseLoginType type) {
  QV_HOOK(this, user, type);
  m_User = std::move(user);
  m_RefreshToken.clear();
  m_FirebaseLoginType = type;
}

// The answer stays in force for each later Login until it is replaced or ResetForTests clears it,
// and Login then uses neither the bridge nor the provider.
void FirebaseSdkManager::SetLoginAnswerForTests(LoginResultType result, std::optional<FirebaseUser> user) {
  QV_HOOK(this, result, user);
  m_TestLoginResult = result;
  m_TestLoginUser = std::move(user);
}

void FirebaseSdkManager::StoreLoginType(FirebaseLoginType type) {
  QV_HOOK(this, type);
  m_FirebaseLoginType = type;
  if (platform::Application* app = SessionApp()) {
    app->keyValues().setInt(LoginTypeKey, static_cast<int>(type));
    app->keyValues().save();
  }
}

// Makes the protected store match memory: with a user and a refresh token the session is written,
// otherwise the kept entry is removed. The refresh token must therefore be set before this is
// called.
void FirebaseSdkManager::SaveSession() const {
  QV_HOOK(this);
  platform::Application* app = SessionApp();
  if (app == nullptr) return;
  if (!m_User || m_RefreshToken.empty()) {
    app->protectedStore().remove(AuthSessionKey);
    return;
  }
  const nlohmann::json session{{"uid", m_User->UserId},
                               {"display_name", m_User->DisplayName},
                               {"photo_url", m_User->PhotoUrl},
                               {"refresh_token", m_RefreshToken}};
  app->protectedStore().set(AuthSessionKey, session.dump());
}

// Does nothing when a user is already present, so a repeated start cannot replace a newer sign-in
// with the stored one.
void FirebaseSdkManager::RestoreSession() {
  QV_HOOK(this);
  platform::Application* app = SessionApp();
  if (app == nullptr || m_User) return;
  const std::optional<std::string> text = app->protectedStore().get(AuthSessionKey);
  if (!text) return;
  // Parsing without exceptions turns broken text into a discarded value, which is not an object,
  // so damaged data ends in the removal below and not in a throw.
  const nlohmann::json session = nlohmann::json::parse(*text, nullptr, false);
  // A missing field and one that is not a string both read as empty. The uid and the refresh token
  // are required; the name and the photo may be empty.
  const auto field = [&](const char* name) {
    const auto it = session.is_object() ? session.find(name) : session.end();
    return session.is_object() && it != session.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  if (field("uid").empty() || field("refresh_token").empty()) {
    platform::log::error("The kept outside account is unreadable; it is dropped.");
    app->protectedStore().remove(AuthSessionKey);
    return;
  }
  // The two timestamps are not part of the kept session, so a restored user has 0 for both.
  m_User = FirebaseUser{field("display_name"), field("photo_url"), field("uid"), 0, 0};
  m_RefreshToken = field("refresh_token");
  // No login is under way here, so the current type is normally None and the login type stored at
  // the original sign-in is left as it was.
  OnAuthStateChanged();
}

// Starts a sign-in and returns before it is complete; the result arrives through the callback, the
// user through OnFirebaseAuthStateChange. A type other than the three providers throws before any
// state changes.
void FirebaseSdkManager::Login(FirebaseLoginType type, std::function<void(LoginResultType)> callback) {
  QV_HOOK(this, type, callback);
  if (type != FirebaseLoginType::Google && type != FirebaseLoginType::Apple && type != FirebaseLoginType::Facebook)
    throw std::out_of_range("type");
  // There is room for one callback: a Login begun while another is under way replaces the earlier
  // callback, which is then not called.
  onLoginSuccessCall = std::move(callback);
  m_CurrentFirebaseLoginType = type;
  if (m_TestLoginResult) {
    // Both parts are copied now, so a change to the test answer before the next frame does not
    // affect this login.
    const LoginResultType result = *m_TestLoginResult;
    const std::optional<FirebaseUser> user = m_TestLoginUser;
    OnNextFrame([this, result, user] {
      OnLoginOver(result);
      if (result == LoginResultType::Success && user) {
        m_User = user;
        m_RefreshToken.clear();
        OnAuthStateChanged();
      }
    });
    return;
  }
  NativeBridgeComponent* bridge = GameEntry::NativeBridge();
  // Both are needed: the bridge gets the tokens and the provider turns them into a user.
  // SignInWithCredential relies on this check and uses m_Provider directly.
  if (bridge == nullptr || m_Provider == nullptr) {
    platform::log::warning("FireBaseAuth Error :no outside account provider to sign in with.");
    OnNextFrame([this] { OnLoginOver(LoginResultType::Faulted); });
    return;
  }
  // The lambdas hold a weak pointer, so an answer that comes after ResetForTests or the manager's
  // end returns before it reads a member.
  std::weak_ptr<bool> alive = m_Alive;
  switch (type) {
    case FirebaseLoginType::Google:
      // The desktop is not Android: the other platforms' client id, and the tokens in their order.
      bridge->GetGoogleAuthToken(
          [this, alive](bool success, const std::string& first, const std::string& second) {
            if (alive.expired()) return;
            if (!success) {
              OnLoginOver(LoginResultType::Faulted);
              platform::log::error("FireBaseAuth Error :" + second);
              CrashLogException("FireBaseAuth Error :" + second);
              return;
            }
            // On success the first text is the access token and the second the ID token; on
            // failure, as above, the second carries the error.
            platform::signin::ProviderCredential credential;
            credential.idToken = second;
            credential.accessToken = first;
            SignInWithCredential("google", credential, false);
          },
          std::string(m_FireBaseIosClickId));
      break;
    case FirebaseLoginType::Facebook:
      bridge->GetFacebookAuthToken([this, alive](bool success, const std::string& tokenOrError) {
        if (alive.expired()) return;
        if (!success) {
          OnLoginOver(LoginResultType::Faulted);
          platform::log::error("FireBaseAuth Error :" + tokenOrError);
          return;
        }
        platform::signin::ProviderCredential credential;
        // Facebook gives a single text, the access token on success and the error otherwise, so
        // the ID token stays unset.
        credential.accessToken = tokenOrError;
        SignInWithCredential("facebook", credential, false);
      });
      break;
    case FirebaseLoginType::Apple:
      bridge->GetAppleAuthTokenId([this, alive](int code, const std::string& rawNonce, const std::string& idToken) {
        if (alive.expired()) return;
        // Code 4 is told apart so that the caller can report an unsuitable system version. Code 1
        // goes on to the sign-in, and the remaining codes count as a plain failure.
        if (code == 4) {
          OnLoginOver(LoginResultType::OSVersionError);
          return;
        }
        if (code != 1) {
          OnLoginOver(LoginResultType::Faulted);
          return;
        }
        platform::signin::ProviderCredential credential;
        credential.idToken = idToken;
        // The raw nonce travels with the ID token, so that the account service can match it to the
        // one the token was issued for.
        credential.nonce = rawNonce;
        SignInWithCredential("apple", credential, true);
      });
      break;
    case FirebaseLoginType::None:
      break;
  }
}

// Last step of the three provider paths: exchanges the credential for a user and reports the
// result. On failure m_User and the stored session stay as they were.
void FirebaseSdkManager::SignInWithCredential(const std::string& provider,
                                              const platform::signin::ProviderCredential& credential,
                                              bool reportTimeOut) {
  QV_HOOK(this, provider, reportTimeOut);
  std::weak_ptr<bool> alive = m_Alive;
  m_Provider->signInWithIdp(provider, credential, [this, alive, reportTimeOut](std::optional<platform::signin::AuthUser> user,
                                                                             const std::string& error) {
    if (alive.expired()) return;
    if (!user) {
      OnLoginOver(LoginResultType::Faulted);
      const std::string line = LogLine("SignInWithCredentialAsync encountered an error: {0}", {error});
      CrashLogException(line);
      platform::log::error(line);
    } else {
      // The callback runs before m_User is set, so code that needs the new user should listen to
      // OnFirebaseAuthStateChange. A success leaves m_CurrentFirebaseLoginType in place, because
      // OnAuthStateChanged below has yet to store it.
      OnLoginOver(LoginResultType::Success);
      // The new user arrives through the account service's state change.
      m_User = FirebaseUser{user->displayName, user->photoUrl, user->uid, user->createdAt, user->lastSignInAt};
      m_RefreshToken = user->refreshToken;
      SaveSession();
      OnAuthStateChanged();
    }
    // The Apple steps end with a time-out report, which reaches a callback still registered only.
    if (reportTimeOut) OnLoginOver(LoginResultType::TimeOut);
  });
}

// Reports a result to the waiting callback once and forgets it. For an Apple sign-in the first
// report uses the callback up, so the closing time-out normally finds none and has no effect.
void FirebaseSdkManager::OnLoginOver(LoginResultType result) {
  QV_HOOK(this, result);
  // Taken out before the call, so that a callback which starts another Login can register a new
  // one without it being cleared here. The explicit null is needed because a moved-from function
  // has an unspecified state.
  std::function<void(LoginResultType)> callback = std::move(onLoginSuccessCall);
  onLoginSuccessCall = nullptr;
  if (result != LoginResultType::Success && callback) m_CurrentFirebaseLoginType = FirebaseLoginType::None;
  if (callback) callback(result);
}

platform::Ref<OnFirebaseLoginEventArgs> OnFirebaseLoginEventArgs::Create(bool isFirstLogin, const Quorvel::FirebaseUser& user) {
  // A pooled event is a move-only handle, which the patch hook cannot pass: no hook here.
  platform::Ref<OnFirebaseLoginEventArgs> args = platform::ReferencePool::acquire<OnFirebaseLoginEventArgs>();
  // An object from the pool may have been used before, so both fields are written on each
  // creation.
  args->IsFirstLogin = isFirstLogin;
  args->FirebaseUser = user;
  return args;
}

platform::Ref<OnFirebaseLogoutEventArgs> OnFirebaseLogoutEventArgs::Create() {
  // A pooled event is a move-only handle, which the patch hook cannot pass: no hook here.
  return platform::ReferencePool::acquire<OnFirebaseLogoutEventArgs>();
}

// Tells the listeners of a sign-in or a sign-out, decided by whether m_User is set, so callers
// must change m_User first. The login type is stored before the signal, and a listener that asks
// LoginType() gets the new value.
void FirebaseSdkManager::OnAuthStateChanged() {
  QV_HOOK(this);
  if (!m_User) {
    StoreLoginType(FirebaseLoginType::None);
    m_CurrentFirebaseLoginType = FirebaseLoginType::None;
    OnFirebaseAuthStateChange.invoke(false);
    platform::log::info("OnUserLoginOut");
    return;
  }
  platform::log::info(LogLine("User signed in successfully: {0} ({1})", {m_User->DisplayName, m_User->UserId}) +
                      " created " + std::to_string(m_User->CreationTimestamp) + " last signed in " +
                      std::to_string(m_User->LastSignInTimestamp));
  // None means the user came from the kept session. A player who signed in with Google and starts
  // again thus keeps Google in the store, while m_SignUpMethod becomes "None" for this run.
  const FirebaseLoginType kind = m_CurrentFirebaseLoginType;
  if (kind != FirebaseLoginType::None) StoreLoginType(kind);
  // Cleared before the listeners run, so that a Login started by one of them keeps the type it
  // sets.
  m_CurrentFirebaseLoginType = FirebaseLoginType::None;
  OnFirebaseAuthStateChange.invoke(true);
  m_SignUpMethod = KindName(kind);
  platform::log::info("Firebase Set user properties.");
}

void FirebaseSdkManager::Logout() {
  QV_HOOK(this);
  // With nobody signed in there is no change to announce, so a second Logout raises no signal.
  if (!m_User) return;
  // The type must be asked for here, because OnAuthStateChanged resets it to None. Facebook also
  // has a native session of its own to end.
  if (LoginType() == FirebaseLoginType::Facebook)
    if (NativeBridgeComponent* bridge = GameEntry::NativeBridge()) bridge->FaceBookLogOut();
  m_User.reset();
  // This also marks a token refresh still on its way as outdated, so its answer cannot write the
  // removed session back.
  m_RefreshToken.clear();
  if (platform::Application* app = SessionApp()) app->protectedStore().remove(AuthSessionKey);
  OnAuthStateChanged();
}

// Keeps the notification for the next Init, which moves it into m_LastFirebaseMessage, so it has
// to arrive before that call.
void FirebaseSdkManager::SetLaunchNotification(FirebasePushMessage message) {
  QV_HOOK(this, message);
  message.NotificationOpened = true;
  m_LaunchNotification = std::move(message);
}

void FirebaseSdkManager::OnMessageReceived(FirebasePushMessage message) {
  QV_HOOK(this, message);
  const auto from = message.Data.find("from");
  platform::log::info(LogLine("Firebase Received a new message from:{0}  isOpened:{1}",
                              {from != message.Data.end() ? from->second : std::string(),
                               message.NotificationOpened ? "True" : "False"}));
  // Just the newest message is kept. A new object is made each time, so a holder of the earlier
  // pointer keeps its message unchanged.
  m_LastFirebaseMessage = std::make_shared<FirebasePushMessage>(std::move(message));
}

void FirebaseSdkManager::OnDynamicLinkReceived(const std::string& url) {
  QV_HOOK(this, url);
  if (url.empty()) return;
  // A short link reaches the application as the long link it stands for, once the link service
  // has resolved it.
  if (platform::links::ShortLinkService::isShortLink(url)) {
    ResolveShortLink(url);
    return;
  }
  KeepDynamicLink(url);
}

void FirebaseSdkManager::ResolveShortLink(const std::string& url) {
  QV_HOOK(this, url);
  // Links reach the application once the services are wired (as the link handler is installed
  // by the initialisation) and a link service is there.
  if (m_LinkService == nullptr || !isFirebaseInit) {
    m_UnresolvedLinks.push_back(url);
    return;
  }
  std::weak_ptr<bool> alive = m_Alive;
  m_LinkService->resolve(url, [this, alive, url](std::optional<std::string> link, const std::string& error) {
    if (alive.expired()) return;
    if (!link) {
      platform::log::error("The dynamic link " + url + " could not be resolved: " + error);
      return;
    }
    KeepDynamicLink(*link);
  });
}

void FirebaseSdkManager::KeepDynamicLink(const std::string& url) {
  QV_HOOK(this, url);
  platform::log::info(LogLine("Received dynamic link {0}", {url}));
  // The same link is taken the first two times it arrives in a run, and ignored from the third on.
  const auto counted = m_DynamicLinkUrlTimeCache.find(url);
  if (counted != m_DynamicLinkUrlTimeCache.end()) {
    // The first arrival stores 1, the second finds 1 and raises it to 2, the third finds 2 and
    // stops here.
    if (counted->second > 1) return;
    ++counted->second;
  } else {
    m_DynamicLinkUrlTimeCache.emplace(url, 1);
  }
  // A link still waiting to be collected is not listed twice, although its second arrival has been
  // counted above.
  if (std::find(m_DynamicLinkUrlCache.begin(), m_DynamicLinkUrlCache.end(), url) != m_DynamicLinkUrlCache.end()) return;
  m_DynamicLinkUrlCache.push_back(url);
}

// The service is not owned and must outlive its use here. With null, short links go back to
// waiting and CreateDinamicLink answers with an empty text.
void FirebaseSdkManager::SetLinkService(platform::links::ShortLinkService* service) {
  QV_HOOK(this, service);
  m_LinkService = service;
  ResolveWaitingLinks();
}

void FirebaseSdkManager::ResolveWaitingLinks() {
  QV_HOOK(this);
  if (m_LinkService == nullptr || !isFirebaseInit) return;
  // Moved out first, because ResolveShortLink may append to the same member while the loop runs.
  std::vector<std::string> waiting = std::move(m_UnresolvedLinks);
  m_UnresolvedLinks.clear();
  for (const std::string& url : waiting) ResolveShortLink(url);
}

// Asks the link service for a short link and hands it to the callback; an empty text stands for
// failure. After ResetForTests an outstanding answer is dropped and the callback is not called.
void FirebaseSdkManager::CreateDinamicLink(const std::string& baseLink, const SocialMetaTagParameters& socialMetaTagParameters,
                                           std::function<void(const std::string&)> onGetCallback,
                                           const std::optional<GoogleAnalyticsParameters>& googleAnalyticsParameters) {
  QV_HOOK(this, baseLink, socialMetaTagParameters, onGetCallback, googleAnalyticsParameters);
  const platform::links::LinkSettings& settings = platform::links::buildLinkSettings();
  platform::links::ShortLinkRequest request;
  request.longLink = baseLink;
  request.domainUriPrefix = settings.domainUriPrefix;
  // The Android package and the iOS bundle share one id from the build's link settings.
  request.androidPackage = settings.applicationId;
  request.iosBundleId = settings.applicationId;
  request.iosAppStoreId = settings.appStoreId;
  request.social = {socialMetaTagParameters.Title, socialMetaTagParameters.Description, socialMetaTagParameters.ImageUrl};
  if (googleAnalyticsParameters)
    request.campaign = platform::links::CampaignTags{googleAnalyticsParameters->Source, googleAnalyticsParameters->Medium,
                                                     googleAnalyticsParameters->Campaign};
  request.unguessable = true;
  if (m_LinkService == nullptr) {
    platform::log::error("GetShortLinkAsync encountered an error: the link service is not available");
    OnNextFrame([onGetCallback] {
      if (onGetCallback) onGetCallback(std::string());
    });
    return;
  }
  std::weak_ptr<bool> alive = m_Alive;
  m_LinkService->shorten(request, [alive, onGetCallback](std::optional<std::string> link, const std::string& error) {
    if (alive.expired()) return;
    if (!link) {
      platform::log::error("GetShortLinkAsync encountered an error: " + error);
      if (onGetCallback) onGetCallback(std::string());
      return;
    }
    platform::log::info(LogLine("Generated short link {0}", {*link}));
    if (onGetCallback) onGetCallback(*link);
  });
}

// Hands out the oldest waiting link that starts with the prefix and removes it, so a repeated call
// gives the next match and finally an empty text.
std::string FirebaseSdkManager::GetReceivedDinamicLink(std::string_view prefix) {
  QV_HOOK(this, prefix);
  for (auto it = m_DynamicLinkUrlCache.begin(); it != m_DynamicLinkUrlCache.end(); ++it) {
    if (it->starts_with(prefix)) {
      // The text is moved out before the erase, which destroys the element and makes the iterator
      // invalid.
      std::string url = std::move(*it);
      m_DynamicLinkUrlCache.erase(it);
      return url;
    }
  }
  return {};
}

// Resets the state in memory. The provider, the link service and the stored values remain, so
// MessagingToken() can read the saved token again afterwards.
void FirebaseSdkManager::ResetForTests() {
  QV_HOOK(this);
  // A signal keeps its listeners through an assignment: they are dropped here.
  OnFirebaseAuthStateChange.clear();
  isFirebaseInit = false;
  m_InitTried = false;
  m_DependenciesAvailable = true;
  m_User.reset();
  m_FirebaseLoginType = FirebaseLoginType::None;
  m_CurrentFirebaseLoginType = FirebaseLoginType::None;
  onLoginSuccessCall = nullptr;
  m_TestLoginResult.reset();
  m_TestLoginUser.reset();
  m_RefreshToken.clear();
  m_TokenWaiters.clear();
  m_SignUpMethod = "None";
  // Answers still on their way belong to the state that was dropped.
  *m_Alive = false;
  // Replacing the pointer is what makes the old weak pointers expire; the waiting lambdas test for
  // that, not for the value. Later requests take the new one.
  m_Alive = std::make_shared<bool>(true);
  m_MessagingToken.clear();
  m_LaunchNotification.reset();
  m_CrashUID.clear();
  m_DynamicLinkUrlCache.clear();
  m_DynamicLinkUrlTimeCache.clear();
  m_LastFirebaseMessage.reset();
  m_UnresolvedLinks.clear();
}

// ---- FBUtility ----

namespace {

// The pool is made at the first download and outlives sessions; pollingApp is the application
// whose loop polls it, or null when none does.
struct PictureFetches {
  std::unique_ptr<platform::net::WebRequestPool> pool;
  platform::Application* pollingApp = nullptr;
};

PictureFetches& Fetches() {
  static PictureFetches fetches;
  return fetches;
}

}  // namespace

// Pictures by id. GetTexture looks here first but does not add its downloads; whoever wants one
// kept stores it through the returned reference.
std::map<std::string, platform::scene::TextureRef>& FBUtility::Textures() {
  QV_HOOK();
  static std::map<std::string, platform::scene::TextureRef> textures;
  return textures;
}

std::size_t FBUtility::PendingCount() {
  QV_HOOK();
  const PictureFetches& f = Fetches();
  // Before the first download there is no pool, and the count is 0.
  return f.pool ? f.pool->waitingCount() + f.pool->runningCount() : 0;
}

// A picture already in the map is handed over inside this call, a downloaded one on a later poll.
// On failure the reason is logged and the callback is not called, so a caller must not wait for
// it.
void FBUtility::GetTexture(const std::string& id, const std::string& url, TextureCallback callback) {
  QV_HOOK(id, url, callback);
  if (const auto it = Textures().find(id); it != Textures().end()) {
    if (callback) callback(it->second);
    return;
  }
  PictureFetches& f = Fetches();
  platform::Application* app = platform::Application::current();
  if (app == nullptr || !app->hasSession()) {
    platform::log::error("FBUtility GetTexture: no session to fetch " + url);
    return;
  }
  if (!f.pool) f.pool = std::make_unique<platform::net::WebRequestPool>(2);
  // Registers once per application: without this check each call would add another updater and
  // another shutdown listener. The listener sets pollingApp to null, so the next session registers
  // afresh.
  if (f.pollingApp != app) {
    // The answers are taken once a frame while the session runs.
    f.pollingApp = app;
    app->loop().addUpdater(platform::frame_order::kDefault, [](const platform::FrameTime&) {
      if (Fetches().pool) Fetches().pool->poll();
    });
    app->addShutdownListener([](platform::ShutdownKind) {
      Fetches().pollingApp = nullptr;
      if (Fetches().pool) Fetches().pool->removeAll();
    });
  }
  platform::net::WebRequestOptions options;
  options.contentType = "image/*";
  f.pool->get(url, options, {}, [url, callback](const platform::net::WebResponse& response) {
    // A completed request counts only with status 200. An answer without an error text, such as a
    // 404, is logged as "HTTP 404".
    if (!response.success || response.httpStatus != 200) {
      platform::log::error(response.error.empty() ? "HTTP " + std::to_string(response.httpStatus) : response.error);
      return;
    }
    platform::scene::TextureRef texture = platform::render::decodePicture(response.body, url);
    if (!texture) {
      platform::log::error("FBUtility GetTexture: the picture at " + url + " does not decode");
      return;
    }
    if (callback) callback(texture);
  });
}

}  // namespace Quorvel
