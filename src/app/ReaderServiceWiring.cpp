// The services through which the folders reach each other: what the player, the launch, the
// preload, the start-up data and the home screens ask of pieces outside their own folder, and
// the phone's messages a launch starts with. The assembly installs them once per session, after
// every component exists and before they initialise.

#include "app/ReaderApplication.h"

#include "account/CardLibraryForms.h"
#include "account/SettingsForms.h"
#include "activities/AchievementComponent.h"
#include "activities/ActivityComponent.h"
#include "activities/CheckInForms.h"
#include "activities/DailyRewardForms.h"
#include "activities/DiamondCardForms.h"
#include "activities/OfferForms.h"
#include "activities/LimitedTimePurchaseActivityUIForm.h"
#include "activities/TaskComponent.h"
#include "activities/TreasureShowManager.h"
#include "home/GuideUserRatingUIForm.h"
#include "home/HomeBookEntry.h"
#include "home/HomePopWindowManager.h"
#include "home/HomeServices.h"
#include "home/SocialForms.h"
#include "player/LaunchServices.h"
#include "player/PlayerServices.h"
#include "reading/ChapterDescForm.h"
#include "services/FirebaseSdkManager.h"
#include "services/StatisticsSDKManager.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"
#include "shell/NativeBridgeComponent.h"
#include "startup/LaunchLoadingForm.h"
#include "startup/ProcedurePreload.h"
#include "story/StartupServices.h"
#include "story/StoryServices.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/framework/Debugger.h"
#include "platform/framework/Event.h"
#include "platform/framework/Localization.h"
#include "platform/patch/PatchHook.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quorvel {

namespace {

// The launch screen while it is shown; null once it is gone.
LaunchLoadingForm* LaunchScreen() {
  QV_HOOK();
  BuiltinDataComponent* builtin = GameEntry::BuiltinData();
  return builtin != nullptr ? builtin->UpdateResourceFormTemplate() : nullptr;
}

void SetLaunchProgress(LoadingResourcesType phase, float fraction) {
  QV_HOOK(phase, fraction);
  if (LaunchLoadingForm* screen = LaunchScreen()) screen->UpdateProgress(phase, fraction);
}

// The loading-progress event, delivered with the next dispatch.
void FireLoadingUpdate(float progress) {
  QV_HOOK(progress);
  if (platform::EventComponent* events = GameEntry::Event()) events->Fire(nullptr, LoadingUpdateEventArgs::Create(progress));
}

}  // namespace

