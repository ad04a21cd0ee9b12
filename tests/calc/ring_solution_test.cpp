// The ring system: its solution, the coefficient functions of both zones, the mended forms
// at alpha = 3, the pivot rule and zero pivots, the point forces and the two checks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "calc/constants.hpp"
#include "calc/pressures.hpp"
#include "calc/ring_solution.hpp"

namespace mulvorak {
namespace {

float Degrees(int angle) { return static_cast<float>(angle * kPi / 180); }

// The worked example of the ring solution: alpha 0 (ring in tension), beta 50. Expected values
// and tolerances are the digits given there.
TEST(RingSolution, WorkedExampleAtAlphaZero) {
  const std::optional<RingSystem> sys = SolveRingAt(0.0f, 50.0f);
  ASSERT_TRUE(sys.has_value());
  EXPECT_NEAR(sys->X[1], -0.19697, 5e-6);
  EXPECT_NEAR(sys->X[2], 0.16446, 5e-6);
  EXPECT_NEAR(sys->X[3], 0.15162, 5e-6);
  EXPECT_NEAR(sys->X[4], 0.0073885, 5e-8);
  EXPECT_NEAR(sys->X[5], -0.0030154, 5e-8);

  // At 45 degrees both zones give the same m and, with n = m'', the same n; the original
  // bedded-zone formula gave 0.013931 there.
  FiniteGuard guard;
  const Coefficients upper = UpperZoneCoefficients(*sys, 0.0f, Degrees(45), guard);
  const Coefficients bedded = BeddedZoneCoefficients(*sys, 0.0f, Degrees(45), guard);
  RingSystem original = *sys;
  original.curvature = Curvature::kOriginal;
  const Coefficients old = BeddedZoneCoefficients(original, 0.0f, Degrees(45), guard);
  EXPECT_FALSE(guard.Failed());
  EXPECT_NEAR(upper.m, 0.0035245, 5e-8);
  EXPECT_NEAR(bedded.m, 0.0035245, 5e-8);
  EXPECT_NEAR(upper.n, 0.0139289, 1e-6);
  EXPECT_NEAR(bedded.n, 0.0139289, 1e-6);
  EXPECT_EQ(old.m, bedded.m);
  EXPECT_NEAR(old.n, 0.013931, 5e-7);
}

// n is the second derivative of m in the bedded zone and at the bottom: a central second
// difference of m (step 0.02 rad: its truncation and the float rounding of m stay below
// 2e-3 of the largest n) against n at angles from 50 to 180 degrees. The original formula
// misses it by a quarter of the largest n or more at small beta.
TEST(RingSolution, CurvatureIsTheSecondDerivativeOfTheDeflection) {
  struct Case {
    float alpha, beta;
  };
  const Case cases[] = {{0, 50}, {2, 50}, {0.5f, 150}, {5, 150}, {0, 1000}, {5, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "alpha " << c.alpha << " beta " << c.beta);
    for (const Curvature form : {Curvature::kTrue, Curvature::kOriginal}) {
      const std::optional<RingSystem> sys = SolveRingAt(c.alpha, c.beta, form);
      ASSERT_TRUE(sys.has_value());
      FiniteGuard g;
      const auto mAt = [&](double phi) {
        return double{BeddedZoneCoefficients(*sys, c.alpha, static_cast<float>(phi), g).m};
      };
      const double h = 0.02;
      double largest = 0, worst = 0;
      for (int angle = 50; angle <= 180; angle += 10) {
        const double phi = angle * kPi / 180;
        const Coefficients mn =
            angle == 180 ? BottomCoefficients(*sys, c.alpha, g)
                         : BeddedZoneCoefficients(*sys, c.alpha, static_cast<float>(phi), g);
        const double second = (mAt(phi + h) - 2 * mAt(phi) + mAt(phi - h)) / (h * h);
        largest = std::fmax(largest, std::fabs(mn.n));
        worst = std::fmax(worst, std::fabs(mn.n - second));
      }
      EXPECT_FALSE(g.Failed());
      if (form == Curvature::kTrue) {
        EXPECT_LT(worst, 2e-3 * largest);
      } else if (c.beta < 1000) {
        EXPECT_GT(worst, 0.25 * largest);
      }
    }
  }
}

// The system solves exactly what was set up: K X = right-hand side for the original K, at
// alpha 0, at a general alpha and near the upper limits (residual relative to the largest
// term of the row, float rounding).
TEST(RingSolution, SolutionSatisfiesTheSystem) {
  struct Case {
    float alpha, beta;
  };
  const Case cases[] = {{0, 50}, {1.5f, 50}, {14.02f, 2040.9f}, {39.9f, 50000}, {0, 0.01f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "alpha " << c.alpha << " beta " << c.beta);
    FiniteGuard guard;
    RingSystem original;
    SetUpRing(c.alpha, c.beta, original, guard);
    RingSystem solved = original;
    SolveRing(solved, guard);
    ASSERT_FALSE(guard.Failed());
    for (int i = 1; i <= 5; ++i) {
      double sum = 0, scale = std::fabs(original.K[i][6]);
      for (int l = 1; l <= 5; ++l) {
        sum += double{original.K[i][l]} * solved.X[l];
        scale = std::fmax(scale, std::fabs(double{original.K[i][l]} * solved.X[l]));
      }
      EXPECT_NEAR(sum, original.K[i][6], 1e-5 * scale + 1e-30) << "row " << i;
    }
  }
}

// At the bottom the bedded-zone formulas give the same m and n as the bottom's own. The
// original forms differ there by the sign of one term each: the bottom's X4 term, and the
// bedded zone's X5 term, so the original n of the two differ by -2 (a^2 - b^2) G X5 with
// G = 2 e^(-b 3pi/4) sin(a 3pi/4). At beta 50 the term is large enough to see.
TEST(RingSolution, BottomAgreesWithTheBeddedZone) {
  for (const Curvature form : {Curvature::kTrue, Curvature::kOriginal}) {
    const std::optional<RingSystem> sys = SolveRingAt(0.0f, 50.0f, form);
    ASSERT_TRUE(sys.has_value());
    FiniteGuard g;
    const Coefficients bottom = BottomCoefficients(*sys, 0.0f, g);
    const Coefficients bedded = BeddedZoneCoefficients(*sys, 0.0f, static_cast<float>(kPi), g);
    EXPECT_FALSE(g.Failed());
    const double a = sys->a, b = sys->b, u = 3 * kPi / 4;
    const double gTerm = 2 * std::exp(-b * u) * std::sin(a * u);
    const double expected = form == Curvature::kTrue ? 0.0
                                                     : -2 * (a * a - b * b) * gTerm * sys->X[5];
    EXPECT_NEAR(bottom.m, bedded.m, 1e-6 * std::fabs(bedded.m));
    if (form == Curvature::kOriginal) {
      ASSERT_GT(std::fabs(expected), 1e-6);
    }
    EXPECT_NEAR(double{bottom.n} - bedded.n, expected,
                1e-3 * std::fabs(expected) + 1e-6 * std::fabs(bedded.n));
  }
}

// alpha = 3 exactly: the closed special forms gave m = -0.0058 at the crown for beta 50
// against 0.0322 at 2.999 and 3.001. The mended set-up and crown coefficients take the
// general forms at 3.001 and join their neighbours; the point forces keep alpha 3.
TEST(RingSolution, AlphaThreeJoinsItsNeighbours) {
  const RingFrame frame{1250, 210000, 25};
  FiniteGuard guard;
  const float alphas[3] = {2.999f, 3.0f, 3.001f};
  float crownM[3], m30[3];
  for (int i = 0; i < 3; ++i) {
    const std::optional<RingSystem> sys = SolveRingAt(alphas[i], 50.0f);
    ASSERT_TRUE(sys.has_value());
    crownM[i] = CrownCoefficientsAt(*sys, alphas[i], 1.0f, frame, guard).mn.m;
    m30[i] = UpperZoneCoefficients(*sys, alphas[i], Degrees(30), guard).m;
  }
  EXPECT_FALSE(guard.Failed());
  for (float m : crownM) EXPECT_NEAR(m, 0.0322, 5e-5);  // the crown m quoted for beta 50
  // Away from the crown (30 degrees) alpha 3 lies with its neighbours too; the general forms
  // lose digits to cancellation near 3, hence the tolerance.
  EXPECT_NEAR(m30[1], m30[0], 1e-3 * std::fabs(m30[0]));
  EXPECT_NEAR(m30[1], m30[2], 1e-3 * std::fabs(m30[2]));

  // The set-up at 3 is the set-up at 3.001.
  FiniteGuard g2;
  RingSystem at3, at3001;
  SetUpRing(3.0f, 50.0f, at3, g2);
  SetUpRing(3.001f, 50.0f, at3001, g2);
  EXPECT_EQ(at3.alpha, 3.001f);
  for (int i = 1; i <= 5; ++i) {
    for (int l = 1; l <= 6; ++l) EXPECT_EQ(at3.K[i][l], at3001.K[i][l]) << i << "," << l;
  }

  // The point forces use alpha 3 itself: Nr = (-n - (alpha + 1) m + X1) p r.
  const Coefficients mn{0.01f, 0.02f};
  const PointLoad load{1.0f, 0.0f, 0.0f, 0.0f};
  const PointForces at3Point = EvaluatePoint(at3, mn, 3.0f, load, frame, g2);
  EXPECT_NEAR(at3Point.nr, (-0.02 - 4 * 0.01 + at3.X[1]) * 1250, 1e-3);
}

// Pivoting takes the largest magnitude, the first of equal ones; a zero pivot (a singular
// system) is reported instead of dividing by zero.
TEST(RingSolution, PivotRuleAndZeroPivots) {
  auto identity = [] {
    RingSystem s;
    for (int i = 1; i <= 5; ++i) {
      s.K[i][i] = 1;
      s.K[i][6] = static_cast<float>(i);
    }
    return s;
  };
  {
    // |K(2,1)| equals |K(1,1)|: row 1 stays the pivot row.
    RingSystem s = identity();
    s.K[1][1] = 2;
    s.K[2][1] = -2;
    FiniteGuard g;
    SolveRing(s, g);
    ASSERT_FALSE(g.Failed());
    EXPECT_EQ(s.K[1][1], 2.0f);
    EXPECT_EQ(s.K[1][6], 1.0f);
  }
  {
    // |K(3,1)| is larger: row 3 becomes the pivot row.
    RingSystem s = identity();
    s.K[1][1] = 2;
    s.K[3][1] = -3;
    FiniteGuard g;
    SolveRing(s, g);
    ASSERT_FALSE(g.Failed());
    EXPECT_EQ(s.K[1][1], -3.0f);
    EXPECT_EQ(s.K[1][6], 3.0f);
    // And the solution is that of the system: 2 x1 = 1 and -3 x1 + x3 = 3 give x1 = 0.5,
    // x3 = 4.5.
    EXPECT_FLOAT_EQ(s.X[1], 0.5f);
    EXPECT_FLOAT_EQ(s.X[3], 4.5f);
  }
  struct Singular {
    const char* what;
    int row, col;  // the entry set to 0 in the identity
  };
  for (const Singular& c :
       {Singular{"zero column in the elimination", 2, 2}, Singular{"zero last pivot", 5, 5}}) {
    RingSystem s = identity();
    s.K[c.row][c.col] = 0;
    FiniteGuard g;
    SolveRing(s, g);
    EXPECT_TRUE(g.Failed()) << c.what;
  }
  RingSystem zero;
  FiniteGuard g;
  SolveRing(zero, g);
  EXPECT_TRUE(g.Failed());
}

// A non-finite set-up (alpha^2 >= 4 beta makes b the root of a negative number) is noted.
TEST(RingSolution, NonFiniteSetUpIsReported) {
  EXPECT_FALSE(SolveRingAt(20.0f, 50.0f).has_value());
  EXPECT_FALSE(SolveRingAt(1.0f, std::numeric_limits<float>::infinity()).has_value());
  EXPECT_TRUE(SolveRingAt(1.0f, 50.0f).has_value());
}

// Point forces by hand: r 1000, E 1000, I-Tank 1, X1 0.1, m 0.01, n 0.02, alpha 2, p 0.01,
// p-r0 0.02, Nt 1: M = -0.03 * 0.01 * 1e6 = -300; Nr = (-0.02 - 3 * 0.01 + 0.1) * 10 = 0.5;
// N0 = -20; N = -20 + 1 + 0.5 + p-i * 1000; alpha = -1.5 N 1e6 / 1000.
TEST(RingSolution, PointForces) {
  struct Case {
    float pI;
    double n, alpha;
  };
  const Case cases[] = {
      {0.0f, -18.5, 27750},  // compression
      {0.05f, 31.5, 0},      // tension: alpha 0
  };
  RingSystem sys;
  sys.X[1] = 0.1f;
  const RingFrame frame{1000, 1000, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "p-i " << c.pI);
    FiniteGuard g;
    const PointForces pf =
        EvaluatePoint(sys, {0.01f, 0.02f}, 2.0f, {0.01f, 0.02f, 1.0f, c.pI}, frame, g);
    EXPECT_FALSE(g.Failed());
    EXPECT_NEAR(pf.m, -300, 1e-3);
    EXPECT_NEAR(pf.nr, 0.5, 1e-6);
    EXPECT_NEAR(pf.n0, -20, 1e-6);
    EXPECT_EQ(pf.nt, 1.0f);
    EXPECT_NEAR(pf.n, c.n, 2e-5);
    EXPECT_NEAR(pf.alpha, c.alpha, 0.05);
  }
}

// A normal force of exactly 0 (N0 = -0.015625 * 1024 = -16 against Nt = 16) gives alpha
// +0: -1.5 * 0 is -0, which would otherwise travel into the results as "-0".
TEST(RingSolution, ZeroNormalForceGivesPositiveZeroAlpha) {
  RingSystem sys;
  FiniteGuard g;
  const PointForces pf = EvaluatePoint(sys, {0.0f, 0.0f}, 1.0f, {0.01f, 0.015625f, 16.0f, 0.0f},
                                       RingFrame{1024, 1000, 1}, g);
  EXPECT_EQ(pf.n, 0.0f);
  EXPECT_EQ(pf.alpha, 0.0f);
  EXPECT_FALSE(std::signbit(pf.alpha));
}

// The two checks, in order: alpha above alpha-grenz, then alpha^2 - 4 beta >= 0. alpha = 2 sqrt(beta) gives d = 0 and fails; the float just below passes.
TEST(RingSolution, Checks) {
  struct Case {
    float alpha, alphaGrenz, beta;
    std::optional<FailureKind> kind;
  };
  const float below20 = std::nextafter(20.0f, 0.0f);
  const Case cases[] = {
      {28.041f, 28.041f, 2040.9f, std::nullopt},
      {30.0f, 28.041f, 2040.9f, FailureKind::Alpha},
      // Both would fail: the alpha check comes first.
      {30.0f, 28.041f, 100.0f, FailureKind::Alpha},
      {20.0f, 100.0f, 100.0f, FailureKind::Discriminant},
      {21.0f, 100.0f, 100.0f, FailureKind::Discriminant},
      {below20, 100.0f, 100.0f, std::nullopt},
      {0.0f, 0.0f, 50.0f, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "alpha " << c.alpha << " beta " << c.beta);
    const std::optional<CalcFailure> f = CheckRing(c.alpha, c.alphaGrenz, c.beta);
    ASSERT_EQ(f.has_value(), c.kind.has_value());
    if (!f) continue;
    EXPECT_EQ(f->kind, *c.kind);
    if (f->kind == FailureKind::Alpha) {
      EXPECT_EQ(f->value, c.alpha);
      EXPECT_EQ(f->limit, c.alphaGrenz);
    } else {
      EXPECT_EQ(f->value, static_cast<float>(double{c.alpha} * c.alpha - 4.0 * c.beta));
    }
  }
}

}  // namespace
}  // namespace mulvorak
