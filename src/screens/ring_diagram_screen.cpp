/*
 * Draws the moment and normal force of one load case as two character panels. BeginResultScreen
 * clears the screen and sets the result colours, then DrawPanel fills one panel for each entry of
 * kPanels. LayOutPanel decides the scale, the cell marks and the label places; DrawPanel only
 * turns them into code page 437 characters at screen positions. The result colours stay current
 * between the steps, so a step that changes them sets them back.
 */
#include "screens/ring_diagram_screen.hpp"

#include <cstddef>
#include <string>

#include "platform/cp437.hpp"
#include "screens/ring_panel.hpp"
#include "screens/screen_rows.hpp"
#include "toolkit/colours.hpp"

namespace mulvorak {
namespace {

constexpr int kPanelRows = 8;
constexpr int kScaleWidth = 6;  // the scale's numbers, right-aligned in columns 1-6
constexpr int kAxisColumn = 7;
constexpr int kPlotColumn = 8;    // the crown; 2.5 degrees per column
constexpr int kPlotColumns = 73;  // to the bottom in column 80
constexpr int kAngleRow = 25;

struct Panel {
  RingQuantity quantity;
  int titleRow;  // the panel's rows follow it
  const char* title;
};
// A panel takes its title row and the kPanelRows rows below it: 7 with 8 to 15, and 16 with 17 to
// 24. Row 25 is then free for the angles, so these rows, kPanelRows and kAngleRow change together.
constexpr Panel kPanels[] = {{RingQuantity::M, 7, "M (Nmm/mm)"}, {RingQuantity::N, 16, "N (N/mm)"}};

// Code page 437: the half blocks of the computed points, the dot of the stretches between.
char MarkGlyph(unsigned char mark, bool zeroRow) {
  switch (mark) {
    case kUpperHalf: return '\xDF';               // ▀
    case kLowerHalf: return '\xDC';               // ▄
    case kUpperHalf | kLowerHalf: return '\xDB';  // █
    case kDot: return '\xFA';                     // ·
    default: return zeroRow ? '\xC4' : ' ';       // ─ the zero line
  }
}

void DrawPanel(Screen& screen, const Panel& panel, const LoadCaseResult& r) {
  const PanelLayout layout = LayOutPanel(SampleRing(r.ring, panel.quantity),
                                         GoverningPoints(r, panel.quantity), kPanelRows,
                                         kPlotColumns);
  screen.Write(panel.titleRow, 1, panel.title);
  for (int row = 0; row < kPanelRows; ++row) {
    const int screenRow = panel.titleRow + 1 + row;
    // Negative below the zero line; the remainder test still works there, as -2 % 2 is 0 and -1 %
    // 2 is -1.
    const int aboveZero = layout.scale.zeroRow - row;
    const bool zeroRow = aboveZero == 0, labelled = aboveZero % 2 == 0;
    if (labelled) {
      const std::string value = ScaleText(layout.scale, aboveZero, kScaleWidth);
      screen.Write(screenRow, kAxisColumn - static_cast<int>(value.size()), value);
    }
    // │ along the axis, ┤ at a labelled row, ┼ where the zero line leaves it
    screen.Write(screenRow, kAxisColumn, zeroRow ? "\xC5" : labelled ? "\xB4" : "\xB3");
    std::string cells(kPlotColumns, ' ');
    for (int col = 0; col < kPlotColumns; ++col)
      cells[static_cast<std::size_t>(col)] = MarkGlyph(layout.At(row, col), zeroRow);
    screen.Write(screenRow, kPlotColumn, cells);
  }
  // The labels go last, because the rows of cells are written at full width and would wipe them
  // out.
  SetColours(screen, kResultEmphasis);
  for (const PanelLabel& label : layout.labels) {
    screen.Write(panel.titleRow + 1 + label.row, kPlotColumn + label.col, label.text);
  }
  SetColours(screen, kResultColours);
}

}  // namespace

void DrawRingDiagramScreen(Screen& screen, TextTable& texts, std::string_view fileName,
                           const LoadCaseHeading& heading, const LoadCaseResult& r) {
  BeginResultScreen(screen, texts, heading.title, 33, 19, fileName, ResultTable::kNone);
  WriteHintRow(screen, kRingDiagramHint);
  screen.Write(6, 34, Utf8ToCp437("Ringschnittgrößen"));
  screen.Write(6, heading.column, Utf8ToCp437(heading.subtitle));

  // Clear ran under kClearColours; these blanks give the panel area the result colours.
  for (int row = kPanels[0].titleRow; row <= kAngleRow; ++row) {
    screen.Write(row, 1, std::string(Screen::kCols, ' '));
  }
  for (const Panel& panel : kPanels) DrawPanel(screen, panel, r);
  // Angles under the crown, the springline and the bottom.
  const std::string bottom = Utf8ToCp437("Sohle 180°");
  screen.Write(kAngleRow, kPlotColumn, Utf8ToCp437("0° First"));
  screen.Write(kAngleRow, kPlotColumn + ColumnOfAngle(90, kPlotColumns), Utf8ToCp437("90° Ulme"));
  // Measured after the conversion, when a character is one byte: 10 characters start at column 71
  // and end at 80.
  screen.Write(kAngleRow, Screen::kCols + 1 - static_cast<int>(bottom.size()), bottom);
}

}  // namespace mulvorak
