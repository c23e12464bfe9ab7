/*
 * Answers the request layer from live sources: the build description, the settings store and the
 * statistics manager. Each is asked again on every call, so nothing read from them is kept here.
 */
#include "app/ReaderRequestEnvironment.h"

#include "story/DebugSwitches.h"
#include "services/StatisticsSDKManager.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

// The settings store is held by reference and must outlive this object.
ReaderRequestEnvironment::ReaderRequestEnvironment(platform::SettingsStore& settings, std::string fallbackBaseUrl)
    : m_Settings(settings) {
  BaseUrl = std::move(fallbackBaseUrl);
}

std::string ReaderRequestEnvironment::GetBaseUrl() const {
  QV_HOOK(this);
  // An absent component, an absent build description and an empty URL all fall through to the base
  // class.
  if (BuiltinDataComponent* builtin = GameEntry::BuiltinData())
    if (const BuildInfo* info = builtin->GetBuildInfo(); info != nullptr && !info->BaseUrl.empty())
      return info->BaseUrl;
  return DefaultRequestEnvironment::GetBaseUrl();
}

bool ReaderRequestEnvironment::IsInAppDebugMode() const {
  QV_HOOK(this);
  return DebugSwitches::GetBool(m_Settings, DebugSwitch::InAppDebugMode);
}

std::string ReaderRequestEnvironment::GetSystemLanguage() const {
  QV_HOOK(this);
  return StatisticsSDKManager::Instance()->SystemLanguage();
}

void ReaderRequestEnvironment::ReportWebRequestError(std::string_view route) {
  QV_HOOK(this, route);
  StatisticsSDKManager::Instance()->WebRequestErrorStatistics(std::string(route), false);
}

}  // namespace Quorvel
