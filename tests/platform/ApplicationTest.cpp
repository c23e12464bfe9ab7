/*
 * Drives platform::Application through start, frames, pause, restart and exit, and compares what
 * its listeners, updaters, routines and timers record. A test hands start() a startup function
 * that fills the session, moves a ManualClock by hand and calls step() for a frame; the run() test
 * uses the real clock instead. Time stands still between steps unless the test advances it, so
 * frame counts and due times can be checked exactly. Settings and key values live in a temporary
 * folder, which lets a second Application or store read back what the first one saved.
 */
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

// The count rises after the wait, so starting the routine adds nothing and a frame adds one: five
// steps give 5. The caller's counter is held by reference and has to outlive the routine.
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
    // The stored number ties the three runs together: the first start sees 0 and stores 1, the
    // restart sees 1 and stores 2, and the second Application sees 2.
    const int launches = a.settings().getInt("Launches", 0);
    launchesSeen.push_back(launches);
    a.settings().setInt("Launches", launches + 1);  // saved by the tear-down, not by hand
    a.keyValues().setString("Greeting", "hello " + std::to_string(launches));
    // Checked inside the startup function, so a restart must have reset the loop before it calls
    // startup again.
    EXPECT_EQ(a.loop().frameCount(), 0u);
    EXPECT_DOUBLE_EQ(a.loop().time(), 0.0);
    EXPECT_DOUBLE_EQ(a.loop().realTime(), 0.0);
    // Work that counts is started in the first launch alone. Any later movement of oldTicks or
    // oldTimer could then come only from the session that was torn down.
    if (launches == 0) {
      EXPECT_EQ(a.keyValues().getString("Greeting"), "hello 0");
      a.routines().start(&a, forever(oldTicks));
      a.timers().repeat(&a, 0.5, TimeKind::Real, [&] { ++oldTimer; });
    } else {
      EXPECT_EQ(a.keyValues().getString("Greeting"), "hello " + std::to_string(launches));
    }
    for (const char* name : {"first", "second", "third"}) {
      // The name is captured by value because the loop variable is gone when the listener runs;
      // trace outlives the session and is captured by reference.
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

  // The updater with order 0 asks for the restart and the one with order 10 still runs in the same
  // frame, which shows that restart() takes effect when the frame is over.
  app.loop().addUpdater(0, [&](const FrameTime& f) {
    if (f.frameCount == 6) app.restart();
  });
  app.loop().addUpdater(10, [&](const FrameTime&) { trace.push_back("rest of the frame"); });
  clock.advanceSeconds(0.5);
  ASSERT_TRUE(app.step());  // frame 6 ends, then the restart

  // Shutdown listeners run last added first, so that what was set up later is told before what it
  // may build on.
  EXPECT_EQ(trace, (std::vector<std::string>{"rest of the frame", "third restart",
                                             "second restart", "first restart"}));
  EXPECT_EQ(launchesSeen, (std::vector<int>{0, 1}));  // read back from the saved file
  EXPECT_EQ(app.loop().frameCount(), 0u);
  EXPECT_DOUBLE_EQ(app.loop().realTime(), 0.0);
  // Taken after the restart, since frame 6 could still move both counters before the tear-down.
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

  // Called between frames, so the next step() reports the end instead of running one. The
  // restarted session added its own three listeners, and in reverse order "first" is again the
  // last to be told.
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
    // Quitting in frame 2 does not cut that frame short: the updater with order 1 still records
    // "frame 2" before the listener hears "quit".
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
  // A separate store reads the file, so the value is known to come from disk and not from the
  // memory of the ended session.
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
    // Added after B, so B has already heard the resume when it is removed, and it misses the next
    // pause. That the removal happens at all shows that the throwing listener before it does not
    // stop the round. The id is copied because the local ends with the startup function.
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
  // Five calls make three changes: the second pause() and the second resume() find the state
  // already set and tell nobody.
  EXPECT_EQ(heard, (std::vector<std::string>{"A pause", "B pause", "A resume", "B resume",
                                             "A pause"}));
  EXPECT_TRUE(log.contains("listener broke"));
}

