// The thin static wrapper over the event analytics service, and the social network's app events.
// Every call goes to the default instance of the service, the one the assembly installs for its
// session (SetService); without one a service of the running application's data folder stands in,
// which records everything and sends nothing.
//
//   StatisticsAPI::Track("launch", properties);
//   StatisticsAPI::Flush();
//   FacebookAppEvents::LogAppEvent("readbookend", std::nullopt, parameters);
#pragma once

#include "platform/analytics/EventAnalytics.h"
#include "platform/analytics/Properties.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Quorvel {

using StatisticProperties = platform::analytics::Properties;

class StatisticsAPI {
 public:
  static void Track(const std::string& eventName, const StatisticProperties& properties);
  static void Flush();
  static std::string SystemLanguage();
  static void Login(const std::string& accountId);
  static void Logout();
  static void CalibrateTime(std::int64_t serverTimeMs);
  static void ProfileSet(const StatisticProperties& properties);
  static void ProfileSetOnce(const StatisticProperties& properties);
  static void TrackTimerEnd(const std::string& eventName, const StatisticProperties& properties);
  static void RegisterSuperProperties(const StatisticProperties& properties);
  static void UnregisterSuperProperty(const std::string& name);
  static void ClearSuperProperties();
  static void Identify(const std::string& distinctId);
  // A user-property set, not an event; the flag changes nothing.
  static void TrackAppInstall(const StatisticProperties& properties, bool disableCallback);

  // The session's service (null: the stand-in of the running application's data folder).
  static void SetService(platform::analytics::EventAnalytics* service);
  static platform::analytics::EventAnalytics* Service();
};

// The social network's app events. Nothing is logged before Init.
class FacebookAppEvents {
 public:
  static bool IsInitialized();
  static void Init();
  // The application's activation (at launch and at every return from the background).
  static void ActivateApp();
  static void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                          const StatisticProperties& parameters);
  // Forgets the initialisation (a fresh process, for tests).
  static void ResetForTests();
};

}  // namespace Quorvel
