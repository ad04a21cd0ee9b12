// The second solution of the ring: first against closed forms of ring theory (the free ring
// under uniform pressure, pinched by two opposite loads, under the earth load), then against
// the closed form of the bedded ring over the grid of alpha and beta with two meshes.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "calc/constants.hpp"
#include "calc/ring_check.hpp"

namespace mulvorak {
namespace {

std::optional<RingProfile> FreeRing(double alpha, int intervals, std::vector<double> q) {
  RingEquation eq;
  eq.alpha = alpha;
  eq.beta = 0;
  eq.intervals = intervals;
  eq.q = std::move(q);
  return SolveRingEquation(eq);
}

// A free ring under uniform pressure only shortens: no moment anywhere, and the whole load
// goes into the multiplier X1 (with and without a compressive normal force).
TEST(RingCheck, FreeRingUnderUniformPressureHasNoMoment) {
  for (double alpha : {0.0, 2.0}) {
    const std::optional<RingProfile> ring = FreeRing(alpha, 360, std::vector<double>(361, 1.0));
    ASSERT_TRUE(ring.has_value());
    EXPECT_NEAR(ring->x1, -1.0, 1e-9);
    for (int j = 0; j <= 360; ++j) ASSERT_NEAR(ring->Moment(j), 0.0, 1e-9) << j;
  }
}

// A ring pinched by two opposite point loads P (at crown and bottom): M = P r (1/pi -
// sin(phi)/2), 0.318 P r under the load and -0.182 P r at 90 degrees. The point load is the
// node's share 1/h of the load; the mesh error is second order (1e-5 at 720 intervals).
TEST(RingCheck, PinchedRingMatchesRingTheory) {
  const int n = 720;
  const double h = kPi / n;
  std::vector<double> q(n + 1, 0.0);
  q[0] = q[n] = 1 / h;
  const std::optional<RingProfile> ring = FreeRing(0, n, q);
  ASSERT_TRUE(ring.has_value());
  EXPECT_NEAR(ring->Moment(0), 1 / kPi, 1e-5);            // 0.318
  EXPECT_NEAR(ring->Moment(n / 2), 1 / kPi - 0.5, 2e-5);  // -0.182
  for (int j = 0; j <= n; j += 20) {
    EXPECT_NEAR(ring->Moment(j), 1 / kPi - 0.5 * std::sin(j * h), 2e-5) << j;
  }
}

// The free ring under the earth load cos(2 phi)/2 ovalises: w = cos(2 phi)/18, and the moment
// -(w'' + w) = cos(2 phi)/6. Unbedded, the ring may also shift as a rigid body (a multiple of
// cos(phi), which bends nothing); that part is taken out of w before the comparison.
TEST(RingCheck, FreeRingUnderEarthLoadOvalises) {
  const std::optional<RingProfile> ring = FreeRing(0, 720, {});
  ASSERT_TRUE(ring.has_value());
  const double shift = (ring->w[0] - ring->w[720]) / 2;
  for (int j = 0; j <= 720; j += 45) {
    const double phi = j * kPi / 720;
    EXPECT_NEAR(ring->w[j] - shift * std::cos(phi), std::cos(2 * phi) / 18, 1e-5) << j;
    EXPECT_NEAR(ring->Moment(j), std::cos(2 * phi) / 6, 1e-5) << j;
  }
}

// The worked example of the closed form, alpha 0 and beta 50: the second solution gives its
// X1 = -0.19697 and m(45 degrees) = 0.0035245 to the digits given there.
TEST(RingCheck, WorkedExampleFromTheSecondSolution) {
  RingEquation eq;
  eq.alpha = 0;
  eq.beta = 50;
  eq.intervals = kRingCheckIntervals;
  const std::optional<RingProfile> ring = SolveRingEquation(eq);
  ASSERT_TRUE(ring.has_value());
  EXPECT_NEAR(ring->x1, -0.19697, 5e-6);
  EXPECT_NEAR(ring->w[kRingCheckIntervals / 4], 0.0035245, 5e-7);
}

TEST(RingCheck, MeshMustHaveANodeAt45Degrees) {
  RingEquation eq;
  eq.intervals = 362;
  EXPECT_FALSE(SolveRingEquation(eq).has_value());
  EXPECT_FALSE(CheckRingAt(0, 50, 360 + 4).has_value());  // not whole degrees
}

// The grid of the verification manual: the closed form's m, n and -(n + m) at every whole
// degree against the second solution on half, once and twice the per-tank mesh. Where the
// mesh governs, its error falls by about four (second order; the float rounding of the
// closed form, up to 0.07 % in m at beta 5e4, does not fall); on the per-tank mesh every
// deviation stays below the check's tolerance. (alpha 20 with beta 50 fails the discriminant
// check and is left out.)
TEST(RingCheck, SecondSolutionMatchesTheClosedFormOverTheGrid) {
  for (float alpha : {0.0f, 0.5f, 2.0f, 5.0f, 20.0f}) {
    for (float beta : {50.0f, 150.0f, 1000.0f, 1e4f, 5e4f}) {
      if (double{alpha} * alpha - 4.0 * beta >= 0) continue;
      SCOPED_TRACE(::testing::Message() << "alpha " << alpha << " beta " << beta);
      const std::optional<RingDeviation> coarse = CheckRingAt(alpha, beta, kRingCheckIntervals / 2);
      const std::optional<RingDeviation> fine = CheckRingAt(alpha, beta, kRingCheckIntervals);
      const std::optional<RingDeviation> finer = CheckRingAt(alpha, beta, 2 * kRingCheckIntervals);
      ASSERT_TRUE(coarse && fine && finer);
      EXPECT_LT(fine->Largest(), kRingCheckTolerancePercent);
      EXPECT_LT(finer->Largest(), kRingCheckTolerancePercent);
      // The curvature carries the mesh error: second-order convergence.
      EXPECT_GT(coarse->n / fine->n, 2.5);
    }
  }
}

// The bedded zone's curvature by the original formula (two signs of its sine terms) is not
// the second derivative of m: the check sees it at every beta of the grid, far outside its
// tolerance, while m, which the formula leaves alone, still agrees.
TEST(RingCheck, OriginalCurvatureIsSeen) {
  for (float beta : {50.0f, 150.0f, 1000.0f, 1e4f, 5e4f}) {
    SCOPED_TRACE(::testing::Message() << "beta " << beta);
    const std::optional<RingDeviation> dev =
        CheckRingAt(2, beta, kRingCheckIntervals, Curvature::kOriginal);
    ASSERT_TRUE(dev.has_value());
    EXPECT_GT(dev->n, 10 * kRingCheckTolerancePercent);
    EXPECT_GT(dev->angleN, 45);
    EXPECT_LT(dev->m, kRingCheckTolerancePercent);
  }
}

}  // namespace
}  // namespace mulvorak
