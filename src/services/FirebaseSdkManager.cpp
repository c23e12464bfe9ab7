#include "shell/GameEntry.h"
#include "services/FirebaseSdkManager.h"

#include <algorithm>

#include "helpers/MD5Util.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <random>
#include <vector>

namespace Quorvel {

namespace {

std::string randomToken() {
  std::random_device device;
  std::vector<std::uint8_t> bytes(32);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(device() & 0xFFU);
  return MD5Util::GetMD5(bytes);
}

}  // namespace

void FirebaseSdkManager::OnNextFrame(std::function<void()> action) {
  QV_HOOK(action);
  platform::Application* app = GameEntry::Base();
  if (app == nullptr || !app->hasSession()) {
    action();
    return;
  }
  app->timers().once(nullptr, 0.0, platform::TimeKind::Real, std::move(action));
}

void FirebaseSdkManager::Init(std::function<void(bool)> callback) {
  QV_HOOK(this, callback);
  LastNotification.reset();
  // The notification the application was opened from reaches the handlers once they exist.
  if (m_LaunchNotification) {
    LastNotification = std::make_shared<FirebasePushMessage>(std::move(*m_LaunchNotification));
    m_LaunchNotification.reset();
  }
  if (m_InitTried && m_Inited) {
    if (callback) callback(true);
    return;
  }
  m_InitTried = true;
  if (!m_DependenciesAvailable) {
    platform::log::error("Firebase Could not resolve all Firebase dependencies: unavailable");
    OnNextFrame([callback] {
      if (callback) callback(false);
    });
    return;
  }
  m_Inited = true;
  if (m_MessagingToken.empty()) m_MessagingToken = randomToken();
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

FirebaseLoginType FirebaseSdkManager::LoginType() {
  QV_HOOK(this);
  if (m_LoginType == FirebaseLoginType::None) {
    platform::Application* app = GameEntry::Base();
    if (app != nullptr && app->hasSession()) {
      const int stored = app->keyValues().getInt(LoginTypeKey, 0);
      if (stored >= 0 && stored <= 3) m_LoginType = static_cast<FirebaseLoginType>(stored);
    }
  }
  return m_LoginType;
}

void FirebaseSdkManager::GetUserTokenAsync(std::function<void(const std::string&)> callback) {
  QV_HOOK(this, callback);
  const std::string token = m_User.has_value() ? randomToken() : std::string();
  OnNextFrame([callback, token] {
    if (callback) callback(token);
  });
}

std::string FirebaseSdkManager::MessagingToken() const {
  QV_HOOK(this);
  return m_MessagingToken;
}

void FirebaseSdkManager::SetCrashUID(const std::string& uid) {
  QV_HOOK(this, uid);
  if (!m_Inited) return;
  m_CrashUID = uid;
  if (platform::Application* app = GameEntry::Base()) app->crashLog().setUserId(uid);
}

void FirebaseSdkManager::CrashLogException(const std::string& message) {
  QV_HOOK(this, message);
  platform::Application* app = GameEntry::Base();
  if (app != nullptr) {
    app->crashLog().recordException(message);
  } else {
    platform::log::error("Exception: " + message);
  }
}

void FirebaseSdkManager::SignInForTests(FirebaseUser user, FirebaseLoginType type) {
  QV_HOOK(this, user, type);
  m_User = std::move(user);
  m_LoginType = type;
}

void FirebaseSdkManager::SetLoginAnswerForTests(LoginResultType result, std::optional<FirebaseUser> user) {
  QV_HOOK(this, result, user);
  m_TestLoginResult = result;
  m_TestLoginUser = std::move(user);
}

void FirebaseSdkManager::StoreLoginType(FirebaseLoginType type) {
  QV_HOOK(this, type);
  m_LoginType = type;
  if (platform::Application* app = GameEntry::Base(); app != nullptr && app->hasSession()) {
    app->keyValues().setInt(LoginTypeKey, static_cast<int>(type));
    app->keyValues().save();
  }
}

void FirebaseSdkManager::Login(FirebaseLoginType type, std::function<void(LoginResultType)> callback) {
  QV_HOOK(this, type, callback);
  if (type != FirebaseLoginType::Google && type != FirebaseLoginType::Apple && type != FirebaseLoginType::Facebook) {
    platform::log::error("A sign-in needs an outside account kind; got " + std::to_string(static_cast<int>(type)) + ".");
    if (callback) callback(LoginResultType::Faulted);
    return;
  }
  onLoginSuccessCall = std::move(callback);
  m_CurrentFirebaseLoginType = type;
  if (!m_TestLoginResult) {
    platform::log::warning("FireBaseAuth Error :this desktop has no outside account provider to sign in with.");
    OnNextFrame([this] { OnLoginOver(LoginResultType::Faulted); });
    return;
  }
  const LoginResultType result = *m_TestLoginResult;
  const std::optional<FirebaseUser> user = m_TestLoginUser;
  OnNextFrame([this, result, user] {
    OnLoginOver(result);
    if (result == LoginResultType::Success && user) {
      m_User = user;
      OnAuthStateChanged();
    }
  });
}

void FirebaseSdkManager::OnLoginOver(LoginResultType result) {
  QV_HOOK(this, result);
  std::function<void(LoginResultType)> callback = std::move(onLoginSuccessCall);
  onLoginSuccessCall = nullptr;
  if (result != LoginResultType::Success) m_CurrentFirebaseLoginType = FirebaseLoginType::None;
  if (callback) callback(result);
}

void FirebaseSdkManager::OnAuthStateChanged() {
  QV_HOOK(this);
  if (!m_User) {
    StoreLoginType(FirebaseLoginType::None);
    m_CurrentFirebaseLoginType = FirebaseLoginType::None;
    OnFirebaseAuthStateChange.invoke(false);
    platform::log::info("OnUserLoginOut");
    return;
  }
  // The user's id is no secret, but the display name is a person's: only the id is logged.
  platform::log::info("User signed in successfully: (" + m_User->UserId + ")");
  if (m_CurrentFirebaseLoginType != FirebaseLoginType::None) StoreLoginType(m_CurrentFirebaseLoginType);
  m_CurrentFirebaseLoginType = FirebaseLoginType::None;
  OnFirebaseAuthStateChange.invoke(true);
}

void FirebaseSdkManager::Logout() {
  QV_HOOK(this);
  if (!m_User) return;
  m_User.reset();
  OnAuthStateChanged();
}

void FirebaseSdkManager::SetLaunchNotification(FirebasePushMessage message) {
  QV_HOOK(this, message);
  message.NotificationOpened = true;
  m_LaunchNotification = std::move(message);
}

void FirebaseSdkManager::OnMessageReceived(FirebasePushMessage message) {
  QV_HOOK(this, message);
  LastNotification = std::make_shared<FirebasePushMessage>(std::move(message));
}

void FirebaseSdkManager::OnDynamicLinkReceived(const std::string& url) {
  QV_HOOK(this, url);
  if (url.empty()) return;
  int& count = m_DynamicLinkCounts[url];
  ++count;
  if (count >= 3) return;
  if (std::find(m_DynamicLinks.begin(), m_DynamicLinks.end(), url) != m_DynamicLinks.end()) return;
  m_DynamicLinks.push_back(url);
}

std::string FirebaseSdkManager::GetReceivedDinamicLink(std::string_view prefix) {
  QV_HOOK(this, prefix);
  for (auto it = m_DynamicLinks.begin(); it != m_DynamicLinks.end(); ++it) {
    if (it->starts_with(prefix)) {
      std::string url = std::move(*it);
      m_DynamicLinks.erase(it);
      return url;
    }
  }
  return {};
}

void FirebaseSdkManager::ResetForTests() {
  QV_HOOK(this);
  // A signal keeps its listeners through an assignment: they are dropped here.
  OnFirebaseAuthStateChange.clear();
  *this = FirebaseSdkManager();
}

}  // namespace Quorvel
