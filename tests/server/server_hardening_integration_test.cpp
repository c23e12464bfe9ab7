// The local server against players who try to cheat it or slow it down: the app day is the
// server's, bodies and stored texts are capped, slow and idle connections wait aside, password
// guesses are limited and hashed outside the database lock, and every connection has NODELAY.
#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "black_login.pb.h"
#include "feedback.pb.h"
#include "ServerTestSupport.h"

namespace servertest {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// A plain TCP connection to the server, for what an HTTP client library would not send.
class RawConnection {
 public:
  explicit RawConnection(int port) {
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawConnection() { ::close(m_fd); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return m_connected; }
  int fd() const { return m_fd; }

  bool send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t sent = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }

  bool readable(int waitMs = 0) const {
    pollfd entry{m_fd, POLLIN, 0};
    return ::poll(&entry, 1, waitMs) > 0;
  }

  // What arrives until the peer closes or nothing more comes for the given time.
  std::string receive(std::chrono::milliseconds quiet = 2000ms) {
    std::string text;
    char buffer[4096];
    while (readable(static_cast<int>(quiet.count()))) {
      const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
  }

  // True when the server has closed the connection (within the wait).
  bool closedByServer(std::chrono::milliseconds wait) {
    const auto until = SteadyClock::now() + wait;
    char buffer[4096];
    while (SteadyClock::now() < until) {
      if (!readable(50)) continue;
      const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
      if (got <= 0) return true;
    }
    return false;
  }

 private:
  int m_fd = -1;
  bool m_connected = false;
};

std::int64_t residentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
  }
  return 0;
}

std::string statusLine(const std::string& answer) { return answer.substr(0, answer.find("\r\n")); }

class HardeningTest : public ServerTest {
 protected:
  bool testControl() const override { return true; }

  std::string cheapBody() {
    proto::CSCommonRequest request;
    *request.mutable_common() = envelope("");
    return encryptBody(Quorvel::encodeMessage(request));
  }

  // The time of one cheap call. The client sets NODELAY as the reader's does; without it the
  // client's own head and body would wait for each other.
  std::chrono::microseconds timeCheapCall(httplib::Client& client) {
    client.set_tcp_nodelay(true);
    const auto body = cheapBody();
    const auto start = SteadyClock::now();
    const auto result = client.Post("/v1/app/update_check", body, "application/octet-stream");
    const auto spent = std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - start);
    EXPECT_TRUE(result && result->status == 200);
    return spent;
  }

  std::string guestWithZone(std::int32_t utcOffset) {
    proto::CSGetUserInfo request;
    *request.mutable_common() = envelope("");
    request.mutable_common()->set_time_zone(utcOffset);
    request.set_utc_offset(utcOffset);
    const auto answer = callAsIs<proto::SCGetUserInfo>("v1/user/get_user_info", request);
    EXPECT_TRUE(answer && Quorvel::resultOk(*answer));
    return answer ? answer->auth_id() : std::string();
  }

  std::int32_t zoneReported(const std::string& token, std::int32_t sent) {
    proto::CSGetUserInfo request;
    *request.mutable_common() = envelope(token);
    request.mutable_common()->set_time_zone(sent);
    request.set_utc_offset(sent);
    const auto answer = callAsIs<proto::SCGetUserInfo>("v1/user/get_user_info", request);
    EXPECT_TRUE(answer && Quorvel::resultOk(*answer));
    return answer ? answer->utc_offset() : -1;
  }

  proto::SCBlackLogin passwordLogin(const std::string& user, const std::string& password,
                                    const std::string& device = "test-device") {
    proto::CSBlackLogin request;
    *request.mutable_common() = envelope("", device);
    request.set_username(user);
    request.set_password(password);
    return callAsIs<proto::SCBlackLogin>("v1/black/login", request).value_or(proto::SCBlackLogin());
  }
};

// ---- The app day ------------------------------------------------------------------------------

