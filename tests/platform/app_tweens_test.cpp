// The application's session runs its own tweens, and they are the shared ones while it runs.
#include "platform/core/Application.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/CoreTestSupport.h"
#include "platform/core/Clock.h"
#include "platform/tween/Tween.h"

namespace {

using platform::Application;
using platform::ManualClock;
using platform::tween::TweenManager;

TEST(ApplicationTweens, TheSessionRunsItsTweensFrameByFrameAndDropsThemOnRestart) {
  coretest::TempFolder dir;
  ManualClock clock;
  float value = 0.0F;
  bool killed = false;
  {
    Application app(clock, dir.path());
    ASSERT_TRUE(app.start([](Application&) {}));
    EXPECT_EQ(TweenManager::shared(), &app.tweens());
    auto t = app.tweens().to<float>([&] { return value; }, [&](const float& v) { value = v; }, 10.0F, 1.0);
    t->setEase(platform::tween::Ease::Linear).onKill([&] { killed = true; });
    for (int i = 0; i < 5; ++i) {
      clock.advanceSeconds(0.1);
      app.step();
    }
    EXPECT_NEAR(value, 5.0F, 1e-4) << "half way after half the time";

    app.restart();
    app.step();
    EXPECT_TRUE(killed) << "a restart drops the old session's tweens";
    const float stopped = value;
    clock.advanceSeconds(0.5);
    app.step();
    EXPECT_FLOAT_EQ(value, stopped);
    EXPECT_EQ(TweenManager::shared(), &app.tweens()) << "the new session's tweens are the shared ones";
  }
  EXPECT_EQ(TweenManager::shared(), nullptr) << "none once the application is gone";
}

// A screen that keeps tweens of its own and drops them all when it goes (the launch screen) never
// becomes the shared manager: tweens other components make meanwhile run on after it is gone.
TEST(ApplicationTweens, AManagerKeptForOnesOwnTweensIsNeverTheSharedOne) {
  coretest::TempFolder dir;
  ManualClock clock;
  Application app(clock, dir.path());
  ASSERT_TRUE(app.start([](Application&) {}));
  auto own = std::make_unique<TweenManager>();
  own->attachOwn(app.loop());
  EXPECT_EQ(TweenManager::shared(), &app.tweens());
  float mine = 0.0F, theirs = 0.0F;
  own->to<float>([&] { return mine; }, [&](const float& v) { mine = v; }, 1.0F, 1.0)->setEase(platform::tween::Ease::Linear);
  TweenManager::shared()->to<float>([&] { return theirs; }, [&](const float& v) { theirs = v; }, 1.0F, 1.0)
      ->setEase(platform::tween::Ease::Linear);
  for (int i = 0; i < 3; ++i) {
    clock.advanceSeconds(0.1);
    app.step();
  }
  EXPECT_NEAR(mine, 0.3F, 1e-4) << "its own tweens run on the loop";
  own->killAll();
  own.reset();
  for (int i = 0; i < 7; ++i) {
    clock.advanceSeconds(0.1);
    app.step();
  }
  EXPECT_FLOAT_EQ(theirs, 1.0F) << "the shared tween ran to its end";
  EXPECT_NEAR(mine, 0.3F, 1e-4);
  EXPECT_EQ(TweenManager::shared(), &app.tweens());
}

}  // namespace
