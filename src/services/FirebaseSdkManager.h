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

#include <functional>
#include <optional>
#include <string>

namespace Quorvel {

// The provider of the signed-in outside account.
enum class FirebaseLoginType { None = 0, Google = 1, Apple = 2, Facebook = 3 };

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
  // The push registration token; empty before initialisation.
  std::string MessagingToken() const;
  void SetCrashUID(const std::string& uid);
  void CrashLogException(const std::string& message);

  // Test controls of the stand-in.
  void SetDependenciesAvailable(bool available) { m_DependenciesAvailable = available; }
  void SignInForTests(FirebaseUser user, FirebaseLoginType type);
  const std::string& CrashUID() const { return m_CrashUID; }
  void ResetForTests();

 private:
  static void OnNextFrame(std::function<void()> action);

  bool m_Inited = false;
  bool m_InitTried = false;
  bool m_DependenciesAvailable = true;
  std::optional<FirebaseUser> m_User;
  FirebaseLoginType m_LoginType = FirebaseLoginType::None;
  std::string m_MessagingToken;
  std::string m_LastPushMessage;
  std::string m_CrashUID;
};

}  // namespace Quorvel