TEST_F(HardeningTest, DailyRewardIsClaimedOncePerRealDayWhateverOffsetsAreSent) {
  // First seen at UTC+8: its days turn at 05:00 there, 21:00 UTC.
  const std::int64_t start = *server::parseIsoSeconds("2026-03-01T00:00:00Z");
  m_server->clock().setFixedMs(start * 1000);
  const std::string token = guestWithZone(8 * 3600);
  const auto me = userInfo(token);
  seed([&](server::Database& db) {
    server::store::setVipPeriod(db, me.user_id(), start - 86400, start + 30 * 86400, false);
  });

  const std::int32_t offsets[] = {-14 * 3600, -12 * 3600, -5 * 3600, 0, 9 * 3600, 14 * 3600, 50 * 3600, -86400 * 3};
  std::vector<std::int64_t> claimedAtHour;
  for (std::int64_t hour = 0; hour < 72; ++hour) {
    for (const auto offset : offsets) {
      m_server->clock().setFixedMs((start + hour * 3600) * 1000);
      EXPECT_EQ(zoneReported(token, offset), 8 * 3600);
      proto::CSClaimVipRewards claim;
      *claim.mutable_common() = envelope(token);
      claim.mutable_common()->set_time_zone(offset);
      const auto answer = callAsIs<proto::SCClaimVipRewards>("v1/user/claim_vip_rewards", claim);
      ASSERT_TRUE(answer && answer->has_common());
      if (answer->common().result() == proto::OK) claimedAtHour.push_back(hour);
    }
  }
  EXPECT_EQ(claimedAtHour, (std::vector<std::int64_t>{0, 21, 45, 69}));
}

TEST_F(HardeningTest, AZoneIsFixedAtFirstSightOnlyWhenARealZoneCouldHaveIt) {
  const struct {
    std::int32_t sent;
    std::int32_t kept;
  } cases[] = {{0, 0},           {19800, 19800},      {-12600, -12600}, {14 * 3600, 14 * 3600},
               {-14 * 3600, -14 * 3600}, {14 * 3600 + 900, 0}, {-50 * 3600, 0}, {3601, 0},
               {2147483647, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sent);
    const std::string token = guestWithZone(c.sent);
    EXPECT_EQ(zoneReported(token, 3600), c.kept);
  }
}

// ---- Bodies -----------------------------------------------------------------------------------

TEST_F(HardeningTest, AChunkedBodyOverTheCapIsRefusedAndMemoryStaysFlat) {
  const std::string chunk(1 << 20, 'x');
  char size[32];
  std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
  const std::string framed = size + chunk + "\r\n";

  const auto upload = [&] {
    RawConnection raw(m_port);
    EXPECT_TRUE(raw.connected());
    raw.send("POST /v1/app/update_check HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n"
             "Content-Type: application/octet-stream\r\n\r\n");
    std::size_t sent = 0;
    // Up to 256 MiB, stopping once the server has answered.
    while (sent < 256u * chunk.size() && !raw.readable() && raw.send(framed)) sent += chunk.size();
    EXPECT_LT(sent, 64u * chunk.size());
    return statusLine(raw.receive());
  };
  EXPECT_EQ(upload(), "HTTP/1.1 413 Payload Too Large");
  const std::int64_t before = residentBytes();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(upload(), "HTTP/1.1 413 Payload Too Large");
  EXPECT_LT(residentBytes() - before, 200LL << 20);

  // The server still answers, and a chunked body within the cap is read as any other.
  const std::string body = cheapBody();
  RawConnection raw(m_port);
  char head[32];
  std::snprintf(head, sizeof head, "%zx\r\n", body.size());
  raw.send("POST /v1/app/update_check HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n"
           "Connection: close\r\n\r\n" +
           std::string(head) + body + "\r\n0\r\n\r\n");
  EXPECT_EQ(statusLine(raw.receive()), "HTTP/1.1 200 OK");
}

TEST_F(HardeningTest, BodiesTheServerCannotBoundAreRefusedBeforeTheyAreRead) {
  const struct {
    const char* name;
    std::string head;
    const char* status;
  } cases[] = {
      {"declared over the cap", "Content-Length: 17000000\r\n", "HTTP/1.1 413 Payload Too Large"},
      {"compressed", "Content-Length: 20\r\nContent-Encoding: gzip\r\n", "HTTP/1.1 415 Unsupported Media Type"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RawConnection raw(m_port);
    raw.send("POST /v1/app/update_check HTTP/1.1\r\nHost: 127.0.0.1\r\n" + c.head + "\r\n");
    EXPECT_EQ(statusLine(raw.receive()), c.status);
  }
  RawConnection raw(m_port);
  raw.send("GET /covers/1.png HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Filler: " + std::string(100 * 1024, 'a'));
  EXPECT_EQ(statusLine(raw.receive()), "HTTP/1.1 431 Request Header Fields Too Large");
}

// ---- Slow and idle connections ----------------------------------------------------------------

TEST_F(HardeningTest, ANormalCallCompletesWhileSlowAndIdleClientsHoldConnections) {
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < 20; ++i) {
    auto raw = std::make_unique<RawConnection>(m_port);
    ASSERT_TRUE(raw->connected());
    // Half still send their head, half their body.
    raw->send(i % 2 == 0 ? "POST /v1/app/update_check HTTP/1.1\r\nHo"
                         : "POST /v1/app/update_check HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\nab");
    slow.push_back(std::move(raw));
  }
  std::vector<std::unique_ptr<RawConnection>> idle;
  for (int i = 0; i < 300; ++i) idle.push_back(std::make_unique<RawConnection>(m_port));
  std::atomic<bool> done{false};
  std::thread dribble([&] {
    while (!done) {
      for (auto& raw : slow) raw->send("a");
      std::this_thread::sleep_for(200ms);
    }
  });
  std::this_thread::sleep_for(300ms);
  for (int i = 0; i < 5; ++i) {
    httplib::Client client("127.0.0.1", m_port);
    EXPECT_LT(timeCheapCall(client), std::chrono::microseconds(1s));
  }
  done = true;
  dribble.join();
}

