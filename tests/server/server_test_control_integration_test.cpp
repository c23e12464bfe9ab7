// The test-control API: absent without the switch; with it, a settable clock, faults per path
// and the log of decoded requests.
#include <nlohmann/json.hpp>

#include <chrono>

#include "app.pb.h"
#include "black_login.pb.h"
#include "ServerTestSupport.h"

namespace servertest {
namespace {

using Json = nlohmann::json;

// Drives a running server over HTTP, first without the test control and then, in ControlTest, with
// testControl() overridden to true. ControlTest sends JSON commands under /__control/ and watches
// their effect through the ordinary encrypted game routes, so a command counts as working when a
// normal request behaves differently. This class keeps the base's testControl() as it is, and the
// 404s below depend on that default.
class WithoutControlTest : public ServerTest {};

TEST_F(WithoutControlTest, ControlApiIsAbsent) {
  for (const char* path : {"/__control/clock", "/__control/faults", "/__control/requests", "/__control/release"}) {
    SCOPED_TRACE(path);
    const auto get = m_client->Get(path);
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 404);
    // The body is one the clock route accepts when the control is on, so a 404 here means the
    // route is missing and not that the command was malformed, which would be a 400.
    const auto post = m_client->Post(path, R"({"offset_ms":1000})", "application/json");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 404);
  }
}

class ControlTest : public ServerTest {
 protected:
  bool testControl() const override { return true; }

  // Posts one command and returns the parsed answer. The checks are EXPECT because gtest's ASSERT
  // macros cannot be used in a function that returns a value; a failed connection therefore
  // returns a null Json after recording the failure.
  Json control(const std::string& path, const Json& body, int expectedStatus = 200) {
    const auto result = m_client->Post(("/__control/" + path).c_str(), body.dump(), "application/json");
    EXPECT_TRUE(result);
    if (!result) return Json();
    EXPECT_EQ(result->status, expectedStatus) << result->body;
    // With exceptions turned off, a body that is not JSON becomes a discarded value instead of
    // throwing, so refusals with any kind of body can pass through here.
    return Json::parse(result->body, nullptr, false);
  }

  Json controlGet(const std::string& path) {
    const auto result = m_client->Get(("/__control/" + path).c_str());
    EXPECT_TRUE(result && result->status == 200);
    return result ? Json::parse(result->body, nullptr, false) : Json();
  }

  // Reads the clock through a normal game request, not through the control API, so it shows the
  // time that players' answers carry. Returns an empty string when no answer came.
  std::string serverTime() {
    const auto answer = call<proto::SCAppUpdateInfo>("v1/app/update_check", proto::CSCommonRequest(), "");
    EXPECT_TRUE(answer && Quorvel::resultOk(*answer));
    return answer ? answer->server_time() : std::string();
  }

  // Returns the bare HTTP result, which call() would already have decoded. The drop, http_status
  // and garbage faults need it, since they leave no message to decode.
  httplib::Result postUserInfo(const std::string& token) {
    proto::CSGetUserInfo request;
    *request.mutable_common() = envelope(token);
    return postRaw("v1/user/get_user_info", encryptBody(Quorvel::encodeMessage(request)));
  }
};

TEST_F(ControlTest, ClockCanBeFixedOffsetOrReal) {
  auto state = control("clock", {{"fixed", "2031-06-01T04:59:30Z"}});
  EXPECT_EQ(state["mode"], "fixed");
  EXPECT_EQ(serverTime(), "2031-06-01T04:59:30+00:00");
  // 1000 ms after the Unix epoch is one second past midnight on 1 January 1970. This also shows
  // that a new fixed time replaces the earlier one.
  control("clock", {{"fixed_ms", 1000}});
  EXPECT_EQ(serverTime(), "1970-01-01T00:00:01+00:00");

  // Taken once, before the clock is moved, and used for both comparisons below; their 60 s
  // tolerance absorbs the time the requests take.
  const auto realNow = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
  // The LL suffix keeps the product in 64 bits: 10 * 365 * 86400 * 1000 is 315,360,000,000, too
  // large for a 32-bit int. Leap days are left out here and in the expected difference alike, so
  // the two agree.
  control("clock", {{"offset_ms", 10LL * 365 * 86400 * 1000}});
  const auto shifted = server::parseIsoSeconds(serverTime());
  ASSERT_TRUE(shifted);
  EXPECT_NEAR(static_cast<double>(*shifted - realNow), 10.0 * 365 * 86400, 60.0);

  state = control("clock", {{"mode", "real"}});
  EXPECT_EQ(state["mode"], "real");
  EXPECT_NEAR(static_cast<double>(*server::parseIsoSeconds(serverTime()) - realNow), 0.0, 60.0);
  EXPECT_EQ(controlGet("clock")["mode"], "real");

  // Neither an unreadable time nor a body without a known key is accepted as a clock command.
  control("clock", {{"fixed", "yesterday"}}, 400);
  control("clock", {{"unknown", 1}}, 400);
}

