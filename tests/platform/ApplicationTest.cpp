#include "platform/core/Application.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/CoreTestSupport.h"
#include "platform/core/Clock.h"

namespace {

using coretest::TempFolder;
using platform::Application;
using platform::FrameTime;
using platform::ManualClock;
using platform::Routine;
using platform::ShutdownKind;
using platform::TimeKind;
namespace wait = platform::wait;

std::string kindName(ShutdownKind kind) { return kind == ShutdownKind::Quit ? "quit" : "restart"; }

Routine forever(int& ticks) {
  for (;;) {
    co_await wait::nextFrame();
    ++ticks;
  }
}

TEST(Application, RestartInPlaceTearsDownAndStartsAgainFromTheStartupFunction) {
  TempFolder dir;
  ManualClock clock;
  Application app(clock, dir.path());
  std::vector<std::string> trace;
  std::vector<int> launchesSeen;
  int oldTicks = 0;
  int oldTimer = 0;
  const auto startup = [&](Application& a) {
    const int launches = a.settings().getInt("Launches", 0);
    launchesSeen.push_back(launches);
    a.settings().setInt("Launches", launches + 1);  // saved by the tear-down, not by hand
    a.keyValues().setString("Greeting", "hello " + std::to_string(launches));
    EXPECT_EQ(a.loop().frameCount(), 0u);
    EXPECT_DOUBLE_EQ(a.loop().time(), 0.0);
    EXPECT_DOUBLE_EQ(a.loop().realTime(), 0.0);
    if (launches == 0) {
      EXPECT_EQ(a.keyValues().getString("Greeting"), "hello 0");
      a.routines().start(&a, forever(oldTicks));
      a.timers().repeat(&a, 0.5, TimeKind::Real, [&] { ++oldTimer; });
    } else {
      EXPECT_EQ(a.keyValues().getString("Greeting"), "hello " + std::to_string(launches));
    }
    for (const char* name : {"first", "second", "third"}) {
      a.addShutdownListener([&trace, name](ShutdownKind kind) {
        trace.push_back(std::string(name) + " " + kindName(kind));
      });
    }
  };
  ASSERT_TRUE(app.start(startup));
  EXPECT_EQ(Application::current(), &app);
  for (int i = 0; i < 5; ++i) {
    clock.advanceSeconds(0.5);
    ASSERT_TRUE(app.step());
  }
  EXPECT_EQ(app.loop().frameCount(), 5u);
  EXPECT_DOUBLE_EQ(app.loop().realTime(), 2.5);
  EXPECT_EQ(oldTicks, 5);

  app.loop().addUpdater(0, [&](const FrameTime& f) {
    if (f.frameCount == 6) app.restart();
  });
  app.loop().addUpdater(10, [&](const FrameTime&) { trace.push_back("rest of the frame"); });
  clock.advanceSeconds(0.5);
  ASSERT_TRUE(app.step());  // frame 6 ends, then the restart

  EXPECT_EQ(trace, (std::vector<std::string>{"rest of the frame", "third restart",
                                             "second restart", "first restart"}));
  EXPECT_EQ(launchesSeen, (std::vector<int>{0, 1}));  // read back from the saved file
  EXPECT_EQ(app.loop().frameCount(), 0u);
  EXPECT_DOUBLE_EQ(app.loop().realTime(), 0.0);
  const int ticksAtRestart = oldTicks;
  const int timerAtRestart = oldTimer;
  for (int i = 0; i < 4; ++i) {
    clock.advanceSeconds(0.5);
    ASSERT_TRUE(app.step());
  }
  EXPECT_EQ(app.loop().frameCount(), 4u);
  EXPECT_DOUBLE_EQ(app.loop().realTime(), 2.0);
  EXPECT_EQ(oldTicks, ticksAtRestart);  // routines and timers of the old session are gone
  EXPECT_EQ(oldTimer, timerAtRestart);

  app.quit(3);
  EXPECT_FALSE(app.step());
  EXPECT_TRUE(app.finished());
  EXPECT_EQ(app.exitCode(), 3);
  EXPECT_EQ(Application::current(), nullptr);
  EXPECT_EQ(trace.back(), "first quit");

  // A new process finds what the runs saved.
  Application next(clock, dir.path());
  ASSERT_TRUE(next.start(startup));
  EXPECT_EQ(launchesSeen.back(), 2);
}

TEST(Application, QuitDuringAFrameEndsItAndSavesTheStores) {
  TempFolder dir;
  ManualClock clock;
  Application app(clock, dir.path());
  std::vector<std::string> trace;
  ASSERT_TRUE(app.start([&](Application& a) {
    a.addShutdownListener([&](ShutdownKind kind) { trace.push_back(kindName(kind)); });
    a.loop().addUpdater(0, [&](const FrameTime& f) {
      if (f.frameCount == 2) a.quit(0);
    });
    a.loop().addUpdater(1, [&](const FrameTime& f) {
      trace.push_back("frame " + std::to_string(f.frameCount));
    });
    a.keyValues().setInt("PlayerHelper.FirstOpenKey", 1);
  }));
  int frames = 0;
  while (app.step()) {
    clock.advanceSeconds(0.1);
    ++frames;
  }
  EXPECT_EQ(frames, 1);  // step() ran frames 1 and 2, then reported the end
  EXPECT_EQ(trace, (std::vector<std::string>{"frame 1", "frame 2", "quit"}));
  EXPECT_FALSE(app.hasSession());
  platform::KeyValueStore reread(dir / Application::kKeyValueFile);
  reread.load();
  EXPECT_EQ(reread.getInt("PlayerHelper.FirstOpenKey"), 1);
}

TEST(Application, PauseAndResumeTellListenersOncePerChange) {
  TempFolder dir;
  ManualClock clock;
  Application app(clock, dir.path());
  std::vector<std::string> heard;
  ASSERT_TRUE(app.start([&](Application& a) {
    a.addPauseListener([&](bool paused) { heard.push_back(paused ? "A pause" : "A resume"); });
    const int b = a.addPauseListener(
        [&](bool paused) { heard.push_back(paused ? "B pause" : "B resume"); });
    a.addPauseListener([](bool) { throw std::runtime_error("listener broke"); });
    a.addPauseListener([&, b](bool paused) {
      if (!paused) a.removeListener(b);
    });
  }));
  coretest::QuietLog log;
  app.pause();
  app.pause();
  EXPECT_TRUE(app.paused());
  app.resume();
  app.resume();
  app.pause();
  EXPECT_EQ(heard, (std::vector<std::string>{"A pause", "B pause", "A resume", "B resume",
                                             "A pause"}));
  EXPECT_TRUE(log.contains("listener broke"));
}

TEST(Application, AStartupThatThrowsIsRecordedAsAStartupFailure) {
  TempFolder dir;
  ManualClock clock;
  coretest::QuietLog log;
  Application app(clock, dir.path());
  EXPECT_FALSE(app.start([](Application&) { throw std::runtime_error("no build info"); }));
  EXPECT_TRUE(app.finished());
  EXPECT_EQ(app.exitCode(), 1);
  EXPECT_FALSE(app.step());
  EXPECT_TRUE(app.crashLog().contains("start-up failure: no build info"));
  EXPECT_NE(coretest::readText(dir / Application::kCrashLogFile).find("no build info"),
            std::string::npos);
}

TEST(Application, RunPacesFramesUntilQuit) {
  TempFolder dir;
  platform::RealClock clock;
  Application app(clock, dir.path());
  const int code = app.run(
      [](Application& a) {
        a.loop().addUpdater(0, [&a](const FrameTime& f) {
          if (f.frameCount == 3) a.quit(5);
        });
      },
      0.0);
  EXPECT_EQ(code, 5);
}

}  // namespace
