#include "report/derivation_pages.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "report/derivation.hpp"
#include "report/page_furniture.hpp"

namespace mulvorak {

namespace {

constexpr double kTitleSize = 14, kHeadingSize = 11, kTextSize = 8.5;
constexpr double kRow = 12.5;         // the pitch of the derivation's rows
constexpr double kEquationRoom = 48;  // at the right for "Gl. 7-27"
constexpr double kIndent = 24;        // of a continued line

enum class Kind { kTitle, kIntro, kHeading, kNote, kLine };
struct Row {
  Kind kind;
  std::string text;
  std::string equation;  // "Gl. 51" on the first row of a line
  double indent = 0;
};
using Page = std::vector<Row>;

double Height(Kind kind) {
  switch (kind) {
    case Kind::kTitle: return 26;
    case Kind::kHeading: return 22;
    default: return kRow;
  }
}

void Font(cairo_t* cr, Kind kind) {
  switch (kind) {
    case Kind::kTitle: SetSansFont(cr, kTitleSize, true); break;
    case Kind::kHeading: SetSansFont(cr, kHeadingSize, true); break;
    default: SetSansFont(cr, kTextSize); break;
  }
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

// The rows of one derivation line: on one row when it fits, else the formula on the first and
// "= numbers = result" below it, the numbers and the result on rows of their own when even
// that is too wide.
void LineRows(cairo_t* cr, const DerivationLine& line, double width, std::vector<Row>& rows) {
  const std::string equation = line.equation.empty() ? "" : "Gl. " + line.equation;
  const std::string whole = DerivationText(line);
  if (TextWidth(cr, whole) <= width) {
    rows.push_back({Kind::kLine, whole, equation});
    return;
  }
  rows.push_back({Kind::kLine, line.label + " = " + line.formula, equation});
  const std::string result = "= " + line.result + (line.unit.empty() ? "" : " " + line.unit);
  if (line.numbers.empty()) {
    rows.push_back({Kind::kLine, result, "", kIndent});
    return;
  }
  const std::string rest = "= " + line.numbers + " " + result;
  if (TextWidth(cr, rest) <= width - kIndent) {
    rows.push_back({Kind::kLine, rest, "", kIndent});
  } else {
    rows.push_back({Kind::kLine, "= " + line.numbers, "", kIndent});
    rows.push_back({Kind::kLine, result, "", kIndent});
  }
}

// The sections as rows on pages; a section heading never stands alone at the foot of a page,
// a line's rows stay together.
std::vector<Page> Paginate(const std::vector<DerivationSection>& sections) {
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr));
  std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
  cairo_t* cr = context.get();
  const ContentBox box = PageContent();
  const double width = box.Width() - kEquationRoom;

  std::vector<Page> pages(1);
  double y = box.top;
  const auto place = [&](const std::vector<Row>& block, double extra) {
    double need = extra;
    for (const Row& row : block) need += Height(row.kind);
    if (y + need > box.bottom && !pages.back().empty()) {
      pages.emplace_back();
      y = box.top;
    }
    for (const Row& row : block) {
      pages.back().push_back(row);
      y += Height(row.kind);
    }
  };
  SetSansFont(cr, kTextSize);
  place({{Kind::kTitle, kDerivationTitle, ""},
         {Kind::kIntro,
          "Jede Zeile nennt Bezeichnung, Formel, eingesetzte Werte und Ergebnis, rechts die "
          "Gleichung der Bildschirme.",
          ""},
         {Kind::kIntro,
          "Eingesetzt sind die Werte der Rechnung, gerundet auf die gezeigten Stellen; Einheiten "
          "N, mm.",
          ""}},
        0);
  for (const DerivationSection& section : sections) {
    std::vector<Row> head = {{Kind::kHeading, section.title, ""}};
    for (const std::string& note : section.notes) head.push_back({Kind::kNote, note, ""});
    std::vector<Row> first;
    if (!section.lines.empty()) LineRows(cr, section.lines.front(), width, first);
    head.insert(head.end(), first.begin(), first.end());
    place(head, 0);
    for (std::size_t i = 1; i < section.lines.size(); ++i) {
      std::vector<Row> rows;
      LineRows(cr, section.lines[i], width, rows);
      place(rows, 0);
    }
  }
  return pages;
}

void DrawRows(cairo_t* cr, const Page& page) {
  const ContentBox box = PageContent();
  cairo_set_source_rgb(cr, 0, 0, 0);
  double y = box.top;
  for (const Row& row : page) {
    const double h = Height(row.kind);
    const double baseline = y + h - (row.kind == Kind::kHeading ? 6 : 3.5);
    Font(cr, row.kind);
    const double width = box.Width() - (row.kind == Kind::kLine ? kEquationRoom : 0) - row.indent;
    ShowText(cr, box.left + row.indent, baseline, row.text, Align::kLeft, width);
    if (!row.equation.empty()) ShowText(cr, box.right, baseline, row.equation, Align::kRight);
    if (row.kind == Kind::kHeading) {
      cairo_set_line_width(cr, 0.4);
      cairo_move_to(cr, box.left, baseline + 2.5);
      cairo_line_to(cr, box.right, baseline + 2.5);
      cairo_stroke(cr);
    }
    y += h;
  }
}

}  // namespace

std::vector<PdfPage> DerivationPages(const ReportInput& input) {
  std::vector<PdfPage> out;
  for (Page& page : Paginate(BuildDerivation(input))) {
    PdfPage& p = out.emplace_back();
    p.draw = [rows = std::move(page)](cairo_t* cr, double, double) { DrawRows(cr, rows); };
  }
  return out;
}

}  // namespace mulvorak
