// The reader and the toolkit in a real window, on a virtual X server (Xvfb): without a display
// nothing opens and the reason says how to run headless; in a window an idle screen is painted
// once and then left alone until something on it changes, and a small animation on it paints and
// sends to the window only its own part.
#include "ReaderHarness.h"
#include "VirtualDisplay.h"
#include "WindowDriving.h"

#include "platform/core/Log.h"
#include "platform/render/Display.h"
#include "platform/render/ScreenRunner.h"
#include "platform/scene/Image.h"
#include "platform/scene/SceneObject.h"
#include "home/CurrencyWidgets.h"
#include "home/MainForm.h"
#include "shell/GameEntry.h"
#include "startup/ProcedureMenu.h"
#include "ui/SoundExtension.h"
#include "ui/UIExtension.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

// SDL's video start-up opens the session bus through libdbus, which keeps a few blocks for the
// whole process; the leak checker cannot read the stacks of some of them (the system libraries
// have no frame pointers), so it cannot tell them apart. Leaks of the reader's own code are
// checked by the headless suites, which run the same code without a window.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

// The virtual screen has no sound card: windowed runs play silently instead of asking ALSA.
[[maybe_unused]] const bool kQuietSound = setenv("SDL_AUDIODRIVER", "dummy", 1) == 0;

// Takes every display away from this process (each test runs in a process of its own).
void forgetDisplays() {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
}

// The places where the window differs from the frame's colours (the frame's alpha aside).
int Mismatches(const platform::render::Frame& frame, const platform::render::Frame& shown) {
  if (shown.width() != frame.width() || shown.height() != frame.height()) return -1;
  int wrong = 0;
  for (std::size_t i = 0, n = frame.rgba().size(); i < n; ++i)
    if (i % 4 != 3 && shown.rgba()[i] != frame.rgba()[i]) ++wrong;
  return wrong;
}

}  // namespace

TEST(NoDisplay, AWindowIsRefusedWithAdviceToRunHeadless) {
  forgetDisplays();
  platform::log::setConsoleEnabled(false);
  platform::log::Capture log;
  EXPECT_EQ(platform::render::Display::open({}), nullptr);
  EXPECT_TRUE(log.contains("there is no display")) << log.text();
  EXPECT_TRUE(log.contains("--headless")) << log.text();
  EXPECT_TRUE(log.contains("--screenshot DIR")) << log.text();

  // A headless display needs none.
  platform::render::DisplayOptions headless;
  headless.headless = true;
  EXPECT_NE(platform::render::Display::open(headless), nullptr);
  platform::log::setConsoleEnabled(true);
}

TEST(NoDisplay, TheReaderStopsWithAnErrorInsteadOfRunningInvisibly) {
  forgetDisplays();
  startup_test::ReaderHarness::Settings settings;
  settings.StartServer = false;
  settings.Headless = false;
  startup_test::ReaderHarness harness(settings);
  EXPECT_FALSE(harness.Start());
  EXPECT_EQ(harness.Reader().ExitCode(), 1);
  EXPECT_FALSE(harness.Reader().Step()) << "no frame runs";
}

TEST(Window, AnIdleScreenIsPaintedOnceAndAgainOnlyWhenItChanges) {
  support::VirtualDisplay x;
  ASSERT_TRUE(x.Start()) << x.Error();
  auto display = platform::render::Display::open({});
  ASSERT_NE(display, nullptr);
  ASSERT_FALSE(display->headless());
  platform::scene::Scene scene(display->screenSize());
  platform::scene::SceneObject& box = scene.root().createChild("box");
  box.rect().sizeDelta = {200, 200};
  auto& image = box.addComponent<platform::scene::Image>();
  image.color = {0.2F, 0.4F, 0.8F, 1.0F};
  platform::render::ScreenRunner runner(scene, *display);

  for (int i = 0; i < 30; ++i) runner.renderFrame();
  EXPECT_EQ(runner.framesPainted(), 1U);
  EXPECT_EQ(runner.framesUnchanged(), 29U);

  image.color = {0.9F, 0.1F, 0.1F, 1.0F};  // a colour
  runner.renderFrame();
  box.rect().anchoredPosition = {10, 0};  // a place
  runner.renderFrame();
  box.setActive(false);  // gone
  runner.renderFrame();
  runner.renderFrame();
  EXPECT_EQ(runner.framesPainted(), 4U);
  EXPECT_EQ(runner.framesUnchanged(), 30U);

  display->requestRepaint();  // the window was uncovered
  runner.renderFrame();
  EXPECT_EQ(runner.framesPainted(), 5U);
}

