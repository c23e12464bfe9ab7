// The benchmark smoke: CTest runs every benchmark once with a minimal time (QUORVEL_BENCH_SMOKE
// set), to show that it still reaches what it measures; nothing is timed or compared there. A
// benchmark that asks for a fixed count or a long minimum time asks through these, so that the
// smoke keeps it short.
//
//   BENCHMARK(BM_LaunchToHome)->Iterations(bench_smoke::Iterations(10));
//   BENCHMARK(BM_IdleFrame)->MinTime(bench_smoke::MinTime(1.0));
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

namespace bench_smoke {

inline bool Enabled() {
  const char* value = std::getenv("QUORVEL_BENCH_SMOKE");
  return value != nullptr && *value != '\0' && *value != '0';
}
inline benchmark::IterationCount Iterations(benchmark::IterationCount n) { return Enabled() ? 1 : n; }
inline double MinTime(double seconds) { return Enabled() ? 0.001 : seconds; }

}  // namespace bench_smoke
