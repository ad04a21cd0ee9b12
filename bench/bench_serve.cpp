// One compute request of the tank page through the HTTP layer on loopback: the example
// tank's fields as the page sends them, the --json document, verdict and messages back. The
// client is in the same process and keeps its connection, as the browser does.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "common/example_tank.hpp"
#include "common/temp_dir.hpp"
#include "data/parameter_table.hpp"
#include "platform/cp437.hpp"
#include "web/web_server.hpp"

namespace {

using namespace mulvorak;

void BM_ServeCompute(benchmark::State& state) {
  testing::TempDir dir("bench-serve");
  ServeConfig config;
  config.folder = dir.path();
  config.port = 0;
  config.token = NewServeToken();
  WebServer server(config);
  if (!server.Bind().empty()) {
    state.SkipWithError("no loopback port");
    return;
  }
  std::thread serving([&] { server.Run(); });

  const LineArray lines = testing::ExampleTankLines();
  nlohmann::json body = {{"project", Cp437ToUtf8(lines[1])}, {"position", Cp437ToUtf8(lines[2])}};
  for (const Parameter& p : kParameters)
    if (p.fileLine != 0) body["fields"][std::string(p.label)] = Cp437ToUtf8(lines[p.fileLine]);
  const std::string request = body.dump();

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
  server.Stop();
  serving.join();
}
BENCHMARK(BM_ServeCompute)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