TEST(HttpLimitsTest, SlowRequestsAreCutAtTheirReadTimeAndIdleConnectionsAtTheirs) {
  TempDir dir;
  server::ServerOptions options{0, (dir.path() / "server.db").string(), false};
  options.http.requestReadTime = 600ms;
  options.http.idleTime = 300ms;
  options.http.maxConnections = 8;
  server::Server srv(options);
  const int port = srv.start();
  ASSERT_GT(port, 0);

  RawConnection slowHead(port);
  RawConnection slowBody(port);
  RawConnection idle(port);
  slowHead.send("POST /v1/app/update_check HTTP/1.1\r\n");
  slowBody.send("POST /v1/app/update_check HTTP/1.1\r\nHost: x\r\nContent-Length: 50\r\n\r\nabc");
  const auto started = SteadyClock::now();
  // Each keeps sending a byte now and then, but a request has 600 ms in all.
  for (int i = 0; i < 6; ++i) {
    std::this_thread::sleep_for(150ms);
    slowHead.send("X");
    slowBody.send("y");
  }
  EXPECT_EQ(statusLine(slowHead.receive()), "HTTP/1.1 408 Request Timeout");
  EXPECT_EQ(statusLine(slowBody.receive()), "HTTP/1.1 408 Request Timeout");
  EXPECT_LT(SteadyClock::now() - started, 3s);
  EXPECT_TRUE(idle.closedByServer(2s));

  // Past the connection cap the longest-idle connection makes room.
  std::vector<std::unique_ptr<RawConnection>> many;
  for (int i = 0; i < 20; ++i) many.push_back(std::make_unique<RawConnection>(port));
  httplib::Client client("127.0.0.1", port);
  const auto result = client.Post("/v1/app/update_check", "", "application/octet-stream");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  EXPECT_TRUE(many.front()->closedByServer(1s));
}

TEST_F(HardeningTest, KeepAliveConnectionsServeManyRequestsAndPipelinedOnesInOrder) {
  httplib::Client client("127.0.0.1", m_port);
  client.set_keep_alive(true);
  for (int i = 0; i < 50; ++i) timeCheapCall(client);

  RawConnection raw(m_port);
  raw.send("GET /covers/x.png HTTP/1.1\r\nHost: x\r\n\r\nGET /covers/1.png HTTP/1.1\r\nHost: x\r\n\r\n"
           "GET /nothing HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  std::string all;
  char buffer[4096];
  while (raw.readable(2000)) {
    const ssize_t got = ::recv(raw.fd(), buffer, sizeof buffer, 0);
    if (got <= 0) break;
    all.append(buffer, static_cast<std::size_t>(got));
  }
  const auto first = all.find("HTTP/1.1 400");
  const auto second = all.find("HTTP/1.1 404", first);
  const auto third = all.find("HTTP/1.1 404", second + 1);
  EXPECT_NE(first, std::string::npos);
  EXPECT_NE(second, std::string::npos);
  EXPECT_NE(third, std::string::npos);
}

// ---- Every accepted connection has NODELAY -----------------------------------------------------

TEST_F(HardeningTest, EveryAcceptedConnectionHasNoDelay) {
  std::vector<std::unique_ptr<RawConnection>> clients;
  for (int i = 0; i < 3; ++i) clients.push_back(std::make_unique<RawConnection>(m_port));
  httplib::Client kept("127.0.0.1", m_port);
  kept.set_keep_alive(true);
  timeCheapCall(kept);
  std::this_thread::sleep_for(100ms);

  // The server runs in this process: its side of each connection is one of our descriptors.
  int serverSides = 0;
  DIR* fds = ::opendir("/proc/self/fd");
  ASSERT_NE(fds, nullptr);
  while (const dirent* entry = ::readdir(fds)) {
    const int fd = std::atoi(entry->d_name);
    struct stat info {};
    if (fd <= 2 || ::fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) continue;
    sockaddr_in local{};
    sockaddr_in peer{};
    socklen_t length = sizeof local;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0 || local.sin_family != AF_INET ||
        ntohs(local.sin_port) != m_port)
      continue;
    length = sizeof peer;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) continue;  // the listener
    int noDelay = 0;
    length = sizeof noDelay;
    ASSERT_EQ(::getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, &length), 0);
    EXPECT_EQ(noDelay, 1) << "descriptor " << fd;
    ++serverSides;
  }
  ::closedir(fds);
  EXPECT_GE(serverSides, 4);
}

