// LZMA decompression of a 16 MiB file and unpacking of a zip of the same data, each through
// ZipHelper and through the bare library calls in the same run; the ratios are printed at the end.
#include <benchmark/benchmark.h>
#include <lzma.h>
#include <stdlib.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "helpers/ZipHelper.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {

// Each benchmark counts this unpacked size per iteration, and the zip setup cuts it into quarters:
// 16777216 / 4 = 4194304 bytes per entry. Keep it divisible by 4, or the tail would be missing
// from the zip.
constexpr std::size_t kDataSize = 16u * 1024 * 1024;
constexpr std::size_t kBufferSize = 256 * 1024;

struct Fixture {
  fs::path folder;
  fs::path lzmaFile;
  fs::path zipFile;

  Fixture() {
    std::string pattern = (fs::temp_directory_path() / "quorvel-bench-XXXXXX").string();
    // mkdtemp fills in the trailing X characters in place, so it needs a writable string, from
    // which the finished name is then read.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder = pattern;
    // Story-like text: repetitive, with variation, so that it compresses as packages do.
    std::string data;
    data.reserve(kDataSize);
    std::uint32_t state = 12345;
    while (data.size() < kDataSize) {
      state = state * 1664525u + 1013904223u;
      data += "role " + std::to_string(state % 31) + " says line " +
              std::to_string(state % 9973) + ";\n";
    }
    // The loop can pass the target, so the last line is cut to reach the exact size.
    data.resize(kDataSize);
    const fs::path plain = folder / "plain.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before LZMACompress opens it by name.
    std::ofstream(plain, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
    lzmaFile = folder / "plain.lzma";
    if (!Quorvel::ZipHelper::LZMACompress(plain.string(), lzmaFile.string())) {
      throw std::runtime_error("compression failed");
    }
    // Four entries of 4 MiB each, with a password.
    zipFile = folder / "package.zip";
    int code = 0;
    zip_t* archive = zip_open(zipFile.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    for (int i = 0; i < 4; ++i) {
      const char* part = data.data() + static_cast<std::size_t>(i) * (kDataSize / 4);
      // The final 0 leaves the memory with the caller. libzip reads it during zip_close, so data
      // must outlive that call.
      zip_source_t* source = zip_source_buffer(archive, part, kDataSize / 4, 0);
      const std::string name = "chapter/part" + std::to_string(i) + ".txt";
      const zip_int64_t index = zip_file_add(archive, name.c_str(), source, 0);
      zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_TRAD_PKWARE,
                              "bench-pw");
    }
    // Compression, encryption and writing happen here, not when the entries are added.
    if (zip_close(archive) != 0) throw std::runtime_error("zip failed");
  }
  ~Fixture() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

// Built by the first benchmark that asks for it, before its timing loop, and shared by the others,
// so the setup stays out of the measurements.
Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

void BM_LzmaDecompress_Helper(benchmark::State& state) {
  Fixture& f = Data();
  const std::string out = (f.folder / "helper.out").string();
  for (auto _ : state) {
    if (!Quorvel::ZipHelper::LZMADeCompress(f.lzmaFile.string(), out)) {
      state.SkipWithError("decompression failed");
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDataSize));
}

// The same work with the bare library: read the file, decode, write the output.
bool BareLzmaDecompress(const fs::path& in, const fs::path& outPath) {
  std::FILE* src = std::fopen(in.c_str(), "rb");
  std::FILE* dst = std::fopen(outPath.c_str(), "wb");
  lzma_stream stream = LZMA_STREAM_INIT;
  // The checks run left to right, so the decoder is set up only if both files opened. UINT64_MAX
  // lifts the memory limit. After a failure lzma_end still accepts the initialised stream.
  bool ok = src != nullptr && dst != nullptr && lzma_alone_decoder(&stream, UINT64_MAX) == LZMA_OK;
  std::vector<std::uint8_t> input(kBufferSize);
  std::vector<std::uint8_t> output(kBufferSize);
  lzma_action action = LZMA_RUN;
  stream.next_out = output.data();
  stream.avail_out = output.size();
  while (ok) {
    // New input is read only once the last block is used up, because refilling overwrites the
    // buffer that next_in points into. An empty read switches to LZMA_FINISH, so a truncated file
    // ends in an error from lzma_code instead of an endless loop.
    if (stream.avail_in == 0 && action == LZMA_RUN) {
      stream.next_in = input.data();
      stream.avail_in = std::fread(input.data(), 1, input.size(), src);
      if (stream.avail_in == 0) action = LZMA_FINISH;
    }
    const lzma_ret ret = lzma_code(&stream, action);
    // Output is written when the 256 KiB buffer is full, 64 times for 16 MiB, and at the end of
    // the stream for whatever remains. If that is nothing, fwrite returns 0, which equals n and
    // counts as success.
    if (stream.avail_out == 0 || ret == LZMA_STREAM_END) {
      const std::size_t n = output.size() - stream.avail_out;
      ok = std::fwrite(output.data(), 1, n, dst) == n;
      stream.next_out = output.data();
      stream.avail_out = output.size();
    }
    // This must come before the next check: LZMA_STREAM_END also differs from LZMA_OK and would be
    // taken for a failure.
    if (ret == LZMA_STREAM_END) break;
    if (ret != LZMA_OK) ok = false;
  }
  lzma_end(&stream);
  if (src != nullptr) std::fclose(src);
  // fclose writes out what stdio still holds, so an error here means incomplete output.
  if (dst != nullptr && std::fclose(dst) != 0) ok = false;
  return ok;
}

void BM_LzmaDecompress_Bare(benchmark::State& state) {
  Fixture& f = Data();
  const fs::path out = f.folder / "bare.out";
  for (auto _ : state) {
    if (!BareLzmaDecompress(f.lzmaFile, out)) state.SkipWithError("decompression failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDataSize));
}

void BM_Unzip_Helper(benchmark::State& state) {
  Fixture& f = Data();
  const std::string out = (f.folder / "helper-unzip").string();
  for (auto _ : state) {
    if (!Quorvel::ZipHelper::UnzipFile(f.zipFile.string(), out, "bench-pw")) {
      state.SkipWithError("unzip failed");
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDataSize));
}

bool BareUnzip(const fs::path& zipPath, const fs::path& outFolder) {
  int code = 0;
  zip_t* archive = zip_open(zipPath.c_str(), ZIP_RDONLY, &code);
  if (archive == nullptr) return false;
  // The entries are encrypted, and zip_fopen_index takes no password of its own; it uses this one.
  zip_set_default_password(archive, "bench-pw");
  bool ok = true;
  std::vector<char> chunk(64 * 1024);
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count && ok; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const fs::path target = outFolder / zip_get_name(archive, index, 0);
    fs::create_directories(target.parent_path());
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    std::FILE* dst = std::fopen(target.c_str(), "wb");
    ok = file != nullptr && dst != nullptr;
    while (ok) {
      const zip_int64_t n = zip_fread(file, chunk.data(), chunk.size());
      if (n <= 0) {
        // Zero marks the end of the entry, a negative count a read error.
        ok = n == 0;
        break;
      }
      ok = std::fwrite(chunk.data(), 1, static_cast<std::size_t>(n), dst) ==
           static_cast<std::size_t>(n);
    }
    if (file != nullptr) zip_fclose(file);
    if (dst != nullptr) std::fclose(dst);
  }
  zip_discard(archive);
  return ok;
}

void BM_Unzip_Bare(benchmark::State& state) {
  Fixture& f = Data();
  const fs::path out = f.folder / "bare-unzip";
  for (auto _ : state) {
    if (!BareUnzip(f.zipFile, out)) state.SkipWithError("unzip failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDataSize));
}

BENCHMARK(BM_LzmaDecompress_Helper)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LzmaDecompress_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unzip_Helper)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unzip_Bare)->Unit(benchmark::kMillisecond);

// Prints the usual table and remembers each run's time for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Repetitions also yield aggregate rows such as the mean; these and failed runs are skipped,
      // so a benchmark that failed gets no ratio in main. With several repetitions the last one is
      // kept.
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        times[run.benchmark_name()] = run.GetAdjustedRealTime();
      }
    }
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  platform::log::setConsoleEnabled(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* pair : {"BM_LzmaDecompress", "BM_Unzip"}) {
    const auto helper = reporter.times.find(std::string(pair) + "_Helper");
    const auto bare = reporter.times.find(std::string(pair) + "_Bare");
    // A benchmark left out by a filter has no entry. Both times are per iteration in the same
    // unit, so 120 ms against 100 ms prints 1.200.
    if (helper != reporter.times.end() && bare != reporter.times.end() && bare->second > 0) {
      std::printf("%s helper/bare time ratio: %.3f\n", pair, helper->second / bare->second);
    }
  }
  benchmark::Shutdown();
  return 0;
}
