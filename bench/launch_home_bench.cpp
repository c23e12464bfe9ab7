// Launch to the home screen: the assembled reader, headless on a manual clock, against the local
// server with the sample library on loopback, for a returning guest player (a copy of the data a
// first start leaves after the first-run choice) to the open home form with the launch screen
// gone. The waits the start-up holds by design (the
// logo sequence, the launch screen's fades, tip changes) are not measured: while the launch
// procedure waits for the logo every frame moves the manual clock a quarter of a second, so the
// sequence passes in a few frames; after it a frame is 1/60 s of game time, so the closing fade
// and the first tip take a handful of frames. What is left is the work of the frames and the
// server round trips (frames run back to back while an answer is on its way). Printed beside the bare preload of the tables and the
// dictionary (the same body as the preload benchmark), the share of the start-up it takes.
// The same launches run a second time with every sprite atlas decoded as soon as a layout names
// a sprite of it and every picture (the covers from the disk cache or the network) decoded as
// soon as it is loaded, as the reader once did: the ratio of the two launches' CPU time is printed
// at the end, with how many atlases and pictures the home screen decoded.
//
// The returning player comes in two kinds. One stayed at home until its home covers had arrived,
// as a player who has seen home before has them in the cache (the measure of the goal). The other
// was saved as the home form opened, before its covers came, so each launch downloads, writes and
// decodes them for the first time (what this benchmark measured before; its numbers are printed
// too, marked "covers not cached").
#include "PreloadBenchmark.h"

#include "app/ReaderApplication.h"
#include "server/Server.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"
#include "startup/LaunchLoadingForm.h"
#include "startup/ProcedureLaunch.h"
#include "startup/ProcedureMenu.h"
#include "startup/ProcedurePreload.h"
#include "ui/UIExtension.h"

#include "assets/TextureLoaderComponent.h"

#include "platform/core/Log.h"
#include "platform/framework/Download.h"
#include "platform/render/Picture.h"
#include "platform/render/ScreenRunner.h"
#include "platform/render/SpriteAtlas.h"

#include "BenchSmoke.h"
#include "BenchServer.h"
#include "BenchTempDir.h"
#include "ReaderToHome.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace {

namespace fs = std::filesystem;

constexpr double kLogoFrameSeconds = 0.25;
constexpr double kFrameSeconds = 1.0 / 60.0;
// The launch waits for the server's answers, which take real time while frames run back to
// back: how many frames pass meanwhile depends on how fast a frame is (a release frame is many
// times faster than a debug one), so the wait is bounded by the wall clock, not by frames.
constexpr auto kMaxWait = std::chrono::seconds(60);

// One server for the program: the request classes keep the first base address they use.
struct LocalServer {
  BenchTempDir dir{"quorvel-launch-bench"};
  std::unique_ptr<server::Server> server;
  int port = 0;

  LocalServer() {
    // The first-run choice reads into a story.
    server = std::make_unique<server::Server>(bench_server::ReaderOptions(dir.path()));
    port = server->start();
  }
  static LocalServer& instance() {
    static LocalServer s;
    return s;
  }
};

Quorvel::ReaderOptions LaunchOptions(const fs::path& dataDir) {
  Quorvel::ReaderOptions options;
  options.Headless = true;
  options.ServerUrl = "http://127.0.0.1:" + std::to_string(LocalServer::instance().port) + "/";
  options.DataDir = dataDir;
  options.AssetsDir = preload_bench::packagePath();
  options.UseManualClock = true;
  return options;
}

// Whether no picture load waits and no download runs.
bool PicturesSettled() {
  const Quorvel::TextureLoaderComponent* textures = Quorvel::GameEntry::TextureLoader();
  const platform::DownloadComponent* downloads = Quorvel::GameEntry::Download();
  return textures != nullptr && textures->PendingCount() == 0 && (downloads == nullptr || downloads->activeCount() == 0);
}

// A returning player who stayed at home until its covers were in (a second of frames with no
// picture load waiting), then closed the reader.
bool MakeReturningPlayerWithCovers(const Quorvel::ReaderOptions& options, std::string& error) {
  auto reader = std::make_unique<Quorvel::ReaderApplication>(options);
  if (!reader_bench::StartToHome(*reader, error)) return false;
  int settledFrames = 0;
  const bool settled = reader_bench::RunUntil(*reader, [&] {
    settledFrames = PicturesSettled() ? settledFrames + 1 : 0;
    return settledFrames >= 60;
  });
  reader.reset();  // quits the session
  if (!settled) error = "the home covers did not arrive";
  return settled;
}

