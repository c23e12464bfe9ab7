#include "player/StatisticsAPI.h"

#include "player/PlayerServices.h"
#include "shell/GameEntry.h"

#include "platform/core/Application.h"
#include "platform/patch/PatchHook.h"

#include <memory>

namespace Quorvel {

namespace {

// Not owned: whoever installs the service must keep it alive until SetService replaces it or
// clears it with null.
platform::analytics::EventAnalytics* g_Service = nullptr;
// SetService leaves this flag alone, so the initialisation outlasts a change of session.
bool g_FacebookInitialized = false;
std::unique_ptr<platform::analytics::EventAnalytics> standIn;
std::filesystem::path standInDir;

// Outside an assembled session: a service that keeps its records in the running application's
// data folder and has no server to send them to.
platform::analytics::EventAnalytics* StandIn() {
  platform::Application* app = GameEntry::Base();
  const std::filesystem::path dir = app != nullptr ? app->dataPath() : std::filesystem::path();
  // Rebuilt when the data folder differs, so that records do not keep going to the folder of an
  // earlier application.
  if (!standIn || dir != standInDir) {
    standIn.reset();
    standIn = std::make_unique<platform::analytics::EventAnalytics>(platform::analytics::EventAnalytics::Options{dir, {}});
    standInDir = dir;
  }
  return standIn.get();
}

}  // namespace

void StatisticsAPI::SetService(platform::analytics::EventAnalytics* service) {
  QV_HOOK(service);
  g_Service = service;
  // A new session starts with a new stand-in too.
  standIn.reset();
}

platform::analytics::EventAnalytics* StatisticsAPI::Service() {
  QV_HOOK();
  return g_Service != nullptr ? g_Service : StandIn();
}

void StatisticsAPI::Track(const std::string& eventName, const StatisticProperties& properties) {
  QV_HOOK(eventName, properties);
  Service()->track(eventName, properties);
}

void StatisticsAPI::Flush() {
  QV_HOOK();
  Service()->flush();
}

std::string StatisticsAPI::SystemLanguage() {
  QV_HOOK();
  // The language part of the desktop's culture ("en" for "en-us"), as the service's preset
  // properties report it.
  const std::string culture = PlayerServices::Current().CultureName();
  // Without a hyphen find returns npos and the whole culture is kept: "en-us" and "en" both give
  // "en". An empty language part falls back to "en".
  const std::string language = culture.substr(0, culture.find('-'));
  return language.empty() ? std::string("en") : language;
}

void StatisticsAPI::Login(const std::string& accountId) {
  QV_HOOK(accountId);
  Service()->login(accountId);
}

void StatisticsAPI::Logout() {
  QV_HOOK();
  Service()->logout();
}

void StatisticsAPI::CalibrateTime(std::int64_t serverTimeMs) {
  QV_HOOK(serverTimeMs);
  Service()->calibrateTime(serverTimeMs);
}

void StatisticsAPI::ProfileSet(const StatisticProperties& properties) {
  QV_HOOK(properties);
  Service()->profileSet(properties);
}

void StatisticsAPI::ProfileSetOnce(const StatisticProperties& properties) {
  QV_HOOK(properties);
  Service()->profileSetOnce(properties);
}

void StatisticsAPI::TrackTimerEnd(const std::string& eventName, const StatisticProperties& properties) {
  QV_HOOK(eventName, properties);
  Service()->track(eventName, properties);
}

void StatisticsAPI::RegisterSuperProperties(const StatisticProperties& properties) {
  QV_HOOK(properties);
  Service()->registerSuperProperties(properties);
}

void StatisticsAPI::UnregisterSuperProperty(const std::string& name) {
  QV_HOOK(name);
  Service()->unregisterSuperProperty(name);
}

void StatisticsAPI::ClearSuperProperties() {
  QV_HOOK();
  Service()->clearSuperProperties();
}

void StatisticsAPI::Identify(const std::string& distinctId) {
  QV_HOOK(distinctId);
  Service()->identify(distinctId);
}

void StatisticsAPI::TrackAppInstall(const StatisticProperties& properties, bool disableCallback) {
  QV_HOOK(properties, disableCallback);
  // The install properties are the first install's: set once (later calls change nothing).
  Service()->profileSetOnce(properties);
}

bool FacebookAppEvents::IsInitialized() {
  QV_HOOK();
  return g_FacebookInitialized;
}

void FacebookAppEvents::Init() {
  QV_HOOK();
  g_FacebookInitialized = true;
}

void FacebookAppEvents::ActivateApp() {
  QV_HOOK();
  if (g_FacebookInitialized) StatisticsAPI::Service()->logAppEvent("fb_mobile_activate_app", std::nullopt, {});
}

void FacebookAppEvents::LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                                    const StatisticProperties& parameters) {
  QV_HOOK(eventName, valueToSum, parameters);
  if (!g_FacebookInitialized) return;
  StatisticsAPI::Service()->logAppEvent(eventName, valueToSum, parameters);
}

void FacebookAppEvents::ResetForTests() {
  QV_HOOK();
  g_FacebookInitialized = false;
}

}  // namespace Quorvel
