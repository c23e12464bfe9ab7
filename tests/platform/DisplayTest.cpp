/*
 * Checks two pure calculations behind the display: splitting the command line into display
 * switches and leftovers, and fitting a screen of fixed size into a window of any size. The parser
 * runs over a table of argument lists, then once through the argc/argv form. The fit is tried with
 * windows of the same, a wider and a taller shape, and window points are mapped back to the
 * screen.
 */
#include "platform/render/Display.h"

#include <gtest/gtest.h>

using platform::render::CommandLine;
using platform::render::ScreenFit;
using platform::scene::Vec2;

TEST(CommandLine, TakesTheDisplaySwitchesAndKeepsTheRest) {
  struct Case {
    std::vector<std::string> args;
    bool headless;
    std::string screenshots;
    std::vector<std::string> rest;
    bool ok;
  };
  const Case cases[] = {
      {{}, false, "", {}, true},
      {{"--headless"}, true, "", {}, true},
      {{"--screenshot", "shots", "--headless"}, true, "shots", {}, true},
      {{"--screenshot=out/a"}, false, "out/a", {}, true},
      {{"book.json", "--headless", "--speed", "2"}, true, "", {"book.json", "--speed", "2"}, true},
      {{"--screenshot"}, false, "", {}, false},
      {{"--screenshot", "--headless"}, false, "", {}, false},
      {{"--screenshot="}, false, "", {}, false},
  };
  for (const Case& c : cases) {
    const CommandLine line = CommandLine::parse(c.args);
    EXPECT_EQ(line.ok(), c.ok) << testing::PrintToString(c.args);
    // A refused line is compared by ok() alone; what its other fields then hold is not pinned
    // down.
    if (!c.ok) continue;
    EXPECT_EQ(line.display.headless, c.headless);
    EXPECT_EQ(line.display.screenshotDir.string(), c.screenshots);
    EXPECT_EQ(line.rest, c.rest);
  }
  // The argc/argv form must drop the program name, so only "x" is left over.
  const char* argv[] = {"quorvel", "--headless", "x"};
  const CommandLine fromMain = CommandLine::parse(3, argv);
  EXPECT_TRUE(fromMain.display.headless);
  EXPECT_EQ(fromMain.rest, std::vector<std::string>{"x"});
}

TEST(ScreenFit, ScalesToFitKeepingTheAspectAndMapsPointsBack) {
  const Vec2 screen{750, 1624};
  const ScreenFit half = ScreenFit::compute(screen, 375, 812);
  EXPECT_FLOAT_EQ(half.scale, 0.5F);
  EXPECT_EQ(half.x, 0);
  EXPECT_EQ(half.y, 0);
  // x is 100 / 0.5 = 200; y is (812 - 100) / 0.5 = 1424.
  EXPECT_EQ(half.toScreen(100, 100), (Vec2{200, 1424}));  // window y down, screen y up
  EXPECT_EQ(half.toScreen(0, 812), (Vec2{0, 0}));

  // A wide window: bars left and right, the screen centred.
  const ScreenFit wide = ScreenFit::compute(screen, 1000, 812);
  EXPECT_FLOAT_EQ(wide.scale, 0.5F);
  EXPECT_EQ(wide.width, 375);
  // Integer division makes the bar 312 wide, so the screen's right edge lies at 312 + 375 = 687.
  EXPECT_EQ(wide.x, (1000 - 375) / 2);
  EXPECT_EQ(wide.toScreen(wide.x + 375, 0), (Vec2{750, 1624}));
  EXPECT_EQ(wide.toScreen(0, 400).x, 0.0F);  // in the bar: held at the edge

  // A tall window: bars above and below.
  const ScreenFit tall = ScreenFit::compute(screen, 750, 2000);
  EXPECT_FLOAT_EQ(tall.scale, 1.0F);
  EXPECT_EQ(tall.y, (2000 - 1624) / 2);
  // The bar is 188 high, so the screen's bottom edge is at window y 1812.
  EXPECT_EQ(tall.toScreen(10, tall.y + 1624), (Vec2{10, 0}));
  // A window without area leaves no scale to divide by, yet the point must still come out finite.
  EXPECT_EQ(ScreenFit::compute(screen, 0, 0).toScreen(5, 5), (Vec2{0, 0}));
}
