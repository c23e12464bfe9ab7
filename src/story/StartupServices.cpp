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
#include "story/BookDataComponent.h"
#include "ui/TransitionForm.h"
#include "ui/UIExtension.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {
namespace {

std::shared_ptr<Proto::SCGetTaskInfo>& lastTaskData() {
  static std::shared_ptr<Proto::SCGetTaskInfo> data;
  return data;
}

// A device setting of the framework's settings store.
int deviceInt(std::string_view key, int fallback) {
  PlayerComponent* player = GameEntry::Player();
  return player != nullptr ? player->FrameworkSettings().getInt(key, fallback) : fallback;
}

bool deviceSwitch(DebugSwitch which) {
  PlayerComponent* player = GameEntry::Player();
  return player != nullptr && DebugSwitches::GetBool(player->FrameworkSettings(), which);
}

void defaultLoadHomeData(std::function<void(bool, const std::string&)> callback) {
  QV_HOOK(callback);
  if (BookDataComponent* books = GameEntry::BookData()) {
    books->LoadHomeData(std::move(callback));
    return;
  }
  auto* request = WebRequestHelper::Create<HomeWebRequest>();
  const int id = request->Request(
      [callback](bool success, const std::shared_ptr<Proto::SCBookStore>& answer, const std::string&) {
        const bool ok = success && answer != nullptr && resultOk(*answer);
        std::string message = success && answer != nullptr ? answer->common().message() : std::string();
        if (callback) callback(ok, ok ? std::string() : message);
      });
  if (id < 0 && callback) callback(false, {});
}

void defaultGetBookDataById(int bookId, std::function<void(bool, const std::string&)> callback) {
  QV_HOOK(bookId, callback);
  auto* request = WebRequestHelper::Create<GetBookDetailInfoWebRequest>();
  request->_bookId = bookId;
  const int id = request->AddWebRequest(
      [callback](bool success, const std::shared_ptr<Proto::SCBookInfo>& answer, const std::string&) {
        const bool ok = success && answer != nullptr && resultOk(*answer);
        if (ok) {
          if (BookDataComponent* books = GameEntry::BookData()) books->MergeBookInfo(answer->book());
        }
        if (callback) callback(ok, ok ? answer->book().simple().title() : std::string());
      });
  if (id < 0 && callback) callback(false, {});
}

void defaultRequestProgressData(std::function<void(bool)> callback, bool withLoadingPause) {
  QV_HOOK(callback, withLoadingPause);
  auto* request = WebRequestHelper::Create<GetAllActivityProgressWebRequest>();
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

StartupServices defaults() {
  StartupServices s;
  s.LoadHomeData = defaultLoadHomeData;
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
  s.HideTransitionForm = [] {
    BuiltinDataComponent* builtin = GameEntry::BuiltinData();
    TransitionForm* overlay = builtin != nullptr ? builtin->TransitionFormTemplate() : nullptr;
    if (overlay != nullptr && overlay->object().activeSelf()) overlay->Hide(nullptr, false);
  };
  s.OpenPrivacyPolicyForm = [](std::function<void()>) { return false; };
  s.OpenSelectCharacterForm = [](const Proto::SCBootSelect&, std::function<void(int)>) -> std::optional<int> {
    return std::nullopt;
  };
  s.OpenBlackLoginForm = [] { return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::BlackLoginUIForm).has_value(); };
  // Through the texture cache: the pictures are on disk and in memory when the form shows them.
  s.LoadTextureFromURL = [](const std::string& url, const std::string& md5, std::function<void(bool)> callback) {
    TextureLoaderComponent* textures = GameEntry::TextureLoader();
    const std::string path = TextureLoaderComponent::CachePathOf(md5);
    if (textures == nullptr || path.empty()) {
      if (callback) callback(false);
      return;
    }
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
    return type >= 1 && type <= 3 ? static_cast<FirebaseLoginType>(type) : FirebaseLoginType::None;
  };
  s.GetUserTokenAsync = [](std::function<void(const std::string&)> callback) {
    if (callback) callback(std::string());
  };
  s.GetCurrentAuth = [] { return FirebaseUser{}; };
  return s;
}

StartupServices& current() {
  static StartupServices services = defaults();
  return services;
}

template <class F>
void fill(F& member, const F& fallback) {
  if (!member) member = fallback;
}

}  // namespace

StartupServices& StartupServices::Current() { return current(); }

void StartupServices::Install(StartupServices s) {
  const StartupServices d = defaults();
  fill(s.LoadHomeData, d.LoadHomeData);
  fill(s.IsSingleBookMode, d.IsSingleBookMode);
  fill(s.GetBookDataById, d.GetBookDataById);
  fill(s.SetBookStatisticsData, d.SetBookStatisticsData);
  fill(s.DownloadAndUpdateMyBook, d.DownloadAndUpdateMyBook);
  fill(s.IsLocalAreaNetwork, d.IsLocalAreaNetwork);
  fill(s.ActivityOnlySetData, d.ActivityOnlySetData);
  fill(s.ActivityRequestProgressData, d.ActivityRequestProgressData);
  fill(s.CheckDiamondCardRewardClaimed, d.CheckDiamondCardRewardClaimed);
  fill(s.ClaimDiamondCardReward, d.ClaimDiamondCardReward);
  fill(s.AchievementInit, d.AchievementInit);
  fill(s.SetTaskData, d.SetTaskData);
  fill(s.HomePopWindowInit, d.HomePopWindowInit);
  fill(s.HomePopWindowCheck, d.HomePopWindowCheck);
  fill(s.OpenChapterDescForm, d.OpenChapterDescForm);
  fill(s.CardSetRecover, d.CardSetRecover);
  fill(s.HideTransitionForm, d.HideTransitionForm);
  fill(s.OpenPrivacyPolicyForm, d.OpenPrivacyPolicyForm);
  fill(s.OpenSelectCharacterForm, d.OpenSelectCharacterForm);
  fill(s.OpenBlackLoginForm, d.OpenBlackLoginForm);
  fill(s.LoadTextureFromURL, d.LoadTextureFromURL);
  fill(s.UpdateLaunchProgress, d.UpdateLaunchProgress);
  fill(s.LoadingUpdate, d.LoadingUpdate);
  fill(s.InitSensorsSuperProperties, d.InitSensorsSuperProperties);
  fill(s.SuccessLaunch, d.SuccessLaunch);
  fill(s.ResumeBookStatisticsSave, d.ResumeBookStatisticsSave);
  fill(s.StatisticsFlush, d.StatisticsFlush);
  fill(s.SetCrashUID, d.SetCrashUID);
  fill(s.LoginType, d.LoginType);
  fill(s.GetUserTokenAsync, d.GetUserTokenAsync);
  fill(s.GetCurrentAuth, d.GetCurrentAuth);
  current() = std::move(s);
}

void StartupServices::Reset() {
  current() = defaults();
  lastTaskData().reset();
}

std::shared_ptr<Proto::SCGetTaskInfo> StartupServices::LastTaskData() { return lastTaskData(); }

}  // namespace Quorvel