// Every channel of every pixel reaches the window as it is in the frame, whether the whole frame
// is sent or only boxes of it, at any column (boxes of odd places and widths) and whatever the
// frame's alpha.
TEST(Window, TheWindowShowsTheFramesOwnColoursWholeAndInBoxes) {
  support::VirtualDisplay x;
  ASSERT_TRUE(x.Start()) << x.Error();
  auto display = platform::render::Display::open({});
  ASSERT_NE(display, nullptr);
  platform::render::Frame frame(static_cast<int>(display->screenSize().x), static_cast<int>(display->screenSize().y));
  auto paint = [&](int seed, int x0, int x1, int y0, int y1) {
    for (int row = y0; row <= y1; ++row)
      for (int col = x0; col <= x1; ++col) {
        std::uint8_t* p = &frame.rgba()[(static_cast<std::size_t>(row) * static_cast<std::size_t>(frame.width()) + static_cast<std::size_t>(col)) * 4];
        const unsigned v = static_cast<unsigned>(col * 7 + row * 13 + seed);
        p[0] = static_cast<std::uint8_t>(v);
        p[1] = static_cast<std::uint8_t>(v * 3 + 85);
        p[2] = static_cast<std::uint8_t>(v * 5 + 170);
        p[3] = static_cast<std::uint8_t>(v * 11);
      }
  };
  paint(0, 0, frame.width() - 1, 0, frame.height() - 1);
  display->presentFrame(frame);
  platform::render::Frame shown = window_test::CaptureWindow();
  ASSERT_GT(shown.width(), 0);
  EXPECT_EQ(Mismatches(frame, shown), 0) << "the whole frame";

  const std::vector<platform::render::PixelBox> boxes = {{3, 5, 9, 8}, {100, 40, 100, 44}, {201, 300, 262, 330},
                                                         {frame.width() - 6, 0, frame.width() - 1, 2}};
  for (const platform::render::PixelBox& b : boxes) paint(41, b.x0, b.x1, b.row0, b.row1);
  display->presentFrame(frame, &boxes);
  shown = window_test::CaptureWindow();
  EXPECT_EQ(Mismatches(frame, shown), 0) << "boxes of the frame";
}

