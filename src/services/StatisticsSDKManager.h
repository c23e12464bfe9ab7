// The analytics sink of the application: every screen, procedure and component reports what the
// reader does here, and it hands each report to the analytics services (StatisticsAPI, the
// social network's app events, install attribution). Each method builds its property dictionary
// in a fixed order with fixed value types and tracks one event; none of them flushes unless it
// says so.
//
// The launch, exit and reading reports can be saved in the settings store ("launch.SaveKey",
// "exitApp.SaveKey", "readContent.SaveKey", one of each kind, with text values) and are resent
// by ResumeBookStatisticsSave at the next start, their integer fields turned back into ints.
//
// On the desktop the services are our stand-ins (platform/analytics): each record is written as
// one JSON line to the local event log ("statistics.log" in the data folder) and sent to the
// configured local server, which stores it.
//
//   StatisticsSDKManager::Instance()->ClickBtnStatistics("bag", "use");
//   StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::AboutUIForm), 0);
#pragma once

#include "helpers/Singleton.h"
#include "player/StatisticsAPI.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class SettingsStore;
}

namespace Quorvel {

// The reading time of one book for the reading-time milestones (JSON in a player setting).
struct FacebookReadBookTimeStatisticsData {
  std::optional<std::vector<std::string>> ReportList;
  int CurrentTime = 0;
};

class StatisticsSDKManager : public Singleton<StatisticsSDKManager> {
 public:
  // Settings: the saved events of an earlier run, and the previous version text.
  static constexpr const char* LaunchSaveKey = "launch.SaveKey";
  static constexpr const char* ExitAppSaveKey = "exitApp.SaveKey";
  static constexpr const char* ReadContentSaveKey = "readContent.SaveKey";
  static constexpr const char* OldVersionKey = "Statistic_OldVersion";

  // The local event log, under the persistent data path.
  static constexpr const char* EventLogFileName = platform::analytics::EventAnalytics::EventLogFileName;
  static constexpr const char* WebRequestErrorEvent = "web_request_error";

  struct SentEvent {
    std::string name;
    nlohmann::ordered_json properties;  // the values, in order
    StatisticProperties typed;          // the same with their types
  };
  struct SentAppEvent {
    std::string name;
    std::optional<float> valueToSum;
    StatisticProperties parameters;
  };

  StatisticsSDKManager();

  // ---- Set-up, launch and exit ----
  int launchRetryTimes = 0;
  bool isInitAttribution = false;
  std::string attribution_AppToken;
  bool IsLaunchStatisticing() const { return m_IsLaunchStatisticing; }
  void SetIsLaunchStatisticing(bool value) { m_IsLaunchStatisticing = value; }

  void Init();
  void RequestTrackingAuthorization();
  void InitEventAnalyticsSuperProperties();
  void SaveOldVersion(const std::string& versionStr);
  std::string SystemLanguage() const;
  void SetProfileOnce(const StatisticProperties& properties);
  void SetProfileOnce(const std::map<std::string, std::string>& properties);
  void SetSeverTime(std::int64_t serverTime);
  void Flush();
  void InstallStatistics();
  void WebRequestErrorStatistics(const std::string& route, bool responseError);
  void StartLaunch();
  void RetryLaunch();
  void SuccessLaunch();
  void FailLaunch();
  void PauseApp();
  // The pause notification, on every pause and resume before anything else.
  void OnApplicationPause(bool paused);
  void ExitApp();
  void ResumeBookStatisticsSave();

  static std::map<std::string, std::string> ToStringDic(const StatisticProperties& properties);
  static int GetInt(const platform::analytics::Value& value);
  static StatisticProperties ToObjDic(const std::map<std::string, std::string>& properties);

