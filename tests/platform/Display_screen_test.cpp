/*
 * Runs a real Display, first headless and then through SDL, with a ScreenRunner joining a scene to
 * it. A manual clock and a MainLoop step the scene one frame at a time, so updates, drawn pixels
 * and written pictures can be counted exactly. The window test pushes SDL events into the queue
 * and reads them back as input in screen coordinates. The runner must be attached to the loop
 * before a frame reaches the scene.
 */
#include "platform/core/Clock.h"
#include "platform/core/MainLoop.h"
#include "platform/render/Display.h"
#include "platform/render/Picture.h"
#include "platform/render/ScreenRunner.h"
#include "platform/scene/Image.h"

#include "CoreTestSupport.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace platform;
using namespace platform::render;

namespace {

// Shows that the scene ran even where nothing was drawn, and which time step it was given.
class CountsUpdates : public scene::Component {
 public:
  int updates = 0;
  float lastDelta = 0.0F;

 protected:
  void update(const scene::UpdateTime& time) override {
    ++updates;
    lastDelta = time.delta;
  }
};

}  // namespace

TEST(HeadlessRun, DrawsOnlyOnDemandWithoutAScreenshotFolder) {
  DisplayOptions options;
  options.headless = true;
  // The display and the scene are given the same size, here and in the tests below.
  options.screenSize = {20, 10};
  auto display = Display::open(options);
  ASSERT_NE(display, nullptr);
  // Headless with no folder means nobody looks at the frames, so the runner can skip drawing them.
  EXPECT_FALSE(display->usesFrames());

  scene::Scene screen({20, 10});
  scene::SceneObject& box = screen.root().createChild("box");
  box.rect().stretchToParent();
  box.addComponent<scene::Image>().color = {1, 0, 0, 1};
  auto& counter = box.addComponent<CountsUpdates>();
  ManualClock clock;
  MainLoop loop(clock);
  ScreenRunner runner(screen, *display);
  runner.attach(loop);
  clock.advanceSeconds(0.25);
  loop.runFrame();
  EXPECT_EQ(counter.updates, 1);  // the scene runs ...
  EXPECT_EQ(runner.frame().pixel(5, 5), 0U);  // ... but nothing is drawn
  // Opaque red has its first and last bytes full, so this value reads the same as RGBA or as ABGR.
  EXPECT_EQ(runner.drawFrame().pixel(5, 5), 0xFF0000FFU);  // until asked for
  EXPECT_EQ(display->screenshotsWritten(), 0);
}

TEST(HeadlessRun, WritesAPictureOnlyForFramesThatChanged) {
  coretest::TempFolder folder;
  DisplayOptions options;
  options.headless = true;
  options.screenshotDir = folder / "shots";  // made when missing
  options.screenSize = {40, 30};
  auto display = Display::open(options);
  ASSERT_NE(display, nullptr);
  EXPECT_TRUE(display->headless());
  EXPECT_TRUE(display->pumpEvents().empty());

  scene::Scene screen({40, 30});
  scene::SceneObject& box = screen.root().createChild("box");
  box.rect().stretchToParent();
  auto& image = box.addComponent<scene::Image>();
  image.color = {1, 0, 0, 1};
  auto& counter = box.addComponent<CountsUpdates>();

  ManualClock clock;
  MainLoop loop(clock);
  ScreenRunner runner(screen, *display);
  runner.attach(loop);
  // The clock moves only here, so each frame sees a delta of exactly 0.25 seconds.
  const auto frame = [&] {
    clock.advanceSeconds(0.25);
    loop.runFrame();
  };
  frame();  // red
  frame();  // the same
  image.color = {0, 0, 1, 1};
  frame();  // blue
  frame();  // the same
  // The scene is updated in all four frames, but only the first red and the first blue one differ
  // from what was last written, hence two pictures.
  EXPECT_EQ(counter.updates, 4);
  EXPECT_FLOAT_EQ(counter.lastDelta, 0.25F);
  EXPECT_EQ(display->screenshotsWritten(), 2);
  EXPECT_TRUE(std::filesystem::exists(folder / "shots" / "frame-0001.png"));
  EXPECT_TRUE(std::filesystem::exists(folder / "shots" / "frame-0002.png"));
  // Files are numbered by picture written, not by frame run: blue is drawn in frame 3 and saved as
  // 0002.
  EXPECT_FALSE(std::filesystem::exists(folder / "shots" / "frame-0003.png"));
  const auto second = loadPicture(folder / "shots" / "frame-0002.png");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->width, 40);
  EXPECT_EQ(second->height, 30);
  // The first four bytes are one pixel: opaque blue, so the second file holds the changed frame.
  EXPECT_EQ(std::vector<std::uint8_t>(second->rgba.begin(), second->rgba.begin() + 4), (std::vector<std::uint8_t>{0, 0, 255, 255}));

  // Detached, the loop no longer draws.
  runner.detach();
  // A new colour would cause a third picture if the runner still drew, so the unchanged count
  // proves the detach.
  image.color = {0, 1, 0, 1};
  frame();
  EXPECT_EQ(display->screenshotsWritten(), 2);
  EXPECT_EQ(counter.updates, 4);
}

