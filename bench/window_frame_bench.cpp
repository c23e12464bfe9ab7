// Frames in a real window (on a virtual X server, Xvfb, started by the program) beside the same
// frames painted headless:
//   - the reader's idle home screen (the assembled reader against the local server in-process):
//     one frame of the window, where only the free-diamond dot pulses and only its box is painted
//     and sent to the window (painted_px, presented_px; a frame whose dot moved by less than a
//     pixel's worth is painted but not sent, and counts as left out), against the full software paint of that
//     screen, which a headless run with screenshots pays for a frame that changed all over, and
//     against a headless frame drawn again over a screen that did not change;
//   - the gallery's recycled list of 10,000 rows in a steady fling: one frame that changes
//     everything (update, paint and present in the window), against the same frame painted
//     headless into memory.
//   - the reader program itself, started as a person starts it (a fresh player, against the
//     local server), left alone at home and while reading a chapter (once its first scene has
//     panned into place), in a window and headless: processor time (per cent of one core) and
//     resident memory over a few quiet seconds (at home, ten: one whole turn of the banner's light).
// Counters: frames painted and left out per iteration, pixels painted and presented per frame,
// the share of frames that started from the layer kept below the dot (from_layer); cpu_percent
// and resident_mb.
#include "VirtualDisplay.h"

#include "app/ReaderApplication.h"
#include "gallery/GalleryScenes.h"
#include "gallery/GalleryWorld.h"
#include "server/Server.h"
#include "shell/GameEntry.h"
#include "startup/LaunchLoadingForm.h"
#include "startup/ProcedureMenu.h"
#include "ui/UIExtension.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/ScreenRunner.h"
#include "platform/scene/SceneObject.h"

#include "BenchSmoke.h"
#include "BenchServer.h"
#include "BenchTempDir.h"
#include "ReaderToHome.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>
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
    server::ServerOptions options = bench_server::ReaderOptions(dir.path());
    options.testControl = true;
    options.activityPopUps = false;  // a quiet home screen: the daily rewards wait for a tap
    options.limitedTimeOffer = false;
    server = std::make_unique<server::Server>(options);
    port = server->start();
    // New players go home at once, as a player who chose before: no first-run character choice.
    if (port > 0) {
      httplib::Client control("127.0.0.1", port);
      control.Post("/__control/faults", R"({"path": "v1/app/boot_select", "kind": "result", "result": 0})",
                   "application/json");
    }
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
  const std::uint64_t walks = runner.drawListWalks();
  double repainted = 0.0, sent = 0.0, layered = 0.0;
  for (auto _ : state) {
    home.Frame();
    const platform::render::RepaintStats& stats = runner.lastRepaint();
    if (stats.fromLayer) layered += 1.0;
    if (stats.changed) {
      repainted += static_cast<double>(stats.pixels);
      sent += static_cast<double>(home.reader->Display()->lastPresentedPixels());
    }
  }
  countFrames(state, runner, painted, unchanged);
  // The frame pixels painted again and the window pixels sent, per frame: a pulsing dot's own.
  state.counters["painted_px"] = benchmark::Counter(repainted, benchmark::Counter::kAvgIterations);
  state.counters["presented_px"] = benchmark::Counter(sent, benchmark::Counter::kAvgIterations);
  // The share of frames that started from the kept layer below the dot.
  state.counters["from_layer"] = benchmark::Counter(layered, benchmark::Counter::kAvgIterations);
  // The share of frames that walked the screen's tree for their draw list: the others replayed
  // the walk kept from the last change to the tree's make-up.
  state.counters["walked"] =
      benchmark::Counter(static_cast<double>(runner.drawListWalks() - walks), benchmark::Counter::kAvgIterations);
  home.reader.reset();
  platform::log::setConsoleEnabled(true);
}
BENCHMARK(BM_HomeIdleFrame_Window)->Unit(benchmark::kMicrosecond)->MinTime(bench_smoke::MinTime(1.0));

// The full paint of the home screen into memory, as a headless frame with screenshots draws it
// when the screen changed all over: every graphic painted onto the cleared frame.
void BM_HomePaint_Headless(benchmark::State& state) {
  platform::log::setConsoleEnabled(false);
  HomeReader home;
  std::string error;
  if (!home.Open(true, error)) {
    state.SkipWithError(error.c_str());
    platform::log::setConsoleEnabled(true);
    return;
  }
  platform::scene::Scene& scene = *home.reader->LaunchScene();
  platform::render::Frame frame(home.reader->Runner()->frame().width(), home.reader->Runner()->frame().height());
  for (auto _ : state) {
    platform::render::SceneRenderer::render(scene.root(), frame);
    benchmark::DoNotOptimize(frame.rgba().data());
  }
  home.reader.reset();
  platform::log::setConsoleEnabled(true);
}
BENCHMARK(BM_HomePaint_Headless)->Unit(benchmark::kMicrosecond);

