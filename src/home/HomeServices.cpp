/*
 * Keeps one process-wide table of functions through which home code opens forms and web addresses
 * and asks about activities. The table starts out with the defaults built here; Install swaps in a
 * caller's table with its gaps filled, and Reset brings the defaults back. Most form openers lead
 * through the table's own OpenForm entry, so replacing that one entry redirects them too. The
 * activity list and progress functions at the end bypass the table and talk to the activity
 * component directly.
 */
#include "home/HomeServices.h"

#include "activities/ActivityComponent.h"

#include "home/HomeBookEntry.h"
#include "net/DiamondCardTreasureBoxWebRequests.h"
#include "net/WebRequestBase.h"
#include "shell/GameEntry.h"
#include "shell/HookTable.h"
#include "story/AccountEntries.h"

#include "platform/core/Log.h"
#include "platform/core/SystemOpener.h"
#include "platform/framework/Resource.h"
#include "platform/patch/PatchHook.h"

#include <cstdlib>
#include <utility>

namespace Quorvel {
namespace {

// A form whose layout is not in the package does not exist in this build: opening it would only
// fail later, out of sight of the caller.
bool defaultOpenForm(UIFormId id, const platform::UserData& userData) {
  QV_HOOK(id, userData);
  platform::UIComponent* ui = GameEntry::UI();
  const std::optional<std::string> asset = UIExtension::GetUIAssetName(ui, static_cast<int>(id));
  platform::ResourceComponent* resources = GameEntry::Resource();
  // The order matters: the asset name and the resource component are tested before hasAsset uses
  // them. An id without an asset name, a missing component and a missing asset all end the same
  // way, with a warning and false.
  if (!asset || resources == nullptr || !resources->hasAsset(*asset)) {
    platform::log::warning("The form " + std::to_string(static_cast<int>(id)) + " is not part of this build.");
    return false;
  }
  // Callers learn only whether the form opened; the value inside the returned optional is dropped.
  return UIExtension::OpenUIForm(ui, id, userData).has_value();
}

// Looks OpenForm up in the current table at call time instead of calling defaultOpenForm. If a
// caller installs a table with only OpenForm set, the default OpenLoginForm still ends in that
// replacement, with UIFormId::LoginUIForm as its id.
bool openForm(UIFormId id, const platform::UserData& userData = {}) {
  return HomeServices::Current().OpenForm(id, userData);
}

// The desktop's handler for an address; only web addresses reach it (the router checks them).
void defaultOpenUrl(const std::string& url) {
  QV_HOOK(url);
  platform::log::info("Opening " + url + " outside the reader.");
  // Either variable is enough to go on: with DISPLAY unset but WAYLAND_DISPLAY set, the address is
  // opened. With neither there is no desktop session to show it, and the log line above is all
  // that happens.
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) return;
  platform::openWithSystem(url);
}

// Builds a new table on each call. The lambdas capture nothing and fetch components only when they
// run, so the table can be built before those components exist.
HomeServices defaults() {
  HomeServices s;
  s.OpenForm = defaultOpenForm;
  s.OpenChapterDescForm = [](int bookId, std::function<void()> onPlay) {
    return HomeBookEntry::OpenBook(bookId, std::move(onPlay));
  };
  s.OpenCommentsForm = [](int bookId, const std::string& source) {
    return openForm(UIFormId::CommentsSearchForm, std::make_pair(bookId, source));
  };
  s.OpenLoginForm = [] { return openForm(UIFormId::LoginUIForm); };
  s.OpenStoreForm = [](const StoreFormParams& params) { return AccountEntries::OpenStore(params).has_value(); };
  // The source number is cast unchecked, so callers must pass a value that SubscriptionPageSource
  // defines. The null first argument means no callback is given; the next entry is the variant
  // that passes one.
  s.OpenSubscriptionForm = [](int source) {
    return AccountEntries::OpenSubscription(nullptr, static_cast<SubscriptionPageSource>(source)).has_value();
  };
  s.OpenSubscriptionFormWithCallback = [](int source, std::function<void()> subscribed) {
    return AccountEntries::OpenSubscription(std::move(subscribed), static_cast<SubscriptionPageSource>(source)).has_value();
  };
  // An empty code is sent as empty user data, not as an empty string, so the form sees that
  // nothing was passed.
  s.OpenInviteFriendsForm = [](const std::string& code) {
    return openForm(UIFormId::InviteFriendsForm, code.empty() ? platform::UserData() : platform::UserData(code));
  };
  s.OpenContinuousSigninForm = [](ContinuousSigninPage page) { return openForm(UIFormId::ContinuousSigninForm, page); };
  s.OpenSevenDayLoginForm = [] { return openForm(UIFormId::SevenDayLoginActivityUIForm); };
  s.OpenDailyIdleRewardsForm = [](const ActivityInfoAndStatus& data) {
    return openForm(UIFormId::DailyIdleRewardsForm, data);
  };
  s.OpenDailyLoginRewardsForm = [](const ActivityInfoAndStatus& data) {
    return openForm(UIFormId::DailyLoginRewardsForm, data);
  };
  s.OpenMonthCheckInForm = [] { return openForm(UIFormId::MonthCheckInForm, true); };
  s.OpenDiamondCardForm = [] { return openForm(UIFormId::DiamondCardForm, true); };
  s.OpenLimitedTimePurchaseForm = [](const std::string& pageName, int bookId) {
    return openForm(UIFormId::LimitedTimePurchaseActivityUIForm, std::make_pair(pageName, bookId));
  };
  s.OpenUrl = defaultOpenUrl;
  s.ActivityListData = []() -> std::vector<Proto::ActivityInfo> {
    ActivityComponent* activities = GameEntry::Activity();
    return activities != nullptr ? activities->ActivityListData() : std::vector<Proto::ActivityInfo>();
  };
  // No activity component gives an empty optional, which callers must check before reading a
  // status.
  s.GetActivityProgress = [](const Proto::ActivityInfo& activity) -> std::optional<Proto::UserActivityStatus> {
    ActivityComponent* activities = GameEntry::Activity();
    return activities != nullptr ? activities->GetActivityProgress(activity.activity_id()) : std::nullopt;
  };
  s.ClaimDiamondCardDailyRewardAble = [] { return GameEntry::Activity()->ClaimDiamondCardDailyRewardAble(); };
  s.ClaimDiamondCardReward = [](bool withForm) { GameEntry::Activity()->ClaimDiamondCardReward(withForm); };
  // No limited-time offer or monthly check-in is run by this build's activities.
  s.CanShowLimitTimeDiscountActivity = [] { return false; };
  s.GetLimitTimeDiscountEndTime = [] { return std::int64_t{0}; };
  s.MonthCheckInDue = [] { return false; };
  // A function that does nothing, not an unset entry, so callers can invoke it without testing it
  // first.
  s.HideLaunchScreen = [] {};
  return s;
}

// The table is built on first use and stays the same object from then on. Install and Reset assign
// into it, so a reference obtained earlier sees the new entries.
HomeServices& current() {
  static HomeServices services = defaults();
  return services;
}

}  // namespace

