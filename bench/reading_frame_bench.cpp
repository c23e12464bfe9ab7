// One frame of a dialogue step as a reader sees it, in CPU time: the assembled reader (headless,
// against the local server in-process) reading book 1, chapter 1002, at the step where Ada
// speaks over the harbour with her portrait composed from its layers. Each iteration is one
// frame: the update (typing one more part of the line, the layout it changes) and the drawing of
// the screen (the parts that changed are painted again). When the line is fully typed it starts
// again (outside the timing), so every measured frame types.
//
// Beside it, the bare cost of putting the same pixels on a screen: the finished frame copied as
// it stands, and drawn as one full-screen picture through the painter. The run ends with the
// ratio of a frame's CPU time to the copy's (goal: at most 0.3).
#include "BenchSmoke.h"
#include "BenchServer.h"
#include "BenchTempDir.h"
#include "ReaderToHome.h"

#include "app/ReaderApplication.h"
#include "helpers/ZipHelper.h"
#include "reading/ChatContentTextBase.h"
#include "reading/DialogueScenesForm.h"
#include "server/Server.h"
#include "shell/GameEntry.h"
#include "startup/LaunchLoadingForm.h"
#include "startup/ProcedureMain.h"
#include "startup/ProcedureMenu.h"
#include "story/BookDataComponent.h"
#include "story/Chat.h"
#include "story/ChatStrategy.h"
#include "story/ChatUtility.h"
#include "ui/UIExtension.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/framework/Procedure.h"
#include "platform/render/ScreenRunner.h"
#include "platform/render/SoftwarePainter.h"
#include "platform/scene/Texture.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The CPU time of one iteration of the last run of the frame and of the copy, for the ratio
// printed at the end.
double g_frameCpu = 0;
double g_copyCpu = 0;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr int kBook = 1;
constexpr int kChapter = 1002;
constexpr int kStep = 10003;

nlohmann::json Manifest() {
  std::ifstream in(fs::path(QUORVEL_STORY_PACKAGES_DIR) / "packages.json");
  return nlohmann::json::parse(in);
}

struct LocalServer {
  BenchTempDir dir{"quorvel-reading-bench"};
  std::unique_ptr<server::Server> server;
  int port = 0;
  LocalServer() {
    server = std::make_unique<server::Server>(bench_server::ReaderOptions(dir.path()));
    port = server->start();
  }
  // One for the program: the request classes keep the first base address they use.
  static LocalServer& instance() {
    static LocalServer s;
    return s;
  }
};

// The assembled reader at the dialogue step, its line being typed.
struct DialogueReader {
  LocalServer& local = LocalServer::instance();
  BenchTempDir data{"quorvel-reading-bench"};
  std::unique_ptr<Quorvel::ReaderApplication> reader;

  bool Frame() {
    reader->Clock()->advanceSeconds(1.0 / 60.0);
    return reader->Step();
  }
  bool RunUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end || !Frame()) return false;
      std::this_thread::sleep_for(std::chrono::microseconds(200));  // answers arrive in real time
    }
    return true;
  }
  Quorvel::Chat* Controller() {
    platform::ProcedureComponent* procedures = reader->Procedures();
    auto* main = procedures != nullptr ? dynamic_cast<Quorvel::ProcedureMain*>(procedures->CurrentProcedure()) : nullptr;
    return main != nullptr ? main->CurrentChat() : nullptr;
  }
  Quorvel::StoryStepForm* Form() {
    Quorvel::Chat* chat = Controller();
    if (chat == nullptr || chat->ChatStrategyContent() == nullptr) return nullptr;
    Quorvel::ChatStrategyBase* current = chat->ChatStrategyContent()->CurrentState();
    return current != nullptr ? dynamic_cast<Quorvel::StoryStepForm*>(current->ChatForm()) : nullptr;
  }
  Quorvel::ChatContentTextBase* Text() {
    Quorvel::StoryStepForm* form = Form();
    if (form == nullptr || form->LastShow() == nullptr) return nullptr;
    const auto texts = form->LastShow()->getComponentsInChildren<Quorvel::ChatContentTextBase>(false);
    return texts.empty() ? nullptr : texts.front();
  }

  bool Open(std::string& error) {
    if (local.port <= 0) return (error = "the local server did not start", false);
    Quorvel::LaunchLoadingForm::ResetProcessStateForTests();
    Quorvel::ReaderOptions options;
    options.Headless = true;
    options.ServerUrl = "http://127.0.0.1:" + std::to_string(local.port) + "/";
    options.DataDir = data.path() / "data";
    options.AssetsDir = platform::paths::packagePath();
    options.UseManualClock = true;
    reader = std::make_unique<Quorvel::ReaderApplication>(options);
    if (!reader_bench::StartToHome(*reader, error)) return false;

    // The book as the download queue leaves it, then the chapter opened at the dialogue step.
    const auto entry = Manifest()["books"][std::to_string(kBook)];
    const fs::path target = fs::path(Quorvel::ChatUtility::GetBooksPersistentPath()) / std::to_string(kBook);
    const fs::path packages(QUORVEL_STORY_PACKAGES_DIR);
    if (!Quorvel::ZipHelper::UnzipFile((packages / entry["text"]["file"].get<std::string>()).string(), target.string()))
      return (error = "the text package did not unpack", false);
    for (const auto& [chapter, files] : entry["chapters"].items()) {
      if (!Quorvel::ZipHelper::UnzipFile((packages / files["all"]["file"].get<std::string>()).string(), target.string()))
        return (error = "a chapter package did not unpack", false);
      fs::rename(target / "files.xml", target / (chapter + ".xml"));
    }
    Quorvel::BookDataComponent* book = Quorvel::GameEntry::BookData();
    if (!book->LoadChatData(kBook, entry["version"].get<std::string>(), "1", kChapter, kStep, entry["lead"].get<int>(),
                            true, false, Quorvel::RaiseType::None))
      return (error = "the chapter did not load", false);
    Quorvel::GameEntry::Procedure()->owner().ChangeState<Quorvel::ProcedureMain>();
    if (!RunUntil([&] {
          Quorvel::StoryStepForm* form = Form();
          return Controller() != nullptr && Controller()->IsStartGame() && form != nullptr && form->NeedShow() &&
                 Text() != nullptr && Text()->IsTyping();
        }))
      return (error = "the dialogue step did not show", false);
    for (int i = 0; i < 60; ++i) Frame();  // the panel's entrance settles
    return true;
  }
};

