/*
 * Takes the sockets that httplib's accept loop hands over and moves their connections between a
 * set of worker threads, which parse and answer requests, and one poller thread, which watches
 * connections whose next head is not complete. A socket enters through adopt(), is queued by
 * dispatch() and served until its next head fails to arrive in time; park() then gives it to the
 * poller, and readWaiting() dispatches it again. Ownership travels with the shared_ptr, and
 * dropping the last one closes the socket. m_waitMutex guards the waiting map, m_workMutex the
 * work queue. bindLoopback() must run before sockets are accepted, since adopt() closes them until
 * then.
 */
#include "server/HttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace server {

namespace {

using Clock = std::chrono::steady_clock;

// Also the point at which compact() drops consumed bytes even though unread ones follow them.
constexpr std::size_t kReadChunk = 16 * 1024;
constexpr std::size_t kWriteBuffer = 64 * 1024;
constexpr int kListenQueue = 1024;
// Bounds how long the poller takes to notice m_stopping, and spaces its expiry scans, so a time
// limit can be overrun by about this much.
constexpr int kPollTickMs = 50;
// How long a worker waits for the next request on its connection before it hands the
// connection to the poller: long enough for a busy client's next request, too short for an
// idle one to keep the worker.
constexpr std::chrono::milliseconds kLingerTime{2};
// After a refusal the rest of what the client is still sending is read and dropped for a
// while, so that the answer reaches it instead of being lost to a reset.
constexpr std::chrono::milliseconds kDrainTime{2000};

constexpr std::string_view kHeadTooLarge =
    "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
constexpr std::string_view kRequestTimeout =
    "HTTP/1.1 408 Request Timeout\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

// The accept loop hands each socket straight to adopt(); no thread of httplib's own serves it.
class InlineQueue final : public httplib::TaskQueue {
 public:
  // The task runs on the accept thread itself, so whatever it calls must return quickly or no
  // further client is accepted; adopt() therefore queues the socket and does not wait for its
  // data.
  void enqueue(std::function<void()> fn) override { fn(); }
  void shutdown() override {}
};

// Rounds up to whole milliseconds: 1 microsecond left gives (1 + 999) / 1000 = 1, where rounding
// down would give 0 and make waitFor() spin until the deadline. The cap of 60000 keeps the value
// within an int, and waitFor() loops for longer waits.
int remainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(std::min<long long>((left + 999) / 1000, 60000));
}

// Waits until the socket has something to read (or has closed) before the deadline.
bool waitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd entry{fd, events, 0};
    const int ready = ::poll(&entry, 1, remainingMs(deadline));
    // poll() also reports errors and hang-ups here, whatever events were asked for; the recv or
    // send that follows finds out which it was.
    if (ready > 0) return true;
    if (ready == 0) {
      // A zero from poll() may mean that the capped wait ran out and not the deadline, so the
      // clock decides.
      if (Clock::now() >= deadline) return false;
      continue;
    }
    if (errno != EINTR) return false;
  }
}

