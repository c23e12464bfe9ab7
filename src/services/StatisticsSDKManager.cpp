/*
 * Gathers the game's usage events and passes them to the event analytics service, and starts the
 * attribution service that reports installs and sessions. Init sets up both; after that, named
 * events go through Track, which logs and counts them before handing them on. Events that are not
 * sent at once, a failed launch and the exit, are written to the settings store by SaveEvent and
 * sent later by ResumeBookStatisticsSave. Launch reporting is a small state machine: StartLaunch
 * opens it, RetryLaunch counts, and SuccessLaunch or FailLaunch closes it. Player, bridge and
 * settings may each be absent, so the code falls back to defaults or skips the step.
 */
#include "services/StatisticsSDKManager.h"

#include "player/PlayerComponent.h"
#include "services/FirebaseSdkManager.h"
#include "shell/GameEntry.h"
#include "shell/NativeBridgeComponent.h"
#include "ui/TimeUtility.h"
#include "ui/UILocalization.h"

#include "platform/analytics/Attribution.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <charconv>
#include <cmath>
#include <exception>

namespace Quorvel {

namespace {

// Gives the text form used in the "channel" property; install events carry the same channel as its
// number instead. A channel without its own case becomes "Other".
const char* ChannelName(Proto::DestChannel channel) {
  switch (channel) {
    case Proto::GOOGLE_PLAY: return "GooglePlay";
    case Proto::APPSTORE: return "Appstore";
    default: return "Other";
  }
}

const char* MchName(Proto::DestMch mch) {
  switch (mch) {
    case Proto::IOS: return "ios";
    case Proto::ANDROID: return "android";
    case Proto::PC: return "pc";
    default: return "unknown";
  }
}

}  // namespace

StatisticsSDKManager::StatisticsSDKManager() : attribution_AppToken("kz7wq2mx5fbd") {}

// Null while there is no application or it has no session yet. Callers must check for that, and
// then skip their work rather than fail.
platform::SettingsStore* StatisticsSDKManager::Settings() {
  QV_HOOK();
  platform::Application* app = GameEntry::Base();
  return app != nullptr && app->hasSession() ? &app->settings() : nullptr;
}

std::int64_t StatisticsSDKManager::ServerNowMs() {
  QV_HOOK();
  return TimeUtility::GetServerTimestamp();
}

// Whole seconds of the application loop's clock, with the fraction cut off: 12.9 gives 12. Without
// an application it is 0.
int StatisticsSDKManager::SecondsSinceStart() {
  QV_HOOK();
  platform::Application* app = GameEntry::Base();
  return app != nullptr ? static_cast<int>(app->loop().time()) : 0;
}

// ---- Set-up ----

void StatisticsSDKManager::RequestTrackingAuthorization() {
  QV_HOOK(this);
  // Only iOS asks for tracking authorisation; this build runs elsewhere.
}

void StatisticsSDKManager::Init() {
  QV_HOOK(this);
  InitAttribution();
  // The event analytics service needs no set-up of its own.
  InitEventAnalyticsSuperProperties();
}

// Starts the attribution service once. A repeat call returns early only if the service is still
// enabled as well, so one that has been switched off or reset since is started again.
void StatisticsSDKManager::InitAttribution() {
  QV_HOOK(this);
  platform::analytics::Attribution& attribution = platform::analytics::Attribution::instance();
  if (isInitAttribution && attribution.isEnabled()) return;
  NativeBridgeComponent* bridge = GameEntry::NativeBridge();
  // With no bridge this is false, so the production environment and error-only logging are chosen.
  const bool debuggable = bridge != nullptr && bridge->IsInDebug();
  using Config = platform::analytics::AttributionConfig;
  Config config;
  config.appToken = attribution_AppToken;
  config.environment = debuggable ? Config::Environment::Sandbox : Config::Environment::Production;
  config.allowSuppressLogLevel = debuggable;
  config.logLevel = debuggable ? Config::LogLevel::Verbose : Config::LogLevel::Error;
  config.sendInBackground = false;
  config.eventBuffering = false;
  config.launchDeferredDeeplink = true;
  config.delayStartSeconds = 1.0;
  config.logReceiver = [](const std::string& line) { LogAttribution(line); };
  config.eventSuccess = [](const std::map<std::string, std::string>&) {};
  config.sessionSuccess = [](const std::map<std::string, std::string>&) {};
  // Holds no state, so the failure and change handlers below can each keep their own copy. They
  // are called after this function has returned, and a reference to this local would dangle by
  // then.
  const auto logAll = [](const std::vector<std::string>& lines) {
    for (const std::string& line : lines) platform::log::info(line);
  };
  config.eventFailure = [logAll](const std::map<std::string, std::string>& fields) {
    logAll(AttributionFailureLines("Event tracking failed!", fields, true));
  };
  config.sessionFailure = [logAll](const std::map<std::string, std::string>& fields) {
    logAll(AttributionFailureLines("Session tracking failed!", fields, false));
  };
  config.deferredDeeplink = [](const std::string& link) {
    platform::log::info("Deferred deeplink reported!");
    platform::log::info(link.empty() ? std::string("Deeplink URL is null!") : "Deeplink URL: " + link);
  };
  config.attributionChanged = [logAll](const std::map<std::string, std::string>& fields) {
    logAll(AttributionChangedLines(fields));
  };
  attribution.start(std::move(config));
  const std::string deviceId = GameEntry::Player() != nullptr ? GameEntry::Player()->VersionData().DeviceId : "";
  // Both sets are emptied before the device id is added, so a second start does not carry over
  // parameters from the first. Without a player the id is sent as an empty text.
  attribution.resetSessionCallbackParameters();
  attribution.resetSessionPartnerParameters();
  attribution.addSessionPartnerParameter("distinct_id", deviceId);
  attribution.addSessionPartnerParameter("product_name", deviceId);
  attribution.addSessionCallbackParameter("distinct_id", deviceId);
  attribution.addSessionCallbackParameter("product_name", deviceId);
  isInitAttribution = true;
}

void StatisticsSDKManager::LogAttribution(const std::string& line) {
  QV_HOOK(line);
  platform::log::debug("Attribution: " + line);
}

// Builds the log lines of a failed event or session. The order comes from the label table, not
// from the map, and absent fields are skipped. Fields with only Message "timeout" give the title,
// "Message: timeout" and "WillRetry: False".
std::vector<std::string> StatisticsSDKManager::AttributionFailureLines(const std::string& title,
                                                                       const std::map<std::string, std::string>& fields,
                                                                       bool isEvent) {
  QV_HOOK(title, fields, isEvent);
  struct Label {
    const char* field;
    const char* label;
    bool eventsOnly;
  };
  static constexpr Label labels[] = {
      {"Message", "Message: ", false},       {"Timestamp", "Timestamp: ", false},   {"Adid", "Adid: ", false},
      {"EventToken", "EventToken: ", true}, {"CallbackId", "CallbackId: ", true}, {"JsonResponse", "JsonResponse: ", false},
  };
  std::vector<std::string> lines{title};
  for (const Label& l : labels) {
    // The event token and callback id describe a single event, so they are left out of a session's
    // report even if the fields hold them.
    if (l.eventsOnly && !isEvent) continue;
    if (const auto it = fields.find(l.field); it != fields.end()) lines.push_back(l.label + it->second);
  }
  // Unlike the labelled fields, this line is written even when the field is absent, with "False"
  // as its value.
  const auto retry = fields.find("WillRetry");
  lines.push_back("WillRetry: " + (retry != fields.end() ? retry->second : std::string("False")));
  return lines;
}

// Works like the failure lines, but has no line that is written regardless beyond the headline:
// empty fields give just "Attribution changed!".
std::vector<std::string> StatisticsSDKManager::AttributionChangedLines(const std::map<std::string, std::string>& fields) {
  QV_HOOK(fields);
  static constexpr std::pair<const char*, const char*> labels[] = {
      {"TrackerName", "Tracker name: "}, {"TrackerToken", "Tracker token: "}, {"Network", "Network: "},
      {"Campaign", "Campaign: "},        {"Adgroup", "Adgroup: "},            {"Creative", "Creative: "},
      {"ClickLabel", "Click label: "},   {"Adid", "ADID: "},
  };
  std::vector<std::string> lines{"Attribution changed!"};
  for (const auto& [field, label] : labels)
    if (const auto it = fields.find(field); it != fields.end()) lines.push_back(label + it->second);
  return lines;
}

// The properties common to all events of the run. Without a player the device id is empty, and the
// channel and machine fall back to "GooglePlay" and "android". The language is read at the time of
// the call, so a later change shows only once the properties are registered again.
StatisticProperties StatisticsSDKManager::SuperProperties() const {
  QV_HOOK(this);
  PlayerComponent* player = GameEntry::Player();
  StatisticProperties properties;
  properties.add("imei_idfa", player != nullptr ? player->VersionData().DeviceId : std::string());
  properties.add("platform", "VUR_IVODO");
  properties.add("channel", ChannelName(player != nullptr ? player->VersionData().Channel : Proto::GOOGLE_PLAY));
  properties.add("mch_id", MchName(player != nullptr ? player->VersionData().ClientIdentification : Proto::ANDROID));
  properties.add("i18n", UILocalization::GetText("Settings.LanguageId"));
  return properties;
}

void StatisticsSDKManager::InitEventAnalyticsSuperProperties() {
  QV_HOOK(this);
  try {
    // Registered properties are cleared first; otherwise a login_user_id from an earlier account
    // would stay when the new set has none.
    StatisticsAPI::ClearSuperProperties();
    StatisticProperties properties = SuperProperties();
    PlayerComponent* player = GameEntry::Player();
    const int userId = player != nullptr ? player->ServerUserID() : 0;
    // An id of 0 or below means no server user is known, and the property is then left out rather
    // than sent as "0".
    if (userId > 0) properties.add("login_user_id", std::to_string(userId));
    StatisticsAPI::RegisterSuperProperties(properties);
    StatisticsAPI::Identify(player != nullptr ? player->VersionData().DeviceId : std::string());
  } catch (const std::exception& error) {
    platform::log::error(error.what());
  }
}

void StatisticsSDKManager::SaveOldVersion(const std::string& versionStr) {
  QV_HOOK(this, versionStr);
  // Leaves the version for the next launch report, which reads it as the sign of an upgrade and
  // then removes it.
  if (platform::SettingsStore* settings = Settings()) {
    settings->setString(OldVersionKey, versionStr);
    settings->save();
  }
}

std::string StatisticsSDKManager::SystemLanguage() const {
  QV_HOOK(this);
  return StatisticsAPI::SystemLanguage();
}

void StatisticsSDKManager::SetProfileOnce(const StatisticProperties& properties) {
  QV_HOOK(this, properties);
  StatisticsAPI::ProfileSetOnce(properties);
}

void StatisticsSDKManager::SetProfileOnce(const std::map<std::string, std::string>& properties) {
  QV_HOOK(this, properties);
  StatisticsAPI::ProfileSetOnce(ToObjDic(properties));
}

void StatisticsSDKManager::SetSeverTime(std::int64_t serverTime) {
  QV_HOOK(this, serverTime);
  StatisticsAPI::CalibrateTime(serverTime);
}

void StatisticsSDKManager::Flush() {
  QV_HOOK(this);
  StatisticsAPI::Flush();
}

// ---- Install and request errors ----

StatisticProperties StatisticsSDKManager::AppInstallProperties() const {
  QV_HOOK(this);
  StatisticProperties properties = SuperProperties();
  PlayerComponent* player = GameEntry::Player();
  properties.add("install_channel", static_cast<std::int32_t>(player != nullptr ? player->VersionData().Channel
                                                                                 : Proto::GOOGLE_PLAY));
  properties.add("install_time0", ServerNowMs());
  return properties;
}

void StatisticsSDKManager::AppInstallStatistics() {
  QV_HOOK(this);
  // Goes straight to the service and not through Track, so this report does not appear in the kept
  // events or in CountOf.
  StatisticsAPI::TrackAppInstall(AppInstallProperties(), false);
}

void StatisticsSDKManager::InstallStatistics() {
  QV_HOOK(this);
  AppInstallStatistics();
  PlayerComponent* player = GameEntry::Player();
  StatisticProperties properties;
  properties.add("install_channel",
                 static_cast<std::int32_t>(player != nullptr ? player->VersionData().Channel : Proto::GOOGLE_PLAY));
  properties.add("install_time0", ServerNowMs());
  Track("installLaunch", properties);
  Flush();
}

void StatisticsSDKManager::WebRequestErrorStatistics(const std::string& route, bool responseError) {
  QV_HOOK(this, route, responseError);
  AppInstallStatistics();
  Track(WebRequestErrorEvent, {{"route", route}});
  Flush();
}

// ---- Launch ----

void StatisticsSDKManager::StartLaunch() {
  QV_HOOK(this);
  // A new launch starts with no retries, whatever an earlier one had counted.
  launchRetryTimes = 0;
  m_IsLaunchStatisticing = true;
}

void StatisticsSDKManager::RetryLaunch() {
  QV_HOOK(this);
  // Retries count only between StartLaunch and the success or failure that ends the launch;
  // outside that span the call is logged and ignored.
  if (!m_IsLaunchStatisticing) {
    platform::log::error("Statistics Error");
    return;
  }
  ++launchRetryTimes;
}

void StatisticsSDKManager::SuccessLaunch() {
  QV_HOOK(this);
  if (!m_IsLaunchStatisticing) {
    platform::log::error("Statistics Error");
    return;
  }
  // Result 1 is sent at once. After StartLaunch and two RetryLaunch calls, the event has
  // launch_update "1" and launch_retry "2".
  LaunchStatistics(SecondsSinceStart(), 1, launchRetryTimes, false);
  m_IsLaunchStatisticing = false;
}

void StatisticsSDKManager::FailLaunch() {
  QV_HOOK(this);
  if (!m_IsLaunchStatisticing) {
    platform::log::error("Statistics Error");
    return;
  }
  // Result 0 is saved instead of sent, and goes out when ResumeBookStatisticsSave next runs.
  // Clearing the flag afterwards makes a second end of the same launch an error.
  LaunchStatistics(SecondsSinceStart(), 0, launchRetryTimes, true);
  m_IsLaunchStatisticing = false;
}

// Builds the launch event, then either stores it or sends it. The launch time is added as a number
// while result and retry count are texts, which is why the resume step turns only time_launch back
// into a number.
void StatisticsSDKManager::LaunchStatistics(int launch_time, int result, int retryTime, bool save) {
  QV_HOOK(this, launch_time, result, retryTime, save);
  platform::SettingsStore* settings = Settings();
  NativeBridgeComponent* bridge = GameEntry::NativeBridge();
  const bool upgraded = settings != nullptr && settings->hasKey(OldVersionKey);
  const std::shared_ptr<FirebasePushMessage> push = FirebaseSdkManager::Instance()->LastNotification();
  StatisticProperties properties;
  properties.add("system_push_setting_open", bridge != nullptr && bridge->CheckNotificationPermission());
  properties.add("is_upgrade", upgraded ? "True" : "False");
  properties.add("time_launch", launch_time);
  properties.add("launch_update", std::to_string(result));
  properties.add("launch_retry", std::to_string(retryTime));
  properties.add("push_launch", push != nullptr && push->NotificationOpened ? "1" : "0");
  // True only when the settings exist, so they need no second check here. The key is removed once
  // reported, on a failed launch too, so an upgrade is told in one launch event and later ones say
  // "False".
  if (upgraded) {
    properties.add("upgrade_version_from", settings->getString(OldVersionKey));
    settings->removeKey(OldVersionKey);
    settings->save();
  }
  if (save) {
    SaveEvent(LaunchSaveKey, properties);
    return;
  }
  Track("launch", properties);
  Flush();
}

// ---- Pause and exit ----

void StatisticsSDKManager::OnApplicationPause(bool paused) {
  QV_HOOK(this, paused);
  // Acts only on the return from a pause, and only once the app events service has been
  // initialised.
  if (!paused && FacebookAppEvents::IsInitialized()) FacebookAppEvents::ActivateApp();
}

void StatisticsSDKManager::PauseApp() {
  QV_HOOK(this);
  Track("exitApp", {{"exit_type", "pause"}});
  Flush();
}

void StatisticsSDKManager::ExitApp() {
  QV_HOOK(this);
  StatisticProperties properties;
  properties.add("exit_type", "destroy");
  properties.add("real_time", ServerNowMs());
  properties.add("time_online", SecondsSinceStart());
  // Stored rather than sent, unlike the pause event, which is tracked and flushed at once. It goes
  // out as "exitApp" on a later resume.
  SaveEvent(ExitAppSaveKey, properties);
}

// ---- Saved events ----

std::map<std::string, std::string> StatisticsSDKManager::ToStringDic(const StatisticProperties& properties) {
  QV_HOOK(properties);
  std::map<std::string, std::string> out;
  // The map sorts by key and keeps one value for each, so the event's own order is lost and the
  // last duplicate wins.
  for (const auto& [key, value] : properties.entries()) out[key] = platform::analytics::toText(value);
  return out;
}

int StatisticsSDKManager::GetInt(const platform::analytics::Value& value) {
  QV_HOOK(value);
  const std::string text = platform::analytics::toText(value);
  int number = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be a number that fits an int. "95" gives 95, while "95s", an empty text
  // and "99999999999" all give 0.
  return result.ec == std::errc() && result.ptr == text.data() + text.size() ? number : 0;
}

StatisticProperties StatisticsSDKManager::ToObjDic(const std::map<std::string, std::string>& properties) {
  QV_HOOK(properties);
  StatisticProperties out;
  for (const auto& [key, value] : properties) out.add(key, value);
  return out;
}

void StatisticsSDKManager::SaveEvent(const char* key, const StatisticProperties& properties) {
  QV_HOOK(key, properties);
  platform::SettingsStore* settings = Settings();
  // Without a session there is nowhere to keep the event, and it is dropped.
  if (settings == nullptr) return;
  // Kept in the order of the event, as text values.
  nlohmann::json saved = nlohmann::json::array();
  // An array of name and value pairs is used because a JSON object of this type would sort the
  // names. Numbers become texts: time_online 95 is stored as ["time_online", "95"]. One key holds
  // one event, so a later save under it replaces the earlier.
  for (const auto& [name, value] : properties.entries())
    saved.push_back(nlohmann::json::array({name, platform::analytics::toText(value)}));
  settings->setObject(key, std::move(saved));
  settings->save();
}

StatisticProperties StatisticsSDKManager::ReadSavedEvent(const char* key) {
  QV_HOOK(key);
  StatisticProperties out;
  platform::SettingsStore* settings = Settings();
  const std::optional<nlohmann::json> saved = settings != nullptr ? settings->getObject(key) : std::nullopt;
  if (!saved.has_value() || !saved->is_array()) return out;
  for (const nlohmann::json& pair : *saved) {
    // One malformed pair discards the whole event: the result is empty, not the pairs read so far.
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) return {};
    out.add(pair[0].get<std::string>(), pair[1].get<std::string>());
  }
  return out;
}

