// What the home pop-ups, the link router and the book pages ask of screens and state that come
// with later work: the book details page, the comment wall, the store, the sign-in form, the
// activity forms and the activity component's data. Each is a replaceable function; the
// defaults open the form of that id when its layout is part of the package (and log that it is
// not otherwise), answer "nothing due" for activity rules, and hand web addresses to the
// desktop's URL handler. The assembly and tests install their own.
//
//   HomeServices::Current().OpenChapterDescForm(bookId, nullptr);
//   HomeServices services;
//   services.OpenUrl = [](const std::string& url) { ... };
//   HomeServices::Install(std::move(services));  // members left empty take their defaults
#pragma once

#include "ui/StoreFormParams.h"
#include "ui/UIExtension.h"

#include "platform/framework/UserData.h"

#include "proto/MessageContract.h"
#include "activity.pb.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel {

// The user data of the daily reward forms the pop-up queue opens.
struct MainFormActivityData {
  std::function<void()> ShowEnd;
};
struct ActivityInfoAndStatus : MainFormActivityData {
  Proto::ActivityInfo ActivityInfo;
  Proto::UserActivityStatus ActivityProgress;
};

// The pages of the continuous sign-in form.
enum class ContinuousSigninPage { AllDays = 0, SevenDays = 1 };


struct HomeServices {
  // ---- Forms; each answers whether it opened (or started to) ----
  // Any form by id. Default: opened through the form table when its layout is in the package.
  std::function<bool(UIFormId, const platform::UserData&)> OpenForm;
  // The book details page of a book; onPlay runs after a chapter was entered from it.
  std::function<bool(int bookId, std::function<void()> onPlay)> OpenChapterDescForm;
  std::function<bool(int bookId, const std::string& source)> OpenCommentsForm;
  std::function<bool()> OpenLoginForm;
  std::function<bool(const StoreFormParams&)> OpenStoreForm;
  // source: 8 = messaging.
  std::function<bool(int source)> OpenSubscriptionForm;
  // The same, with an action that runs once the player subscribed there.
  std::function<bool(int source, std::function<void()> subscribed)> OpenSubscriptionFormWithCallback;
  std::function<bool(const std::string& code)> OpenInviteFriendsForm;
  std::function<bool(ContinuousSigninPage)> OpenContinuousSigninForm;
  std::function<bool()> OpenSevenDayLoginForm;
  std::function<bool(const ActivityInfoAndStatus&)> OpenDailyIdleRewardsForm;
  std::function<bool(const ActivityInfoAndStatus&)> OpenDailyLoginRewardsForm;
  std::function<bool()> OpenMonthCheckInForm;
  std::function<bool()> OpenDiamondCardForm;
  std::function<bool(const std::string& pageName, int bookId)> OpenLimitedTimePurchaseForm;
  // Hands an address to the operating system (the desktop's URL handler).
  std::function<void(const std::string& url)> OpenUrl;

  // ---- Activity state ----
  // The running activities in pop-up order. Default: the activity component's list.
  std::function<std::vector<Proto::ActivityInfo>()> ActivityListData;
  // The player's progress in an activity, or none.
  std::function<std::optional<Proto::UserActivityStatus>(const Proto::ActivityInfo&)> GetActivityProgress;
  std::function<bool()> ClaimDiamondCardDailyRewardAble;
  std::function<void(bool withRewardForm)> ClaimDiamondCardReward;
  std::function<bool()> CanShowLimitTimeDiscountActivity;
  std::function<std::int64_t()> GetLimitTimeDiscountEndTime;
  // Whether the monthly check-in is enabled and today's entry is not finished yet.
  std::function<bool()> MonthCheckInDue;

  // ---- The start-up's launch screen ----
  // The launch screen fades out: the home screen's first tab page is in place. Default: nothing
  // (no launch screen); the assembly hides the one the start-up shows.
  std::function<void()> HideLaunchScreen;

  static HomeServices& Current();
  static void Install(HomeServices services);
  static void Reset();

  // The activity list and the player's rows, both kept by the activity component.
  static void SetActivityList(std::vector<Proto::ActivityInfo> list);
  static void SetActivityProgress(std::vector<Proto::UserActivityStatus> progress);
  // The statuses last received.
  static std::vector<Proto::UserActivityStatus> ActivityProgress();
  // Asks the server for the player's activity progress and keeps it; callback(true) for an
  // answer with result 0.
  static void RequestActivityProgress(std::function<void(bool)> callback, bool withLoadingPause);
};

}  // namespace Quorvel
