// The sign-in and messaging services: initialisation, the signed-in user, its identity token,
// the push registration token and crash reports.
//
// This build talks to no outside service. The stand-in behaves like one that resolved its
// dependencies and has nobody signed in: initialisation answers true on the next frame, the
// push token is issued at initialisation, and crash reports go to the crash reporter's log.
// A test can sign a user in or make the dependencies unavailable.
#pragma once

#include "shell/Constant.h"
#include "helpers/Singleton.h"

#include "platform/core/Signal.h"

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
};

class FirebaseSdkManager : public Singleton<FirebaseSdkManager> {
 public:
  static constexpr std::string_view LoginTypeKey = Constant::LoginTypeKey;

  // Clears the last push message; the first call checks the dependencies and, when they are
  // there, installs the handlers and calls back true on the main thread (next frame); otherwise
  // logs and calls back false. Later calls call back true at once.
  void Init(std::function<void(bool)> callback);
  bool IsInited() const { return m_Inited; }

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
  // Told true when a user is signed in, false when none is.
  platform::Signal<bool> OnFirebaseAuthStateChange;

  // The push registration token; empty before initialisation.
  std::string MessagingToken() const;
  void SetCrashUID(const std::string& uid);
  void CrashLogException(const std::string& message);

  // The last push message received (none when none, or once it was taken).
  std::shared_ptr<FirebasePushMessage> LastNotification;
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

  // Test controls of the stand-in.
  void SetDependenciesAvailable(bool available) { m_DependenciesAvailable = available; }
  void SignInForTests(FirebaseUser user, FirebaseLoginType type);
  // What the next sign-ins answer; on Success the user is signed in (a provider's account).
  void SetLoginAnswerForTests(LoginResultType result, std::optional<FirebaseUser> user);
  const std::string& CrashUID() const { return m_CrashUID; }
  void ResetForTests();

 private:
  static void OnNextFrame(std::function<void()> action);

  bool m_Inited = false;
  bool m_InitTried = false;
  bool m_DependenciesAvailable = true;
  std::optional<FirebaseUser> m_User;
  FirebaseLoginType m_LoginType = FirebaseLoginType::None;
  FirebaseLoginType m_CurrentFirebaseLoginType = FirebaseLoginType::None;
  std::function<void(LoginResultType)> onLoginSuccessCall;
  std::optional<LoginResultType> m_TestLoginResult;
  std::optional<FirebaseUser> m_TestLoginUser;
  void OnLoginOver(LoginResultType result);
  void OnAuthStateChanged();
  void StoreLoginType(FirebaseLoginType type);
  std::string m_MessagingToken;
  std::optional<FirebasePushMessage> m_LaunchNotification;
  std::string m_CrashUID;
  std::vector<std::string> m_DynamicLinks;
  std::map<std::string, int> m_DynamicLinkCounts;
};

}  // namespace Quorvel
