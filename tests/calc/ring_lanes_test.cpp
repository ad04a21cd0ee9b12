// Set-ups, solutions and whole springline steps side by side: every lane must give the bits of
// the one-by-one functions at its alpha and angle, and fail exactly where those fail (the
// check that fails, a failure noted in the guard), whatever the other lanes hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "calc/constants.hpp"
#include "calc/pressures.hpp"
#include "calc/ring_lanes.hpp"
#include "calc/ring_solution.hpp"
#include "data/data_file.hpp"
#include "data/mask_checks.hpp"

namespace mulvorak {
namespace {

bool SameBits(float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; }

// The frames of the verification tanks' normal operation (verification/*.ZUB, read as the
// program reads them).
std::vector<SpringlineFrame> VerificationFrames() {
  std::vector<SpringlineFrame> frames;
  const std::filesystem::path folder =
      std::filesystem::path(MULVORAK_TESTS_DIR) / ".." / "verification";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".ZUB") continue;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    LineArray lines;
    ReadDataFile(bytes, lines);
    WorkingValues in;
    if (ConfirmAllMasks(lines, in).has_value()) continue;
    FiniteGuard g;
    const Pressures pr = ComputePressuresChecked(in, g);
    if (g.Failed()) continue;
    frames.push_back({pr.beta, pr.alphaGrenz, pr.pFirstUlme, pr.pR0FU, pr.pT1, in.pB,
                      RingFrame{in.rI, in.eI, pr.iTank}});
  }
  return frames;
}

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
  const float wantValues[] = {want.alpha, want.beta, want.k,  want.c, want.a,
                              want.b,     want.g1,   want.g2, want.g3};
  const float gotValues[] = {got.alpha, got.beta, got.k,  got.c, got.a,
                             got.b,     got.g1,   got.g2, got.g3};
  for (int v = 0; v < 9; ++v) EXPECT_TRUE(SameBits(gotValues[v], wantValues[v])) << "value " << v;
  for (int i = 0; i <= 5; ++i) {
    EXPECT_TRUE(SameBits(got.X[i], want.X[i])) << "X" << i << " " << got.X[i] << " " << want.X[i];
  }
}

// Random alphas over the range of the iterations with the special ones among them: 0 (the
// closed forms of the tension case), exactly 3 (replaced), set-ups that fail (a negative
// square root, a value beyond the float range), next to ordinary lanes; the lanes of one
// round mostly differ in their pivot rows. Every build: SSE2 and, where the processor has
// them, AVX and AVX-512.
class RingLanesKernel : public ::testing::TestWithParam<LaneKernel> {};