  // ---- Page views and clicks ----
  void ClickBtnStatistics(const std::string& pageModuleName, const std::string& clickName,
                          const std::string& clickMenuName = {}, int isSettingOpen = -1, int bookId = -1,
                          int chapterId = -1, int cardId = -1, int activityId = -1, int isPopup = -1, int pos = -1);
  void ActiveClickStatistic(int activityType, const std::string& pageModule, const std::string& clickName, bool isPopup);
  void AttentionClickStatistic(bool attentionType, const std::string& pageModule, const std::string& clickName);
  void FollowersClickStatistic(bool followersType, const std::string& pageModule, const std::string& clickName);
  void CCointExchangeClickStatistic(bool isVip, const std::string& pageModule, const std::string& clickName);
  void NewTaskClickStatistic(const std::string& taskName, const std::string& pageModule, const std::string& clickName,
                             int isPopup);
  void SelectLanguageClickStatistic(const std::string& language, const std::string& pageModule,
                                    const std::string& clickName, int bookId = 0, int chapterId = 0);
  void ReadTreasureClickStatistic(bool isVip, bool rewards, const std::string& level);
  void ClaimAchievement(const std::string& achievementName);
  void ChapterDetailPagePlayBtnClick(int bookId, int chapterId, const std::string& bookVersion);
  void ClickDiscoverBook(int bookId, int index, const std::string& pageModuleName, const std::string& clickName);
  void ClickMessageItem(const std::string& clickName);
  void ClickMessageNotification(int notificationId);
  void ClickEditPlayerPrivacy(int isOpen);
  void ClickBagItem(int propId);
  void ClickUseBagItem(int propId);
  void ClickProfileButton(const std::string& clickName);
  void ClickCommentItemButton(const std::string& clickName, int bookId);
  void ClickRecommendFormSubscribeButton(bool isRelease, int isOpen);
  void ClickRecommendBook(bool isRelease, int pos, int bookId);
  void NextChapterFormButtonClick(const std::string& clickName, int bookId, int chapterId);
  void CommentsFormClick(const std::string& clickName, const std::string& resource);
  void PayChapterCostClick(const std::string& clickName, const std::string& resource);

  void ViewDialog(int uiFormId, int subValue, const std::string& subStringValue = {});
  void ViewHomeWindow(int pageType, int subValue);
  void ViewCustomDialog(const std::string& pageName);
  void ViewVipPage(const std::string& pageSource);

  // ---- Downloads, reading, ads and balance ----
  void StartDownload(int bookId, int chapterId, const std::string& bookVersion, const std::string& chapterVersion);
  void RequestDownloadInformation(int bookId, int chapterId, int result, const std::string& bookVersion,
                                  const std::string& chapterVersion);
  void EndDownload(int bookId, int chapterId, int result, int time, std::int64_t packageSize,
                   const std::string& bookVersion, const std::string& chapterVersion);
  void InterruptChapterDownload(int downloadTime, int bookId, int chapterId, const std::string& type,
                                std::int64_t packageSize, const std::string& bookVersion,
                                const std::string& chapterVersion);
  void RetryChapterDownload(int time, int bookId, int chapterId, const std::string& resType,
                            const std::string& bookVersion, const std::string& chapterVersion);
  void ChapterSynchronization(int bookId, int chapterId, const std::string& resType, int result,
                              const std::string& bookVersion, const std::string& chapterVersion);
  void ChapterDownload(int downloadTime, int result, int bookId, int chapterId, int packageSize,
                       const std::string& resType, const std::string& bookVersion, const std::string& chapterVersion,
                       const std::string& sizeType);
  void ChapterUnzip(int result, int bookId, int chapterId, const std::string& resType, const std::string& bookVersion,
                    const std::string& chapterVersion, const std::string& sizeType);
  void DownloadFullResourceEnd(int bookId, int chapterId, int downloadTime, const std::string& bookVersion,
                               const std::string& chapterVersion);
  void ReadBookStatistics(const std::string& bookId, const std::string& bookName, const std::string& chapterId,
                          const std::string& chapterName, int chatId, const std::string& choiceId,
                          const std::string& choiceGroupId, float choicePrice, float chapterPrice, float chapterOrder,
                          const std::string& itemId, const std::string& bookVersion, const std::string& chapterVersion,
                          const std::string& readType, const std::string& isVip, const std::string& isLastChapter,
                          int totalTime, bool save);
  void RewardAdsStatistic(const std::string& position, const std::string& error_type);
  void InterstitialAdsStatistic(const std::string& position, const std::string& error_type);
  void ViewBookDetail(int bookId, const std::string& bookVersion);
  void BalanceNotEnough(const std::string& typeName);
  void LogoPlayed(int time);

