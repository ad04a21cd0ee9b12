// One operating load case: the worked examples, the modes of N-variabel, the springline
// choice, the edges that decide a branch, the mended faults (cycles, the step bound, fresh
// springline records) and a random sweep over the inputs the masks let through.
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
#include "common/example_tank.hpp"
#include "common/passed.hpp"
#include "calc/load_case.hpp"
#include "calc/pressures.hpp"
#include "calc/ring_lanes.hpp"
#include "calc/ring_solution.hpp"
#include "data/data_file.hpp"
#include "data/mask_checks.hpp"
#include "data/number_format.hpp"

namespace mulvorak {
namespace {

using testing::ExampleTank;
using testing::Passed;

WorkingValues WithWall(WorkingValues in, float tI) {
  in.tI = tI;
  in.tEffI = static_cast<float>(double{in.tI} - in.c1I - in.c2I);
  return in;
}

WorkingValues WithMode(WorkingValues in, char mode) {
  in.nVariabel = mode;
  return in;
}

LoadCaseResult Succeeds(const WorkingValues& in, float pI) {
  const LoadCaseOutcome out = ComputeLoadCase(in, pI);
  EXPECT_TRUE(out.has_value()) << "failure kind "
                               << (!out.has_value() ? static_cast<int>(out.error().kind) : -1);
  return out.value();
}

// Every number of the pressures and of a result, for bitwise comparisons and the
// finiteness sweep.
std::vector<float> Numbers(const Pressures& p) {
  // clang-format off
  return {p.pEG,   p.pErd,  p.pWF,   p.pWU,   p.pW45,  p.pGwS,       p.pF,     p.pS,
          p.pU,    p.pV,    p.pH,    p.pT1,   p.pR0FU, p.pR1FU,      p.pR0SU,  p.pR1SU,
          p.pFirstUlme,     p.pSohle, p.pAB,  p.pAP,   p.iTank,      p.beta,   p.alphaGrenz};
}

std::vector<float> Numbers(const LoadCaseResult& r) {
  std::vector<float> v = Numbers(r.pressures);
  v.insert(v.end(), {r.pI,    r.alphaF, r.alphaS, r.alphaU,  r.mF,  r.nF,  r.n0F, r.ntF,
                     r.nrF,   r.mS,     r.nS,     r.n0S,     r.ntS, r.nrS, r.mU,
                     static_cast<float>(r.fiMU),  r.zugehNU, r.n0U, r.ntU, r.nrU, r.wF,
                     static_cast<float>(r.mUIsMin), static_cast<float>(r.cycles),
                     static_cast<float>(r.maxSteps)});
  // clang-format on
  return v;
}

bool Same(const std::vector<float>& x, const std::vector<float>& y) {
  return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(float)) == 0;
}

bool BitIdentical(const LoadCaseResult& a, const LoadCaseResult& b) {
  return Same(Numbers(a), Numbers(b));
}

// The builds of the lanes the processor has.
std::vector<LaneKernel> Kernels() {
  std::vector<LaneKernel> kernels;
  for (LaneKernel k : {LaneKernel::kSse2, LaneKernel::kAvx, LaneKernel::kAvx512})
    if (HasLaneKernel(k)) kernels.push_back(k);
  return kernels;
}

// The worked example of the section forces: the example tank, p-B 0, N-variabel " ".
// Expected values and tolerances are the digits given there, made with the original
// curvature; with n = m'' only M-S moves among them (27.1 against 27.2: beta 2041, the
// bottom's X4 term).
TEST(LoadCase, WorkedExampleNormalOperation) {
  WorkingValues original = ExampleTank();
  original.originalCurvature = true;
  const LoadCaseResult mended = Succeeds(ExampleTank(), 0.0f);
  EXPECT_NEAR(mended.mS, 27.14, 0.005);
  EXPECT_EQ(mended.fiMU, 37);
  EXPECT_NEAR(mended.mU, -399, 0.5);
  const LoadCaseResult r = Succeeds(original, 0.0f);
  EXPECT_NEAR(r.alphaU, 13.34, 0.005);
  EXPECT_NEAR(r.alphaF, 11.05, 0.005);
  EXPECT_NEAR(r.alphaS, 11.00, 0.005);
  EXPECT_NEAR(r.mF, 462, 0.5);
  EXPECT_NEAR(r.nF, -24.8, 0.05);
  EXPECT_NEAR(r.mS, 27.2, 0.05);
  EXPECT_NEAR(r.nS, -24.7, 0.05);
  EXPECT_TRUE(r.mUIsMin);  // p (First/Ulme) 0.018536 > 0
  EXPECT_NEAR(r.mU, -399, 0.5);
  EXPECT_EQ(r.fiMU, 37);
  EXPECT_NEAR(r.zugehNU, -30.0, 0.05);
  EXPECT_NEAR(r.wF, 16.05, 0.005);
  // The components add up to the normal forces (N = N0 + Nt + Nr, p-i 0).
  EXPECT_NEAR(r.nF, double{r.n0F} + r.ntF + r.nrF, 1e-5);
  EXPECT_NEAR(r.nS, double{r.n0S} + r.ntS + r.nrS, 1e-5);
  EXPECT_NEAR(r.zugehNU, double{r.n0U} + r.ntU + r.nrU, 1e-5);
  // Nt = p-t1 r / 2 at crown and bottom, times cos 74 degrees at the springline angle 37.
  EXPECT_NEAR(r.ntF, 0.010388 * 1250 / 2, 5e-4);
  EXPECT_EQ(r.ntS, r.ntF);
  EXPECT_NEAR(r.ntU, r.ntF * std::cos(74 * kPi / 180), 1e-5);
  EXPECT_EQ(r.cycles, 0);
}

// With p-B 0.05 the ring is in tension: every alpha is 0 (the screens' equation "19") and
// N-F is about +39.0 N/mm (worked example).
TEST(LoadCase, TensileRing) {
  const LoadCaseResult r = Succeeds(ExampleTank(), 0.05f);
  EXPECT_EQ(r.alphaF, 0.0f);
  EXPECT_EQ(r.alphaS, 0.0f);
  EXPECT_EQ(r.alphaU, 0.0f);
  EXPECT_NEAR(r.nF, 39.0, 0.05);
  EXPECT_GT(r.nS, 0.0f);
}

// The case pressure enters only the ring normal force (p-i r): the pressures of the three
// operating runs are the same bits, and the end caps take the vacuum from p-B itself, also
// in the pressure-less run (p-B -0.005 adds 0.005 N/mm^2 to p-a-B there too).
TEST(LoadCase, CasePressureEntersOnlyTheNormalForce) {
  WorkingValues in = ExampleTank();
  in.pB = -0.005f;
  in.pP = -0.01f;
  const LoadCaseResult normal = Succeeds(in, in.pB);
  const LoadCaseResult pressureLess = Succeeds(in, 0.0f);
  const LoadCaseResult test = Succeeds(in, in.pP);
  EXPECT_TRUE(Same(Numbers(normal.pressures), Numbers(pressureLess.pressures)));
  EXPECT_TRUE(Same(Numbers(normal.pressures), Numbers(test.pressures)));
  EXPECT_NEAR(normal.pressures.pAB, 0.0135 + 0.005, 1e-8);
  EXPECT_EQ(normal.pI, -0.005f);
  // A vacuum adds compression: the crown force is more negative the lower p-i.
  EXPECT_LT(test.nF, normal.nF);
  EXPECT_LT(normal.nF, pressureLess.nF);
}

// t-eff-I 4.7 mm: the springline search stops with the alpha check (worked example).
TEST(LoadCase, ThinWallFailsTheAlphaCheck) {
  const LoadCaseOutcome out = ComputeLoadCase(WithWall(ExampleTank(), 6.0f), 0.0f);
  ASSERT_FALSE(out.has_value());
  const CalcFailure& f = out.error();
  EXPECT_EQ(f.kind, FailureKind::Alpha);
  EXPECT_GT(f.value, f.limit);
  EXPECT_NEAR(f.limit, AlphaGrenz(Passed(ComputePressures(WithWall(ExampleTank(), 6.0f))).beta), 0);
}

// The modes of N-variabel on the example tank. "U" and " " share the springline search;
// "U" then evaluates crown and bottom at its alpha; " " iterates a crown-driven and then a
// bottom-driven run, whose alphas are those of modes "F" and "S" (to the convergence test,
// since the runs start from different alphas); any other letter acts as "S".
TEST(LoadCase, ModesOfNVariabel) {
  const WorkingValues tank = ExampleTank();
  const LoadCaseResult blank = Succeeds(WithMode(tank, ' '), 0.0f);
  const LoadCaseResult u = Succeeds(WithMode(tank, 'U'), 0.0f);
  const LoadCaseResult f = Succeeds(WithMode(tank, 'F'), 0.0f);
  const LoadCaseResult s = Succeeds(WithMode(tank, 'S'), 0.0f);
  const LoadCaseResult other = Succeeds(WithMode(tank, 'X'), 0.0f);

  // "U": one alpha, the springline's, at all three places.
  EXPECT_EQ(u.alphaU, blank.alphaU);
  EXPECT_EQ(u.alphaF, u.alphaU);
  EXPECT_EQ(u.alphaS, u.alphaU);
  EXPECT_EQ(u.mU, blank.mU);
  EXPECT_EQ(u.fiMU, blank.fiMU);
  EXPECT_EQ(u.zugehNU, blank.zugehNU);
  EXPECT_EQ(u.nrU, blank.nrU);
  // At the larger springline alpha the crown moment grows (526.5 against 461.8).
  EXPECT_GT(u.mF, blank.mF + 50);

  // " ": three different alphas.
  EXPECT_NE(blank.alphaF, blank.alphaU);
  EXPECT_NE(blank.alphaS, blank.alphaF);

  // "F" and "S": one alpha each, from the crown or the bottom.
  for (const LoadCaseResult* r : {&f, &s}) {
    EXPECT_EQ(r->alphaF, r->alphaU);
    EXPECT_EQ(r->alphaS, r->alphaU);
  }
  const double tol = 2e-4 * 11;  // the convergence test allows 1e-4 alpha per step
  EXPECT_NEAR(f.alphaF, blank.alphaF, tol);
  EXPECT_NEAR(s.alphaS, blank.alphaS, tol);
  EXPECT_NEAR(f.mF, blank.mF, 0.05);
  EXPECT_NEAR(s.mS, blank.mS, 0.005);
  // The springline of "F" and "S" is searched at their fixed alpha: a smaller moment than
  // at the springline's own alpha (-348.3 and -347.2 against -399.2).
  EXPECT_GT(f.mU, blank.mU + 40);
  EXPECT_GT(s.mU, blank.mU + 40);
  EXPECT_EQ(f.fiMU, 37);

  EXPECT_TRUE(BitIdentical(other, s));
}

// An input with p (First/Ulme) exactly 0 (lambda-Betr. 1 and a backfill of 1.977 kN/m^3
// balance crown and springline): no angle has a moment of either sign, the maximum governs
// and its record stays at zeros, whatever an earlier computation found.
WorkingValues BalancedTank() {
  WorkingValues in = ExampleTank();
  in.lambdaBetr = 1;
  in.gammaBHin = 0x1.096966p-19f;  // 1.97747136e-6 N/mm^3
  return in;
}

TEST(LoadCase, ZeroCrownLoadSelectsTheMaximumAndEmptyRecords) {
  ASSERT_EQ(Passed(ComputePressures(BalancedTank())).pFirstUlme, 0.0f);  // the fixture's premise
  for (char mode : {' ', 'U', 'F', 'S'}) {
    SCOPED_TRACE(::testing::Message() << "N-variabel '" << mode << "'");
    Succeeds(WithMode(ExampleTank(), mode), 0.0f);  // fills records with a real minimum
    const LoadCaseResult r = Succeeds(WithMode(BalancedTank(), mode), 0.0f);
    EXPECT_FALSE(r.mUIsMin);
    EXPECT_EQ(r.mU, 0.0f);
    EXPECT_EQ(r.fiMU, 0);
    EXPECT_EQ(r.zugehNU, 0.0f);
    EXPECT_EQ(r.n0U, 0.0f);
    EXPECT_EQ(r.ntU, 0.0f);
    EXPECT_EQ(r.nrU, 0.0f);
    if (mode == ' ' || mode == 'U') {
      EXPECT_EQ(r.alphaU, 0.0f);  // the record's alpha
    }
  }
}

// After a step from `old` to `alpha`: true when the iteration ends, by the convergence test
// or on a rounding cycle (alpha is the start of this or an earlier step).
bool StepEnds(std::vector<float>& starts, float old, float alpha) {
  starts.push_back(old);
  return !(std::fabs(double{alpha} - old) > 0.0001 * alpha) ||
         std::find(starts.begin(), starts.end(), alpha) != starts.end();
}

// The springline iteration at one angle with the zone's coefficients taken by the caller:
// the oracle for the zone switch between 45 and 46 degrees and for the ring profile.
PointForces IterateAtAngle(const WorkingValues& in, int angle, bool bedded, float pI = 0) {
  const Pressures p = Passed(ComputePressures(in));
  const RingFrame frame{in.rI, in.eI, p.iTank};
  FiniteGuard g;
  const float phi = g.Store(angle * kPi / 180);
  const float nt = g.Store(double{p.pT1} * in.rI / 2 * std::cos(2 * double{phi}));
  float alpha = g.Store(double{p.alphaGrenz} / 2);
  PointForces pf;
  std::vector<float> starts;
  for (int step = 0; step < 100; ++step) {
    const float old = alpha;
    const std::optional<RingSystem> sys =
        SolveRingAt(alpha, p.beta, in.originalCurvature ? Curvature::kOriginal : Curvature::kTrue);
    EXPECT_TRUE(sys.has_value());
    if (!sys) break;
    const Coefficients mn = bedded ? BeddedZoneCoefficients(*sys, alpha, phi, g)
                                   : UpperZoneCoefficients(*sys, alpha, phi, g);
    pf = EvaluatePoint(*sys, mn, alpha, {p.pFirstUlme, p.pR0FU, nt, pI}, frame, g);
    alpha = pf.alpha;
    if (StepEnds(starts, old, alpha)) break;
  }
  EXPECT_FALSE(g.Failed());
  return pf;
}

// The springline search angle by angle with the public pieces (each angle from its own
// set-up, the angle functions evaluated where they are used) gives the same bits as the
// load case, which shares the first step's solution and tabulates the angles.
TEST(LoadCase, SpringlineSearchMatchesAngleByAngleIteration) {
  for (float pB : {0.0f, 0.01f}) {
    SCOPED_TRACE(::testing::Message() << "p-B " << pB);
    const WorkingValues in = WithMode(ExampleTank(), 'U');
    const LoadCaseResult r = Succeeds(in, pB);
    ASSERT_TRUE(r.mUIsMin);
    PointForces min;
    int minAngle = 0;
    for (int angle = 20; angle <= 135; ++angle) {
      const PointForces pf = IterateAtAngle(in, angle, angle >= 46, pB);
      if (pf.m < min.m) {
        min = pf;
        minAngle = angle;
      }
    }
    EXPECT_EQ(r.fiMU, minAngle);
    EXPECT_EQ(r.mU, min.m);
    EXPECT_EQ(r.zugehNU, min.n);
    EXPECT_EQ(r.ntU, min.nt);
    EXPECT_EQ(r.nrU, min.nr);
    EXPECT_EQ(r.alphaU, min.alpha);
  }
}

// On soft soil (E-S 0.6) with lambda-Betr. 1 the original curvature puts the largest
// springline moment at 45 degrees, the last angle of the upper zone; from 46 the bedded
// zone takes over. With n = m'' the moment goes on growing into the bedded zone.
TEST(LoadCase, AnglesFortyFiveAndFortySix) {
  WorkingValues in = WithMode(ExampleTank(), 'U');
  in.lambdaBetr = 1;
  in.eS = 0.6f;
  const LoadCaseResult mended = Succeeds(in, 0.0f);
  EXPECT_GT(mended.fiMU, 46);
  in.originalCurvature = true;
  const LoadCaseResult r = Succeeds(in, 0.0f);
  EXPECT_GT(mended.mU, r.mU);
  ASSERT_FALSE(r.mUIsMin);
  ASSERT_EQ(r.fiMU, 45);
  const PointForces upper45 = IterateAtAngle(in, 45, false);
  const PointForces bedded45 = IterateAtAngle(in, 45, true);
  const PointForces bedded46 = IterateAtAngle(in, 46, true);
  EXPECT_EQ(r.mU, upper45.m);
  EXPECT_EQ(r.alphaU, upper45.alpha);
  EXPECT_NE(r.mU, bedded45.m);  // the zones agree at 45 only to a few digits
  EXPECT_NEAR(bedded45.m, upper45.m, 1e-3 * std::fabs(upper45.m));
  EXPECT_LT(bedded46.m, r.mU);
}

// The iteration at crown and bottom from alpha-grenz / 2 with the public pieces, following
// the crown ('F') or the bottom: the oracle for the order inside one step. With
// bottomAtOld the bottom is (wrongly) evaluated at the alpha the step started with.
struct CrownBottomRun {
  float alpha = 0, wF = 0;
  float lastOld = 0;  // the alpha of the last set-up
  PointForces crown, bottom;
};
CrownBottomRun IterateCrownBottom(const WorkingValues& in, char mode, bool bottomAtOld,
                                  float pI = 0) {
  const Pressures p = Passed(ComputePressures(in));
  const RingFrame frame{in.rI, in.eI, p.iTank};
  FiniteGuard g;
  const float nt = g.Store(double{p.pT1} * in.rI / 2);
  CrownBottomRun run;
  run.alpha = g.Store(double{p.alphaGrenz} / 2);
  std::vector<float> starts;
  for (int step = 0; step < 100; ++step) {
    const float old = run.alpha;
    run.lastOld = old;
    const std::optional<RingSystem> sys = SolveRingAt(old, p.beta);
    EXPECT_TRUE(sys.has_value());
    if (!sys) break;
    const CrownCoefficients crown = CrownCoefficientsAt(*sys, old, p.pFirstUlme, frame, g);
    run.wF = crown.wF;
    run.crown = EvaluatePoint(*sys, crown.mn, old, {p.pFirstUlme, p.pR0FU, nt, pI}, frame, g);
    const float bottomAlpha = bottomAtOld ? old : run.crown.alpha;
    run.bottom = EvaluatePoint(*sys, BottomCoefficients(*sys, bottomAlpha, g), bottomAlpha,
                               {p.pSohle, p.pR0SU, nt, pI}, frame, g);
    run.alpha = mode == 'F' ? run.crown.alpha : run.bottom.alpha;
    if (StepEnds(starts, old, run.alpha)) break;
  }
  EXPECT_FALSE(g.Failed());
  return run;
}

// Within one step of the crown/bottom iteration the bottom is evaluated with the alpha the
// crown evaluation of the same step produced. Following the bottom (mode "S") the two
// alphas differ by the crown's own pull (11.05 against 11.00), which shows in the bits.
TEST(LoadCase, BottomFollowsTheCrownAlphaOfTheSameStep) {
  for (char mode : {'F', 'S'}) {
    SCOPED_TRACE(::testing::Message() << "N-variabel '" << mode << "'");
    const LoadCaseResult r = Succeeds(WithMode(ExampleTank(), mode), 0.0f);
    const CrownBottomRun expected = IterateCrownBottom(ExampleTank(), mode, false);
    EXPECT_EQ(r.alphaF, expected.alpha);
    EXPECT_EQ(r.wF, expected.wF);
    EXPECT_EQ(r.mF, expected.crown.m);
    EXPECT_EQ(r.nF, expected.crown.n);
    EXPECT_EQ(r.nrF, expected.crown.nr);
    EXPECT_EQ(r.mS, expected.bottom.m);
    EXPECT_EQ(r.nS, expected.bottom.n);
    EXPECT_EQ(r.nrS, expected.bottom.nr);
  }
  const CrownBottomRun atOld = IterateCrownBottom(ExampleTank(), 'S', true);
  EXPECT_NE(Succeeds(WithMode(ExampleTank(), 'S'), 0.0f).nrS, atOld.bottom.nr);
}

// Mode "U" sets the ring up once at the springline's alpha and evaluates crown and bottom
// with that same alpha: the bottom does not take the alpha the crown evaluation implies.
TEST(LoadCase, ModeUEvaluatesCrownAndBottomAtTheSpringlineAlpha) {
  WorkingValues water = ExampleTank();
  water.hGw = 2000;
  for (const WorkingValues& tank : {ExampleTank(), water}) {
    const WorkingValues in = WithMode(tank, 'U');
    const LoadCaseResult r = Succeeds(in, 0.0f);
    const Pressures p = Passed(ComputePressures(in));
    const RingFrame frame{in.rI, in.eI, p.iTank};
    FiniteGuard g;
    const float nt = g.Store(double{p.pT1} * in.rI / 2);
    const float alpha = r.alphaU;
    const std::optional<RingSystem> sys = SolveRingAt(alpha, p.beta);
    ASSERT_TRUE(sys.has_value());
    const CrownCoefficients crown = CrownCoefficientsAt(*sys, alpha, p.pFirstUlme, frame, g);
    const PointForces f =
        EvaluatePoint(*sys, crown.mn, alpha, {p.pFirstUlme, p.pR0FU, nt, 0}, frame, g);
    const auto bottomAt = [&](float a) {
      return EvaluatePoint(*sys, BottomCoefficients(*sys, a, g), a, {p.pSohle, p.pR0SU, nt, 0},
                           frame, g);
    };
    const PointForces s = bottomAt(alpha);
    ASSERT_FALSE(g.Failed());
    EXPECT_EQ(r.alphaF, alpha);
    EXPECT_EQ(r.alphaS, alpha);
    EXPECT_EQ(r.wF, crown.wF);
    EXPECT_EQ(r.mF, f.m);
    EXPECT_EQ(r.nF, f.n);
    EXPECT_EQ(r.mS, s.m);
    EXPECT_EQ(r.nS, s.n);
    EXPECT_EQ(r.n0S, s.n0);
    EXPECT_EQ(r.ntS, s.nt);
    EXPECT_EQ(r.nrS, s.nr);
    // The crown's implied alpha differs, and so would the bottom evaluated with it.
    ASSERT_NE(f.alpha, alpha);
    EXPECT_NE(r.mS, bottomAt(f.alpha).m);
  }
}

// The springline angles at a fixed alpha from the solution at `solvedAt` (modes "F", "S").
PointForces PointAtAlpha(const WorkingValues& in, int angle, float solvedAt, float alpha,
                         float pI) {
  const Pressures p = Passed(ComputePressures(in));
  FiniteGuard g;
  const float phi = g.Store(angle * kPi / 180);
  const float nt = g.Store(double{p.pT1} * in.rI / 2 * std::cos(2 * double{phi}));
  const std::optional<RingSystem> sys = SolveRingAt(solvedAt, p.beta);
  EXPECT_TRUE(sys.has_value());
  if (!sys) return {};
  const Coefficients mn = angle >= 46 ? BeddedZoneCoefficients(*sys, alpha, phi, g)
                                      : UpperZoneCoefficients(*sys, alpha, phi, g);
  const PointForces pf =
      EvaluatePoint(*sys, mn, alpha, {p.pFirstUlme, p.pR0FU, nt, pI}, {in.rI, in.eI, p.iTank}, g);
  EXPECT_FALSE(g.Failed());
  return pf;
}

// The alpha a normal force implies (tension: 0).
float ImpliedAlpha(const WorkingValues& in, const LoadCaseResult& r, float n) {
  const double implied = -1.5 * n * (double{in.rI} * in.rI) / (double{in.eI} * r.pressures.iTank);
  return implied > 0 ? static_cast<float>(implied) : 0.0f;
}

// The ring profile of a table of tanks in every mode of N-variabel: each springline angle
// holds the bits of its own iteration (modes "U", " ") or of the point at the final alpha of
// the crown/bottom iteration (modes "F", "S"); crown and bottom are the crown and bottom
// results; every alpha is the one its normal force implies; the governing record is the
// entry at its angle.
TEST(LoadCase, RingProfileIsTheSearchAngleByAngle) {
  struct Tank {
    const char* what;
    WorkingValues in;
    float pI;
  };
  WorkingValues water = ExampleTank();
  water.hGw = 2000;
  WorkingValues soft = ExampleTank();
  soft.lambdaBetr = 1;
  soft.eS = 0.6f;
  const Tank tanks[] = {{"example", ExampleTank(), 0.0f},
                        {"tension", ExampleTank(), 0.05f},
                        {"ground water, overpressure", water, 0.01f},
                        {"soft soil, maximum governs", soft, 0.0f},
                        {"rounding cycles", WithWall(ExampleTank(), 10.0f), 0.025f}};
  for (const Tank& t : tanks) {
    for (char mode : {' ', 'U', 'F', 'S'}) {
      SCOPED_TRACE(::testing::Message() << t.what << ", N-variabel '" << mode << "'");
      const WorkingValues in = WithMode(t.in, mode);
      const LoadCaseResult r = Succeeds(in, t.pI);
      const bool search = mode == ' ' || mode == 'U';
      CrownBottomRun fixed;
      if (!search) fixed = IterateCrownBottom(in, mode, false, t.pI);
      ASSERT_EQ(r.ring.size(), 118u);
      for (int i = 1; i <= 116; ++i) {
        const RingPoint& got = r.ring[i];
        const int angle = 19 + i;
        ASSERT_EQ(got.angle, angle);
        const PointForces want = search ? IterateAtAngle(in, angle, angle >= 46, t.pI)
                                        : PointAtAlpha(in, angle, fixed.lastOld, fixed.alpha, t.pI);
        EXPECT_EQ(got.m, want.m) << angle;
        EXPECT_EQ(got.n, want.n) << angle;
        EXPECT_EQ(got.alpha, want.alpha) << angle;
        EXPECT_EQ(got.alpha, ImpliedAlpha(in, r, got.n)) << angle;
      }
      const RingPoint& crown = r.ring.front();
      const RingPoint& bottom = r.ring.back();
      EXPECT_EQ(crown.angle, 0);
      EXPECT_EQ(crown.m, r.mF);
      EXPECT_EQ(crown.n, r.nF);
      EXPECT_EQ(crown.alpha, ImpliedAlpha(in, r, r.nF));
      EXPECT_EQ(bottom.angle, 180);
      EXPECT_EQ(bottom.m, r.mS);
      EXPECT_EQ(bottom.n, r.nS);
      EXPECT_EQ(bottom.alpha, ImpliedAlpha(in, r, r.nS));
      ASSERT_GE(r.fiMU, 20);
      const RingPoint& gov = r.ring[r.fiMU - 19];
      EXPECT_EQ(gov.m, r.mU);
      EXPECT_EQ(gov.n, r.zugehNU);
      if (search) {
        EXPECT_EQ(gov.alpha, r.alphaU);
      }
    }
  }
}

// The example tank with t-I 10 and an operating pressure of 0.02 to 0.03 N/mm^2: the
// iteration at some angle falls into a rounding cycle of alphas near 0.04, which the
// convergence test alone never leaves. It now ends on the cycle with the results of its
// last step: the springline alpha is the one that step's normal force implies.
TEST(LoadCase, RoundingCycleEnds) {
  for (float pB : {0.02f, 0.025f, 0.027f}) {
    SCOPED_TRACE(::testing::Message() << "p-B " << pB);
    const WorkingValues in = WithWall(ExampleTank(), 10.0f);
    const LoadCaseResult r = Succeeds(in, pB);
    EXPECT_GE(r.cycles, 1);
    EXPECT_LT(r.maxSteps, kMaxIterationSteps);
    const double implied =
        -1.5 * r.zugehNU * (double{in.rI} * in.rI) / (double{in.eI} * r.pressures.iTank);
    EXPECT_EQ(r.alphaU, implied > 0 ? static_cast<float>(implied) : 0.0f);
    for (float v : Numbers(r)) EXPECT_TRUE(std::isfinite(v));
  }
}

// The step bound, per angle in the springline search and per run at crown and bottom: the
// example tank needs 4 steps in each iteration (116 angles, 464 steps in all). Reaching the
// bound without ending is a failure with the alpha of the last step.
TEST(LoadCase, StepBound) {
  struct Case {
    char mode;
    int bound;
    bool fails;
  };
  const Case cases[] = {{' ', 3, true}, {' ', 4, false}, {'U', 3, true},
                        {'F', 3, true}, {'F', 4, false}, {'S', 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode '" << c.mode << "' bound " << c.bound);
    const LoadCaseOutcome out =
        ComputeLoadCaseWith(WithMode(ExampleTank(), c.mode), 0.0f, LoadCaseOptions{c.bound});
    ASSERT_EQ(!out.has_value(), c.fails);
    if (c.fails) {
      const CalcFailure& f = out.error();
      EXPECT_EQ(f.kind, FailureKind::NoConvergence);
      EXPECT_GT(f.value, 0.0f);
    } else {
      EXPECT_EQ(out.value().maxSteps, 4);
    }
  }
  // The standard bound.
  EXPECT_EQ(Succeeds(ExampleTank(), 0.0f).maxSteps, 4);
}

// Inputs that are not finite, or so large that a stored value overflows, fail as a division
// by zero instead of leaving inf or NaN in a result.
TEST(LoadCase, NonFiniteValuesFail) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    WorkingValues in;
    float pI;
  };
  WorkingValues infE = ExampleTank();
  infE.eI = inf;  // would give beta 0 and hide the infinity
  WorkingValues heavySoil = ExampleTank();
  heavySoil.gammaBErd = std::numeric_limits<float>::max();  // p-Erd overflows
  WorkingValues tinyE = ExampleTank();
  tinyE.eI = std::numeric_limits<float>::denorm_min();  // beta overflows
  const Case cases[] = {{"E-I inf", infE, 0.0f},
                        {"gamma-B-Erd FLT_MAX", heavySoil, 0.0f},
                        {"E-I denorm_min", tinyE, 0.0f},
                        {"p-i inf", ExampleTank(), inf},
                        {"p-i NaN", ExampleTank(), std::nanf("")}};
  for (const Case& c : cases) {
    const LoadCaseOutcome out = ComputeLoadCase(c.in, c.pI);
    ASSERT_FALSE(out.has_value()) << c.what;
    EXPECT_EQ(out.error().kind, FailureKind::DivisionByZero) << c.what;
  }
}

