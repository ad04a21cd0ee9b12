// Longitudinal bending from settlement and the settlement comparison stresses.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/longitudinal.hpp"
#include "common/example_tank.hpp"
#include "common/passed.hpp"

namespace mulvorak {
namespace {

using testing::ExampleTank;
using testing::Passed;

WorkingValues SettledTank(float fSetz) {
  WorkingValues in = ExampleTank();
  in.lA = 12000;
  in.fMax = 10;
  in.fSetz = fSetz;
  return in;
}

TEST(Longitudinal, SectionValuesAreComputedWithoutSettlementToo) {
  // Hand calculation: W-L-Tank = r^2 pi t, I-L-Tank = r^3 pi t with r 1250, t 6.7.
  const LongitudinalResult l = Passed(ComputeLongitudinal(ExampleTank()));
  EXPECT_NEAR(l.wLTank, 32888548.09, 32888548.09 * 1e-6);
  EXPECT_NEAR(l.iLTank, 41110685115.3, 41110685115.3 * 1e-6);
  EXPECT_FALSE(l.maxML.has_value());
  EXPECT_FALSE(l.sigmaML.has_value());
}

struct SettlementCase {
  float fSetz;
  double maxML;    // f-max * factor * E * I-L-Tank / L-A^2
  double sigmaML;  // closed form f-max * factor * E * r / L-A^2
};

TEST(Longitudinal, FSetzOneSelectsEquation21OtherValuesEquation24) {
  // F-Setz 1 takes the factor 9.6 (sigma-L = 10 * 9.6 * 210000 * 1250 / 12000^2 = 175),
  // F-Setz 1.2 the factor 16 (291.67).
  constexpr SettlementCase kCases[] = {{1.0f, 5755495916.15, 175.0},
                                       {1.2f, 9592493193.58, 291.6666666667},
                                       {1.0000001f, 9592493193.58, 291.6666666667}};
  for (const SettlementCase& c : kCases) {
    SCOPED_TRACE(c.fSetz);
    const LongitudinalResult l = Passed(ComputeLongitudinal(SettledTank(c.fSetz)));
    ASSERT_TRUE(l.maxML.has_value());
    ASSERT_TRUE(l.sigmaML.has_value());
    EXPECT_NEAR(*l.maxML, c.maxML, c.maxML * 2e-6);
    EXPECT_NEAR(*l.sigmaML, c.sigmaML, c.sigmaML * 2e-6);
  }
}

TEST(Longitudinal, NegativeSettlementGivesNegativeStress) {
  WorkingValues in = SettledTank(1);
  in.fMax = -10;
  const LongitudinalResult l = Passed(ComputeLongitudinal(in));
  EXPECT_NEAR(*l.sigmaML, -175.0, 175.0 * 2e-6);
}

struct ComparisonCase {
  const char* name;
  float fSetz, sigmaL;
  float sMF, sMS, sFPlus, sFMinus, sSPlus, sSMinus;
  double m;
  Location mLoc;
  double mb;
  Location mbLoc;
};

// Hand calculations of sqrt(sigma-L^2 + s sigma sigma-L + sigma^2); F-Setz 1 gives the
// crown s = +1 and the bottom s = -1, any other value the opposite.
const ComparisonCase kComparisonCases[] = {
    // Crown sqrt(1e4 - 5000 + 2500) = 86.60 against bottom sqrt(1e4 + 5000 + 2500) =
    // 132.29; edges: crown sqrt(8400) twice, bottom sqrt(15600) and sqrt(19600) = 140.
    {"CompressedCrown", 1.0f, 100, -50, -50, -20, -80, -40, -60, std::sqrt(17500.0),
     Location::Sohle, 140.0, Location::Sohle},
    // The same stresses with the sign factors swapped: crown sqrt(17500), edges sqrt(12400)
    // and sqrt(24400) = 156.20 at the crown, sqrt(7600) twice at the bottom.
    {"CompressedBottom", 1.2f, 100, -50, -50, -20, -80, -40, -60, std::sqrt(17500.0),
     Location::First, std::sqrt(24400.0), Location::First},
    // Crown sqrt(100 + 1000 + 1e4); its plus edge sqrt(100 + 1500 + 22500) beats the minus
    // edge sqrt(3100); bottom edges sqrt(75) and sqrt(175).
    {"TensileCrown", 1.0f, 10, 100, 0, 150, 50, 5, -5, std::sqrt(11100.0), Location::First,
     std::sqrt(24100.0), Location::First},
    // Hoop stresses 0 give |sigma-L| everywhere: the membrane tie names the bottom, the
    // membrane-plus-bending tie the crown.
    {"ZeroHoopStresses", 1.0f, -40, 0, 0, 0, 0, 0, 0, 40.0, Location::Sohle, 40.0, Location::First},
    {"ZeroHoopStressesFSetz", 1.2f, 40, 0, 0, 0, 0, 0, 0, 40.0, Location::Sohle, 40.0,
     Location::First},
};

TEST(SettlementComparison, ValuesLocationsAndTies) {
  for (const ComparisonCase& c : kComparisonCases) {
    SCOPED_TRACE(c.name);
    WorkingValues in = SettledTank(c.fSetz);
    FiniteGuard guard;
    const ComparisonStresses r = CompareWithSettlementChecked(in, c.sigmaL, c.sMF, c.sMS, c.sFPlus,
                                                              c.sFMinus, c.sSPlus, c.sSMinus,
                                                              guard);
    EXPECT_FALSE(guard.Failed());
    EXPECT_FLOAT_EQ(r.m.value, static_cast<float>(c.m));
    EXPECT_EQ(r.m.loc, c.mLoc);
    EXPECT_FLOAT_EQ(r.mb.value, static_cast<float>(c.mb));
    EXPECT_EQ(r.mb.loc, c.mbLoc);
  }
}

TEST(SettlementComparison, SmallSettlementStressApproachesTheHoopStress) {
  // sigma-v -> |sigma| as sigma-L -> 0: with sigma-L 1e-3 and sigma -80 the comparison
  // stress differs from 80 by about sigma-L / 2.
  FiniteGuard guard;
  const ComparisonStresses r =
      CompareWithSettlementChecked(SettledTank(1), 1e-3f, -80, -20, -80, -80, -20, -20, guard);
  EXPECT_NEAR(r.m.value, 80.0, 1e-3);
  EXPECT_EQ(r.m.loc, Location::First);
}

}  // namespace
}  // namespace mulvorak
