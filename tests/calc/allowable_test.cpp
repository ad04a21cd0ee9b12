// Allowable stresses of the three safety levels and the wall section values.
#include <gtest/gtest.h>

#include "calc/allowable.hpp"
#include "common/example_tank.hpp"
#include "common/passed.hpp"

namespace mulvorak {
namespace {

using testing::ExampleTank;
using testing::Passed;

struct LimitCase {
  const char* name;
  float fy, sB, sE, sP;
  double mB, mbB, mE, mbE, mP, mbP;  // expected, rounded to float once
};

// Each expected value is the decimal quotient fy / S (times 1.5), rounded to the nearest
// float: the limits are one formula each, not 1.5 times a rounded membrane limit.
constexpr LimitCase kLimitCases[] = {
    // All safety factors 1: the membrane limits are f-y-k-I, the others 1.5 f-y-k-I.
    {"UnitFactors", 235, 1, 1, 1, 235, 352.5, 235, 352.5, 235, 352.5},
    // The house factors 1.5 / 1.25 / 1.1 (quotients taken with the float factors,
    // 1.1 as a float is 1.10000002).
    {"HouseFactors", 235, 1.5f, 1.25f, 1.1f, 156.66666666666666, 235, 188, 282, 213.636359006,
     320.454538509},
    // 235 / 1.15 * 1.5 = 306.5217455 rounds to 306.52176 once; rounding 235 / 1.15 first
    // and then multiplying would give 306.52173.
    {"SingleRounding", 235, 1.15f, 1.35f, 1.15f, 204.3478303235, 306.5217454853, 174.0740709998,
     261.1111064997, 204.3478303235, 306.5217454853},
};

TEST(Allowable, LimitsOfTheThreeSafetyLevels) {
  for (const LimitCase& c : kLimitCases) {
    SCOPED_TRACE(c.name);
    WorkingValues in = ExampleTank();
    in.fYkI = c.fy;
    in.sB = c.sB;
    in.sE = c.sE;
    in.sP = c.sP;
    const AllowableResult a = Passed(ComputeAllowable(in));
    EXPECT_EQ(a.zulSigmaMB, static_cast<float>(c.mB));
    EXPECT_EQ(a.zulSigmaMbB, static_cast<float>(c.mbB));
    EXPECT_EQ(a.zulSigmaME, static_cast<float>(c.mE));
    EXPECT_EQ(a.zulSigmaMbE, static_cast<float>(c.mbE));
    EXPECT_EQ(a.zulSigmaMP, static_cast<float>(c.mP));
    EXPECT_EQ(a.zulSigmaMbP, static_cast<float>(c.mbP));
  }
}

TEST(Allowable, SectionValuesOfTheWall) {
  WorkingValues in = ExampleTank();
  in.tEffI = 6;
  AllowableResult a = Passed(ComputeAllowable(in));
  EXPECT_EQ(a.aTank, 6.0f);  // A-Tank = t
  EXPECT_EQ(a.wTank, 6.0f);  // W-Tank = t^2 / 6 = 36 / 6
  in.tEffI = 6.7f;
  a = Passed(ComputeAllowable(in));
  EXPECT_EQ(a.aTank, 6.7f);
  EXPECT_FLOAT_EQ(a.wTank, 7.481666f);  // 6.7^2 / 6 = 44.89 / 6
}

}  // namespace
}  // namespace mulvorak
