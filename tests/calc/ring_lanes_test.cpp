// Set-ups and solutions side by side: every lane must give the bits of SetUpRing and SolveRing
// at its alpha, and be marked failed exactly where those note a failure, whatever the other
// lanes hold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "calc/ring_lanes.hpp"
#include "calc/ring_solution.hpp"

namespace mulvorak {
namespace {

bool SameBits(float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; }

// Lane l against the one-by-one set-up and solution.
void ExpectLaneIsOneByOne(const RingLanes& lanes, int l, float alpha, float beta) {
  SCOPED_TRACE(::testing::Message() << "lane " << l << ", alpha " << alpha << ", beta " << beta);
  FiniteGuard guard;
  RingSystem want;
  SetUpRing(alpha, beta, want, guard);
  SolveRing(want, guard);
  ASSERT_EQ(lanes.failed[l], guard.Failed());
  if (guard.Failed()) return;  // the solution is not used then
  RingSystem got;
  TakeLane(lanes, l, got);
  const float wantValues[] = {want.alpha, want.beta, want.k,  want.c, want.a, want.b,
                              want.g1,    want.g2,   want.g3};
  const float gotValues[] = {got.alpha, got.beta, got.k, got.c, got.a, got.b,
                             got.g1,    got.g2,   got.g3};
  for (int v = 0; v < 9; ++v) EXPECT_TRUE(SameBits(gotValues[v], wantValues[v])) << "value " << v;
  for (int i = 0; i <= 5; ++i) {
    EXPECT_TRUE(SameBits(got.X[i], want.X[i])) << "X" << i << " " << got.X[i] << " " << want.X[i];
  }
}

// Random alphas over the range of the iterations with the special ones among them: 0 (the
// closed forms of the tension case), exactly 3 (replaced), set-ups that fail (a negative
// square root, a value beyond the float range), next to ordinary lanes; the lanes of one
// round mostly differ in their pivot rows. Both builds, SSE2 and (where the processor has
// it) AVX.
class RingLanesKernel : public ::testing::TestWithParam<LaneKernel> {};

TEST_P(RingLanesKernel, EveryLaneIsTheSolutionOneByOne) {
  if (!HasLaneKernel(GetParam())) GTEST_SKIP() << "the processor lacks AVX";
  std::mt19937 rng(18);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const float special[] = {0.0f, 3.0f, 2.999f, 3.001f, 20.0f, -2.0f, 1e30f,
                           std::numeric_limits<float>::denorm_min()};
  int failedLanes = 0;
  for (int round = 0; round < 4000; ++round) {
    const double pick = unit(rng);
    const float beta = pick < 0.05   ? 50.0f
                       : pick < 0.07 ? std::numeric_limits<float>::max()
                                     : static_cast<float>(std::exp(unit(rng) * std::log(50000.0)));
    float alpha[kLanes];
    for (float& a : alpha) {
      a = unit(rng) < 0.15 ? special[rng() % std::size(special)]
                           : static_cast<float>(unit(rng) * 2 * std::sqrt(double{beta}));
    }
    RingLanes lanes;
    SetUpAndSolveLanesWith(GetParam(), alpha, beta, lanes);
    for (int l = 0; l < kLanes; ++l) {
      ExpectLaneIsOneByOne(lanes, l, alpha[l], beta);
      failedLanes += lanes.failed[l];
    }
    if (HasFatalFailure() || HasNonfatalFailure()) return;
  }
  EXPECT_GT(failedLanes, 100);  // the failing set-ups were reached
}

INSTANTIATE_TEST_SUITE_P(RingLanes, RingLanesKernel,
                         ::testing::Values(LaneKernel::kSse2, LaneKernel::kAvx),
                         [](const ::testing::TestParamInfo<LaneKernel>& info) {
                           return info.param == LaneKernel::kSse2 ? "Sse2" : "Avx";
                         });

}  // namespace
}  // namespace mulvorak
