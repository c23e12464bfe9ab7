// The signed-in player: identity and server token, the three logins and the logout, profile and
// periods (VIP, ad-free, all-books day pass), balances with their events, version facts,
// settings, player-scoped settings keys and the app day.
//
// Three stores hold its values: the engine's key-value store (user id, first-run mark), the
// framework's settings (switches, language, player-scoped keys, the password login's account)
// and the protected store (the server token and the password login's password, never anywhere
// else and never logged).
#pragma once

#include "platform/core/KeyValueStore.h"
#include "platform/core/ProtectedStore.h"
#include "platform/core/SettingsStore.h"
#include "platform/framework/Component.h"
#include "platform/framework/Localization.h"

#include "black_login.pb.h"
#include "common.pb.h"
#include "proto/MessageContract.h"
#include "user.pb.h"

#include "player/PlayerServices.h"
#include "ui/GoodsExtension.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Quorvel {


class PlayerComponent : public platform::Component {
 public:
  using LoginCallback = std::function<void(bool)>;
  using UpdateUserInfoCallback =
      std::function<void(bool success, const Proto::SCCommonResponse* response, const std::string& message)>;

  // The profile, flags and periods of the player.
  class PlayerInfo {
   public:
    void SetData(int userId, std::string_view thirdId, std::string_view avatar, std::string_view nickname,
                 int countryId, std::string_view school, std::string_view introduction, bool hideProfile,
                 bool privacyPolicy, bool matureContentForm, bool matureContent);
    // UserId and CountryId -1, HideProfile true, the other flags false, the texts empty; the
    // avatar, IsNewUser and the periods stay.
    void ClearData();
    void SetIsNewUser(bool isNewUser);
    // Stores the VIP period and asks the red dots to recompute the VIP notice.
    void SetVipInfo(std::string_view startTime, std::string_view endTime, bool autoRenew);
    void SetAdFreeTime(std::string_view startTime, std::string_view endTime);
    void SetDayPassTime(std::string_view startTime, std::string_view endTime);

    // Against the server clock; a period text that does not read counts as no period.
    bool IsVip() const;
    bool IsAutoRenewVip() const;
    bool IsAdFree() const;
    bool IsAllBookDayPass() const;
    // Seconds left of the day pass, 0 when there is none or it ended.
    float AllBookDayPassCountTime() const;
    // Hours left of the VIP period, negative once it is over (0 when there is no end).
    double GetVipRemainingTime() const;

    // The device-wide setting "showedTipsForm" (writing does not save).
    bool IsShowedVipDiscountTipForm() const;
    void SetIsShowedVipDiscountTipForm(bool value);

    // Sends the whole profile, filling what is not given from the held values; changes nothing
    // locally.
    void RequestUpdateUserInfo(UpdateUserInfoCallback callback, const std::string* nickname = nullptr,
                               const std::string* area = nullptr, const std::string* school = nullptr,
                               const std::string* profile = nullptr, const std::string* avatar = nullptr,
                               std::optional<bool> hideProfile = std::nullopt,
                               std::optional<bool> privacyPolicy = std::nullopt,
                               std::optional<bool> matureContentForm = std::nullopt,
                               std::optional<bool> matureContent = std::nullopt);
    // Applies an accepted change; each of nickname, country, school, introduction, avatar and
    // hide-profile that changes fires one OnPlayerDataUpdateEventArgs and saves the settings.
    void UpdateData(const std::string* nickname, const std::string* avatar, int countryId,
                    const std::string* introduction, const std::string* school,
                    std::optional<bool> hideProfile = std::nullopt, std::optional<bool> privacyPolicy = std::nullopt,
                    std::optional<bool> matureContentForm = std::nullopt,
                    std::optional<bool> matureContent = std::nullopt);

    int UserId = 0;
    std::string ThirdId;
    std::string Nickname;
    std::string AvatarId;
    int CountryId = 0;
    std::string School;
    std::string Introduction;
    bool HideProfile = false;
    bool PrivacyPolicy = false;
    bool MatureContentForm = false;
    bool MatureContent = false;
    bool IsNewUser = false;
    std::string adFreeStartTime, adFreeEndTime;
    std::string vipStartTime, vipEndTime;
    bool isAutoRenewVip = false;
    std::string dayPassStartTime, dayPassEndTime;

   private:
    friend class PlayerComponent;
    PlayerComponent* m_Owner = nullptr;
  };

  // The three balances. Set and Add store what they are given; only Reduce refuses to go below
  // zero. While the lock is taken, writes fire no BagDataUpdateEventArgs.
  class BagInfo {
   public:
    int Star() const;
    int Diamond() const;
    int Ticket() const;
    void SetStar(int value);
    void SetDiamond(int value);
    void SetTicket(int value);

    // The balance of a kind; other kinds log an error and give 0.
    int Get(int type) const;
    // A goods id makes the bag reload from the server instead.
    void Set(int type, int count);
    // A negative count logs an error and changes nothing. Always true.
    bool Add(int type, int count);
    bool Check(int type, int count) const;
    bool Reduce(int type, int count);
    void LockAutoUpdateBagInfo();
    // With forceUpdate, fires one event per balance (Star, Diamond, Ticket).
    void UnlockAutoUpdateBagInfo(bool forceUpdate);
    bool IsLocked() const;

