// Timing of the input chain on the example tank's lines (all five load cases, sand bed,
// settlement): the mask checks alone, and the whole chain with the calculation. A study
// runs the whole chain once per variant.
#include <benchmark/benchmark.h>

#include "common/example_tank.hpp"
#include "data/mask_checks.hpp"
#include "study/input_chain.hpp"

namespace {

using namespace mulvorak;

void BM_MaskChecksOfTheLines(benchmark::State& state) {
  const LineArray lines = testing::ExampleTankLines();
  for (auto _ : state) {
    WorkingValues values;
    auto failure = ConfirmAllMasks(lines, values);
    benchmark::DoNotOptimize(failure);
    benchmark::DoNotOptimize(values);
  }
}
BENCHMARK(BM_MaskChecksOfTheLines)->Unit(benchmark::kMicrosecond);

void BM_InputChain(benchmark::State& state) {
  const LineArray lines = testing::ExampleTankLines();
  if (!RunInputChain(lines).Passed()) {
    state.SkipWithError("the example tank must pass the whole chain");
    return;
  }
  for (auto _ : state) {
    auto run = RunInputChain(lines);
    benchmark::DoNotOptimize(run);
  }
}
BENCHMARK(BM_InputChain)->Unit(benchmark::kMicrosecond);

}  // namespace
