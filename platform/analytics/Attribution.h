// The desktop's stand-in for the install-attribution service: it takes its configuration and the
// session parameters and keeps them, and reports itself enabled once started. It sends nothing:
// on the desktop there is no install to attribute.
//
//   platform::analytics::Attribution::instance().start(config);
//   attribution.addSessionPartnerParameter("distinct_id", deviceId);
#pragma once

#include <functional>
#include <map>
#include <string>

namespace platform::analytics {

struct AttributionConfig {
  enum class Environment { Sandbox, Production };
  enum class LogLevel { Verbose, Error };
  std::string appToken;
  Environment environment = Environment::Production;
  bool allowSuppressLogLevel = false;
  LogLevel logLevel = LogLevel::Error;
  bool sendInBackground = false;
  bool eventBuffering = false;
  bool launchDeferredDeeplink = true;
  double delayStartSeconds = 0.0;
  std::function<void(const std::string&)> logReceiver;
  std::function<void(const std::map<std::string, std::string>&)> eventSuccess;
  std::function<void(const std::map<std::string, std::string>&)> eventFailure;
  std::function<void(const std::map<std::string, std::string>&)> sessionSuccess;
  std::function<void(const std::map<std::string, std::string>&)> sessionFailure;
  std::function<void(const std::string& link)> deferredDeeplink;
  std::function<void(const std::map<std::string, std::string>&)> attributionChanged;
};

class Attribution {
 public:
  static Attribution& instance();

  void start(AttributionConfig config);
  bool isEnabled() const { return m_started; }
  const AttributionConfig& config() const { return m_config; }
  // On iOS the platform's app-tracking question; never asked here.
  void requestTrackingAuthorization() {}

  void resetSessionCallbackParameters() { m_callback.clear(); }
  void resetSessionPartnerParameters() { m_partner.clear(); }
  void addSessionCallbackParameter(const std::string& key, const std::string& value) { m_callback[key] = value; }
  void addSessionPartnerParameter(const std::string& key, const std::string& value) { m_partner[key] = value; }
  const std::map<std::string, std::string>& sessionCallbackParameters() const { return m_callback; }
  const std::map<std::string, std::string>& sessionPartnerParameters() const { return m_partner; }

  // Forgets everything (a fresh process, for tests).
  void reset();

 private:
  AttributionConfig m_config;
  bool m_started = false;
  std::map<std::string, std::string> m_callback;
  std::map<std::string, std::string> m_partner;
};

}  // namespace platform::analytics
