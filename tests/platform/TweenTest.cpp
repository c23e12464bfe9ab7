/*
 * Drives the tween library by hand: each test builds tweens on a manager attached to a main loop
 * whose clock moves only when told to, then checks values and callbacks frame by frame. Getters
 * and setters bind tweens to local variables, while the scene tests bind them to a placed object's
 * transform or graphic. Time passes only through step, so results depend on the chosen frame
 * lengths and not on the machine. The ease, punch and shake formulas are also called directly,
 * without a loop.
 */
#include "WidgetTestSupport.h"

#include "platform/tween/Punch.h"
#include "platform/tween/SceneTweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace widgettest;
using tween::Ease;
using tween::LoopType;

namespace {

// A manual clock and loop with only the tween manager.
struct Clocked {
  // Declaration order matters: the loop is built from the clock, and the manager is attached once
  // both exist. Destruction runs the other way, so the manager goes first.
  ManualClock clock;
  MainLoop loop{clock};
  tween::TweenManager tweens;
  Clocked() { tweens.attach(loop); }
  void step(double seconds = 0.1) {
    // The clock must move before the frame runs, otherwise the frame would see no time pass.
    clock.advanceSeconds(seconds);
    loop.runFrame();
  }
};

}  // namespace

TEST(Tween, ReachesItsEndValueExactlyOnTheFrameItsDurationEnds) {
  Clocked c;
  float value = 0.1F;
  int completes = 0;
  auto t = c.tweens.to<float>([&] { return value; }, [&](const float& v) { value = v; }, 0.3F, 1.0);
  t->setEase(Ease::InOutCubic).onComplete([&] { ++completes; });
  for (int i = 0; i < 9; ++i) {
    c.step(0.1);
    EXPECT_NE(value, 0.3F) << "frame " << i;
  }
  c.step(0.1);  // ten frames of 0.1 s add up to 1 s only within rounding
  // Exact equality on purpose: the last frame has to land on the end value itself, neither a
  // rounding error short of it nor one frame late.
  EXPECT_EQ(value, 0.3F);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t->isActive()) << "killed once complete";
  c.step(0.1);
  EXPECT_EQ(completes, 1);
}

TEST(Tween, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Walks the enumerators by number, so an ease is covered only if its value lies between Linear
  // and InOutBounce.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    SCOPED_TRACE(e);
    EXPECT_EQ(tween::evaluate(static_cast<Ease>(e), 0.0), 0.0);
    EXPECT_EQ(tween::evaluate(static_cast<Ease>(e), 1.0), 1.0);
  }
  // 1 - (1 - 0.5)^3 = 0.875.
  EXPECT_NEAR(tween::evaluate(Ease::OutCubic, 0.5), 0.875, 1e-12);
  EXPECT_GT(tween::evaluate(Ease::OutBack, 0.7), 1.0) << "back overshoots";
  EXPECT_EQ(tween::easeFromName("InOutBack"), Ease::InOutBack);
  EXPECT_FALSE(tween::easeFromName("Sideways").has_value());
}

TEST(Tween, DelaysAndLoops) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    std::vector<float> expected;  // after each 0.5 s frame
  };
  // The 0.5 s delay uses up the first frame, so each case begins with 0; every loop then takes two
  // frames. At a loop boundary Restart already shows the new loop's start (0, not 10), whereas
  // Yoyo shows the turning point 10. A finite tween then holds its last value: 10 for Restart, 0
  // after Yoyo has come back.
  const Case cases[] = {
      {"restart", 2, LoopType::Restart, {0, 5, 0, 5, 10, 10}},
      {"yoyo", 2, LoopType::Yoyo, {0, 5, 10, 5, 0, 0}},
      {"yoyo for ever", -1, LoopType::Yoyo, {0, 5, 10, 5, 0, 5}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Clocked c;
    float value = 0;
    int steps = 0;
    auto t = c.tweens.to<float>([&] { return value; }, [&](const float& v) { value = v; }, 10.0F, 1.0);
    t->setEase(Ease::Linear).setDelay(0.5).setLoops(k.loops, k.type).onStepComplete([&] { ++steps; });
    std::vector<float> seen;
    for (std::size_t i = 0; i < k.expected.size(); ++i) {
      c.step(0.5);
      seen.push_back(value);
    }
    EXPECT_EQ(seen, k.expected);
    // Six frames are 3 s, less 0.5 s of delay: 2.5 s of play. The endless case has therefore also
    // finished exactly two loops and is halfway through its third.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(t->isActive(), k.loops < 0);
  }
}

