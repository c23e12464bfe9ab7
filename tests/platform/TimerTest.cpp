/*
 * Drives one-shot timers, repeating timers and countdowns through a main loop on a hand-moved
 * clock, so the frame in which a callback must run can be calculated exactly. The tests never ask
 * the timer service to fire; advancing the clock and running a frame is what makes callbacks run.
 * They check game time against real time, cancelling by handle, by owner and from inside
 * callbacks, and how refused timers and throwing callbacks are handled. Ids, counts and recorded
 * calls show which timers are still alive.
 */
#include "platform/core/Timers.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/CoreTestSupport.h"
#include "platform/core/Clock.h"
#include "platform/core/MainLoop.h"

namespace {

using platform::MainLoop;
using platform::ManualClock;
using platform::TimeKind;
using platform::TimerService;

// The order of the members matters: the loop is built on the clock and the timers on the loop, and
// they are destroyed in reverse.
struct Rig {
  ManualClock clock;
  MainLoop loop{clock};
  TimerService timers{loop};
  void frames(int n, double step) {
    for (int i = 0; i < n; ++i) {
      // The clock moves before the frame runs, so frame n sees n * step seconds and the first
      // frame is already one step in.
      clock.advanceSeconds(step);
      loop.runFrame();
    }
  }
};

TEST(Timers, FireOnceOrRepeatedlyInGameOrRealTime) {
  struct Case {
    const char* name;
    bool repeating;
    TimeKind kind;
    double timeScale;
    std::vector<std::uint64_t> fireFrames;  // frames of 0.4 s, 10 frames
  };
  // One second is first reached in frame 3 (1.2 s). The repeats are due at 1, 2, 3 and 4 s and
  // fall in the frames at 1.2, 2.0, 3.2 and 4.0. Double speed passes one second at 1.6 in frame 2;
  // half speed adds 0.2 per frame and reaches it in frame 5. A beat that falls exactly on a
  // frame's time fires in that frame.
  const Case cases[] = {
      {"once, game time", false, TimeKind::Game, 1.0, {3}},
      {"once, real time", false, TimeKind::Real, 1.0, {3}},
      {"once, game time stopped", false, TimeKind::Game, 0.0, {}},
      {"once, real time while game time is stopped", false, TimeKind::Real, 0.0, {3}},
      {"once, game time at double speed", false, TimeKind::Game, 2.0, {2}},
      {"repeating, game time", true, TimeKind::Game, 1.0, {3, 5, 8, 10}},
      {"repeating, game time stopped", true, TimeKind::Game, 0.0, {}},
      {"repeating, real time while game time is stopped", true, TimeKind::Real, 0.0,
       {3, 5, 8, 10}},
      {"repeating, game time at half speed", true, TimeKind::Game, 0.5, {5, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    ASSERT_TRUE(rig.loop.setTimeScale(c.timeScale));
    std::vector<std::uint64_t> fired;
    auto record = [&] { fired.push_back(rig.loop.frameCount()); };
    const auto id = c.repeating ? rig.timers.repeat(nullptr, 1.0, c.kind, record)
                                : rig.timers.once(nullptr, 1.0, c.kind, record);
    ASSERT_NE(id, 0u);
    rig.frames(10, 0.4);
    EXPECT_EQ(fired, c.fireFrames);
    // A one-shot gives up its id when it fires, so it is still active only if game time stood
    // still.
    EXPECT_EQ(rig.timers.isActive(id), c.repeating || c.fireFrames.empty());
  }
}

TEST(Timers, ARepeatingTimerKeepsItsBeatAfterALongFrame) {
  Rig rig;
  std::vector<double> fired;
  rig.timers.repeat(nullptr, 1.0, TimeKind::Game, [&] { fired.push_back(rig.loop.time()); });
  rig.frames(1, 3.5);  // spans three beats: one call, next beat at 4
  rig.frames(2, 0.5);
  // Beats stay on multiples of the interval instead of restarting from the late call, which would
  // put the next one at 4.5. Beats missed within a frame are merged, not made up.
  EXPECT_EQ(fired, (std::vector<double>{3.5, 4.0}));
}

TEST(Timers, AZeroDelayFiresInTheNextFrameNotTheOneItWasSetIn) {
  Rig rig;
  int fired = 0;
  std::uint64_t firedIn = 0;
  rig.loop.addUpdater(0, [&](const platform::FrameTime& f) {
    // The timer is set while frame 1 is running, which is the case where firing at once would be
    // possible. The third frame shows that it does not fire again.
    if (f.frameCount == 1) {
      rig.timers.once(nullptr, 0.0, TimeKind::Game, [&] {
        ++fired;
        firedIn = rig.loop.frameCount();
      });
    }
  });
  rig.frames(3, 0.1);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(firedIn, 2u);
}

TEST(Timers, CancelByHandleByOwnerAndFromACallback) {
  Rig rig;
  int ownerA = 0, ownerB = 0;
  int a = 0, b = 0, self = 0, other = 0;
  // An owner is only an address used as a key, so two plain ints serve. cancelAll must find both
  // of this owner's timers although one runs on game time and the other on real time.
  rig.timers.repeat(&ownerA, 0.5, TimeKind::Game, [&] { ++a; });
  rig.timers.repeat(&ownerA, 0.5, TimeKind::Real, [&] { ++a; });
  const auto kept = rig.timers.repeat(&ownerB, 0.5, TimeKind::Game, [&] { ++b; });
  platform::TimerId selfId = 0;
  // The callback needs its own id, which exists only after repeat returns, so the variable is
  // declared first and captured by reference. Cancelling a timer from within its own call is
  // allowed.
  selfId = rig.timers.repeat(&ownerB, 0.5, TimeKind::Game, [&] {
    ++self;
    rig.timers.cancel(selfId);
  });
  // Both are due in the first frame; the earlier one cancels the later one.
  platform::TimerId victim = 0;
  rig.timers.once(nullptr, 0.25, TimeKind::Game, [&] { rig.timers.cancel(victim); });
  victim = rig.timers.once(&ownerB, 0.5, TimeKind::Game, [&] { ++other; });

  EXPECT_EQ(rig.timers.cancelAll(&ownerA), 2u);
  rig.frames(4, 0.5);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 4);
  EXPECT_EQ(self, 1);
  EXPECT_EQ(other, 0);
  EXPECT_TRUE(rig.timers.cancel(kept));
  // An id that has been cancelled is no longer known, so a second cancel reports false.
  EXPECT_FALSE(rig.timers.cancel(kept));
  EXPECT_EQ(rig.timers.count(), 0u);
}

TEST(Timers, BadTimersAreRefusedAndThrowingCallbacksCancelled) {
  Rig rig;
  coretest::QuietLog log;
  // A repeat needs an interval above zero, whereas a one-shot accepts a delay of zero. A refused
  // timer gets id 0, which is why 0 can stand for no timer.
  EXPECT_EQ(rig.timers.repeat(nullptr, 0.0, TimeKind::Game, [] {}), 0u);
  EXPECT_EQ(rig.timers.repeat(nullptr, -1.0, TimeKind::Real, [] {}), 0u);
  EXPECT_EQ(rig.timers.once(nullptr, 1.0, TimeKind::Game, nullptr), 0u);
  int calls = 0, others = 0;
  const auto broken = rig.timers.repeat(nullptr, 0.5, TimeKind::Game, [&] {
    ++calls;
    throw std::runtime_error("timer broke");
  });
  rig.timers.repeat(nullptr, 0.5, TimeKind::Game, [&] { ++others; });
  rig.frames(3, 0.5);
  EXPECT_EQ(calls, 1);
  // The exception ends only the timer that threw; the other one due in the same frame still runs,
  // in this and the later frames.
  EXPECT_EQ(others, 3);
  EXPECT_FALSE(rig.timers.isActive(broken));
  EXPECT_TRUE(log.contains("timer broke"));
  // Three refusals and one thrown exception, each logged once.
  EXPECT_EQ(log.count(platform::log::Level::Error), 4);
}

// A countdown tells every frame how far it has gone, fractions included, ends with the whole
// duration and its completion in the same frame, and is quiet afterwards; a sleeping program is
// woken at each whole second of it.
TEST(Timers, ACountdownTellsEveryFrameUntilItsEnd) {
  Rig rig;
  std::vector<double> told;
  std::vector<std::uint64_t> done;
  const auto id = rig.timers.countdown(nullptr, 1.0, TimeKind::Real, [&](double e) { told.push_back(e); },
                                       [&] { done.push_back(rig.loop.frameCount()); });
  ASSERT_NE(id, 0u);
  EXPECT_NEAR(*rig.timers.secondsToNext(), 1.0, 1e-9);
  rig.frames(1, 0.3);
  EXPECT_NEAR(*rig.timers.secondsToNext(), 0.7, 1e-9);
  // These frames end at 0.6, 0.9, 1.2 and 1.5 s. The third passes the end, so it reports 1.0 and
  // completes as frame 4; the last one reports nothing.
  rig.frames(4, 0.3);
  ASSERT_EQ(told.size(), 4u) << "nothing after its end";
  EXPECT_NEAR(told[0], 0.3, 1e-9);
  EXPECT_NEAR(told[1], 0.6, 1e-9);
  EXPECT_NEAR(told[2], 0.9, 1e-9);
  EXPECT_DOUBLE_EQ(told[3], 1.0) << "never beyond the duration";
  EXPECT_EQ(done, (std::vector<std::uint64_t>{4}));
  EXPECT_FALSE(rig.timers.isActive(id));
  EXPECT_FALSE(rig.timers.secondsToNext().has_value());

  // A longer one wakes a sleeper at its whole seconds; game time stands still with the scale.
  Rig game;
  std::vector<double> gameTold;
  ASSERT_TRUE(game.loop.setTimeScale(0.0));
  game.timers.countdown(nullptr, 2.5, TimeKind::Real, [&](double e) { gameTold.push_back(e); }, nullptr);
  // The minus sign marks the values of the game-time countdown in the shared list. It stands still
  // at zero but is told so in each frame, and -0.0 compares equal to 0.0. Neither countdown has a
  // completion callback, which is allowed.
  game.timers.countdown(nullptr, 2.5, TimeKind::Game, [&](double e) { gameTold.push_back(-e); }, nullptr);
  game.frames(1, 1.25);
  // At 1.25 s the next whole second is 2, so 0.75 remains; at 2.25 s the end at 2.5 comes before
  // 3, so 0.25 remains. The stopped countdown does not shorten the wait.
  EXPECT_NEAR(*game.timers.secondsToNext(), 0.75, 1e-9) << "the real one's next whole second";
  game.frames(1, 1.0);
  EXPECT_NEAR(*game.timers.secondsToNext(), 0.25, 1e-9) << "its end, before the next whole second";
  EXPECT_EQ(gameTold, (std::vector<double>{1.25, -0.0, 2.25, -0.0}));
}

TEST(Timers, ACountdownCancelledOrBrokenStopsAndBadOnesAreRefused) {
  Rig rig;
  coretest::QuietLog log;
  EXPECT_EQ(rig.timers.countdown(nullptr, -1.0, TimeKind::Real, [](double) {}, [] {}), 0u);
  EXPECT_EQ(rig.timers.countdown(nullptr, 1.0, TimeKind::Real, nullptr, [] {}), 0u);
  int frames = 0, done = 0, broken = 0;
  platform::TimerId self = 0;
  // The first frame is 0.5 s long, so this call is also the last one. Cancelling here must still
  // hold back the completion that would follow in the same frame.
  self = rig.timers.countdown(nullptr, 0.5, TimeKind::Real, [&](double) {
    ++frames;
    rig.timers.cancel(self);
  }, [&] { ++done; });
  rig.timers.countdown(nullptr, 5.0, TimeKind::Real, [&](double) {
    ++broken;
    throw std::runtime_error("countdown broke");
  }, [&] { ++done; });
  // A duration of zero is valid, unlike a negative one: it reports 0.0 once and completes. The
  // three countdowns share the done counter, so its final value of 1 shows that the cancelled and
  // the throwing one never completed.
  const auto zero = rig.timers.countdown(&rig, 0.0, TimeKind::Game, [&](double e) { EXPECT_EQ(e, 0.0); }, [&] { ++done; });
  rig.frames(3, 0.5);
  EXPECT_EQ(frames, 1) << "cancelled in its last frame: no completion";
  EXPECT_EQ(broken, 1);
  EXPECT_EQ(done, 1) << "only the zero-length one completes, in the next frame";
  EXPECT_FALSE(rig.timers.isActive(zero));
  EXPECT_EQ(rig.timers.count(), 0u);
  EXPECT_TRUE(log.contains("countdown broke"));
}

}  // namespace