// The data folder of a returning player, made once for the program; each launch starts from a
// copy of it.
struct ReturningPlayer {
  BenchTempDir dir{"quorvel-launch-bench"};
  std::string error;
  bool ready = false;
  explicit ReturningPlayer(bool coversCached) {
    const Quorvel::ReaderOptions options = LaunchOptions(dir.path() / "data");
    ready = coversCached ? MakeReturningPlayerWithCovers(options, error) : reader_bench::MakeReturningPlayer(options, error);
  }
  static ReturningPlayer& instance(bool coversCached) {
    static ReturningPlayer withCovers(true);
    static ReturningPlayer withoutCovers(false);
    return coversCached ? withCovers : withoutCovers;
  }
};

bool HomeShown(Quorvel::ReaderApplication& reader) {
  platform::ProcedureComponent* procedures = reader.Procedures();
  if (procedures == nullptr || dynamic_cast<const Quorvel::ProcedureMenu*>(procedures->CurrentProcedure()) == nullptr)
    return false;
  if (!Quorvel::UIExtension::HasUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::MainForm)) return false;
  const Quorvel::BuiltinDataComponent* builtin = Quorvel::GameEntry::BuiltinData();
  return builtin != nullptr && builtin->UpdateResourceFormTemplate() == nullptr;
}

