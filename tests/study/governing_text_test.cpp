// The words of a governing ring value: the picture's two decimals without the leading
// blanks, the springline's angle with the degree sign, and the picture's overflow mark.
#include "study/governing_text.hpp"

#include <gtest/gtest.h>

namespace mulvorak {
namespace {

TEST(GoverningText, LabelValueAndTheSpringlinesAngle) {
  LoadCaseResult r;
  r.mF = 461.82f, r.mS = 27.15f, r.mU = -399.17f, r.fiMU = 37, r.mUIsMin = true;
  const auto m = GoverningPoints(r, RingQuantity::M);
  EXPECT_EQ(GoverningText(m[1], true), "min-M-U = -399.17 (37\xF8)");
  EXPECT_EQ(GoverningText(m[0], false), "M-F = 461.82");
  EXPECT_EQ(GoverningText({0, 1234567.0, "M-F"}, false), "M-F = %1234567.00");
}

}  // namespace
}  // namespace mulvorak
