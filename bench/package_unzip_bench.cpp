// Unpacking a real sample story package (the largest chapter package the build makes) into a
// book folder: through the unzip service, with its event delivered on the next dispatch, and
// through bare libzip calls on the same bytes. The ratio printed at the end comes from the paired
// run, which times one unzip of each kind in turn (the order alternating) over the same stretch
// of time, so that a machine whose load changes between the two separate runs does not move it;
// the two separate runs stay for the table.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchSmoke.h"
#include "BenchTempDir.h"
#include "assets/ZipComponent.h"
#include "platform/core/Log.h"
#include "platform/framework/Event.h"

namespace fs = std::filesystem;

namespace {

// The largest zip of the sample packages.
fs::path LargestPackage() {
  // Starting from zero with a strict comparison means that an empty zip is not chosen, and that of
  // two equal sizes the first one visited stays.
  fs::path best;
  std::uintmax_t bestSize = 0;
  for (const auto& item : fs::directory_iterator(QUORVEL_STORY_PACKAGES_DIR)) {
    if (item.path().extension() != ".zip") continue;
    if (item.file_size() > bestSize) {
      bestSize = item.file_size();
      best = item.path();
    }
  }
  if (best.empty()) throw std::runtime_error("no sample packages in " QUORVEL_STORY_PACKAGES_DIR);
  return best;
}

struct Fixture {
  BenchTempDir folder{"quorvel-package-unzip-bench"};
  fs::path package = LargestPackage();
  // Members are initialised in declaration order, so folder must stay above zip, whose path is
  // built from it.
  fs::path zip = folder.path() / "1.zip";
  Fixture() { fs::copy_file(package, zip); }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

std::map<std::string, double>& timings() {
  static std::map<std::string, double> all;
  return all;
}

void BareLibzipUnzip(const fs::path& zipPath, const fs::path& out) {
  int code = 0;
  zip_t* archive = zip_open(zipPath.c_str(), ZIP_RDONLY, &code);
  if (archive == nullptr) throw std::runtime_error("zip_open failed");
  std::vector<char> chunk(64 * 1024);
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
    const fs::path target = out / name;
    // A name ending in a slash is a folder entry without data: "images/" only creates a folder,
    // while "images/a.png" goes on to be read and written.
    if (std::string(name).back() == '/') {
      fs::create_directories(target);
      continue;
    }
    // An archive need not list a folder before the files in it, so the parent is created for each
    // file.
    fs::create_directories(target.parent_path());
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    std::FILE* dest = std::fopen(target.c_str(), "wb");
    for (zip_int64_t n; (n = zip_fread(file, chunk.data(), chunk.size())) > 0;) {
      std::fwrite(chunk.data(), 1, static_cast<std::size_t>(n), dest);
    }
    std::fclose(dest);
    zip_fclose(file);
  }
  zip_close(archive);
}

void BM_PackageUnzipService(benchmark::State& state) {
  platform::log::setConsoleEnabled(false);
  Fixture& f = fixture();
  platform::EventComponent events;
  // The service is given a pointer to events, so events is declared first and destroyed after it.
  Quorvel::ZipComponent zip(&events);
  zip.init();
  int finished = 0;
  const platform::EventHandler done([&](void*, const platform::GameEventArgs&) { ++finished; });
  events.Subscribe(Quorvel::UnzipSuccessEventArgs::EventId, done);
  const fs::path out = f.folder.path() / "service";
  for (auto _ : state) {
    zip.AddUnzip(f.zip.string(), out.string() + "/", std::string(), platform::UserData(1));
    // Dispatching inside the timed loop makes the delivery of the success event part of the
    // measured cost.
    events.dispatch();
    events.dispatch();
  }
  zip.shutdown();
  // Each iteration must bring one success event. Without this check, unzips that stop early would
  // pass for fast ones.
  if (finished != static_cast<int>(state.iterations())) state.SkipWithError("an unzip did not succeed");
  // The rate counts bytes of the zip itself, not of the unpacked files.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(f.zip)));
  platform::log::setConsoleEnabled(true);
}

void BM_PackageUnzipBareLibzip(benchmark::State& state) {
  Fixture& f = fixture();
  const fs::path out = f.folder.path() / "bare";
  for (auto _ : state) BareLibzipUnzip(f.zip, out);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(f.zip)));
}

