/*
 * Sends real HTTP posts to a small server on the loopback address and checks the events the
 * component raises for them. Requests are queued with user data, polling moves them forward, and
 * two handlers gather each outcome into one list. The user data serves as a tag for matching
 * outcomes to requests, since they may finish in any order.
 */
#include "platform/framework/WebRequestComponent.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

class Server {
 public:
  Server() {
    m_server.Post("/ok", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "application/octet-stream");
    });
    m_server.Post("/slow", [](const httplib::Request&, httplib::Response& res) {
      // Must stay well above the 0.15 s timeout used below, or the timeout case could succeed.
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      res.set_content("late", "application/octet-stream");
    });
    m_server.Post("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    // Binding comes before the thread starts, so the port is known without synchronisation. The
    // constructor then waits until the server runs, so no test posts to it too early.
    m_port = m_server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Server() {
    // Stopping makes the listening call return; joining first would block for ever.
    m_server.stop();
    m_thread.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

 private:
  httplib::Server m_server;
  int m_port = 0;
  std::thread m_thread;
};

struct Heard {
  bool success;
  int serialId;
  std::string text;  // body or error
  int tag;
};

}  // namespace

TEST(WebRequestComponent, AnnouncesOutcomesWithTheirUserDataAndHonoursRemoval) {
  Server server;
  platform::EventComponent events;
  platform::WebRequestComponent web(2, &events);
  web.init();
  std::vector<Heard> heard;
  platform::EventHandler onSuccess([&](void*, const platform::GameEventArgs& e) {
    const auto& args = static_cast<const platform::WebRequestSuccessEventArgs&>(e);
    // The any_cast throws unless the user data holds an int, so every request below passes one.
    heard.push_back({true, args.serialId, std::string(args.responseBytes.begin(), args.responseBytes.end()),
                     std::any_cast<int>(args.userData)});
  });
  platform::EventHandler onFailure([&](void*, const platform::GameEventArgs& e) {
    const auto& args = static_cast<const platform::WebRequestFailureEventArgs&>(e);
    heard.push_back({false, args.serialId, args.errorMessage, std::any_cast<int>(args.userData)});
  });
  events.Subscribe(platform::WebRequestSuccessEventArgs::EventId, onSuccess);
  events.Subscribe(platform::WebRequestFailureEventArgs::EventId, onFailure);

  EXPECT_FALSE(web.setTimeout(0.0));
  EXPECT_FALSE(web.setTimeout(-1.0));
  ASSERT_TRUE(web.setTimeout(0.15));
  const int slow = web.addWebRequest(server.url("/slow"), {}, std::any(1));  // takes the 0.15 s in force
  // Raised only after the slow request was added: each request keeps the timeout in force when it
  // was added, so the others get 10 s.
  ASSERT_TRUE(web.setTimeout(10.0));
  const int ok = web.addWebRequest(server.url("/ok"), {'h', 'i'}, std::any(2));
  const int missing = web.addWebRequest(server.url("/missing"), {}, std::any(3));
  const int removed = web.addWebRequest(server.url("/ok"), {}, std::any(4));
  EXPECT_TRUE(web.removeWebRequest(removed));
  // The second removal returns false because the id is no longer known.
  EXPECT_FALSE(web.removeWebRequest(removed));
  // Ends after three outcomes, or after 2000 rounds of at least 2 ms, so a lost answer fails the
  // test instead of hanging it.
  for (int i = 0; i < 2000 && heard.size() < 3; ++i) {
    web.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(heard.size(), 3U);
  std::map<int, Heard> byTag;
  for (const Heard& h : heard) byTag[h.tag] = h;
  EXPECT_FALSE(byTag[1].success);
  EXPECT_EQ(byTag[1].text, "Timeout");
  EXPECT_EQ(byTag[1].serialId, slow);
  EXPECT_TRUE(byTag[2].success);
  // The server echoes the content type it received, which shows that the body went out as raw
  // bytes.
  EXPECT_EQ(byTag[2].text, "application/octet-stream|hi");
  EXPECT_EQ(byTag[2].serialId, ok);
  EXPECT_FALSE(byTag[3].success);
  EXPECT_EQ(byTag[3].text, "HTTP 404");
  EXPECT_EQ(byTag[3].serialId, missing);
  web.shutdown();
}

TEST(WebRequestComponent, WithoutAgentsEverySendIsRefused) {
  platform::EventComponent events;
  platform::WebRequestComponent web(0, &events);
  EXPECT_EQ(web.agentCount(), 0);
  // With no agent to carry it, the request is turned down at once with -1 in place of a serial id.
  EXPECT_EQ(web.addWebRequest("http://127.0.0.1:1/x", {}), -1);
  EXPECT_FALSE(web.removeWebRequest(1));
  web.poll();
}