HomeServices& HomeServices::Current() { return current(); }

// Gaps are filled from fresh defaults, not from the table in place, so installs do not add up:
// installing OpenUrl alone and then OpenLoginForm alone puts the default OpenUrl back. A new
// member needs a line here as well as in defaults(), or a table that leaves it unset keeps it
// empty.
void HomeServices::Install(HomeServices s) {
  const HomeServices d = defaults();
  FillUnset(s.OpenForm, d.OpenForm);
  FillUnset(s.OpenChapterDescForm, d.OpenChapterDescForm);
  FillUnset(s.OpenCommentsForm, d.OpenCommentsForm);
  FillUnset(s.OpenLoginForm, d.OpenLoginForm);
  FillUnset(s.OpenStoreForm, d.OpenStoreForm);
  FillUnset(s.OpenSubscriptionForm, d.OpenSubscriptionForm);
  FillUnset(s.OpenSubscriptionFormWithCallback, d.OpenSubscriptionFormWithCallback);
  FillUnset(s.OpenInviteFriendsForm, d.OpenInviteFriendsForm);
  FillUnset(s.OpenContinuousSigninForm, d.OpenContinuousSigninForm);
  FillUnset(s.OpenSevenDayLoginForm, d.OpenSevenDayLoginForm);
  FillUnset(s.OpenDailyIdleRewardsForm, d.OpenDailyIdleRewardsForm);
  FillUnset(s.OpenDailyLoginRewardsForm, d.OpenDailyLoginRewardsForm);
  FillUnset(s.OpenMonthCheckInForm, d.OpenMonthCheckInForm);
  FillUnset(s.OpenDiamondCardForm, d.OpenDiamondCardForm);
  FillUnset(s.OpenLimitedTimePurchaseForm, d.OpenLimitedTimePurchaseForm);
  FillUnset(s.OpenUrl, d.OpenUrl);
  FillUnset(s.ActivityListData, d.ActivityListData);
  FillUnset(s.GetActivityProgress, d.GetActivityProgress);
  FillUnset(s.ClaimDiamondCardDailyRewardAble, d.ClaimDiamondCardDailyRewardAble);
  FillUnset(s.ClaimDiamondCardReward, d.ClaimDiamondCardReward);
  FillUnset(s.CanShowLimitTimeDiscountActivity, d.CanShowLimitTimeDiscountActivity);
  FillUnset(s.GetLimitTimeDiscountEndTime, d.GetLimitTimeDiscountEndTime);
  FillUnset(s.MonthCheckInDue, d.MonthCheckInDue);
  FillUnset(s.HideLaunchScreen, d.HideLaunchScreen);
  // Replaces the shared table only once the new one is complete.
  current() = std::move(s);
}

void HomeServices::Reset() {
  current() = defaults();
}

void HomeServices::SetActivityList(std::vector<Proto::ActivityInfo> list) {
  QV_HOOK(list);
  // The list belongs to the activities, which keep it in pop-up order.
  if (ActivityComponent* activities = GameEntry::Activity()) activities->OnlySetData(std::move(list));
}

void HomeServices::RequestActivityProgress(std::function<void(bool)> callback, bool withLoadingPause) {
  QV_HOOK(callback, withLoadingPause);
  // One request at a time, and its answer refreshes the activities' timers and offers.
  GameEntry::Activity()->RequestProgressData(std::move(callback), withLoadingPause);
}

// Returns the rows by value, so editing them changes nothing in the activities until they are
// passed to SetActivityProgress. Without an activity component the result is empty.
std::vector<Proto::UserActivityStatus> HomeServices::ActivityProgress() {
  QV_HOOK();
  ActivityComponent* activities = GameEntry::Activity();
  return activities != nullptr ? activities->ProgressData() : std::vector<Proto::UserActivityStatus>();
}

void HomeServices::SetActivityProgress(std::vector<Proto::UserActivityStatus> progress) {
  QV_HOOK(progress);
  // The rows belong to the activities; without them there is nothing to keep them.
  if (ActivityComponent* activities = GameEntry::Activity()) activities->SetProgressData(std::move(progress));
}

}  // namespace Quorvel