TEST(Tween, KillCompleteAndPerTargetControl) {
  Clocked c;
  Screen s;
  SceneObject& box = place(s.root(), "box", {0, 0, 100, 100});
  auto a = tween::anchorPosTo(c.tweens, box, {100, 0}, 1.0);
  a->setEase(Ease::Linear);
  c.step(0.5);
  EXPECT_FLOAT_EQ(box.rect().anchoredPosition.x, 50.0F);
  bool completed = false;
  a->onComplete([&] { completed = true; });
  a->kill();
  c.step(0.5);
  EXPECT_FLOAT_EQ(box.rect().anchoredPosition.x, 50.0F) << "a kill leaves the value where it is";
  EXPECT_FALSE(completed);

  auto b = tween::anchorPosTo(c.tweens, box, {0, 0}, 1.0);
  b->onComplete([&] { completed = true; });
  auto scale = tween::scaleTo(c.tweens, box, 2.0F, 1.0);
  auto* swatch = box.getComponent<scene::Graphic>();
  auto fade = tween::alphaTo(c.tweens, *swatch, 0.0F, 1.0);
  c.step(0.1);
  // The count is two because the first position tween was killed earlier and the fade targets the
  // graphic, not the transform. Passing true moves both tweens to their end values and fires their
  // completion callbacks.
  EXPECT_EQ(c.tweens.kill(&box.rect(), true), 2U) << "position and scale belong to the transform";
  EXPECT_TRUE(completed) << "killed with completion";
  EXPECT_FLOAT_EQ(box.rect().anchoredPosition.x, 0.0F);
  EXPECT_FLOAT_EQ(box.rect().localScale.x, 2.0F);
  EXPECT_TRUE(fade->isActive());
  EXPECT_TRUE(c.tweens.isTweening(swatch));
  fade->complete();
  EXPECT_FLOAT_EQ(swatch->color.a, 0.0F);
  EXPECT_FALSE(fade->isActive());

  // A paused tween waits; restart goes back to the start value.
  auto p = tween::anchorPosXTo(c.tweens, box, 40.0F, 1.0);
  // Without this the tween would be killed on completion, and the restart below would have nothing
  // to replay.
  p->setEase(Ease::Linear).setAutoKill(false);
  p->pause();
  c.step(0.5);
  EXPECT_FLOAT_EQ(box.rect().anchoredPosition.x, 0.0F);
  p->play();
  c.step(1.0);
  EXPECT_FLOAT_EQ(box.rect().anchoredPosition.x, 40.0F);
  EXPECT_TRUE(p->isActive()) << "auto-kill is off";
  p->restart();
  c.step(0.25);
  // A quarter of the way from the original start: 0 + 0.25 * 40 = 10. Had restart read the current
  // position as its new start, x would have stayed at 40.
  EXPECT_FLOAT_EQ(box.rect().anchoredPosition.x, 10.0F);
}

TEST(Tween, APunchKnocksSwingsBackAndRestsWhereItStarted) {
  // One swing back with full elasticity: up to three quarters of the knock at a quarter of the
  // way, down a quarter of it at three quarters, nothing at either end.
  const struct {
    double progress;
    float y;
  } cases[] = {{0.0, 0.0F}, {0.25, 15.0F}, {0.5, 0.0F}, {0.75, -5.0F}, {1.0, 0.0F}};
  for (const auto& c : cases)
    EXPECT_NEAR(tween::punchOffset({0, 20}, c.progress, 1, 1.0F).y, c.y, 1e-4) << c.progress;
  // Elasticity scales the swing back: 20 * 0.25 * 0.5 = 2.5 below rest, against 5 at full
  // elasticity.
  EXPECT_NEAR(tween::punchOffset({0, 20}, 0.75, 1, 0.5F).y, -2.5F, 1e-4) << "half elasticity";
  // With no swing back the offset matches half a sine wave under the same linear fade: 20 *
  // sin(45°) * 0.75, about 10.6. It stays on the side of the knock, as the next check shows at
  // three quarters.
  EXPECT_NEAR(tween::punchOffset({0, 20}, 0.25, 0, 1.0F).y, 10.0F * std::sqrt(2.0F) * 0.75F, 1e-3) << "no swing back";
  EXPECT_GE(tween::punchOffset({0, 20}, 0.75, 0, 1.0F).y, 0.0F);

  Clocked c;
  auto s = std::make_unique<Screen>();
  SceneObject& button = place(s->root(), "button", {10, 30, 50, 50});
  const Vec2 rest = button.rect().anchoredPosition;
  auto punch = tween::punchAnchorPos(c.tweens, button, {0, 20}, 0.5, 1, 1.0F);
  // 0.125 s of 0.5 s is progress 0.25, the top of the knock; the next step reaches 0.375 s,
  // progress 0.75, the bottom of the swing back.
  c.step(0.125);
  EXPECT_GT(button.rect().anchoredPosition.y, rest.y);
  EXPECT_EQ(button.rect().anchoredPosition.x, rest.x);
  c.step(0.25);
  EXPECT_LT(button.rect().anchoredPosition.y, rest.y);
  punch->complete();
  EXPECT_EQ(button.rect().anchoredPosition, rest) << "completed early, it rests where it started";
}