TEST(Window, TheReadersIdleHomeScreenRepaintsOnlyItsPulsingDot) {
  support::VirtualDisplay x;
  ASSERT_TRUE(x.Start()) << x.Error();
  startup_test::ReaderHarness::Settings settings;
  settings.Headless = false;
  startup_test::ReaderHarness harness(settings);
  ASSERT_TRUE(harness.Start());
  ASSERT_FALSE(harness.Reader().Display()->headless());
  ASSERT_TRUE(harness.RunUntil([&] {
    return harness.Current() == "ProcedureMenu" &&
           Quorvel::UIExtension::HasUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::MainForm);
  }));
  // The launch screen's fade and the first frames of home settle.
  harness.RunFrames(120);
  platform::render::ScreenRunner* runner = harness.Reader().Runner();
  ASSERT_NE(runner, nullptr);
  const int height = runner->frame().height();
  // A new player may watch a free-diamond video: its dot on the top bar pulses for as long as it
  // shows. That is the only change on home, and only the dot's own pixels are painted for it.
  std::vector<platform::scene::SceneObject*> dots;
  for (auto* dot : Quorvel::MainForm::Instance()->object().getComponentsInChildren<Quorvel::WatchAdRedPoint>())
    if (dot->Pulsing())
      if (platform::scene::SceneObject* point = dot->object().find(dot->mPointObjPath)) dots.push_back(point);
  ASSERT_FALSE(dots.empty()) << "a new player's free-diamond dot pulses on home";
  // The pixels the dots and what they hold cover now, with a pixel of edge.
  auto dotPixels = [&] {
    platform::render::PixelBox box;
    for (platform::scene::SceneObject* point : dots)
      point->visit([&](platform::scene::SceneObject& o) {
        const platform::scene::Rect r = o.rect().worldRect();
        box = box.united({static_cast<int>(std::floor(r.x)) - 2, static_cast<int>(std::floor(static_cast<float>(height) - r.yMax())) - 2,
                          static_cast<int>(std::ceil(r.xMax())) + 2, static_cast<int>(std::ceil(static_cast<float>(height) - r.y)) + 2});
      });
    return box;
  };
  const long long screenPixels = static_cast<long long>(runner->frame().width()) * height;
  const std::uint64_t painted = runner->framesPainted();
  int dotOnly = 0, other = 0, moved = 0;
  platform::render::PixelBox before = dotPixels();
  for (int i = 0; i < 60; ++i) {
    harness.RunFrames(1);
    const platform::render::PixelBox now = dotPixels();
    const platform::render::PixelBox allowed = before.united(now);
    before = now;
    const platform::render::RepaintStats& stats = runner->lastRepaint();
    if (stats.moved) ++moved;
    if (!stats.changed) continue;  // the dot grew by less than a pixel's worth: nothing to send
    const bool insideDot = !stats.whole && std::all_of(stats.regions.begin(), stats.regions.end(), [&](const auto& b) {
      return b.intersection(allowed) == b;
    });
    if (insideDot) {
      ++dotOnly;
      EXPECT_LE(stats.pixels, allowed.area()) << "frame " << i;
      EXPECT_LT(harness.Reader().Display()->lastPresentedPixels() * 50, screenPixels)
          << "frame " << i << ": the window is sent only the dot's part";
    } else {
      ++other;  // the ticket countdown ticks once a second; the discover page's light may end its sweep
      EXPECT_LT(stats.pixels * 4, screenPixels) << "frame " << i << ": an idle home is never painted whole";
    }
  }
  EXPECT_GE(moved, 50) << "the dot pulses every frame";
  EXPECT_GE(dotOnly, 10) << "and its pixels change many times a second";
  EXPECT_LE(other, 6) << "a second of an idle home paints little besides the dot";
  EXPECT_EQ(runner->framesPainted() - painted, static_cast<std::uint64_t>(dotOnly + other));
}

TEST(Window, InterfaceSoundsOfThePackagePlayThroughTheMixerAndEnd) {
  support::VirtualDisplay x;
  ASSERT_TRUE(x.Start()) << x.Error();
  startup_test::ReaderHarness::Settings settings;
  settings.Headless = false;
  startup_test::ReaderHarness harness(settings);
  ASSERT_TRUE(harness.Start());
  ASSERT_TRUE(harness.RunUntil([&] {
    return harness.Current() == "ProcedureMenu" &&
           Quorvel::UIExtension::HasUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::MainForm);
  }));
  platform::sound::SoundGroups* sound = Quorvel::GameEntry::Sound();
  ASSERT_NE(sound, nullptr);
  ASSERT_STREQ(sound->backend().name(), "mixer") << harness.LogText();

  // Each sound is decoded from the package's files and plays on a mixer channel of its own
  // until it has been heard out.
  for (Quorvel::UISoundId id : {Quorvel::UISoundId::ClickClose, Quorvel::UISoundId::HomeSelect,
                                Quorvel::UISoundId::ClaimReward}) {
    const std::optional<int> serial = Quorvel::SoundExtension::PlayUISound(*sound, id);
    ASSERT_TRUE(serial.has_value()) << static_cast<int>(id) << "\n" << harness.LogText();
    EXPECT_TRUE(sound->isPlaying(*serial));
    EXPECT_NE(sound->assetOf(*serial).find(".wav"), std::string::npos) << sound->assetOf(*serial);
    EXPECT_TRUE(harness.RunUntil([&] { return !sound->isPlaying(*serial); }, 20000, 10.0))
        << "sound " << static_cast<int>(id) << " never ended";
  }
  EXPECT_EQ(harness.LogText().find("sound: cannot"), std::string::npos) << harness.LogText();
}
