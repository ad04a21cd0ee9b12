/*
 * Draws the summary model as a PDF page with cairo: title, verdict, table of ratios, then the
 * notes on scope. Draw keeps one running height y, which each block moves down for the next, so
 * the blocks must be drawn in this order. The table is laid out in two passes: its texts are first
 * collected and measured to set the column widths, then drawn from the same collection.
 * SummaryPdfPage wraps this in a callback, so nothing is drawn until the page's draw function is
 * called.
 */
#include "report/summary_pdf_page.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/blanks.hpp"
#include "data/number_format.hpp"
#include "platform/cp437.hpp"
#include "report/page_furniture.hpp"

namespace mulvorak {

namespace {

struct Column {
  const char* head;
  Align align;
};
// The order here is also the order of the texts in each entry of `cells`, and kExplanation is an
// index into it; move a column in all three places together.
constexpr Column kColumns[] = {
    {"Nachweis", Align::kLeft}, {"Gl.", Align::kLeft},      {"Erläuterung", Align::kLeft},
    {"Fall", Align::kLeft},     {"Ort", Align::kLeft},      {"Ausnutzung", Align::kRight},
    {"Grenze", Align::kRight},  {"Ergebnis", Align::kLeft},
};
constexpr std::size_t kColumnCount = std::size(kColumns);
constexpr std::size_t kExplanation = 2;  // the column that gives way when the page is narrow
constexpr double kTableFontSize = 8, kPadding = 7;
constexpr double kRowHeight = 16;

// The blanks that pad a number to its picture are removed, since they would widen the measured
// column and shift the right-aligned figures.
std::string Picture(std::string_view picture, float value) {
  return std::string(WithoutFramingBlanks(FormatPicture(picture, value)));
}

void Draw(cairo_t* cr, const VerdictSummary& s) {
  const ContentBox box = PageContent();
  cairo_set_source_rgb(cr, 0, 0, 0);
  double y = box.top + 20;
  SetSansFont(cr, 16, true);
  ShowText(cr, box.left, y, std::string(kSummaryTitle), Align::kLeft, box.Width());
  y += 40;

  // The verdict in large type: its words before the colon, the governing ratio below, each
  // wrapped onto further rows where it is wider than the page (a very large ratio), never cut.
  const std::string verdict = Cp437ToUtf8(s.verdict);
  const std::size_t colon = verdict.find(": ");
  const bool passes = s.judgement.passes;
  // Rows are filled in the current font, so the font must be set before the call. y ends on the
  // last row's baseline: three rows at pitch 28 move it by 56, a single row not at all.
  const auto wrapped = [&](const std::string& text, double pitch) {
    const std::vector<std::string> rows = FillRows(cr, text, box.Width(), box.Width());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (i > 0) y += pitch;
      ShowText(cr, box.left, y, rows[i]);
    }
  };
  cairo_set_source_rgb(cr, passes ? 0.0 : 0.70, passes ? 0.40 : 0.0, 0.0);
  SetSansFont(cr, 24, true);
  wrapped(verdict.substr(0, colon), 28);
  cairo_set_source_rgb(cr, 0, 0, 0);
  // Without a colon the substr above has already taken the whole verdict, and there is no second
  // part.
  if (colon != std::string::npos) {
    y += 22;
    SetSansFont(cr, 12);
    wrapped(verdict.substr(colon + 2), 15);
  }
  y += 36;

