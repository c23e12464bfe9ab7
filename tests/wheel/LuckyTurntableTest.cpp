// The wheel's spin: for any frame times it comes to rest exactly where the stop angle puts the
// prize under the pointer, after at least the minimum time at top speed, and reports the end once.
#include "activities/LuckyTurntable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using Quorvel::LuckyTurntable;

double Normalized(double a) {
  double r = std::fmod(a, 360.0);
  return r < 0 ? r + 360.0 : r;
}

// How far (in degrees, either way) the marker drawn at +angle on the wheel is from the pointer.
double OffPointer(double wheelAngle, double markerAngle) {
  const double at = Normalized(wheelAngle + markerAngle);
  return std::min(at, 360.0 - at);
}

struct SpinResult {
  int finishes = 0;
  double restAngle = 0;
  double secondsToRest = 0;
  double topSpeedBeforeBrake = 0;
};

// Spins with frames drawn by the generator, handing over the stop angle after stopAfter seconds.
SpinResult Spin(float stopAngle, double stopAfter, std::mt19937& random, double minDt, double maxDt) {
  platform::scene::SceneObject wheel("Wheel");
  LuckyTurntable spin;
  spin.node = &wheel;
  SpinResult run;
  spin.SetOnFinishCallback([&] { ++run.finishes; });
  spin.StartSpin();
  std::uniform_real_distribution<double> frame(minDt, maxDt);
  bool stopped = false;
  for (int i = 0; i < 200000 && (spin.CurState != LuckyTurntable::State::None || run.finishes == 0); ++i) {
    const double dt = frame(random);
    if (!stopped && run.secondsToRest >= stopAfter) {
      spin.StopSpin(stopAngle);
      stopped = true;
    }
    if (spin.CurState != LuckyTurntable::State::End) run.topSpeedBeforeBrake = spin.maxSpeedTime;
    spin.Update(static_cast<float>(dt));
    run.secondsToRest += dt;
    if (spin.CurState == LuckyTurntable::State::None) break;
  }
  // Frames after the end change nothing and call nothing.
  const float rest = wheel.rect().localRotation;
  for (int i = 0; i < 10; ++i) spin.Update(0.05F);
  EXPECT_EQ(wheel.rect().localRotation, rest);
  run.restAngle = rest;
  return run;
}

TEST(LuckyTurntable, RestsWithTheStopAngleUnderThePointerForRandomFrameTimes) {
  std::mt19937 random(20261228);
  std::uniform_real_distribution<float> angles(0.0F, 360.0F);
  struct Frames {
    double minDt, maxDt;
  };
  // Smooth, uneven, and slow enough that one step jumps the 15-degree window.
  const Frames frames[] = {{1.0 / 120, 1.0 / 30}, {0.001, 0.09}, {0.04, 0.2}, {0.0, 0.016}};
  for (const Frames& f : frames) {
    for (int i = 0; i < 60; ++i) {
      const float a = angles(random);
      const double stopAfter = std::uniform_real_distribution<double>(0.0, 4.0)(random);
      const SpinResult run = Spin(a, stopAfter, random, f.minDt, f.maxDt);
      SCOPED_TRACE("stop angle " + std::to_string(a) + ", frames " + std::to_string(f.minDt) + "-" + std::to_string(f.maxDt));
      EXPECT_EQ(run.finishes, 1);
      EXPECT_NEAR(Normalized(run.restAngle), Normalized(360.0 - a), 1e-3);
      EXPECT_LT(OffPointer(run.restAngle, a), 1e-3);
      // Braking never began before half a second at top speed (2.5 s to reach it).
      EXPECT_GT(run.topSpeedBeforeBrake, 0.5);
      EXPECT_GT(run.secondsToRest, 3.0);
    }
  }
}

// Steps that divide the turn evenly (15 degrees at 300 degrees a second and 20 frames a second)
// never fall inside the window below the zero position; the wheel still brakes on passing it.
TEST(LuckyTurntable, FrameStepsThatJumpTheWindowEveryTurnStillStop) {
  std::mt19937 random(3);
  for (const double dt : {0.05, 0.1, 0.3, 1.2}) {
    SCOPED_TRACE(dt);
    const SpinResult run = Spin(100.0F, 0.0, random, dt, dt);
    EXPECT_EQ(run.finishes, 1);
    EXPECT_LT(OffPointer(run.restAngle, 100.0), 1e-3);
  }
}

TEST(LuckyTurntable, EdgeStopAngles) {
  std::mt19937 random(7);
  const struct {
    float given;
    double rest;
  } cases[] = {{0.0F, 0.0}, {359.9F, 0.1}, {-90.0F, 270.0}, {720.0F + 45.0F, 315.0}, {180.0F, 180.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    const SpinResult run = Spin(c.given, 1.0, random, 1.0 / 60, 1.0 / 60);
    EXPECT_EQ(run.finishes, 1);
    const double off = std::fabs(Normalized(run.restAngle) - c.rest);
    EXPECT_LT(std::min(off, 360.0 - off), 1e-3) << run.restAngle;
  }
}

TEST(LuckyTurntable, AForcedStopHaltsAtOnceCallsNothingAndStartsAgainFromRest) {
  platform::scene::SceneObject wheel("Wheel");
  LuckyTurntable spin;
  spin.node = &wheel;
  int finishes = 0;
  spin.SetOnFinishCallback([&] { ++finishes; });
  spin.StartSpin();
  for (int i = 0; i < 120; ++i) spin.Update(1.0F / 60);
  spin.StopSpin(90.0F);
  spin.ForceStop();
  const float where = wheel.rect().localRotation;
  for (int i = 0; i < 600; ++i) spin.Update(1.0F / 60);
  EXPECT_EQ(wheel.rect().localRotation, where);
  EXPECT_EQ(finishes, 0);
  EXPECT_EQ(spin.currentSpeed, 0.0F);
  EXPECT_EQ(spin.maxSpeedTime, 0.0F);
  // The next spin starts from rest where the wheel stands and ends normally.
  spin.StartSpin();
  spin.Update(0.1F);
  EXPECT_NEAR(spin.currentSpeed, 12.0F, 1e-3);
  spin.StopSpin(30.0F);
  for (int i = 0; i < 5000 && spin.CurState != LuckyTurntable::State::None; ++i) spin.Update(1.0F / 60);
  EXPECT_EQ(finishes, 1);
  EXPECT_LT(OffPointer(wheel.rect().localRotation, 30.0), 1e-3);
}

TEST(LuckyTurntable, AStopAngleGivenEarlyWaitsForTheTimeAtTopSpeed) {
  platform::scene::SceneObject wheel("Wheel");
  LuckyTurntable spin;
  spin.node = &wheel;
  spin.StartSpin();
  spin.StopSpin(10.0F);
  double t = 0;
  while (spin.CurState != LuckyTurntable::State::End && t < 20) {
    spin.Update(1.0F / 60);
    t += 1.0 / 60;
  }
  ASSERT_EQ(spin.CurState, LuckyTurntable::State::End);
  EXPECT_GT(t, 3.0);
  // Braking runs between about 705 and 1080 degrees.
  EXPECT_GE(spin.decelerationDistance, 700.0F);
  EXPECT_LE(spin.decelerationDistance, 1080.0F);
}

}  // namespace
