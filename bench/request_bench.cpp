// One request's round of the wire work: the request class builds its message, the base adds the
// envelope, encodes and encrypts it; the answer is decrypted and decoded. Measured against the
// same work done with bare protobuf and OpenSSL EVP calls (key material prepared once). The
// ratio (request path / bare) is printed to standard error at the end of the run.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "helpers/EncryptHelper.h"
#include "net/ChapterWebRequests.h"
#include "net/MyWebRequestComponent.h"
#include "net/RequestServices.h"
#include "platform/core/Log.h"

namespace {

using Quorvel::Bytes;

// Runs one exchange in two ways and keeps a running total of seconds and runs for each. Both ways
// use the same fixture, which holds the key, the IV and one encrypted answer, and fills the shared
// environment that the bare path copies into its message. The totals are globals, so they add up
// over every call the benchmark library makes, and a global report object compares their means
// when the program exits.
struct Timing {
  double seconds = 0;
  long runs = 0;
  // Zero stands for "never ran", which also avoids dividing by zero; 0.002 seconds over 4 runs
  // give 0.0005.
  double mean() const { return runs > 0 ? seconds / static_cast<double>(runs) : 0; }
  void add(std::chrono::steady_clock::time_point started) {
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ++runs;
  }
};
Timing g_request;
Timing g_bare;

struct Fixture {
  std::string key = Quorvel::EncryptHelper::GetStrongKey();
  std::string iv = Quorvel::EncryptHelper::GetStrongIV();
  Bytes answer;

  Fixture() {
    // This is a reference to shared state, so fixture() has to be called before the bare benchmark
    // reads the environment.
    auto& environment = Quorvel::RequestServices::DefaultEnvironment();
    environment.ServerUserToken = "token-0123456789abcdef0123456789abcdef";
    environment.FullLogicCodeVersion = "3.2.1";
    environment.DeviceId = "a1b2c3d4e5f60718";
    environment.LanguageId = 0;
    environment.SystemLanguage = "English";
    proto::SCMaterialChapter response;
    response.mutable_common()->set_result(proto::OK);
    response.mutable_common()->set_message("ok");
    answer = Quorvel::MyWebRequestComponent::SerializeProto(response).value();
  }
};

const Fixture& fixture() {
  // Built on the first call; both benchmarks make that call before their timed loop, so the setup
  // is not measured.
  static const Fixture instance;
  return instance;
}

// Encrypts or decrypts a whole buffer with AES-256-CBC. EVP takes the key and IV as bare pointers
// without lengths, so key must hold 32 bytes and iv 16. Returns false when a step fails, for
// example on bad padding.
bool evpRun(bool encrypt, const std::string& key, const std::string& iv, const std::uint8_t* in, int size, Bytes& out) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  // Padding adds 1 to 16 bytes, so one spare block is enough: 100 bytes become 112, and 32 become
  // 48.
  out.resize(static_cast<std::size_t>(size) + 16);
  int written = 0;
  int finalWritten = 0;
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  const auto* v = reinterpret_cast<const unsigned char*>(iv.data());
  // The chain stops at the first failure, and both lengths start at zero, so the resize below has
  // defined values even then.
  const bool ok = EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, k, v, encrypt ? 1 : 0) == 1 &&
                  EVP_CipherUpdate(ctx, out.data(), &written, in, size) == 1 &&
                  EVP_CipherFinal_ex(ctx, out.data() + written, &finalWritten) == 1;
  out.resize(static_cast<std::size_t>(written + finalWritten));
  EVP_CIPHER_CTX_free(ctx);
  return ok;
}

void BM_RequestRoundTrip(benchmark::State& state) {
  const Fixture& f = fixture();
  Quorvel::GetBookChapterGameDataWebRequest request;
  request.Request(nullptr, 12, 12003, false);  // no transport: stores the arguments, sends nothing
  for (auto _ : state) {
    auto started = std::chrono::steady_clock::now();
    std::optional<Bytes> body = request.SerializeCSPostData();
    std::shared_ptr<proto::SCMaterialChapter> decoded = request.GetData(f.answer);
    // Stops this clock before the checks and before body and decoded are destroyed; the bare loop
    // stops at the same point.
    g_request.add(started);
    benchmark::DoNotOptimize(body);
    benchmark::DoNotOptimize(decoded);
    if (!body || !decoded) state.SkipWithError("round trip failed");
  }
}

void BM_BareProtobufAndEvp(benchmark::State& state) {
  const Fixture& f = fixture();
  const auto& environment = Quorvel::RequestServices::DefaultEnvironment();
  for (auto _ : state) {
    auto started = std::chrono::steady_clock::now();
    proto::CSMaterialChapter message;
    // The same book and chapter as in the request benchmark, so both messages carry equal ids.
    message.set_book_id(12);
    message.set_chapter_id(12003);
    proto::DestCommonRequest* common = message.mutable_common();
    common->set_ver(environment.FullLogicCodeVersion);
    common->set_mch_id(proto::ANDROID);
    common->set_device_id(environment.DeviceId);
    common->set_i18n(proto::EN);
    common->set_channel(proto::GOOGLE_PLAY);
    common->set_auth_id(environment.ServerUserToken);
    common->set_business_id("VUR_IVODO");
    common->set_time_zone(0);
    common->set_systemlanguage(environment.SystemLanguage);
    const std::string plain = message.SerializeAsString();
    Bytes body;
    bool ok = evpRun(true, f.key, f.iv, reinterpret_cast<const std::uint8_t*>(plain.data()), static_cast<int>(plain.size()), body);
    Bytes answerPlain;
    ok = ok && evpRun(false, f.key, f.iv, f.answer.data(), static_cast<int>(f.answer.size()), answerPlain);
    proto::SCMaterialChapter decoded;
    // Empty input parses as a valid message without fields, so has_common() is what shows that the
    // answer really arrived.
    ok = ok && decoded.ParseFromArray(answerPlain.data(), static_cast<int>(answerPlain.size())) && decoded.has_common();
    g_bare.add(started);
    benchmark::DoNotOptimize(body);
    benchmark::DoNotOptimize(decoded);
    if (!ok) state.SkipWithError("round trip failed");
  }
}

BENCHMARK(BM_RequestRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareProtobufAndEvp)->Unit(benchmark::kMicrosecond);

// The work is in the destructor, which runs after main returns. Nothing is printed if either
// benchmark was filtered out, as its mean is then zero. Means of 30 us and 24 us print 1.250.
struct RatioReport {
  ~RatioReport() {
    if (g_request.mean() > 0 && g_bare.mean() > 0) {
      std::fprintf(stderr, "Request build-encode-encrypt + decrypt-decode: request path / bare = %.3f (%.2f us / %.2f us)\n",
                   g_request.mean() / g_bare.mean(), g_request.mean() * 1e6, g_bare.mean() * 1e6);
    }
  }
} g_ratioReport;

}  // namespace
