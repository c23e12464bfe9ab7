#include "shell/GameEntry.h"
#include "services/StatisticsSDKManager.h"

#include "player/PlayerServices.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <chrono>
#include <fstream>

namespace Quorvel {

platform::SettingsStore* StatisticsSDKManager::Settings() {
  QV_HOOK();
  platform::Application* app = GameEntry::Base();
  return app != nullptr && app->hasSession() ? &app->settings() : nullptr;
}

std::int64_t StatisticsSDKManager::NowMs() {
  QV_HOOK();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void StatisticsSDKManager::RequestTrackingAuthorization() {
  QV_HOOK(this);
  // Only iOS asks; this build runs elsewhere.
}

void StatisticsSDKManager::Init() {
  QV_HOOK(this);
  m_Inited = true;
  platform::SettingsStore* settings = Settings();
  if (settings != nullptr && settings->hasKey(ReadContentSaveKey)) {
    const std::optional<nlohmann::json> reading = settings->getObject(ReadContentSaveKey);
    settings->removeKey(ReadContentSaveKey);
    settings->save();
    if (reading.has_value() && reading->is_object()) Track("readContent", *reading);
  }
  if (settings == nullptr || !settings->hasKey(LaunchSaveKey)) return;
  const std::optional<nlohmann::json> saved = settings->getObject(LaunchSaveKey);
  settings->removeKey(LaunchSaveKey);
  settings->save();
  if (saved.has_value() && saved->is_object()) {
    Track("launch", *saved);
    Flush();
  }
}

void StatisticsSDKManager::ReadBookStatistics(nlohmann::json properties, bool save) {
  QV_HOOK(this, properties, save);
  if (save) {
    if (platform::SettingsStore* settings = Settings()) {
      settings->setObject(ReadContentSaveKey, properties);
      settings->save();
    }
    return;
  }
  Track("readContent", std::move(properties));
}

void StatisticsSDKManager::StartLaunch() {
  QV_HOOK(this);
  m_LaunchStartMs = NowMs();
  m_LaunchRetry = 0;
}

void StatisticsSDKManager::RetryLaunch() {
  QV_HOOK(this);
  if (!m_LaunchStartMs.has_value()) {
    platform::log::error("Statistics Error");
    return;
  }
  ++m_LaunchRetry;
}

nlohmann::json StatisticsSDKManager::LaunchEvent(int launchUpdate) const {
  QV_HOOK(this, launchUpdate);
  nlohmann::json properties{{"launch_update", launchUpdate},
                            {"launch_retry", m_LaunchRetry},
                            {"launch_time", m_LaunchStartMs.has_value() ? NowMs() - *m_LaunchStartMs : 0}};
  if (platform::SettingsStore* settings = Settings(); settings != nullptr && settings->hasKey(OldVersionKey))
    properties["old_version"] = settings->getString(OldVersionKey);
  return properties;
}

void StatisticsSDKManager::FailLaunch() {
  QV_HOOK(this);
  if (!m_LaunchStartMs.has_value()) {
    platform::log::error("Statistics Error");
    return;
  }
  const nlohmann::json event = LaunchEvent(0);
  m_LaunchStartMs.reset();
  if (platform::SettingsStore* settings = Settings()) {
    settings->setObject(LaunchSaveKey, event);
    settings->save();
  }
}

void StatisticsSDKManager::SuccessLaunch() {
  QV_HOOK(this);
  if (!m_LaunchStartMs.has_value()) {
    platform::log::error("Statistics Error");
    return;
  }
  Track("launch", LaunchEvent(1));
  m_LaunchStartMs.reset();
  Flush();
}

void StatisticsSDKManager::AppInstallStatistics() {
  QV_HOOK(this);
  SetProfileOnce({{"install_channel", "desktop"}, {"install_time", std::to_string(NowMs())}});
}

void StatisticsSDKManager::InstallStatistics() {
  QV_HOOK(this);
  const std::int64_t now = NowMs();
  AppInstallStatistics();
  Track("installLaunch", {{"install_channel", "desktop"}, {"install_time0", now}});
  Flush();
}

void StatisticsSDKManager::LogoPlayed(int seconds) {
  QV_HOOK(this, seconds);
  Track("logo_played", {{"time_used", seconds}});
}

void StatisticsSDKManager::SaveOldVersion(const std::string& text) {
  QV_HOOK(this, text);
  if (platform::SettingsStore* settings = Settings()) {
    settings->setString(OldVersionKey, text);
    settings->save();
  }
}

void StatisticsSDKManager::SetProfileOnce(const std::map<std::string, std::string>& properties) {
  QV_HOOK(this, properties);
  for (const auto& [name, value] : properties) {
    if (!m_Profile.contains(name)) m_Profile[name] = value;
  }
}

void StatisticsSDKManager::Flush() {
  QV_HOOK(this);
  for (SentEvent& event : m_Queue) {
    platform::log::info("Statistics event " + event.name + " " +
                        event.properties.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    WriteEventLog(event);
    m_Sent.push_back(std::move(event));
  }
  m_Queue.clear();
}

void StatisticsSDKManager::WebRequestErrorStatistics(const std::string& route, bool responseError) {
  QV_HOOK(this, route, responseError);
  AppInstallStatistics();
  Track(WebRequestErrorEvent, {{"route", route}});
  Flush();
}

std::string StatisticsSDKManager::SystemLanguage() const {
  QV_HOOK(this);
  const std::string culture = PlayerServices::Current().CultureName();
  const std::string language = culture.substr(0, culture.find('-'));
  return language.empty() ? std::string("en") : language;
}

std::string StatisticsSDKManager::EventLogPath() {
  QV_HOOK();
  platform::Application* app = GameEntry::Base();
  return app != nullptr ? (app->dataPath() / EventLogFileName).string() : std::string();
}

void StatisticsSDKManager::WriteEventLog(const SentEvent& event) {
  QV_HOOK(event);
  const std::string path = EventLogPath();
  if (path.empty()) return;
  std::ofstream out(path, std::ios::app | std::ios::binary);
  const nlohmann::json line{{"event", event.name}, {"time", NowMs()}, {"properties", event.properties}};
  // A log that cannot be written loses the line only: the event was sent all the same.
  if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

int StatisticsSDKManager::CountOf(const std::string& name) const {
  QV_HOOK(this, name);
  int count = 0;
  for (const SentEvent& event : m_Sent) count += event.name == name ? 1 : 0;
  for (const SentEvent& event : m_Queue) count += event.name == name ? 1 : 0;
  return count;
}

void StatisticsSDKManager::ResetForTests() {
  QV_HOOK(this);
  m_Inited = false;
  m_LaunchStartMs.reset();
  m_LaunchRetry = 0;
  m_Queue.clear();
  m_Sent.clear();
  m_Profile = nlohmann::json::object();
}

void StatisticsSDKManager::Track(const std::string& name, nlohmann::json properties) {
  QV_HOOK(this, name, properties);
  m_Queue.push_back(SentEvent{name, std::move(properties)});
  // The stand-in sends at once; the queue only keeps the order of a batch.
  Flush();
}


void StatisticsSDKManager::ClickBtnStatistics(const std::string& pageModule, const std::string& clickName,
                                              const std::string& clickMenu, int isSettingOpen, int bookId,
                                              int chapterId, int cardId, int activityId, int isPopup, int pos) {
  QV_HOOK(this, pageModule, clickName, clickMenu, isSettingOpen, bookId, chapterId, cardId, activityId, isPopup, pos);
  nlohmann::json properties = {{"page_module", pageModule}, {"click_name", clickName}};
  if (!clickMenu.empty()) properties["click_menu"] = clickMenu;
  const std::pair<const char*, int> optional[] = {{"is_setting_open", isSettingOpen}, {"book_id", bookId},
                                                  {"chapter_id", chapterId},          {"card_id", cardId},
                                                  {"activity_id", activityId},        {"is_popup", isPopup},
                                                  {"pos", pos}};
  for (const auto& [name, value] : optional)
    if (value != -1) properties[name] = value;
  Track("click", std::move(properties));
}

void StatisticsSDKManager::ClickEditPlayerPrivacy(bool hidden) {
  QV_HOOK(this, hidden);
  Track("click", {{"page_module", "edit_profile"}, {"click_name", "privacy"}, {"privacy_switch", hidden ? 1 : 0}});
}

void StatisticsSDKManager::ClickDiscoverBook(int bookId, int pos, const std::string& pageModule,
                                             const std::string& clickName) {
  QV_HOOK(this, bookId, pos, pageModule, clickName);
  nlohmann::json properties = {{"page_module", pageModule}, {"book_id", bookId}, {"pos", pos}};
  if (!clickName.empty()) properties["click_name"] = clickName;
  Track("click", std::move(properties));
}

void StatisticsSDKManager::ViewHomeWindow(int pageType, int subValue) {
  QV_HOOK(this, pageType, subValue);
  std::string module;
  switch (pageType) {
    case 1: module = "discover"; break;
    case 3: module = "share"; break;
    case 4: module = "category"; break;
    case 5: module = subValue != 0 ? "notification" : "messages"; break;
    case 6: module = subValue != 0 ? "events" : "new_task"; break;
    case 7: module = "profile"; break;
    default: break;
  }
  nlohmann::json properties = nlohmann::json::object();
  if (!module.empty()) properties["page_module"] = module;
  Track("view", std::move(properties));
}

void StatisticsSDKManager::AttentionClickStatistic(bool attentionType, const std::string& pageModule,
                                                   const std::string& clickName) {
  QV_HOOK(this, attentionType, pageModule, clickName);
  Track("click", {{"attention_type", attentionType ? "1" : "0"}, {"click_name", clickName}, {"page_module", pageModule}});
}

void StatisticsSDKManager::ViewDialog(int formId, int subValue, const std::string& text) {
  QV_HOOK(this, formId, subValue, text);
  nlohmann::json properties = nlohmann::json::object();
  switch (formId) {
    case 102: properties["page_module"] = "about"; break;
    case 112: properties["page_module"] = "edit_profile"; break;
    case 153: properties["page_module"] = "gift_exchange"; break;
    case 109:
      properties["page_module"] = "shops";
      properties["source_page"] = text;
      break;
    case 116: properties["page_module"] = subValue == 0 ? "hot_comments" : "new_comments"; break;
    case 140: properties["page_module"] = "others_profile"; break;
    case 159: properties["page_module"] = "attention"; break;
    case 160: properties["page_module"] = "privacy_policy"; break;
    case 141: properties["page_module"] = "favorite_more"; break;
    case 142: properties["page_module"] = "achievements_more"; break;
    case 147: properties["page_module"] = "card_more"; break;
    case 148: properties["page_module"] = "card_checking"; break;
    case 167:
      if (subValue == 2) properties["page_module"] = "my_book_more";
      if (subValue == 1) properties["page_module"] = "recommended_more";
      break;
    case 171: properties["page_module"] = subValue != 0 ? "followers" : "following"; break;
    case 183:
      properties["page_module"] = "see_all";
      properties["book_id"] = subValue;
      break;
    case 186:
      properties["page_module"] = "review_guide";
      properties["book_id"] = subValue;
      break;
    case 114: properties["page_module"] = "login"; break;
    case 151:
      properties["page_module"] = "first_start";
      properties["time_used"] = subValue;
      break;
    case 162: properties["page_module"] = "setting_setting"; break;
    case 169: properties["page_module"] = "language"; break;
    default: break;
  }
  (void)text;
  Track("view", std::move(properties));
}

void StatisticsSDKManager::SelectLanguageClickStatistic(const std::string& language, const std::string& pageModule,
                                                        const std::string& clickName, int bookId, int chapterId) {
  QV_HOOK(this, language, pageModule, clickName, bookId, chapterId);
  nlohmann::json properties = {{"language_type", language}, {"click_name", clickName}, {"page_module", pageModule}};
  if (bookId > 0) properties["book_id"] = bookId;
  if (chapterId > 0) properties["chapter_id"] = chapterId;
  Track("click", std::move(properties));
}

void StatisticsSDKManager::FacebookStatistic_Login(const std::string& loginType, int success) {
  QV_HOOK(this, loginType, success);
  Track("click_login", {{"fb_registration_method", loginType}, {"fb_success", success}});
}

void StatisticsSDKManager::FacebookStatistic_CompletedRegistration(const std::string& loginType) {
  QV_HOOK(this, loginType);
  Track("fb_mobile_complete_registration", {{"fb_registration_method", loginType}});
}

void StatisticsSDKManager::ViewCustomDialog(const std::string& pageModule) {
  QV_HOOK(this, pageModule);
  Track("view", {{"page_module", pageModule}});
}

void StatisticsSDKManager::ViewVipPage(const std::string& sourcePage) {
  QV_HOOK(this, sourcePage);
  Track("view", {{"page_module", "become_a_vip_member"}, {"source_page", sourcePage}});
}

void StatisticsSDKManager::ActiveClickStatistic(int activityId, const std::string& pageModule,
                                                const std::string& clickName, bool isPopup) {
  QV_HOOK(this, activityId, pageModule, clickName, isPopup);
  Track("click", {{"activity_id", std::to_string(activityId)},
                  {"click_name", clickName},
                  {"page_module", pageModule},
                  {"is_popup", isPopup ? "1" : "0"}});
}

void StatisticsSDKManager::RewardAdsStatistic(const std::string& position, const std::string& resultName) {
  QV_HOOK(this, position, resultName);
  Track("ad_wrong_type",
        {{"error_type", resultName}, {"position", position}, {"Complete_ad", resultName == "Ad_completion"}});
}

}  // namespace Quorvel
