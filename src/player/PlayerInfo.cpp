// The signed-in player's profile and periods (VIP, ad-free, all-books day pass), and the
// profile change sent to the server.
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
#include "shell/Constant.h"
#include "shell/GameEntry.h"

#include <chrono>
#include <ctime>
#include <limits>
#include <utility>

namespace Quorvel {

namespace {

// Used as it stands, without the user id that PlayerScopedKey() puts in front, so one value is
// shared by the accounts on a device.
constexpr std::string_view kShowedTipsFormKey = "showedTipsForm";

// Takes over the handle. Without an event component the event is dropped and the handle is
// released on return, so callers need no check of their own.
template <class Args>
void fireNow(void* sender, platform::Ref<Args> args) {
  if (platform::EventComponent* events = GameEntry::Event()) events->FireNow(sender, std::move(args));
}

// Empty text and text that ParseDateTime cannot read both give nullopt, so the queries below need
// only one test for "no period".
std::optional<ServerClock::TimePoint> periodTime(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return ParseDateTime(text);
}

// Runs when a period is stored, because the queries parse the text again on every call and would
// repeat the warning each time. Empty text is passed over as the plain form of "no period". The
// setters store the text even after a warning.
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
  // An empty text or a country id below 1 means "not given" and keeps the held value: with
  // CountryId 44, an incoming 0 leaves 44. A text can therefore not be emptied here; UpdateData()
  // can do that.
  if (!thirdId.empty()) ThirdId = thirdId;
  if (!nickname.empty()) Nickname = nickname;
  if (!school.empty()) School = school;
  if (!introduction.empty()) Introduction = introduction;
  if (!avatar.empty()) AvatarId = avatar;
  if (countryId >= 1) CountryId = countryId;
  // A plain bool has no "not given" state, so the four flags are overwritten on every call and the
  // caller must pass real values.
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
  // Comes after the three fields are stored, so a recompute that reads the period finds the new
  // one.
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
  // VIP needs both ends of the period; one missing or unreadable text is enough to answer false.
  if (!start || !end) return false;
  const auto now = ServerClock::GetServerTime();
  // Both bounds are exclusive. For a period from 10:00:00 to 12:00:00 the answer is false at
  // exactly 10:00:00, true at 11:00:00 and false again at 12:00:00.
  return *start < now && now < *end;
}

bool PlayerComponent::PlayerInfo::IsAutoRenewVip() const {
  QV_HOOK(this);
  return isAutoRenewVip;
}

bool PlayerComponent::PlayerInfo::IsAdFree() const {
  QV_HOOK(this);
  const auto end = periodTime(adFreeEndTime);
  // Only the end is tested; the start text plays no part, unlike in IsVip(). A running VIP period
  // also counts as ad-free.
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
  // The clock is read once, so the difference below cannot turn negative after this test. An end
  // of 12:01:30 at 12:00:00 gives 90 seconds.
  if (!end || *end < now) return 0.0F;
  return std::chrono::duration<float>(*end - now).count();
}

double PlayerComponent::PlayerInfo::GetVipRemainingTime() const {
  QV_HOOK(this);
  const auto end = periodTime(vipEndTime);
  if (!end) return 0.0;
  // The ratio of 3600 turns the difference into fractional hours: 90 minutes left give 1.5, and an
  // end 30 minutes ago gives -0.5. The start is not looked at, so a positive result alone does not
  // mean that IsVip() holds.
  return std::chrono::duration<double, std::ratio<3600>>(*end - ServerClock::GetServerTime()).count();
}

bool PlayerComponent::PlayerInfo::IsShowedVipDiscountTipForm() const {
  QV_HOOK(this);
  // m_Owner starts as null and is not checked, so the owning component must have set it before
  // this call.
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
  // Both event fields are set because a pooled object may still carry old values. The sender is
  // this PlayerInfo, not the component. Each block below stores its value before calling this, so
  // a change of nickname and avatar fires two events and saves twice, the first time with the old
  // AvatarId still held.
  const auto changed = [this] {
    auto args = platform::ReferencePool::acquire<OnPlayerDataUpdateEventArgs>();
    args->IsSuccess = true;
    args->UserData = nullptr;
    fireNow(this, std::move(args));
    m_Owner->FrameworkSettings().save();
  };
  // Null means "not given", while an empty string is a real value and clears the field.
  if (nickname != nullptr && *nickname != Nickname) {
    Nickname = *nickname;
    changed();
  }
  // Here 0 is a valid id and only negative ids are skipped, whereas SetData() also ignores 0.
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
  // These three change without an event or a save. They are stored last, so events fired above go
  // out while the old flags are still held.
  if (privacyPolicy && *privacyPolicy != PrivacyPolicy) PrivacyPolicy = *privacyPolicy;
  if (matureContentForm && *matureContentForm != MatureContentForm) MatureContentForm = *matureContentForm;
  if (matureContent && *matureContent != MatureContent) MatureContent = *matureContent;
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
  // The message carries every field, so one left unset would not reach the server as the held
  // value. The strings are copied into it, so the pointers need to stay valid only during this
  // call.
  Proto::CSUpdateUserInfo message;
  message.set_nick_name(nickname != nullptr ? *nickname : Nickname);
  // A given area is sent as it is; otherwise the held id goes out as decimal text, 44 as "44".
  message.set_area(area != nullptr ? *area : std::to_string(CountryId));
  message.set_school(school != nullptr ? *school : School);
  message.set_profile(profile != nullptr ? *profile : Introduction);
  message.set_avatar(avatar != nullptr ? *avatar : AvatarId);
  // The optional keeps an explicit false apart from "not given": with HideProfile true, false
  // sends false and nullopt sends true.
  message.set_is_hidden(hideProfile.value_or(HideProfile));
  message.set_privacy_policy(privacyPolicy.value_or(PrivacyPolicy));
  message.set_mature_alert(matureContentForm.value_or(MatureContentForm));
  message.set_mature_content(matureContent.value_or(MatureContent));
  PlayerRequests::Current().UpdateUserInfo(message, std::move(callback));
}

}  // namespace Quorvel
