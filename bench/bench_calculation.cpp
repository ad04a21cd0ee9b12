// Timing of the whole calculation of the example tank (r-I 1250, t-I 8, h-F 1000, no ground
// water) with all five load cases and a settlement: p-B 0.01 and p-P 0.015 N/mm^2, a
// sand-bed test, f-max 10 mm on a shell of L-A 12000 mm with F-Setz 1; its alpha iterations
// make 1439 steps. Beside it one step of the straightforward springline search, the measure
// of the whole: BM_WholeCalculation / (1439 BM_StraightforwardStep).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "calc/constants.hpp"
#include "calc/lane_kernel.hpp"
#include "calc/load_case.hpp"
#include "calc/pressures.hpp"
#include "calc/ring_check.hpp"
#include "calc/ring_solution.hpp"
#include "calc/uplift.hpp"
#include "common/example_tank.hpp"
#include "data/working_values.hpp"
#include "study/staged_run.hpp"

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

// The smallest of the repetitions, beside their mean and median: the figure least disturbed
// by other work on the machine.
double Smallest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// The whole calculation on the caller's thread (the operating load cases side by side in
// the lanes).
void BM_WholeCalculation(benchmark::State& state) {
  const WorkingValues w = SettledExampleTank();
  const mulvorak::CalculationOutcome first = mulvorak::RunCalculation(w);
  const auto* r = std::get_if<mulvorak::CalculationResults>(&first);
  if (!r || !r->operating[mulvorak::LoadCase::DB] || !r->operating[mulvorak::LoadCase::WD] ||
      !r->assembly.states[mulvorak::LoadCase::ED] || !r->verification.buckling) {
    state.SkipWithError("the example tank must reach all five load cases and the buckling check");
    return;
  }
  for (auto _ : state) {
    auto out = mulvorak::RunCalculation(w);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_WholeCalculation)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Smallest);

// The three operating load cases of the example tank side by side, with each build of the
// lanes the processor has (BM_OperatingLoadCases/Sse2, /Avx, /Avx512).
void BM_OperatingLoadCases(benchmark::State& state, mulvorak::LaneKernel kernel) {
  using namespace mulvorak;
  const WorkingValues w = SettledExampleTank();
  const float pIs[] = {w.pB, 0.0f, w.pP};
  LoadCaseOptions options;
  options.kernel = kernel;
  for (auto _ : state) {
    auto out = ComputeLoadCasesWith(w, pIs, options);
    benchmark::DoNotOptimize(out);
  }
}
[[maybe_unused]] const bool kOperatingLoadCasesRegistered = [] {
  using mulvorak::LaneKernel;
  for (const auto& [kernel, name] :
       {std::pair{LaneKernel::kSse2, "Sse2"}, std::pair{LaneKernel::kAvx, "Avx"},
        std::pair{LaneKernel::kAvx512, "Avx512"}}) {
    if (!mulvorak::HasLaneKernel(kernel)) continue;
    benchmark::RegisterBenchmark((std::string("BM_OperatingLoadCases/") + name).c_str(),
                                 BM_OperatingLoadCases, kernel)
        ->Unit(benchmark::kMicrosecond)
        ->ComputeStatistics("min", Smallest);
  }
  return true;
}();

// The uplift of the empty tank alone, as the staged run adds it to a tank in ground water:
// the example tank with the water up to the surface and a slab of 200 mm (every term of the
// check, the slab partly submerged). The whole calculation gains this once.
void BM_Uplift(benchmark::State& state) {
  WorkingValues w = SettledExampleTank();
  w.dBeton = 200;
  w.gammaBeton = 24e-6f;
  w.hGw = w.d + w.hF - 100;
  if (!mulvorak::ComputeUplift(w)) {
    state.SkipWithError("the tank in ground water must have its uplift");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(w);
    auto u = mulvorak::ComputeUplift(w);
    benchmark::DoNotOptimize(u);
  }
}
BENCHMARK(BM_Uplift)->Unit(benchmark::kNanosecond)->ComputeStatistics("min", Smallest);

// The ring check of one tank: the second solution of the ring against the closed form for
// each of the three operating load cases of the example tank, at each of their final alphas
// (crown, bottom, springline). It runs where one tank is reported; the target is below 1 ms.
void BM_RingCheck(benchmark::State& state) {
  const WorkingValues w = SettledExampleTank();
  const mulvorak::CalculationOutcome first = mulvorak::RunCalculation(w);
  const auto* r = std::get_if<mulvorak::CalculationResults>(&first);
  if (!r || !r->operating[mulvorak::LoadCase::WD]) {
    state.SkipWithError("the example tank must reach the three operating load cases");
    return;
  }
  for (auto _ : state) {
    auto check = mulvorak::CheckTankRing(r->operating, mulvorak::Curvature::kTrue);
    benchmark::DoNotOptimize(check);
  }
}
BENCHMARK(BM_RingCheck)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Smallest);

// One step of the springline search done the straightforward way: the two checks, set-up
// and solution at the step's alpha, the coefficients at the angle and the point forces. The
// steps go round the angles 20 to 135 of normal operation, each at the alpha its iteration
// ends with.
void BM_StraightforwardStep(benchmark::State& state) {
  using namespace mulvorak;
  const WorkingValues w = SettledExampleTank();
  const LoadCaseOutcome nb = ComputeLoadCase(w, w.pB);
  if (!nb.has_value()) {
    state.SkipWithError("the example tank must pass the validity checks");
    return;
  }
  const Pressures& p = nb.value().pressures;
  const RingFrame frame{w.rI, w.eI, p.iTank};
  FiniteGuard g;
  constexpr int kAngles = 116;
  std::array<RingAngle, kAngles> angles;
  for (int i = 0; i < kAngles; ++i) angles[i] = MakeRingAngle(g.Store((20 + i) * kPi / 180), g);
  RingSystem sys;
  int i = 0;
  for (auto _ : state) {
    const int angle = 20 + i;
    const RingAngle& ra = angles[i];
    const float alpha = nb.value().ring[i + 1].alpha;
    i = i + 1 == kAngles ? 0 : i + 1;
    auto check = CheckRing(alpha, p.alphaGrenz, p.beta);
    benchmark::DoNotOptimize(check);
    SetUpRing(alpha, p.beta, sys, g);
    SolveRing(sys, g);
    const Coefficients mn = angle < 46 ? UpperZoneCoefficients(sys, alpha, ra, g)
                                       : BeddedZoneCoefficients(sys, alpha, ra, g);
    const float nt = g.Store(double{p.pT1} * frame.r / 2 * ra.cos2Phi);
    PointForces pf = EvaluatePoint(sys, mn, alpha, {p.pFirstUlme, p.pR0FU, nt, w.pB}, frame, g);
    benchmark::DoNotOptimize(pf);
  }
  if (g.Failed()) state.SkipWithError("a step of the example tank failed");
}
BENCHMARK(BM_StraightforwardStep)->ComputeStatistics("min", Smallest);

}  // namespace
