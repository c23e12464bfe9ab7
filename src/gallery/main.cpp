// quorvel-gallery: opens the toolkit's screens one after another so that a person can look at
// them, in a window or headless with --screenshot DIR. The recycled list of 10,000 rows is
// scrolled by scripted drags.
#include "gallery/GalleryScenes.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/MainLoop.h"
#include "platform/input/EventSystem.h"
#include "platform/input/TouchScript.h"
#include "platform/layout/Layout.h"
#include "platform/render/Display.h"
#include "platform/render/ScreenRunner.h"
#include "platform/tween/Tween.h"
#include "shell/GameEntry.h"

#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char** argv) {
  QV_HOOK(argc, argv);
  using namespace platform;
  const auto line = render::CommandLine::parse(argc, argv);
  if (!line.ok()) {
    std::fprintf(stderr, "%s\n%s\n", line.error.c_str(), render::CommandLine::usage());
    return 2;
  }
  auto display = render::Display::open(line.display);
  if (!display) return 1;

  auto& registry = ComponentRegistry::global();
  registry.create<ObjectPoolComponent>();
  Quorvel::GameEntry entry;
  entry.Start();

  // Headless runs step a manual clock so that every run draws the same frames.
  ManualClock manual;
  RealClock real;
  const bool headless = display->headless();
  MainLoop loop(headless ? static_cast<const Clock&>(manual) : static_cast<const Clock&>(real));

  scene::Scene scene(display->screenSize());
  render::ScreenRunner runner(scene, *display, Quorvel::Gallery::kBackground);
  input::EventSystem events(scene.root());
  input::TouchScript script(events);
  tween::TweenManager tweens;
  layout::LayoutPass layoutPass;
  bool quit = false;
  runner.setInputHandler([&](const render::InputEvent& e) {
    if (!events.feed(e)) quit = true;
  });
  runner.attach(loop);
  script.attach(loop);
  events.attach(loop);
  tweens.attach(loop);
  layoutPass.attach(loop, scene.root());

  // The recycled list: filled, then flung down the list and back up by scripted drags.
  auto screen = Quorvel::Gallery::BuildListScreen(scene.root(), 10000);
  loop.runFrame();
  screen.list->RefillCells();
  for (int i = 0; i < 4; ++i) script.drag({375, 300}, {375, 1300}, 10).wait(40);
  script.drag({375, 1300}, {375, 300}, 10).wait(60);

  auto frame = [&] {
    if (headless) manual.advanceSeconds(1.0 / 60.0);
    loop.runFrame();
    if (!headless) std::this_thread::sleep_for(std::chrono::milliseconds(16));
  };
  while (!script.done() && !quit) frame();
  log::info("gallery: the list shows rows " + std::to_string(screen.list->ItemTypeStart()) + " to " +
            std::to_string(screen.list->ItemTypeEnd() - 1) + " with " +
            std::to_string(screen.list->ShowItems().size()) + " cells");
  // In a window the list stays open for the person to scroll until the window closes.
  while (!headless && !quit) frame();
  if (headless && !line.display.screenshotDir.empty())
    std::printf("%d screenshots in %s\n", display->screenshotsWritten(), line.display.screenshotDir.c_str());
  registry.shutdownAll();
  return 0;
}
