/*
 * Tests coroutines that a scheduler resumes from a frame loop. A hand-driven clock feeds the loop,
 * so a test decides exactly how much time passes per frame and can name the frame in which a wait
 * must end. Starting a routine runs its body up to the first wait; after that it moves only when
 * frames run. Further tests cover stopping by owner or id, exceptions, routines that start others,
 * and destruction of unfinished ones.
 */
#include "platform/core/Routine.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/CoreTestSupport.h"
#include "platform/core/Clock.h"
#include "platform/core/MainLoop.h"

namespace {

using platform::FrameTime;
using platform::MainLoop;
using platform::ManualClock;
using platform::Routine;
using platform::RoutineScheduler;
namespace wait = platform::wait;

// A loop, its routines and the manual clock that drives them.
struct Rig {
  // The order of these members matters: the loop refers to the clock and the scheduler to the
  // loop, so they are built in this order and destroyed in reverse, the scheduler first.
  ManualClock clock;
  MainLoop loop{clock};
  RoutineScheduler routines{loop};
  void frames(int n, double step) {
    for (int i = 0; i < n; ++i) {
      // The clock moves before the frame runs, so the frame already sees this step as elapsed
      // time.
      clock.advanceSeconds(step);
      loop.runFrame();
    }
  }
};

// The coroutine keeps its own copy of w but only references to loop and resumedIn, so the caller
// must keep both alive until the routine ends or is destroyed.
Routine waitThenMark(MainLoop& loop, wait::Seconds w, std::optional<std::uint64_t>& resumedIn) {
  co_await w;
  resumedIn = loop.frameCount();
}

TEST(FrameRoutine, ASecondsWaitResumesOnTheFrameThatCrossesIt) {
  struct Case {
    const char* name;
    double frameStep;
    double timeScale;
    bool real;
    std::uint64_t resumeFrame;  // 0: never within 40 frames
  };
  // resumeFrame is the first frame whose summed, scaled time reaches 2 seconds. With steps of 0.3,
  // six frames give 1.8 and the seventh gives 2.1, so the wait ends in frame 7. Real waits leave
  // out the scale: 0.25 per frame needs 8 frames even at four times the speed.
  const Case cases[] = {
      {"exact half seconds", 0.5, 1.0, false, 4},       // 0.5 1.0 1.5 2.0
      {"steps that do not divide 2", 0.3, 1.0, false, 7},  // ... 1.8 2.1
      {"slowed to half", 0.5, 0.5, false, 8},           // 0.25 per frame
      {"sped up twice", 0.25, 2.0, false, 4},           // 0.5 per frame
      {"paused game time", 0.5, 0.0, false, 0},
      {"real time while paused", 0.5, 0.0, true, 4},
      {"real time ignores speed-up", 0.25, 4.0, true, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.frames(3, 0.1);  // the wait counts from when it begins, not from the loop's start
    const std::uint64_t startFrame = rig.loop.frameCount();
    ASSERT_TRUE(rig.loop.setTimeScale(c.timeScale));
    std::optional<std::uint64_t> resumedIn;
    rig.routines.start(nullptr, waitThenMark(rig.loop, c.real ? wait::realSeconds(2.0)
                                                              : wait::seconds(2.0),
                                             resumedIn));
    // Stops at the first resumption; the bound of 40 frames ends the paused case, which never
    // resumes.
    for (int i = 0; i < 40 && !resumedIn; ++i) rig.frames(1, c.frameStep);
    if (c.resumeFrame == 0) {
      EXPECT_FALSE(resumedIn.has_value());
      EXPECT_EQ(rig.routines.count(), 1u);
    } else {
      ASSERT_TRUE(resumedIn.has_value());
      // Three frames ran before the start, so the half-second case resumes in loop frame 7, and 7
      // - 3 = 4.
      EXPECT_EQ(*resumedIn - startFrame, c.resumeFrame);
      EXPECT_EQ(rig.routines.count(), 0u);
    }
  }
}

TEST(FrameRoutine, FrameAndEndOfFrameWaitsFollowTheFrameOrder) {
  Rig rig;
  std::vector<std::string> trace;
  rig.loop.addUpdater(platform::frame_order::kDefault, [&](const FrameTime& f) {
    trace.push_back("update " + std::to_string(f.frameCount));
  });
  rig.loop.addUpdater(platform::frame_order::kLate, [&](const FrameTime& f) {
    trace.push_back("late " + std::to_string(f.frameCount));
  });
  // The state comes in as parameters, not captures. Parameters are stored in the coroutine's
  // frame, whereas captures stay in the lambda object and would dangle if that object went away
  // before a resumption.
  auto body = [](MainLoop& loop, std::vector<std::string>& out) -> Routine {
    out.push_back("start " + std::to_string(loop.frameCount()));
    co_await wait::nextFrame();
    out.push_back("next " + std::to_string(loop.frameCount()));
    co_await wait::endOfFrame();
    out.push_back("end " + std::to_string(loop.frameCount()));
    co_await wait::endOfFrame();  // awaited at the end of a frame: the end of the next one
    out.push_back("end " + std::to_string(loop.frameCount()));
    co_await wait::nextFrame();
    out.push_back("next " + std::to_string(loop.frameCount()));
  };
  rig.routines.start(&rig, body(rig.loop, trace));
  rig.frames(4, 0.1);
  // "start 0" appears before a frame has run, because start enters the body at once. Within a
  // frame the order is default updaters, next-frame waits, late updaters, then end-of-frame waits.
  const std::vector<std::string> expected = {
      "start 0",  "update 1", "next 1",   "late 1", "end 1",    "update 2",
      "late 2",   "end 2",    "update 3", "next 3", "late 3",   "update 4", "late 4"};
  EXPECT_EQ(trace, expected);
}

TEST(FrameRoutine, AConditionWaitResumesInTheFirstFrameItHolds) {
  Rig rig;
  bool open = false;
  std::vector<std::uint64_t> resumed;
  auto body = [](MainLoop& loop, bool& flag, std::vector<std::uint64_t>& out) -> Routine {
    co_await wait::until([] { return true; });  // already true: no wait
    out.push_back(loop.frameCount());
    co_await wait::until([&flag] { return flag; });
    out.push_back(loop.frameCount());
  };
  rig.routines.start(nullptr, body(rig.loop, open, resumed));
  EXPECT_EQ(resumed, (std::vector<std::uint64_t>{0}));
  rig.frames(2, 0.1);
  // Set between frames 2 and 3, so the condition is first seen to hold in frame 3.
  open = true;
  rig.frames(2, 0.1);
  EXPECT_EQ(resumed, (std::vector<std::uint64_t>{0, 3}));
}

// Sets a flag when the routine's frame is destroyed.
struct Guard {
  bool& destroyed;
  ~Guard() { destroyed = true; }
};

Routine tickForever(int& ticks, bool& destroyed) {
  // Lives in the coroutine's frame. The loop below has no exit, so the flag is set only when that
  // frame is destroyed from outside.
  Guard guard{destroyed};
  for (;;) {
    co_await wait::nextFrame();
    ++ticks;
  }
}

TEST(FrameRoutine, RoutinesStoppedByOwnerOrIdNeverResume) {
  Rig rig;
  int ownerA = 0, ownerB = 0;
  int ticksA1 = 0, ticksA2 = 0, ticksB = 0, ticksC = 0;
  bool goneA1 = false, goneA2 = false, goneB = false, goneC = false;
  rig.routines.start(&ownerA, tickForever(ticksA1, goneA1));
  rig.routines.start(&ownerA, tickForever(ticksA2, goneA2));
  rig.routines.start(&ownerB, tickForever(ticksB, goneB));
  const auto c = rig.routines.start(&ownerB, tickForever(ticksC, goneC));
  rig.frames(2, 0.1);
  EXPECT_EQ(rig.routines.stopAll(&ownerA), 2u);
  // The flags are already set here: stopping suspended routines from outside destroys their frames
  // immediately, without waiting for another frame.
  EXPECT_TRUE(goneA1 && goneA2);
  EXPECT_TRUE(rig.routines.stop(c));
  EXPECT_FALSE(rig.routines.stop(c));
  EXPECT_TRUE(goneC);
  EXPECT_FALSE(rig.routines.isRunning(c));
  rig.frames(3, 0.1);
  EXPECT_EQ(ticksA1, 2);
  EXPECT_EQ(ticksA2, 2);
  EXPECT_EQ(ticksC, 2);
  // Two frames before the stops and three after; stopping by id spared the other routine of the
  // same owner.
  EXPECT_EQ(ticksB, 5);
  EXPECT_FALSE(goneB);
  EXPECT_EQ(rig.routines.count(&ownerB), 1u);
  EXPECT_EQ(rig.routines.count(&ownerA), 0u);
}

TEST(FrameRoutine, StoppingFromInsideARoutine) {
  Rig rig;
  int owner = 0;
  int ticks = 0;
  bool gone = false;
  bool afterStop = false;
  // One routine stops every routine of its owner, itself included: it ends at its next wait.
  auto stopper = [](RoutineScheduler& s, const void* who, bool& after) -> Routine {
    co_await wait::nextFrame();
    // The stopper is executing at this moment, so its own frame can't be destroyed under it.
    // Control returns from stopAll and runs on to the following wait.
    s.stopAll(who);
    co_await wait::nextFrame();
    after = true;
  };
  rig.routines.start(&owner, tickForever(ticks, gone));
  rig.routines.start(&owner, stopper(rig.routines, &owner, afterStop));
  rig.frames(3, 0.1);
  EXPECT_FALSE(afterStop);
  EXPECT_TRUE(gone);
  EXPECT_EQ(ticks, 1);  // ticked in frame 1 before the stopper ran
  EXPECT_EQ(rig.routines.count(), 0u);
}

TEST(FrameRoutine, ARoutineThatThrowsIsLoggedAndEnded) {
  Rig rig;
  coretest::QuietLog log;
  int ticks = 0;
  bool gone = false;
  auto failLater = [](int& reached) -> Routine {
    co_await wait::nextFrame();
    reached = 1;
    throw std::runtime_error("routine broke");
  };
  auto failAtOnce = []() -> Routine {
    throw std::runtime_error("broke at start");
    // Never reached, but its presence makes the lambda a coroutine. Without it the exception would
    // leave the call to failAtOnce itself, before the scheduler had a routine to handle.
    co_return;
  };
  auto failInCondition = []() -> Routine {
    co_await wait::nextFrame();
    // The exception comes from the predicate, not from the routine's body, and must end the
    // routine in the same way.
    co_await wait::until([]() -> bool { throw std::logic_error("condition broke"); });
  };
  int reached = 0;
  const auto later = rig.routines.start(nullptr, failLater(reached));
  // An id is returned even though the routine has ended by then, so isRunning can be asked about
  // it.
  const auto atOnce = rig.routines.start(nullptr, failAtOnce());
  const auto condition = rig.routines.start(nullptr, failInCondition());
  rig.routines.start(nullptr, tickForever(ticks, gone));
  EXPECT_FALSE(rig.routines.isRunning(atOnce));
  rig.frames(3, 0.1);
  EXPECT_EQ(reached, 1);
  EXPECT_FALSE(rig.routines.isRunning(later));
  EXPECT_FALSE(rig.routines.isRunning(condition));
  EXPECT_EQ(ticks, 3);  // the loop and the other routine go on
  EXPECT_TRUE(log.contains("routine broke"));
  EXPECT_TRUE(log.contains("broke at start"));
  EXPECT_TRUE(log.contains("condition broke"));
  EXPECT_EQ(log.count(platform::log::Level::Error), 3);
}

TEST(FrameRoutine, RoutinesStartedByRoutinesRunFromTheirStart) {
  Rig rig;
  std::vector<std::string> trace;
  auto child = [](MainLoop& loop, std::vector<std::string>& out) -> Routine {
    out.push_back("child " + std::to_string(loop.frameCount()));
    co_await wait::nextFrame();
    out.push_back("child " + std::to_string(loop.frameCount()));
  };
  // The reference to child is held by the lambda object, not by the coroutine's frame. Both
  // lambdas are locals of the test and outlive the frames run below.
  auto parent = [&child](RoutineScheduler& s, MainLoop& loop,
                         std::vector<std::string>& out) -> Routine {
    co_await wait::nextFrame();
    const auto id = s.start(nullptr, child(loop, out));
    co_await wait::until([&s, id] { return !s.isRunning(id); });
    out.push_back("parent " + std::to_string(loop.frameCount()));
  };
  rig.routines.start(nullptr, parent(rig.routines, rig.loop, trace));
  rig.frames(4, 0.1);
  // The child starts in frame 1 and ends in frame 2. The parent, started earlier, is checked
  // before it in frame 2 and still finds it running, so it continues in frame 3.
  EXPECT_EQ(trace, (std::vector<std::string>{"child 1", "child 2", "parent 3"}));
}

TEST(FrameRoutine, TheSchedulerDestroysWhatIsLeft) {
  // The flag and counter are declared outside the inner scope because the routine's guard writes
  // to the flag while the rig is being destroyed.
  bool gone = false;
  int ticks = 0;
  {
    Rig rig;
    rig.routines.start(nullptr, tickForever(ticks, gone));
    rig.frames(1, 0.1);
  }
  EXPECT_TRUE(gone);
  // A routine that is never started is destroyed with its object.
  bool neverStarted = false;
  { Routine r = tickForever(ticks, neverStarted); }
  EXPECT_FALSE(neverStarted);  // its body never ran, so the guard never existed
}

}  // namespace
