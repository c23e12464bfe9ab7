/*
 * Takes in batches of analytics records over HTTP and, with test control on, lets a test read or
 * clear them and simulate a failing service. A batch is checked record by record, and the good
 * ones are stored under one database lock and one transaction before the answer names the stored
 * and refused ids. The intake and control handlers share one Outage, which decides whether a batch
 * is turned away or its answer is cut off.
 */
#include "server/AnalyticsHandlers.h"

#include "server/AnalyticsStore.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace server::handlers {

namespace {

using Json = nlohmann::ordered_json;

// The limit is also written out in the error text of the events route; change both together.
constexpr std::size_t kMaxRecordsPerBatch = 500;
constexpr std::size_t kMaxIdLength = 96;
constexpr std::size_t kMaxNameLength = 256;
constexpr const char* kJson = "application/json";

// The handlers read and change these without holding the database mutex, hence the atomics.
struct Outage {
  std::atomic<bool> down{false};
  std::atomic<int> dropAnswers{0};
};

// Plain ASCII ranges keep the check independent of the locale. An empty id fails.
bool safeId(const std::string& id) {
  return !id.empty() && id.size() <= kMaxIdLength && std::all_of(id.begin(), id.end(), [](unsigned char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
         });
}

bool knownKind(const std::string& kind) {
  return kind == "track" || kind == "app_event" || kind == "profile_set" || kind == "profile_set_once";
}

// A record as the services send it, or none when it is malformed.
std::optional<analyticsstore::StoredRecord> readRecord(const Json& json, std::int64_t now) {
  if (!json.is_object()) return std::nullopt;
  // A missing key and a value that is not a string both give none, so the checks below treat them
  // alike.
  const auto text = [&](const char* key) -> std::optional<std::string> {
    const auto it = json.find(key);
    return it != json.end() && it->is_string() ? std::optional<std::string>(it->get<std::string>()) : std::nullopt;
  };
  const auto id = text("id");
  const auto kind = text("kind");
  const auto name = text("event");
  const auto time = json.find("time");
  const auto properties = json.find("properties");
  const auto types = json.find("types");
  if (!id || !safeId(*id) || !kind || !knownKind(*kind) || !name || name->empty() || name->size() > kMaxNameLength ||
      time == json.end() || !time->is_number_integer() || properties == json.end() || !properties->is_object() ||
      types == json.end() || !types->is_object())
    return std::nullopt;
  analyticsstore::StoredRecord record;
  record.id = *id;
  record.kind = *kind;
  record.name = *name;
  record.timeMs = time->get<std::int64_t>();
  // These two ids are optional: absent or of the wrong type, they become empty strings and the
  // record is still accepted.
  record.distinctId = text("distinct_id").value_or("");
  record.accountId = text("account_id").value_or("");
  // The whole entry is kept as text, including fields not checked here. The replace handler keeps
  // dump from throwing on invalid UTF-8.
  record.record = json.dump(-1, ' ', false, Json::error_handler_t::replace);
  record.receivedMs = now;
  return record;
}

void reply(httplib::Response& res, int status, const Json& body) {
  res.status = status;
  res.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), kJson);
}

}  // namespace

void addAnalyticsRoutes(HttpServer& http, Database& db, ServerClock& clock, bool testControl) {
  // The handlers outlive this call, so each holds a share of the state. The database and the clock
  // are captured by reference and must outlive the server's routes.
  auto outage = std::make_shared<Outage>();

  http.Post("/analytics/v1/events", [&db, &clock, outage](const httplib::Request& req, httplib::Response& res) {
    // Turned away before the body is parsed, so nothing of the batch is stored.
    if (outage->down) {
      res.status = 503;
      return;
    }
    // With exceptions off, broken JSON gives a discarded value, which is not an object and so ends
    // in the same 400 as a wrong shape.
    const Json body = Json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.contains("events") || !body["events"].is_array() ||
        body["events"].size() > kMaxRecordsPerBatch) {
      reply(res, 400, {{"error", "a JSON object with an array \"events\" of at most 500 records is needed"}});
      return;
    }
    Json stored = Json::array();
    Json refused = Json::array();
    int added = 0;
    {
      // The lock is taken once for the whole batch and released before the answer is built. One
      // malformed entry does not stop the others.
      std::lock_guard lock(db.mutex());
      Transaction tx(db);
      for (const Json& entry : body["events"]) {
        const auto record = readRecord(entry, clock.nowMs());
        if (!record) {
          // Malformed: refused once, never stored. Its id is echoed only when it is a safe one.
          if (entry.is_object() && entry.contains("id") && entry["id"].is_string() &&
              safeId(entry["id"].get<std::string>()))
            refused.push_back(entry["id"]);
          continue;
        }
        added += analyticsstore::add(db, *record) ? 1 : 0;
        // The id is listed even when add returned false, so "added" can be lower than the length
        // of "stored": three good records of which add takes two give 3 ids and added 2.
        stored.push_back(record->id);
      }
      tx.commit();
    }
    if (!refused.empty()) platform::log::warning("analytics: " + std::to_string(refused.size()) + " malformed records refused");
    // This comes after the commit, so a sender that repeats the batch sends records the store has
    // already been given. The provider promises 64 bytes and fails before writing one.
    if (outage->dropAnswers > 0) {
      --outage->dropAnswers;
      // Stored, but the answer never arrives whole.
      res.set_content_provider(64, kJson, [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
      return;
    }
    reply(res, 200, {{"stored", std::move(stored)}, {"refused", std::move(refused)}, {"added", added}});
  });

  // Without test control nothing can change the outage state, so the events route then neither
  // answers 503 nor drops an answer.
  if (!testControl) return;
  http.Get("/__control/analytics", [&db](const httplib::Request& req, httplib::Response& res) {
    const std::string kind = req.has_param("kind") ? req.get_param_value("kind") : std::string();
    std::vector<analyticsstore::StoredRecord> records;
    {
      std::lock_guard lock(db.mutex());
      records = analyticsstore::all(db, kind);
    }
    Json list = Json::array();
    for (const auto& r : records) {
      // The stored text is parsed back so that the answer holds real objects; text that no longer
      // parses is left out.
      Json record = Json::parse(r.record, nullptr, false);
      if (record.is_discarded()) continue;
      // Replaces a field of the same name if the sender had put one in the record.
      record["received_ms"] = r.receivedMs;
      list.push_back(std::move(record));
    }
    reply(res, 200, {{"records", std::move(list)}});
  });
  http.Post("/__control/analytics", [outage](const httplib::Request& req, httplib::Response& res) {
    const Json body = Json::parse(req.body, nullptr, false);
    if (!body.is_object()) return reply(res, 400, {{"error", "the body must be a JSON object"}});
    // Both settings are optional and independent; one that is missing or of the wrong type keeps
    // its value. The answer shows the state after the change.
    if (body.contains("down") && body["down"].is_boolean()) outage->down = body["down"].get<bool>();
    // The count is the number of coming answers to cut off, held within 0 to 1000: -3 becomes 0
    // and 5000 becomes 1000.
    if (body.contains("drop_answer") && body["drop_answer"].is_number_integer())
      outage->dropAnswers = std::clamp(body["drop_answer"].get<int>(), 0, 1000);
    reply(res, 200, {{"down", outage->down.load()}, {"drop_answer", outage->dropAnswers.load()}});
  });
  http.Post("/__control/analytics/clear", [&db](const httplib::Request&, httplib::Response& res) {
    {
      std::lock_guard lock(db.mutex());
      analyticsstore::clear(db);
    }
    reply(res, 200, {{"cleared", true}});
  });
}

}  // namespace server::handlers
