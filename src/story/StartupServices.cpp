/*
 * Keeps one process-wide table of callables that start-up code goes through, and supplies a
 * default for each entry. Some defaults forward to the game's components, some send web requests
 * and report through a callback, and others do nothing or give a fixed answer. Install completes a
 * table with defaults and assigns it over the live one, while Reset brings back the plain defaults
 * and forgets the stored task data. The task data lives beside the table, shared by the default
 * SetTaskData, LastTaskData and Reset.
 */
#include "story/StartupServices.h"
#include "story/DebugSwitches.h"

#include "assets/TextureLoaderComponent.h"
#include "net/ActivityWebRequests.h"
#include "net/DiamondCardTreasureBoxWebRequests.h"
#include "net/BookInfoWebRequests.h"
#include "net/BookstoreWebRequests.h"
#include "net/WebRequestBase.h"
#include "player/CardComponent.h"
#include "player/PlayerComponent.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"
#include "shell/HookTable.h"
#include "story/BookDataComponent.h"
#include "ui/TransitionForm.h"
#include "ui/UIExtension.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {
namespace {

// Built on first use, and empty until the default SetTaskData stores something. An installed
// SetTaskData that keeps its data elsewhere leaves this untouched.
std::shared_ptr<Proto::SCGetTaskInfo>& lastTaskData() {
  static std::shared_ptr<Proto::SCGetTaskInfo> data;
  return data;
}

// A device setting of the framework's settings store.
int deviceInt(std::string_view key, int fallback) {
  // Without a player component there is no settings store to read, so the caller's fallback
  // stands.
  PlayerComponent* player = GameEntry::Player();
  return player != nullptr ? player->FrameworkSettings().getInt(key, fallback) : fallback;
}

bool deviceSwitch(DebugSwitch which) {
  PlayerComponent* player = GameEntry::Player();
  return player != nullptr && DebugSwitches::GetBool(player->FrameworkSettings(), which);
}

// Prefers the book data component, which then owns the callback; only without it is the home
// request sent directly. On that direct path the text is empty on success, the server's message
// when it refused, and empty again when no answer came.
void defaultLoadHomeData(std::function<void(bool, const std::string&)> callback) {
  QV_HOOK(callback);
  if (BookDataComponent* books = GameEntry::BookData()) {
    books->LoadHomeData(std::move(callback));
    return;
  }
  auto* request = WebRequestHelper::Create<HomeWebRequest>();
  // The callback is captured by copy, not moved, because the check after the request may still
  // need it.
  const int id = request->Request(
      [callback](bool success, const std::shared_ptr<Proto::SCBookStore>& answer, const std::string&) {
        const bool ok = success && answer != nullptr && resultOk(*answer);
        std::string message = success && answer != nullptr ? answer->common().message() : std::string();
        if (callback) callback(ok, ok ? std::string() : message);
      });
  // A negative id counts as a request that did not start, so the failure is reported here instead
  // of leaving the caller waiting.
  if (id < 0 && callback) callback(false, {});
}

// Here the callback's text is the book's title on success and empty on failure, unlike the home
// data's, which carries an error message.
void defaultGetBookDataById(int bookId, std::function<void(bool, const std::string&)> callback) {
  QV_HOOK(bookId, callback);
  auto* request = WebRequestHelper::Create<GetBookDetailInfoWebRequest>();
  request->_bookId = bookId;
  const int id = request->AddWebRequest(
      [callback](bool success, const std::shared_ptr<Proto::SCBookInfo>& answer, const std::string&) {
        const bool ok = success && answer != nullptr && resultOk(*answer);
        if (ok) {
          // Merged before the callback runs, so a caller that looks the book up in the component
          // from there finds the new data.
          if (BookDataComponent* books = GameEntry::BookData()) books->MergeBookInfo(answer->book());
        }
        if (callback) callback(ok, ok ? answer->book().simple().title() : std::string());
      });
  if (id < 0 && callback) callback(false, {});
}

void defaultRequestProgressData(std::function<void(bool)> callback, bool withLoadingPause) {
  QV_HOOK(callback, withLoadingPause);
  auto* request = WebRequestHelper::Create<GetAllActivityProgressWebRequest>();
  // Set before the request is added, as it is part of how the request is to run.
  request->_showLoadingPause = withLoadingPause;
  const int id = request->AddWebRequest(
      [callback](bool success, const std::shared_ptr<Proto::SCGetUserAllActivityStatusResponse>& answer,
                 const std::string&) {
        if (callback) callback(success && answer != nullptr && resultOk(*answer));
      });
  if (id < 0 && callback) callback(false);
}

void defaultCheckDiamondCard(std::function<void(bool)> callback) {
  QV_HOOK(callback);
  auto* request = WebRequestHelper::Create<GetDiamondCardStateWebRequest>();
  const int id = request->Request(
      [callback](bool success, const std::shared_ptr<Proto::SCGetUserActivityDiamondCardResponse>& answer,
                 const std::string&) {
        if (callback) callback(success && answer != nullptr);
      });
  if (id < 0 && callback) callback(false);
}

// Builds a new table on each call. The entries look components up when they are called and capture
// none, so the table can be made before the components exist, and a component that appears later
// is picked up.
StartupServices defaults() {
  StartupServices s;
  s.LoadHomeData = defaultLoadHomeData;
  // The component decides once it exists; until then the debug switch in the device settings does,
  // and without a player that reads as off.
  s.IsSingleBookMode = [] {
    if (BookDataComponent* books = GameEntry::BookData()) return books->IsSingleBookMode();
    return deviceSwitch(DebugSwitch::FirstBookMode);
  };
  s.GetBookDataById = defaultGetBookDataById;
  s.SetBookStatisticsData = [](const std::string& bookName, const std::string& chapterId, const std::string& chapterName,
                               int chapterPrice, const std::string& readType, const std::string& isLastChapter,
                               bool newData) {
    if (BookDataComponent* books = GameEntry::BookData()) {
      books->SetBookStatisticsData(bookName, chapterId, chapterName, static_cast<float>(chapterPrice), readType,
                                   isLastChapter, newData);
    }
  };
  s.DownloadAndUpdateMyBook = [] {
    if (BookDataComponent* books = GameEntry::BookData()) books->DownloadAndUpdateMyBook();
  };
  s.IsLocalAreaNetwork = [] { return true; };
  s.ActivityOnlySetData = [](const Proto::SCGetActivityInfoResponse&) {};
  s.ActivityRequestProgressData = defaultRequestProgressData;
  s.CheckDiamondCardRewardClaimed = defaultCheckDiamondCard;
  s.ClaimDiamondCardReward = [](bool) {};
  s.AchievementInit = [] {};
  s.SetTaskData = [](std::shared_ptr<Proto::SCGetTaskInfo> data) { lastTaskData() = std::move(data); };
  s.HomePopWindowInit = [] {};
  s.HomePopWindowCheck = [] {};
  s.OpenChapterDescForm = [](int bookId, bool, bool) {
    platform::log::warning("The book details page of book " + std::to_string(bookId) + " can not be opened yet.");
  };
  s.CardSetRecover = [](int bookId) {
    if (CardComponent* card = GameEntry::Card()) card->SetRecover(bookId);
  };
  // Hides the overlay only while its object is active, so a call with no builtin data, no overlay
  // or an inactive one does nothing.
  s.HideTransitionForm = [] {
    BuiltinDataComponent* builtin = GameEntry::BuiltinData();
    TransitionForm* overlay = builtin != nullptr ? builtin->TransitionFormTemplate() : nullptr;
    if (overlay != nullptr && overlay->object().activeSelf()) overlay->Hide(nullptr, false);
  };
  // False tells the caller that no form opened. The callback is dropped without being run, so the
  // caller must not wait for it.
  s.OpenPrivacyPolicyForm = [](std::function<void()>) { return false; };
  // Nullopt means that no form opened, and the choice callback will not be run either.
  s.OpenSelectCharacterForm = [](const Proto::SCBootSelect&, std::function<void(int)>) -> std::optional<int> {
    return std::nullopt;
  };
  s.OpenBlackLoginForm = [] { return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::BlackLoginUIForm).has_value(); };
  // Through the texture cache: the pictures are on disk and in memory when the form shows them.
  s.LoadTextureFromURL = [](const std::string& url, const std::string& md5, std::function<void(bool)> callback) {
    TextureLoaderComponent* textures = GameEntry::TextureLoader();
    const std::string path = TextureLoaderComponent::CachePathOf(md5);
    // With no loader or no cache path for this md5 the load can't start, so the callback hears
    // false at once, before this call returns.
    if (textures == nullptr || path.empty()) {
      if (callback) callback(false);
      return;
    }
    // The caller learns only whether the picture arrived; the texture itself is not passed on.
    textures->LoadTextureFromURL(url, path, [callback](platform::scene::TextureRef texture) {
      if (callback) callback(texture != nullptr);
    });
  };
  s.UpdateLaunchProgress = [](float) {};
  s.LoadingUpdate = [](float) {};
  s.InitSensorsSuperProperties = [] {};
  s.SuccessLaunch = [] {};
  s.ResumeBookStatisticsSave = [] {};
  s.StatisticsFlush = [] {};
  s.SetCrashUID = [](const std::string&) {};
  s.LoginType = [] {
    const int type = deviceInt("PlayerData.LoginType", 0);
    // The range is checked before the cast so that a stray stored number does not become an enum
    // value: 2 is cast, while 0, 4 or -1 gives None.
    return type >= 1 && type <= 3 ? static_cast<FirebaseLoginType>(type) : FirebaseLoginType::None;
  };
  // Answers with an empty token before returning, so a caller must be ready for its callback to
  // run inside the call.
  s.GetUserTokenAsync = [](std::function<void(const std::string&)> callback) {
    if (callback) callback(std::string());
  };
  s.GetCurrentAuth = [] { return FirebaseUser{}; };
  return s;
}