// ---- Password logins --------------------------------------------------------------------------

TEST_F(HardeningTest, WrongPasswordLoginsDoNotSlowACheapCall) {
  for (int i = 0; i < 16; ++i) {
    ASSERT_TRUE(Quorvel::resultOk(passwordLogin("reader" + std::to_string(i), "right", "d" + std::to_string(i))));
  }
  std::atomic<bool> done{false};
  std::vector<std::thread> guessers;
  for (int i = 0; i < 16; ++i) {
    guessers.emplace_back([&, i] {
      httplib::Client client("127.0.0.1", m_port);
      // Below the free failures of the account and of the device: every guess is hashed.
      for (int n = 0; n < 4 && !done; ++n) {
        proto::CSBlackLogin request;
        *request.mutable_common() = envelope("", "guesser" + std::to_string(i));
        request.set_username("reader" + std::to_string(i));
        request.set_password("guess" + std::to_string(n));
        client.Post("/v1/black/login", encryptBody(Quorvel::encodeMessage(request)), "application/octet-stream");
      }
    });
  }
  httplib::Client client("127.0.0.1", m_port);
  client.set_keep_alive(true);
  std::vector<std::chrono::microseconds> times;
  for (int i = 0; i < 30; ++i) times.push_back(timeCheapCall(client));
  done = true;
  for (auto& guesser : guessers) guesser.join();
  std::sort(times.begin(), times.end());
  EXPECT_LT(times[times.size() / 2], std::chrono::microseconds(20ms));
}

TEST_F(HardeningTest, FailedLoginsMakeTheAccountWaitLongerAndSaySo) {
  const std::int64_t start = *server::parseIsoSeconds("2026-03-01T00:00:00Z");
  m_server->clock().setFixedMs(start * 1000);
  ASSERT_TRUE(Quorvel::resultOk(passwordLogin("me@example.org", "right")));
  for (int i = 0; i < 5; ++i) {
    const auto wrong = passwordLogin("me@example.org", "wrong", "device-" + std::to_string(i));
    EXPECT_EQ(wrong.common().result(), proto::PARAM_ERROR);
    EXPECT_EQ(wrong.common().message(), "account or password error");
  }
  const struct {
    std::int64_t wait;
  } waits[] = {{1}, {2}, {4}, {8}};
  for (const auto& w : waits) {
    const auto wrong = passwordLogin("me@example.org", "wrong", "another-device");
    EXPECT_EQ(wrong.common().result(), proto::PARAM_ERROR);
    EXPECT_NE(wrong.common().message().find("try again in " + std::to_string(w.wait) + " s"), std::string::npos)
        << wrong.common().message();
    // Even the right password waits its turn.
    const auto early = passwordLogin("me@example.org", "right", "another-device");
    EXPECT_EQ(early.common().result(), proto::PARAM_ERROR);
    EXPECT_TRUE(early.auth_id().empty());
    m_server->clock().setFixedMs(m_server->clock().nowMs() + w.wait * 1000);
  }
  const auto late = passwordLogin("me@example.org", "right", "another-device");
  EXPECT_TRUE(Quorvel::resultOk(late));
  // A right password clears the account's failures.
  EXPECT_EQ(passwordLogin("me@example.org", "wrong", "third-device").common().message(), "account or password error");
}

