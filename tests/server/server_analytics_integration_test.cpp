// The analytics stand-in of the local server: records are stored once per id, in arrival order,
// malformed ones are refused (and named, so the sender forgets them), and an outage answers 503
// while storing nothing.
#include "ServerTestSupport.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace servertest {
namespace {

// Every field is filled in validly, so a test gets a malformed record by erasing or replacing a
// single field of the result.
nlohmann::json Record(const std::string& id, const std::string& name) {
  return {{"id", id},
          {"kind", "track"},
          {"event", name},
          {"time", 1700000000000},
          {"distinct_id", "dev"},
          {"account_id", "7"},
          {"properties", {{"book_id", 3}}},
          {"types", {{"book_id", "int"}}}};
}

class AnalyticsServerTest : public ServerTest {
 protected:
  bool testControl() const override { return true; }
  // Wraps the events in an object under "events" and returns the parsed answer. No answer or an
  // empty body gives a null value; a body that is not JSON gives a discarded value instead of an
  // exception, because parse is told not to throw.
  nlohmann::json Post(const nlohmann::json& events, int expectedStatus = 200) {
    const auto result = m_client->Post("/analytics/v1/events", nlohmann::json({{"events", events}}).dump(),
                                       "application/json");
    EXPECT_TRUE(result);
    // EXPECT_TRUE does not end the function, so this return keeps the lines below from
    // dereferencing a missing result.
    if (!result) return {};
    EXPECT_EQ(result->status, expectedStatus);
    return result->body.empty() ? nlohmann::json() : nlohmann::json::parse(result->body, nullptr, false);
  }
  // Keeps the order of the server's "records" array, so comparing the whole vector checks arrival
  // order and duplicates together.
  std::vector<std::string> StoredNames() {
    std::vector<std::string> names;
    const auto result = m_client->Get("/__control/analytics");
    const nlohmann::json body = nlohmann::json::parse(result->body);
    for (const auto& record : body["records"]) names.push_back(record["event"]);
    return names;
  }
};

TEST_F(AnalyticsServerTest, RecordsAreStoredOncePerIdInArrivalOrder) {
  const nlohmann::json first = Post({Record("a-1", "launch"), Record("a-2", "view")});
  EXPECT_EQ(first["stored"], nlohmann::json({"a-1", "a-2"}));
  EXPECT_EQ(first["added"], 2);
  // a-2 is a repeat and a-3 is new: "stored" names both, while "added" counts only a-3.
  const nlohmann::json again = Post({Record("a-2", "view"), Record("a-3", "click")});
  EXPECT_EQ(again["stored"], nlohmann::json({"a-2", "a-3"})) << "a record stored before is acknowledged again";
  EXPECT_EQ(again["added"], 1);
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{"launch", "view", "click"}));
  const auto stored = nlohmann::json::parse(m_client->Get("/__control/analytics")->body)["records"];
  EXPECT_EQ(stored[0]["types"]["book_id"], "int");
  EXPECT_EQ(stored[0]["account_id"], "7");
}

TEST_F(AnalyticsServerTest, MalformedRecordsAreRefusedAndNothingIsStoredWhileDown) {
  // Only the event is removed; the id b-1 stays valid, so the refusal can still name it.
  nlohmann::json noName = Record("b-1", "x");
  noName.erase("event");
  nlohmann::json badId = Record("../../etc", "x");
  nlohmann::json badKind = Record("b-3", "x");
  badKind["kind"] = "shell";
  // Of four records one is stored and two are named as refused; the one with the bad id appears in
  // neither list.
  const nlohmann::json answer = Post({noName, badId, badKind, Record("b-4", "ok")});
  EXPECT_EQ(answer["stored"], nlohmann::json({"b-4"}));
  EXPECT_EQ(answer["refused"], nlohmann::json({"b-1", "b-3"})) << "an unsafe id is not echoed";
  // Goes straight to the client, since Post would wrap the text into valid JSON.
  const auto result = m_client->Post("/analytics/v1/events", "not json", "application/json");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 400);

  m_client->Post("/__control/analytics", R"({"down": true})", "application/json");
  Post({Record("c-1", "lost?")}, 503);
  m_client->Post("/__control/analytics", R"({"down": false})", "application/json");
  // Only b-4 from the mixed batch remains; c-1 was not kept for later either, as the outage is
  // already over here.
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{"ok"}));
}

}  // namespace
}  // namespace servertest