void BM_DialogueStepFrame(benchmark::State& state) {
  platform::log::setConsoleEnabled(std::getenv("QUORVEL_BENCH_LOG") != nullptr);
  {
    DialogueReader reading;
    std::string error;
    if (!reading.Open(error)) {
      state.SkipWithError(error.c_str());
      platform::log::setConsoleEnabled(true);
      return;
    }
    platform::render::ScreenRunner& runner = *reading.reader->Runner();
    Quorvel::ChatContentTextBase* text = reading.Text();
    const std::string line = text->ShowContentStr();
    std::int64_t restarts = 0;
    long long repainted = 0;
    std::int64_t wholes = 0;
    const double cpuStart = ThreadCpuSeconds();
    for (auto _ : state) {
      if (!text->IsTyping()) {
        state.PauseTiming();
        text->InitTxt(line, {});
        ++restarts;
        state.ResumeTiming();
      }
      reading.Frame();
      benchmark::DoNotOptimize(runner.drawFrame().rgba().data());
      repainted += runner.lastRepaint().pixels;
      wholes += runner.lastRepaint().whole ? 1 : 0;
    }
    if (state.iterations() > 0) g_frameCpu = (ThreadCpuSeconds() - cpuStart) / static_cast<double>(state.iterations());
    state.counters["restarts"] = benchmark::Counter(static_cast<double>(restarts));
    // How much of the screen a frame paints again, on average, and how many frames were painted
    // whole.
    state.counters["repainted_px"] = benchmark::Counter(static_cast<double>(repainted), benchmark::Counter::kAvgIterations);
    state.counters["whole"] = benchmark::Counter(static_cast<double>(wholes));
    reading.reader.reset();
  }
  platform::log::setConsoleEnabled(true);
}
BENCHMARK(BM_DialogueStepFrame)->Unit(benchmark::kMicrosecond)->MinTime(bench_smoke::MinTime(2.0));

// The same pixels put on screen bare: a full 750 x 1624 frame copied, and drawn through the
// painter as one full-screen picture.
void BM_BareBlit_Copy(benchmark::State& state) {
  platform::render::Frame source(750, 1624), target(750, 1624);
  for (std::size_t i = 0; i < source.rgba().size(); ++i) source.rgba()[i] = static_cast<std::uint8_t>(i * 31);
  const double cpuStart = ThreadCpuSeconds();
  for (auto _ : state) {
    std::memcpy(target.rgba().data(), source.rgba().data(), source.rgba().size());
    benchmark::DoNotOptimize(target.rgba().data());
    benchmark::ClobberMemory();
  }
  if (state.iterations() > 0) g_copyCpu = (ThreadCpuSeconds() - cpuStart) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BareBlit_Copy)->Unit(benchmark::kMicrosecond);

void BM_BareBlit_Painter(benchmark::State& state) {
  auto picture = std::make_shared<platform::scene::Texture>();
  picture->width = 750;
  picture->height = 1624;
  picture->rgba.resize(750u * 1624u * 4u);
  for (std::size_t i = 0; i < picture->rgba.size(); ++i) picture->rgba[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(i * 31);
  platform::render::Frame target(750, 1624);
  platform::render::SoftwarePainter painter(target);
  const std::array<platform::scene::Vec2, 4> corners{platform::scene::Vec2{0, 0}, platform::scene::Vec2{0, 1624},
                                                      platform::scene::Vec2{750, 1624}, platform::scene::Vec2{750, 0}};
  for (auto _ : state) {
    painter.drawTexture(*picture, platform::scene::Rect{0, 0, 750, 1624}, corners, platform::scene::Color::white());
    benchmark::DoNotOptimize(target.rgba().data());
  }
}
BENCHMARK(BM_BareBlit_Painter)->Unit(benchmark::kMicrosecond);

// Prints the ratio when the program ends.
struct RatioReport {
  ~RatioReport() {
    if (g_frameCpu > 0 && g_copyCpu > 0)
      std::fprintf(stderr, "reading frame, CPU: a dialogue step's frame / the whole frame copied = %.3f (%.1f us / %.1f us; goal at most 0.3)\n",
                   g_frameCpu / g_copyCpu, g_frameCpu * 1e6, g_copyCpu * 1e6);
  }
} g_ratioReport;

}  // namespace
