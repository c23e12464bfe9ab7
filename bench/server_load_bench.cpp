// The local server under load: a cheap call ("v1/app/update_check", no player, a read that
// takes no writers' lock) posted as the reader posts it, by 1 and by 16 clients at once, each on a
// keep-alive connection or on a new connection per request. Beside it the same client against
// a trivial handler (a fixed small answer): once on the server's own HTTP front, once on a
// plain cpp-httplib server, so the ratios show what the front and the protocol work cost.
// items_per_second is the requests per second of all clients together; p99_ms the 99th
// percentile of one request's time (averaged over the clients). The run ends with the ratio of
// the server to its front's trivial handler with 16 keep-alive clients (goal: at least 0.8),
// taken from the paired run: there the 16 clients serve the server and the front in turn, in
// slices of 50 ms that all of them follow at once, so that a change of machine load between the
// separate runs (each about a second) does not move the ratio. The separate runs' ratio is
// printed beside it.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchSmoke.h"
#include "BenchServer.h"
#include "BenchTempDir.h"
#include "common.pb.h"
#include "helpers/EncryptHelper.h"
#include "platform/core/Log.h"
#include "proto/MessageContract.h"
#include "server/HttpServer.h"
#include "server/Server.h"

namespace {

constexpr const char* kPath = "/v1/app/update_check";
constexpr const char* kOctetStream = "application/octet-stream";

std::string cheapBody() {
  proto::CSCommonRequest request;
  auto& common = *request.mutable_common();
  common.set_ver("0.1.0");
  common.set_mch_id(proto::ANDROID);
  common.set_device_id("bench-device");
  common.set_i18n(proto::EN);
  common.set_channel(proto::GOOGLE_PLAY);
  const std::string plain = Quorvel::encodeMessage(request);
  const auto cipher = Quorvel::EncryptHelper::AesEncrypt(Quorvel::CryptoEncoding::ToBytes(plain),
                                                        Quorvel::EncryptHelper::GetStrongKey(),
                                                        Quorvel::EncryptHelper::GetStrongIV());
  return cipher ? std::string(cipher->begin(), cipher->end()) : std::string();
}

// The full server, with no library, on a database file as it runs for the reader.
int quorvelPort() {
  struct Quorvel {
    BenchTempDir dir{"quorvel-server-load-bench"};
    std::unique_ptr<server::Server> server;
    Quorvel() {
      platform::log::setMinimumLevel(platform::log::Level::Warning);
      server = std::make_unique<server::Server>(bench_server::Options(dir.path()));
      server->start();
    }
  };
  static Quorvel quorvel;
  return quorvel.server->port();
}

const std::string& fixedAnswer() {
  static const std::string answer(48, 'a');
  return answer;
}

// The server's own HTTP front with a trivial handler.
int frontPort() {
  struct Front {
    server::HttpServer http;
    std::thread thread;
    int port = -1;
    Front() {
      http.Post(kPath, [](const httplib::Request&, httplib::Response& res) { res.set_content(fixedAnswer(), kOctetStream); });
      port = http.bindLoopback(0);
      thread = std::thread([this] { http.listen_after_bind(); });
      while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Front() {
      http.stop();
      thread.join();
      http.shutdown();
    }
  };
  static Front front;
  return front.port;
}

// A plain cpp-httplib server with a trivial handler, set up for the same load: NODELAY, enough
// workers for every client, long keep-alive.
int plainPort() {
  struct Plain {
    httplib::Server http;
    std::thread thread;
    int port = -1;
    Plain() {
      http.new_task_queue = [] { return new httplib::ThreadPool(64); };
      http.set_tcp_nodelay(true);
      http.set_keep_alive_max_count(1000);
      http.Post(kPath, [](const httplib::Request&, httplib::Response& res) { res.set_content(fixedAnswer(), kOctetStream); });
      port = http.bind_to_any_port("127.0.0.1");
      thread = std::thread([this] { http.listen_after_bind(); });
      while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Plain() {
      http.stop();
      thread.join();
    }
  };
  static Plain plain;
  return plain.port;
}

void runClient(benchmark::State& state, int port, bool keepAlive) {
  static const std::string body = cheapBody();
  httplib::Client client("127.0.0.1", port);
  client.set_keep_alive(keepAlive);
  client.set_tcp_nodelay(true);  // as libcurl, the reader's transport, does
  client.set_read_timeout(10, 0);
  std::vector<double> times;
  times.reserve(1 << 16);
  std::int64_t failures = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const auto result = client.Post(kPath, body, kOctetStream);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (!result || result->status != 200) ++failures;
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations());
  if (!times.empty()) {
    const auto at = times.begin() + static_cast<std::ptrdiff_t>(times.size() * 99 / 100);
    std::nth_element(times.begin(), at, times.end());
    state.counters["p99_ms"] = benchmark::Counter(*at, benchmark::Counter::kAvgThreads);
  }
  state.counters["failures"] = benchmark::Counter(static_cast<double>(failures), benchmark::Counter::kDefaults);
}

// Each client keeps one keep-alive connection to either side; a request goes to the side whose
// turn it is when it starts.
void BM_Paired_Quorvel_Front_KeepAlive(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  static const std::string body = cheapBody();
  static const Clock::time_point epoch = Clock::now();
  constexpr auto kSlice = std::chrono::milliseconds(50);
  httplib::Client quorvel("127.0.0.1", quorvelPort());
  httplib::Client front("127.0.0.1", frontPort());
  for (httplib::Client* client : {&quorvel, &front}) {
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    client->set_read_timeout(10, 0);
  }
  std::int64_t requests[2] = {0, 0};
  double milliseconds[2] = {0, 0};
  std::int64_t failures = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const int side = static_cast<int>(((start - epoch) / kSlice) % 2);
    const auto result = (side == 0 ? quorvel : front).Post(kPath, body, kOctetStream);
    milliseconds[side] += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    ++requests[side];
    if (!result || result->status != 200) ++failures;
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations());
  // Summed over the clients.
  state.counters["server_requests"] = static_cast<double>(requests[0]);
  state.counters["server_ms"] = milliseconds[0];
  state.counters["front_requests"] = static_cast<double>(requests[1]);
  state.counters["front_ms"] = milliseconds[1];
  state.counters["failures"] = static_cast<double>(failures);
}

void BM_Quorvel_KeepAlive(benchmark::State& state) { runClient(state, quorvelPort(), true); }
void BM_Quorvel_NewConnection(benchmark::State& state) { runClient(state, quorvelPort(), false); }
void BM_Front_TrivialHandler_KeepAlive(benchmark::State& state) { runClient(state, frontPort(), true); }
void BM_Front_TrivialHandler_NewConnection(benchmark::State& state) { runClient(state, frontPort(), false); }
void BM_PlainHttplib_TrivialHandler_KeepAlive(benchmark::State& state) { runClient(state, plainPort(), true); }
void BM_PlainHttplib_TrivialHandler_NewConnection(benchmark::State& state) { runClient(state, plainPort(), false); }

#define QV_LOAD_BENCH(fn) BENCHMARK(fn)->Threads(1)->Threads(16)->UseRealTime()->MinTime(bench_smoke::MinTime(1.0))
QV_LOAD_BENCH(BM_Quorvel_KeepAlive);
QV_LOAD_BENCH(BM_Quorvel_NewConnection);
QV_LOAD_BENCH(BM_Front_TrivialHandler_KeepAlive);
QV_LOAD_BENCH(BM_Front_TrivialHandler_NewConnection);
QV_LOAD_BENCH(BM_PlainHttplib_TrivialHandler_KeepAlive);
QV_LOAD_BENCH(BM_PlainHttplib_TrivialHandler_NewConnection);
BENCHMARK(BM_Paired_Quorvel_Front_KeepAlive)->Threads(16)->UseRealTime()->MinTime(bench_smoke::MinTime(2.0));

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      const auto rate = run.counters.find("items_per_second");
      if (rate != run.counters.end()) m_rates[run.benchmark_name()] = rate->second.value;
      const auto counter = [&run](const char* name) {
        const auto it = run.counters.find(name);
        return it != run.counters.end() ? it->second.value : 0.0;
      };
      // Closed-loop clients: the rate of each side goes as the inverse of its mean request time.
      const double serverMs = counter("server_ms") / std::max(counter("server_requests"), 1.0);
      const double frontMs = counter("front_ms") / std::max(counter("front_requests"), 1.0);
      if (serverMs > 0 && frontMs > 0) m_paired = frontMs / serverMs;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double quorvel = rateOf("BM_Quorvel_KeepAlive", 16);
    const double front = rateOf("BM_Front_TrivialHandler_KeepAlive", 16);
    if (quorvel > 0 && front > 0)
      std::printf("separate runs, server / front trivial handler, 16 keep-alive clients: %.2f\n", quorvel / front);
    if (m_paired > 0)
      std::printf("paired run, server / front trivial handler, 16 keep-alive clients: %.2f (goal: at least 0.8)\n",
                  m_paired);
  }

 private:
  double rateOf(const std::string& name, int threads) const {
    for (const auto& [run, rate] : m_rates) {
      if (run.rfind(name + "/", 0) == 0 && run.ends_with("/threads:" + std::to_string(threads))) return rate;
    }
    return 0;
  }
  std::map<std::string, double> m_rates;
  double m_paired = 0;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
