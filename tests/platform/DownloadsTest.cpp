// Downloads that name what they must be: kept under their name only when their bytes are it.
#include "platform/net/Downloads.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

using platform::net::DownloadCheck;
using platform::net::DownloadPool;
using platform::net::DownloadResult;

namespace {

// "/file" serves whatever body is set; "/file" of "hello" has the MD5 below.
constexpr const char* kHelloMd5 = "5d41402abc4b2a76b9719d911017c592";

// A local HTTP server whose answer can be changed between downloads while its address stays the
// same.
class FileServer {
 public:
  FileServer() {
    m_server.Get("/file", [this](const httplib::Request&, httplib::Response& res) {
      // The request is answered on a server thread while the test calls serve() from its own, so
      // both take the lock around the body.
      std::lock_guard lock(m_mutex);
      res.set_content(m_body, "application/octet-stream");
    });
    // The system picks a free port, which avoids clashes. Binding comes before the thread starts,
    // so m_port is known once the constructor returns.
    m_port = m_server.bind_to_any_port("127.0.0.1");
    // Listening blocks, hence the separate thread; the constructor then waits until the server
    // runs, so the first fetch cannot come too early.
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~FileServer() {
    // stop() makes the listening call return; without it the join would wait forever.
    m_server.stop();
    m_thread.join();
  }
  void serve(std::string body) {
    std::lock_guard lock(m_mutex);
    m_body = std::move(body);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/file"; }

 private:
  httplib::Server m_server;
  std::mutex m_mutex;
  std::string m_body;
  int m_port = 0;
  std::thread m_thread;
};

// Turns the callback style of the pool into a plain call by polling until the result is in.
DownloadResult fetch(DownloadPool& pool, const std::string& url, const std::filesystem::path& path, DownloadCheck check) {
  std::optional<DownloadResult> result;
  pool.download(url, path, {}, [&](const DownloadResult& r) { result = r; }, std::move(check));
  // At most 2000 rounds of 2 ms, so a download that never reports fails the test after some four
  // seconds instead of hanging it.
  for (int i = 0; i < 2000 && !result; ++i) {
    pool.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(result.has_value());
  return result.value_or(DownloadResult{});
}

}  // namespace

TEST(DownloadChecks, OnlyANameThatIsAnMd5NamesOne) {
  EXPECT_EQ(DownloadCheck::md5Named(kHelloMd5).md5, kHelloMd5);
  // The digits are kept in the case they were given; the comparison with the file has to ignore
  // case, as the capitals row below shows.
  EXPECT_EQ(DownloadCheck::md5Named("5D41402ABC4B2A76B9719D911017C592").md5, "5D41402ABC4B2A76B9719D911017C592");
  // In turn: empty, too short, 33 digits, 32 characters ending in a non-hex "g", and a valid MD5
  // with an extension.
  for (const char* name : {"", "5A5B", "5d41402abc4b2a76b9719d911017c5921", "5d41402abc4b2a76b9719d911017c59g",
                           "5d41402abc4b2a76b9719d911017c592.wav"})
    EXPECT_TRUE(DownloadCheck::md5Named(name).md5.empty()) << name;
}

TEST(DownloadChecks, AFileThatIsNotItsMd5IsNotKeptAndTheNextAttemptFetchesItWhole) {
  FileServer server;
  coretest::TempFolder folder;
  DownloadPool pool(2);
  const struct {
    const char* what;
    const char* served;
    DownloadCheck check;
    bool kept;
  } cases[] = {
      {"its MD5", "hello", DownloadCheck{kHelloMd5}, true},
      {"its MD5 in capitals", "hello", DownloadCheck{"5D41402ABC4B2A76B9719D911017C592"}, true},
      {"no check", "other", DownloadCheck{}, true},
      {"another file under the MD5", "HELLO", DownloadCheck{kHelloMd5}, false},
      {"an empty answer under the MD5", "", DownloadCheck{kHelloMd5}, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    // Each case has a path of its own, so nothing left by one can pass for the result of the next.
    const auto path = folder / ("file" + std::to_string(++n));
    server.serve(c.served);
    const DownloadResult result = fetch(pool, server.url(), path, c.check);
    EXPECT_EQ(result.success, c.kept) << c.what << ": " << result.error;
    // Refused is set only for bytes that fail their check, so a kept file must not carry it.
    EXPECT_EQ(result.refused, !c.kept) << c.what;
    EXPECT_EQ(std::filesystem::exists(path), c.kept) << c.what;
    EXPECT_FALSE(std::filesystem::exists(DownloadPool::temporaryPath(path))) << c.what << ": nothing is left to resume from";
    if (c.kept) {
      EXPECT_EQ(coretest::readText(path), c.served) << c.what;
    } else {
      EXPECT_NE(result.error.find("does not match its MD5 " + c.check.md5), std::string::npos) << result.error;
    }
  }

  // The same name once the right file is served: fetched whole and kept.
  const auto path = folder / kHelloMd5;
  coretest::writeText(DownloadPool::temporaryPath(path), "HEL");  // an earlier attempt's start, of the wrong file
  server.serve("HELLO");
  const DownloadResult wrong = fetch(pool, server.url(), path, DownloadCheck::md5Named(kHelloMd5));
  EXPECT_TRUE(wrong.refused);
  // The refused attempt must also drop its partial file. Had "HEL" stayed, resuming with the last
  // two bytes of "hello" would give "HELlo" and fail again.
  EXPECT_FALSE(std::filesystem::exists(path));
  server.serve("hello");
  const DownloadResult right = fetch(pool, server.url(), path, DownloadCheck::md5Named(kHelloMd5));
  EXPECT_TRUE(right.success) << right.error;
  EXPECT_EQ(coretest::readText(path), "hello");
}
