// The desktop's stand-in for the outside analytics services (event analytics, the social
// network's app events, install attribution). What a phone's SDK would send goes to the local
// server that the reader is configured with, and nowhere else:
//
// - every record (an event, an app event, a user-property set) is written at once as one JSON
//   line to the event log ("statistics.log" in the data folder), so anyone can read what was sent;
// - it is kept in an outbox file ("statistics_outbox.jsonl") until the server has stored it, so
//   records made while the server is away, or before a quit, are sent later; each record carries
//   an id of its own and the server stores an id once, so a batch sent again (its answer was lost)
//   adds nothing twice;
// - batches go out at flush(), and from poll() a little after new records or a failure.
//
//   platform::analytics::EventAnalytics service({dataDir, [] { return baseUrl; }});
//   service.track("launch", props);
//   service.flush();
//   service.poll(frameSeconds);   // once per frame: answers, retries
#pragma once

#include "platform/analytics/Properties.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::net {
class WebRequestPool;
}

namespace platform::analytics {

// One thing sent: an event ("track"), a social app event ("app_event") or a user-property set
// ("profile_set", "profile_set_once").
struct Record {
  std::string id;
  std::string kind;
  std::string name;
  std::int64_t timeMs = 0;  // the service's clock (calibrated with the server time)
  std::string distinctId;
  std::string accountId;
  Properties properties;
  Properties superProperties;     // "track" only
  std::optional<float> valueToSum;  // "app_event" only

  nlohmann::ordered_json toJson() const;
  static std::optional<Record> fromJson(const nlohmann::ordered_json& json);
};

class EventAnalytics {
 public:
  static constexpr const char* EventLogFileName = "statistics.log";
  static constexpr const char* OutboxFileName = "statistics_outbox.jsonl";
  // The service's path on the configured server.
  static constexpr const char* UploadPath = "analytics/v1/events";
  static constexpr std::size_t BatchSize = 100;

  struct Options {
    std::filesystem::path dataDir;
    // The configured server's base address ("http://127.0.0.1:8080/"); empty: records wait.
    std::function<std::string()> serverAddress;
    // Seconds after a new record before it is sent without a flush; the first retry after a
    // failure, doubled up to retryMaxSeconds.
    double sendDelaySeconds = 2.0;
    double retrySeconds = 2.0;
    double retryMaxSeconds = 30.0;
  };

  explicit EventAnalytics(Options options);
  ~EventAnalytics();
  EventAnalytics(const EventAnalytics&) = delete;
  EventAnalytics& operator=(const EventAnalytics&) = delete;

  // Event analytics.
  void track(const std::string& name, const Properties& properties);
  void flush();
  void login(const std::string& accountId) { m_accountId = accountId; }
  void logout() { m_accountId.clear(); }
  void identify(const std::string& distinctId) { m_distinctId = distinctId; }
  const std::string& accountId() const { return m_accountId; }
  const std::string& distinctId() const { return m_distinctId; }
  void calibrateTime(std::int64_t serverTimeMs);
  void profileSet(const Properties& properties);
  void profileSetOnce(const Properties& properties);
  void registerSuperProperties(const Properties& properties);
  void unregisterSuperProperty(const std::string& name) { m_super.remove(name); }
  void clearSuperProperties() { m_super = Properties(); }
  const Properties& superProperties() const { return m_super; }
  // The user properties as set so far on this device.
  const Properties& profile() const { return m_profile; }

  // Social app events.
  void logAppEvent(const std::string& name, std::optional<float> valueToSum, const Properties& parameters);

  // The service's clock now: local time plus the calibration.
  std::int64_t nowMs() const;

  // Answers and retries; once per frame.
  void poll(double elapsedSeconds);

  // The latest records of this run, in order (the stand-in's own view, for tests): at most
  // RecordedKept, so that a long session does not keep every event it ever made.
  static constexpr std::size_t RecordedKept = 64;
  const std::deque<Record>& recorded() const { return m_recorded; }
  // Records the server has not stored yet.
  std::size_t pendingCount() const { return m_pending.size(); }
  bool sending() const { return m_inFlight > 0; }

 private:
  void add(Record record);
  void writeLog(const Record& record) const;
  void appendOutbox(const Record& record);
  void rewriteOutbox() const;
  void loadOutbox();
  void send();
  void onAnswer(bool success, const std::vector<std::uint8_t>& body, std::size_t batch);
  std::string newId();

  Options m_options;
  // Lines of the outbox file whose records the server has already stored: they are dropped from
  // the file when it empties or when enough of them have gathered, not after every answer.
  std::size_t m_storedInOutbox = 0;
  std::unique_ptr<net::WebRequestPool> m_pool;
  std::string m_distinctId;
  std::string m_accountId;
  std::int64_t m_clockOffsetMs = 0;
  Properties m_super;
  Properties m_profile;
  std::deque<Record> m_pending;
  std::deque<Record> m_recorded;
  int m_inFlight = 0;
  double m_waitSeconds = -1.0;  // seconds until the next send; below 0: none planned
  double m_backoffSeconds = 0.0;
  std::uint64_t m_idCounter = 0;
  std::string m_idPrefix;
};

}  // namespace platform::analytics