TEST(HeadlessRun, AScreenshotFolderThatCannotBeMadeIsAnError) {
  coretest::TempFolder folder;
  // A plain file stands where a parent folder is needed, so creating "shots" below it must fail.
  coretest::writeText(folder / "file", "x");
  coretest::QuietLog log;
  DisplayOptions options;
  options.headless = true;
  options.screenshotDir = folder / "file" / "shots";
  EXPECT_EQ(Display::open(options), nullptr);
  EXPECT_TRUE(log.contains("screenshot folder"));
}

TEST(WindowRun, MouseIsTouchInScreenCoordinatesAndEscapeIsBack) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  DisplayOptions options;
  options.screenSize = {40, 30};  // small enough to show unscaled
  coretest::QuietLog log;
  auto display = Display::open(options);
  // A machine without a usable video driver skips the test instead of failing it; the captured log
  // tells why.
  if (display == nullptr) GTEST_SKIP() << "no SDL video driver here: " << log.text();
  EXPECT_FALSE(display->headless());

  // SDL_PushEvent copies the event, so one hover can be pushed twice and the lambda may take its
  // argument by value.
  const auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); };
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 10;
  down.button.y = 5;
  SDL_Event hover{};
  hover.type = SDL_MOUSEMOTION;
  hover.motion.x = 20;
  hover.motion.y = 20;
  SDL_Event up{};
  up.type = SDL_MOUSEBUTTONUP;
  up.button.button = SDL_BUTTON_LEFT;
  up.button.x = 30;
  up.button.y = 25;
  SDL_Event escape{};
  escape.type = SDL_KEYDOWN;
  escape.key.keysym.sym = SDLK_ESCAPE;
  SDL_Event quit{};
  quit.type = SDL_QUIT;

  // Opening a window can queue events of its own; they are drained first so that the count below
  // covers only the pushed ones.
  display->pumpEvents();  // whatever the window said on opening
  push(hover);            // not pressed: no touch
  push(down);
  push(hover);
  push(up);
  push(escape);
  push(quit);
  const auto events = display->pumpEvents();
  // Six events go in and five come out, as the hover before the press is dropped.
  ASSERT_EQ(events.size(), 5U);
  EXPECT_EQ(events[0].kind, InputKind::PointerDown);
  // SDL counts y downwards and the screen upwards: 30 - 5 = 25 for the press, 30 - 20 = 10 for the
  // move and 30 - 25 = 5 for the release.
  EXPECT_EQ(events[0].position, (scene::Vec2{10, 25}));
  EXPECT_EQ(events[1].kind, InputKind::PointerMove);
  EXPECT_EQ(events[1].position, (scene::Vec2{20, 10}));
  EXPECT_EQ(events[2].kind, InputKind::PointerUp);
  EXPECT_EQ(events[2].position, (scene::Vec2{30, 5}));
  EXPECT_EQ(events[3].kind, InputKind::Back);
  EXPECT_EQ(events[4].kind, InputKind::Quit);

  // The runner hands events on and draws into the window.
  scene::Scene screen({40, 30});
  ScreenRunner runner(screen, *display);
  std::vector<InputKind> seen;
  // The handler is set before pumpInput, which passes it what the display has collected.
  runner.setInputHandler([&](const InputEvent& e) { seen.push_back(e.kind); });
  push(escape);
  runner.pumpInput();
  runner.renderFrame();
  EXPECT_EQ(seen, std::vector<InputKind>{InputKind::Back});
}
