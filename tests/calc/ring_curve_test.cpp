// The ring profile as a curve over the angle and its governing values.
// Expected numbers are worked by hand from the rules in ring_curve.hpp.
#include "calc/ring_curve.hpp"

#include <gtest/gtest.h>

#include <cstddef>

#include "common/ring_profile.hpp"

namespace mulvorak {
namespace {

using testing::Profile;

// Between computed angles the expected values lie on a straight chord: from 3 at 0 degrees to 0 at
// 20 it falls 0.15 per degree (2.85 at 1), and from 0 at 135 to 1 at 180 it rises 1/45 per degree
// (35/45 at 170).
TEST(RingCurve, ComputedAnglesKeepTheirValuesAndTheGapsAreBridgedStraight) {
  const RingCurve m = SampleRing(Profile(), RingQuantity::M);
  const RingCurve n = SampleRing(Profile(), RingQuantity::N);
  const struct {
    int angle;
    double m;
    bool computed;
  } cases[] = {
      {0, 3, true},      {1, 2.85, false},       {10, 1.5, false},
      {19, 0.15, false}, {20, 0, true},          {90, -2, true},
      {135, 0, true},    {136, 1.0 / 45, false}, {170, 35.0 / 45, false},
      {180, 1, true},
  };
  for (const auto& c : cases) {
    // The whole degree is itself the index into the curve.
    const RingSample& s = m[static_cast<std::size_t>(c.angle)];
    EXPECT_NEAR(s.value, c.m, 1e-12) << c.angle;
    EXPECT_EQ(s.computed, c.computed) << c.angle;
    // The profile has N = -M, so one table serves both quantities with the sign turned.
    EXPECT_NEAR(n[static_cast<std::size_t>(c.angle)].value, -c.m, 1e-12) << c.angle;
  }
}

TEST(RingCurve, GoverningPointsFollowTheSpringlineRecord) {
  LoadCaseResult r;
  r.mF = 461.82f, r.mS = 27.15f, r.mU = -399.17f, r.fiMU = 37, r.mUIsMin = true;
  r.nF = -24.82f, r.nS = -24.69f, r.zugehNU = -29.95f;
  const auto m = GoverningPoints(r, RingQuantity::M);
  EXPECT_EQ(m[0].angle, 0);
  EXPECT_EQ(m[0].value, r.mF);
  EXPECT_EQ(m[1].angle, 37);
  EXPECT_EQ(m[1].value, r.mU);
  EXPECT_EQ(m[1].label, "min-M-U");
  EXPECT_EQ(m[2].angle, 180);
  EXPECT_EQ(m[2].value, r.mS);
  const auto n = GoverningPoints(r, RingQuantity::N);
  // Joined without separators, the three labels are checked together with their order: crown,
  // springline, bottom.
  EXPECT_EQ(n[0].label + n[1].label + n[2].label, "N-Fzugeh-N-UN-S");
  EXPECT_EQ(n[1].value, r.zugehNU);
  // Only the flag changes while mU stays negative, so the label must follow the flag, not the sign
  // of the value.
  r.mUIsMin = false;
  EXPECT_EQ(GoverningPoints(r, RingQuantity::M)[1].label, "max-M-U");
}

}  // namespace
}  // namespace mulvorak
