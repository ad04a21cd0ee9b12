// Timing of the ring solution, of springline steps side by side and of one operating load
// case of the example tank (r-I 1250, t-I 8, h-F 1000, no ground water, p-i 0) in each mode
// of N-variabel.
#include <benchmark/benchmark.h>

#include <optional>

#include "calc/constants.hpp"
#include "calc/load_case.hpp"
#include "calc/pressures.hpp"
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

// kLanes set-ups and solutions side by side, at alphas around the start alpha.
void BM_RingSolutionLanes(benchmark::State& state) {
  const float beta = 2040.94031f;
  float alpha[mulvorak::kLanes];
  for (int l = 0; l < mulvorak::kLanes; ++l) alpha[l] = 14.0204706f - 0.25f * l;
  mulvorak::RingLanes lanes;
  for (auto _ : state) {
    mulvorak::SetUpAndSolveLanes(alpha, beta, lanes);
    benchmark::DoNotOptimize(lanes);
  }
}
BENCHMARK(BM_RingSolutionLanes);

// kLanes whole steps of the springline search of the example tank side by side, at angles
// spread over both zones and alphas around the start alpha: from the lanes' own set-ups and
// solutions (shared 0), or from one solution (shared 1, the first steps).
void BM_SpringlineStepLanes(benchmark::State& state) {
  using namespace mulvorak;
  const WorkingValues w = ExampleTank(' ');
  FiniteGuard g;
  const Pressures p = ComputePressuresChecked(w, g);
  const SpringlineFrame frame{
      p.beta, p.alphaGrenz, p.pFirstUlme, p.pR0FU, p.pT1, 0.0f, RingFrame{w.rI, w.eI, p.iTank}};
  const float start = g.Store(double{p.alphaGrenz} / 2);
  const std::optional<RingSystem> first = SolveRingAt(start, p.beta);
  SpringlineLanes lanes;
  RingAngle angles[kLanes];
  for (int l = 0; l < kLanes; ++l) {
    angles[l] = MakeRingAngle(g.Store((20 + l * 115 / (kLanes - 1)) * kPi / 180), g);
  }
  const auto place = [&] {
    for (int l = 0; l < kLanes; ++l) {
      PlaceAngle(lanes, l, angles[l], 20 + l * 115 / (kLanes - 1) >= 46,
                 state.range(0) ? start : start - 0.25f * l);
    }
  };
  if (!first || g.Failed()) {
    state.SkipWithError("the example tank must solve at its start alpha");
    return;
  }
  for (auto _ : state) {
    place();
    StepSpringlineLanes(frame, state.range(0) ? &*first : nullptr, lanes);
    benchmark::DoNotOptimize(lanes);
  }
}
BENCHMARK(BM_SpringlineStepLanes)->Arg(0)->Arg(1);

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
