// Reading in a real SDL2 window on a virtual X server: a chapter's first steps are advanced by
// mouse clicks sent through the window's own event queue (the first click on a step that is
// still typing completes its text, the next one ends the step), what the X server shows in the
// window is read back and checked, the chapter's music plays through the mixer, and the back
// key (Escape) leaves the chapter for home.
#include "ReaderHarness.h"
#include "VirtualDisplay.h"
#include "reading/ReadingWorld.h"

#include "platform/render/SoftwarePainter.h"
#include "ui/SoundExtension.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>

#include <cstdio>

#include <chrono>
#include <cstdlib>
#include <set>

namespace {

using reading_test::ReadingWorld;

SDL_Window* ReaderWindow() {
  for (Uint32 id = 1; id < 16; ++id)
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  return nullptr;
}

// A left click at a point given as fractions of the window, through SDL's event queue: the
// press in one frame, the release in the next, as a hand would.
void Click(ReadingWorld& world, float fx, float fy) {
  SDL_Window* window = ReaderWindow();
  ASSERT_NE(window, nullptr);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_Event e{};
  e.button.windowID = SDL_GetWindowID(window);
  e.button.button = SDL_BUTTON_LEFT;
  e.button.clicks = 1;
  e.button.x = static_cast<Sint32>(fx * static_cast<float>(w));
  e.button.y = static_cast<Sint32>(fy * static_cast<float>(h));
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.state = SDL_PRESSED;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  world.harness.RunFrames(1);
  e.type = SDL_MOUSEBUTTONUP;
  e.button.state = SDL_RELEASED;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  world.harness.RunFrames(1);
}

void PressEscape(ReadingWorld& world) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = SDL_GetWindowID(ReaderWindow());
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = SDLK_ESCAPE;
  e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  world.harness.RunFrames(1);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  SDL_PushEvent(&e);
  world.harness.RunFrames(1);
}

// What the X server shows in the reader's window, read back over a connection of its own.
platform::render::Frame CaptureWindow() {
  SDL_Window* window = ReaderWindow();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
    return platform::render::Frame(0, 0);
  ::Display* x = XOpenDisplay(nullptr);
  if (x == nullptr) return platform::render::Frame(0, 0);
  XWindowAttributes attributes{};
  XGetWindowAttributes(x, info.info.x11.window, &attributes);
  XImage* image = XGetImage(x, info.info.x11.window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  platform::render::Frame frame(image != nullptr ? attributes.width : 0, image != nullptr ? attributes.height : 0);
  if (image != nullptr) {
    const auto channel = [](unsigned long pixel, unsigned long mask) {
      int shift = 0;
      while (mask != 0 && (mask & 1UL) == 0) {
        mask >>= 1;
        ++shift;
      }
      return static_cast<std::uint8_t>(((pixel >> shift) & mask) * 255 / (mask != 0 ? mask : 1));
    };
    std::vector<std::uint8_t>& rgba = frame.rgba();
    for (int yy = 0; yy < attributes.height; ++yy) {
      for (int xx = 0; xx < attributes.width; ++xx) {
        const unsigned long pixel = XGetPixel(image, xx, yy);
        std::uint8_t* p = &rgba[(static_cast<std::size_t>(yy) * static_cast<std::size_t>(attributes.width) + static_cast<std::size_t>(xx)) * 4];
        p[0] = channel(pixel, image->red_mask);
        p[1] = channel(pixel, image->green_mask);
        p[2] = channel(pixel, image->blue_mask);
        p[3] = 255;
      }
    }
    XDestroyImage(image);
  }
  XCloseDisplay(x);
  return frame;
}

void Keep(const platform::render::Frame& frame, const char* name) {
  if (const char* keep = std::getenv("QUORVEL_KEEP_SCREENSHOTS"); keep != nullptr && *keep != '\0')
    frame.savePng((std::filesystem::path(keep) / name).string());
}

std::uint32_t At(const platform::render::Frame& frame, float fx, float fy) {
  return frame.pixel(static_cast<int>(fx * static_cast<float>(frame.width() - 1)),
                     static_cast<int>(fy * static_cast<float>(frame.height() - 1))) >> 8;  // RGB of RGBA
}

}  // namespace