  // The table: a head, a row per ratio, the governing row shaded and bold. Each column as
  // wide as its widest text; the explanations give way if the page is too narrow.
  std::vector<std::array<std::string, kColumnCount>> cells;
  for (const SummaryRow& row : s.rows)
    cells.push_back({std::string(row.label), std::string(row.equation),
                     Cp437ToUtf8(row.explanation),
                     row.caseCode.empty() ? "\u2013" : std::string(row.caseCode),
                     std::string(RowLocation(row)), Picture(kRatioPicture, row.ratio),
                     Picture("##.###", row.limit), Cp437ToUtf8(PassText(row.passes))});
  // Measured in bold, the font of the head and the governing row, so that the columns are set for
  // the heavier type.
  double widths[kColumnCount] = {};
  SetSansFont(cr, kTableFontSize, true);
  for (std::size_t c = 0; c < kColumnCount; ++c) {
    widths[c] = TextWidth(cr, kColumns[c].head);
    for (const auto& row : cells) widths[c] = std::max(widths[c], TextWidth(cr, row[c]));
    widths[c] += kPadding;
  }
  double total = 0;
  for (const double w : widths) total += w;
  // The explanation also takes up spare room: with columns of 560 in a box of 500 an explanation
  // of 200 shrinks to 140, with columns of 450 it grows to 250.
  widths[kExplanation] = std::max(40.0, widths[kExplanation] + box.Width() - total);
  double x[kColumnCount + 1];
  x[0] = box.left;
  for (std::size_t c = 0; c < kColumnCount; ++c) x[c + 1] = x[c] + widths[c];
  // A column's text starts at its left edge, or ends its padding before its right edge.
  const auto cell = [&](std::size_t c, double baseline, const std::string& text) {
    const bool left = kColumns[c].align == Align::kLeft;
    ShowText(cr, left ? x[c] : x[c + 1] - kPadding, baseline, text, kColumns[c].align,
             widths[c] - kPadding);
  };
  for (std::size_t c = 0; c < kColumnCount; ++c) cell(c, y, kColumns[c].head);
  cairo_set_line_width(cr, 0.8);
  cairo_move_to(cr, box.left, y + 5);
  cairo_line_to(cr, box.right, y + 5);
  cairo_stroke(cr);
  y += 5;
  // From here y is the top edge of a row, not a baseline. The shading is filled first so that the
  // texts lie over it.
  for (const SummaryRow& row : s.rows) {
    if (row.governing) {
      cairo_set_source_rgb(cr, 0.90, 0.90, 0.90);
      cairo_rectangle(cr, box.left, y, box.Width(), kRowHeight);
      cairo_fill(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
    }
    const double baseline = y + kRowHeight - 4.5;
    SetSansFont(cr, kTableFontSize, row.governing);
    // The row's position in s.rows picks its texts, so the loop must run over references, not
    // copies.
    const auto& texts = cells[static_cast<std::size_t>(&row - s.rows.data())];
    for (std::size_t c = 0; c < kColumnCount; ++c) cell(c, baseline, texts[c]);
    y += kRowHeight;
    cairo_set_line_width(cr, 0.3);
    cairo_move_to(cr, box.left, y);
    cairo_line_to(cr, box.right, y);
    cairo_stroke(cr);
  }
  SetSansFont(cr, 8);
  y += 12;
  // At most one row governs, as SummariseVerdict marks it; without one the line stays empty but
  // keeps its space.
  for (const SummaryRow& row : s.rows)
    if (row.governing)
      ShowText(cr, box.left, y,
               "Grau hinterlegt: der maßgebende Nachweis, " + std::string(row.label) +
                   (row.caseCode.empty() ? "" : ", " + std::string(row.caseCode)) +
                   (row.located ? ", " + std::string(LocationText(row.location)) : "") + ".",
               Align::kLeft, box.Width());
  y += 24;
  SetSansFont(cr, 10);
  ShowText(cr, box.left, y, Cp437ToUtf8(s.covers), Align::kLeft, box.Width());
  y += 15;
  ShowText(cr, box.left, y, Cp437ToUtf8(s.excludes), Align::kLeft, box.Width());
  for (const std::string& note : s.notes) {
    y += 15;
    ShowText(cr, box.left, y, Cp437ToUtf8("Hinweis: " + note), Align::kLeft, box.Width());
  }
}

}  // namespace

PdfPage SummaryPdfPage(const VerdictSummary& summary) {
  PdfPage page;
  // The summary is captured by value, so the callback stays valid after the caller's object is
  // gone. The two sizes passed in are ignored, as Draw takes its box from PageContent.
  page.draw = [summary](cairo_t* cr, double, double) { Draw(cr, summary); };
  return page;
}

}  // namespace mulvorak