void ReaderApplication::InstallServices(NativeBridgeComponent& bridge) {
  QV_HOOK(this, bridge);
  // What the player's components ask of their neighbours, before they initialise (the player
  // takes the device id then). The culture is the desktop locale's (LC_ALL, LC_MESSAGES, LANG).
  PlayerServices services;
  services.DeviceId = [device = &bridge] { return device->GetUniqueId(); };
  services.ApplicationVersion = [] {
    BuiltinDataComponent* builtin = GameEntry::BuiltinData();
    const BuildInfo* info = builtin != nullptr ? builtin->GetBuildInfo() : nullptr;
    return info != nullptr ? info->GameVersion : std::string();
  };
  services.IsBlackLoginMode = [] {
    BuiltinDataComponent* builtin = GameEntry::BuiltinData();
    const BuildInfo* info = builtin != nullptr ? builtin->GetBuildInfo() : nullptr;
    return info != nullptr && info->IsBlackLogin;
  };
  services.SetLocalizationLanguage = [](Language language) {
    if (platform::LocalizationComponent* l = GameEntry::Localization()) l->setLanguage(language);
  };
  services.GetLocalizedString = [](std::string_view key) { return UILocalization::GetText(key); };
  services.OpenToast = [](std::string_view key) { UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetText(key)); };
  services.SetSoundVolume = [this](std::string_view group, float volume) { SetSoundVolume(group, volume); };
  // The sign-in service's stand-in: the outside account signed in on this device, if any.
  services.IsFirebaseLogin = [] { return FirebaseSdkManager::Instance()->IsFirebaseLogin(); };
  services.FirebaseSdkLogout = [] { FirebaseSdkManager::Instance()->Logout(); };
  PlayerServices::Install(std::move(services));
  // What the reading tells the task list and the achievements, and the chapter-end pages of the
  // home and activities folders.
  // The story names the task conditions and achievement groups by the ids of the lists it
  // reaches, so each value passes through a cast; these keep the two in step.
  static_assert(static_cast<int>(ReadingTaskCondition::CompleteChapter) ==
                static_cast<int>(TaskComponent::TaskCanditionType::CompleteChapter));
  static_assert(static_cast<int>(ReadingTaskCondition::CompleteBook) ==
                static_cast<int>(TaskComponent::TaskCanditionType::CompleteBook));
  static_assert(static_cast<int>(ReadingTaskCondition::CompleteFreeChoice) ==
                static_cast<int>(TaskComponent::TaskCanditionType::CompleteFreeChoice));
  static_assert(static_cast<int>(ReadingTaskCondition::CompleteNotFreeChoice) ==
                static_cast<int>(TaskComponent::TaskCanditionType::CompleteNotFreeChoice));
  static_assert(static_cast<int>(ReadingAchievement::Investor) == static_cast<int>(AchievementType::Investor));
  static_assert(static_cast<int>(ReadingAchievement::Half_Hour_Hero) ==
                static_cast<int>(AchievementType::Half_Hour_Hero));
  StoryServices story;
  story.CheckTask = [](ReadingTaskCondition condition) {
    if (TaskComponent* tasks = GameEntry::Task()) tasks->Check(static_cast<TaskComponent::TaskCanditionType>(condition));
  };
  story.CheckAchieved = [](ReadingAchievement group) {
    if (AchievementComponent* achievements = GameEntry::Achievement())
      achievements->CheckAchieved(static_cast<AchievementType>(group));
  };
  story.HideTreasureIcons = [] {
    if (TreasureShowManager* icons = TreasureShowManager::Instance()) icons->HideAll();
  };
  story.ShowNewCards = [](int bookId, std::vector<int> cardIds, std::function<void()> onEnd) {
    return GetNewCardForm::Open(bookId, std::move(cardIds), std::move(onEnd), true).has_value();
  };
  story.IsUserRatingGuideDue = [](int chapterId) { return GuideUserRatingUIForm::IsDue(chapterId); };
  story.ShowLimitDiscountAtChapterEnd = [](int bookId, std::function<void()> onClose) {
    return LimitedTimePurchaseActivityUIForm::ShowAtChapterEnd(bookId, std::move(onClose));
  };
  StoryServices::Install(std::move(story));
  LaunchServices launch;
  launch.SetSoundVolume = [this](std::string_view group, float volume) { SetSoundVolume(group, volume); };
  // The app link of the command line arrives once, at the first launch of the run.
  launch.DesktopAppLink = [this] { return std::exchange(m_PendingAppLink, std::string()); };
  // A tester who left the debugger window on finds it on again at the next launch.
  launch.ShowDebugger = [] {
    if (platform::DebuggerComponent* debugger = GameEntry::Debugger()) debugger->setActiveWindow(true);
  };
  LaunchServices::Install(std::move(launch));

  // What the preload and the start-up data items hand to the launch screen, analytics and the
  // crash reporter.
  PreloadServices preload;
  preload.UpdateLaunchProgress = [](float fraction) { SetLaunchProgress(LoadingResourcesType::InnerData, fraction); };
  preload.FireLoadingUpdate = FireLoadingUpdate;
  preload.CrashLogException = [](const std::string& message) {
    FirebaseSdkManager::Instance()->CrashLogException(message);
  };
  preload.FailLaunch = [] { StatisticsSDKManager::Instance()->FailLaunch(); };
  PreloadServices::Install(std::move(preload));
  StartupServices startup;
  startup.UpdateLaunchProgress = [](float fraction) { SetLaunchProgress(LoadingResourcesType::OutData, fraction); };
  startup.LoadingUpdate = FireLoadingUpdate;
  startup.SuccessLaunch = [] { StatisticsSDKManager::Instance()->SuccessLaunch(); };
  startup.StatisticsFlush = [] { StatisticsSDKManager::Instance()->Flush(); };
  startup.InitSensorsSuperProperties = [] { StatisticsSDKManager::Instance()->InitEventAnalyticsSuperProperties(); };
  startup.ResumeBookStatisticsSave = [] { StatisticsSDKManager::Instance()->ResumeBookStatisticsSave(); };
  startup.SetCrashUID = [](const std::string& userId) { FirebaseSdkManager::Instance()->SetCrashUID(userId); };
  // The home pop-up queue, fed with the start-up data's activities.
  startup.HomePopWindowInit = [] { HomePopWindowManager::Instance()->Init(); };
  startup.HomePopWindowCheck = [] { HomePopWindowManager::Instance()->CheckPopWindow(); };
  startup.ActivityOnlySetData = [](const Proto::SCGetActivityInfoResponse& answer) {
    GameEntry::Activity()->OnlySetData({answer.activity_list().begin(), answer.activity_list().end()});
  };
  startup.ActivityRequestProgressData = [](std::function<void(bool)> callback, bool withLoadingPause) {
    GameEntry::Activity()->RequestProgressData(std::move(callback), withLoadingPause);
  };
  // The activities: the diamond card's state and daily claim, the session's events.
  startup.CheckDiamondCardRewardClaimed = [](std::function<void(bool)> callback) {
    GameEntry::Activity()->CheckDiamondCardRewardClaimed(std::move(callback));
  };
  startup.ClaimDiamondCardReward = [](bool withForm) { GameEntry::Activity()->ClaimDiamondCardReward(withForm); };
  // Back from reading, the home procedure shows the book's details page again.
  startup.OpenChapterDescForm = [](int bookId, bool fromMainScene, bool isChapterEnd) {
    ChapterDescForm::OpenForm(bookId, fromMainScene, isChapterEnd);
  };
  startup.LoginType = [] { return FirebaseSdkManager::Instance()->LoginType(); };
  startup.GetUserTokenAsync = [](std::function<void(const std::string&)> callback) {
    FirebaseSdkManager::Instance()->GetUserTokenAsync(std::move(callback));
  };
  startup.GetCurrentAuth = [] { return FirebaseSdkManager::Instance()->GetCurrentAuth().value_or(FirebaseUser{}); };
  // Achievements start with the start-up data.
  startup.AchievementInit = [] {
    if (AchievementComponent* achievements = GameEntry::Achievement()) achievements->Init();
  };
  SettingsForms::AddTo(startup);
  CheckInForms::AddTo(startup);
  // A run nobody answers never waits on the privacy notice: it shows at a later start.
  if (m_Options.Unattended) startup.OpenPrivacyPolicyForm = [](std::function<void()>) { return false; };
  StartupServices::Install(std::move(startup));
  HomeServices home = SocialForms::Services();
  SettingsForms::AddTo(home);
  home.OpenDiamondCardForm = [] { return DiamondCardForm::OpenForm(true).has_value(); };
  home.OpenDailyIdleRewardsForm = [](const ActivityInfoAndStatus& data) {
    return DailyIdleRewardsForm::OpenForm(data.ShowEnd, data.ActivityInfo, data.ActivityProgress).has_value();
  };
  home.OpenDailyLoginRewardsForm = [](const ActivityInfoAndStatus& data) {
    return DailyLoginRewardsForm::OpenForm(data.ShowEnd, data.ActivityInfo, data.ActivityProgress).has_value();
  };
  CheckInForms::AddTo(home);
  OfferForms::AddTo(home);
  home.HideLaunchScreen = [] {
    if (LaunchLoadingForm* screen = LaunchScreen()) screen->Hide();
  };
  HomeServices::Install(std::move(home));
  // A tapped book opens its details page.
  HomeBookEntry::SetOpener([](int bookId, HomeBookEntry::PlayCallback onPlay) {
    return ChapterDescForm::OpenForm(bookId, std::move(onPlay)).has_value();
  });
  // The phone's messages this launch was started with (the desktop takes them from the command line).
  if (m_SessionCount == 1) {
    if (!m_Options.PushLink.empty())
      FirebaseSdkManager::Instance()->SetLaunchNotification({true, {{"href", m_Options.PushLink}}});
    if (!m_Options.DynamicLink.empty()) FirebaseSdkManager::Instance()->OnDynamicLinkReceived(m_Options.DynamicLink);
  }
}

}  // namespace Quorvel
