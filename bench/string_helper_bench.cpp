// The shared-builder joins against a plain concatenation baseline: the joins should cost about
// one allocation of the result, like the baseline.
#include <benchmark/benchmark.h>

#include <string>

#include "helpers/PathHelper.h"
#include "helpers/StringHelper.h"

namespace {

// Two pairs of benchmarks, each timing a helper beside a plain std::string version: a number
// joined to a settings name, and five path parts joined with slashes.
void BM_LinkTextSettingsKey(benchmark::State& state) {
  long long id = 1234567;
  for (auto _ : state) {
    std::string key = Quorvel::StringHelper::LinkText(id, "PlayerSettings.Language");
    benchmark::DoNotOptimize(key);
    // A new number each time; it keeps seven digits for over eight million iterations, so the
    // key's length holds steady.
    ++id;
  }
}
BENCHMARK(BM_LinkTextSettingsKey);

void BM_RawSettingsKey(benchmark::State& state) {
  long long id = 1234567;
  for (auto _ : state) {
    std::string key = std::to_string(id) + "PlayerSettings.Language";
    benchmark::DoNotOptimize(key);
    ++id;
  }
}
BENCHMARK(BM_RawSettingsKey);

void BM_CombinePath(benchmark::State& state) {
  for (auto _ : state) {
    std::string path = Quorvel::PathHelper::CombinePath({"/data/quorvel", "Books", "12", "data_s", "12001_chat"});
    benchmark::DoNotOptimize(path);
  }
}
BENCHMARK(BM_CombinePath);

void BM_RawPathJoin(benchmark::State& state) {
  const std::string root = "/data/quorvel";
  for (auto _ : state) {
    // Evaluated left to right from root, a std::string, so each + extends a temporary string.
    std::string path = root + "/" + "Books" + "/" + "12" + "/" + "data_s" + "/" + "12001_chat";
    benchmark::DoNotOptimize(path);
  }
}
BENCHMARK(BM_RawPathJoin);

}  // namespace
