// Timing of the continuum comparison's model of one tank: the example tank's normal
// operation bonded into the soil box, the deck written, solved by ccx on one core in a
// private folder, and the ring's section forces read back. Skipped without ccx. The counter
// "elements" is the model's element count (ring and soil).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <variant>

#include "calc/results.hpp"
#include "common/example_tank.hpp"
#include "platform/process.hpp"
#include "study/fe_comparison.hpp"
#include "study/fe_model.hpp"

namespace {

void BM_FeContinuum(benchmark::State& state) {
  const auto ccx = mulvorak::FindProgram("ccx");
  if (!ccx) {
    state.SkipWithError("ccx nicht installiert");
    return;
  }
  const mulvorak::WorkingValues in = mulvorak::testing::ExampleTank();
  const mulvorak::LoadCaseResult normal;  // p-i 0: the loads are the inputs'
  const mulvorak::FeModel model = mulvorak::ContinuumModel(in, normal, mulvorak::kFeMesh);
  const mulvorak::FeSolver solve = mulvorak::CcxSolver(*ccx, std::chrono::seconds(120));
  mulvorak::FeMeshSize size;
  for (auto _ : state) {
    auto points = mulvorak::ContinuumPoints(model, true, solve, &size);
    if (std::holds_alternative<std::string>(points)) {
      state.SkipWithError(std::get<std::string>(points).c_str());
      return;
    }
    benchmark::DoNotOptimize(points);
  }
  state.counters["elements"] = size.Elements();
}
// The solver runs in a child process, whose time the CPU column would not count: the wall
// clock is the measure.
BENCHMARK(BM_FeContinuum)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