// Random inputs over what the masks accept (W-1 to W-3 checks), with extremes: no crash,
// only the known failures, every number of a success finite, no iteration beyond the bound,
// and the same input gives the same bits after a different computation.
TEST(LoadCase, RandomInputs) {
  std::mt19937 rng(20240611);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  auto uniform = [&](double lo, double hi) { return lo + (hi - lo) * unit(rng); };
  auto logUniform = [&](double lo, double hi) {
    return std::exp(uniform(std::log(lo), std::log(hi)));
  };
  const float extremes[] = {std::numeric_limits<float>::denorm_min(), 1e-30f, 1e-6f, 1e6f, 1e30f,
                            std::numeric_limits<float>::max()};
  // A positive value, now and then an extreme one.
  auto positive = [&](double lo, double hi) {
    if (unit(rng) < 0.03) return extremes[rng() % std::size(extremes)];
    return static_cast<float>(logUniform(lo, hi));
  };
  const char modes[] = {' ', 'F', 'U', 'S'};

  int successes = 0, cycling = 0;
  int failures[5] = {};  // by FailureKind
  WorkingValues previousIn = ExampleTank();
  float previousPI = 0;
  for (int i = 0; i < 3000; ++i) {
    WorkingValues in = ExampleTank();
    in.eI = positive(1e3, 1e6);
    in.fYkI = positive(100, 1000);
    in.rI = positive(100, 1e4);
    in.c1I = static_cast<float>(uniform(0, 1));
    in.c2I = static_cast<float>(uniform(0, 3));
    in.tI = static_cast<float>(double{positive(0.5, 100)} + in.c1I + in.c2I);
    in.tEffI = static_cast<float>(double{in.tI} - in.c1I - in.c2I);
    if (!(in.tEffI > 0)) continue;  // rejected by W-1
    in.d = 2 * in.rI;
    const double cover = unit(rng);
    in.hF = cover < 0.05   ? 1000.0f
            : cover < 0.07 ? std::numeric_limits<float>::max()
                           : static_cast<float>(logUniform(1000, 1e5));
    const float pB = unit(rng) < 0.2 ? 0.0f : static_cast<float>(uniform(-0.2, 0.5));
    in.pB = pB;
    // W-2: an overpressure needs a test pressure at least as large, a vacuum one at least
    // as negative.
    in.pP = pB != 0 ? pB * 1.3f : static_cast<float>(uniform(-0.1, 0.5));
    in.pVer = unit(rng) < 0.5 ? 0.0f : static_cast<float>(uniform(0, 0.2));
    in.psi = in.pVer != 0 ? static_cast<float>(uniform(1, 2)) : static_cast<float>(uniform(0, 2));
    in.dBeton = unit(rng) < 0.7 ? 0.0f : static_cast<float>(uniform(-100, 1000));
    in.gammaBeton = in.dBeton != 0 ? positive(1e-6, 1e-4) : 0.0f;
    in.nVariabel = modes[rng() % 4];
    const double top = double{in.hF} + in.d;
    const double levels[] = {0,   in.rI,           1.707 * in.rI,     in.d,
                             top, uniform(0, top), uniform(-in.rI, 0)};
    in.hGw = static_cast<float>(levels[rng() % std::size(levels)]);
    if (!(in.hGw <= in.hF + in.d)) continue;  // rejected by W-3
    in.gammaBErd = positive(1e-6, 1e-4);
    in.gammaBEGw = positive(1e-6, 1e-4);
    in.gammaBHin = positive(1e-6, 1e-4);
    in.gammaBHGw = positive(1e-6, 1e-4);
    if (unit(rng) < 0.5) {
      in.lambdaBetr = positive(0.05, 3);
      in.eS = positive(0.1, 1000);
    } else {  // derived from h-F and D
      const double h = in.hF, d = in.d;
      in.lambdaBetr = 0.3f;
      in.eS = 5.5f;
      if (h >= d) {
        in.lambdaBetr = 0.5f;
        in.eS = 30.0f;
      } else if (h > 1000) {
        in.lambdaBetr = static_cast<float>(0.3 + 0.2 * (h - 1000) / (d - 1000));
        in.eS = static_cast<float>(5.5 + 24.5 * (h - 1000) / (d - 1000));
      }
    }
    in.fSetz = static_cast<float>(unit(rng) < 0.5 ? 1 : uniform(1, 3));
    const float cases[] = {pB, 0.0f, in.pP};  // the three operating load cases
    const float pI = cases[rng() % 3];

    SCOPED_TRACE(::testing::Message() << "input " << i);
    const LoadCaseOutcome out = ComputeLoadCase(in, pI);
    if (!out.has_value()) {
      const CalcFailure& f = out.error();
      ++failures[static_cast<int>(f.kind)];
      EXPECT_TRUE(std::isfinite(f.value) && std::isfinite(f.limit));
      continue;
    }
    ++successes;
    const LoadCaseResult& r = out.value();
    if (r.cycles > 0) ++cycling;
    for (float v : Numbers(r)) ASSERT_TRUE(std::isfinite(v));
    EXPECT_GE(r.maxSteps, 1);
    EXPECT_LE(r.maxSteps, kMaxIterationSteps);
    EXPECT_GE(r.alphaF, 0.0f);
    EXPECT_GE(r.alphaS, 0.0f);
    EXPECT_GE(r.alphaU, 0.0f);
    if (i % 10 == 0) {
      // The same input again, after a different one.
      ComputeLoadCase(previousIn, previousPI);
      EXPECT_TRUE(BitIdentical(ComputeLoadCase(in, pI).value(), r));
    }
    previousIn = in;
    previousPI = pI;
  }
  // The sweep must reach the iterations, not only the checks.
  EXPECT_GT(successes, 500);
  RecordProperty("successes", successes);
  RecordProperty("cycling", cycling);
  const char* kinds[] = {"beta", "alpha", "discriminant", "no-convergence", "division"};
  for (int k = 0; k < 5; ++k) RecordProperty(kinds[k], failures[k]);
}

