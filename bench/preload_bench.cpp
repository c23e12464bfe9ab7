// The bare preload (see PreloadBenchmark.h) against a raw loop that only reads the same files
// and cuts them into lines and cells.
#include "PreloadBenchmark.h"

#include "platform/framework/DataTable.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using preload_bench::packagePath;

void BM_PreloadTablesAndDictionary(benchmark::State& state) { preload_bench::PreloadTablesAndDictionary(state); }
BENCHMARK(BM_PreloadTablesAndDictionary)->Unit(benchmark::kMicrosecond);

// Baseline: the same twenty files read and cut into lines and tab-separated cells.
void BM_PreloadRawReadAndSplit(benchmark::State& state) {
  const fs::path package = packagePath();
  std::vector<fs::path> files;
  for (std::string_view name : Quorvel::ProcedurePreload::DataTableNames)
    files.push_back(package / "datatables" / (std::string(name) + ".txt"));
  files.push_back(package / "localization" / "english" / "dictionaries" / "Default.xml");
  for (auto _ : state) {
    std::size_t cells = 0;
    for (const fs::path& file : files) {
      std::ifstream in(file, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      std::string line;
      while (std::getline(text, line)) {
        if (line.empty() || line[0] == '#') continue;
        cells += platform::splitDataRow(line).size();
      }
    }
    benchmark::DoNotOptimize(cells);
  }
}
BENCHMARK(BM_PreloadRawReadAndSplit)->Unit(benchmark::kMicrosecond);

}  // namespace