TEST(Application, AStartupThatThrowsIsRecordedAsAStartupFailure) {
  TempFolder dir;
  ManualClock clock;
  coretest::QuietLog log;
  Application app(clock, dir.path());
  // start() catches the exception and answers false. The application then counts as finished with
  // exit code 1, and the reason goes to the crash log in memory and in its file.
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
  // run() keeps the loop to itself, so no test code could advance a manual clock between frames.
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

// The wait counts game time, so the time scale stretches or stops it; the flag is set in the frame
// that ends the wait.
Routine waitSeconds(double seconds, bool& done) {
  co_await wait::seconds(seconds);
  done = true;
}

// A program that sleeps while its screen stands still learns how long it may: until the next
// timer, wait for seconds or tween moment is due, game time divided by the time scale, and
// nothing for what only moves a value for ever.
TEST(Application, TheNextTimerWaitOrTweenMomentSaysHowLongTheProgramMaySleep) {
  TempFolder dir;
  ManualClock clock;
  Application app(clock, dir.path());
  ASSERT_TRUE(app.start([](Application&) {}));
  ASSERT_TRUE(app.step());
  EXPECT_FALSE(app.secondsToNextDue().has_value()) << "nothing waits";

  float value = 0.0F;
  auto forever = app.tweens().to<float>([&] { return value; }, [&](float v) { value = v; }, 1.0F, 0.5);
  forever->setLoops(-1, platform::tween::LoopType::Yoyo);
  ASSERT_TRUE(app.step());
  EXPECT_FALSE(app.secondsToNextDue().has_value()) << "a value moved for ever has no moment of its own";

  bool fired = false, waited = false;
  // A real-time timer is untouched by the time scale, which makes it the one moment left when the
  // scale is 0.
  app.timers().once(&app, 0.7, TimeKind::Real, [&] { fired = true; });
  EXPECT_NEAR(*app.secondsToNextDue(), 0.7, 1e-6);
  // The nearest moment wins: the wait's 0.4 comes before the timer's 0.7.
  app.routines().start(&app, waitSeconds(0.4, waited));
  EXPECT_NEAR(*app.secondsToNextDue(), 0.4, 1e-6);
  auto delayed = app.tweens().to<float>([&] { return value; }, [&](float v) { value = v; }, 2.0F, 1.0);
  delayed->setDelay(0.3);
  ASSERT_TRUE(app.step());  // the tween starts counting its delay in this frame
  EXPECT_NEAR(*app.secondsToNextDue(), 0.3, 1e-6) << "the end of a delay";

  // Game moments are halved: the delay's 0.3 becomes 0.15 and the wait's 0.4 becomes 0.2, while
  // the timer stays at 0.7.
  ASSERT_TRUE(app.loop().setTimeScale(2.0));
  EXPECT_NEAR(*app.secondsToNextDue(), 0.15, 1e-6) << "game time runs twice as fast";
  ASSERT_TRUE(app.loop().setTimeScale(0.0));
  EXPECT_NEAR(*app.secondsToNextDue(), 0.7, 1e-6) << "only real time moves";
  ASSERT_TRUE(app.loop().setTimeScale(1.0));

  // After 0.3 seconds the timer has 0.4 left, the wait 0.1 and the tween its full second.
  clock.advanceSeconds(0.3);
  ASSERT_TRUE(app.step());  // the delay ends: the tween runs its second to the end
  EXPECT_NEAR(*app.secondsToNextDue(), 0.1, 1e-6) << "the routine's wait";
  clock.advanceSeconds(0.1);
  ASSERT_TRUE(app.step());
  EXPECT_TRUE(waited);
  EXPECT_NEAR(*app.secondsToNextDue(), 0.3, 1e-6) << "the timer";
  // The timer had 0.3 left and fires. The tween had 0.9 left, and 0.9 - 0.35 gives 0.55.
  clock.advanceSeconds(0.35);
  ASSERT_TRUE(app.step());
  EXPECT_TRUE(fired);
  EXPECT_NEAR(*app.secondsToNextDue(), 0.55, 1e-6) << "the end of the tween's run, a second after its delay";

  // A sequence's next step on its timeline.
  int called = 0;
  auto sequence = app.tweens().sequence();
  // The callback stands at 0.6 on the timeline and the end at 5.6.
  sequence->appendInterval(0.6).appendCallback([&] { ++called; }).appendInterval(5.0);
  ASSERT_TRUE(app.step());
  EXPECT_NEAR(*app.secondsToNextDue(), 0.55, 1e-6);
  // The tween's 0.55 hid the sequence's 0.6; a killed tween no longer counts.
  delayed->kill();
  EXPECT_NEAR(*app.secondsToNextDue(), 0.6, 1e-6) << "the sequence's callback";
  clock.advanceSeconds(0.6);
  ASSERT_TRUE(app.step());
  EXPECT_EQ(called, 1);
  EXPECT_NEAR(*app.secondsToNextDue(), 5.0, 1e-6) << "the end of the sequence";
}

}  // namespace