// The example tank on a soil so soft (E-S found by bisection) that alpha-grenz is 6 exactly:
// every search starts at alpha 3, where the set-up and the coefficients take their replaced
// forms.
WorkingValues StartsAtAlphaThree() {
  WorkingValues in = ExampleTank();
  const auto alphaGrenz = [&](float eS) {
    WorkingValues w = in;
    w.eS = eS;
    FiniteGuard g;
    return ComputePressuresChecked(w, g).alphaGrenz;
  };
  float lo = 0.001f, hi = in.eS;  // alpha-grenz below and above 6
  for (;;) {
    const float mid = lo + (hi - lo) / 2;
    if (mid == lo || mid == hi) break;
    (alphaGrenz(mid) >= 6.0f ? hi : lo) = mid;
  }
  in.eS = hi;
  EXPECT_EQ(alphaGrenz(hi), 6.0f);
  return in;
}

// The outcome of the search in lanes against that of the straightforward computation: the
// same failure with the same value and limit, or the same bits in every stored result and in
// the ring profile.
::testing::AssertionResult SameOutcome(const LoadCaseOutcome& got, const LoadCaseOutcome& want) {
  if (got.has_value() != want.has_value())
    return ::testing::AssertionFailure()
           << (!want.has_value() ? "no failure where the straightforward computation fails"
                                 : "a failure where the straightforward computation has none");
  if (!want.has_value()) {
    const CalcFailure& g = got.error();
    const CalcFailure& w = want.error();
    if (g.kind != w.kind || !Same({g.value, g.limit}, {w.value, w.limit}))
      return ::testing::AssertionFailure()
             << "failure kind " << static_cast<int>(g.kind) << " value " << g.value << " limit "
             << g.limit << " against kind " << static_cast<int>(w.kind) << " value " << w.value
             << " limit " << w.limit;
    return ::testing::AssertionSuccess();
  }
  if (!BitIdentical(got.value(), want.value()))
    return ::testing::AssertionFailure() << "the stored results differ";
  for (int p = 0; p < kRingPoints; ++p) {
    const RingPoint& a = got.value().ring[p];
    const RingPoint& b = want.value().ring[p];
    if (a.angle != b.angle || !Same({a.m, a.n, a.alpha}, {b.m, b.n, b.alpha}))
      return ::testing::AssertionFailure() << "ring point " << p << " differs";
  }
  return ::testing::AssertionSuccess();
}

