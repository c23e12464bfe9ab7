/*
 * Keeps the player's session: token, user id, login state, player data and the settings stored per
 * user. A login request goes out through PlayerRequests, its answer comes back to an On...Answer
 * method, and an accepted reply is spread over token, id, balances and player data. ThirdLogin is
 * the step that switches the login state on and fires the login event; the plain server login does
 * not pass through it. The stored user id also forms the prefix of the per-user settings, so it
 * has to be set before such a setting is written. The frame update separately watches for a change
 * of day.
 */
#include "player/PlayerComponent.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include "player/BagComponent.h"
#include "player/CultureLanguages.h"
#include "player/PlayerEvents.h"
#include "player/PlayerRequests.h"
#include "player/RedDotComponent.h"
#include "player/ServerClock.h"
#include "proto/FieldRules.h"
#include "proto/MessageContract.h"
#include "player/StatisticsAPI.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"

#include <chrono>
#include <ctime>
#include <limits>
#include <utility>

namespace Quorvel {

namespace {

// Ownership of the pooled arguments moves into the event component; if there is none, the event is
// dropped without an error.
template <class Args>
void fireLater(void* sender, platform::Ref<Args> args) {
  if (platform::EventComponent* events = GameEntry::Event()) events->Fire(sender, std::move(args));
}

}  // namespace

// ---- Version -------------------------------------------------------------------------------------

void PlayerComponent::Version::Init(std::string_view latestGameVersion, std::string_view leastGameVersion,
                                    int logicCodeVersion, int internalResourceVersion, bool inReview) {
  QV_HOOK(this, latestGameVersion, leastGameVersion, logicCodeVersion, internalResourceVersion, inReview);
  LatestGameVersion = latestGameVersion;
  LeastGameVersion = leastGameVersion;
  LogicCodeVersion = logicCodeVersion;
  InternalResourceVersion = internalResourceVersion;
  InRewiew = inReview;
  // Comes from the application itself, not from the arguments. DeviceId is left alone here, as
  // init() has already filled it.
  FullLogicCodeVersion = PlayerServices::Current().ApplicationVersion();
}

// ---- PlayerComponent -----------------------------------------------------------------------------

PlayerComponent::PlayerComponent(platform::SettingsStore& settings, platform::KeyValueStore& keyValues,
                                 platform::ProtectedStore& protectedStore)
    : m_Settings(settings), m_KeyValues(keyValues), m_Protected(protectedStore) {
  // Both parts reach back to this component through m_Owner, so it must be set before either is
  // used.
  m_PlayerData.m_Owner = this;
  m_SettingsData.m_Owner = this;
}

void PlayerComponent::init() {
  QV_HOOK(this);
  // Assigning a fresh object replaces m_Owner as well, so the back pointer is set again after each
  // such reset. The cached token, user id and last seen day are not touched by init().
  m_SettingsData = SettingsInfo();
  m_SettingsData.m_Owner = this;
  m_VersionData = Version();
  m_VersionData.FullLogicCodeVersion = PlayerServices::Current().ApplicationVersion();
  m_VersionData.DeviceId = PlayerServices::Current().DeviceId();
  m_PlayerData = PlayerInfo();
  m_PlayerData.m_Owner = this;
  m_BagInfoData = BagInfo();
  m_IsLogin = false;
}

void PlayerComponent::update(double elapsedSeconds, double realElapsedSeconds) {
  QV_HOOK(this, elapsedSeconds, realElapsedSeconds);
  // The loop is only asked for its frame count once the application exists and has a session;
  // until then the day check does not run.
  if (platform::Application* app = GameEntry::Base(); app != nullptr && app->hasSession()) {
    CheckTime(app->loop().frameCount());
  }
}

PlayerComponent::PlayerInfo& PlayerComponent::PlayerData() {
  QV_HOOK(this);
  return m_PlayerData;
}

PlayerComponent::BagInfo& PlayerComponent::BagInfoData() {
  QV_HOOK(this);
  return m_BagInfoData;
}

PlayerComponent::Version& PlayerComponent::VersionData() {
  QV_HOOK(this);
  return m_VersionData;
}

PlayerComponent::SettingsInfo& PlayerComponent::Settings() {
  QV_HOOK(this);
  return m_SettingsData;
}

platform::SettingsStore& PlayerComponent::FrameworkSettings() {
  QV_HOOK(this);
  return m_Settings;
}

platform::KeyValueStore& PlayerComponent::EngineSettings() {
  QV_HOOK(this);
  return m_KeyValues;
}

platform::ProtectedStore& PlayerComponent::CredentialStore() {
  QV_HOOK(this);
  return m_Protected;
}

std::string PlayerComponent::ServerUserToken() {
  QV_HOOK(this);
  // An empty cache means "not read yet", so the protected store is read on first use, and again on
  // each call for as long as it holds no token.
  if (serverUserToken.empty()) serverUserToken = m_Protected.get(Constant::ServerUserTokenKey).value_or("");
  return serverUserToken;
}

void PlayerComponent::SetServerUserToken(std::string_view token) {
  QV_HOOK(this, token);
  serverUserToken = token;
  // An empty token removes the key. The comma drops the result of remove() and judges by whether
  // the key is gone, so clearing a token that was never stored counts as success.
  const bool stored = token.empty() ? (m_Protected.remove(Constant::ServerUserTokenKey),
                                       !m_Protected.hasKey(Constant::ServerUserTokenKey))
                                    : m_Protected.set(Constant::ServerUserTokenKey, token);
  if (!stored) platform::log::error("The server token could not be stored; it is kept for this run only.");
}

int PlayerComponent::ServerUserID() {
  QV_HOOK(this);
  // Ids below 1 mean that no user is known. They are looked up in the store again on each call,
  // and -1 is the answer when nothing is stored.
  if (serverUserID < 1) serverUserID = m_KeyValues.getInt(Constant::ServerUserIDKey, -1);
  return serverUserID;
}

void PlayerComponent::SetServerUserID(int id) {
  QV_HOOK(this, id);
  serverUserID = id;
  // Saved at once, so the id that per-user keys depend on does not wait for a later save.
  m_KeyValues.setInt(Constant::ServerUserIDKey, id);
  m_KeyValues.save();
}

bool PlayerComponent::IsFirstOpen() {
  QV_HOOK(this);
  // The key is written by the first call ever made, so later runs skip this block. Within the
  // first run the member keeps the answer, and further calls still return true although the key
  // now exists.
  if (!m_KeyValues.hasKey(Constant::FirstOpenKey)) {
    isFirstOpen = true;
    m_KeyValues.setInt(Constant::FirstOpenKey, 1);
    m_KeyValues.save();
  }
  return isFirstOpen;
}

bool PlayerComponent::IsLogin() const {
  QV_HOOK(this);
  return m_IsLogin;
}

void PlayerComponent::SetIsLogin(bool value) {
  QV_HOOK(this, value);
  m_IsLogin = value;
}

// ---- Logins --------------------------------------------------------------------------------------

void PlayerComponent::OnServerLoginAnswer(bool success, const Proto::SCGetUserInfo* reply,
                                          const LoginCallback& callback) {
  QV_HOOK(this, success, reply, callback);
  // A delivered reply can still be a refusal, so transport success, a reply and its result code
  // must all agree before any state changes.
  const bool accepted = success && reply != nullptr && resultOk(*reply);
  if (accepted) ApplyUserInfo(*reply);
  // Called after the reply is applied, so the callback can already read the new token, id and
  // balances. A refusal is reported too, with false.
  if (callback) callback(accepted);
}

void PlayerComponent::ApplyUserInfo(const Proto::SCGetUserInfo& reply) {
  QV_HOOK(this, reply);
  SetServerUserToken(reply.auth_id());
  SetServerUserID(reply.user_id());
  StatisticsAPI::Login(std::to_string(reply.user_id()));
  // Each balance goes through Set, so listeners get an update event for each one unless the bag is
  // locked.
  m_BagInfoData.Set(static_cast<int>(RewardType::Diamond), reply.diamonds());
  m_BagInfoData.Set(static_cast<int>(RewardType::Ticket), reply.ticket());
  m_BagInfoData.Set(static_cast<int>(RewardType::Star), reply.stars());
  // The third-party id, avatar, school and introduction are passed as empty and the country as -1;
  // these values are not taken from the reply.
  m_PlayerData.SetData(reply.user_id(), "", "", reply.nick_name(), -1, "", "", reply.is_hidden(),
                       reply.privacy_policy(), reply.mature_alert(), reply.mature_content());
  m_PlayerData.SetVipInfo(reply.vip_start_time(), reply.vip_end_time(), reply.vip_auto_renew());
  m_PlayerData.SetIsNewUser(reply.is_new_user());
  m_PlayerData.SetAdFreeTime(reply.ad_start_time(), reply.ad_end_time());
  m_PlayerData.SetDayPassTime(reply.day_pass_start_time(), reply.day_pass_end_time());
  // Must come after SetServerUserID: the key is built from the current id, and an earlier call
  // would file the flag under the previous user.
  if (reply.is_new_user()) SetBool(Constant::NeedCheckSelectPreferences_Key, true);
}

void PlayerComponent::SetUserDataBySCLogin(const Proto::SCLogin& reply) {
  QV_HOOK(this, reply);
  const CountryFromArea country = countryFromLoginArea(reply.area());
  // A country error is only logged; the login goes on with the countryId the result holds.
  if (country.error) platform::log::error("country Error：" + *country.error);
  // Fills the player data and switches the login state on; the flags and times set further down
  // are added to that same data.
  ThirdLogin(reply.user_id(), reply.firebase_id(), reply.avatar(), reply.nick_name(), country.countryId,
             reply.school(), reply.profile(), reply.is_hidden(), reply.privacy_policy(), reply.mature_alert(),
             reply.mature_content());
  SetServerUserToken(reply.auth_id());
  SetServerUserID(reply.user_id());
  StatisticsAPI::Login(std::to_string(reply.user_id()));
  m_BagInfoData.Set(static_cast<int>(RewardType::Diamond), reply.diamonds());
  m_BagInfoData.Set(static_cast<int>(RewardType::Ticket), reply.ticket());
  m_BagInfoData.Set(static_cast<int>(RewardType::Star), reply.stars());
  m_PlayerData.SetIsNewUser(false);
  m_PlayerData.SetVipInfo(reply.vip_start_time(), reply.vip_end_time(), reply.vip_auto_renew());
  m_PlayerData.SetAdFreeTime(reply.ad_start_time(), reply.ad_end_time());
  m_PlayerData.SetDayPassTime(reply.day_pass_start_time(), reply.day_pass_end_time());
}

void PlayerComponent::OnBlackLoginAnswer(bool success, const Proto::SCBlackLogin* reply, std::string_view account,
                                         std::string_view password, const LoginCallback& callback) {
  QV_HOOK(this, success, reply, account, password, callback);
  // Account and password are kept only once the server has accepted them, so a mistyped pair does
  // not replace a stored one.
  if (success && reply != nullptr && resultOk(*reply)) {
    m_Settings.setString(PasswordAccountKey, account);
    // The password goes to the protected store, the account name to the ordinary settings. A
    // failed write is logged and does not stop the login.
    if (!m_Protected.set(PasswordPasswordKey, password)) {
      platform::log::error("The login password could not be stored; it is kept for this run only.");
    }
    m_Settings.save();
    ApplyBlackLogin(*reply);
    if (callback) callback(true);
    return;
  }
  if (callback) callback(false);
  // An accepted reply has already returned above, so a reply with a common part is a refusal by
  // the server and blames the account or password. A failed request, or a reply lacking that part,
  // shows the network message.
  const bool refused = success && reply != nullptr && reply->has_common();
  PlayerServices::Current().OpenToast(refused ? "LoginWithPasswordUIForm.AccountOrPasswordError"
                                              : "LoginWithPasswordUIForm.NetworkError");
}

void PlayerComponent::ApplyBlackLogin(const Proto::SCBlackLogin& reply) {
  QV_HOOK(this, reply);
  // An area of "86" gives country 86; text that is not a valid number gives 0 and the login
  // continues.
  const int countryId = parseDecimalInt32(reply.area()).value_or(0);
  SetServerUserToken(reply.auth_id());
  SetServerUserID(reply.user_id());
  StatisticsAPI::Login(std::to_string(reply.user_id()));
  m_BagInfoData.Set(static_cast<int>(RewardType::Diamond), reply.diamonds());
  m_BagInfoData.Set(static_cast<int>(RewardType::Ticket), reply.ticket());
  m_BagInfoData.Set(static_cast<int>(RewardType::Star), reply.stars());
  m_PlayerData.SetIsNewUser(false);
  m_PlayerData.SetVipInfo(reply.vip_start_time(), reply.vip_end_time(), false);
  m_PlayerData.SetAdFreeTime(reply.ad_start_time(), reply.ad_end_time());
  m_PlayerData.SetDayPassTime(reply.day_pass_start_time(), reply.day_pass_end_time());
  // Called last, so token, id, balances and pass times are in place before the login event is
  // fired. The four privacy and mature-content flags are fixed at true here instead of being read
  // from the reply.
  ThirdLogin(reply.user_id(), reply.firebase_id(), reply.avatar(), reply.nick_name(), countryId, reply.school(),
             reply.profile(), true, true, true, true);
}

void PlayerComponent::ThirdLogin(int userId, std::string_view thirdId, std::string_view avatar,
                                 std::string_view nickname, int countryId, std::string_view school,
                                 std::string_view introduction, bool hideProfile, bool privacyPolicy,
                                 bool matureContentForm, bool matureContent) {
  QV_HOOK(this, userId, thirdId, avatar, nickname, countryId, school, introduction, hideProfile, privacyPolicy,
          matureContentForm, matureContent);
  // Runs on each call, so a repeated login still refreshes the data; the early return below only
  // keeps the event from firing twice in one session.
  m_PlayerData.SetData(userId, thirdId, avatar, nickname, countryId, school, introduction, hideProfile,
                       privacyPolicy, matureContentForm, matureContent);
  if (m_IsLogin) return;
  m_IsLogin = true;
  auto args = platform::ReferencePool::acquire<OnLoginEventArgs>();
  args->IsFirstLogin = false;
  // Points at the component's own player data, not at a copy: a listener that reads it later sees
  // the values of that moment, and must not keep it beyond this component's life.
  args->UserData = &m_PlayerData;
  fireLater(this, std::move(args));
}

void PlayerComponent::Logout() {
  QV_HOOK(this);
  if (PlayerServices::Current().IsFirebaseLogin()) {
    PlayerServices::Current().FirebaseSdkLogout();
    FirebaseLogout();
  }
  // Only the password is removed; the account name stays in the settings.
  if (PlayerServices::Current().IsBlackLoginMode() && m_Protected.hasKey(PasswordPasswordKey)) {
    m_Protected.remove(PasswordPasswordKey);
    m_Settings.save();
  }
  // The empty token also deletes the stored one, so the next run does not start with it.
  SetServerUserToken("");
  // From here on per-user settings are read and written under the prefix "-1" until another id is
  // set.
  SetServerUserID(-1);
  m_IsLogin = false;
}

// Clears the login state itself, so it also works when called without Logout(). The player data is
// emptied before the event goes out.
void PlayerComponent::FirebaseLogout() {
  QV_HOOK(this);
  m_IsLogin = false;
  m_PlayerData.ClearData();
  m_Settings.save();
  fireLater(this, platform::ReferencePool::acquire<OnLogoutEventArgs>());
}

// ---- Player-scoped settings ----------------------------------------------------------------------

std::string PlayerComponent::PlayerScopedKey(std::string_view key) {
  // The id is looked up on each call and joined without a separator: user 42 and key "Sound" give
  // "42Sound". After a change of user the same key therefore leads to another entry.
  QV_HOOK(this, key);
  std::string scoped = std::to_string(ServerUserID());
  scoped.append(key);
  return scoped;
}

bool PlayerComponent::HasSetting(std::string_view key) {
  QV_HOOK(this, key);
  return m_Settings.hasKey(PlayerScopedKey(key));
}

std::string PlayerComponent::GetString(std::string_view key) {
  QV_HOOK(this, key);
  return m_Settings.getString(PlayerScopedKey(key));
}

void PlayerComponent::SetString(std::string_view key, std::string_view value) {
  QV_HOOK(this, key, value);
  // This setter, like the others of this group, does not call save() itself.
  m_Settings.setString(PlayerScopedKey(key), value);
}

int PlayerComponent::GetInt(std::string_view key, int defaultValue) {
  QV_HOOK(this, key, defaultValue);
  return m_Settings.getInt(PlayerScopedKey(key), defaultValue);
}

void PlayerComponent::SetInt(std::string_view key, int value) {
  QV_HOOK(this, key, value);
  m_Settings.setInt(PlayerScopedKey(key), value);
}

bool PlayerComponent::GetBool(std::string_view key, bool defaultValue) {
  QV_HOOK(this, key, defaultValue);
  return m_Settings.getBool(PlayerScopedKey(key), defaultValue);
}

void PlayerComponent::SetBool(std::string_view key, bool value) {
  QV_HOOK(this, key, value);
  m_Settings.setBool(PlayerScopedKey(key), value);
}

void PlayerComponent::RemoveSetting(std::string_view key) {
  QV_HOOK(this, key);
  m_Settings.removeKey(PlayerScopedKey(key));
}

// ---- App day -------------------------------------------------------------------------------------

int PlayerComponent::AppDayOf(std::chrono::system_clock::time_point serverTime) {
  QV_HOOK(serverTime);
  // The offset is counted in hours, whatever its name suggests. With an offset of 2, 22:30 becomes
  // 00:30 and already belongs to the next day.
  return LocalDayOfYear(serverTime + std::chrono::hours(m_OffsetDaysNum));
}

void PlayerComponent::CheckTime(std::uint64_t frameCount) {
  QV_HOOK(this, frameCount);
  // Only each tenth frame is checked, so the server clock and the calendar are not asked on every
  // frame.
  if (frameCount % 10 != 0) return;
  const int day = AppDayOf(ServerClock::GetServerTime());
  // Zero or less means no day has been seen yet. The first check only records the day, so starting
  // the app does not count as entering a new one.
  if (m_LastAppAwakeTime <= 0) {
    m_LastAppAwakeTime = day;
    return;
  }
  // Tests for a difference, not for a larger number, because the day of the year falls back at New
  // Year, for example from 365 to 1. Storing the new day before firing limits it to one event per
  // change.
  if (day == m_LastAppAwakeTime) return;
  m_LastAppAwakeTime = day;
  fireLater(this, platform::ReferencePool::acquire<OnEnterNewDayEventArgs>());
}

void PlayerComponent::ServerLogin(LoginCallback callback, bool showLoading, bool sendPushToken) {
  QV_HOOK(this, callback, showLoading, sendPushToken);
  // Stays empty unless the caller asks for the push token, and is passed to the request either
  // way.
  std::string pushToken;
  if (sendPushToken) pushToken = PlayerServices::Current().MessagingToken();
  PlayerRequests::Current().GetUserInfo(pushToken, showLoading,
                                        [this, callback](bool success, const Proto::SCGetUserInfo* reply) {
                                          OnServerLoginAnswer(success, reply, callback);
                                        });
}

void PlayerComponent::BlackLogin(LoginCallback callback, std::string_view account, std::string_view password,
                                 bool showLoading) {
  QV_HOOK(this, callback, account, password, showLoading);
  // The views may point at text that is gone by the time the answer arrives, so the handler keeps
  // its own copies. They are needed then to store the pair that was accepted.
  const std::string accountText(account);
  const std::string passwordText(password);
  PlayerRequests::Current().BlackLogin(
      accountText, passwordText, showLoading,
      [this, callback, accountText, passwordText](bool success, const Proto::SCBlackLogin* reply) {
        OnBlackLoginAnswer(success, reply, accountText, passwordText, callback);
      });
}

bool IsVipPlayer() {
  QV_HOOK();
  PlayerComponent* player = GameEntry::Player();
  // Gives false while there is no player component, so it can be asked early during start-up.
  return player != nullptr && player->PlayerData().IsVip();
}

}  // namespace Quorvel
