/*
 * Checks the main loop and its clock without waiting for real time: a ManualClock moves only when
 * told to, and runFrame then takes the elapsed time from it. A frame runs the updaters by order
 * and then the end-of-frame callbacks. The tests cover the time values of each frame, changes made
 * while a frame runs, callbacks that throw and the conversion of seconds.
 */
#include "platform/core/MainLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/CoreTestSupport.h"

namespace {

using platform::FrameTime;
using platform::MainLoop;
using platform::ManualClock;

// Scaled time adds up the deltas, real time ignores the scale. In the second frame 0.25 s at scale
// 2 gives a delta of 0.5, so time is 1.0 and real time 0.75. At scale 0 time stands still while
// real time goes on.
TEST(MainLoop, FrameTimesFollowTheClockAndTheTimeScale) {
  struct Step {
    double advance;
    double scale;  // set before the frame
    double delta, unscaled, time, real;
  };
  const Step steps[] = {
      {0.5, 1.0, 0.5, 0.5, 0.5, 0.5},     {0.25, 2.0, 0.5, 0.25, 1.0, 0.75},
      {1.0, 0.0, 0.0, 1.0, 1.0, 1.75},    {0.5, 0.5, 0.25, 0.5, 1.25, 2.25},
      {0.0, 1.0, 0.0, 0.0, 1.25, 2.25},
  };
  ManualClock clock;
  clock.advanceSeconds(100.0);  // the loop counts from its own start, not from the clock's 0
  MainLoop loop(clock);
  EXPECT_EQ(loop.frameCount(), 0u);
  std::uint64_t frame = 0;
  for (const Step& s : steps) {
    ASSERT_TRUE(loop.setTimeScale(s.scale));
    clock.advanceSeconds(s.advance);
    loop.runFrame();
    ++frame;
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_EQ(loop.frameCount(), frame);
    EXPECT_DOUBLE_EQ(loop.deltaTime(), s.delta);
    EXPECT_DOUBLE_EQ(loop.unscaledDeltaTime(), s.unscaled);
    EXPECT_DOUBLE_EQ(loop.time(), s.time);
    EXPECT_DOUBLE_EQ(loop.realTime(), s.real);
    EXPECT_DOUBLE_EQ(loop.frame().timeScale, s.scale);
  }
}

TEST(MainLoop, RefusesTimeScalesBelowZeroOrNotFinite) {
  ManualClock clock;
  MainLoop loop(clock);
  coretest::QuietLog capture;
  // NaN needs a check of its own kind, as every ordering comparison with it is false. Each refusal
  // leaves the scale at 1 and logs one warning.
  for (double bad : {-1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(loop.setTimeScale(bad));
    EXPECT_DOUBLE_EQ(loop.timeScale(), 1.0);
  }
  EXPECT_EQ(capture.count(platform::log::Level::Warning), 3);
  EXPECT_TRUE(loop.setTimeScale(0.0));
}

TEST(MainLoop, RunsUpdatersByOrderThenEndOfFrameCallbacks) {
  ManualClock clock;
  MainLoop loop(clock);
  std::vector<std::string> calls;
  auto record = [&calls](std::string name) {
    return [&calls, name](const FrameTime&) { calls.push_back(name); };
  };
  // Added first and with a low order, yet it must run last: end-of-frame callbacks are not sorted
  // in among the updaters. Updaters of equal order keep the order in which they were added.
  loop.addEndOfFrame(0, record("end"));
  loop.addUpdater(5, record("five-a"));
  loop.addUpdater(-1, record("minus-one"));
  loop.addUpdater(5, record("five-b"));
  loop.addUpdater(0, record("zero"));
  loop.runFrame();
  EXPECT_EQ(calls, (std::vector<std::string>{"minus-one", "zero", "five-a", "five-b", "end"}));
}

TEST(MainLoop, ChangesDuringAFrameAreSafe) {
  ManualClock clock;
  MainLoop loop(clock);
  std::vector<std::string> calls;
  int late = 0;
  int added = 0;
  late = loop.addUpdater(10, [&](const FrameTime&) { calls.push_back("late"); });
  loop.addUpdater(0, [&](const FrameTime& f) {
    calls.push_back("first");
    // The frame is already counted when updaters run, so the first one sees 1.
    if (f.frameCount == 1) {
      EXPECT_TRUE(loop.remove(late));  // not run later in this frame
      // Its order of -5 lies before the running updater, so it first gets its turn in the next
      // frame.
      added = loop.addUpdater(-5, [&](const FrameTime&) { calls.push_back("added"); });
    }
  });
  loop.runFrame();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  calls.clear();
  loop.runFrame();
  EXPECT_EQ(calls, (std::vector<std::string>{"added", "first"}));
  EXPECT_TRUE(loop.remove(added));
  // An id is good for one removal.
  EXPECT_FALSE(loop.remove(added));
}

TEST(MainLoop, AnUpdaterThatThrowsIsLoggedAndTheFrameGoesOn) {
  ManualClock clock;
  MainLoop loop(clock);
  int after = 0;
  loop.addUpdater(0, [](const FrameTime&) { throw std::runtime_error("broken updater"); });
  loop.addUpdater(1, [&](const FrameTime&) { ++after; });
  // Not a std::exception, so the loop has to catch anything thrown, not just that family.
  loop.addEndOfFrame(0, [](const FrameTime&) { throw 7; });
  coretest::QuietLog capture;
  loop.runFrame();
  loop.runFrame();
  EXPECT_EQ(after, 2);
  EXPECT_TRUE(capture.contains("broken updater"));
  // Two throwing callbacks in two frames; neither is dropped after its first failure.
  EXPECT_EQ(capture.count(platform::log::Level::Error), 4);
}

TEST(MainLoop, AFrameInsideAFrameIsRefused) {
  ManualClock clock;
  MainLoop loop(clock);
  int frames = 0;
  loop.addUpdater(0, [&](const FrameTime&) {
    ++frames;
    // Without the refusal this call would run the same updater again and never end.
    loop.runFrame();
  });
  coretest::QuietLog capture;
  loop.runFrame();
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(loop.frameCount(), 1u);
  EXPECT_EQ(capture.count(platform::log::Level::Error), 1);
}

TEST(Clock, SecondsConvertToWholeNanoseconds) {
  using platform::secondsToNanoseconds;
  EXPECT_EQ(secondsToNanoseconds(2.0).count(), 2'000'000'000);
  // 0.1 has no exact binary form, but the result must still be a whole 100,000,000.
  EXPECT_EQ(secondsToNanoseconds(0.1).count(), 100'000'000);
  EXPECT_EQ(secondsToNanoseconds(-3.0).count(), 0);
  EXPECT_EQ(secondsToNanoseconds(std::nan("")).count(), 0);
  // Too large for 64 bits, so the result is held at the maximum; converting such a double directly
  // would be undefined.
  EXPECT_EQ(secondsToNanoseconds(1e300).count(), std::numeric_limits<std::int64_t>::max());
  ManualClock clock;
  clock.advanceSeconds(-1.0);  // a clock never runs backwards
  EXPECT_EQ(clock.now().count(), 0);
}

}  // namespace
