// The sign-in and messaging services: initialisation, the signed-in outside account, its ID
// token, the push registration token and the last push message, received dynamic links and
// crash reports.
//
// On the desktop the outside services are stand-ins: the providers' sign-ins and the account
// service are the local server's test identity provider (through the native bridge and
// platform/signin); the signed-in account is kept in the protected store and restored at the
// next start, as the phone's account service does; the push token is issued at the first
// initialisation and kept; crash reports go to the crash reporter's log. A test can still set a
// sign-in's answer or sign a user in directly, or make the dependencies unavailable.
//
//   FirebaseSdkManager::Instance()->Init([](bool ok) { ... });
//   FirebaseSdkManager::Instance()->Login(FirebaseLoginType::Google, [](LoginResultType r) { ... });
//   FirebaseSdkManager::Instance()->GetUserTokenAsync([](const std::string& idToken) { ... });
#pragma once

#include "shell/Constant.h"
#include "helpers/PersistentSingleton.h"

#include "platform/core/Signal.h"
#include "platform/framework/Event.h"
#include "platform/scene/Texture.h"
#include "platform/framework/ReferencePool.h"

namespace platform::signin {
class TestIdentityProvider;
struct ProviderCredential;
}
namespace platform::links {
class ShortLinkService;
}

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>
#include <optional>
#include <string>

namespace Quorvel {

// The provider of the signed-in outside account.
enum class FirebaseLoginType { None = 0, Google = 1, Apple = 2, Facebook = 3 };

// How a sign-in with an outside account ended.
enum class LoginResultType { Success = 0, Cancel = 1, Faulted = 2, OSVersionError = 3, TimeOut = 4 };

// A push message as the messaging service hands it over: whether the application was opened
// from its notification, and its data fields.
struct FirebasePushMessage {
  bool NotificationOpened = false;
  std::map<std::string, std::string> Data;
};

// The user of the sign-in services.
struct FirebaseUser {
  std::string DisplayName;
  std::string PhotoUrl;  // the absolute address, or empty
  std::string UserId;
  // When the account was made and last signed in to, ms since 1970 (0: not known).
  std::int64_t CreationTimestamp = 0;
  std::int64_t LastSignInTimestamp = 0;
};

// Sign-in announcements of the framework's event pool. The reader announces its sign-in state
// through OnFirebaseAuthStateChange; these are kept for the listeners that wait on them.
class OnFirebaseLoginEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("OnFirebaseLoginEventArgs");
  int id() const override { return EventId; }
  void Clear() override { FirebaseUser.reset(); }
  static platform::Ref<OnFirebaseLoginEventArgs> Create(bool isFirstLogin, const Quorvel::FirebaseUser& user);

  bool IsFirstLogin = false;
  std::optional<Quorvel::FirebaseUser> FirebaseUser;
};

// Pictures by id for the sign-in screens: a picture already held is handed back, any other is
// fetched from its address (a 200 answer that decodes is handed back; anything else is logged).
// The held map starts empty; fetched pictures are not kept in it.
class FBUtility {
 public:
  using TextureCallback = std::function<void(platform::scene::TextureRef)>;
  static void GetTexture(const std::string& id, const std::string& url, TextureCallback callback);
  static std::map<std::string, platform::scene::TextureRef>& Textures();
  // Fetches waiting or running (for tests).
  static std::size_t PendingCount();
};

class OnFirebaseLogoutEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("OnFirebaseLogoutEventArgs");
  int id() const override { return EventId; }
  void Clear() override {}
  static platform::Ref<OnFirebaseLogoutEventArgs> Create();
};

// What a shared link shows in a preview.
struct SocialMetaTagParameters {
  std::string Title;
  std::string Description;
  std::string ImageUrl;
};

// The campaign a shared link is counted under.
struct GoogleAnalyticsParameters {
  std::string Source;
  std::string Medium;
  std::string Campaign;
};

class FirebaseSdkManager : public PersistentSingleton<FirebaseSdkManager> {
 public:
  static constexpr std::string_view LoginTypeKey = Constant::LoginTypeKey;
  static constexpr std::string_view FirebaseLoginTypeKey = LoginTypeKey;
  static constexpr std::string_view m_firebaseMessageSaveKey = "Firebase_Received_Registration_Token";
  // Where the signed-in account is kept between starts (protected store).
  static constexpr std::string_view AuthSessionKey = "FirebaseAuth.CurrentUser";
  // The OAuth client ids of the build (Android, and the other platforms).
  static constexpr std::string_view m_FireBaseAndroidClickId =
      "405918273364-q7hx2kdmw9rt4cz1vbn8pl3fyg6sej0a.apps.googleusercontent.com";
  static constexpr std::string_view m_FireBaseIosClickId =
      "405918273364-w3m8zq1ka6ye5rbd0xu7nh2tgc9fvlsp.apps.googleusercontent.com";

  // The account service and providers of the running session (the desktop's test identity
  // provider); none: every sign-in fails.
  // A refresh under way with the provider let go of never answers: its callers are dropped.
  void SetIdentityProvider(platform::signin::TestIdentityProvider* provider) {
    m_Provider = provider;
    m_TokenWaiters.clear();
  }

  // Clears the last push message; the first call checks the dependencies and, when they are
  // there, installs the handlers and calls back true on the main thread (next frame); otherwise
  // logs and calls back false. Later calls call back true at once.
  void Init(std::function<void(bool)> callback);
  bool IsInited() const { return isFirebaseInit; }

