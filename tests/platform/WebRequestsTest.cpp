#include "platform/net/WebRequests.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

using platform::net::WebRequestOptions;
using platform::net::WebRequestPool;
using platform::net::WebResponse;

namespace {

class LoopbackServer {
 public:
  LoopbackServer() {
    m_server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "application/octet-stream");
    });
    m_server.Post("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(600));
      res.set_content("slow", "application/octet-stream");
    });
    m_server.Post("/fail", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    m_port = m_server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    m_server.stop();
    m_thread.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

 private:
  httplib::Server m_server;
  int m_port = 0;
  std::thread m_thread;
};

std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Polls like the frame loop does until the condition holds (or a generous bound passes).
template <class Pred>
void pollUntil(WebRequestPool& pool, Pred done) {
  for (int i = 0; i < 1000 && !done(); ++i) {
    pool.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

TEST(WebRequests, PostsRawBytesAndReportsFailures) {
  LoopbackServer server;
  WebRequestPool pool(4);
  std::vector<WebResponse> results;
  auto keep = [&](const WebResponse& r) { results.push_back(r); };
  WebRequestOptions quick;
  quick.timeoutSeconds = 0.2;
  pool.post(server.url("/echo"), bytes(std::string("a\0b", 3)), {}, std::any(7), keep);
  pool.post(server.url("/fail"), bytes("x"), {}, {}, keep);
  pool.post(server.url("/slow"), bytes("x"), quick, {}, keep);
  pollUntil(pool, [&] { return results.size() == 3; });
  ASSERT_EQ(results.size(), 3U);
  std::map<int, WebResponse> byId;
  for (auto& r : results) byId[r.serialId] = r;
  EXPECT_TRUE(byId[1].success);
  EXPECT_EQ(std::string(byId[1].body.begin(), byId[1].body.end()), std::string("application/octet-stream|a\0b", 28));
  EXPECT_EQ(std::any_cast<int>(byId[1].userData), 7);
  EXPECT_FALSE(byId[2].success);
  EXPECT_EQ(byId[2].error, "HTTP 500");
  EXPECT_FALSE(byId[3].success);
  EXPECT_EQ(byId[3].error, "Timeout");
}

TEST(WebRequests, QueuesBeyondTheAgentCountAndCompletesInFinishOrder) {
  LoopbackServer server;
  WebRequestPool pool(2);
  std::vector<int> order;
  auto keep = [&](const WebResponse& r) { order.push_back(r.serialId); };
  const int slow = pool.post(server.url("/slow"), bytes("1"), {}, {}, keep);
  const int fast = pool.post(server.url("/echo"), bytes("2"), {}, {}, keep);
  const int queued = pool.post(server.url("/echo"), bytes("3"), {}, {}, keep);
  pool.poll();
  EXPECT_EQ(pool.runningCount(), 2U);
  EXPECT_EQ(pool.waitingCount(), 1U);
  pollUntil(pool, [&] { return order.size() == 3; });
  ASSERT_EQ(order.size(), 3U);
  EXPECT_EQ(order.front(), fast);
  EXPECT_EQ(order.back(), slow);
  EXPECT_NE(std::find(order.begin(), order.end(), queued), order.end());
}

TEST(WebRequests, ARemovedRequestNeverCallsBack) {
  LoopbackServer server;
  WebRequestPool pool(1);
  int calls = 0;
  const int running = pool.post(server.url("/slow"), bytes("1"), {}, {}, [&](const WebResponse&) { ++calls; });
  const int waiting = pool.post(server.url("/echo"), bytes("2"), {}, {}, [&](const WebResponse&) { ++calls; });
  pool.poll();
  EXPECT_TRUE(pool.remove(running));
  EXPECT_TRUE(pool.remove(waiting));
  EXPECT_FALSE(pool.remove(waiting));
  int done = 0;
  pool.post(server.url("/echo"), bytes("3"), {}, {}, [&](const WebResponse&) { ++done; });
  pollUntil(pool, [&] { return done == 1; });
  EXPECT_EQ(done, 1);
  EXPECT_EQ(calls, 0);
}

TEST(WebRequests, AnUnreachableServerFailsWithoutHanging) {
  WebRequestPool pool(1);
  WebResponse result;
  bool finished = false;
  WebRequestOptions options;
  options.timeoutSeconds = 2;
  // Port 1 on loopback refuses at once.
  pool.post("http://127.0.0.1:1/x", bytes("1"), options, {}, [&](const WebResponse& r) {
    result = r;
    finished = true;
  });
  pollUntil(pool, [&] { return finished; });
  ASSERT_TRUE(finished);
  EXPECT_FALSE(result.success);
  EXPECT_FALSE(result.error.empty());
}