TEST(Tween, ARotationShakeSwingsBothWaysWithinItsStrengthAndRestsAtTheEnd) {
  // Ten swings in a second, fading out: never beyond the strength, both sides, still at the ends.
  float most = 0.0F, least = 0.0F;
  for (int i = 0; i <= 1000; ++i) {
    const float angle = tween::shakeAngle(15.0F, i / 1000.0, 1.0, 10, 90.0F, true);
    most = std::max(most, angle);
    least = std::min(least, angle);
    // The limit shrinks linearly with time, for instance to 7.5 degrees at the halfway sample; the
    // small extra term absorbs float rounding.
    EXPECT_LE(std::abs(angle), 15.0F * (1.0F - i / 1000.0F) + 1e-4F) << i;
  }
  EXPECT_GT(most, 6.0F);
  EXPECT_LT(least, -6.0F);
  EXPECT_EQ(tween::shakeAngle(15.0F, 0.0, 1.0, 10, 90.0F, true), 0.0F);
  EXPECT_NEAR(tween::shakeAngle(15.0F, 1.0, 1.0, 10, 90.0F, true), 0.0F, 1e-5F);
  EXPECT_EQ(tween::shakeAngle(15.0F, 0.37, 1.0, 10, 90.0F, true), tween::shakeAngle(15.0F, 0.37, 1.0, 10, 90.0F, true))
      << "every run shakes alike";

  Clocked c;
  auto s = std::make_unique<Screen>();
  SceneObject& badge = place(s->root(), "badge", {10, 30, 50, 50});
  // A start angle other than 0 tells returning to the starting rotation apart from resetting it to
  // zero.
  badge.rect().localRotation = 5.0F;
  // The returned handle is dropped, and the tween must still run: its life may not depend on the
  // caller holding it.
  tween::shakeRotation(c.tweens, badge, 15.0F, 1.0, 10, 90.0F, true);
  c.step(0.05);
  EXPECT_NE(badge.rect().localRotation, 5.0F);
  c.step(1.0);
  EXPECT_NEAR(badge.rect().localRotation, 5.0F, 1e-4F) << "it rests where it stood";
}

TEST(Tween, ATweenOfADestroyedObjectWritesNothingMore) {
  Clocked c;
  auto s = std::make_unique<Screen>();
  SceneObject& box = place(s->root(), "box", {0, 0, 100, 100});
  auto alone = tween::sizeTo(c.tweens, box, {300, 300}, 1.0);
  auto nested = tween::anchorPosYTo(c.tweens, box, 50.0F, 1.0);
  float other = 0;
  auto seq = c.tweens.sequence();
  // The joined tween starts together with the nested one and touches only a local float, so it can
  // outlive the box and show that the sequence keeps running.
  seq->append(nested).join(c.tweens.to<float>([&] { return other; }, [&](const float& v) { other = v; }, 1.0F, 1.0));
  c.step(0.2);
  box.destroy();
  // Checked before another frame runs: destroying the object ends its tweens at once.
  EXPECT_FALSE(alone->isActive());
  c.step(0.2);  // must not touch the freed object (the sanitizers watch this)
  EXPECT_TRUE(seq->isActive()) << "the sequence goes on with its other tweens";
  EXPECT_GT(other, 0.0F);
  s.reset();
  c.step(1.0);
  EXPECT_FLOAT_EQ(other, 1.0F);
}