  // ---- Social app events and reading milestones ----
  void FacebookStatistic_Login(const std::string& loginType, int success);
  void FacebookStatistic_CompletedRegistration(const std::string& loginType);
  void FacebookStatistic_ReadChapterStart(int bookId, int chapterId);
  void FacebookStatistic_ReadChapterFinished(int bookId, int chapterId);
  void FacebookStatistic_ReadChapterEnd(int bookId, int chapterId);
  void FacebookStatistic_ReadBookreadbookComplete(int bookId);
  void FacebookStatistic_ReadChapterOnDoSelect(int bookId, int chapterId, const std::string& choiceEfStyle);
  void FacebookStatistic_ReadChapter(int bookId, int chapterId);
  void FacebookStatistic_ReadBookTimeCollect(int bookID, int second);
  StatisticProperties GetFacebookStBaseParams() const;
  static std::string GetBookType(int bookId);
  bool CheckUserKeyHasSet(const std::string& key) const;

  // ---- What was sent in this run (the stand-in's record, for tests) ----
  static std::string EventLogPath();
  // The latest events and app events of this run, oldest first: at most SentKept of each, so
  // that a long session does not keep every event it ever made.
  static constexpr std::size_t SentKept = 256;
  const std::deque<SentEvent>& SentEvents() const { return m_Sent; }
  const std::deque<SentAppEvent>& SentAppEvents() const { return m_SentAppEvents; }
  // How many events this run has sent in all, and of one name.
  std::size_t SentCount() const { return m_SentCount; }
  int CountOf(const std::string& name) const;
  // The user properties set through the service so far.
  const StatisticProperties& Profile() const;
  // Forgets everything but the stored settings (a fresh process, for tests).
  void ResetForTests();

  // The attribution service's own log line, at debug level.
  static void LogAttribution(const std::string& line);
  // The lines a failed event (isEvent) or session report is logged as: its title, one labelled
  // line per field it carries, and always whether it is retried.
  static std::vector<std::string> AttributionFailureLines(const std::string& title,
                                                          const std::map<std::string, std::string>& fields, bool isEvent);
  // The lines a changed attribution is logged as: its title, one labelled line per field it carries.
  static std::vector<std::string> AttributionChangedLines(const std::map<std::string, std::string>& fields);

 private:
  void Track(const std::string& name, const StatisticProperties& properties);
  void LogFacebook(const std::string& name, std::optional<float> valueToSum, const StatisticProperties& parameters);
  void MarkUserKey(const std::string& key);
  void InitAttribution();
  void AppInstallStatistics();
  StatisticProperties AppInstallProperties() const;
  StatisticProperties SuperProperties() const;
  void LaunchStatistics(int launch_time, int result, int retryTime, bool save);
  // Stores the properties (as text values) under a settings key and saves the store.
  static void SaveEvent(const char* key, const StatisticProperties& properties);
  // A saved event back as properties (text values), or empty when it cannot be read.
  static StatisticProperties ReadSavedEvent(const char* key);
  static platform::SettingsStore* Settings();
  static std::int64_t ServerNowMs();
  static int SecondsSinceStart();

  bool m_IsLaunchStatisticing = false;
  std::deque<SentEvent> m_Sent;
  std::deque<SentAppEvent> m_SentAppEvents;
  std::size_t m_SentCount = 0;
  std::map<std::string, int, std::less<>> m_SentByName;
};

}  // namespace Quorvel
