/*
 * Tests the request pool underneath, against a loopback server with an echoing, a slow and a
 * failing route. Posts wait in a queue until one of a fixed number of agents is free, and polling
 * starts them and delivers answers to their callbacks. The tests cover raw bodies, timeouts,
 * ordering, removal and unreachable hosts. The last one checks the count of transfers in flight
 * that a main loop can consult before it waits.
 */
#include "platform/net/WebRequests.h"

#include "platform/net/TransferActivity.h"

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
      // Long enough to outlast the 0.2 s timeout in one test, and to be overtaken by two echo
      // requests in another.
      std::this_thread::sleep_for(std::chrono::milliseconds(600));
      res.set_content("slow", "application/octet-stream");
    });
    m_server.Post("/fail", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    m_port = m_server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    // The stop has to precede the join, since the thread returns only when listening ends.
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
  // At least 5 s in total. The condition is tested before each poll, so nothing more is delivered
  // once it holds; callers check it again because the bound may have run out.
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
  // The length is given explicitly because a plain literal would end at the zero byte; the body
  // must travel as three bytes.
  pool.post(server.url("/echo"), bytes(std::string("a\0b", 3)), {}, std::any(7), keep);
  pool.post(server.url("/fail"), bytes("x"), {}, {}, keep);
  pool.post(server.url("/slow"), bytes("x"), quick, {}, keep);
  pollUntil(pool, [&] { return results.size() == 3; });
  ASSERT_EQ(results.size(), 3U);
  // Answers arrive in any order, so they are sorted by serial id; a new pool numbers its posts
  // from 1.
  std::map<int, WebResponse> byId;
  for (auto& r : results) byId[r.serialId] = r;
  EXPECT_TRUE(byId[1].success);
  // 28 bytes: 24 for the content type, 1 for the bar and 3 for the body with its zero byte.
  EXPECT_EQ(std::string(byId[1].body.begin(), byId[1].body.end()), std::string("application/octet-stream|a\0b", 28));
  EXPECT_EQ(std::any_cast<int>(byId[1].userData), 7);
  EXPECT_FALSE(byId[2].success);
  EXPECT_EQ(byId[2].error, "HTTP 500");
  EXPECT_FALSE(byId[3].success);
  EXPECT_EQ(byId[3].error, "Timeout");
}

TEST(WebRequests, QueuesBeyondTheAgentCountAndCompletesInFinishOrder) {
  LoopbackServer server;
  // Two agents for three posts: the slow and the fast request take one each, and the third has to
  // wait.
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
  // The fast answer frees its agent for the queued request, which also finishes within the slow
  // one's 600 ms. Delivery thus follows finishing, not posting.
  EXPECT_EQ(order.front(), fast);
  EXPECT_EQ(order.back(), slow);
  EXPECT_NE(std::find(order.begin(), order.end(), queued), order.end());
}

TEST(WebRequests, ARemovedRequestNeverCallsBack) {
  LoopbackServer server;
  // A single agent keeps the first request running and the second waiting, so both states are
  // covered by the removals.
  WebRequestPool pool(1);
  int calls = 0;
  const int running = pool.post(server.url("/slow"), bytes("1"), {}, {}, [&](const WebResponse&) { ++calls; });
  const int waiting = pool.post(server.url("/echo"), bytes("2"), {}, {}, [&](const WebResponse&) { ++calls; });
  pool.poll();
  EXPECT_TRUE(pool.remove(running));
  EXPECT_TRUE(pool.remove(waiting));
  EXPECT_FALSE(pool.remove(waiting));
  int done = 0;
  // This also proves that removing the running request released the only agent; otherwise this
  // post would never start.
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
  // Shorter than the polling bound of about 5 s, so even a connection that got no reply would
  // finish in time.
  options.timeoutSeconds = 2;
  // Port 1 on loopback refuses at once.
  pool.post("http://127.0.0.1:1/x", bytes("1"), options, {}, [&](const WebResponse& r) {
    result = r;
    finished = true;
  });
  pollUntil(pool, [&] { return finished; });
  ASSERT_TRUE(finished);
  EXPECT_FALSE(result.success);
  // The text is left open because the connection error may be worded differently elsewhere.
  EXPECT_FALSE(result.error.empty());
}

// The pools tell a hand-driven main loop whether the network is busy: every queued or running
// transfer counts until its answer was delivered or it was removed, a gone pool counts nothing,
// and waiting on the sockets ends when the answer is there, not after the whole bound.
TEST(WebRequests, TransfersInFlightCountUntilDeliveredAndTheWaitEndsOnTheAnswer) {
  LoopbackServer server;
  // The count spans all pools in the process, so the checks compare against this starting value
  // instead of zero.
  const std::size_t before = platform::net::transfersInFlight();
  {
    WebRequestPool pool(1);
    int done = 0;
    pool.post(server.url("/slow"), bytes("1"), {}, {}, [&](const WebResponse&) { ++done; });
    const int removed = pool.post(server.url("/echo"), bytes("2"), {}, {}, [&](const WebResponse&) { ++done; });
    // Both count before any poll, although one agent can run only one of them.
    EXPECT_EQ(platform::net::transfersInFlight(), before + 2);
    EXPECT_TRUE(pool.remove(removed));
    EXPECT_EQ(platform::net::transfersInFlight(), before + 1);
    pool.poll();
    // The answer takes 600 ms; each wait of up to 10 s ends when the sockets have something.
    const auto start = std::chrono::steady_clock::now();
    while (done == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
      // The wait itself delivers nothing; the poll after it runs the callback.
      platform::net::waitForTransferActivity(10.0);
      pool.poll();
    }
    EXPECT_EQ(done, 1);
    // With a 600 ms answer, 5 s leaves ample slack and yet stays below the 10 s bound, so a wait
    // that slept its full time would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(platform::net::transfersInFlight(), before);
    // Left unfinished on purpose: the pool goes out of scope with this transfer running and has to
    // take it out of the count.
    pool.post(server.url("/slow"), bytes("3"), {}, {}, [&](const WebResponse&) { ++done; });
    pool.poll();
    EXPECT_EQ(platform::net::transfersInFlight(), before + 1);
  }
  EXPECT_EQ(platform::net::transfersInFlight(), before) << "a pool that is gone has nothing out";
  EXPECT_TRUE(platform::net::waitForTransferActivity(1.0)) << "nothing running: nothing to wait for";
}
