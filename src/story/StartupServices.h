// What the start-up procedures and their data items ask of parts of the application that come
// with later work (book data, activities, achievements, the home pop-ups, analytics, the
// sign-in services, the launch screen and a few forms). Each is a replaceable function with a
// default that keeps the start-up running: the defaults send the server operations themselves
// where an operation is all there is to it, and otherwise do nothing or answer "not there".
// The application's assembly installs the real ones as those parts arrive. The table stands with
// the book data its defaults use, below the screens that add their forms to it and the
// procedures that call it.
#pragma once

#include "proto/MessageContract.h"
#include "services/FirebaseSdkManager.h"
#include "activity.pb.h"
#include "app.pb.h"
#include "universal_task.pb.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Quorvel {

struct StartupServices {
  // ---- Book data ----
  // The home book-store data: callback(success, message). Default: "v1/structure/bookstore".
  std::function<void(std::function<void(bool, const std::string&)>)> LoadHomeData;
  // The setting "FirstBookMode" (default false).
  std::function<bool()> IsSingleBookMode;
  // A book's catalog record: callback(found, title) exactly once. Default: the book-details
  // request; a failed request answers (false, "").
  std::function<void(int bookId, std::function<void(bool, const std::string&)>)> GetBookDataById;
  // The open chapter's analytics record (book name, chapter id, chapter name, price, read type,
  // last-chapter mark, new record). Default: nothing.
  std::function<void(const std::string&, const std::string&, const std::string&, int, const std::string&,
                     const std::string&, bool)>
      SetBookStatisticsData;
  // Prefetch of the player's first books. Default: nothing.
  std::function<void()> DownloadAndUpdateMyBook;
  // The device reaches the internet through a local-area network. Default: true.
  std::function<bool()> IsLocalAreaNetwork;

  // ---- Activities, achievements, tasks, home ----
  std::function<void(const Proto::SCGetActivityInfoResponse&)> ActivityOnlySetData;
  // The activity progress: callback(true) for an answer with result 0. Default: "v1/user/activity".
  std::function<void(std::function<void(bool)>, bool withLoadingPause)> ActivityRequestProgressData;
  // The diamond-card state: callback(true) whenever the request itself succeeded. Default:
  // "/v1/activity/diamond_card/info".
  std::function<void(std::function<void(bool)>)> CheckDiamondCardRewardClaimed;
  // Claims today's diamond-card diamonds when they are claimable. Default: nothing.
  std::function<void(bool withRewardForm)> ClaimDiamondCardReward;
  std::function<void()> AchievementInit;
  // The cached task data of the reward tab. Default: kept here (LastTaskData).
  std::function<void(std::shared_ptr<Proto::SCGetTaskInfo>)> SetTaskData;
  std::function<void()> HomePopWindowInit;
  std::function<void()> HomePopWindowCheck;
  // The book details page. Default: nothing (logged).
  std::function<void(int bookId, bool fromMainScene, bool isChapterEnd)> OpenChapterDescForm;
  // Card check of a book marked as done for this run. Default: GameEntry::Card()->SetRecover.
  std::function<void(int bookId)> CardSetRecover;
  // The reading scene's transition overlay fades out. Default: nothing.
  std::function<void()> HideTransitionForm;

  // ---- Forms of later work; each answers whether it opened ----
  // The privacy-policy notice; closeAction runs once when the player closes it.
  std::function<bool(std::function<void()> closeAction)> OpenPrivacyPolicyForm;
  // The first-run choice: gives the form's serial id, none when it did not open.
  std::function<std::optional<int>(const Proto::SCBootSelect&, std::function<void(int bookId)>)>
      OpenSelectCharacterForm;
  // The account-and-password form.
  std::function<bool()> OpenBlackLoginForm;
  // A picture into the texture cache: callback(loaded) exactly once. Default: answers false.
  std::function<void(const std::string& url, const std::string& md5, std::function<void(bool)>)> LoadTextureFromURL;

  // ---- Launch screen, analytics, crash reporting ----
  // The launch screen's share of the start-up data (0 to 1 of that phase).
  std::function<void(float fraction)> UpdateLaunchProgress;
  // The launch screen's loading-progress event (the scene change fires 1 when its scene loaded).
  std::function<void(float progress)> LoadingUpdate;
  std::function<void()> InitSensorsSuperProperties;
  std::function<void()> SuccessLaunch;
  std::function<void()> ResumeBookStatisticsSave;
  std::function<void()> StatisticsFlush;
  std::function<void(const std::string& userId)> SetCrashUID;

  // ---- Sign-in services ----
  // The provider of the signed-in account: the device setting "PlayerData.LoginType".
  std::function<FirebaseLoginType()> LoginType;
  // A fresh identity token of the signed-in user, once, or empty. Default: empty at once.
  std::function<void(std::function<void(const std::string&)>)> GetUserTokenAsync;
  std::function<FirebaseUser()> GetCurrentAuth;

  static StartupServices& Current();
  // Replaces the services; members left empty take their defaults.
  static void Install(StartupServices services);
  static void Reset();

  // The task answer kept by the default SetTaskData.
  static std::shared_ptr<Proto::SCGetTaskInfo> LastTaskData();
};

}  // namespace Quorvel
