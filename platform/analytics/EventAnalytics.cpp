/*
 * Turns analytics calls into records and carries them to the configured server in batches. A new
 * record passes through add(), which writes it to the log and the outbox file before queueing it
 * in m_pending. From there send() posts the front of the queue, and onAnswer() removes what the
 * server names as done or plans a retry. m_waitSeconds, m_backoffSeconds and m_inFlight decide
 * together when a batch leaves, and the countdown advances through poll(). With an empty data
 * folder the queue lives in memory alone.
 */
#include "platform/analytics/EventAnalytics.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/net/WebRequests.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>

namespace platform::analytics {

namespace {

constexpr std::size_t kMaxOutboxLine = 1 << 20;

// Indent -1 keeps the JSON on one line, as both files hold one record per line. Invalid UTF-8 is
// replaced, where the default handler would throw.
std::string dumpLine(const nlohmann::ordered_json& json) {
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

nlohmann::ordered_json Record::toJson() const {
  nlohmann::ordered_json out;
  out["id"] = id;
  out["kind"] = kind;
  out["event"] = name;
  out["time"] = timeMs;
  out["distinct_id"] = distinctId;
  out["account_id"] = accountId;
  out["properties"] = properties.values();
  // JSON does not tell a 32-bit 12 from a 64-bit 12, so the type names go along for fromJson() to
  // restore them.
  out["types"] = properties.types();
  if (kind == "track") {
    out["super_properties"] = superProperties.values();
    out["super_types"] = superProperties.types();
  }
  if (valueToSum.has_value()) out["value_to_sum"] = *valueToSum;
  return out;
}

// Id, kind, event, an integer time and a properties object are required. The user ids, super
// properties and sum may be missing and stay empty, as in an "app_event" line without super
// properties.
std::optional<Record> Record::fromJson(const nlohmann::ordered_json& json) {
  if (!json.is_object()) return std::nullopt;
  const auto text = [&](const char* key) -> std::optional<std::string> {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };
  const auto id = text("id");
  const auto kind = text("kind");
  const auto name = text("event");
  const auto time = json.find("time");
  if (!id || id->empty() || !kind || !name || time == json.end() || !time->is_number_integer()) return std::nullopt;
  const auto props = Properties::fromJson(json.value("properties", nlohmann::ordered_json()),
                                          json.value("types", nlohmann::ordered_json()));
  if (!props) return std::nullopt;
  Record record;
  record.id = *id;
  record.kind = *kind;
  record.name = *name;
  record.timeMs = time->get<std::int64_t>();
  record.distinctId = text("distinct_id").value_or("");
  record.accountId = text("account_id").value_or("");
  record.properties = *props;
  if (const auto super = Properties::fromJson(json.value("super_properties", nlohmann::ordered_json()),
                                              json.value("super_types", nlohmann::ordered_json())))
    record.superProperties = *super;
  if (const auto value = json.find("value_to_sum"); value != json.end() && value->is_number())
    record.valueToSum = value->get<float>();
  return record;
}

EventAnalytics::EventAnalytics(Options options)
    : m_options(std::move(options)), m_pool(std::make_unique<net::WebRequestPool>(1)) {
  std::random_device device;
  std::ostringstream prefix;
  prefix << std::hex << device() << device() << '-';
  m_idPrefix = prefix.str();
  loadOutbox();
  // What an earlier run left unsent goes out soon.
  if (!m_pending.empty()) m_waitSeconds = m_options.sendDelaySeconds;
}

// Defined here because the header only declares WebRequestPool, and unique_ptr needs the full type
// to delete it.
EventAnalytics::~EventAnalytics() = default;

std::string EventAnalytics::newId() {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  // The random prefix separates runs; the counter separates records of one run, even two made in
  // the same microsecond.
  return m_idPrefix + std::to_string(micros) + "-" + std::to_string(++m_idCounter);
}

std::int64_t EventAnalytics::nowMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
             .count() +
         m_clockOffsetMs;
}

void EventAnalytics::calibrateTime(std::int64_t serverTimeMs) {
  // Cleared first so that nowMs() returns plain local time. With an old offset of 5000, a local
  // time of 1000000 and a server time of 1005000, the result is 5000 again; measured against the
  // shifted clock it would be 0.
  m_clockOffsetMs = 0;
  m_clockOffsetMs = serverTimeMs - nowMs();
}

void EventAnalytics::track(const std::string& name, const Properties& properties) {
  Record record;
  record.kind = "track";
  record.name = name;
  record.properties = properties;
  // Copied now, so later changes to the super properties leave this record as it was.
  record.superProperties = m_super;
  add(std::move(record));
}

void EventAnalytics::logAppEvent(const std::string& name, std::optional<float> valueToSum,
                                 const Properties& parameters) {
  Record record;
  record.kind = "app_event";
  record.name = name;
  record.properties = parameters;
  record.valueToSum = valueToSum;
  add(std::move(record));
}

void EventAnalytics::profileSet(const Properties& properties) {
  for (const auto& [key, value] : properties.entries()) m_profile.add(key, value);
  Record record;
  record.kind = "profile_set";
  record.name = "profile_set";
  record.properties = properties;
  add(std::move(record));
}

// Skips keys already in m_profile, whether profileSet() or an earlier call put them there. With
// "a" known, passing "a" and "b" records "b" alone, and passing just "a" records nothing.
void EventAnalytics::profileSetOnce(const Properties& properties) {
  Properties fresh;
  for (const auto& [key, value] : properties.entries()) {
    if (m_profile.contains(key)) continue;
    m_profile.add(key, value);
    fresh.add(key, value);
  }
  if (fresh.empty()) return;
  Record record;
  record.kind = "profile_set_once";
  record.name = "profile_set_once";
  record.properties = fresh;
  add(std::move(record));
}

void EventAnalytics::registerSuperProperties(const Properties& properties) {
  for (const auto& [key, value] : properties.entries()) m_super.add(key, value);
}

// Stamps the record with the user ids in force at this moment; a later login() or identify() does
// not alter it.
void EventAnalytics::add(Record record) {
  record.id = newId();
  record.timeMs = nowMs();
  record.distinctId = m_distinctId;
  record.accountId = m_accountId;
  writeLog(record);
  appendOutbox(record);
  m_recorded.push_back(record);
  while (m_recorded.size() > RecordedKept) m_recorded.pop_front();
  m_pending.push_back(std::move(record));
  // The first waiting record starts the countdown and later ones do not push it back: with a delay
  // of 2 s, records made at 0 s and 1.5 s leave together. During a backoff they wait for the
  // planned retry.
  if (m_waitSeconds < 0.0 && m_backoffSeconds == 0.0) m_waitSeconds = m_options.sendDelaySeconds;
}

void EventAnalytics::writeLog(const Record& record) const {
  if (m_options.dataDir.empty()) return;
  std::ofstream out(m_options.dataDir / EventLogFileName, std::ios::app | std::ios::binary);
  // A log that cannot be written loses the line only: the record is in the outbox all the same.
  if (out) out << dumpLine(record.toJson()) << '\n';
}

void EventAnalytics::appendOutbox(const Record& record) {
  if (m_options.dataDir.empty()) return;
  std::ofstream out(m_options.dataDir / OutboxFileName, std::ios::app | std::ios::binary);
  if (out) out << dumpLine(record.toJson()) << '\n';
  if (!out) platform::log::warning("Analytics: the outbox cannot be written; the record is kept in memory only");
}

void EventAnalytics::rewriteOutbox() const {
  if (m_options.dataDir.empty()) return;
  // Nothing left to send, the usual case after an answer: the outbox is emptied in place, without
  // a replaced file and a flush for every batch. A kill keeps either the old lines or none; old
  // lines are sent again under their ids, which the collector takes once.
  if (m_pending.empty()) {
    std::ofstream out(m_options.dataDir / OutboxFileName, std::ios::trunc | std::ios::binary);
    if (!out) platform::log::warning("Analytics: the outbox cannot be emptied");
    return;
  }
  std::string text;
  for (const Record& record : m_pending) text += dumpLine(record.toJson()) + "\n";
  std::string error;
  if (!files::writeFileAtomically(m_options.dataDir / OutboxFileName, text, 0600, error))
    platform::log::warning("Analytics: the outbox cannot be rewritten: " + error);
}

void EventAnalytics::loadOutbox() {
  if (m_options.dataDir.empty()) return;
  const files::ReadResult read = files::readWholeFile(m_options.dataDir / OutboxFileName);
  if (read.status != files::ReadResult::Status::Ok) return;
  std::istringstream lines(read.text);
  int skipped = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    // An overlong line becomes null and a failed parse a discarded value; neither is an object, so
    // Record::fromJson() refuses both without an exception.
    const auto json = line.size() > kMaxOutboxLine ? nlohmann::ordered_json()
                                                   : nlohmann::ordered_json::parse(line, nullptr, false);
    auto record = Record::fromJson(json);
    if (!record) {
      ++skipped;  // a line cut short by a crash
      continue;
    }
    const bool seen = std::any_of(m_pending.begin(), m_pending.end(), [&](const Record& r) { return r.id == record->id; });
    if (!seen) m_pending.push_back(std::move(*record));
  }
  if (skipped > 0) {
    platform::log::warning("Analytics: " + std::to_string(skipped) + " unreadable outbox lines were dropped");
    // Removes the bad lines from the file, and ends it at a line break so that the next append
    // does not join a cut line.
    rewriteOutbox();
  }
}

void EventAnalytics::flush() {
  // Ends the backoff, so that a further failure starts again at retrySeconds.
  m_backoffSeconds = 0.0;
  send();
}

void EventAnalytics::send() {
  // One batch at a time: records stay in m_pending while under way, so a second post would send
  // the same ones again.
  if (m_inFlight > 0 || m_pending.empty()) return;
  m_waitSeconds = -1.0;
  std::string address = m_options.serverAddress ? m_options.serverAddress() : std::string();
  if (address.empty()) return;  // nowhere to send to: the records wait
  if (address.back() != '/') address += '/';
  const std::size_t batch = std::min(m_pending.size(), BatchSize);
  nlohmann::ordered_json events = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < batch; ++i) events.push_back(m_pending[i].toJson());
  const std::string body = dumpLine(nlohmann::ordered_json{{"events", std::move(events)}});
  net::WebRequestOptions options;
  options.contentType = "application/json";
  options.timeoutSeconds = 10.0;
  ++m_inFlight;
  m_pool->post(address + UploadPath, std::vector<std::uint8_t>(body.begin(), body.end()), options, {},
               [this, batch](const net::WebResponse& response) {
                 // Lowered before onAnswer(), which may call send() for the rest of the queue;
                 // send() does nothing while this is above 0.
                 --m_inFlight;
                 onAnswer(response.success && response.httpStatus == 200, response.body, batch);
               });
}

