#include "report/derivation_pages.hpp"

#include <algorithm>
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

}  // namespace

std::vector<DerivationRow> LayOutDerivationLine(const DerivationLine& line, double width) {
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr));
  std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
  cairo_t* cr = context.get();
  SetSansFont(cr, kTextSize);
  std::vector<DerivationRow> rows;
  const std::string whole = DerivationText(line);
  if (TextWidth(cr, whole) <= width) {
    rows.push_back({whole, 0});
    return rows;
  }
  // "label = formula = numbers = result unit": each "= …" part on the row it fits, a
  // continued row starting under the first "="; a part too wide for a row of its own goes on
  // under its first word.
  const std::string head = line.label + " ";
  // Where the first "=" stands; a label wider than a third of the row leaves its
  // continued rows nearer the left edge.
  const double under = std::min(TextWidth(cr, head), width / 3);
  const double inPart = under + TextWidth(cr, "= ");
  std::vector<std::string> parts = {"= " + line.formula};
  if (!line.numbers.empty()) parts.push_back("= " + line.numbers);
  parts.push_back("= " + line.result + (line.unit.empty() ? "" : " " + line.unit));
  std::string row = head;  // the open row
  double indent = 0;
  const auto fits = [&](const std::string& text, double at) {
    return TextWidth(cr, text) <= width - at;
  };
  for (const std::string& part : parts) {
    const std::string gap = row.empty() || row == head ? "" : " ";
    if (fits(row + gap + part, indent)) {
      row += gap + part;
      continue;
    }
    if (row != head) {  // the part goes on a row of its own, under the first "="
      if (!row.empty()) rows.push_back({row, indent});
      row.clear();
      indent = under;
    }
    if (fits(row + part, indent)) {
      row += part;
      continue;
    }
    // Too wide for a row of its own: filled word by word, its further rows under its text.
    const std::vector<std::string> filled =
        FillRows(cr, part, width - indent - TextWidth(cr, row), width - inPart);
    rows.push_back({row + filled.front(), indent});
    for (std::size_t i = 1; i + 1 < filled.size(); ++i) rows.push_back({filled[i], inPart});
    if (filled.size() > 1) {
      row = filled.back();
      indent = inPart;
    } else {
      row = rows.back().text;
      rows.pop_back();
    }
  }
  if (!row.empty()) rows.push_back({row, indent});
  return rows;
}

double DerivationLineWidth() { return PageContent().Width() - kEquationRoom; }

namespace {

// The rows of one derivation line, the equation number beside the first.
void LineRows(const DerivationLine& line, std::vector<Row>& rows) {
  const std::string equation = line.equation.empty() ? "" : "Gl. " + line.equation;
  bool first = true;
  for (const DerivationRow& r : LayOutDerivationLine(line, DerivationLineWidth())) {
    rows.push_back({Kind::kLine, r.text, first ? equation : "", r.indent});
    first = false;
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
    for (const std::string& note : section.notes)
      for (const std::string& row : FillRows(cr, note, box.Width(), box.Width()))
        head.push_back({Kind::kNote, row, ""});
    std::vector<Row> first;
    if (!section.lines.empty()) LineRows(section.lines.front(), first);
    head.insert(head.end(), first.begin(), first.end());
    place(head, 0);
    for (std::size_t i = 1; i < section.lines.size(); ++i) {
      std::vector<Row> rows;
      LineRows(section.lines[i], rows);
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
    // A line's rows fit by their layout and are never cut; titles, notes and headings are.
    const double width = row.kind == Kind::kLine ? 0 : box.Width();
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