// One unzip through the service and one bare, in turn; each is timed on its own.
void BM_PackageUnzipPaired(benchmark::State& state) {
  platform::log::setConsoleEnabled(false);
  Fixture& f = fixture();
  platform::EventComponent events;
  Quorvel::ZipComponent zip(&events);
  zip.init();
  int finished = 0;
  const platform::EventHandler done([&](void*, const platform::GameEventArgs&) { ++finished; });
  events.Subscribe(Quorvel::UnzipSuccessEventArgs::EventId, done);
  const fs::path serviceOut = f.folder.path() / "paired-service";
  const fs::path bareOut = f.folder.path() / "paired-bare";
  using Clock = std::chrono::steady_clock;
  // The braces set the totals to zero; without them a local duration would start with an
  // indeterminate value.
  Clock::duration service{};
  Clock::duration bare{};
  // Each lambda adds its own span to its own total, because the library's time for this benchmark
  // covers both unzips together.
  const auto runService = [&] {
    const auto start = Clock::now();
    zip.AddUnzip(f.zip.string(), serviceOut.string() + "/", std::string(), platform::UserData(1));
    events.dispatch();
    events.dispatch();
    service += Clock::now() - start;
  };
  const auto runBare = [&] {
    const auto start = Clock::now();
    BareLibzipUnzip(f.zip, bareOut);
    bare += Clock::now() - start;
  };
  bool serviceFirst = true;
  for (auto _ : state) {
    if (serviceFirst) {
      runService();
      runBare();
    } else {
      runBare();
      runService();
    }
    // Swapping the order lets either kind go first about equally often, so what the preceding
    // unzip leaves behind, such as a warm file cache, does not favour one side.
    serviceFirst = !serviceFirst;
  }
  zip.shutdown();
  if (finished != static_cast<int>(state.iterations())) state.SkipWithError("an unzip did not succeed");
  const double iterations = static_cast<double>(state.iterations());
  const auto ms = [iterations](Clock::duration total) {
    // A total of 500 ms over 40 iterations gives 12.5.
    return std::chrono::duration<double, std::milli>(total).count() / iterations;
  };
  state.counters["service_ms"] = ms(service);
  state.counters["bare_ms"] = ms(bare);
  // The iteration count cancels out, so this equals the ratio of the totals. With a zero bare
  // total the counter is left out, and Finalize prints no paired line for it.
  if (bare.count() > 0) state.counters["ratio"] = ms(service) / ms(bare);
  platform::log::setConsoleEnabled(true);
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      timings()[run.benchmark_name()] = run.GetAdjustedRealTime();
      // The paired result is recognised by its counter and not by its name, because MinTime adds a
      // suffix to the reported name.
      if (const auto ratio = run.counters.find("ratio"); ratio != run.counters.end()) m_paired = ratio->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    // operator[] adds a missing name with the value 0, so when the bare benchmark was filtered out
    // the check below skips the line instead of dividing by zero.
    const double service = timings()["BM_PackageUnzipService"];
    const double bare = timings()["BM_PackageUnzipBareLibzip"];
    if (bare > 0) std::printf("separate runs, unzip service / bare libzip: %.2fx\n", service / bare);
    if (m_paired > 0) std::printf("paired run, unzip service / bare libzip: %.2fx (goal: within 1.3x)\n", m_paired);
  }

 private:
  double m_paired = 0;
};

}  // namespace

// Finalize finds this benchmark and the next by their plain function names; giving them a MinTime
// or arguments would change the reported names and lose the ratio line.
BENCHMARK(BM_PackageUnzipService)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackageUnzipBareLibzip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackageUnzipPaired)->Unit(benchmark::kMillisecond)->MinTime(bench_smoke::MinTime(2.0));

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  // The reporter prints the ratios at the end of this call. The 1.3x goal is only shown: the exit
  // status does not depend on it.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
