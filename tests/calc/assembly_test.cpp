// The assembly states ED (first pressure test in the sand bed) and EZ (installation).
#include <gtest/gtest.h>

#include <cmath>

#include "calc/assembly.hpp"
#include "common/example_tank.hpp"
#include "common/passed.hpp"

namespace mulvorak {
namespace {

using testing::ExampleTank;
using testing::Passed;

// Relative tolerance of a hand calculation in double against the stored floats.
void ExpectNear(double expected, float actual, const char* what) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * 2e-6 + 1e-9) << what;
}

// Hand calculation for the example tank (r 1250, t 6.7): G-T = 7.85e-5 * 2 pi r t,
// G-W = 1e-5 * pi r^2, Q-E = 0.3 * 2e-5 * 0.5 * pi r^2, then equations 27 to 39.
constexpr double kGT = 4.130801640388879;
constexpr double kGW = 49.08738521234053;
constexpr double kQE = 14.726215563702155;

struct EdCase {
  float pP;
  double nF, nS, zugehNU;  // the normal forces carry r * p-P
};

class FirstPressureTest : public ::testing::TestWithParam<EdCase> {};

TEST_P(FirstPressureTest, SandBedGivesEdWithTheTestPressureInTheNormalForces) {
  WorkingValues in = ExampleTank();
  in.jnSandbett = 1;
  in.pP = GetParam().pP;
  const AssemblyResult a = Passed(ComputeAssembly(in));
  ExpectNear(kGT, a.gT, "G-T");
  ASSERT_TRUE(a.gW.has_value());
  ExpectNear(kGW, *a.gW, "G-W");
  ExpectNear(kQE, a.qE, "Q-E");
  ASSERT_TRUE(a.states[LoadCase::ED].has_value());
  // The moments hold no pressure term: G * 0.0632 r, G * 0.0911 r, G * (-0.077) r.
  ExpectNear(4204.236761365624, a.states[LoadCase::ED]->mF, "M-F 27");
  ExpectNear(6060.221027854562, a.states[LoadCase::ED]->mS, "M-S 29");
  ExpectNear(-5122.2504845752055, a.states[LoadCase::ED]->mU, "min-M-U 31");
  ExpectNear(GetParam().nF, a.states[LoadCase::ED]->nF, "N-F 28");
  ExpectNear(GetParam().nS, a.states[LoadCase::ED]->nS, "N-S 30");
  ExpectNear(GetParam().zugehNU, a.states[LoadCase::ED]->zugehNU, "zugeh-N-U 32");
}

// p-P 0 leaves the pure weight terms G * 0.2047, G * (-0.4041), G * (-0.3091); a test
// vacuum lowers all three by r * |p-P|.
INSTANTIATE_TEST_SUITE_P(
    TestPressures, FirstPressureTest,
    ::testing::Values(EdCase{0.1f, 135.8937628487537, 103.49453069281205, 108.55025844382135},
                      EdCase{0.0f, 10.89376284875371, -21.505469307187955, -16.449741556178658},
                      EdCase{-0.05f, -51.60623715124629, -84.00546930718795, -78.94974155617865}));

TEST(Assembly, WithoutSandBedThereIsNoEdAndNoWaterWeight) {
  WorkingValues in = ExampleTank();
  in.jnSandbett = 0;
  in.pP = 0.1f;
  const AssemblyResult a = Passed(ComputeAssembly(in));
  EXPECT_FALSE(a.states[LoadCase::ED].has_value());
  EXPECT_FALSE(a.gW.has_value());
  ExpectNear(kGT, a.gT, "G-T");
  ExpectNear(kQE, a.qE, "Q-E");
}

TEST(Assembly, InstallationStateFromShellWeightAndBackfill) {
  // Hand calculation of equations 34 to 39 with kGT and kQE; the same with or without the
  // sand-bed test.
  for (int sandBed : {0, 1}) {
    WorkingValues in = ExampleTank();
    in.jnSandbett = sandBed;
    const SectionForceSet ez = *Passed(ComputeAssembly(in)).states[LoadCase::EZ];
    ExpectNear(-1509.8254746712712, ez.mF, "M-F 34");
    ExpectNear(-6.698048717748468, ez.nF, "N-F 35");
    ExpectNear(-1527.3813816429238, ez.mS, "M-S 36");
    ExpectNear(-9.341761767597351, ez.nS, "N-S 37");
    ExpectNear(1356.7259453595682, ez.mU, "max-M-U 38");
    ExpectNear(-5.715636959354505, ez.zugehNU, "zugeh-N-U 39");
  }
}

TEST(Assembly, DoublingTheRadiusScalesTheLineLoadsExactly) {
  // G-T grows with r, G-W and Q-E with r^2; scaling by 2 is exact in binary, so the stored
  // floats must scale exactly too.
  WorkingValues in = ExampleTank();
  in.jnSandbett = 1;
  const AssemblyResult a = Passed(ComputeAssembly(in));
  in.rI *= 2;
  in.d *= 2;
  const AssemblyResult b = Passed(ComputeAssembly(in));
  EXPECT_EQ(b.gT, 2 * a.gT);
  EXPECT_EQ(*b.gW, 4 * *a.gW);
  EXPECT_EQ(b.qE, 4 * a.qE);
}

}  // namespace
}  // namespace mulvorak