   private:
    friend class PlayerComponent;
    void FireUpdate(RewardType type, int count);
    bool lockAutoUpdate = false;
    int star = 0;
    int ticket = 0;
    int diamond = 0;
  };

  // The version facts sent with every request.
  class Version {
   public:
    void Init(std::string_view latestGameVersion, std::string_view leastGameVersion, int logicCodeVersion,
              int internalResourceVersion, bool inReview);

    std::string LatestGameVersion;
    std::string LeastGameVersion;
    int LogicCodeVersion = 0;
    std::string FullLogicCodeVersion;
    bool InRewiew = false;
    Proto::DestMch ClientIdentification = Proto::ANDROID;
    std::string DeviceId;
    Proto::DestChannel Channel = Proto::GOOGLE_PLAY;
    int InternalResourceVersion = 0;
  };

  // Sound, music, high-quality music and the interface language, each read from the settings
  // once.
  class SettingsInfo {
   public:
    bool Sound();
    void SetSound(bool on);
    bool Music();
    void SetMusic(bool on);
    bool MusicHQ();
    void SetMusicHQ(bool on);
    Language GetLanguage();
    void SetLanguage(Language language);
    // The server's language id: the number of the current language's "Settings.I18n" text;
    // English (0) when that text is not a number.
    int LanguageId() const;
    Language GetDefaultLanguage() const;

   private:
    friend class PlayerComponent;
    PlayerComponent* m_Owner = nullptr;
    Language m_Language = Language::Unspecified;
    int m_Music = -1;
    int m_MusicHQ = -1;
    int m_Sound = -1;
  };

  PlayerComponent(platform::SettingsStore& settings, platform::KeyValueStore& keyValues,
                  platform::ProtectedStore& protectedStore);

  void init() override;
  void update(double elapsedSeconds, double realElapsedSeconds) override;

  PlayerInfo& PlayerData();
  BagInfo& BagInfoData();
  Version& VersionData();
  SettingsInfo& Settings();

  // Identity.
  std::string ServerUserToken();
  void SetServerUserToken(std::string_view token);
  int ServerUserID();
  void SetServerUserID(int id);
  bool IsFirstOpen();
  bool IsLogin() const;
  void SetIsLogin(bool value);
  bool blockPrivacyPolicy = false;

  // Logins.
  void ServerLogin(LoginCallback callback, bool showLoading, bool sendPushToken);
  void SetUserDataBySCLogin(const Proto::SCLogin& reply);
  void BlackLogin(LoginCallback callback, std::string_view account, std::string_view password, bool showLoading);
  void Logout();
  void ThirdLogin(int userId, std::string_view thirdId, std::string_view avatar, std::string_view nickname,
                  int countryId, std::string_view school, std::string_view introduction, bool hideProfile,
                  bool privacyPolicy, bool matureContentForm, bool matureContent);
  void FirebaseLogout();

  // The answers of the user-info and password-login requests (the transport's outcome and the
  // decoded reply, none when there was no reply).
  void OnServerLoginAnswer(bool success, const Proto::SCGetUserInfo* reply, const LoginCallback& callback);
  void OnBlackLoginAnswer(bool success, const Proto::SCBlackLogin* reply, std::string_view account,
                          std::string_view password, const LoginCallback& callback);
  void ApplyUserInfo(const Proto::SCGetUserInfo& reply);
  void ApplyBlackLogin(const Proto::SCBlackLogin& reply);

  // Player-scoped settings: the decimal user id followed by the key. None of them saves.
  std::string PlayerScopedKey(std::string_view key);
  bool HasSetting(std::string_view key);
  std::string GetString(std::string_view key);
  void SetString(std::string_view key, std::string_view value);
  int GetInt(std::string_view key, int defaultValue);
  void SetInt(std::string_view key, int value);
  bool GetBool(std::string_view key, bool defaultValue);
  void SetBool(std::string_view key, bool value);
  void RemoveSetting(std::string_view key);

  // The app-day check, on every tenth frame.
  void CheckTime(std::uint64_t frameCount);
  // The app day of a server time: the day of the year of that time less five hours.
  static int AppDayOf(std::chrono::system_clock::time_point serverTime);
  static constexpr int m_OffsetDaysNum = -5;  // hours

  platform::SettingsStore& FrameworkSettings();
  platform::KeyValueStore& EngineSettings();
  platform::ProtectedStore& CredentialStore();

  // The keys of the values kept by the password login.
  static constexpr std::string_view PasswordAccountKey = "PasswordLogin.Account";
  static constexpr std::string_view PasswordPasswordKey = "PasswordLogin.Password";

 private:
  platform::SettingsStore& m_Settings;
  platform::KeyValueStore& m_KeyValues;
  platform::ProtectedStore& m_Protected;
  PlayerInfo m_PlayerData;
  BagInfo m_BagInfoData;
  Version m_VersionData;
  SettingsInfo m_SettingsData;
  std::string serverUserToken;
  int serverUserID = 0;
  bool isFirstOpen = false;
  bool m_IsLogin = false;
  int m_LastAppAwakeTime = 0;
};

// Whether the signed-in player is a VIP now; false while there is no player component.
bool IsVipPlayer();

}  // namespace Quorvel