TEST_P(RingLanesKernel, EveryLaneIsTheSolutionOneByOne) {
  if (!HasLaneKernel(GetParam())) GTEST_SKIP() << "the processor lacks this build's instructions";
  std::mt19937 rng(18);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const float special[] = {0.0f,  3.0f,  2.999f, 3.001f,
                           20.0f, -2.0f, 1e30f,  std::numeric_limits<float>::denorm_min()};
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

// One step of the springline search one by one: the checks, the set-up and solution (or the
// shared solution), the coefficients of the angle's zone, Nt and the point forces.
struct OneStep {
  bool checkFailed = false;
  bool failed = false;
  PointForces pf;
  bool converged = false;
};
OneStep StepOneByOne(const SpringlineFrame& fr, const RingSystem* shared, const RingAngle& ra,
                     bool bedded, float alpha) {
  OneStep one;
  if (CheckRing(alpha, fr.alphaGrenz, fr.beta)) {
    one.checkFailed = true;
    return one;
  }
  FiniteGuard g;
  RingSystem sys;
  if (shared) {
    sys = *shared;
  } else {
    SetUpRing(alpha, fr.beta, sys, g);
    SolveRing(sys, g);
  }
  sys.curvature = fr.curvature;
  const Coefficients mn = bedded ? BeddedZoneCoefficients(sys, alpha, ra, g)
                                 : UpperZoneCoefficients(sys, alpha, ra, g);
  const float nt = g.Store(double{fr.pT1} * fr.ring.r / 2 * ra.cos2Phi);
  one.pf = EvaluatePoint(sys, mn, alpha, {fr.p, fr.pR0, nt, fr.pI}, fr.ring, g);
  one.failed = g.Failed();
  one.converged = !(std::fabs(double{one.pf.alpha} - alpha) > 0.0001 * one.pf.alpha);
  return one;
}

// Random load cases, angles and alphas over the ranges of the iterations, with the cases that
// decide a branch or a mask among ordinary lanes: alpha 0 and exactly 3, alpha just above
// alpha-grenz and at the root of the discriminant (the rounding of d to float decides),
// set-ups that fail, loads so large that a point force or Nt leaves the float range, a
// zero E I (the quotient's divisor), both zones and the angles at their border, both forms of
// the curvature; from the lanes' own set-ups and from one shared solution. Every build.
TEST_P(RingLanesKernel, EveryStepIsTheStepOneByOne) {
  if (!HasLaneKernel(GetParam())) GTEST_SKIP() << "the processor lacks this build's instructions";
  std::mt19937 rng(1439);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  auto uniform = [&](double lo, double hi) { return lo + (hi - lo) * unit(rng); };
  auto pick = [&](double p) { return unit(rng) < p; };
  constexpr float kMax = std::numeric_limits<float>::max();
  int stepped = 0, checks = 0, discriminants = 0, failed = 0, converged = 0, shared = 0;
  for (int round = 0; round < 3000; ++round) {
    SpringlineFrame fr;
    // 2500 and 100: alpha^2 - 4 beta is exactly 0 at the root.
    const float exact[] = {50.0f, 2500.0f, 100.0f};
    fr.beta = pick(0.1) ? exact[rng() % 3]
                        : static_cast<float>(std::exp(uniform(std::log(0.5), std::log(50000.0))));
    // Mostly the alpha-grenz of the load cases (below 2 sqrt(beta)), sometimes above the
    // root, where the discriminant check decides.
    fr.alphaGrenz = static_cast<float>((pick(0.2) ? 3.0 : 1.1) * std::sqrt(double{fr.beta}));
    const float root = static_cast<float>(2 * std::sqrt(double{fr.beta}));
    fr.ring.r = static_cast<float>(uniform(500, 3000));
    fr.ring.e = pick(0.02) ? 0.0f : 210000.0f;
    fr.ring.iTank = static_cast<float>(std::pow(uniform(3, 25), 3) / 12);
    fr.p = static_cast<float>(uniform(-0.1, 0.1));
    fr.pR0 = static_cast<float>(uniform(-0.1, 0.1));
    fr.pT1 = static_cast<float>(uniform(-0.1, 0.1));
    fr.pI = static_cast<float>(uniform(-0.05, 0.15));
    fr.curvature = pick(0.3) ? Curvature::kOriginal : Curvature::kTrue;
    const double extreme = unit(rng);
    if (extreme < 0.03) fr.p = pick(0.5) ? 1e30f : -kMax;
    else if (extreme < 0.05) fr.pT1 = 1e36f;
    else if (extreme < 0.07) fr.pR0 = -1e36f;
    else if (extreme < 0.09) fr.pI = kMax;

    // A shared solution in some rounds, as the first steps take it (the alpha of every lane
    // is then the one it was made at).
    const bool useShared = pick(0.2);
    const float sharedAlpha = static_cast<float>(uniform(0, fr.alphaGrenz));
    std::optional<RingSystem> sys;
    if (useShared) {
      sys = SolveRingAt(sharedAlpha, fr.beta, fr.curvature);
      if (!sys) continue;
      ++shared;
    }

    SpringlineLanes lanes;
    RingAngle angles[kLanes];
    bool bedded[kLanes];
    float alphas[kLanes];
    for (int l = 0; l < kLanes; ++l) {
      const int angle = pick(0.1) ? 45 + static_cast<int>(rng() % 2)
                                  : 20 + static_cast<int>(rng() % 116);
      FiniteGuard g;
      angles[l] = MakeRingAngle(g.Store(angle * kPi / 180), g);
      bedded[l] = angle >= 46;
      float alpha = static_cast<float>(uniform(0, 1.2) * fr.alphaGrenz);
      const double special = unit(rng);
      if (special < 0.05) {
        alpha = 0;
      } else if (special < 0.08) {
        alpha = 3;
      } else if (special < 0.11) {
        alpha = std::nextafter(fr.alphaGrenz, kMax);
      } else if (special < 0.14) {
        alpha = fr.alphaGrenz;
      } else if (special < 0.20) {
        // Around the root of alpha^2 - 4 beta.
        alpha = root;
        for (int s = static_cast<int>(rng() % 5) - 2; s != 0; s += s > 0 ? -1 : 1)
          alpha = std::nextafter(alpha, s > 0 ? kMax : 0.0f);
      } else if (special < 0.22) {
        alpha = -2.0f;  // a set-up with negative square roots
      } else if (special < 0.30 && !useShared) {
        // Near the end of the lane's own iteration, where the convergence test decides.
        for (int s = 0; s < 30; ++s) {
          const OneStep one = StepOneByOne(fr, nullptr, angles[l], bedded[l], alpha);
          if (one.checkFailed || one.failed || one.converged) break;
          alpha = one.pf.alpha;
        }
      }
      if (useShared) alpha = sharedAlpha;
      alphas[l] = alpha;
      // An inactive lane holds what no step could use.
      const bool active = l == 0 || !pick(0.1);
      PlaceAngle(lanes, l, angles[l], bedded[l], active ? alpha : pick(0.5) ? -kMax : 1e30f);
      lanes.active[l] = active;
    }
    StepSpringlineLanesWith(GetParam(), fr, useShared ? &*sys : nullptr, lanes);
    for (int l = 0; l < kLanes; ++l) {
      if (!lanes.active[l]) continue;
      SCOPED_TRACE(::testing::Message()
                   << "round " << round << ", lane " << l << ", alpha " << alphas[l] << ", beta "
                   << fr.beta << ", phi " << angles[l].phi);
      const OneStep want =
          StepOneByOne(fr, useShared ? &*sys : nullptr, angles[l], bedded[l], alphas[l]);
      ASSERT_EQ(lanes.checkFailed[l], want.checkFailed);
      ++stepped;
      if (want.checkFailed) {
        ++checks;
        discriminants += alphas[l] <= fr.alphaGrenz;
        continue;
      }
      ASSERT_EQ(lanes.failed[l], want.failed);
      if (want.failed) {
        ++failed;
        continue;
      }
      const float gotValues[] = {lanes.m[l],  lanes.n0[l], lanes.nt[l],
                                 lanes.nr[l], lanes.n[l],  lanes.alpha[l]};
      const float wantValues[] = {want.pf.m,  want.pf.n0, want.pf.nt,
                                  want.pf.nr, want.pf.n,  want.pf.alpha};
      for (int v = 0; v < 6; ++v) {
        ASSERT_TRUE(SameBits(gotValues[v], wantValues[v]))
            << "value " << v << ": " << gotValues[v] << " against " << wantValues[v];
      }
      ASSERT_EQ(lanes.converged[l], want.converged);
      converged += want.converged;
    }
  }
  // Every branch was reached.
  EXPECT_GT(stepped, 30000);
  EXPECT_GT(checks, 1000);
  EXPECT_GT(discriminants, 100);
  EXPECT_GT(failed, 1000);
  EXPECT_GT(converged, 10);
  EXPECT_GT(shared, 300);
  RecordProperty("checks", checks);
  RecordProperty("discriminants", discriminants);
  RecordProperty("failed", failed);
  RecordProperty("converged", converged);
}

// The lanes' exp, sin and cos are the library's vector functions, which differ from its
// scalar ones in the last bits; where a stored value could round differently, the lane takes
// the scalar functions. Over a grid: every whole-degree angle from the crown to the bottom in
// its zone (bedded from 46 degrees), alpha 0, exactly 3 and fifty steps from 0 to just below the
// root of the discriminant, and beta from 0.5 to 50000 in quarter decades with the betas of
// the verification tanks, both forms of the curvature: every stored value of the set-up and
// solution and of the step is the one-by-one value bit for bit, and the lanes fail where
// those do.
TEST_P(RingLanesKernel, VectorFunctionsGiveTheScalarBitsOverTheGrid) {
  if (!HasLaneKernel(GetParam())) GTEST_SKIP() << "the processor lacks this build's instructions";
  // A load of the example tank's kind at the grid's betas, then the verification tanks'
  // own frames.
  std::vector<SpringlineFrame> frames;
  for (int q = -1; q <= 19; ++q) {
    const float beta = static_cast<float>(std::pow(10.0, q / 4.0));
    frames.push_back({beta, static_cast<float>(2 * std::sqrt(double{beta})), 0.0185f, 0.0312f,
                      0.0104f, 0.01f, RingFrame{1250, 210000, 42.67f}});
  }
  const std::vector<SpringlineFrame> tanks = VerificationFrames();
  ASSERT_GE(tanks.size(), 10u);
  frames.insert(frames.end(), tanks.begin(), tanks.end());
  RingAngle angles[181];
  for (int angle = 0; angle <= 180; ++angle) {
    FiniteGuard g;
    angles[angle] = MakeRingAngle(g.Store(angle * kPi / 180), g);
  }
  int steps = 0, systems = 0;
  for (SpringlineFrame fr : frames) {
    const float beta = fr.beta;
    SCOPED_TRACE(::testing::Message() << "beta " << beta << ", alpha-grenz " << fr.alphaGrenz);
    const double root = 2 * std::sqrt(double{beta});
    std::vector<float> alphas = {0.0f, 3.0f};
    for (int i = 0; i < 50; ++i) alphas.push_back(static_cast<float>(root * i / 50));
    alphas.push_back(std::nextafter(static_cast<float>(root), 0.0f));
    // The set-ups and solutions, kLanes alphas at a time.
    for (std::size_t from = 0; from < alphas.size(); from += kLanes) {
      float alpha[kLanes];
      for (int l = 0; l < kLanes; ++l) alpha[l] = alphas[std::min(from + l, alphas.size() - 1)];
      RingLanes lanes;
      SetUpAndSolveLanesWith(GetParam(), alpha, beta, lanes);
      for (int l = 0; l < kLanes; ++l) ExpectLaneIsOneByOne(lanes, l, alpha[l], beta);
      systems += kLanes;
      if (HasFailure()) return;
    }
    // The steps at every angle, kLanes angles at a time; the checks at alpha-grenz decide
    // only the alphas above it.
    for (const Curvature curvature : {Curvature::kTrue, Curvature::kOriginal}) {
      fr.curvature = curvature;
      for (const float alpha : alphas) {
        for (int from = 0; from <= 180; from += kLanes) {
          SpringlineLanes lanes;
          for (int l = 0; l < kLanes && from + l <= 180; ++l) {
            PlaceAngle(lanes, l, angles[from + l], from + l >= 46, alpha);
          }
          StepSpringlineLanesWith(GetParam(), fr, nullptr, lanes);
          for (int l = 0; l < kLanes && from + l <= 180; ++l) {
            const int angle = from + l;
            const OneStep want = StepOneByOne(fr, nullptr, angles[angle], angle >= 46, alpha);
            ASSERT_EQ(lanes.checkFailed[l], want.checkFailed)
                << "alpha " << alpha << ", angle " << angle;
            if (want.checkFailed) continue;
            ASSERT_EQ(lanes.failed[l], want.failed) << "alpha " << alpha << ", angle " << angle;
            if (want.failed) continue;
            const float got[] = {lanes.m[l],  lanes.n0[l], lanes.nt[l],
                                 lanes.nr[l], lanes.n[l],  lanes.alpha[l]};
            const float expected[] = {want.pf.m,  want.pf.n0, want.pf.nt,
                                      want.pf.nr, want.pf.n,  want.pf.alpha};
            for (int v = 0; v < 6; ++v) {
              ASSERT_TRUE(SameBits(got[v], expected[v]))
                  << "alpha " << alpha << ", angle " << angle << ", value " << v << ": " << got[v]
                  << " against " << expected[v];
            }
            ASSERT_EQ(lanes.converged[l], want.converged)
                << "alpha " << alpha << ", angle " << angle;
            ++steps;
          }
        }
      }
    }
  }
  EXPECT_GT(steps, 200000);
  EXPECT_GT(systems, 1000);
}

INSTANTIATE_TEST_SUITE_P(RingLanes, RingLanesKernel,
                         ::testing::Values(LaneKernel::kSse2, LaneKernel::kAvx,
                                           LaneKernel::kAvx512),
                         [](const ::testing::TestParamInfo<LaneKernel>& info) {
                           return info.param == LaneKernel::kSse2  ? "Sse2"
                                  : info.param == LaneKernel::kAvx ? "Avx"
                                                                   : "Avx512";
                         });

}  // namespace
}  // namespace mulvorak