void StatisticsSDKManager::ResumeBookStatisticsSave() {
  QV_HOOK(this);
  platform::SettingsStore* settings = Settings();
  if (settings == nullptr) return;
  // Sends one kept event, if there is one. Saved values are all texts, so the names listed in ints
  // are turned back into numbers first: time_launch "12" becomes 12 again, as in an event sent
  // directly.
  const auto resume = [&](const char* key, const char* event, std::initializer_list<const char*> ints,
                          const char* logLine) {
    if (!settings->hasKey(key)) return;
    StatisticProperties properties = ReadSavedEvent(key);
    for (const char* name : ints)
      if (const platform::analytics::Value* value = properties.find(name)) properties.add(name, GetInt(*value));
    settings->removeKey(key);
    Track(event, properties);
    platform::log::debug(logLine);
  };
  resume(ReadContentSaveKey, "readContent", {"time_read", "chat_id0"}, "_____________Statistics__Resume_readContent");
  resume(ExitAppSaveKey, "exitApp", {"time_online"}, "_____________Statistics__Resume_ExitApp");
  resume(LaunchSaveKey, "launch", {"time_launch"}, "_____________Statistics__Resume_Launch");
  // The removals of all the resumed keys are written out together, once.
  settings->save();
}

// ---- What was sent ----

