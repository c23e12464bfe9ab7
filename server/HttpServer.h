// The HTTP front of the local server: cpp-httplib parses and routes, and this class owns the
// connections, so that no client can hold up the others or make the server grow.
//
//   server::HttpServer http;                       // HttpLimits{} unless told otherwise
//   http.Post("/x", handler);                      // routes as on any httplib::Server
//   const int port = http.bindLoopback(0);         // 127.0.0.1, a free port; -1 on failure
//   std::thread listener([&] { http.listen_after_bind(); });
//   ...
//   http.stop(); listener.join(); http.shutdown();
//
// A connection that waits for its next request (idle keep-alive, or a head still arriving)
// waits in one poller thread, not in a worker (a worker that has just answered waits a couple of
// milliseconds for a busy client's next request first). A worker takes it once the request head
// is complete, reads the body within the request's time and size budget, and answers; a body past
// the cap is refused with 413 whatever its transfer encoding, a request that takes too long to
// arrive with 408. Every accepted connection has TCP_NODELAY, and an answer leaves in one send
// where it fits.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

struct HttpLimits {
  std::size_t maxHeadBytes = 64 * 1024;        // request line and headers
  std::size_t maxBodyBytes = 16 * 1024 * 1024;  // a body as sent (chunk framing included)
  std::chrono::milliseconds requestReadTime{10000};  // first byte of a request to its last
  std::chrono::milliseconds idleTime{5000};          // keep-alive wait for the next request
  std::chrono::milliseconds writeStallTime{10000};   // longest wait for a client to take bytes
  std::size_t maxRequestsPerConnection = 1000;
  std::size_t maxConnections = 1024;  // beyond it the longest-waiting connections are closed
  std::size_t workers = 64;
};

class HttpServer : public httplib::Server {
 public:
  explicit HttpServer(HttpLimits limits = {});
  ~HttpServer() override;
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds to 127.0.0.1 (port 0: a free one) with a listen queue fit for bursts of clients, and
  // starts the poller and the workers. Gives the port, or -1.
  int bindLoopback(int port);
  // After stop() and the end of listen_after_bind(): closes every connection and joins the
  // threads. A request in progress finishes first.
  void shutdown();

  const HttpLimits& limits() const { return m_limits; }

  struct Connection;

 private:
  bool process_and_close_socket(socket_t sock) override;

  void adopt(int fd);
  void park(std::shared_ptr<Connection> connection);
  void dispatch(std::shared_ptr<Connection> connection);
  enum class HeadState { Ready, NotYet, Closed, TooLarge };
  // Reads until the buffered bytes hold a whole request head, for at most the window.
  HeadState awaitHead(Connection& connection, std::chrono::milliseconds window);
  void refuseHead(std::shared_ptr<Connection> connection);
  void serve(std::shared_ptr<Connection> connection);
  void pollLoop();
  void workLoop();
  void readWaiting(int fd);
  void expireWaiting(std::chrono::steady_clock::time_point now);
  bool evictOldestIdle();

  HttpLimits m_limits;
  std::atomic<bool> m_stopping{false};
  std::atomic<bool> m_started{false};
  std::atomic<std::size_t> m_open{0};

  int m_epoll = -1;
  std::mutex m_waitMutex;
  std::map<int, std::shared_ptr<Connection>> m_waiting;
  std::thread m_poller;

  std::mutex m_workMutex;
  std::condition_variable m_workReady;
  std::deque<std::shared_ptr<Connection>> m_work;
  std::vector<std::thread> m_workers;
};

}  // namespace server
