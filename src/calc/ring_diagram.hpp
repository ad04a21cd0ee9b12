// The geometry of the ring diagrams: the moment or the normal force of a load case's ring
// profile as a curve over the angle from the crown, laid out on a panel of character cells
// (the screen) or drawn normal to the ring of the cross-section (the picture). Numbers in,
// cells and coordinates out; the drawing itself is done by the screen and the picture.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "calc/results.hpp"

namespace mulvorak {

enum class RingQuantity { M, N };  // bending moment Nmm/mm, normal force N/mm

// One quantity at every whole angle from 0 (crown) to 180 (bottom). The angles the
// computation does not visit (1 to 19, 136 to 179) lie on the straight line between their
// computed neighbours and are marked as not computed.
struct RingSample {
  double value = 0;
  bool computed = false;
};
inline constexpr int kRingAngles = 181;
using RingCurve = std::array<RingSample, kRingAngles>;  // index = angle in degrees
RingCurve SampleRing(const std::array<RingPoint, kRingPoints>& ring, RingQuantity q);

// The three governing values of a quantity as the section-force screen shows them: crown,
// the governing springline angle, bottom.
struct GoverningPoint {
  int angle = 0;  // 0, fi-min-M-U / fi-max-M-U (within 0..180), 180
  double value = 0;
  std::string label;  // "M-F", "min-M-U", "M-S" / "N-F", "zugeh-N-U", "N-S"
};
std::array<GoverningPoint, 3> GoverningPoints(const LoadCaseResult& r, RingQuantity q);

// ---- The character panel -------------------------------------------------------------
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
  std::vector<unsigned char> marks;    // rows x cols CellMark bits, row by row
  std::array<int, 3> pointRow{}, pointCol{};  // cells of the governing points
  std::array<PanelLabel, 3> labels;    // their values written beside them
  unsigned char At(int row, int col) const { return marks[static_cast<std::size_t>(row * cols + col)]; }
};

// The column of an angle: 0 for the crown, cols - 1 for the bottom, rounded to the nearest.
int ColumnOfAngle(int angle, int cols);

// The curve on a panel with its governing points; each label is put beside its point where
// it covers no computed point and no other label (the same row to the right or the left,
// then centred on the rows above and below), else at the first place that fits the panel.
PanelLayout LayOutPanel(const RingCurve& curve, const std::array<GoverningPoint, 3>& points,
                        int rows, int cols);

// The text of a governing value: "M-F = 461.87", and for the springline with its angle
// "min-M-U = -399.20 (37°)" (code page 437).
std::string GoverningText(const GoverningPoint& p, bool withAngle);

// ---- The picture around the ring ------------------------------------------------------
// Picture coordinates run to the right and downwards. The angle is counted from the crown at
// the top, clockwise on the right half; the left half is its mirror image. A value is drawn
// along the outward normal of the ring, positive values outside, negative inside.
struct PlanePoint {
  double x = 0, y = 0;
};
struct RingFrame {
  PlanePoint centre;
  double radius = 1;
  double lengthPerUnit = 0;  // picture length of one unit of the quantity
};
enum class RingSide { Right, Left };

// The length per unit that makes the largest finite magnitude of the curve `reach` long
// (0 for a curve that is zero everywhere).
double LengthPerUnit(const RingCurve& curve, double reach);
PlanePoint PointOnRing(const RingFrame& frame, double angle, RingSide side);
PlanePoint DiagramPoint(const RingFrame& frame, double angle, double value, RingSide side);

}  // namespace mulvorak