void EventAnalytics::onAnswer(bool success, const std::vector<std::uint8_t>& body, std::size_t batch) {
  std::vector<std::string> stored;
  if (success) {
    const auto answer = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    // Stored, or refused as malformed (sending it again would not help): either way done.
    for (const char* list : {"stored", "refused"})
      if (answer.is_object() && answer.contains(list) && answer[list].is_array())
        for (const auto& id : answer[list])
          if (id.is_string()) stored.push_back(id.get<std::string>());
  }
  // A 200 answer that names no ids counts as a failure too. With the default options repeated
  // failures wait 2, 4, 8, 16 and then 30 s.
  if (stored.empty()) {
    m_backoffSeconds = m_backoffSeconds == 0.0 ? m_options.retrySeconds
                                               : std::min(m_backoffSeconds * 2.0, m_options.retryMaxSeconds);
    m_waitSeconds = m_backoffSeconds;
    platform::log::info("Analytics: the server did not take " + std::to_string(batch) + " records; retry in " +
                        std::to_string(static_cast<int>(m_backoffSeconds)) + " s");
    return;
  }
  const auto before = m_pending.size();
  // Matched by id and not by position: the answer may name part of the batch, and records added
  // meanwhile stand behind it.
  std::erase_if(m_pending, [&](const Record& r) { return std::find(stored.begin(), stored.end(), r.id) != stored.end(); });
  m_storedInOutbox += before - m_pending.size();
  // With 250 records waiting and 30 stored, the file keeps its old lines; it is rewritten once 100
  // have gathered or the queue is empty.
  if (m_storedInOutbox > 0 && (m_pending.empty() || m_storedInOutbox >= BatchSize)) {
    rewriteOutbox();
    m_storedInOutbox = 0;
  }
  m_backoffSeconds = 0.0;
  // The rest of a long queue follows at once.
  if (!m_pending.empty()) send();
}

void EventAnalytics::poll(double elapsedSeconds) {
  m_pool->poll();
  // The countdown stands still while a batch is in flight. A wait of exactly 0 is not below 0, so
  // it is due at once.
  if (m_waitSeconds < 0.0 || m_inFlight > 0) return;
  m_waitSeconds -= elapsedSeconds;
  if (m_waitSeconds <= 0.0) send();
}

}  // namespace platform::analytics
