// The character panel of the ring-diagram screen: the round scales, the half cells and
// columns, and where the governing values are written. Expected numbers are worked by hand
// from the rules in ring_panel.hpp.
#include "screens/ring_panel.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "common/ring_profile.hpp"

namespace mulvorak {
namespace {

using testing::Profile;

constexpr double kInf = std::numeric_limits<double>::infinity();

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
      {0, 8},     {99.9, 8},         {100, 7},      {461.82, 4},  // the upper half of row 2
      {-0.01, 9}, {-100, 10},        {-399.17, 12}, {1e9, 0},     // clamped at the top
      {-1e9, 15}, {std::nan(""), 8},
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
  const std::array<GoverningPoint, 3> points{{{0, 3, "M-F"}, {90, -2, "min-M-U"}, {180, 1, "M-S"}}};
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

}  // namespace
}  // namespace mulvorak
