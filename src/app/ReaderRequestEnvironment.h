// The request environment of the reader: the player's facts, the build description's request
// base URL (which the --server option has replaced when given), the debug switch of the settings,
// the system language of analytics, and the analytics report of a request that got no answer.
//
//   ReaderRequestEnvironment environment(app.settings(), "http://127.0.0.1:8080/");
//   RequestServices::SetEnvironment(&environment);
#pragma once

#include "player/PlayerRequestEnvironment.h"

#include <string>
#include <string_view>

namespace platform {
class SettingsStore;
}

namespace Quorvel {

class ReaderRequestEnvironment : public PlayerRequestEnvironment {
 public:
  // The fallback base URL serves until the build description is read.
  ReaderRequestEnvironment(platform::SettingsStore& settings, std::string fallbackBaseUrl);

  std::string GetBaseUrl() const override;
  bool IsInAppDebugMode() const override;
  std::string GetSystemLanguage() const override;
  // A request that ended without a decoded answer goes to analytics.
  void ReportWebRequestError(std::string_view route) override;

 private:
  platform::SettingsStore& m_Settings;
};

}  // namespace Quorvel