TEST(Sequence, OrdersTweensIntervalsAndCallbacksOnItsTimeline) {
  Clocked c;
  std::vector<std::string> order;
  float a = 0, b = 0;
  auto ta = c.tweens.to<float>([&] { return a; }, [&](const float& v) { a = v; }, 1.0F, 0.2);
  ta->onComplete([&] { order.push_back("a done"); });
  auto tb = c.tweens.to<float>([&] { return b; }, [&](const float& v) { b = v; }, 1.0F, 0.3);
  tb->onComplete([&] { order.push_back("b done"); });
  auto s = c.tweens.sequence();
  // The resulting timeline: start at 0, a from 0 to 0.2, "after a" at 0.2, b from 0.2 to 0.5, a
  // pause until 1.0, then "end". The inserted callback takes an absolute time and does not shift
  // what is appended after it.
  s->appendCallback([&] { order.push_back("start"); })
      .append(ta)
      .appendCallback([&] { order.push_back("after a"); })
      .append(tb)
      .insertCallback(0.1, [&] { order.push_back("at 0.1"); })
      .appendInterval(0.5)
      .appendCallback([&] { order.push_back("end"); });
  s->onComplete([&] { order.push_back("sequence done"); });
  EXPECT_DOUBLE_EQ(s->duration(), 1.0);
  c.step(0.15);
  EXPECT_EQ(order, (std::vector<std::string>{"start", "at 0.1"}));
  EXPECT_EQ(b, 0.0F) << "b starts after a";
  c.step(2.0);  // one long frame passes everything, still in timeline order
  // Where moments coincide, the tween that ends comes first: "a done" precedes "after a" at 0.2 s,
  // and the sequence's own completion follows its last callback.
  EXPECT_EQ(order, (std::vector<std::string>{"start", "at 0.1", "a done", "after a", "b done", "end", "sequence done"}));
  EXPECT_EQ(a, 1.0F);
  EXPECT_EQ(b, 1.0F);
}

TEST(Sequence, JoinRunsTogetherAndRestartLoopsReplayFromTheStart) {
  Clocked c;
  float x = 0, y = 0;
  int calls = 0;
  auto s = c.tweens.sequence();
  // Both tweens start at 0, and the callback is appended after the longer one, at 1.0 s. One loop
  // thus lasts 1 s, with y resting at 20 for its second half.
  s->append(c.tweens.to<float>([&] { return x; }, [&](const float& v) { x = v; }, 10.0F, 1.0))
      .join(c.tweens.to<float>([&] { return y; }, [&](const float& v) { y = v; }, 20.0F, 0.5))
      .appendCallback([&] { ++calls; });
  s->setLoops(2, LoopType::Restart);
  c.step(0.5);
  EXPECT_EQ(y, 20.0F);
  EXPECT_GT(x, 0.0F);
  c.step(0.4);
  EXPECT_GT(x, 9.0F);
  // Lands exactly on the loop boundary: this single frame fires the callback and rewinds x to 0.
  c.step(0.1);
  EXPECT_EQ(calls, 1) << "the first loop ran to its end";
  EXPECT_EQ(x, 0.0F) << "the second loop starts again from the start values";
  c.step(0.25);
  EXPECT_GT(x, 0.0F);
  c.step(0.75);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(s->isActive());
}

TEST(Tween, IgnoresTheTimeScaleWhenAsked) {
  Clocked c;
  c.loop.setTimeScale(0.0);
  float scaled = 0, real = 0;
  auto t1 = c.tweens.to<float>([&] { return scaled; }, [&](const float& v) { scaled = v; }, 1.0F, 1.0);
  auto t2 = c.tweens.to<float>([&] { return real; }, [&](const float& v) { real = v; }, 1.0F, 1.0);
  t2->setIgnoreTimeScale(true);
  c.step(0.5);
  c.step(0.5);
  EXPECT_EQ(scaled, 0.0F);
  EXPECT_EQ(real, 1.0F);
  c.loop.setTimeScale(2.0);
  // Two frames of 0.25 s at scale 2 give the scaled tween its full 1 s; until now it had received
  // no time at all.
  c.step(0.25);
  c.step(0.25);
  EXPECT_EQ(scaled, 1.0F) << "twice as fast";
}

TEST(Tween, CallbacksMayKillAndCreateTweens) {
  Clocked c;
  float v = 0;
  tween::TweenPtr second;
  auto first = c.tweens.to<float>([&] { return v; }, [&](const float& x) { v = x; }, 1.0F, 1.0);
  first->onUpdate([&] {
    // The guard keeps later updates from creating a second replacement. Both the creation and the
    // kill happen while the manager is updating this very tween, so the update must tolerate its
    // tweens changing midway.
    if (!second) {
      second = c.tweens.to<float>([&] { return v; }, [&](const float& x) { v = x; }, -1.0F, 0.5);
      first->kill();
    }
  });
  c.step(0.1);
  const float afterFirst = v;
  EXPECT_FALSE(first->isActive());
  c.step(0.5);
  EXPECT_EQ(v, -1.0F);
  EXPECT_NE(afterFirst, -1.0F);
  // The first was killed by hand, the second by its own completion, so neither may linger in the
  // manager.
  EXPECT_EQ(c.tweens.activeCount(), 0U);
}