// One attempt that does not block: expireWaiting() calls this on the poller thread with
// m_waitMutex held, where waiting for a slow client would hold up the other connections.
// MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE.
void sendBestEffort(int fd, std::string_view text) {
  [[maybe_unused]] const auto sent = ::send(fd, text.data(), text.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // std::tolower is undefined for negative values other than EOF, which a plain char above 127 can
  // be, hence the casts.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// Owns one socket and the bytes received on it that no request has consumed yet. It counts itself
// in the server's m_open through a reference, so it must be destroyed before the server is.
struct HttpServer::Connection {
  Connection(int fd_, std::atomic<std::size_t>& open_) : fd(fd_), open(open_) { ++open; }
  ~Connection() {
    ::close(fd);
    --open;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  std::size_t pending() const { return in.size() - inPos; }

  // True once the buffered bytes hold a whole request head. Bytes already searched are not
  // searched again, so a head that trickles in costs no more than one that arrives at once.
  bool headComplete() {
    const std::string_view view(in);
    std::size_t from = std::max(inPos, scanFrom);
    // Steps back three bytes because the blank line may straddle two reads. With inPos 0 and 100
    // bytes already searched, the search resumes at 97, so "\r\n\r" at 97 to 99 is matched once
    // "\n" arrives at 100.
    from = from >= inPos + 3 ? from - 3 : inPos;
    const bool found = view.find("\r\n\r\n", from) != std::string_view::npos ||
                       view.find("\n\n", from) != std::string_view::npos;
    if (!found) scanFrom = in.size();
    return found;
  }

  void compact() {
    if (inPos == 0) return;
    // Erasing from the front moves the remaining bytes, so it waits until the buffer is used up or
    // a whole chunk of it is consumed. With 100 of 300 bytes consumed nothing moves; with 300 of
    // 300 the buffer is emptied.
    if (inPos == in.size() || inPos >= kReadChunk) {
      in.erase(0, inPos);
      // scanFrom is an index into the same string and has to shift with it, or headComplete()
      // would skip bytes it has not searched.
      scanFrom = scanFrom > inPos ? scanFrom - inPos : 0;
      inPos = 0;
    }
  }

  // A new request begins with the next byte; its read time starts when that byte is here.
  void nextRequest(Clock::time_point now) {
    compact();
    scanFrom = inPos;
    // Bytes of a pipelined request may already be in the buffer behind the previous one; that
    // request then counts as started now.
    requestStarted = pending() > 0;
    requestStart = now;
    idleSince = now;
  }

  const int fd;
  std::atomic<std::size_t>& open;
  std::string in;  // bytes received and not yet consumed, from inPos on
  std::size_t inPos = 0;
  std::size_t scanFrom = 0;
  std::size_t served = 0;
  bool requestStarted = false;
  bool draining = false;
  Clock::time_point requestStart{};
  Clock::time_point idleSince{};
  Clock::time_point drainUntil{};
};

namespace {

// One request's view of a connection: reads come from the connection's buffer and then the
// socket, within the request's deadline and byte budget; writes are gathered so that a small
// answer leaves in one send.
class ConnectionStream final : public httplib::Stream {
 public:
  // Why a read was refused, which the error handler turns into a status. None also covers a peer
  // that closed or a socket error, where httplib's own status stands.
  enum class Refusal { None, TooLarge, Encoding, TimedOut };

  ConnectionStream(HttpServer::Connection& connection, const HttpLimits& limits, Clock::time_point deadline)
      : m_c(connection), m_limits(limits), m_deadline(deadline) {}

  bool is_readable() const override {
    // Buffered bytes are looked at first: the rest of a request may already be in memory while the
    // socket itself stays silent.
    return m_c.pending() > 0 || (!m_readFailed && waitFor(m_c.fd, POLLIN, m_deadline));
  }
  bool is_writable() const override { return !m_writeFailed; }

  ssize_t read(char* ptr, size_t size) override {
    if (m_readFailed) return -1;
    if (size == 0) return 0;
    if (m_inBody) {
      // A budget of 0, as beginBody() sets for a body it refuses, makes the first body read end
      // here.
      if (m_bodyRead >= m_bodyBudget) return fail(Refusal::TooLarge);
      size = std::min(size, m_bodyBudget - m_bodyRead);
    } else if (m_headRead >= m_limits.maxHeadBytes) {
      return fail(Refusal::TooLarge);
    }
    while (m_c.pending() == 0) {
      // Output gathered so far goes out before the wait, because the client may be holding back
      // its body until it sees an interim answer such as 100 Continue.
      if (!flush()) return -1;
      // The deadline is a fixed point in time, so a client that sends one byte now and then does
      // not extend it.
      if (!waitFor(m_c.fd, POLLIN, m_deadline)) return fail(Refusal::TimedOut);
      m_c.compact();
      const std::size_t old = m_c.in.size();
      m_c.in.resize(old + kReadChunk);
      const ssize_t got = ::recv(m_c.fd, m_c.in.data() + old, kReadChunk, MSG_DONTWAIT);
      // Cuts the buffer back to what arrived; a failed recv gives -1, which counts as 0 and
      // restores the old size.
      m_c.in.resize(old + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
      if (got == 0) return fail(Refusal::None);
      if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return fail(Refusal::None);
    }
    const std::size_t count = std::min(size, m_c.pending());
    std::memcpy(ptr, m_c.in.data() + m_c.inPos, count);
    m_c.inPos += count;
    (m_inBody ? m_bodyRead : m_headRead) += count;
    return static_cast<ssize_t>(count);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (m_writeFailed) return -1;
    // With 60 KiB held, a 10 KiB piece would pass 64 KiB, so the held bytes go out first and the
    // piece is then buffered. A piece of 64 KiB or more is sent directly, after the flush so that
    // the order of bytes is kept.
    if (m_out.size() + size > kWriteBuffer) {
      if (!flush()) return -1;
      if (size >= kWriteBuffer) return sendAll(ptr, size) ? static_cast<ssize_t>(size) : -1;
    }
    m_out.append(ptr, size);
    return static_cast<ssize_t>(size);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    // If the call fails, ip and port keep the values the caller gave them.
    if (::getpeername(m_c.fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) describe(address, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(m_c.fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) describe(address, ip, port);
  }
  socket_t socket() const override { return m_c.fd; }

  // The head has been read: what follows is the body, with its own budget.
  void beginBody(const httplib::Request& request) {
    // serve() passes this to process_request() as the callback that runs between head and body.
    // From here on read() counts against the body budget and no longer against the head's.
    m_inBody = true;
    m_bodyBudget = m_limits.maxBodyBytes;
    const std::string encoding = request.get_header_value("Content-Encoding");
    if (!encoding.empty() && !equalsIgnoringCase(encoding, "identity")) {
      // A compressed body could grow far past the cap once inflated.
      m_refusal = Refusal::Encoding;
      m_bodyBudget = 0;
      return;
    }
    if (request.has_header("Content-Length")) {
      const std::string text = request.get_header_value("Content-Length");
      std::uint64_t length = 0;
      const auto parsed = std::from_chars(text.data(), text.data() + text.size(), length);
      // A declared length past the cap is refused before a body byte is read: 20 MiB against the
      // default 16 MiB sets TooLarge and a zero budget. A length that does not parse leaves the
      // reason at None, and the first body read then sets TooLarge through fail().
      if (parsed.ec != std::errc() || length > m_limits.maxBodyBytes) {
        m_refusal = parsed.ec == std::errc() ? Refusal::TooLarge : Refusal::None;
        m_bodyBudget = 0;
      }
    }
  }

  bool flush() {
    if (m_out.empty() || m_writeFailed) return !m_writeFailed;
    const bool sent = sendAll(m_out.data(), m_out.size());
    // Cleared after a failure too, since part of it may have gone out and must not be sent twice.
    m_out.clear();
    return sent;
  }

  // A read or a write failed: the connection cannot carry another request.
  bool broken() const { return m_readFailed || m_writeFailed; }
  Refusal refusal() const { return m_refusal; }

 private:
  ssize_t fail(Refusal reason) {
    // The first reason wins: a compressed body is marked Encoding in beginBody(), and the TooLarge
    // from its zero budget does not replace it.
    if (m_refusal == Refusal::None) m_refusal = reason;
    m_readFailed = true;
    return -1;
  }

  bool sendAll(const char* data, std::size_t size) {
    while (size > 0) {
      const ssize_t sent = ::send(m_c.fd, data, size, MSG_DONTWAIT | MSG_NOSIGNAL);
      if (sent > 0) {
        data += sent;
        size -= static_cast<std::size_t>(sent);
        continue;
      }
      // The stall time starts anew at each wait, so it limits the time without progress and not
      // the whole answer. errno is tested before waitFor(), whose own poll() may change it.
      if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) &&
          waitFor(m_c.fd, POLLOUT, Clock::now() + m_limits.writeStallTime)) {
        continue;
      }
      m_writeFailed = true;
      return false;
    }
    return true;
  }

  static void describe(const sockaddr_storage& address, std::string& ip, int& port) {
    // Zeroed, so that an address of another family gives an empty ip.
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
      const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
      ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
      port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
      const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
      ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
      port = ntohs(v6.sin6_port);
    }
    ip = text;
  }

  // Borrowed from serve(). Once the connection is parked the poller may close it at any moment, so
  // the stream must not be used after that.
  HttpServer::Connection& m_c;
  const HttpLimits& m_limits;
  const Clock::time_point m_deadline;
  // Destroying the stream does not send what is left here; serve() has to call flush() first.
  std::string m_out;
  bool m_inBody = false;
  bool m_readFailed = false;
  bool m_writeFailed = false;
  std::size_t m_headRead = 0;
  std::size_t m_bodyRead = 0;
  std::size_t m_bodyBudget = 0;
  Refusal m_refusal = Refusal::None;
};

// The request a worker serves, for the error handler (which httplib calls on that thread).
thread_local ConnectionStream* t_current = nullptr;

}  // namespace

// Sets httplib's own limits to match ours and starts no thread; bindLoopback() does that.
HttpServer::HttpServer(HttpLimits limits) : m_limits(limits) {
  new_task_queue = [] { return new InlineQueue; };
  set_payload_max_length(m_limits.maxBodyBytes);
  set_keep_alive_max_count(m_limits.maxRequestsPerConnection);
  // httplib takes whole seconds: 5000 ms gives 5, while 500 ms would give 0 and is raised to 1.
  // The wait between requests itself is timed by expireWaiting().
  set_keep_alive_timeout(std::max<time_t>(1, static_cast<time_t>(m_limits.idleTime.count() / 1000)));
  set_error_handler(HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
    // Null outside process_request(), when no stream of ours is being served on this thread.
    if (t_current == nullptr) return HandlerResponse::Unhandled;
    switch (t_current->refusal()) {
      case ConnectionStream::Refusal::None:
        return HandlerResponse::Unhandled;
      case ConnectionStream::Refusal::TooLarge:
        res.status = 413;
        break;
      case ConnectionStream::Refusal::Encoding:
        res.status = 415;
        break;
      case ConnectionStream::Refusal::TimedOut:
        res.status = 408;
        break;
    }
    // The rest of the refused request is still unread, so the start of another one could not be
    // found on this connection.
    res.set_header("Connection", "close");
    return HandlerResponse::Unhandled;
  }));
}

HttpServer::~HttpServer() {
  stop();
  // The threads use this object's members and must be joined before those go; destroying a
  // joinable std::thread would end the program.
  shutdown();
}

int HttpServer::bindLoopback(int port) {
  const int bound = port == 0 ? bind_to_any_port("127.0.0.1") : (bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound < 0) return -1;
  // httplib listens with a queue of five; a burst of new connections would wait a second each.
  ::listen(svr_sock_, kListenQueue);
  // Binding again while running does not start a second set of threads.
  if (!m_started) {
    m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    if (m_epoll < 0) return -1;
    // A previous shutdown() leaves this true, and new threads would leave their loops at once if
    // it were not reset before they start.
    m_stopping = false;
    m_started = true;
    m_poller = std::thread([this] { pollLoop(); });
    for (std::size_t i = 0; i < std::max<std::size_t>(1, m_limits.workers); ++i)
      m_workers.emplace_back([this] { workLoop(); });
  }
  return bound;
}

void HttpServer::shutdown() {
  // Makes a second call harmless, as when the destructor follows an explicit shutdown().
  if (!m_started) return;
  m_stopping = true;
  m_workReady.notify_all();
  // Workers and poller both use m_epoll, so it is closed further down, after they have been
  // joined.
  for (auto& worker : m_workers) worker.join();
  m_workers.clear();
  m_poller.join();
  {
    std::lock_guard lock(m_workMutex);
    // Connections still queued are closed here without an answer.
    m_work.clear();
  }
  ::close(m_epoll);
  m_epoll = -1;
  m_started = false;
}

// Returns while the connection is still open: the socket now belongs to this class, and httplib
// must not close it.
bool HttpServer::process_and_close_socket(socket_t sock) {
  adopt(sock);
  return true;
}

void HttpServer::adopt(int fd) {
  if (m_stopping || !m_started) {
    ::close(fd);
    return;
  }
  const int flags = ::fcntl(fd, F_GETFL, 0);
  ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  // Past the cap the longest-waiting connection makes room. Connections a worker holds cannot
  // be closed that way, so a new one is turned away only when they alone fill the cap and every
  // worker's share besides.
  if (m_open >= m_limits.maxConnections && !evictOldestIdle() &&
      m_open >= m_limits.maxConnections + m_limits.workers) {
    ::close(fd);
    return;
  }
  // With the default limits, a socket that finds 1024 open evicts a waiting one; if none is
  // waiting it is still taken, until 1024 + 64 = 1088 are open.
  auto connection = std::make_shared<Connection>(fd, m_open);
  connection->nextRequest(Clock::now());
  dispatch(std::move(connection));
}

void HttpServer::park(std::shared_ptr<Connection> connection) {
  // Registration and map entry are made under one lock, so that readWaiting(), which may be woken
  // for this descriptor at once, finds the entry.
  std::lock_guard lock(m_waitMutex);
  // Tested under the lock: pollLoop() clears the map under the same lock after it sees m_stopping,
  // so no connection is added behind it. Returning drops the connection and closes it.
  if (m_stopping) return;
  epoll_event event{};
  // Level-triggered, so bytes that reached the kernel before the connection was parked still raise
  // an event.
  event.events = EPOLLIN | EPOLLRDHUP;
  event.data.fd = connection->fd;
  if (::epoll_ctl(m_epoll, EPOLL_CTL_ADD, connection->fd, &event) != 0) return;
  // std::move is just a cast here; the assignment empties the pointer after its fd has been read
  // for the key.
  m_waiting[connection->fd] = std::move(connection);
}

void HttpServer::dispatch(std::shared_ptr<Connection> connection) {
  {
    std::lock_guard lock(m_workMutex);
    if (m_stopping) return;
    m_work.push_back(std::move(connection));
  }
  m_workReady.notify_one();
}

void HttpServer::workLoop() {
  for (;;) {
    std::shared_ptr<Connection> connection;
    {
      std::unique_lock lock(m_workMutex);
      m_workReady.wait(lock, [this] { return m_stopping || !m_work.empty(); });
      // Stopping comes before queued work; what is left in the queue is dropped by shutdown().
      if (m_stopping) return;
      connection = std::move(m_work.front());
      m_work.pop_front();
    }
    serve(std::move(connection));
  }
}

HttpServer::HeadState HttpServer::awaitHead(Connection& c, std::chrono::milliseconds window) {
  const auto until = Clock::now() + window;
  // A pipelined head that is already in the buffer is Ready without touching the socket.
  while (c.pending() == 0 || !c.headComplete()) {
    if (c.pending() >= m_limits.maxHeadBytes) return HeadState::TooLarge;
    if (!waitFor(c.fd, POLLIN, until)) return HeadState::NotYet;
    c.compact();
    // At least 1, because a full buffer returned above; a recv of length 0 would give 0 and look
    // like a closed peer.
    const std::size_t room = std::min(kReadChunk, m_limits.maxHeadBytes - c.pending());
    const std::size_t old = c.in.size();
    c.in.resize(old + room);
    const ssize_t got = ::recv(c.fd, c.in.data() + old, room, MSG_DONTWAIT);
    c.in.resize(old + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return HeadState::Closed;
    // The read time starts at the first byte and keeps running when the connection is parked and
    // taken up again.
    if (got > 0 && !c.requestStarted) {
      c.requestStarted = true;
      c.requestStart = Clock::now();
    }
  }
  return HeadState::Ready;
}

void HttpServer::refuseHead(std::shared_ptr<Connection> connection) {
  sendBestEffort(connection->fd, kHeadTooLarge);
  ::shutdown(connection->fd, SHUT_WR);
  // Tells readWaiting() to throw away what still arrives, until the client closes or the time is
  // over.
  connection->draining = true;
  connection->drainUntil = Clock::now() + kDrainTime;
  park(std::move(connection));
}

void HttpServer::serve(std::shared_ptr<Connection> connection) {
  for (;;) {
    switch (awaitHead(*connection, kLingerTime)) {
      case HeadState::Ready:
        break;
      case HeadState::NotYet:
        park(std::move(connection));
        return;
      case HeadState::Closed:
        return;
      case HeadState::TooLarge:
        refuseHead(std::move(connection));
        return;
    }
    // Time the head spent arriving counts: if it took 7 of the default 10 seconds, 3 are left for
    // the body.
    ConnectionStream stream(*connection, m_limits, connection->requestStart + m_limits.requestReadTime);
    const bool last = connection->served + 1 >= m_limits.maxRequestsPerConnection || m_stopping;
    bool closed = false;
    bool answered = false;
    t_current = &stream;
    try {
      answered = process_request(stream, last, closed,
                                 [&stream](httplib::Request& request) { stream.beginBody(request); });
    } catch (...) {
      // An exception that left the worker's thread function would end the program; here it costs
      // one connection.
      answered = false;
    }
    t_current = nullptr;
    const bool flushed = stream.flush();
    ++connection->served;
    if (!answered || !flushed || closed || last || stream.broken()) {
      // A refused request whose answer went out is drained before closing. In the other cases
      // returning drops the connection, which closes it.
      if (flushed && stream.refusal() != ConnectionStream::Refusal::None) {
        ::shutdown(connection->fd, SHUT_WR);
        connection->draining = true;
        connection->drainUntil = Clock::now() + kDrainTime;
        park(std::move(connection));
      }
      return;
    }
    connection->nextRequest(Clock::now());
  }
}

void HttpServer::pollLoop() {
  epoll_event events[64];
  auto lastScan = Clock::now();
  while (!m_stopping) {
    const int count = ::epoll_wait(m_epoll, events, 64, kPollTickMs);
    // An event may name a connection that adopt() evicted since epoll_wait() returned, which is
    // why readWaiting() looks the descriptor up again.
    for (int i = 0; i < count; ++i) readWaiting(events[i].data.fd);
    const auto now = Clock::now();
    if (now - lastScan >= std::chrono::milliseconds(kPollTickMs)) {
      expireWaiting(now);
      // adopt() may go past the cap while workers hold the connections; the surplus is trimmed
      // here once some of them are waiting.
      while (m_open > m_limits.maxConnections && evictOldestIdle()) {
      }
      lastScan = now;
    }
  }
  std::lock_guard lock(m_waitMutex);
  m_waiting.clear();
}

void HttpServer::readWaiting(int fd) {
  // Handed on after the lock is released: refuseHead() calls park(), which takes m_waitMutex again
  // and would deadlock.
  std::shared_ptr<Connection> ready;
  bool headTooLarge = false;
  {
    std::lock_guard lock(m_waitMutex);
    const auto it = m_waiting.find(fd);
    if (it == m_waiting.end()) return;
    Connection& c = *it->second;
    bool done = false;
    // At most 16 chunks, 256 KiB, in one turn, so that a fast sender cannot keep the poller and
    // the lock. What remains raises another event.
    for (int round = 0; round < 16 && !done; ++round) {
      if (c.draining) {
        char scratch[kReadChunk];
        const ssize_t got = ::recv(fd, scratch, sizeof scratch, MSG_DONTWAIT);
        if (got > 0) continue;
        if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) done = true;
        break;
      }
      if (c.pending() >= m_limits.maxHeadBytes) break;
      c.compact();
      const std::size_t room = std::min(kReadChunk, m_limits.maxHeadBytes - c.pending());
      const std::size_t old = c.in.size();
      c.in.resize(old + room);
      const ssize_t got = ::recv(fd, c.in.data() + old, room, MSG_DONTWAIT);
      c.in.resize(old + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
      if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        done = true;
        break;
      }
      if (got < 0) break;
      if (!c.requestStarted) {
        c.requestStarted = true;
        c.requestStart = Clock::now();
      }
      if (c.headComplete()) break;
    }
    // Completeness is judged before size, so a head that ends exactly at the limit is served and
    // not refused.
    const bool headReady = !done && !c.draining && c.pending() > 0 && c.headComplete();
    headTooLarge = !done && !c.draining && !headReady && c.pending() >= m_limits.maxHeadBytes;
    // Unregistered before a worker gets it, or the poller would keep waking for bytes that the
    // worker is about to read. When the peer is gone, erasing the entry closes the socket.
    if (done || headReady || headTooLarge) {
      ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr);
      if (headReady || headTooLarge) ready = std::move(it->second);
      m_waiting.erase(it);
    }
  }
  if (!ready) return;
  if (headTooLarge) {
    refuseHead(std::move(ready));
    return;
  }
  dispatch(std::move(ready));
}

