#include "shell/GameEntry.h"
#include "services/FirebaseSdkManager.h"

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
  m_LastPushMessage.clear();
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

void FirebaseSdkManager::ResetForTests() {
  QV_HOOK(this);
  *this = FirebaseSdkManager();
}

}  // namespace Quorvel
