// Timing of the ring solution and of one operating load case of the example tank
// (r-I 1250, t-I 8, h-F 1000, no ground water, p-i 0) in each mode of N-variabel.
#include <benchmark/benchmark.h>

#include "calc/load_case.hpp"
#include "calc/ring_lanes.hpp"
#include "calc/ring_solution.hpp"
#include "common/example_tank.hpp"
#include "data/working_values.hpp"

namespace {

using mulvorak::WorkingValues;

WorkingValues ExampleTank(char nVariabel) {
  WorkingValues w = mulvorak::testing::ExampleTank();
  w.nVariabel = nVariabel;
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

// Eight set-ups and solutions side by side, at alphas around the start alpha.
void BM_RingSolutionLanes(benchmark::State& state) {
  const float beta = 2040.94031f;
  float alpha[mulvorak::kLanes];
  for (int l = 0; l < mulvorak::kLanes; ++l) alpha[l] = 14.0204706f - 0.5f * l;
  mulvorak::RingLanes lanes;
  for (auto _ : state) {
    mulvorak::SetUpAndSolveLanes(alpha, beta, lanes);
    benchmark::DoNotOptimize(lanes);
  }
}
BENCHMARK(BM_RingSolutionLanes);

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
