// Timing of the whole calculation of the example tank (r-I 1250, t-I 8, h-F 1000, no ground
// water) with all five load cases and a settlement: p-B 0.01 and p-P 0.015 N/mm^2, a
// sand-bed test, f-max 10 mm on a shell of L-A 12000 mm with F-Setz 1.
#include <benchmark/benchmark.h>

#include <variant>

#include "calc/calculation.hpp"
#include "common/example_tank.hpp"
#include "data/working_values.hpp"

namespace {

using mulvorak::WorkingValues;

WorkingValues SettledExampleTank() {
  WorkingValues w = mulvorak::testing::ExampleTank();
  w.lA = 12000;
  w.pB = 0.01f;
  w.pP = 0.015f;
  w.jnSandbett = 1;
  w.fMax = 10;
  return w;
}

void BM_WholeCalculation(benchmark::State& state) {
  const WorkingValues w = SettledExampleTank();
  const mulvorak::CalculationOutcome first = mulvorak::RunCalculation(w);
  const auto* r = std::get_if<mulvorak::CalculationResults>(&first);
  if (!r || !r->db || !r->wd || !r->assembly.ed || !r->verification.buckling) {
    state.SkipWithError("the example tank must reach all five load cases and the buckling check");
    return;
  }
  for (auto _ : state) {
    auto out = mulvorak::RunCalculation(w);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_WholeCalculation)->Unit(benchmark::kMicrosecond);

}  // namespace