// A headless frame of the home screen drawn again while nothing on it changed: what drawing
// costs when it finds nothing to paint (the listing of the screen and its comparison).
void BM_HomeStillFrame_Headless(benchmark::State& state) {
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
BENCHMARK(BM_HomeStillFrame_Headless)->Unit(benchmark::kMicrosecond);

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
    screen.list->m_Inertia = true;
    screen.list->m_DecelerationRate = 1.0F;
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

// ---- the reader program left alone -------------------------------------------------------------

// Processor seconds (user and system) of a process so far, from /proc; negative when it is gone.
double processorSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return -1.0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  unsigned long long user = 0, system = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {  // fields 14 and 15: user and system ticks
    if (i == 14) user = std::stoull(field);
    if (i == 15) system = std::stoull(field);
  }
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Resident memory of a process in MB, from /proc; negative when it is gone.
double residentMegabytes(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return -1.0;
}

// Starts the reader program (built beside this benchmark) for a fresh player against the local
// server, lets it settle, then measures it over a few seconds of no input; skipped with the
// reason when something is missing.
void IdleReader(benchmark::State& state, bool headless, bool reading) {
  if (!headless && virtualScreen().Display().empty()) {
    state.SkipWithError(("no virtual screen: " + virtualScreen().Error()).c_str());
    return;
  }
  platform::log::setConsoleEnabled(false);
  LocalServer& local = LocalServer::instance();
  platform::log::setConsoleEnabled(true);
  if (local.port <= 0) {
    state.SkipWithError("the local server did not start");
    return;
  }
  // QUORVEL_IDLE_READER names another build of the program, to compare two in the same run.
  const char* other = std::getenv("QUORVEL_IDLE_READER");
  const fs::path program = other != nullptr && *other != '\0' ? fs::path(other) : fs::path(QUORVEL_READER_PROGRAM);
  BenchTempDir data{"quorvel-idle-bench"};
  std::vector<std::string> args = {program.string(), "--server", "http://127.0.0.1:" + std::to_string(local.port) + "/",
                                   "--data-dir", (data.path() / "data").string()};
  if (headless) args.emplace_back("--headless");
  if (reading) {
    args.emplace_back("--app-link");
    args.emplace_back("ruvo://deep_link/readbook?book_id=1");  // straight into the first chapter
  }
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  const std::string log = (data.path() / "reader.log").string();
  posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) {
    state.SkipWithError(("cannot start " + program.string()).c_str());
    return;
  }
  // The launch and the home screen settle in 15 seconds; a chapter's first scene then still pans
  // its picture into place for some seconds, which is an animation, not idling. The smoke only
  // shows that the program runs.
  const bool smoke = bench_smoke::Enabled();
  const auto settle = std::chrono::seconds(smoke ? 3 : reading ? 30 : 15);
  // Seconds measured: at home, one whole turn of the banner's light (it sweeps for two seconds
  // every eight), so that a run does not depend on where in the turn it starts.
  const double quiet = smoke ? 1.0 : reading ? 5.0 : 10.0;
  std::this_thread::sleep_for(settle);
  double cpu = 0.0, resident = 0.0, elapsed = 0.0;
  for (auto _ : state) {
    const double before = processorSeconds(pid);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(quiet));
    const double after = processorSeconds(pid);
    elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    resident = residentMegabytes(pid);
    if (before < 0.0 || after < 0.0 || resident < 0.0) {
      state.SkipWithError(("the reader stopped; see " + log).c_str());
      break;
    }
    cpu = (after - before) / elapsed * 100.0;
  }
  kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 50 && waitpid(pid, &status, WNOHANG) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  state.counters["cpu_percent"] = cpu;
  state.counters["resident_mb"] = resident;
}

void BM_IdleAtHome_Window(benchmark::State& state) { IdleReader(state, false, false); }
BENCHMARK(BM_IdleAtHome_Window)->Iterations(1)->Unit(benchmark::kSecond);
void BM_IdleAtHome_Headless(benchmark::State& state) { IdleReader(state, true, false); }
BENCHMARK(BM_IdleAtHome_Headless)->Iterations(1)->Unit(benchmark::kSecond);
void BM_IdleReading_Window(benchmark::State& state) { IdleReader(state, false, true); }
BENCHMARK(BM_IdleReading_Window)->Iterations(1)->Unit(benchmark::kSecond);
void BM_IdleReading_Headless(benchmark::State& state) { IdleReader(state, true, true); }
BENCHMARK(BM_IdleReading_Headless)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