TEST_F(HardeningTest, ADeviceThatKeepsGuessingWaitsForEveryAccount) {
  m_server->clock().setFixedMs(*server::parseIsoSeconds("2026-03-01T00:00:00Z") * 1000);
  for (int i = 0; i < 11; ++i) {
    ASSERT_TRUE(Quorvel::resultOk(passwordLogin("user" + std::to_string(i), "right", "own-device")));
  }
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(passwordLogin("user" + std::to_string(i), "wrong", "guessing-device").common().message(),
              "account or password error");
  }
  const auto blocked = passwordLogin("user10", "wrong", "guessing-device");
  EXPECT_NE(blocked.common().message().find("try again in 1 s"), std::string::npos);
  EXPECT_EQ(passwordLogin("user10", "right", "guessing-device").common().result(), proto::PARAM_ERROR);
  EXPECT_TRUE(Quorvel::resultOk(passwordLogin("user10", "right", "own-device")));
}

// ---- Stored texts -----------------------------------------------------------------------------

TEST_F(HardeningTest, StoredTextsBeyondTheReadersLimitsAreRefused) {
  const std::string token = guestLogin().auth_id();
  const auto repeat = [](const std::string& unit, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += unit;
    return text;
  };
  const std::string smile = "\xF0\x9F\x99\x82";  // two UTF-16 units
  struct Case {
    const char* name;
    std::function<void(proto::CSUpdateUserInfo&)> set;
    int result;
  };
  const std::vector<Case> cases = {
      {"nickname of 30", [&](auto& r) { r.set_nick_name(repeat("n", 30)); }, proto::OK},
      {"nickname of 31", [&](auto& r) { r.set_nick_name(repeat("n", 31)); }, proto::PARAM_ERROR},
      {"nickname of 15 emoji", [&](auto& r) { r.set_nick_name(repeat(smile, 15)); }, proto::OK},
      {"nickname of 16 emoji", [&](auto& r) { r.set_nick_name(repeat(smile, 16)); }, proto::PARAM_ERROR},
      {"nickname of 30 CJK", [&](auto& r) { r.set_nick_name(repeat("\xE5\x90\x8D", 30)); }, proto::OK},
      {"nickname of 15 MiB", [&](auto& r) { r.set_nick_name(std::string(15 << 20, 'n')); }, proto::PARAM_ERROR},
      {"school of 61", [&](auto& r) { r.set_school(repeat("s", 61)); }, proto::PARAM_ERROR},
      {"introduction of 200", [&](auto& r) { r.set_profile(repeat("p", 200)); }, proto::OK},
      {"introduction of 201", [&](auto& r) { r.set_profile(repeat("p", 201)); }, proto::PARAM_ERROR},
      {"area of 17", [&](auto& r) { r.set_area(repeat("1", 17)); }, proto::PARAM_ERROR},
      {"avatar of 1025", [&](auto& r) { r.set_avatar(repeat("a", 1025)); }, proto::PARAM_ERROR},
  };
  std::string stored = userInfo(token).nick_name();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    proto::CSUpdateUserInfo update;
    c.set(update);
    EXPECT_EQ((resultOf<proto::SCCommonResponse>("v1/user/update_user_info", update, token)), c.result);
    const auto after = userInfo(token);
    if (c.result == proto::OK) stored = update.nick_name();
    EXPECT_EQ(after.nick_name(), stored);
  }

  const struct {
    int length;
    int result;
  } feedback[] = {{300, proto::OK}, {301, proto::PARAM_ERROR}};
  for (const auto& f : feedback) {
    proto::CSAddFeedback request;
    request.set_question_id(1);
    request.set_content(repeat("f", f.length));
    EXPECT_EQ((resultOf<proto::SCAddFeedback>("v1/add_feedback", request, token)), f.result) << f.length;
  }

  // An outside account's display name is a first nickname only: cut, never refused.
  proto::CSLogin login;
  login.set_f_uid("outside-1");
  login.set_f_access_token(idTokenFor("outside-1"));
  login.set_nick_name(repeat("o", 29) + smile);
  const auto outside = call<proto::SCLogin>("v1/user/login", login, guestLogin().auth_id());
  ASSERT_TRUE(outside && Quorvel::resultOk(*outside));
  EXPECT_EQ(outside->nick_name(), repeat("o", 29));

  proto::CSGetUserInfo longDevice;
  *longDevice.mutable_common() = envelope("", std::string(129, 'd'));
  const auto refused = callAsIs<proto::SCGetUserInfo>("v1/user/get_user_info", longDevice);
  ASSERT_TRUE(refused && refused->has_common());
  EXPECT_EQ(refused->common().result(), proto::PARAM_ERROR);
}

}  // namespace
}  // namespace servertest
