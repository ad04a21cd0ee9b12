// What every page of the PDF report shares: the running header (project, position, input
// file) and the footer (report date, program version, "Seite x von y") inside the 10 mm
// margin, the box the pages set in DejaVu Sans draw into, and the small text tools those
// pages use.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "report/report.hpp"

namespace mulvorak {

struct PageFurniture {
  std::string header;  // "Projekt · Position", UTF-8
  std::string file;    // the input file's name
  std::string footer;  // "05.03.2007 · Mulvorak 1.0.0"
};
PageFurniture FurnitureOf(const ReportInput& input);

// "Seite 3 von 12".
std::string PageNumberText(int page, int pages);

// Draws header and footer of page `page` (from 1) of `pages`.
void DrawPageFurniture(cairo_t* cr, const PageFurniture& furniture, int page, int pages);

// Where the pages set in DejaVu Sans draw: between header and footer, 20 mm from the sides.
struct ContentBox {
  double left, top, right, bottom;
  double Width() const { return right - left; }
};
ContentBox PageContent();

enum class Align { kLeft, kCentre, kRight };
// A text with its baseline at y, placed by its left end, centre or right end; shortened with
// "…" to `width` when given (> 0). Returns the advance drawn.
double ShowText(cairo_t* cr, double x, double y, const std::string& utf8,
                Align align = Align::kLeft, double width = 0);
// The advance of a text in the current font.
double TextWidth(cairo_t* cr, const std::string& utf8);
// The words of a text in rows of the current font, the first `first` wide and the further
// ones `further`: broken at blanks, a word wider than its row between its characters (UTF-8
// sequences kept whole). Nothing is left off.
std::vector<std::string> FillRows(cairo_t* cr, const std::string& text, double first,
                                  double further);

// The texts of the report input in UTF-8 without framing blanks.
std::string ProjectOf(const ReportInput& input);
std::string PositionOf(const ReportInput& input);

}  // namespace mulvorak
