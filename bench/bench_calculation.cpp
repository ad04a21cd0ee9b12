// Timing of the whole calculation of the example tank (r-I 1250, t-I 8, h-F 1000, no ground
// water) with all five load cases and a settlement: p-B 0.01 and p-P 0.015 N/mm^2, a
// sand-bed test, f-max 10 mm on a shell of L-A 12000 mm with F-Setz 1.
#include <benchmark/benchmark.h>

#include <variant>

#include "calc/calculation.hpp"
#include "data/working_values.hpp"

namespace {

using mulvorak::WorkingValues;

WorkingValues SettledExampleTank() {
  WorkingValues w;
  w.eI = 210000;
  w.fYkI = 235;
  w.rI = 1250;
  w.tI = 8;
  w.c1I = 0.3f;
  w.c2I = 1.0f;
  w.lA = 12000;
  w.tEffI = static_cast<float>(double{w.tI} - w.c1I - w.c2I);
  w.d = 2 * w.rI;
  w.hF = 1000;
  w.pB = 0.01f;
  w.pP = 0.015f;
  w.psi = 1.4f;
  w.gammaBeton = static_cast<float>(24 / 1e6);
  w.nVariabel = ' ';
  w.sE = 1.25f;
  w.sB = 1.5f;
  w.sP = 1.1f;
  w.gammaBErd = w.gammaBHin = static_cast<float>(20 / 1e6);
  w.gammaBEGw = w.gammaBHGw = static_cast<float>(11 / 1e6);
  w.lambdaEinbau = 0.3f;
  w.lambdaBetr = 0.3f;
  w.eS = 5.5f;
  w.jnSandbett = 1;
  w.fMax = 10;
  w.fSetz = 1;
  w.gammaW = static_cast<float>(10 / 1e6);
  w.gammaSt = static_cast<float>(78.5 / 1e6);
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