TEST(ReadingWindow, ClicksAdvanceTheChapterTypingFirstAndEscapeLeavesIt) {
  support::VirtualDisplay x;
  ASSERT_TRUE(x.Start()) << x.Error();
  startup_test::ReaderHarness::Settings settings;
  settings.Headless = false;
  settings.FrameSeconds = 0.05;  // every window frame is painted and shown: fewer, longer ones
  ReadingWorld world(settings);
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  ASSERT_FALSE(world.harness.Reader().Display()->headless());
  world.InstallBook(1);
  const auto started = std::chrono::steady_clock::now();
  const bool entered = world.EnterChapter(1, 1002);
  const std::string log = world.harness.LogText();
  ASSERT_TRUE(entered) << std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() << " s\n"
                       << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
  ASSERT_EQ(world.CurrentChatId(), 10001);

  // Clicks in the middle of the window walk the first steps; each waits until the form takes taps.
  const auto clickUntilNext = [&](int from) {
    for (int i = 0; i < 40 && world.CurrentChatId() == from; ++i) {
      // Whatever form shows the step (the chapter's introduction card first): waiting on a kind
      // of form that never comes would leave the reader idle long enough for the read hint, whose
      // tap only hides it.
      world.harness.RunUntil([&] { return world.AnyForm() != nullptr && world.AnyForm()->ClickNextEnable(); }, 600);
      Click(world, 0.5F, 0.45F);
      world.harness.RunUntil([&] { return world.CurrentChatId() != from; }, 10);
    }
    return world.harness.RunUntil([&] { return world.CurrentChatId() != from && world.StepShown(); }, 2000);
  };
  ASSERT_TRUE(clickUntilNext(10001));
  ASSERT_EQ(world.CurrentChatId(), 10002);
  ASSERT_TRUE(clickUntilNext(10002));
  ASSERT_EQ(world.CurrentChatId(), 10003);

  // A dialogue step still typing: one click completes the text and keeps the step; the next one
  // ends it.
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Form()->ClickNextEnable(); }, 600));
  ASSERT_TRUE(world.Form()->Typing()) << "the line is still being typed";
  Click(world, 0.5F, 0.45F);
  world.harness.RunFrames(3);
  EXPECT_FALSE(world.Form()->Typing()) << "the click completed the text";
  EXPECT_EQ(world.CurrentChatId(), 10003) << "and did not end the step";
  world.harness.RunFrames(30);

  // What the window shows: the scene, Ada's portrait and the typed line in the speech box.
  const platform::render::Frame shown = CaptureWindow();
  ASSERT_GT(shown.width(), 100);
  Keep(shown, "reading-window.png");
  int w = 0, h = 0;
  SDL_GetWindowSize(ReaderWindow(), &w, &h);
  EXPECT_EQ(shown.width(), w);
  EXPECT_EQ(shown.height(), h);
  std::set<std::uint32_t> portrait;
  for (float fy = 0.38F; fy < 0.78F; fy += 0.01F)
    for (float fx = 0.45F; fx < 0.95F; fx += 0.01F) portrait.insert(At(shown, fx, fy));
  EXPECT_GT(portrait.size(), 12U) << "the portrait's layers are on screen";
  int dark = 0;
  for (float fy = 0.73F; fy < 0.88F; fy += 0.004F)
    for (float fx = 0.08F; fx < 0.92F; fx += 0.004F) {
      const std::uint32_t c = At(shown, fx, fy);
      dark += (((c >> 16) & 0xFF) < 90 && ((c >> 8) & 0xFF) < 90 && (c & 0xFF) < 120) ? 1 : 0;
    }
  EXPECT_GT(dark, 40) << "the line is legible in the speech box";

  // The chapter's music plays through the mixer.
  platform::sound::SoundGroups* sound = Quorvel::GameEntry::Sound();
  ASSERT_STREQ(sound->backend().name(), "mixer");
  EXPECT_EQ(sound->playingIn("Music").size(), 1U);

  Click(world, 0.5F, 0.45F);
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.CurrentChatId() == 10004 && world.StepShown(); }, 2000));

  // Escape is the back key: the chapter is left for home, its music fades out.
  PressEscape(world);
  ASSERT_TRUE(world.WaitForHome()) << world.harness.LogText();
  EXPECT_EQ(world.Controller(), nullptr);
  world.harness.RunFrames(60);
  EXPECT_TRUE(sound->playingIn("Music").empty());
  ASSERT_TRUE(world.harness.RunUntil([&] {
    const auto p = world.ServerProgress(1);
    return p && p->chapterId == 1002 && p->talkId == 10004;
  }, 3000)) << "leaving keeps the step reached";
}