// CPU seconds of the timed launches of each mode and player, for the ratios printed at the end.
struct CpuTotal {
  double seconds = 0;
  std::int64_t launches = 0;
  double mean() const { return launches > 0 ? seconds / static_cast<double>(launches) : 0.0; }
};
struct PlayerTotals {
  CpuTotal deferred;
  CpuTotal atOnce;
  std::size_t atlasesAtHome = 0;
  std::size_t picturesLoaded = 0;   // pictures the last deferred launch loaded
  std::size_t picturesDecoded = 0;  // and how many of them it decoded (drawn)
  std::size_t atlasesOnFirstFrame = 0;   // decoded by drawing the home screen's first frame after it
  std::size_t picturesOnFirstFrame = 0;
  CpuTotal deferredFirstFrame;  // CPU of drawing that frame, per mode
  CpuTotal atOnceFirstFrame;
};
PlayerTotals g_withCovers;
PlayerTotals g_withoutCovers;

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// decodeAtOnce: the baseline, which decodes every atlas's picture when a layout first names a
// sprite of it and every picture when it is loaded (as every launch once did); otherwise an atlas
// or a picture is decoded when first drawn. coversCached: the player whose home covers are in the
// disk cache.
void LaunchToHome(benchmark::State& state, bool decodeAtOnce, bool coversCached) {
  platform::log::setConsoleEnabled(false);
  PlayerTotals& totals = coversCached ? g_withCovers : g_withoutCovers;
  CpuTotal& total = decodeAtOnce ? totals.atOnce : totals.deferred;
  double atlasesDecoded = 0;
  double picturesLoaded = 0;
  double picturesDecoded = 0;
  double atlasesOnFrame = 0;
  double picturesOnFrame = 0;
  LocalServer& local = LocalServer::instance();
  if (local.port <= 0) {
    state.SkipWithError("the local server did not start");
    return;
  }
  ReturningPlayer& player = ReturningPlayer::instance(coversCached);
  if (!player.ready) {
    state.SkipWithError(player.error.c_str());
    platform::log::setConsoleEnabled(true);
    return;
  }
  platform::render::SpriteAtlasLibrary::setDecodeEveryAtlasAtOnce(decodeAtOnce);
  platform::render::setDecodePicturesAtOnce(decodeAtOnce);
  double frames = 0;
  double preloadSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BenchTempDir data{"quorvel-launch-bench"};
    fs::copy(player.dir.path() / "data", data.path() / "data", fs::copy_options::recursive);
    Quorvel::LaunchLoadingForm::ResetProcessStateForTests();  // every launch plays the logo
    const Quorvel::ReaderOptions options = LaunchOptions(data.path() / "data");
    auto reader = std::make_unique<Quorvel::ReaderApplication>(options);
    using SteadyClock = std::chrono::steady_clock;
    SteadyClock::time_point preloadStart;
    reader->ProcedureChanged().add([&](const platform::Procedure* left, const platform::Procedure* entered) {
      if (dynamic_cast<const Quorvel::ProcedurePreload*>(entered) != nullptr) preloadStart = SteadyClock::now();
      if (dynamic_cast<const Quorvel::ProcedurePreload*>(left) != nullptr)
        preloadSeconds += std::chrono::duration<double>(SteadyClock::now() - preloadStart).count();
    });
    const std::size_t decodedBefore = platform::render::SpriteAtlasLibrary::atlasesDecodedOnDraw();
    const std::size_t picturesBefore = platform::render::picturesDeferred();
    const std::size_t picturesDecodedBefore = platform::render::picturesDecodedLater();
    state.ResumeTiming();
    const double cpuStart = ProcessCpuSeconds();

    if (!reader->Start()) {
      state.SkipWithError("the reader did not start");
      break;
    }
    std::uint64_t frame = 0;
    const auto deadline = SteadyClock::now() + kMaxWait;
    for (; !HomeShown(*reader) && SteadyClock::now() < deadline; ++frame) {
      platform::ProcedureComponent* procedures = reader->Procedures();
      const bool launching = procedures != nullptr &&
                             dynamic_cast<const Quorvel::ProcedureLaunch*>(procedures->CurrentProcedure()) != nullptr;
      reader->Clock()->advanceSeconds(launching ? kLogoFrameSeconds : kFrameSeconds);
      if (!reader->Step()) break;
    }
    if (!HomeShown(*reader)) {
      platform::ProcedureComponent* procedures = reader->Procedures();
      const platform::Procedure* at = procedures != nullptr ? procedures->CurrentProcedure() : nullptr;
      const std::string where = at != nullptr ? typeid(*at).name() : std::string("no procedure");
      const std::string why = "the reader did not reach the home screen (after " + std::to_string(frame) +
                              " frames, in " + where + ")";
      state.SkipWithError(why.c_str());
      break;
    }
    frames += static_cast<double>(frame);
    total.seconds += ProcessCpuSeconds() - cpuStart;
    ++total.launches;
    const std::size_t decoded = platform::render::SpriteAtlasLibrary::atlasesDecodedOnDraw() - decodedBefore;
    atlasesDecoded += static_cast<double>(decoded);
    const std::size_t loaded = platform::render::picturesDeferred() - picturesBefore;
    const std::size_t decodedPictures = platform::render::picturesDecodedLater() - picturesDecodedBefore;
    picturesLoaded += static_cast<double>(loaded);
    picturesDecoded += static_cast<double>(decodedPictures);
    if (!decodeAtOnce) {
      totals.atlasesAtHome = decoded;
      totals.picturesLoaded = loaded;
      totals.picturesDecoded = decodedPictures;
    }

    state.PauseTiming();
    // Not in the launch's time: the home screen's first frame drawn (a headless launch draws
    // none), which decodes what it shows; its CPU time is kept apart, in both modes.
    if (reader->Runner() != nullptr) {
      const std::size_t atlasesBefore = platform::render::SpriteAtlasLibrary::atlasesDecodedOnDraw();
      const std::size_t picturesDrawnBefore = platform::render::picturesDecodedLater();
      const double frameStart = ProcessCpuSeconds();
      reader->Runner()->drawFrame();
      (decodeAtOnce ? totals.atOnceFirstFrame : totals.deferredFirstFrame).seconds += ProcessCpuSeconds() - frameStart;
      ++(decodeAtOnce ? totals.atOnceFirstFrame : totals.deferredFirstFrame).launches;
      const std::size_t atlases = platform::render::SpriteAtlasLibrary::atlasesDecodedOnDraw() - atlasesBefore;
      const std::size_t pictures = platform::render::picturesDecodedLater() - picturesDrawnBefore;
      atlasesOnFrame += static_cast<double>(atlases);
      picturesOnFrame += static_cast<double>(pictures);
      if (!decodeAtOnce) {
        totals.atlasesOnFirstFrame = atlases;
        totals.picturesOnFirstFrame = pictures;
      }
    }
    reader.reset();  // quits the session
    state.ResumeTiming();
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
  state.counters["preload_ms"] = benchmark::Counter(preloadSeconds * 1000.0, benchmark::Counter::kAvgIterations);
  state.counters["cpu_ms"] = benchmark::Counter(total.mean() * 1000.0);
  if (!decodeAtOnce) {
    state.counters["atlases_drawn"] = benchmark::Counter(atlasesDecoded, benchmark::Counter::kAvgIterations);
    state.counters["pictures_loaded"] = benchmark::Counter(picturesLoaded, benchmark::Counter::kAvgIterations);
    state.counters["pictures_drawn"] = benchmark::Counter(picturesDecoded, benchmark::Counter::kAvgIterations);
    state.counters["frame1_atlases"] = benchmark::Counter(atlasesOnFrame, benchmark::Counter::kAvgIterations);
    state.counters["frame1_pictures"] = benchmark::Counter(picturesOnFrame, benchmark::Counter::kAvgIterations);
  }
  platform::render::SpriteAtlasLibrary::setDecodeEveryAtlasAtOnce(false);
  platform::render::setDecodePicturesAtOnce(false);
  platform::log::setConsoleEnabled(true);
}

