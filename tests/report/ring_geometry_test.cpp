// The geometry of the ring-diagram picture: the points around the ring and the length that
// the largest value reaches. Expected numbers are worked by hand from the rules in
// ring_geometry.hpp.
#include "report/ring_geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/ring_profile.hpp"

namespace mulvorak {
namespace {

using testing::Profile;

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(RingPicture, ValuesStandNormalToTheRingOutsideWhenPositive) {
  const DiagramFrame frame{{100, 200}, 50, 0.5};
  const double s45 = std::sqrt(0.5);
  const struct {
    double angle, value;
    RingSide side;
    double x, y;
    const char* what;
  } cases[] = {
      {0, 10, RingSide::Right, 100, 145, "crown, outside (up)"},
      {90, 10, RingSide::Right, 155, 200, "springline, outside (right)"},
      {90, 10, RingSide::Left, 45, 200, "its mirror image"},
      {90, -20, RingSide::Right, 140, 200, "negative: inside"},
      {180, -20, RingSide::Right, 100, 240, "bottom, inside (up)"},
      {45, 20, RingSide::Right, 100 + 60 * s45, 200 - 60 * s45, "along the normal"},
      {45, 20, RingSide::Left, 100 - 60 * s45, 200 - 60 * s45, "mirrored"},
      {45, 0, RingSide::Right, 100 + 50 * s45, 200 - 50 * s45, "zero: on the ring"},
  };
  for (const auto& c : cases) {
    const PlanePoint p = DiagramPoint(frame, c.angle, c.value, c.side);
    EXPECT_NEAR(p.x, c.x, 1e-9) << c.what;
    EXPECT_NEAR(p.y, c.y, 1e-9) << c.what;
  }
  const PlanePoint onRing = PointOnRing(frame, 45, RingSide::Right);
  EXPECT_NEAR(onRing.x, 100 + 50 * s45, 1e-9);
  EXPECT_NEAR(onRing.y, 200 - 50 * s45, 1e-9);
}

TEST(RingPicture, TheLargestMagnitudeReachesTheGivenLength) {
  RingCurve curve = SampleRing(Profile(), RingQuantity::M);  // largest |M| = 3 at the crown
  EXPECT_DOUBLE_EQ(LengthPerUnit(curve, 30), 10);
  curve[50].value = -6;
  EXPECT_DOUBLE_EQ(LengthPerUnit(curve, 30), 5);
  curve[60].value = kInf;  // never drawn, so never scaled for
  EXPECT_DOUBLE_EQ(LengthPerUnit(curve, 30), 5);
  EXPECT_EQ(LengthPerUnit(RingCurve{}, 30), 0);
}

}  // namespace
}  // namespace mulvorak
