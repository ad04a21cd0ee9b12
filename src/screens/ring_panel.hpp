// The character panel of the ring-diagram screen: a ring curve on rows of upper and lower
// half cells with a round scale, the cells of its governing points and where their values
// are written. Curve in, cells and texts out; the screen draws them.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "calc/ring_curve.hpp"

namespace mulvorak {

// A panel of `rows` rows and `cols` columns; every row is split into an upper and a lower
// half cell. The scale gives each row a value `step` apart (a round number: 1, 2 or 5 times
// a power of ten); the zero line runs through the middle of row `zeroRow`, positive values
// above it, negative below: a value v >= 0 sits in half cell 2 zeroRow - floor(2v / step),
// a value v < 0 in half cell 2 zeroRow + 1 + floor(-2v / step) (half cell 0 = upper half of
// row 0). The smallest such step that holds every finite value is taken.
struct PanelScale {
  int mantissa = 1, exponent = 0;  // step = mantissa * 10^exponent
  double step = 1;
  int zeroRow = 0;
};
// The value of a row as its scale writes it: a whole number or a decimal, at most `width`
// characters; longer as digits with an exponent ("35E6", "-4E-12").
std::string ScaleText(const PanelScale& scale, int rowsAboveZero, int width);
PanelScale ChoosePanelScale(double lowest, double highest, int rows);
int HalfCellOf(double value, const PanelScale& scale, int rows);  // clamped into the panel

// What a cell shows: the half cells of computed points and the dots of the stretches that
// are not computed (a cell with a computed point shows no dot).
enum CellMark : unsigned char { kNoMark = 0, kUpperHalf = 1, kLowerHalf = 2, kDot = 4 };

struct PanelLabel {
  int row = 0, col = 0;  // first cell of the text
  std::string text;      // code page 437
};

struct PanelLayout {
  int rows = 0, cols = 0;
  PanelScale scale;
  std::vector<unsigned char> marks;           // rows x cols CellMark bits, row by row
  std::array<int, 3> pointRow{}, pointCol{};  // cells of the governing points
  std::array<PanelLabel, 3> labels;           // their values written beside them
  unsigned char At(int row, int col) const {
    return marks[static_cast<std::size_t>(row * cols + col)];
  }
};

// The column of an angle: 0 for the crown, cols - 1 for the bottom, rounded to the nearest.
int ColumnOfAngle(int angle, int cols);

// The curve on a panel with its governing points; each label is put beside its point where
// it covers no computed point and no other label (the same row to the right or the left,
// then centred on the rows above and below), else at the first place that fits the panel.
PanelLayout LayOutPanel(const RingCurve& curve, const std::array<GoverningPoint, 3>& points,
                        int rows, int cols);

}  // namespace mulvorak