void BM_LaunchToHome(benchmark::State& state) { LaunchToHome(state, false, true); }
BENCHMARK(BM_LaunchToHome)->Unit(benchmark::kMillisecond)->Iterations(bench_smoke::Iterations(10));

// The baseline: the same launches with every atlas decoded as soon as a layout names it and every
// picture as soon as it is loaded.
void BM_LaunchToHome_DecodeEveryAtlas(benchmark::State& state) { LaunchToHome(state, true, true); }
BENCHMARK(BM_LaunchToHome_DecodeEveryAtlas)->Unit(benchmark::kMillisecond)->Iterations(bench_smoke::Iterations(10));

// The same two for the player saved before its home covers arrived (downloaded at each launch).
void BM_LaunchToHome_CoversNotCached(benchmark::State& state) { LaunchToHome(state, false, false); }
BENCHMARK(BM_LaunchToHome_CoversNotCached)->Unit(benchmark::kMillisecond)->Iterations(bench_smoke::Iterations(10));
void BM_LaunchToHome_CoversNotCached_DecodeEveryAtlas(benchmark::State& state) { LaunchToHome(state, true, false); }
BENCHMARK(BM_LaunchToHome_CoversNotCached_DecodeEveryAtlas)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench_smoke::Iterations(10));

// The bare preload of the tables and the dictionary, for the comparison.
void BM_PreloadTablesAndDictionary(benchmark::State& state) { preload_bench::PreloadTablesAndDictionary(state); }
BENCHMARK(BM_PreloadTablesAndDictionary)->Unit(benchmark::kMillisecond);

// Prints the ratios of the launches' CPU time when the program ends (goal: at most 0.5 for the
// player whose covers are cached).
struct RatioReport {
  static void print(const char* player, const PlayerTotals& t) {
    if (t.deferred.mean() <= 0 || t.atOnce.mean() <= 0) return;
    std::fprintf(stderr,
                 "launch to home (%s), CPU: atlases and pictures decoded when drawn / decoded at once = %.3f "
                 "(%.1f ms / %.1f ms; decoded by the launch: %zu atlases, %zu of %zu pictures loaded)\n",
                 player, t.deferred.mean() / t.atOnce.mean(), t.deferred.mean() * 1e3, t.atOnce.mean() * 1e3,
                 t.atlasesAtHome, t.picturesDecoded, t.picturesLoaded);
    const double deferred = t.deferred.mean() + t.deferredFirstFrame.mean();
    const double atOnce = t.atOnce.mean() + t.atOnceFirstFrame.mean();
    std::fprintf(stderr,
                 "  with the home screen's first frame drawn after it (not measured above; it decodes %zu atlases "
                 "and %zu pictures): %.3f (%.1f ms / %.1f ms)\n",
                 t.atlasesOnFirstFrame, t.picturesOnFirstFrame, atOnce > 0 ? deferred / atOnce : 0.0, deferred * 1e3,
                 atOnce * 1e3);
  }
  ~RatioReport() {
    print("covers cached, the goal: at most 0.5", g_withCovers);
    print("covers not cached, as measured before", g_withoutCovers);
  }
} g_ratioReport;

}  // namespace
