// Timing of the JSON document of one calculation that has run (the example tank with every
// load case, the sand-bed test and the settlement): the writer alone, without the input
// chain, walking the output fields of every result section.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "common/example_tank.hpp"
#include "report/json.hpp"
#include "study/input_chain.hpp"

namespace {

void BM_JsonOfOneCalculation(benchmark::State& state) {
  const mulvorak::LineArray lines = mulvorak::testing::ExampleTankLines();
  const mulvorak::InputChainResult run = mulvorak::RunInputChain(lines);
  if (!run.Passed()) {
    state.SkipWithError("the example tank must compute");
    return;
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string json = mulvorak::InputChainJson("TANK1.ZUB", lines, run);
    bytes = json.size();
    benchmark::DoNotOptimize(json.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_JsonOfOneCalculation)->Unit(benchmark::kMicrosecond);

}  // namespace
