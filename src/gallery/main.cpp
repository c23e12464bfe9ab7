// quorvel-gallery: opens the toolkit's screens one after another so that a person can look at
// them, in a window or headless with --screenshot DIR: a confirm dialog (closed by a tap on its
// confirm button), a toast, the busy overlay, the small widgets, the toolkit's effects, lists and
// pull-to-refresh, and the recycled list of 10,000 rows scrolled by scripted drags.
#include "gallery/GalleryWorld.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/render/Display.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

int main(int argc, char** argv) {
  QV_HOOK(argc, argv);
  using namespace platform;
  const auto line = render::CommandLine::parse(argc, argv);
  const char* const usage =
      "Usage: quorvel-gallery [--headless] [--screenshot DIR]\n\n"
      "Shows the screen toolkit's showcase: a confirm dialog, a toast, the busy overlay and a\n"
      "recycled list of 10,000 rows, in a window (close it to quit) or headless.\n\n";
  if (!line.ok()) {
    std::fprintf(stderr, "quorvel-gallery: %s\n\n%s%s  --help             show this text\n", line.error.c_str(), usage,
                 render::CommandLine::usage());
    return 2;
  }
  for (const std::string& argument : line.rest) {
    if (argument == "--help" || argument == "-h") {
      std::printf("%s%s  --help             show this text\n", usage, render::CommandLine::usage());
      return 0;
    }
  }
  if (!line.rest.empty()) {
    std::fprintf(stderr, "quorvel-gallery: unknown argument %s\n\n%s%s  --help             show this text\n",
                 line.rest.front().c_str(), usage, render::CommandLine::usage());
    return 2;
  }
  auto display = render::Display::open(line.display);
  if (!display) return 1;

  // Headless runs step a manual clock so that every run draws the same frames; a window runs on
  // the real clock, one frame about every 16 ms.
  ManualClock manual;
  RealClock real;
  const bool headless = display->headless();
  Quorvel::Gallery::GalleryWorld world(headless ? static_cast<Clock&>(manual) : static_cast<Clock&>(real), *display);
  if (!headless) {
    world.app().loop().addEndOfFrame(frame_order::kLate + 1, [](const FrameTime&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    });
  }

  bool finished = false;
  const auto screen = Quorvel::Gallery::Showcase::Run(world, 10000, finished);
  if (finished && screen.list != nullptr) {
    log::info("gallery: the list shows rows " + std::to_string(screen.list->ItemTypeStart()) + " to " +
              std::to_string(screen.list->ItemTypeEnd() - 1) + " with " +
              std::to_string(screen.list->ShowItems().size()) + " cells");
  }
  // In a window the list stays open for the person to scroll until the window closes.
  if (!headless)
    while (finished && world.step()) {
    }
  if (headless && !line.display.screenshotDir.empty())
    std::printf("%d screenshots in %s\n", display->screenshotsWritten(), line.display.screenshotDir.c_str());
  return 0;
}