// The table is made from the defaults on first use, which avoids any dependence on the order in
// which static objects are initialised.
StartupServices& current() {
  static StartupServices services = defaults();
  return services;
}

}  // namespace

// Gives the live table itself. Install and Reset assign into the same object, so a kept reference
// stays valid and sees the new entries.
StartupServices& StartupServices::Current() { return current(); }

// Gaps are filled from fresh defaults, not from the table in use: installing only LoginType and
// later only StatisticsFlush leaves LoginType at its default again. A new service needs a line
// here as well as in defaults(), or a table that leaves it out would be installed with it unset.
// Stored task data is not touched.
void StartupServices::Install(StartupServices s) {
  const StartupServices d = defaults();
  FillUnset(s.LoadHomeData, d.LoadHomeData);
  FillUnset(s.IsSingleBookMode, d.IsSingleBookMode);
  FillUnset(s.GetBookDataById, d.GetBookDataById);
  FillUnset(s.SetBookStatisticsData, d.SetBookStatisticsData);
  FillUnset(s.DownloadAndUpdateMyBook, d.DownloadAndUpdateMyBook);
  FillUnset(s.IsLocalAreaNetwork, d.IsLocalAreaNetwork);
  FillUnset(s.ActivityOnlySetData, d.ActivityOnlySetData);
  FillUnset(s.ActivityRequestProgressData, d.ActivityRequestProgressData);
  FillUnset(s.CheckDiamondCardRewardClaimed, d.CheckDiamondCardRewardClaimed);
  FillUnset(s.ClaimDiamondCardReward, d.ClaimDiamondCardReward);
  FillUnset(s.AchievementInit, d.AchievementInit);
  FillUnset(s.SetTaskData, d.SetTaskData);
  FillUnset(s.HomePopWindowInit, d.HomePopWindowInit);
  FillUnset(s.HomePopWindowCheck, d.HomePopWindowCheck);
  FillUnset(s.OpenChapterDescForm, d.OpenChapterDescForm);
  FillUnset(s.CardSetRecover, d.CardSetRecover);
  FillUnset(s.HideTransitionForm, d.HideTransitionForm);
  FillUnset(s.OpenPrivacyPolicyForm, d.OpenPrivacyPolicyForm);
  FillUnset(s.OpenSelectCharacterForm, d.OpenSelectCharacterForm);
  FillUnset(s.OpenBlackLoginForm, d.OpenBlackLoginForm);
  FillUnset(s.LoadTextureFromURL, d.LoadTextureFromURL);
  FillUnset(s.UpdateLaunchProgress, d.UpdateLaunchProgress);
  FillUnset(s.LoadingUpdate, d.LoadingUpdate);
  FillUnset(s.InitSensorsSuperProperties, d.InitSensorsSuperProperties);
  FillUnset(s.SuccessLaunch, d.SuccessLaunch);
  FillUnset(s.ResumeBookStatisticsSave, d.ResumeBookStatisticsSave);
  FillUnset(s.StatisticsFlush, d.StatisticsFlush);
  FillUnset(s.SetCrashUID, d.SetCrashUID);
  FillUnset(s.LoginType, d.LoginType);
  FillUnset(s.GetUserTokenAsync, d.GetUserTokenAsync);
  FillUnset(s.GetCurrentAuth, d.GetCurrentAuth);
  current() = std::move(s);
}

// Clears the task data as well, since it is kept outside the table and would otherwise outlast the
// reset.
void StartupServices::Reset() {
  current() = defaults();
  lastTaskData().reset();
}

// Returns a shared pointer by value, so the caller's data stays alive after a later SetTaskData or
// Reset; it is null if nothing was stored.
std::shared_ptr<Proto::SCGetTaskInfo> StartupServices::LastTaskData() { return lastTaskData(); }

}  // namespace Quorvel
