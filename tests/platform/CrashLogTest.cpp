/*
 * Checks platform::CrashLog, which listens to the log while it lives and keeps warnings, errors
 * and start-up failures both in memory and in a file, and the log capture that tests read from. A
 * QuietLog comes first in these tests to keep the expected noise off the console. The log is
 * shared by the whole process, so a CrashLog hears lines from any thread.
 */
#include "platform/core/CrashLog.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/CoreTestSupport.h"
#include "platform/core/Log.h"

namespace {

namespace log = platform::log;
using coretest::TempFolder;
using platform::CrashLog;

TEST(CrashLog, KeepsWarningsErrorsAndStartupFailuresInMemoryAndInItsFile) {
  TempFolder dir;
  const auto file = dir / "nested" / "crash.log";  // the folder is created
  coretest::QuietLog quiet;
  {
    // The block ends this CrashLog, so the checks after it see a log without its sink and a file
    // nobody is writing.
    CrashLog crash(file);
    log::info("an info line");
    log::warning("a warning line");
    log::error("an error line");
    crash.recordStartupFailure("preload failed");
    // The failure stands here once, although recordStartupFailure() also writes it to the log this
    // object listens to.
    EXPECT_EQ(crash.lines(), (std::vector<std::string>{"warning: a warning line",
                                                       "error: an error line",
                                                       "start-up failure: preload failed"}));
    EXPECT_TRUE(crash.fileWritable());
  }
  EXPECT_TRUE(quiet.contains("Start-up failure: preload failed"));  // also in the log
  log::error("after the sink was removed");
  const std::string text = coretest::readText(file);
  EXPECT_NE(text.find("warning: a warning line"), std::string::npos);
  EXPECT_NE(text.find("error: an error line"), std::string::npos);
  EXPECT_NE(text.find("start-up failure: preload failed"), std::string::npos);
  EXPECT_EQ(text.find("info line"), std::string::npos);
  EXPECT_EQ(text.find("after the sink"), std::string::npos);

  // Appends across runs; keeps only the newest lines in memory.
  CrashLog again(file, 2);
  // With a limit of 2, the third line pushes "one" out of memory. The file has no such limit and
  // still holds the text of the earlier run.
  log::error("one");
  log::error("two");
  log::error("three");
  EXPECT_EQ(again.lines(), (std::vector<std::string>{"error: two", "error: three"}));
  EXPECT_NE(coretest::readText(file).find("an error line"), std::string::npos);
}

TEST(CrashLog, ABigFileIsRotatedAtStart) {
  TempFolder dir;
  const auto file = dir / "crash.log";
  // One byte over the limit is enough to move the whole file to crash.log.old. The new line has no
  // 'x' in it, so finding one would mean the old text was still there.
  coretest::writeText(file, std::string(CrashLog::kRotateBytes + 1, 'x'));
  coretest::QuietLog quiet;
  CrashLog crash(file);
  log::error("fresh");
  EXPECT_EQ(coretest::readText(file).find('x'), std::string::npos);
  EXPECT_EQ(coretest::readText(dir / "crash.log.old").size(), CrashLog::kRotateBytes + 1);
}

TEST(CrashLog, AnUnwritableFileStillKeepsLinesInMemory) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "crash.log");  // a folder: cannot be opened to write
  coretest::QuietLog quiet;
  CrashLog crash(dir / "crash.log");
  log::error("kept anyway");
  // Failing to open the file is not an error for the caller; it shows in fileWritable() alone.
  EXPECT_FALSE(crash.fileWritable());
  EXPECT_TRUE(crash.contains("kept anyway"));
}

TEST(LogCapture, CollectsLinesFromManyThreads) {
  TempFolder dir;
  coretest::QuietLog capture;
  // The limit lies well above the 4 x 250 = 1000 lines written, so a lower count would mean a lost
  // line and not a dropped one.
  CrashLog crash(dir / "crash.log", 10000);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < 250; ++i) log::warning("line from a worker");
    });
  }
  // All writers must be done before the counts are read.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(capture.count(log::Level::Warning), 1000);
  EXPECT_EQ(crash.lines().size(), 1000u);
  const std::string text = capture.text();
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  EXPECT_EQ(lines, 1000u);
}

// A build that restricts its log to errors keeps warnings from the crash log and the console,
// while a test's capture still reads what a debuggable build writes.
TEST(LogCapture, ReadsInfoAndWarningsWhileTheLogIsRestrictedToErrors) {
  TempFolder dir;
  coretest::QuietLog capture;
  CrashLog crash(dir / "crash.log");
  // The level applies to the whole log, so it is set back to Info below before the next test runs.
  log::setMinimumLevel(log::Level::Error);
  log::debug("a debug line");
  log::info("an info line");
  log::warning("a warning line");
  log::error("an error line");
  log::setMinimumLevel(log::Level::Info);
  EXPECT_EQ(crash.lines(), (std::vector<std::string>{"error: an error line"}));
  // The capture goes on reading info and warnings, but a debug line stays out of it too.
  EXPECT_EQ(capture.text(), "info: an info line\nwarning: a warning line\nerror: an error line\n");
}

}  // namespace
