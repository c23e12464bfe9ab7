// AES-CBC decryption of a 16 MiB body through the helper against the bare OpenSSL calls.
// The ratio (helper time / bare time) is printed to standard error at the end of the run.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "helpers/EncryptHelper.h"

namespace {

// Decrypts one shared ciphertext in two ways and compares the mean times. Both benchmarks take
// key, IV and cipher from the one Fixture, so they do the same work on the same bytes. Besides the
// library's own timing, each iteration adds its own clock span to a global Timing, and a global
// object's destructor reads the two totals at exit.
constexpr std::size_t kBodySize = 16 * 1024 * 1024;

struct Fixture {
  std::string key = Quorvel::EncryptHelper::GetStrongKey();
  std::string iv = Quorvel::EncryptHelper::GetStrongIV();
  Quorvel::Bytes cipher;

  // The generator has a fixed seed, so the plain body is the same in each run of the program.
  // Encrypting through the helper ties the cipher to the padding that both decryptions must
  // accept.
  Fixture() {
    Quorvel::Bytes plain(kBodySize);
    std::mt19937 generator(42);
    for (auto& b : plain) b = static_cast<std::uint8_t>(generator());
    cipher = Quorvel::EncryptHelper::AesEncrypt(plain, key, iv).value();
  }
};

// Built on the first call, which both benchmarks make before their loops, so the encryption stays
// out of the measured time.
const Fixture& fixture() {
  static const Fixture instance;
  return instance;
}

// Total time and count of the timed iterations of each, for the ratio of the means.
struct Timing {
  double seconds = 0;
  long runs = 0;
  // Zero stands for "did not run"; 0.06 s over 3 runs gives 0.02 s.
  double mean() const { return runs > 0 ? seconds / static_cast<double>(runs) : 0; }
  void add(std::chrono::steady_clock::time_point started) {
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ++runs;
  }
};
// These totals also gather the library's shorter trial runs, not just the run it reports.
Timing g_helper;
Timing g_bare;

void BM_AesDecryptHelper(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) {
    auto started = std::chrono::steady_clock::now();
    auto plain = Quorvel::EncryptHelper::AesDecrypt(f.cipher, f.key, f.iv);
    g_helper.add(started);
    benchmark::DoNotOptimize(plain);
    if (!plain) state.SkipWithError("decryption failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kBodySize));
}

void BM_AesDecryptBareEvp(benchmark::State& state) {
  const Fixture& f = fixture();
  const auto* key = reinterpret_cast<const unsigned char*>(f.key.data());
  const auto* iv = reinterpret_cast<const unsigned char*>(f.iv.data());
  for (auto _ : state) {
    auto started = std::chrono::steady_clock::now();
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // Decryption may write up to one block more than its input, hence the 16 spare bytes; the
    // resize below trims the buffer to what was written.
    Quorvel::Bytes plain(f.cipher.size() + 16);
    int written = 0;
    int finalWritten = 0;
    bool ok = EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv) == 1 &&
              EVP_DecryptUpdate(ctx, plain.data(), &written, f.cipher.data(), static_cast<int>(f.cipher.size())) == 1 &&
              EVP_DecryptFinal_ex(ctx, plain.data() + written, &finalWritten) == 1;
    plain.resize(static_cast<std::size_t>(written + finalWritten));
    EVP_CIPHER_CTX_free(ctx);
    g_bare.add(started);
    benchmark::DoNotOptimize(plain);
    if (!ok) state.SkipWithError("decryption failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kBodySize));
}

BENCHMARK(BM_AesDecryptHelper)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AesDecryptBareEvp)->Unit(benchmark::kMillisecond);

// Prints the ratio of the mean times when the program ends.
struct RatioReport {
  // When a filter leaves out one benchmark its mean is 0, so nothing is printed and there is no
  // division by zero.
  ~RatioReport() {
    if (g_helper.mean() > 0 && g_bare.mean() > 0) {
      std::fprintf(stderr, "AES decrypt 16 MiB: helper / bare EVP = %.3f (%.2f ms / %.2f ms)\n",
                   g_helper.mean() / g_bare.mean(), g_helper.mean() * 1e3, g_bare.mean() * 1e3);
    }
  }
} g_ratioReport;

}  // namespace
