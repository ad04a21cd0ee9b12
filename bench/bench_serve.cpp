// One compute request of the tank page through the HTTP layer on loopback: the example
// tank's fields as the page sends them, the --json document, verdict and messages back. The
// client is in the same process and keeps its connection, as the browser does.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <ratio>
#include <string>
#include <thread>
#include <vector>

#include "common/example_tank.hpp"
#include "common/temp_dir.hpp"
#include "data/parameter_table.hpp"
#include "platform/cp437.hpp"
#include "web/web_server.hpp"

namespace {

using namespace mulvorak;

// A server on a free loopback port, serving a fresh folder from its own thread until the
// benchmark ends.
struct LoopbackServer {
  explicit LoopbackServer(const char* name) : dir(name), server(ConfigIn(dir)) {
    bound = server.Bind().empty();
    if (bound) serving = std::thread([this] { server.Run(); });
  }
  ~LoopbackServer() {
    if (!bound) return;
    server.Stop();
    serving.join();
  }
  static ServeConfig ConfigIn(const testing::TempDir& folder) {
    ServeConfig config;
    config.folder = folder.path();
    config.port = 0;
    config.token = NewServeToken();
    return config;
  }
  testing::TempDir dir;
  WebServer server;
  bool bound = false;
  std::thread serving;
};

// The tank page's computation request for the example tank.
std::string ExampleComputeRequest() {
  const LineArray lines = testing::ExampleTankLines();
  nlohmann::json body = {{"project", Cp437ToUtf8(lines[1])}, {"position", Cp437ToUtf8(lines[2])}};
  for (const Parameter& p : kParameters)
    if (p.fileLine != 0) body["fields"][std::string(p.label)] = Cp437ToUtf8(lines[p.fileLine]);
  return body.dump();
}

void BM_ServeCompute(benchmark::State& state) {
  LoopbackServer loopback("bench-serve");
  if (!loopback.bound) {
    state.SkipWithError("no loopback port");
    return;
  }
  WebServer& server = loopback.server;
  const std::string request = ExampleComputeRequest();

  httplib::Client client("127.0.0.1", server.Port());
  client.set_bearer_token_auth(server.Token());
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  for (auto _ : state) {
    auto res = client.Post("/api/compute", request, "application/json");
    if (!res || res->status != 200) {
      state.SkipWithError("the compute request failed");
      break;
    }
    benchmark::DoNotOptimize(res->body);
  }
}
BENCHMARK(BM_ServeCompute)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The soak: kServeClients clients at once, each on its own kept connection, asking for the
// tank page's computation again and again for 30 s (MULVORAK_SOAK_SECONDS chooses another
// time). Counted: the answers, the failed ones, and the latency of the answers at the median
// and at the 99th percentile (the server is built for p99 under 50 ms on loopback).
void BM_ServeSoak(benchmark::State& state) {
  LoopbackServer loopback("bench-soak");
  if (!loopback.bound) {
    state.SkipWithError("no loopback port");
    return;
  }
  WebServer& server = loopback.server;
  const std::string request = ExampleComputeRequest();
  const char* chosen = std::getenv("MULVORAK_SOAK_SECONDS");
  const double seconds = chosen && std::atof(chosen) > 0 ? std::atof(chosen) : 30.0;

  std::vector<double> latencies;
  std::size_t failed = 0;
  for (auto _ : state) {
    std::vector<std::vector<double>> each(kServeClients);
    std::vector<std::size_t> failures(kServeClients, 0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::vector<std::thread> clients;
    for (int c = 0; c < kServeClients; ++c)
      clients.emplace_back([&, c] {
        httplib::Client client("127.0.0.1", server.Port());
        client.set_bearer_token_auth(server.Token());
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        client.set_read_timeout(10);
        while (std::chrono::steady_clock::now() < end) {
          const auto start = std::chrono::steady_clock::now();
          auto res = client.Post("/api/compute", request, "application/json");
          const std::chrono::duration<double, std::milli> took =
              std::chrono::steady_clock::now() - start;
          if (res && res->status == 200) each[static_cast<std::size_t>(c)].push_back(took.count());
          else if (++failures[static_cast<std::size_t>(c)] == 1)  // the first one's reason
            std::fprintf(stderr, "soak: a request failed: %s\n",
                         res ? std::to_string(res->status).c_str()
                             : httplib::to_string(res.error()).c_str());
        }
      });
    for (std::thread& t : clients) t.join();
    for (int c = 0; c < kServeClients; ++c) {
      latencies.insert(latencies.end(), each[static_cast<std::size_t>(c)].begin(),
                       each[static_cast<std::size_t>(c)].end());
      failed += failures[static_cast<std::size_t>(c)];
    }
  }
  if (latencies.empty()) {
    state.SkipWithError("no answer");
    return;
  }
  std::sort(latencies.begin(), latencies.end());
  const auto at = [&](double q) {
    return latencies[std::min(latencies.size() - 1,
                              static_cast<std::size_t>(q * static_cast<double>(latencies.size())))];
  };
  state.counters["answers"] = static_cast<double>(latencies.size());
  state.counters["failed"] = static_cast<double>(failed);
  state.counters["p50_ms"] = at(0.50);
  state.counters["p99_ms"] = at(0.99);
  state.counters["clients"] = kServeClients;
  if (failed > 0) state.SkipWithError("requests of the soak failed");
}
BENCHMARK(BM_ServeSoak)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
