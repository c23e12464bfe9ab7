// Frames in a real window (on a virtual X server, Xvfb, started by the program) beside the same
// frames painted headless:
//   - the reader's idle home screen (the assembled reader against the local server in-process):
//     one frame of the window, where nothing changes and nothing is repainted, against the full
//     software paint of that screen, which a headless run with screenshots pays for every changed
//     frame and which every window frame cost before idle frames were left out;
//   - the gallery's recycled list of 10,000 rows in a steady fling: one frame that changes
//     everything (update, paint and present in the window), against the same frame painted
//     headless into memory.
// Counters: frames painted and left out per iteration.
#include "VirtualDisplay.h"

#include "gallery/GalleryScenes.h"
#include "gallery/GalleryWorld.h"
#include "server/Server.h"
#include "shell/GameEntry.h"
#include "startup/LaunchLoadingForm.h"
#include "startup/ProcedureMenu.h"
#include "startup/ReaderApplication.h"
#include "ui/UIExtension.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/ScreenRunner.h"

#include "BenchSmoke.h"
#include "BenchTempDir.h"
#include "ReaderToHome.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

support::VirtualDisplay& virtualScreen() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // the virtual screen has no sound card
  static support::VirtualDisplay x;
  static const bool started = x.Start();
  (void)started;
  return x;
}

// One server for the program: the request classes keep the first base address they use.
struct LocalServer {
  BenchTempDir dir{"quorvel-window-bench"};
  std::unique_ptr<server::Server> server;
  int port = 0;
  LocalServer() {
    server::ServerOptions options;
    options.port = 0;
    options.databasePath = (dir.path() / "server.db").string();
    options.libraryPath = (fs::path(QUORVEL_TEST_SOURCE_DIR) / "content" / "library").string();
    options.packagesPath = QUORVEL_STORY_PACKAGES_DIR;  // the first-run choice reads into a story
    server = std::make_unique<server::Server>(options);
    port = server->start();
  }
  static LocalServer& instance() {
    static LocalServer s;
    return s;
  }
};

// The assembled reader, in a window or headless, stepped on a manual clock until its home
// screen has opened and settled.
struct HomeReader {
  BenchTempDir data{"quorvel-window-bench"};
  std::unique_ptr<Quorvel::ReaderApplication> reader;

  bool Open(bool headless, std::string& error) {
    if (!headless && virtualScreen().Display().empty()) {
      error = "no virtual screen: " + virtualScreen().Error();
      return false;
    }
    LocalServer& local = LocalServer::instance();
    if (local.port <= 0) {
      error = "the local server did not start";
      return false;
    }
    Quorvel::LaunchLoadingForm::ResetProcessStateForTests();
    Quorvel::ReaderOptions options;
    options.Headless = headless;
    options.ServerUrl = "http://127.0.0.1:" + std::to_string(local.port) + "/";
    options.DataDir = data.path() / "data";
    options.AssetsDir = platform::paths::packagePath();
    options.UseManualClock = true;
    reader = std::make_unique<Quorvel::ReaderApplication>(options);
    if (!reader_bench::StartToHome(*reader, error)) return false;
    for (int i = 0; i < 240; ++i) Frame();  // the launch screen's fade-out and the first frames of home
    return true;
  }
  bool AtHome() {
    platform::ProcedureComponent* procedures = reader->Procedures();
    return procedures != nullptr &&
           dynamic_cast<const Quorvel::ProcedureMenu*>(procedures->CurrentProcedure()) != nullptr &&
           Quorvel::UIExtension::HasUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::MainForm);
  }
  bool Frame() {
    reader->Clock()->advanceSeconds(1.0 / 60.0);
    return reader->Step();
  }
};

void countFrames(benchmark::State& state, const platform::render::ScreenRunner& runner, std::uint64_t painted,
                 std::uint64_t unchanged) {
  state.counters["painted"] =
      benchmark::Counter(static_cast<double>(runner.framesPainted() - painted), benchmark::Counter::kAvgIterations);
  state.counters["left_out"] = benchmark::Counter(static_cast<double>(runner.framesUnchanged() - unchanged),
                                                  benchmark::Counter::kAvgIterations);
}

void BM_HomeIdleFrame_Window(benchmark::State& state) {
  platform::log::setConsoleEnabled(false);
  HomeReader home;
  std::string error;
  if (!home.Open(false, error)) {
    state.SkipWithError(error.c_str());
    platform::log::setConsoleEnabled(true);
    return;
  }
  platform::render::ScreenRunner& runner = *home.reader->Runner();
  const std::uint64_t painted = runner.framesPainted();
  const std::uint64_t unchanged = runner.framesUnchanged();
  for (auto _ : state) home.Frame();
  countFrames(state, runner, painted, unchanged);
  home.reader.reset();
  platform::log::setConsoleEnabled(true);
}
BENCHMARK(BM_HomeIdleFrame_Window)->Unit(benchmark::kMicrosecond)->MinTime(bench_smoke::MinTime(1.0));

// The full paint of the home screen into memory, as a headless frame with screenshots draws it.
void BM_HomePaint_Headless(benchmark::State& state) {
  platform::log::setConsoleEnabled(false);
  HomeReader home;
  std::string error;
  if (!home.Open(true, error)) {
    state.SkipWithError(error.c_str());
    platform::log::setConsoleEnabled(true);
    return;
  }
  platform::render::ScreenRunner& runner = *home.reader->Runner();
  for (auto _ : state) benchmark::DoNotOptimize(runner.drawFrame().rgba().data());
  home.reader.reset();
  platform::log::setConsoleEnabled(true);
}
BENCHMARK(BM_HomePaint_Headless)->Unit(benchmark::kMicrosecond);

// The gallery's list flung steadily: every frame moves the rows.
void ScrollFrames(benchmark::State& state, bool headless) {
  platform::log::setConsoleEnabled(false);
  if (!headless && virtualScreen().Display().empty()) {
    state.SkipWithError(("no virtual screen: " + virtualScreen().Error()).c_str());
    platform::log::setConsoleEnabled(true);
    return;
  }
  platform::render::DisplayOptions options;
  options.headless = headless;
  auto display = platform::render::Display::open(options);
  if (!display) {
    state.SkipWithError("the display did not open");
    platform::log::setConsoleEnabled(true);
    return;
  }
  platform::ManualClock clock;
  {
    Quorvel::Gallery::GalleryWorld world(clock, *display);
    const Quorvel::Gallery::ListScreen screen = Quorvel::Gallery::BuildListScreen(world.scene().root(), 10000);
    world.step();
    screen.list->RefillCells();
    screen.list->inertia = true;
    screen.list->decelerationRate = 1.0F;
    platform::render::ScreenRunner& runner = world.runner();
    const std::uint64_t painted = runner.framesPainted();
    const std::uint64_t unchanged = runner.framesUnchanged();
    for (auto _ : state) {
      if (screen.list->ItemTypeEnd() >= 10000) screen.list->RefillCells();
      screen.list->setVelocity({0, 3000});
      world.step();
      if (headless) benchmark::DoNotOptimize(runner.drawFrame().rgba().data());
    }
    countFrames(state, runner, painted, unchanged);
  }
  platform::log::setConsoleEnabled(true);
}

void BM_ListScrollFrame_Window(benchmark::State& state) { ScrollFrames(state, false); }
BENCHMARK(BM_ListScrollFrame_Window)->Unit(benchmark::kMicrosecond);

void BM_ListScrollFrame_Headless(benchmark::State& state) { ScrollFrames(state, true); }
BENCHMARK(BM_ListScrollFrame_Headless)->Unit(benchmark::kMicrosecond);

}  // namespace