// The search in lanes and the alpha-0 solution made once against the straightforward
// computation (one angle after the other, every set-up anew): the same bits in every stored
// result and the ring profile, the same failure with the same value. Random tanks over
// realistic ranges in every mode and load case, with thin walls (the alpha check), tension,
// the rounding-cycle family, case pressures beyond the float range of the point forces (a
// guard that fails in the lanes) and, for some, a small step bound (the failure of the
// smallest angle that does not converge, while later angles are already in their lanes); then
// the tanks of the other tests and the searches that start at alpha 3. The random tanks'
// searches run beside two others of the same tank, as the operating load cases do.
TEST(LoadCase, SideBySideIsTheStraightforwardComputation) {
  std::mt19937 rng(1439);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  auto uniform = [&](double lo, double hi) { return lo + (hi - lo) * unit(rng); };
  const char modes[] = {' ', 'U', 'F', 'S'};
  int searched = 0, tension = 0, cycling = 0;
  int failures[5] = {};  // by FailureKind
  for (int i = 0; i < 3000; ++i) {
    WorkingValues in = ExampleTank();
    const double family = unit(rng);
    float pI = 0;
    if (family < 0.15) {  // rounding cycles near alpha 0.04
      in = WithWall(in, static_cast<float>(uniform(9.5, 10.5)));
      pI = static_cast<float>(uniform(0.018, 0.032));
    } else {
      in.rI = static_cast<float>(uniform(500, 3000));
      in.d = 2 * in.rI;
      in = WithWall(in, static_cast<float>(uniform(3, 25)));
      in.hF = static_cast<float>(uniform(500, 4000));
      in.hGw = unit(rng) < 0.3 ? static_cast<float>(uniform(0, in.hF + in.d)) : 0.0f;
      in.lambdaBetr = static_cast<float>(uniform(0.2, 1.0));
      in.eS = static_cast<float>(uniform(0.5, 40));
      pI = unit(rng) < 0.3 ? 0.0f : static_cast<float>(uniform(-0.05, 0.15));
      if (unit(rng) < 0.03) pI = unit(rng) < 0.5 ? 1e36f : -std::numeric_limits<float>::max();
    }
    in.nVariabel = modes[i % 4];
    const int bound = unit(rng) < 0.1 ? 2 + static_cast<int>(rng() % 4) : kMaxIterationSteps;
    LoadCaseOptions lanes{bound};
    lanes.kernel = Kernels()[i % Kernels().size()];
    LoadCaseOptions straight{bound};
    straight.sideBySide = false;

    SCOPED_TRACE(::testing::Message()
                 << "input " << i << ", mode '" << in.nVariabel << "', p-i " << pI << ", bound "
                 << bound << ", lanes build " << static_cast<int>(lanes.kernel));
    // With two other case pressures of the tank, their searches side by side in the same
    // steps (the operating load cases of one calculation).
    const float pIs[] = {pI, 0.0f, static_cast<float>(uniform(-0.02, 0.1))};
    const std::vector<LoadCaseOutcome> side = ComputeLoadCasesWith(in, pIs, lanes);
    ASSERT_EQ(side.size(), 3u);
    for (int c = 1; c < 3; ++c) {
      ASSERT_TRUE(SameOutcome(side[c], ComputeLoadCaseWith(in, pIs[c], straight)))
          << "beside it, p-i " << pIs[c];
    }
    const LoadCaseOutcome& got = side[0];
    const LoadCaseOutcome want = ComputeLoadCaseWith(in, pI, straight);
    ASSERT_TRUE(SameOutcome(got, want));
    if (!want.has_value()) {
      ++failures[static_cast<int>(want.error().kind)];
      continue;
    }
    const LoadCaseResult& r = got.value();
    if (in.nVariabel == ' ' || in.nVariabel == 'U') {
      ++searched;
      if (r.alphaU == 0) ++tension;
    }
    if (r.cycles > 0) ++cycling;
  }
  // The tanks of the other tests with the case pressures of their load cases.
  WorkingValues water = ExampleTank();
  water.hGw = 2000;
  WorkingValues soft = ExampleTank();
  soft.lambdaBetr = 1;
  soft.eS = 0.6f;
  const WorkingValues tanks[] = {ExampleTank(), water, soft, WithWall(ExampleTank(), 10.0f),
                                 WithWall(ExampleTank(), 4.0f)};
  for (const WorkingValues& tank : tanks) {
    for (char mode : modes) {
      for (float pI : {0.0f, 0.01f, 0.015f, 0.025f, 0.05f, -0.02f}) {
        SCOPED_TRACE(::testing::Message()
                     << "tank r-I " << tank.rI << " t-I " << tank.tI << " h-Gw " << tank.hGw
                     << " E-S " << tank.eS << ", mode '" << mode << "', p-i " << pI);
        LoadCaseOptions straight;
        straight.sideBySide = false;
        const LoadCaseOutcome want = ComputeLoadCaseWith(WithMode(tank, mode), pI, straight);
        for (LaneKernel kernel : Kernels()) {
          LoadCaseOptions lanes;
          lanes.kernel = kernel;
          ASSERT_TRUE(SameOutcome(ComputeLoadCaseWith(WithMode(tank, mode), pI, lanes), want))
              << "lanes build " << static_cast<int>(kernel);
        }
      }
    }
  }
  // The searches that start at alpha 3, in every mode, in tension and not.
  const WorkingValues atThree = StartsAtAlphaThree();
  int passedAtThree = 0;
  for (char mode : modes) {
    for (float pI : {0.0f, 0.01f, 0.02f, 0.03f, 0.05f}) {
      SCOPED_TRACE(::testing::Message() << "alpha 3, mode '" << mode << "', p-i " << pI);
      LoadCaseOptions straight;
      straight.sideBySide = false;
      const LoadCaseOutcome got = ComputeLoadCaseWith(WithMode(atThree, mode), pI, {});
      const LoadCaseOutcome want = ComputeLoadCaseWith(WithMode(atThree, mode), pI, straight);
      ASSERT_TRUE(SameOutcome(got, want));
      if (want.has_value()) ++passedAtThree;
    }
  }
  EXPECT_GT(passedAtThree, 4);

  // The sweep reaches the paths that differ: searches, tension, cycles, and failures in
  // the search (alpha check, step bound).
  EXPECT_GT(searched, 500);
  EXPECT_GT(tension, 20);
  EXPECT_GT(cycling, 20);
  EXPECT_GT(failures[static_cast<int>(FailureKind::Alpha)], 20);
  EXPECT_GT(failures[static_cast<int>(FailureKind::NoConvergence)], 20);
  EXPECT_GT(failures[static_cast<int>(FailureKind::DivisionByZero)], 20);
  RecordProperty("searched", searched);
  RecordProperty("tension", tension);
  RecordProperty("cycling", cycling);
}