  std::optional<FirebaseUser> GetCurrentAuth() const;
  bool IsFirebaseLogin() const;
  FirebaseLoginType LoginType();
  // Calls back once, on the main thread, with a fresh identity token, or an empty text when
  // nobody is signed in.
  void GetUserTokenAsync(std::function<void(const std::string&)> callback);
  // Signs in with an outside account of the kind and calls back once, on the main thread, with
  // how it ended. Success only means the sign-in itself went well: the new user arrives through
  // OnFirebaseAuthStateChange, which also stores the kind. The desktop has none of the outside
  // providers, so here every sign-in ends Faulted unless a test has set the answer.
  void Login(FirebaseLoginType type, std::function<void(LoginResultType)> onLoginSuccessCall);
  // Signs the outside account out; the listeners are told false.
  void Logout();
  // Listeners of the signed-in state: told true when a user is signed in, false when none is.
  using OnFirebaseAuthStateChangeDel = platform::Signal<bool>;
  OnFirebaseAuthStateChangeDel OnFirebaseAuthStateChange;

  // The push registration token: the cached one, else the one stored when it was received.
  std::string MessagingToken();
  void SetMessagingToken(const std::string& token);
  // A new push registration token arrives from the messaging service.
  void OnTokenReceived(const std::string& token);
  void SetCrashUID(const std::string& uid);
  void CrashLogException(const std::string& message);

  // The last push message received (none when none, or once it was taken).
  const std::shared_ptr<FirebasePushMessage>& LastNotification() const { return m_LastFirebaseMessage; }
  void SetLastNotification(std::shared_ptr<FirebasePushMessage> message) { m_LastFirebaseMessage = std::move(message); }
  // A push message arrives (the desktop stand-in takes it from the command line).
  void OnMessageReceived(FirebasePushMessage message);
  // The notification the application is being opened from: handed over (as opened from its
  // notification) when the service initialises.
  void SetLaunchNotification(FirebasePushMessage message);
  // A dynamic link arrives: its address is kept until taken; an address already kept is kept
  // once, and one received a third time is ignored.
  void OnDynamicLinkReceived(const std::string& url);
  // Takes the first kept address that starts with the prefix out of the store; empty when none.
  std::string GetReceivedDinamicLink(std::string_view prefix);
  // The short-link service of the running session (the local server's stand-in). A short link
  // received before it is set waits and is resolved once it is.
  void SetLinkService(platform::links::ShortLinkService* service);
  // Makes a short link for baseLink under the application's link domain and calls back once,
  // on the main thread, with it, or with an empty text when none could be made (logged).
  void CreateDinamicLink(const std::string& baseLink, const SocialMetaTagParameters& socialMetaTagParameters,
                         std::function<void(const std::string&)> onGetCallback,
                         const std::optional<GoogleAnalyticsParameters>& googleAnalyticsParameters = std::nullopt);

  // Test controls of the stand-in.
  void SetDependenciesAvailable(bool available) { m_DependenciesAvailable = available; }
  void SignInForTests(FirebaseUser user, FirebaseLoginType type);
  // What the next sign-ins answer; on Success the user is signed in (a provider's account).
  void SetLoginAnswerForTests(LoginResultType result, std::optional<FirebaseUser> user);
  const std::string& CrashUID() const { return m_CrashUID; }
  // The analytics sign-up method of the last signed-in state ("None", "Google", ...).
  const std::string& SignUpMethod() const { return m_SignUpMethod; }
  void ResetForTests();

 private:
  static void OnNextFrame(std::function<void()> action);

  bool isFirebaseInit = false;
  bool m_InitTried = false;
  bool m_DependenciesAvailable = true;
  std::optional<FirebaseUser> m_User;
  FirebaseLoginType m_FirebaseLoginType = FirebaseLoginType::None;
  FirebaseLoginType m_CurrentFirebaseLoginType = FirebaseLoginType::None;
  std::function<void(LoginResultType)> onLoginSuccessCall;
  std::optional<LoginResultType> m_TestLoginResult;
  std::optional<FirebaseUser> m_TestLoginUser;
  void OnLoginOver(LoginResultType result);
  void OnAuthStateChanged();
  void StoreLoginType(FirebaseLoginType type);
  void SignInWithCredential(const std::string& provider, const platform::signin::ProviderCredential& credential,
                            bool reportTimeOut);
  void SaveSession() const;
  void RestoreSession();
  platform::signin::TestIdentityProvider* m_Provider = nullptr;
  std::string m_RefreshToken;
  // The callers of the ID-token refresh under way.
  std::vector<std::function<void(const std::string&)>> m_TokenWaiters;
  std::string m_SignUpMethod = "None";
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
  std::string m_MessagingToken;
  std::optional<FirebasePushMessage> m_LaunchNotification;
  std::string m_CrashUID;
  // Received links not taken yet, in the order they came, each once; how often each link was
  // received in this run.
  std::vector<std::string> m_DynamicLinkUrlCache;
  std::map<std::string, int> m_DynamicLinkUrlTimeCache;
  std::shared_ptr<FirebasePushMessage> m_LastFirebaseMessage;
  // The link as received (the long one a short link stands for).
  void KeepDynamicLink(const std::string& url);
  void ResolveShortLink(const std::string& url);
  void ResolveWaitingLinks();
  platform::links::ShortLinkService* m_LinkService = nullptr;
  std::vector<std::string> m_UnresolvedLinks;
};

}  // namespace Quorvel
