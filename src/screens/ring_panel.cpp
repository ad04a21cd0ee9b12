/*
 * Turns a ring curve into panel cells and label places without touching a screen. LayOutPanel
 * first finds the range of the finite values and has ChoosePanelScale fit a round step to it.
 * HalfCellOf and ColumnOfAngle then map each sample to a cell, and the labels come last because
 * their places depend on the finished marks. ChoosePanelScale and HalfCellOf share one rounding
 * rule, so a change to either must be made in both.
 */
#include "screens/ring_panel.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "study/governing_text.hpp"

namespace mulvorak {
namespace {

struct Span {
  int row, col, width;
};

// A label of width 3 at column 0 blocks column 3 for the next one; column 4 is free.
bool Overlaps(const Span& a, const Span& b) {
  // One blank at least between two labels of a row.
  return a.row == b.row && a.col <= b.col + b.width && b.col <= a.col + a.width;
}

// Dots may be covered. At does not check its indexes, so the span must lie inside the panel.
bool CoversPoint(const PanelLayout& layout, const Span& s) {
  for (int col = s.col; col < s.col + s.width; ++col) {
    if (layout.At(s.row, col) & (kUpperHalf | kLowerHalf)) return true;
  }
  return false;
}

}  // namespace

// Zero is always part of the range. For values from 0 to 100 on 8 rows, the steps 1, 2, 5 and 10
// need 100, 50, 20 and 10 rows; step 20 needs 5 and fits the 7 rows beside the zero row.
PanelScale ChoosePanelScale(double lowest, double highest, int rows) {
  const double up = std::isfinite(highest) ? std::max(highest, 0.0) : 0.0;
  const double down = std::isfinite(lowest) ? std::max(-lowest, 0.0) : 0.0;
  // Rows the values need above and below the zero row at a step.
  const auto rowsFor = [](double magnitude, double step) {
    // Counts half cells first, as HalfCellOf does: magnitude 7 at step 2 gives 7 half cells, hence
    // 4 rows.
    return std::ceil(std::floor(2 * magnitude / step) / 2);
  };
  PanelScale scale;
  const double span = up + down;
  if (span > 0) {
    // Starts a decade below the estimate so that the smallest fitting step is not passed over.
    int exponent = static_cast<int>(std::floor(std::log10(span / rows))) - 1;
    for (bool found = false; !found; ++exponent) {
      for (const int mantissa : {1, 2, 5}) {
        scale = {mantissa, exponent, mantissa * std::pow(10.0, exponent), 0};
        if (rowsFor(up, scale.step) + rowsFor(down, scale.step) <= rows - 1) {
          found = true;
          break;
        }
      }
    }
  }
  // Spare rows are shared out above and below.
  const int lowestZero = static_cast<int>(rowsFor(up, scale.step));
  const int highestZero = rows - 1 - static_cast<int>(rowsFor(down, scale.step));
  // With 5 rows needed above, none below and 8 in all, the zero row may be 5 to 7 and becomes 6.
  // An odd spare row goes above.
  scale.zeroRow = (lowestZero + highestZero + 1) / 2;
  return scale;
}

// At step 20 with zero row 6, 50 gives 12 - 5 = 7, the lower half of row 3, and -15 gives 13 + 1 =
// 14, the upper half of row 7.
int HalfCellOf(double value, const PanelScale& scale, int rows) {
  if (std::isnan(value)) value = 0;
  const double half = value >= 0 ? 2.0 * scale.zeroRow - std::floor(2 * value / scale.step)
                                 : 2.0 * scale.zeroRow + 1 + std::floor(-2 * value / scale.step);
  // Clamped before the cast, since converting an out-of-range double to int is undefined.
  return static_cast<int>(std::clamp(half, 0.0, 2.0 * rows - 1));
}

std::string ScaleText(const PanelScale& scale, int rowsAboveZero, int width) {
  const int digits = scale.mantissa * rowsAboveZero;  // the value is digits * 10^exponent
  const std::string sign = digits < 0 ? "-" : "";
  std::string text = std::to_string(std::abs(digits));
  if (digits == 0) {
    text = "0";
  } else if (scale.exponent >= 0) {
    text += std::string(static_cast<std::size_t>(scale.exponent), '0');
  } else {
    const std::size_t places = static_cast<std::size_t>(-scale.exponent);
    // Pads so that a digit stands before the point: 4 with two places becomes 004, then 0.04.
    if (text.size() <= places) text.insert(0, places + 1 - text.size(), '0');
    text.insert(text.size() - places, ".");
    text.erase(text.find_last_not_of('0') + 1);  // 0.10 -> 0.1
    if (text.back() == '.') text.pop_back();
  }
  if (static_cast<int>(sign.size() + text.size()) > width) {
    text = std::to_string(std::abs(digits)) + "E" + std::to_string(scale.exponent);
  }
  return sign + text;
}

// Adding 180 before the division by 360 rounds to the nearest column: with 73 columns, 1 degree
// gives 324 / 360 = 0 and 2 degrees give 468 / 360 = 1.
int ColumnOfAngle(int angle, int cols) { return (2 * angle * (cols - 1) + 180) / 360; }

PanelLayout LayOutPanel(const RingCurve& curve, const std::array<GoverningPoint, 3>& points,
                        int rows, int cols) {
  PanelLayout layout;
  layout.rows = rows;
  layout.cols = cols;
  double lowest = 0, highest = 0;
  for (const RingSample& s : curve) {
    if (!std::isfinite(s.value)) continue;
    lowest = std::min(lowest, s.value);
    highest = std::max(highest, s.value);
  }
  layout.scale = ChoosePanelScale(lowest, highest, rows);
  layout.marks.assign(static_cast<std::size_t>(rows * cols), kNoMark);
  auto mark = [&](int row, int col) -> unsigned char& {
    return layout.marks[static_cast<std::size_t>(row * cols + col)];
  };

  // Computed points first, so that a dot never hides one.
  for (const bool computed : {true, false}) {
    for (int angle = 0; angle < kRingAngles; ++angle) {
      const RingSample& s = curve[static_cast<std::size_t>(angle)];
      if (s.computed != computed || !std::isfinite(s.value)) continue;
      const int half = HalfCellOf(s.value, layout.scale, rows);
      unsigned char& cell = mark(half / 2, ColumnOfAngle(angle, cols));
      if (computed) {
        // The bits add up, so two computed points in the halves of one cell make a full block.
        cell |= half % 2 == 0 ? kUpperHalf : kLowerHalf;
      } else if (!(cell & (kUpperHalf | kLowerHalf))) {
        cell = kDot;
      }
    }
  }

  std::vector<Span> placed;
  // Earlier points choose first; later labels have to make way for theirs.
  for (std::size_t i = 0; i < points.size(); ++i) {
    const GoverningPoint& p = points[i];
    const int row = HalfCellOf(p.value, layout.scale, rows) / 2;
    const int col = ColumnOfAngle(p.angle, cols);
    layout.pointRow[i] = row;
    layout.pointCol[i] = col;
    const std::string text = GoverningText(p, i == 1);
    const int width = static_cast<int>(text.size());
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    const int centred = std::clamp(col - width / 2, 0, std::max(cols - width, 0));
    const Span candidates[] = {{row, col + 2, width},     {row, col - 1 - width, width},
                               {row - 1, centred, width}, {row + 1, centred, width},
                               {row - 2, centred, width}, {row + 2, centred, width}};
    const Span* chosen = nullptr;
    for (const Span& c : candidates) {
      // Must come before CoversPoint, which reads the marks unchecked.
      if (c.row < 0 || c.row >= rows || c.col < 0 || c.col + c.width > cols) continue;
      if (!chosen) chosen = &c;  // the fallback: the first place inside the panel
      const bool free = !CoversPoint(layout, c) &&
                        std::none_of(placed.begin(), placed.end(),
                                     [&](const Span& other) { return Overlaps(c, other); });
      if (free) {
        chosen = &c;
        break;
      }
    }
    const Span at = chosen ? *chosen : Span{row, 0, width};  // wider than the panel: cut there
    placed.push_back(at);
    layout.labels[i] = {at.row, at.col, text};
  }
  return layout;
}

}  // namespace mulvorak