// The tanks of the verification cases, read as the program reads them, in every mode of
// N-variabel, with the case pressures of their operating load cases (p-B, 0, p-P) and both
// forms of the curvature: the search in lanes gives the bits of the straightforward
// computation in every build of the lanes.
TEST(LoadCase, SideBySideIsTheStraightforwardComputationForTheVerificationTanks) {
  const std::filesystem::path folder =
      std::filesystem::path(MULVORAK_TESTS_DIR) / ".." / "verification";
  int tanks = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".ZUB") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    LineArray lines;
    ReadDataFile(bytes, lines);
    WorkingValues in;
    ASSERT_FALSE(ConfirmAllMasks(lines, in).has_value());
    ++tanks;
    for (const bool original : {false, true}) {
      in.originalCurvature = original;
      for (char mode : {' ', 'U', 'F', 'S'}) {
        for (float pI : {in.pB, 0.0f, in.pP}) {
          SCOPED_TRACE(::testing::Message() << "mode '" << mode << "', p-i " << pI
                                            << (original ? ", original curvature" : ""));
          LoadCaseOptions straight;
          straight.sideBySide = false;
          const LoadCaseOutcome want = ComputeLoadCaseWith(WithMode(in, mode), pI, straight);
          for (LaneKernel kernel : Kernels()) {
            LoadCaseOptions lanes;
            lanes.kernel = kernel;
            ASSERT_TRUE(SameOutcome(ComputeLoadCaseWith(WithMode(in, mode), pI, lanes), want))
                << "lanes build " << static_cast<int>(kernel);
          }
        }
      }
    }
  }
  EXPECT_GE(tanks, 10);
}

}  // namespace
}  // namespace mulvorak