void HttpServer::expireWaiting(Clock::time_point now) {
  // Declared outside the lock's scope, so that the sockets are closed after the lock is released.
  std::vector<std::shared_ptr<Connection>> expired;
  {
    std::lock_guard lock(m_waitMutex);
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
      Connection& c = *it->second;
      // Three clocks: a draining connection has its own end, a started request 10 seconds by
      // default from its first byte, an idle connection 5 seconds from its last answer.
      const bool over = c.draining         ? now >= c.drainUntil
                        : c.requestStarted ? now >= c.requestStart + m_limits.requestReadTime
                                           : now >= c.idleSince + m_limits.idleTime;
      if (!over) {
        ++it;
        continue;
      }
      ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, c.fd, nullptr);
      // An idle connection is closed silently, since it has no request that a 408 could answer.
      if (c.requestStarted && !c.draining) sendBestEffort(c.fd, kRequestTimeout);
      expired.push_back(std::move(it->second));
      it = m_waiting.erase(it);
    }
  }
}

bool HttpServer::evictOldestIdle() {
  std::shared_ptr<Connection> victim;
  {
    std::lock_guard lock(m_waitMutex);
    auto best = m_waiting.end();
    // Lowest goes first: a draining connection has had its answer, an idle one has asked nothing
    // yet, and one partway through a request loses the most. Within a rank the earliest idleSince
    // goes.
    const auto rank = [](const Connection& c) { return c.draining ? 0 : c.requestStarted ? 2 : 1; };
    for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it) {
      if (best == m_waiting.end()) {
        best = it;
        continue;
      }
      const Connection& a = *it->second;
      const Connection& b = *best->second;
      if (rank(a) < rank(b) || (rank(a) == rank(b) && a.idleSince < b.idleSince)) best = it;
    }
    // Tells adopt() to apply its harder limit, and ends the trimming loop in pollLoop().
    if (best == m_waiting.end()) return false;
    ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, best->first, nullptr);
    // Destroyed on return, after the lock is released, so m_open has already fallen when the
    // caller looks at it again.
    victim = std::move(best->second);
    m_waiting.erase(best);
  }
  return true;
}

}  // namespace server
