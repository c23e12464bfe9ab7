// The desktop's opener of web links: only web addresses go out, the address reaches the opener as
// one argument, and no opened link leaves a defunct child behind.
#include "platform/core/SystemOpener.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Children of this process that have ended and were never waited for.
int DefunctChildren() {
  int count = 0;
  const std::string self = std::to_string(getpid());
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string pid, name, state, parent;
    if (!(stat >> pid >> name >> state >> parent)) continue;
    if (parent == self && state == "Z") ++count;
  }
  return count;
}

class SystemOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Dir = fs::temp_directory_path() / ("quorvel-opener-" + std::to_string(getpid()));
    fs::create_directories(m_Dir);
    // A stand-in opener that writes down the arguments it was given (whole, then renamed, so a
    // reader never sees half a file).
    const fs::path opener = m_Dir / "xdg-open";
    const std::string seen = (m_Dir / "seen").string();
    // Each run also adds a line to "done" when it has finished, so the test can wait for all.
    const std::string done = (m_Dir / "done").string();
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << seen << ".$$\" && mv \"" << seen
                          << ".$$\" \"" << seen << "\"\necho done >> \"" << done << "\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    m_OldPath = path != nullptr ? path : "";
    setenv("PATH", (m_Dir.string() + ":" + m_OldPath).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", m_OldPath.c_str(), 1);
    std::error_code ignored;
    fs::remove_all(m_Dir, ignored);
  }
  // Waits until the stand-in opener has finished the given number of runs.
  int Finished(int runs) {
    int lines = 0;
    for (int i = 0; i < 300; ++i) {
      std::ifstream in(m_Dir / "done");
      std::string line;
      lines = 0;
      while (std::getline(in, line)) ++lines;
      if (lines >= runs) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return lines;
  }
  std::string Seen() {
    for (int i = 0; i < 200 && !fs::exists(m_Dir / "seen"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(m_Dir / "seen");
    std::string count, argument;
    std::getline(in, count);
    std::getline(in, argument);
    return count + "|" + argument;
  }
  fs::path m_Dir;
  std::string m_OldPath;
};

TEST_F(SystemOpenerTest, AWebAddressReachesTheOpenerAsOneArgumentAndLeavesNoDefunctChild) {
  const std::string url = "https://example.org/a b?x=1;rm -rf $HOME";
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(platform::openWithSystem(url));
  EXPECT_EQ(Seen(), "1|" + url);
  EXPECT_EQ(Finished(5), 5) << "every open runs the opener once";
  int defunct = DefunctChildren();
  for (int i = 0; i < 200 && defunct > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    defunct = DefunctChildren();
  }
  EXPECT_EQ(defunct, 0);
}

TEST_F(SystemOpenerTest, OtherAddressesAreNotOpened) {
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ruvo://readbook?book_id=1", ""}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(platform::openWithSystem(url));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(fs::exists(m_Dir / "seen"));
}

}  // namespace
