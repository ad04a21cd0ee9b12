// The geometry of the ring diagrams: the profile as a curve over the angle, the round scales,
// the half cells and columns of the character panel, where the governing values are written,
// and the points of the picture around the ring. Expected numbers are worked by hand from the
// rules in ring_diagram.hpp.
#include "calc/ring_diagram.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace mulvorak {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// A profile with M = 3 at the crown, 1 at the bottom, 0 at every springline angle but -2 at
// 90 degrees, and N = -M.
std::array<RingPoint, kRingPoints> Profile() {
  std::array<RingPoint, kRingPoints> ring{};
  ring.front() = {0, 3, -3, 0};
  for (int angle = 20; angle <= 135; ++angle) {
    const float m = angle == 90 ? -2.0f : 0.0f;
    ring[static_cast<std::size_t>(angle - 19)] = {angle, m, -m, 0};
  }
  ring.back() = {180, 1, -1, 0};
  return ring;
}

TEST(RingCurve, ComputedAnglesKeepTheirValuesAndTheGapsAreBridgedStraight) {
  const RingCurve m = SampleRing(Profile(), RingQuantity::M);
  const RingCurve n = SampleRing(Profile(), RingQuantity::N);
  const struct {
    int angle;
    double m;
    bool computed;
  } cases[] = {
      {0, 3, true},      {1, 2.85, false}, {10, 1.5, false}, {19, 0.15, false},
      {20, 0, true},     {90, -2, true},   {135, 0, true},   {136, 1.0 / 45, false},
      {170, 35.0 / 45, false},             {180, 1, true},
  };
  for (const auto& c : cases) {
    const RingSample& s = m[static_cast<std::size_t>(c.angle)];
    EXPECT_NEAR(s.value, c.m, 1e-12) << c.angle;
    EXPECT_EQ(s.computed, c.computed) << c.angle;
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
  EXPECT_EQ(n[0].label + n[1].label + n[2].label, "N-Fzugeh-N-UN-S");
  EXPECT_EQ(n[1].value, r.zugehNU);
  r.mUIsMin = false;
  EXPECT_EQ(GoverningPoints(r, RingQuantity::M)[1].label, "max-M-U");

  EXPECT_EQ(GoverningText(m[1], true), "min-M-U = -399.17 (37\xF8)");
  EXPECT_EQ(GoverningText(m[0], false), "M-F = 461.82");
  EXPECT_EQ(GoverningText({0, 1234567.0, "M-F"}, false), "M-F = %1234567.00");
}

// ---- The character panel ------------------------------------------------------------

TEST(PanelScale, SmallestRoundStepThatHoldsEveryValue) {
  const struct {
    double lowest, highest;
    int rows;
    int mantissa, exponent, zeroRow;
    const char* why;
  } cases[] = {
      // Step 100 needs 5 rows above and 4 below the zero row; 200 needs 2 and 2 of 7.
      {-399.17, 461.82, 8, 2, 2, 4, "both signs"},
      {0, 0, 8, 1, 0, 4, "a curve that is zero everywhere"},
      // 0.3 / 0.05 = 6 rows below; 0.02 would need 15.
      {-0.3, 0, 8, 5, -2, 1, "negative only, below one"},
      {0, 35e6, 8, 5, 6, 7, "large: 7 rows of 5E6 above zero"},
      // The infinite end is left out: 50 needs 5 rows of 10, the two spare rows are shared.
      {-kInf, 50, 8, 1, 1, 6, "an infinite value"},
  };
  for (const auto& c : cases) {
    const PanelScale s = ChoosePanelScale(c.lowest, c.highest, c.rows);
    EXPECT_EQ(s.mantissa, c.mantissa) << c.why;
    EXPECT_EQ(s.exponent, c.exponent) << c.why;
    EXPECT_DOUBLE_EQ(s.step, c.mantissa * std::pow(10.0, c.exponent)) << c.why;
    EXPECT_EQ(s.zeroRow, c.zeroRow) << c.why;
  }
}

TEST(PanelScale, HalfCellsAroundTheZeroLine) {
  const PanelScale s = ChoosePanelScale(-399.17, 461.82, 8);  // step 200, zero row 4
  const struct {
    double value;
    int half;
  } cases[] = {
      {0, 8},          {99.9, 8},      {100, 7},         {461.82, 4},  // the upper half of row 2
      {-0.01, 9},      {-100, 10},     {-399.17, 12},    {1e9, 0},     // clamped at the top
      {-1e9, 15},      {std::nan(""), 8},
  };
  for (const auto& c : cases) EXPECT_EQ(HalfCellOf(c.value, s, 8), c.half) << c.value;
}

TEST(PanelScale, RowValuesAsTheScaleWritesThem) {
  const PanelScale hundreds = ChoosePanelScale(-399.17, 461.82, 8);
  const PanelScale tenths = ChoosePanelScale(-0.3, 0, 8);
  const PanelScale millions = ChoosePanelScale(0, 35e6, 8);
  const PanelScale tiny{1, -12, 1e-12, 4};
  EXPECT_EQ(ScaleText(hundreds, 2, 6), "400");
  EXPECT_EQ(ScaleText(hundreds, -2, 6), "-400");
  EXPECT_EQ(ScaleText(hundreds, 0, 6), "0");
  EXPECT_EQ(ScaleText(tenths, 2, 6), "0.1");
  EXPECT_EQ(ScaleText(tenths, -3, 6), "-0.15");
  EXPECT_EQ(ScaleText(millions, 7, 6), "35E6");
  EXPECT_EQ(ScaleText(millions, 7, 8), "35000000");
  EXPECT_EQ(ScaleText(tiny, -4, 6), "-4E-12");
}

TEST(Panel, ColumnsRunFromCrownToBottom) {
  EXPECT_EQ(ColumnOfAngle(0, 73), 0);
  EXPECT_EQ(ColumnOfAngle(37, 73), 15);  // 14.8
  EXPECT_EQ(ColumnOfAngle(90, 73), 36);
  EXPECT_EQ(ColumnOfAngle(180, 73), 72);
  EXPECT_EQ(ColumnOfAngle(2, 37), 0);  // 0.4
  EXPECT_EQ(ColumnOfAngle(3, 37), 1);  // 0.6
}

// The profile on 4 rows of 37 columns (5 degrees a column): step 2, zero row 2.
TEST(Panel, MarksAndLabelsOfASmallProfile) {
  const RingCurve curve = SampleRing(Profile(), RingQuantity::M);
  const std::array<GoverningPoint, 3> points{
      {{0, 3, "M-F"}, {90, -2, "min-M-U"}, {180, 1, "M-S"}}};
  const PanelLayout p = LayOutPanel(curve, points, 4, 37);
  EXPECT_EQ(p.scale.step, 2);
  EXPECT_EQ(p.scale.zeroRow, 2);

  const struct {
    int row, col;
    unsigned char mark;
    const char* what;
  } cells[] = {
      {0, 0, kLowerHalf, "the crown, 3"},
      {1, 0, kDot, "1 and 2 degrees, not computed"},
      {2, 4, kUpperHalf, "18 to 22 degrees: a computed point hides the dots"},
      {2, 18, kUpperHalf, "88, 89, 91, 92 degrees, 0"},
      {3, 18, kLowerHalf, "90 degrees, -2"},
      {1, 36, kLowerHalf, "the bottom, 1"},
      {2, 36, kDot, "178 and 179 degrees"},
      {0, 18, kNoMark, "nothing above the springline"},
  };
  for (const auto& c : cells) EXPECT_EQ(p.At(c.row, c.col), c.mark) << c.what;

  EXPECT_EQ(p.pointRow, (std::array<int, 3>{0, 3, 1}));
  EXPECT_EQ(p.pointCol, (std::array<int, 3>{0, 18, 36}));
  // M-F fits to the right of its point. The springline's text fits neither beside its point
  // nor on the row above (computed points); two rows up it is centred. M-S would touch it
  // on the left and goes centred on the row above, clear of M-F.
  const struct {
    int row, col;
    const char* text;
  } labels[] = {{0, 2, "M-F = 3.00"}, {1, 8, "min-M-U = -2.00 (90\xF8)"}, {0, 27, "M-S = 1.00"}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(p.labels[i].row, labels[i].row) << labels[i].text;
    EXPECT_EQ(p.labels[i].col, labels[i].col) << labels[i].text;
    EXPECT_EQ(p.labels[i].text, labels[i].text);
  }
}

// ---- The picture around the ring ----------------------------------------------------

TEST(RingPicture, ValuesStandNormalToTheRingOutsideWhenPositive) {
  const RingFrame frame{{100, 200}, 50, 0.5};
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
