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
#include "services/StatisticsAPI.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"

#include <chrono>
#include <ctime>
#include <limits>
#include <utility>

namespace Quorvel {

namespace {

constexpr std::string_view kShowedTipsFormKey = "showedTipsForm";
constexpr std::string_view kI18nKey = "Settings.I18n";

template <class Args>
void fireLater(void* sender, platform::Ref<Args> args) {
  if (platform::EventComponent* events = GameEntry::Event()) events->Fire(sender, std::move(args));
}

template <class Args>
void fireNow(void* sender, platform::Ref<Args> args) {
  if (platform::EventComponent* events = GameEntry::Event()) events->FireNow(sender, std::move(args));
}

bool isBalanceType(int type) {
  return type == static_cast<int>(RewardType::Star) || type == static_cast<int>(RewardType::Diamond) ||
         type == static_cast<int>(RewardType::Ticket);
}

int clampToInt(std::int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

std::optional<ServerClock::TimePoint> periodTime(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return ParseDateTime(text);
}

void warnUnreadablePeriod(std::string_view what, std::string_view start, std::string_view end) {
  for (std::string_view text : {start, end}) {
    if (!text.empty() && !ParseDateTime(text)) {
      platform::log::warning(std::string(what) + " period text \"" + std::string(text) +
                             "\" is not a date; it counts as no period.");
    }
  }
}

}  // namespace

// ---- PlayerInfo ----------------------------------------------------------------------------------

void PlayerComponent::PlayerInfo::SetData(int userId, std::string_view thirdId, std::string_view avatar,
                                          std::string_view nickname, int countryId, std::string_view school,
                                          std::string_view introduction, bool hideProfile, bool privacyPolicy,
                                          bool matureContentForm, bool matureContent) {
  QV_HOOK(this, userId, thirdId, avatar, nickname, countryId, school, introduction, hideProfile, privacyPolicy,
          matureContentForm, matureContent);
  UserId = userId;
  if (!thirdId.empty()) ThirdId = thirdId;
  if (!nickname.empty()) Nickname = nickname;
  if (!school.empty()) School = school;
  if (!introduction.empty()) Introduction = introduction;
  if (!avatar.empty()) AvatarId = avatar;
  if (countryId >= 1) CountryId = countryId;
  HideProfile = hideProfile;
  PrivacyPolicy = privacyPolicy;
  MatureContentForm = matureContentForm;
  MatureContent = matureContent;
  PlayerServices::Current().StatisticsLogin(std::to_string(UserId));
}

void PlayerComponent::PlayerInfo::ClearData() {
  QV_HOOK(this);
  UserId = -1;
  CountryId = -1;
  HideProfile = true;
  PrivacyPolicy = false;
  MatureContentForm = false;
  MatureContent = false;
  ThirdId.clear();
  Nickname.clear();
  School.clear();
  Introduction.clear();
}

void PlayerComponent::PlayerInfo::SetIsNewUser(bool isNewUser) {
  QV_HOOK(this, isNewUser);
  IsNewUser = isNewUser;
}

void PlayerComponent::PlayerInfo::SetVipInfo(std::string_view startTime, std::string_view endTime, bool autoRenew) {
  QV_HOOK(this, startTime, endTime, autoRenew);
  warnUnreadablePeriod("The VIP", startTime, endTime);
  vipStartTime = startTime;
  vipEndTime = endTime;
  isAutoRenewVip = autoRenew;
  if (RedDotComponent* redDots = GameEntry::RedDotSystem()) redDots->OnVipInfoRefresh();
}

void PlayerComponent::PlayerInfo::SetAdFreeTime(std::string_view startTime, std::string_view endTime) {
  QV_HOOK(this, startTime, endTime);
  warnUnreadablePeriod("The ad-free", startTime, endTime);
  adFreeStartTime = startTime;
  adFreeEndTime = endTime;
}

void PlayerComponent::PlayerInfo::SetDayPassTime(std::string_view startTime, std::string_view endTime) {
  QV_HOOK(this, startTime, endTime);
  warnUnreadablePeriod("The day-pass", startTime, endTime);
  dayPassStartTime = startTime;
  dayPassEndTime = endTime;
}

bool PlayerComponent::PlayerInfo::IsVip() const {
  QV_HOOK(this);
  const auto start = periodTime(vipStartTime);
  const auto end = periodTime(vipEndTime);
  if (!start || !end) return false;
  const auto now = ServerClock::GetServerTime();
  return *start < now && now < *end;
}

bool PlayerComponent::PlayerInfo::IsAutoRenewVip() const {
  QV_HOOK(this);
  return isAutoRenewVip;
}

bool PlayerComponent::PlayerInfo::IsAdFree() const {
  QV_HOOK(this);
  const auto end = periodTime(adFreeEndTime);
  const bool adFreeRunning = end && *end > ServerClock::GetServerTime();
  return adFreeRunning || IsVip();
}

bool PlayerComponent::PlayerInfo::IsAllBookDayPass() const {
  QV_HOOK(this);
  const auto end = periodTime(dayPassEndTime);
  return end && *end > ServerClock::GetServerTime();
}

float PlayerComponent::PlayerInfo::AllBookDayPassCountTime() const {
  QV_HOOK(this);
  const auto end = periodTime(dayPassEndTime);
  const auto now = ServerClock::GetServerTime();
  if (!end || *end < now) return 0.0F;
  return std::chrono::duration<float>(*end - now).count();
}

double PlayerComponent::PlayerInfo::GetVipRemainingTime() const {
  QV_HOOK(this);
  const auto end = periodTime(vipEndTime);
  if (!end) return 0.0;
  return std::chrono::duration<double, std::ratio<3600>>(*end - ServerClock::GetServerTime()).count();
}

bool PlayerComponent::PlayerInfo::IsShowedVipDiscountTipForm() const {
  QV_HOOK(this);
  return m_Owner->FrameworkSettings().getBool(kShowedTipsFormKey, false);
}

void PlayerComponent::PlayerInfo::SetIsShowedVipDiscountTipForm(bool value) {
  QV_HOOK(this, value);
  m_Owner->FrameworkSettings().setBool(kShowedTipsFormKey, value);
}

void PlayerComponent::PlayerInfo::UpdateData(const std::string* nickname, const std::string* avatar, int countryId,
                                             const std::string* introduction, const std::string* school,
                                             std::optional<bool> hideProfile, std::optional<bool> privacyPolicy,
                                             std::optional<bool> matureContentForm,
                                             std::optional<bool> matureContent) {
  QV_HOOK(this, nickname, avatar, countryId, introduction, school, hideProfile, privacyPolicy, matureContentForm,
          matureContent);
  const auto changed = [this] {
    auto args = platform::ReferencePool::acquire<OnPlayerDataUpdateEventArgs>();
    args->IsSuccess = true;
    args->UserData = nullptr;
    fireNow(this, std::move(args));
    m_Owner->FrameworkSettings().save();
  };
  if (nickname != nullptr && *nickname != Nickname) {
    Nickname = *nickname;
    changed();
  }
  if (countryId >= 0 && countryId != CountryId) {
    CountryId = countryId;
    changed();
  }
  if (school != nullptr && *school != School) {
    School = *school;
    changed();
  }
  if (introduction != nullptr && *introduction != Introduction) {
    Introduction = *introduction;
    changed();
  }
  if (avatar != nullptr && *avatar != AvatarId) {
    AvatarId = *avatar;
    changed();
  }
  if (hideProfile && *hideProfile != HideProfile) {
    HideProfile = *hideProfile;
    changed();
  }
  if (privacyPolicy && *privacyPolicy != PrivacyPolicy) PrivacyPolicy = *privacyPolicy;
  if (matureContentForm && *matureContentForm != MatureContentForm) MatureContentForm = *matureContentForm;
  if (matureContent && *matureContent != MatureContent) MatureContent = *matureContent;
}

// ---- BagInfo -------------------------------------------------------------------------------------

int PlayerComponent::BagInfo::Star() const {
  QV_HOOK(this);
  return star;
}

int PlayerComponent::BagInfo::Diamond() const {
  QV_HOOK(this);
  return diamond;
}

int PlayerComponent::BagInfo::Ticket() const {
  QV_HOOK(this);
  return ticket;
}

void PlayerComponent::BagInfo::FireUpdate(RewardType type, int count) {
  QV_HOOK(this, type, count);
  auto args = platform::ReferencePool::acquire<BagDataUpdateEventArgs>();
  args->Type = type;
  args->Count = count;
  fireLater(this, std::move(args));
}

void PlayerComponent::BagInfo::SetStar(int value) {
  QV_HOOK(this, value);
  star = value;
  if (!lockAutoUpdate) FireUpdate(RewardType::Star, star);
}

void PlayerComponent::BagInfo::SetDiamond(int value) {
  QV_HOOK(this, value);
  diamond = value;
  if (!lockAutoUpdate) FireUpdate(RewardType::Diamond, diamond);
}

void PlayerComponent::BagInfo::SetTicket(int value) {
  QV_HOOK(this, value);
  ticket = value;
  PlayerServices::Current().OnTicketValueChanged();
  if (!lockAutoUpdate) FireUpdate(RewardType::Ticket, ticket);
}

int PlayerComponent::BagInfo::Get(int type) const {
  QV_HOOK(this, type);
  switch (type) {
    case static_cast<int>(RewardType::Star): return star;
    case static_cast<int>(RewardType::Diamond): return diamond;
    case static_cast<int>(RewardType::Ticket): return ticket;
    default:
      platform::log::error("bag get " + RewardTypeName(type) + " error, un config");
      return 0;
  }
}

void PlayerComponent::BagInfo::Set(int type, int count) {
  QV_HOOK(this, type, count);
  switch (type) {
    case static_cast<int>(RewardType::Star): SetStar(count); return;
    case static_cast<int>(RewardType::Diamond): SetDiamond(count); return;
    case static_cast<int>(RewardType::Ticket): SetTicket(count); return;
    default: break;
  }
  if (GoodsExtension::IsGoodsType(type)) {
    if (BagComponent* bag = GameEntry::Bag()) bag->InitBagList(nullptr, true);
    return;
  }
  platform::log::error("bag set " + RewardTypeName(type) + " error, un config");
}

bool PlayerComponent::BagInfo::Add(int type, int count) {
  QV_HOOK(this, type, count);
  if (count < 0) {
    // A negative amount is never turned into a gain: refused and reported.
    platform::log::error("you try use Add to Add " + RewardTypeName(type) + " " + std::to_string(count));
    return false;
  }
  if (isBalanceType(type)) {
    Set(type, clampToInt(static_cast<std::int64_t>(Get(type)) + count));
  } else if (GoodsExtension::IsGoodsType(type)) {
    Set(type, count);
  } else {
    platform::log::error("bag Add " + RewardTypeName(type) + " error, un config");
  }
  return true;
}

bool PlayerComponent::BagInfo::Check(int type, int count) const {
  QV_HOOK(this, type, count);
  if (count < 0) {
    platform::log::warning("you try use reduce to reduce " + RewardTypeName(type) + " " + std::to_string(count));
    return true;
  }
  if (!isBalanceType(type)) {
    platform::log::error("bag Add " + RewardTypeName(type) + " error, un config");
    return false;
  }
  if (static_cast<std::int64_t>(Get(type)) - count >= 0) return true;
  platform::log::error("Reduce " + RewardTypeName(type) + " error, not enough");
  return false;
}

bool PlayerComponent::BagInfo::Reduce(int type, int count) {
  QV_HOOK(this, type, count);
  if (count < 0) {
    // Reducing by a negative amount would be a gain: refused and reported.
    platform::log::error("you try use reduce to reduce " + RewardTypeName(type) + " " + std::to_string(count));
    return false;
  }
  if (!isBalanceType(type)) {
    platform::log::error("bag Add " + RewardTypeName(type) + " error, un config");
    return false;
  }
  const std::int64_t left = static_cast<std::int64_t>(Get(type)) - count;
  if (left < 0) {
    platform::log::error("Reduce " + RewardTypeName(type) + " error, not enough");
    return false;
  }
  Set(type, static_cast<int>(left));
  return true;
}

void PlayerComponent::BagInfo::LockAutoUpdateBagInfo() {
  QV_HOOK(this);
  lockAutoUpdate = true;
}

void PlayerComponent::BagInfo::UnlockAutoUpdateBagInfo(bool forceUpdate) {
  QV_HOOK(this, forceUpdate);
  lockAutoUpdate = false;
  if (!forceUpdate) return;
  FireUpdate(RewardType::Star, star);
  FireUpdate(RewardType::Diamond, diamond);
  FireUpdate(RewardType::Ticket, ticket);
}

bool PlayerComponent::BagInfo::IsLocked() const {
  QV_HOOK(this);
  return lockAutoUpdate;
}

// ---- Version -------------------------------------------------------------------------------------

void PlayerComponent::Version::Init(std::string_view latestGameVersion, std::string_view leastGameVersion,
                                    int logicCodeVersion, int internalResourceVersion, bool inReview) {
  QV_HOOK(this, latestGameVersion, leastGameVersion, logicCodeVersion, internalResourceVersion, inReview);
  LatestGameVersion = latestGameVersion;
  LeastGameVersion = leastGameVersion;
  LogicCodeVersion = logicCodeVersion;
  InternalResourceVersion = internalResourceVersion;
  InRewiew = inReview;
  FullLogicCodeVersion = PlayerServices::Current().ApplicationVersion();
}

// ---- SettingsInfo --------------------------------------------------------------------------------

bool PlayerComponent::SettingsInfo::Sound() {
  QV_HOOK(this);
  if (m_Sound == -1) m_Sound = m_Owner->FrameworkSettings().getInt(Constant::SoundSettingKey, 1);
  return m_Sound == 1;
}

void PlayerComponent::SettingsInfo::SetSound(bool on) {
  QV_HOOK(this, on);
  m_Sound = on ? 1 : 0;
  m_Owner->FrameworkSettings().setInt(Constant::SoundSettingKey, m_Sound);
  PlayerServices::Current().SetSoundVolume("Sound", on ? 1.0F : 0.0F);
}

bool PlayerComponent::SettingsInfo::Music() {
  QV_HOOK(this);
  if (m_Music == -1) m_Music = m_Owner->FrameworkSettings().getInt(Constant::MusicSettingKey, 1);
  return m_Music == 1;
}

void PlayerComponent::SettingsInfo::SetMusic(bool on) {
  QV_HOOK(this, on);
  m_Music = on ? 1 : 0;
  m_Owner->FrameworkSettings().setInt(Constant::MusicSettingKey, m_Music);
  PlayerServices::Current().SetSoundVolume("Music", on ? 1.0F : 0.0F);
}

bool PlayerComponent::SettingsInfo::MusicHQ() {
  QV_HOOK(this);
  if (m_MusicHQ == -1) m_MusicHQ = m_Owner->FrameworkSettings().getInt(Constant::MusicHQSettingKey, 0);
  return m_MusicHQ == 1;
}

void PlayerComponent::SettingsInfo::SetMusicHQ(bool on) {
  QV_HOOK(this, on);
  m_MusicHQ = on ? 1 : 0;
  m_Owner->FrameworkSettings().setInt(Constant::MusicHQSettingKey, m_MusicHQ);
}

Language PlayerComponent::SettingsInfo::GetLanguage() {
  QV_HOOK(this);
  if (m_Language != Language::Unspecified) return m_Language;
  const Language fallback = GetDefaultLanguage();
  const int stored = m_Owner->FrameworkSettings().getInt(Constant::LanguageSettingKey, static_cast<int>(fallback));
  m_Language = stored > 0 && stored <= 255 ? static_cast<Language>(stored) : fallback;
  return m_Language;
}

void PlayerComponent::SettingsInfo::SetLanguage(Language language) {
  QV_HOOK(this, language);
  m_Language = language;
  PlayerServices::Current().SetLocalizationLanguage(GetLanguage());
  m_Owner->FrameworkSettings().setInt(Constant::LanguageSettingKey, static_cast<int>(language));
}

int PlayerComponent::SettingsInfo::LanguageId() const {
  QV_HOOK(this);
  const std::string text = PlayerServices::Current().GetLocalizedString(kI18nKey);
  if (const auto id = parseDecimalInt32(text)) return *id;
  return static_cast<int>(Proto::EN);
}

Language PlayerComponent::SettingsInfo::GetDefaultLanguage() const {
  QV_HOOK(this);
  if (PlayerServices::Current().IsBlackLoginMode()) return Language::ChineseSimplified;
  const std::string culture = PlayerServices::Current().CultureName();
  // The C and POSIX locales name no culture: the desktop's own language is English then, which
  // is nothing to warn about.
  if (culture.empty()) {
    platform::log::info("The system locale names no language; the reader uses English.");
    return Language::English;
  }
  const CultureLanguage* known = FindCultureLanguage(culture);
  if (known == nullptr) {
    platform::log::warning("未找到语言:" + culture);
    return Language::English;
  }
  // A known culture is the normal case: noted, not warned about.
  platform::log::info(known->LogText.empty() ? std::string(known->Name) : std::string(known->LogText));
  return known->Value;
}

// ---- PlayerComponent -----------------------------------------------------------------------------

PlayerComponent::PlayerComponent(platform::SettingsStore& settings, platform::KeyValueStore& keyValues,
                                 platform::ProtectedStore& protectedStore)
    : m_Settings(settings), m_KeyValues(keyValues), m_Protected(protectedStore) {
  m_PlayerData.m_Owner = this;
  m_SettingsData.m_Owner = this;
}

void PlayerComponent::init() {
  QV_HOOK(this);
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
  if (serverUserToken.empty()) serverUserToken = m_Protected.get(Constant::ServerUserTokenKey).value_or("");
  return serverUserToken;
}

void PlayerComponent::SetServerUserToken(std::string_view token) {
  QV_HOOK(this, token);
  serverUserToken = token;
  const bool stored = token.empty() ? (m_Protected.remove(Constant::ServerUserTokenKey),
                                       !m_Protected.hasKey(Constant::ServerUserTokenKey))
                                    : m_Protected.set(Constant::ServerUserTokenKey, token);
  if (!stored) platform::log::error("The server token could not be stored; it is kept for this run only.");
}

int PlayerComponent::ServerUserID() {
  QV_HOOK(this);
  if (serverUserID < 1) serverUserID = m_KeyValues.getInt(Constant::ServerUserIDKey, -1);
  return serverUserID;
}

void PlayerComponent::SetServerUserID(int id) {
  QV_HOOK(this, id);
  serverUserID = id;
  m_KeyValues.setInt(Constant::ServerUserIDKey, id);
  m_KeyValues.save();
}

bool PlayerComponent::IsFirstOpen() {
  QV_HOOK(this);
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
  const bool accepted = success && reply != nullptr && resultOk(*reply);
  if (accepted) ApplyUserInfo(*reply);
  if (callback) callback(accepted);
}

void PlayerComponent::ApplyUserInfo(const Proto::SCGetUserInfo& reply) {
  QV_HOOK(this, reply);
  SetServerUserToken(reply.auth_id());
  SetServerUserID(reply.user_id());
  StatisticsAPI::Login(std::to_string(reply.user_id()));
  m_BagInfoData.Set(static_cast<int>(RewardType::Diamond), reply.diamonds());
  m_BagInfoData.Set(static_cast<int>(RewardType::Ticket), reply.ticket());
  m_BagInfoData.Set(static_cast<int>(RewardType::Star), reply.stars());
  m_PlayerData.SetData(reply.user_id(), "", "", reply.nick_name(), -1, "", "", reply.is_hidden(),
                       reply.privacy_policy(), reply.mature_alert(), reply.mature_content());
  m_PlayerData.SetVipInfo(reply.vip_start_time(), reply.vip_end_time(), reply.vip_auto_renew());
  m_PlayerData.SetIsNewUser(reply.is_new_user());
  m_PlayerData.SetAdFreeTime(reply.ad_start_time(), reply.ad_end_time());
  m_PlayerData.SetDayPassTime(reply.day_pass_start_time(), reply.day_pass_end_time());
  if (reply.is_new_user()) SetBool(Constant::NeedCheckSelectPreferences_Key, true);
}

void PlayerComponent::SetUserDataBySCLogin(const Proto::SCLogin& reply) {
  QV_HOOK(this, reply);
  const CountryFromArea country = countryFromLoginArea(reply.area());
  if (country.error) platform::log::error("country Error：" + *country.error);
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
  if (success && reply != nullptr && resultOk(*reply)) {
    m_Settings.setString(PasswordAccountKey, account);
    if (!m_Protected.set(PasswordPasswordKey, password)) {
      platform::log::error("The login password could not be stored; it is kept for this run only.");
    }
    m_Settings.save();
    ApplyBlackLogin(*reply);
    if (callback) callback(true);
    return;
  }
  if (callback) callback(false);
  const bool refused = success && reply != nullptr && reply->has_common();
  PlayerServices::Current().OpenToast(refused ? "LoginWithPasswordUIForm.AccountOrPasswordError"
                                              : "LoginWithPasswordUIForm.NetworkError");
}

void PlayerComponent::ApplyBlackLogin(const Proto::SCBlackLogin& reply) {
  QV_HOOK(this, reply);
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
  ThirdLogin(reply.user_id(), reply.firebase_id(), reply.avatar(), reply.nick_name(), countryId, reply.school(),
             reply.profile(), true, true, true, true);
}

void PlayerComponent::ThirdLogin(int userId, std::string_view thirdId, std::string_view avatar,
                                 std::string_view nickname, int countryId, std::string_view school,
                                 std::string_view introduction, bool hideProfile, bool privacyPolicy,
                                 bool matureContentForm, bool matureContent) {
  QV_HOOK(this, userId, thirdId, avatar, nickname, countryId, school, introduction, hideProfile, privacyPolicy,
          matureContentForm, matureContent);
  m_PlayerData.SetData(userId, thirdId, avatar, nickname, countryId, school, introduction, hideProfile,
                       privacyPolicy, matureContentForm, matureContent);
  if (m_IsLogin) return;
  m_IsLogin = true;
  auto args = platform::ReferencePool::acquire<OnLoginEventArgs>();
  args->IsFirstLogin = false;
  args->UserData = &m_PlayerData;
  fireLater(this, std::move(args));
}

void PlayerComponent::Logout() {
  QV_HOOK(this);
  if (PlayerServices::Current().IsFirebaseLogin()) {
    PlayerServices::Current().FirebaseSdkLogout();
    FirebaseLogout();
  }
  if (PlayerServices::Current().IsBlackLoginMode() && m_Protected.hasKey(PasswordPasswordKey)) {
    m_Protected.remove(PasswordPasswordKey);
    m_Settings.save();
  }
  SetServerUserToken("");
  SetServerUserID(-1);
  m_IsLogin = false;
}

void PlayerComponent::FirebaseLogout() {
  QV_HOOK(this);
  m_IsLogin = false;
  m_PlayerData.ClearData();
  m_Settings.save();
  fireLater(this, platform::ReferencePool::acquire<OnLogoutEventArgs>());
}

// ---- Player-scoped settings ----------------------------------------------------------------------

std::string PlayerComponent::PlayerScopedKey(std::string_view key) {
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
  return LocalDayOfYear(serverTime + std::chrono::hours(m_OffsetDaysNum));
}

void PlayerComponent::CheckTime(std::uint64_t frameCount) {
  QV_HOOK(this, frameCount);
  if (frameCount % 10 != 0) return;
  const int day = AppDayOf(ServerClock::GetServerTime());
  if (m_LastAppAwakeTime <= 0) {
    m_LastAppAwakeTime = day;
    return;
  }
  if (day == m_LastAppAwakeTime) return;
  m_LastAppAwakeTime = day;
  fireLater(this, platform::ReferencePool::acquire<OnEnterNewDayEventArgs>());
}

}  // namespace Quorvel

namespace Quorvel {

void PlayerComponent::ServerLogin(LoginCallback callback, bool showLoading, bool sendPushToken) {
  QV_HOOK(this, callback, showLoading, sendPushToken);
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
  const std::string accountText(account);
  const std::string passwordText(password);
  PlayerRequests::Current().BlackLogin(
      accountText, passwordText, showLoading,
      [this, callback, accountText, passwordText](bool success, const Proto::SCBlackLogin* reply) {
        OnBlackLoginAnswer(success, reply, accountText, passwordText, callback);
      });
}

void PlayerComponent::PlayerInfo::RequestUpdateUserInfo(UpdateUserInfoCallback callback, const std::string* nickname,
                                                        const std::string* area, const std::string* school,
                                                        const std::string* profile, const std::string* avatar,
                                                        std::optional<bool> hideProfile,
                                                        std::optional<bool> privacyPolicy,
                                                        std::optional<bool> matureContentForm,
                                                        std::optional<bool> matureContent) {
  QV_HOOK(this, callback, nickname, area, school, profile, avatar, hideProfile, privacyPolicy, matureContentForm,
          matureContent);
  Proto::CSUpdateUserInfo message;
  message.set_nick_name(nickname != nullptr ? *nickname : Nickname);
  message.set_area(area != nullptr ? *area : std::to_string(CountryId));
  message.set_school(school != nullptr ? *school : School);
  message.set_profile(profile != nullptr ? *profile : Introduction);
  message.set_avatar(avatar != nullptr ? *avatar : AvatarId);
  message.set_is_hidden(hideProfile.value_or(HideProfile));
  message.set_privacy_policy(privacyPolicy.value_or(PrivacyPolicy));
  message.set_mature_alert(matureContentForm.value_or(MatureContentForm));
  message.set_mature_content(matureContent.value_or(MatureContent));
  PlayerRequests::Current().UpdateUserInfo(message, std::move(callback));
}

}  // namespace Quorvel
