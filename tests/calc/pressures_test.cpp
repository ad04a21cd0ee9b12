// Earth pressures of the three ground-water situations, their equation numbers, the ring
// loads, the end-cap pressures, I-Tank, beta, alpha-grenz and the beta check.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/example_tank.hpp"
#include "common/passed.hpp"
#include "calc/load_case.hpp"
#include "calc/pressures.hpp"
#include "data/number_format.hpp"

namespace mulvorak {
namespace {

using testing::ExampleTank;
using testing::Passed;

// The worked example of the derived quantities (no ground water); expected values and
// tolerances are the digits given there (half a unit of the last digit).
TEST(Pressures, WorkedExampleWithoutGroundWater) {
  const Pressures p = Passed(ComputePressures(ExampleTank()));
  EXPECT_EQ(p.gwCase, 'A');
  EXPECT_NEAR(p.pEG, 0.001648, 5e-7);
  EXPECT_NEAR(p.pErd, 0.02, 5e-9);
  EXPECT_NEAR(p.pF, 0.021648, 5e-7);
  EXPECT_EQ(p.pS, p.pF);  // F-Setz 1, no ground water
  EXPECT_NEAR(p.pU, 0.0135, 5e-8);
  EXPECT_NEAR(p.pV, 0.028973, 5e-7);
  EXPECT_NEAR(p.pH, 0.0081975, 5e-8);
  EXPECT_NEAR(p.pT1, 0.010388, 5e-7);
  EXPECT_NEAR(p.pFirstUlme, 0.018536, 5e-7);
  EXPECT_NEAR(p.pSohle, 0.018536, 5e-7);
  EXPECT_NEAR(p.iTank, 25.064, 5e-4);
  // "beta a little above 2000", so that the piece 28 + 0.001 (beta - 2000) applies.
  EXPECT_GT(p.beta, 2000.0f);
  EXPECT_LT(p.beta, 2100.0f);
  EXPECT_NEAR(p.alphaGrenz, 28 + 0.001 * (p.beta - 2000.0), 1e-5);
  EXPECT_NEAR(p.alphaGrenz, 28.041, 5e-4);
  // No water, no vacuum, no traffic load: both end caps carry the springline pressure.
  EXPECT_EQ(p.pAB, p.pU);
  EXPECT_EQ(p.pAP, p.pU);
  EXPECT_EQ(p.pGwS, 0.0f);
  EXPECT_EQ(p.pWF, 0.0f);
  EXPECT_EQ(p.pWU, 0.0f);
}

// The ground-water situations of the example tank (r 1250, D 2500, h-F 1000, soil 20 and
// 11 kN/m^3, water 10 kN/m^3, lambda-Betr. 0.3, 0.293 r = 366.25, 1.707 r = 2133.75). The
// expected pressures are hand calculations with p-EG = 0.00164789 (the worked example).
struct WaterCase {
  float hGw;
  float fSetz;
  char gwCase;
  double pErd, pWF, pWU, pW45, pGwS, pF, pS, pU, pV, pH;
  const char* eqF;
  const char* eqS;
  const char* eqU;
  const char* eqV;
  const char* eqH;
};

constexpr double kPEG = 0.00164789241;

const WaterCase kWaterCases[] = {
    // No ground water.
    {0, 1, 'A', 0.02, 0, 0, 0, 0, kPEG + 0.02, kPEG + 0.02, 0.0135, kPEG + 0.02 + 0.007325,
     0.0081975, "7- 3", "7- 4", "7- 5", "7- 6", "7- 7"},
    // Water exactly at the springline: still case A, with water only at the bottom.
    {1250, 1, 'A', 0.02, 0, 0, 0, 0.0125, kPEG + 0.02, kPEG + 0.02 + 0.0125, 0.0135,
     kPEG + 0.02 + 0.007325, 0.0081975, "7- 3", "7- 9", "7- 5", "7- 6", "7- 7"},
    // Between springline and upper 45-degree points: case C, 45-degree terms as case A.
    // p-U = (700 * 20e-6 + 0.02 + 550 * 11e-6) * 0.3 + 0.0055.
    {1800, 1, 'C', 0.02, 0, 0.0055, -0.0033375, 0.018, kPEG + 0.02, kPEG + 0.02 + 0.018, 0.017515,
     kPEG + 0.02 + 0.007325, 0.0081975, "7- 3", "7- 9", "7-11", "7- 6", "7- 7"},
    // Exactly at 1.707 r: the 45-degree terms are still those without water.
    {2133.75f, 1, 'C', 0.02, 0, 0.0088375, 0, 0.0213375, kPEG + 0.02, kPEG + 0.02 + 0.0213375,
     (366.25 * 20e-6 + 0.02 + 883.75 * 11e-6) * 0.3 + 0.0088375, kPEG + 0.02 + 0.007325, 0.0081975,
     "7- 3", "7- 9", "7-11", "7- 6", "7- 7"},
    // Above the upper 45-degree points: p-v = 300 * 20e-6 + p-F + 21e-6 * 66.25,
    // p-h = (300 * 20e-6 + 66.25 * 11e-6 + 0.02) * 0.3 + 66.25e-5.
    {2200, 1, 'C', 0.02, 0, 0.0095, 0.0006625, 0.022, kPEG + 0.02, kPEG + 0.02 + 0.022, 0.020435,
     0.006 + kPEG + 0.02 + 0.00139125, 0.008681125, "7- 3", "7- 9", "7-11", "7-12", "7-14"},
    // Exactly at the crown: case B without water above the crown.
    {2500, 1, 'B', 0.02, 0, 0.0125, 0.0036625, 0.025, kPEG + 0.02, kPEG + 0.02 + 0.025,
     (1250 * 11e-6 + 0.02) * 0.3 + 0.0125, 21e-6 * 366.25 + kPEG + 0.02,
     (11e-6 * 366.25 + 0.02) * 0.3 + 0.0036625, "7-17", "7-18", "7-19", "7-20", "7-21"},
    // 500 mm of water above the crown: p-Erd = 500 * 20e-6 + 500 * 11e-6.
    {3000, 1, 'B', 0.0155, 0.005, 0.0175, 0.0086625, 0.03, kPEG + 0.0155 + 0.005,
     kPEG + 0.0155 + 0.03, 0.026275, 0.00769125 + kPEG + 0.0205, 0.014521125, "7-17", "7-18",
     "7-19", "7-20", "7-21"},
    // The settlement factor raises the earth part of the bottom pressure only.
    {3000, 1.2f, 'B', 0.0155, 0.005, 0.0175, 0.0086625, 0.03, kPEG + 0.0155 + 0.005,
     (kPEG + 0.0155) * 1.2 + 0.03, 0.026275, 0.00769125 + kPEG + 0.0205, 0.014521125, "7-17",
     "7-18", "7-19", "7-20", "7-21"},
    {1250, 1.2f, 'A', 0.02, 0, 0, 0, 0.0125, kPEG + 0.02, (kPEG + 0.02) * 1.2 + 0.0125, 0.0135,
     kPEG + 0.02 + 0.007325, 0.0081975, "7- 3", "7- 9", "7- 5", "7- 6", "7- 7"},
};

TEST(Pressures, GroundWaterCasesAndEquationNumbers) {
  for (const WaterCase& c : kWaterCases) {
    SCOPED_TRACE(::testing::Message() << "h-Gw " << c.hGw << " F-Setz " << c.fSetz);
    WorkingValues in = ExampleTank();
    in.hGw = c.hGw;
    in.fSetz = c.fSetz;
    const Pressures p = Passed(ComputePressures(in));
    EXPECT_EQ(p.gwCase, c.gwCase);
    // Float rounding of each stored step: a few units of 1e-7 relative.
    const auto near = [](double expected) { return 1e-6 * std::fabs(expected) + 1e-10; };
    EXPECT_NEAR(p.pErd, c.pErd, near(c.pErd));
    EXPECT_NEAR(p.pWF, c.pWF, near(c.pWF));
    EXPECT_NEAR(p.pWU, c.pWU, near(c.pWU));
    EXPECT_NEAR(p.pW45, c.pW45, near(c.pW45));
    EXPECT_NEAR(p.pGwS, c.pGwS, near(c.pGwS));
    EXPECT_NEAR(p.pF, c.pF, near(c.pF));
    EXPECT_NEAR(p.pS, c.pS, near(c.pS));
    EXPECT_NEAR(p.pU, c.pU, near(c.pU));
    EXPECT_NEAR(p.pV, c.pV, near(c.pV));
    EXPECT_NEAR(p.pH, c.pH, near(c.pH));

    const PressureEquations eq = PressureEquationNumbers(in);
    EXPECT_STREQ(eq.pF, c.eqF);
    EXPECT_STREQ(eq.pS, c.eqS);
    EXPECT_STREQ(eq.pU, c.eqU);
    EXPECT_STREQ(eq.pV, c.eqV);
    EXPECT_STREQ(eq.pH, c.eqH);
  }
}

// The decomposition into mean, cos 2phi and 45-degree parts and the two ring loads, on a
// case where all parts differ (500 mm of water above the crown, F-Setz 1.2). Expected values
// by hand from the pressures of that row above.
TEST(Pressures, DecompositionIntoRingLoads) {
  WorkingValues in = ExampleTank();
  in.hGw = 3000;
  in.fSetz = 1.2f;
  const Pressures p = Passed(ComputePressures(in));
  const double tol = 5e-8;  // float rounding of the stored steps, about 1e-6 relative
  EXPECT_NEAR(p.pT1, 0.0076590087, tol);
  EXPECT_NEAR(p.pR0FU, 0.0242114462, tol);
  EXPECT_NEAR(p.pR1FU, -0.0020635538, tol);
  EXPECT_NEAR(p.pFirstUlme, 0.0035319011, tol);
  EXPECT_NEAR(p.pR0SU, 0.0384262354, tol);
  EXPECT_NEAR(p.pR1SU, 0.0121512354, tol);
  EXPECT_NEAR(p.pSohle, 0.0319614796, tol);
}

// End caps: only a vacuum adds (p-B -0.05 adds 0.5 bar), an overpressure does not; the
// traffic load adds lambda-Betr. psi p-Ver.
TEST(Pressures, EndCapPressures) {
  struct Case {
    float pB, pP, pVer;
    double pAB, pAP;  // p-U of the example is 0.0135 (the traffic load leaves it)
  };
  const Case cases[] = {
      {0.05f, 0.06f, 0, 0.0135, 0.0135},
      {-0.05f, -0.1f, 0, 0.0635, 0.1135},
      {-0.05f, 0.0f, 0.01f, 0.0635 + 0.3 * 1.4 * 0.01, 0.0135 + 0.3 * 1.4 * 0.01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "p-B " << c.pB << " p-P " << c.pP << " p-Ver " << c.pVer);
    WorkingValues in = ExampleTank();
    in.pB = c.pB;
    in.pP = c.pP;
    in.pVer = c.pVer;
    const Pressures p = Passed(ComputePressures(in));
    EXPECT_NEAR(p.pAB, c.pAB, 1e-8);
    EXPECT_NEAR(p.pAP, c.pAP, 1e-8);
  }
}

// The pieces of alpha-grenz; each bound belongs to the lower piece, and the pieces join.
TEST(Pressures, AlphaGrenzPieces) {
  struct Case {
    float beta;
    double alphaGrenz;  // from the table of pieces by hand
  };
  const Case cases[] = {
      {25, 5.5},  {100, 11},  {100.5f, 11.025}, {200, 16},   {400, 20},
      {1000, 26}, {2000, 28}, {10000, 36},      {30000, 38}, {50000, 40},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(AlphaGrenz(c.beta), c.alphaGrenz, 2e-6 * c.alphaGrenz) << "beta " << c.beta;
  }
}

TEST(Pressures, BetaCheck) {
  EXPECT_FALSE(CheckBeta(50000.0f).has_value());
  EXPECT_FALSE(CheckBeta(100.0f).has_value());
  const float above = std::nextafter(50000.0f, 1e9f);
  const auto f = CheckBeta(above);
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->kind, FailureKind::Beta);
  EXPECT_EQ(f->value, above);
  EXPECT_EQ(f->limit, 50000.0f);
}

// A wall of t-eff-I 1 mm: beta = 1250^3 * 5.5 / (210000 / 12) = 613839.3 fails at once.
TEST(Pressures, ThinWallFailsTheBetaCheckInTheLoadCase) {
  WorkingValues in = ExampleTank();
  in.tI = 2.3f;
  in.tEffI = static_cast<float>(double{in.tI} - in.c1I - in.c2I);
  const LoadCaseOutcome out = ComputeLoadCase(in, 0);
  ASSERT_FALSE(out.has_value());
  EXPECT_EQ(out.error().kind, FailureKind::Beta);
  EXPECT_NEAR(out.error().value, 613839.3, 1.0);  // t-eff-I is 1 only to float rounding
}

}  // namespace
}  // namespace mulvorak
