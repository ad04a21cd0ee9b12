// Timing of the ring solution and of one operating load case of the example tank
// (r-I 1250, t-I 8, h-F 1000, no ground water, p-i 0) in each mode of N-variabel.
#include <benchmark/benchmark.h>

#include "calc/calculation.hpp"
#include "calc/ring_solution.hpp"
#include "data/working_values.hpp"

namespace {

using mulvorak::WorkingValues;

WorkingValues ExampleTank(char nVariabel) {
  WorkingValues w;
  w.eI = 210000;
  w.fYkI = 235;
  w.rI = 1250;
  w.tI = 8;
  w.c1I = 0.3f;
  w.c2I = 1.0f;
  w.tEffI = w.tI - w.c1I - w.c2I;
  w.d = 2 * w.rI;
  w.hF = 1000;
  w.psi = 1.4f;
  w.gammaBeton = static_cast<float>(24 / 1e6);
  w.nVariabel = nVariabel;
  w.sE = 1.25f;
  w.sB = 1.5f;
  w.sP = 1.1f;
  w.gammaBErd = w.gammaBHin = static_cast<float>(20 / 1e6);
  w.gammaBEGw = w.gammaBHGw = static_cast<float>(11 / 1e6);
  w.lambdaEinbau = 0.3f;
  w.lambdaBetr = 0.3f;
  w.eS = 5.5f;
  w.fSetz = 1;
  w.gammaW = static_cast<float>(10 / 1e6);
  w.gammaSt = static_cast<float>(78.5 / 1e6);
  return w;
}

// Set-up and solution at the start alpha of the example tank (alpha-grenz / 2).
void BM_RingSolution(benchmark::State& state) {
  const float alpha = 14.0204706f, beta = 2040.94031f;
  for (auto _ : state) {
    auto sys = mulvorak::SolveRingAt(alpha, beta);
    benchmark::DoNotOptimize(sys);
  }
}
BENCHMARK(BM_RingSolution);

void BM_LoadCase(benchmark::State& state, char nVariabel) {
  const WorkingValues w = ExampleTank(nVariabel);
  for (auto _ : state) {
    auto out = mulvorak::ComputeLoadCase(w, 0.0f);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK_CAPTURE(BM_LoadCase, blank, ' ');
BENCHMARK_CAPTURE(BM_LoadCase, F, 'F');
BENCHMARK_CAPTURE(BM_LoadCase, S, 'S');
BENCHMARK_CAPTURE(BM_LoadCase, U, 'U');

}  // namespace
