// The axial buckling check: length factor C, reduction factor kappa and partial safety
// factor gamma-M at their joints, and the whole check of the example tank.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/buckling.hpp"
#include "common/example_tank.hpp"

namespace mulvorak {
namespace {

using testing::ExampleTank;

float Above(float x) { return std::nextafter(x, 10.0f); }

struct PieceCase {
  float lambda;
  double kappa;  // hand calculation of the piece that applies
  double gammaM;
};

TEST(Buckling, KappaAndGammaMAtTheirJoints) {
  const PieceCase cases[] = {
      {0.1f, 1, 1.1},
      {0.25f, 1, 1.1},               // both joints belong to the lower piece
      {Above(0.25f), 0.99975, 1.1},  // 1.233 - 0.933 * 0.25
      {0.5f, 0.7665, 1.1 * (0.25 * 0.318 / 1.75 + 1)},
      {1.0f, 0.3, 1.249914285714286},  // 1.233 - 0.933 = 0.3 = 0.3 / 1^3
      {Above(1.0f), 0.3, 1.249914285714286},
      {1.2f, 0.17361111, 1.1 * (0.95 * 0.318 / 1.75 + 1)},  // 0.3 / 1.728
      {1.5f, 0.0888889, 1.1 * (1.25 * 0.318 / 1.75 + 1)},   // 0.3 / 3.375 = 0.2 / 2.25
      {Above(1.5f), 0.0888889, 1.1 * (1.25 * 0.318 / 1.75 + 1)},
      {2.0f, 0.05, 1.4498},       // 0.2 / 4; (1.75 * 0.318 / 1.75 + 1) 1.1
      {Above(2.0f), 0.05, 1.45},  // gamma-M steps to 1.45 past 2
      {3.0f, 0.2 / 9, 1.45},
  };
  for (const PieceCase& c : cases) {
    SCOPED_TRACE(c.lambda);
    FiniteGuard g;
    EXPECT_NEAR(BucklingReduction(c.lambda, g), c.kappa, c.kappa * 2e-6);
    EXPECT_NEAR(BucklingSafetyFactor(c.lambda), c.gammaM, c.gammaM * 2e-6);
    EXPECT_FALSE(g.Failed());
  }
}

struct LengthCase {
  const char* name;
  float r, t, l, e, fy;
  double c;
};

TEST(Buckling, LengthFactor) {
  const LengthCase cases[] = {
      // r / t = 100 and l / r = 10 (> 0.5 sqrt(100) = 5): not short.
      {"MediumEOverFy894", 1000, 10, 10000, 210000, 235, 1},
      {"MediumEOverFy592", 1000, 10, 10000, 210000, 355, 1},
      // E / fy = 1050: 1 - 0.4 * 10 * 0.1 - 0.2 = 0.4, raised to the floor 0.6.
      {"FloorEOverFy1050", 1000, 10, 10000, 210000, 200, 0.6},
      // l / r = 5 = 0.5 sqrt(r / t) is still short: (1/5)^2 * 1.5 * 10 / 1000 + 1.
      {"ShortAtTheJoint", 1000, 10, 5000, 210000, 235, 1.0006},
      {"Short", 1000, 10, 4000, 210000, 235, 1.0009375},
      // The window's edges belong to it: r / t = 150, E / fy = 900 and 550.
      {"WindowEdge900", 1500, 10, 15000, 198000, 220, 1},
      {"WindowEdge550", 1500, 10, 15000, 121000, 220, 1},
      {"JustOutsideRT", 1501, 10, 15000, 198000, 220, 0.6},
      // A very long shell: far below the floor.
      {"VeryLong", 1000, 10, 1e6f, 210000, 200, 0.6},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.name);
    FiniteGuard g;
    EXPECT_NEAR(BucklingLengthFactor(c.r, c.t, c.l, c.e, c.fy, g), c.c, 1e-7);
    EXPECT_FALSE(g.Failed());
  }
}

TEST(Buckling, ExampleTankUnderSettlement) {
  // r 1250, t 6.7, l 12000, E 210000, fy 235, S-B 1.5, Sigma-m-L 175 (f-max 10, F-Setz 1).
  // Hand calculation: r / t = 186.6 > 150, l / r = 9.6 > 0.5 sqrt(186.6) = 6.83, so C is
  // the floor 0.6; sigma-i = 0.6 * 0.605 * 210000 * 6.7 / 1250 = 408.5928;
  // lambda = sqrt(235 / 408.5928) = 0.758383; kappa = 1.233 - 0.933 lambda = 0.525429;
  // sigma-k = 123.4757; gamma-M = ((lambda - 0.25) 0.318 / 1.75 + 1) 1.1 = 1.201618.
  WorkingValues in = ExampleTank();
  in.lA = 12000;
  in.fMax = 10;
  FiniteGuard guard;
  const BucklingResult b = ComputeBucklingChecked(in, 175, guard);
  EXPECT_FALSE(guard.Failed());
  EXPECT_FLOAT_EQ(b.c, 0.6f);
  EXPECT_NEAR(b.sigmaI, 408.5928, 408.5928 * 2e-6);
  EXPECT_NEAR(b.lambda, 0.7583830, 0.7583830 * 2e-6);
  EXPECT_NEAR(b.kappa, 0.5254287, 0.5254287 * 2e-6);
  EXPECT_NEAR(b.sigmaK, 123.47574, 123.47574 * 2e-6);
  EXPECT_NEAR(b.gammaM, 1.2016185, 1.2016185 * 2e-6);
  EXPECT_NEAR(b.sigmaXSRd, 102.757856, 102.757856 * 2e-6);
  EXPECT_FLOAT_EQ(b.sigmaXd, 262.5f);  // 175 * S-B 1.5
  EXPECT_NEAR(b.alphaAxial, 2.5545492, 2.5545492 * 2e-6);
  EXPECT_EQ(b.loc, Location::First);
}

TEST(Buckling, LocationAndSignFollowTheSettlement) {
  WorkingValues in = ExampleTank();
  in.lA = 12000;
  in.fMax = -10;
  in.fSetz = 1.2f;
  // A negative settlement stress is not made positive: the design stress and the ratio
  // keep its sign. F-Setz other than 1 puts the check at the bottom.
  FiniteGuard guard;
  const BucklingResult b = ComputeBucklingChecked(in, -291.66666f, guard);
  EXPECT_FALSE(guard.Failed());
  EXPECT_EQ(b.loc, Location::Sohle);
  EXPECT_FLOAT_EQ(b.sigmaXd, -437.5f);
  EXPECT_NEAR(b.alphaAxial, -437.5 / 102.757856, 4.2575 * 2e-6);
}

}  // namespace
}  // namespace mulvorak
