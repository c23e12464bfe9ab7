// The analytics facade: launch tracking, install and logo reports, user properties set once,
// and the previous version text of the next launch event.
//
// This build talks to no outside analytics service: each event sent is written to the log as one
// line ("Statistics event <name> <properties>"), appended as one JSON line to the local event log
// ("statistics.log" under the persistent data path) and kept in memory in send order, so that
// the application's code paths run unchanged and anyone can read what was sent.
#pragma once

#include "helpers/Singleton.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class SettingsStore;
}

namespace Quorvel {

class StatisticsSDKManager : public Singleton<StatisticsSDKManager> {
 public:
  // Settings: the unsent launch event of an earlier run, and the previous version text.
  static constexpr const char* LaunchSaveKey = "launch.SaveKey";
  static constexpr const char* OldVersionKey = "Statistic_OldVersion";

  // The local event log, under the persistent data path.
  static constexpr const char* EventLogFileName = "statistics.log";
  static constexpr const char* WebRequestErrorEvent = "web_request_error";

  struct SentEvent {
    std::string name;
    nlohmann::json properties;
  };

  // On iOS asks for tracking authorisation; nothing on other platforms.
  void RequestTrackingAuthorization();
  // Initialises the attribution service and the common properties; sends the launch event that
  // an earlier run saved and did not send.
  void Init();
  bool IsInited() const { return m_Inited; }

  // Launch tracking: begins with a retry count of 0; counts retries; ends as failed (the event
  // is saved and sent at the next start) or as a success (sent now). Outside a tracked launch
  // the last three log "Statistics Error".
  void StartLaunch();
  void RetryLaunch();
  void FailLaunch();
  void SuccessLaunch();
  bool IsLaunchTracking() const { return m_LaunchStartMs.has_value(); }
  int LaunchRetryCount() const { return m_LaunchRetry; }

  // ---- Chapter loading ("startChapterDownload" to "endChapterDownload") ----
  void StartDownload(int bookId, int chapterId, const std::string& bookVersion, const std::string& chapterVersion);
  void RequestDownloadInformation(int bookId, int chapterId, bool result, const std::string& bookVersion,
                                  const std::string& chapterVersion);
  void ChapterSynchronization(int bookId, int chapterId, const std::string& resType, bool result,
                              const std::string& bookVersion, const std::string& chapterVersion);
  void RetryChapterDownload(int time, int bookId, int chapterId, const std::string& resType,
                            const std::string& bookVersion, const std::string& chapterVersion);
  void InterruptChapterDownload(int downloadTime, int bookId, int chapterId, const std::string& type,
                                std::int64_t packageSize, const std::string& bookVersion,
                                const std::string& chapterVersion);
  void EndDownload(int bookId, int chapterId, bool result, int time, std::int64_t packageSize,
                   const std::string& bookVersion, const std::string& chapterVersion);

  // On the first run: the install user properties (once) and "installLaunch", then a flush.
  void InstallStatistics();
  // "logo_played" with time_used in seconds.
  void LogoPlayed(int seconds);
  // The version text the next launch event reports as the previous version.
  void SaveOldVersion(const std::string& text);
  // User properties not set before; names already set keep their first value.
  void SetProfileOnce(const std::map<std::string, std::string>& properties);
  // Sends what is queued.
  void Flush();
  // The reading statistic "readContent"; with save it is kept and sent at the next start instead.
  void ReadBookStatistics(nlohmann::json properties, bool save);
  static constexpr const char* ReadContentSaveKey = "Statistic_ReadContent";
  // A request that did not end with a decoded answer: the install properties once more, then
  // "web_request_error" with its route, sent at once. The flag is not reported.
  void WebRequestErrorStatistics(const std::string& route, bool responseError);
  // The device's system language as the service reports it: the language part of the desktop
  // locale ("en" for "en_US.UTF-8"), "en" for the C and POSIX locales.
  std::string SystemLanguage() const;
  // ---- The book details page and the chapter entry ----
  void ViewBookDetail(int bookId, const std::string& bookVersion);
  void ChapterDetailPagePlayBtnClick(int bookId, int chapterId, const std::string& bookVersion);
  void PayChapterCostClick(const std::string& clickName, const std::string& sourcePage);
  // The seconds the full package of a first chapter took to arrive while reading waited.
  void FullResourceDownloadTime(int seconds);

  // ---- What the home screen reports ("click" and "view" events) ----
  // "click" with page_module, click_name and the optional properties given (-1 or empty: absent).
  void ClickBtnStatistics(const std::string& pageModule, const std::string& clickName, const std::string& clickMenu = {},
                          int isSettingOpen = -1, int bookId = -1, int chapterId = -1, int cardId = -1,
                          int activityId = -1, int isPopup = -1, int pos = -1);
  // "click" of the profile's hide switch: page_module "edit_profile", click_name "privacy" and
  // privacy_switch 1 (hidden) or 0.
  void ClickEditPlayerPrivacy(bool hidden);
  // "click" of a book on a bookstore list: page_module, click_name when given, book_id and pos.
  void ClickDiscoverBook(int bookId, int pos, const std::string& pageModule, const std::string& clickName);
  // "view" of a home tab (the tab's number and its sub page).
  void ViewHomeWindow(int pageType, int subValue);
  // "view" of a form of the home screen, by form id and sub value.
  void ViewDialog(int formId, int subValue, const std::string& text = {});
  // "click" of the language forms: language_type, click_name, page_module, and book_id and
  // chapter_id when above 0.
  void SelectLanguageClickStatistic(const std::string& language, const std::string& pageModule,
                                    const std::string& clickName, int bookId = 0, int chapterId = 0);
  // The sign-in form's app events: an attempt's outcome, and a completed registration.
  void FacebookStatistic_Login(const std::string& loginType, int success);
  void FacebookStatistic_CompletedRegistration(const std::string& loginType);
  // "view" with page_module.
  void ViewCustomDialog(const std::string& pageModule);
  // "click" of the mature-content question: attention_type "1" or "0", click_name, page_module.
  void AttentionClickStatistic(bool attentionType, const std::string& pageModule, const std::string& clickName);
  // "view" of the VIP offer from a source page.
  void ViewVipPage(const std::string& sourcePage);
  // "click" in an activity: activity_id, click_name, page_module and is_popup ("1" or "0").
  void ActiveClickStatistic(int activityId, const std::string& pageModule, const std::string& clickName, bool isPopup);
  // "ad_wrong_type" of a rewarded video: error_type, position and Complete_ad.
  void RewardAdsStatistic(const std::string& position, const std::string& resultName);

  // The event log file of the running application; empty outside one.
  static std::string EventLogPath();

  // What was sent, in order, and the user properties (the stand-in's record).
  const std::vector<SentEvent>& SentEvents() const { return m_Sent; }
  int CountOf(const std::string& name) const;
  const nlohmann::json& Profile() const { return m_Profile; }
  // Forgets everything but the stored settings (a fresh process, for tests).
  void ResetForTests();

 private:
  void Track(const std::string& name, nlohmann::json properties);
  void AppInstallStatistics();
  static void WriteEventLog(const SentEvent& event);
  nlohmann::json LaunchEvent(int launchUpdate) const;
  static platform::SettingsStore* Settings();
  static std::int64_t NowMs();

  bool m_Inited = false;
  std::optional<std::int64_t> m_LaunchStartMs;
  int m_LaunchRetry = 0;
  std::vector<SentEvent> m_Queue;
  std::vector<SentEvent> m_Sent;
  nlohmann::json m_Profile = nlohmann::json::object();
};

}  // namespace Quorvel