void StatisticsSDKManager::Track(const std::string& name, const StatisticProperties& properties) {
  QV_HOOK(this, name, properties);
  // Text that is not valid UTF-8 gets replacement characters in the log line; the default handling
  // would throw and the event would not be sent.
  platform::log::info("Statistics event " + name + " " +
                      properties.values().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  // Only the newest SentKept events are held, but the total and the counts by name go on growing,
  // so they can exceed what the list shows.
  m_Sent.push_back(SentEvent{name, properties.values(), properties});
  while (m_Sent.size() > SentKept) m_Sent.pop_front();
  ++m_SentCount;
  ++m_SentByName[name];
  StatisticsAPI::Track(name, properties);
}

std::string StatisticsSDKManager::EventLogPath() {
  QV_HOOK();
  platform::Application* app = GameEntry::Base();
  return app != nullptr ? (app->dataPath() / EventLogFileName).string() : std::string();
}

// Counts events passed to Track since the last reset. A saved event counts when it is resumed, not
// when it is stored.
int StatisticsSDKManager::CountOf(const std::string& name) const {
  QV_HOOK(this, name);
  const auto found = m_SentByName.find(name);
  return found != m_SentByName.end() ? found->second : 0;
}

const StatisticProperties& StatisticsSDKManager::Profile() const {
  QV_HOOK(this);
  return StatisticsAPI::Service()->profile();
}

// Clears this object's launch state and records, and resets the attribution service with its flag
// so that the next Init starts it afresh. Events waiting in the settings store are not touched.
void StatisticsSDKManager::ResetForTests() {
  QV_HOOK(this);
  launchRetryTimes = 0;
  isInitAttribution = false;
  m_IsLaunchStatisticing = false;
  m_Sent.clear();
  m_SentAppEvents.clear();
  m_SentCount = 0;
  m_SentByName.clear();
  platform::analytics::Attribution::instance().reset();
  FacebookAppEvents::ResetForTests();
}

}  // namespace Quorvel
