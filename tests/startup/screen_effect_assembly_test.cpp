// The reader carries the screen's colour treatment over everything it draws: one effect in the
// launch scene, above every form and transition, taking no touch, that brightens and greys the
// frame as its values say and leaves it untouched at rest.
#include "ReaderHarness.h"

#include "ui/ImageEffects.h"

#include "platform/render/ScreenRunner.h"
#include "platform/scene/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using startup_test::ReaderHarness;

ReaderHarness::Settings offline() {
  ReaderHarness::Settings settings;
  settings.StartServer = false;
  return settings;
}

// The summed red, green and blue of every pixel, and the summed spread between the channels of
// each pixel (0 for a grey picture).
struct Totals {
  std::uint64_t light = 0;
  std::uint64_t colour = 0;
};

Totals totals(const platform::render::Frame& frame) {
  Totals t;
  const std::vector<std::uint8_t>& px = frame.rgba();
  for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
    const int r = px[i], g = px[i + 1], b = px[i + 2];
    t.light += static_cast<std::uint64_t>(r + g + b);
    t.colour += static_cast<std::uint64_t>(std::max({r, g, b}) - std::min({r, g, b}));
  }
  return t;
}

TEST(ReaderScreenEffect, LiesOverEveryFormAndTreatsTheWholeFrame) {
  ReaderHarness harness(offline());
  ASSERT_TRUE(harness.Start());
  harness.RunFrames(30);
  Quorvel::ScreenEffect* effect = Quorvel::ScreenEffect::Instance;
  ASSERT_NE(effect, nullptr);
  const platform::scene::Canvas* canvas = platform::scene::Canvas::sortingCanvasOf(effect->object());
  ASSERT_NE(canvas, nullptr);
  EXPECT_GT(canvas->sortingOrder, 50000) << "above the transition form too";
  EXPECT_FALSE(effect->raycastTarget);
  EXPECT_FLOAT_EQ(effect->brightness, 1.0F);

  // The same moment drawn untreated, brightened and without colour.
  platform::render::ScreenRunner* runner = harness.Reader().Runner();
  ASSERT_NE(runner, nullptr);
  const std::vector<std::uint8_t> plainPixels = runner->drawFrame().rgba();
  const Totals plain = totals(runner->drawFrame());
  ASSERT_GT(plain.colour, 0U) << "the launch screen has colours to take away";
  effect->brightness = 1.5F;
  const std::vector<std::uint8_t>& brightPixels = runner->drawFrame().rgba();
  ASSERT_EQ(brightPixels.size(), plainPixels.size());
  int lighter = 0, darker = 0;
  for (std::size_t i = 0; i < plainPixels.size(); ++i) {
    if (i % 4 == 3) continue;
    if (brightPixels[i] > plainPixels[i]) ++lighter;
    if (brightPixels[i] < plainPixels[i]) ++darker;
  }
  EXPECT_GT(lighter, 10000) << "every pixel not yet white is brighter";
  EXPECT_EQ(darker, 0);
  effect->brightness = 1.0F;
  effect->saturation = 0.0F;
  const Totals grey = totals(runner->drawFrame());
  EXPECT_LT(grey.colour, plain.colour / 50 + 1);
  effect->saturation = 1.0F;
  const Totals again = totals(runner->drawFrame());
  EXPECT_EQ(again.light, plain.light);
  EXPECT_EQ(again.colour, plain.colour);

  // The flash runs on the reader's own tweens and comes back to rest.
  effect->DoExposure();
  harness.RunFrames(12);
  EXPECT_GT(effect->brightness, 1.4F);
  harness.RunFrames(40);
  EXPECT_FLOAT_EQ(effect->brightness, 1.0F);
}

}  // namespace
