/*
 * Prepares and draws the header and footer of a PDF page and holds the text tools for measuring,
 * placing and filling rows. FurnitureOf turns the report input into UTF-8 strings, which
 * DrawPageFurniture places with ShowText. Widths are measured in the font currently set on the
 * cairo context, so the font has to be set before text is measured, broken into rows or drawn.
 */
#include "report/page_furniture.hpp"

#include <cstddef>
#include <string>
#include <vector>

#include "data/blanks.hpp"
#include "platform/cp437.hpp"
#include "report/pdf_document.hpp"

namespace mulvorak {

namespace {

constexpr double kFurnitureFontSize = 7.5;
constexpr double kSide = 72 / 25.4 * 20;  // 20 mm, the left edge of the text grid
// Header baseline and its rule; footer rule and baseline (points from the top).
constexpr double kHeaderBaseline = kPageMargin + 8;
constexpr double kHeaderRule = kHeaderBaseline + 4;
constexpr double kFooterBaseline = kA4Height - kPageMargin - 3;
constexpr double kFooterRule = kFooterBaseline - 10;

}  // namespace

std::string ProjectOf(const ReportInput& input) {
  return Cp437ToUtf8(WithoutFramingBlanks(input.projectText));
}
std::string PositionOf(const ReportInput& input) {
  return Cp437ToUtf8(WithoutFramingBlanks(input.positionText));
}

PageFurniture FurnitureOf(const ReportInput& input) {
  PageFurniture f;
  f.header = ProjectOf(input);
  const std::string position = PositionOf(input);
  // The dot stands only between two texts: with a blank project the header is the position alone.
  if (!position.empty()) f.header += (f.header.empty() ? "" : " \u00b7 ") + position;
  f.file = Cp437ToUtf8(input.dataFileName);
  f.footer = input.date + " \u00b7 Mulvorak " + input.document.programVersion;
  return f;
}

std::string PageNumberText(int page, int pages) {
  return "Seite " + std::to_string(page) + " von " + std::to_string(pages);
}

double TextWidth(cairo_t* cr, const std::string& utf8) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, utf8.c_str(), &e);
  return e.x_advance;
}

double ShowText(cairo_t* cr, double x, double y, const std::string& utf8, Align align,
                double width) {
  // A width of 0 or less means no limit, so a caller that computes the room left over has to keep
  // it positive.
  const std::string text = width > 0 ? FittedText(cr, utf8, width) : utf8;
  const double advance = TextWidth(cr, text);
  const double left = align == Align::kLeft     ? x
                      : align == Align::kCentre ? x - advance / 2
                                                : x - advance;
  cairo_move_to(cr, left, y);
  cairo_show_text(cr, text.c_str());
  return advance;
}

std::vector<std::string> FillRows(cairo_t* cr, const std::string& text, double first,
                                  double further) {
  std::vector<std::string> rows(1);
  // Reads the row count at each call, so the limit changes from first to further as soon as a
  // second row is pushed.
  const auto fits = [&](const std::string& t) {
    return TextWidth(cr, t) <= (rows.size() == 1 ? first : further);
  };
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    at = end + 1;
    const std::string joined = rows.back().empty() ? word : rows.back() + " " + word;
    if (fits(joined) || rows.back().empty()) {
      rows.back() = joined;
    } else {
      rows.push_back(word);
    }
    // A word alone too wide: broken at the last character that still fits.
    while (!fits(rows.back())) {
      std::string& row = rows.back();
      std::size_t cut = row.size();
      do {
        // Steps back over continuation bytes to the start of a character: for "abü" (61 62 C3 BC)
        // cut goes from 4 past BC to 2, and "ab" is tried next.
        do --cut;
        while (cut > 1 && (static_cast<unsigned char>(row[cut]) & 0xC0) == 0x80);
      } while (cut > 1 && !fits(row.substr(0, cut)));
      if (cut <= 1) break;  // one character wider than the row: drawn as it is
      // Copied out before rows grows: push_back may move the strings, after which the reference
      // row is no longer valid.
      const std::string rest = row.substr(cut);
      row.erase(cut);
      rows.push_back(rest);
    }
  }
  return rows;
}

ContentBox PageContent() { return {kSide, kHeaderRule + 14, kA4Width - kSide, kFooterRule - 10}; }

void DrawPageFurniture(cairo_t* cr, const PageFurniture& f, int page, int pages) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  SetSansFont(cr, kFurnitureFontSize);
  const double left = kSide, right = kA4Width - kSide;
  // The file name goes first, limited to half the line, because its drawn width decides the room
  // for the header; 12 points stay free between them.
  const double fileWidth =
      ShowText(cr, right, kHeaderBaseline, f.file, Align::kRight, (right - left) / 2);
  ShowText(cr, left, kHeaderBaseline, f.header, Align::kLeft, right - left - fileWidth - 12);
  // The page number has no limit and is never shortened; the footer text gives way to it.
  const std::string number = PageNumberText(page, pages);
  const double numberWidth = ShowText(cr, right, kFooterBaseline, number, Align::kRight);
  ShowText(cr, left, kFooterBaseline, f.footer, Align::kLeft, right - left - numberWidth - 12);
  cairo_set_line_width(cr, 0.4);
  for (const double y : {kHeaderRule, kFooterRule}) {
    cairo_move_to(cr, left, y);
    cairo_line_to(cr, right, y);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace mulvorak