// Sets one fault after another on the same path without clearing in between, so each expectation
// holds only if the newest fault decides the answer.
TEST_F(ControlTest, FaultsOfEveryKind) {
  const std::string token = guestLogin().auth_id();
  const std::string path = "v1/user/get_user_info";

  // The path has a leading slash here and none in the later commands; both spellings have to reach
  // the same route.
  control("faults", {{"path", "/" + path}, {"kind", "drop"}});
  auto result = postUserInfo(token);
  EXPECT_FALSE(result);  // the connection closed before a complete answer

  control("faults", {{"path", path}, {"kind", "http_status"}, {"status", 503}});
  result = postUserInfo(token);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 503);

  // The HTTP status stays 200 and only decryption fails, which separates this kind from
  // http_status.
  control("faults", {{"path", path}, {"kind", "garbage"}});
  result = postUserInfo(token);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  EXPECT_FALSE(decryptBody(result->body));

  // This answer still decrypts and parses; just its common part is absent.
  control("faults", {{"path", path}, {"kind", "no_common"}});
  auto answer = call<proto::SCGetUserInfo>(path, proto::CSGetUserInfo(), token);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->has_common());

  control("faults", {{"path", path}, {"kind", "result"}, {"result", 43}});
  answer = call<proto::SCGetUserInfo>(path, proto::CSGetUserInfo(), token);
  ASSERT_TRUE(answer && answer->has_common());
  EXPECT_EQ(answer->common().result(), 43);
  // An injected result comes without the user's data, so the request was not answered as usual
  // with the code swapped in.
  EXPECT_TRUE(answer->auth_id().empty());

  control("faults", {{"path", path}, {"kind", "delay"}, {"delay_ms", 150}});
  const auto start = std::chrono::steady_clock::now();
  answer = call<proto::SCGetUserInfo>(path, proto::CSGetUserInfo(), token);
  // Only the lower bound is checked, because a busy machine can add to the delay. The steady clock
  // is the test's own and does not follow the server's settable one.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
  ASSERT_TRUE(answer);
  EXPECT_TRUE(Quorvel::resultOk(*answer));

  control("faults/clear", {{"path", path}});
  EXPECT_TRUE(Quorvel::resultOk(userInfo(token)));
}

TEST_F(ControlTest, AFaultForTheNextNTimesThenBehaves) {
  const auto me = guestLogin();
  proto::CSStarsExchangeDiamond request;
  request.set_number(1);
  control("faults", {{"path", "v1/user/stars_exchange_diamond"}, {"kind", "result"}, {"result", 39}, {"times", 2}});
  // Reading the list does not use up a turn: the count is still 2 before the first exchange.
  EXPECT_EQ(controlGet("faults")["faults"][0]["times"], 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ((resultOf<proto::SCStarsExchangeDiamond>("v1/user/stars_exchange_diamond", request, me.auth_id())),
              proto::BALANCE_INSUFFICIENT_ERROR);
  }
  // The injected answers changed nothing; the third request is served.
  EXPECT_EQ(userInfo(me.auth_id()).stars(), 90);
  // Exchanging 1 costs 45 stars, so the balance goes from 90 to 45. Had either injected answer
  // also carried out the exchange, the balance check above would not have found 90.
  EXPECT_EQ((resultOf<proto::SCStarsExchangeDiamond>("v1/user/stars_exchange_diamond", request, me.auth_id())),
            proto::OK);
  EXPECT_EQ(userInfo(me.auth_id()).stars(), 45);
  // A fault whose count has run out leaves the list by itself, without faults/clear.
  EXPECT_TRUE(controlGet("faults")["faults"].empty());
}

// Each command is wrong in one respect: an unknown route, an unknown kind, a negative delay, a
// success status given as a fault, and a count that is not a number.
TEST_F(ControlTest, BadFaultRequestsAreRefused) {
  control("faults", {{"path", "v1/nowhere"}, {"kind", "drop"}}, 400);
  control("faults", {{"path", "v1/user/get_user_info"}, {"kind", "explode"}}, 400);
  control("faults", {{"path", "v1/user/get_user_info"}, {"kind", "delay"}, {"delay_ms", -5}}, 400);
  control("faults", {{"path", "v1/user/get_user_info"}, {"kind", "http_status"}, {"status", 200}}, 400);
  control("faults", {{"path", "v1/user/get_user_info"}, {"kind", "drop"}, {"times", "twice"}}, 400);
  // Posted directly because control() serialises a Json value and so cannot send malformed text.
  const auto garbage = m_client->Post("/__control/faults", "{not json", "application/json");
  ASSERT_TRUE(garbage);
  EXPECT_EQ(garbage->status, 400);
  EXPECT_TRUE(controlGet("faults")["faults"].empty());
}

TEST_F(ControlTest, RequestLogHoldsDecodedRequestsWithSecretsHidden) {
  const auto me = guestLogin();
  proto::CSBlackLogin login;
  login.set_username("reader");
  login.set_password("hunter2-secret");
  call<proto::SCBlackLogin>("v1/black/login", login, me.auth_id());
  // Undecodable on purpose, to see that such a request is still logged.
  postRaw("v1/user/get_user_info", "garbage");

  const auto log = controlGet("requests")["requests"];
  // The three entries are the guest login, the black login and the garbage post, in order of
  // arrival. The control request that fetches the log is not among them. ASSERT guards the
  // indexing below.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0]["path"], "v1/user/get_user_info");
  EXPECT_EQ(log[0]["request"]["common"]["deviceId"], "test-device");
  EXPECT_EQ(log[1]["path"], "v1/black/login");
  EXPECT_EQ(log[1]["request"]["username"], "reader");
  EXPECT_TRUE(log[2]["request"].is_null());
  // Searching the whole dump catches the password or the token in whichever field it might appear;
  // the token was sent with the black login.
  const std::string text = log.dump();
  EXPECT_EQ(text.find("hunter2-secret"), std::string::npos);
  EXPECT_EQ(text.find(me.auth_id()), std::string::npos);

  control("requests/clear", Json::object());
  EXPECT_TRUE(controlGet("requests")["requests"].empty());
}

}  // namespace
}  // namespace servertest
