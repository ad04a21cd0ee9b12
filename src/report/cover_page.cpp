/*
 * Lays out the cover as a single PDF page. CoverPage returns a page whose draw function holds the
 * report input and the contents list; when it is called with a cairo context, Draw works down the
 * page with a running baseline y. The signature block is measured from the bottom edge instead and
 * does not depend on y.
 */
#include "report/cover_page.hpp"

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/cp437.hpp"
#include "report/page_furniture.hpp"
#include "study/input_chain.hpp"

namespace mulvorak {

namespace {

constexpr double kLabelColumn = 150;  // from the left of the content box

// A row "label   value" of the cover's fact table; returns the next baseline.
double Fact(cairo_t* cr, const ContentBox& box, double y, const std::string& label,
            const std::string& value) {
  SetSansFont(cr, 10, true);
  // The label gets a width of 142, which keeps 8 free before the value column.
  ShowText(cr, box.left, y, label, Align::kLeft, kLabelColumn - 8);
  SetSansFont(cr, 10);
  ShowText(cr, box.left + kLabelColumn, y, value, Align::kLeft, box.Width() - kLabelColumn);
  return y + 15;
}

// Sets no colour of its own: the line takes the context's current source, which Draw sets to black
// at its start.
void Rule(cairo_t* cr, double x0, double x1, double y, double width = 0.5) {
  cairo_set_line_width(cr, width);
  cairo_move_to(cr, x0, y);
  cairo_line_to(cr, x1, y);
  cairo_stroke(cr);
}

void Draw(cairo_t* cr, const ReportInput& in, const std::vector<ContentsEntry>& contents) {
  const ContentBox box = PageContent();
  const ReportDocument& doc = in.document;
  cairo_set_source_rgb(cr, 0, 0, 0);
  double y = box.top + 40;
  SetSansFont(cr, 26, true);
  ShowText(cr, box.left, y, "Statische Berechnung", Align::kLeft, box.Width());
  y += 26;
  SetSansFont(cr, 12);
  ShowText(cr, box.left, y, "Tragsicherheits- und Stabilitätsnachweise für einen erdgedeckten",
           Align::kLeft, box.Width());
  y += 16;
  ShowText(cr, box.left, y, "zylindrischen Stahltank nach dem Verfahren von Windels", Align::kLeft,
           box.Width());
  y += 10;
  Rule(cr, box.left, box.right, y, 1.0);
  y += 24;

  y = Fact(cr, box, y, "Projekt", ProjectOf(in));
  y = Fact(cr, box, y, "Position", PositionOf(in));
  y += 8;
  // The file name is held in code page 437, while the texts drawn here are UTF-8.
  y = Fact(cr, box, y, "Eingabe-Datei", Cp437ToUtf8(in.dataFileName));
  y = Fact(cr, box, y, "Letzte Änderung", doc.fileChanged.empty() ? "–" : doc.fileChanged);
  // A digest wins over the file note, and the dash stands when both are empty. The words "erste 16
  // Stellen" are fixed text, so they must change together with kCoverDigestDigits.
  const std::string digest =
      doc.fileDigest.empty() ? (doc.fileNote.empty() ? "–" : doc.fileNote)
                             : doc.fileDigest.substr(0, kCoverDigestDigits) + " (erste 16 Stellen)";
  y = Fact(cr, box, y, "SHA-256", digest);
  y += 8;
  y = Fact(cr, box, y, "Programm", "Mulvorak " + doc.programVersion + " (" + kProgramDate + ")");
  y = Fact(cr, box, y, "Berichtsdatum", in.date);
  if (!doc.verification.empty()) {
    SetSansFont(cr, 10);
    ShowText(cr, box.left, y, doc.verification, Align::kLeft, box.Width());
    y += 15;
  }
  if (in.values.originalCurvature) {
    // The note in two lines, at its colon: it is wider than the cover.
    const std::string_view note = kOriginalCurvatureNote;
    // The note must contain ": ". The first line keeps the colon (colon + 1), the second starts
    // behind the blank (colon + 2).
    const std::size_t colon = note.find(": ");
    SetSansFont(cr, 10, true);
    ShowText(cr, box.left, y, std::string(note.substr(0, colon + 1)), Align::kLeft, box.Width());
    y += 13;
    ShowText(cr, box.left, y, std::string(note.substr(colon + 2)), Align::kLeft, box.Width());
    y += 15;
  }
  y += 20;

  SetSansFont(cr, 12, true);
  ShowText(cr, box.left, y, "Inhalt");
  y += 6;
  Rule(cr, box.left, box.right, y);
  y += 16;
  for (const ContentsEntry& entry : contents) {
    SetSansFont(cr, 10);
    const std::string page = std::to_string(entry.page);
    // The page number is drawn first because its width decides how much room the title has left.
    const double pageWidth = ShowText(cr, box.right, y, page, Align::kRight);
    ShowText(cr, box.left, y, entry.title, Align::kLeft, box.Width() - pageWidth - 20);
    y += 14;
  }

  // The fields to sign, at the foot of the page: three columns, each a heading, the name, a
  // date and a signature line.
  const double top = box.bottom - 120;
  // Three columns share the width less two gaps: a width of 500 gives (500 - 28) / 3 = 157.3 for a
  // column.
  const double gap = 14, column = (box.Width() - 2 * gap) / 3;
  const std::string heads[3] = {"Aufgestellt", "Geprüft", "Index"};
  const std::string names[3] = {doc.author, doc.checker, doc.revision};
  // The report date appears beside the author only when an author is named; the other two date
  // fields stay blank.
  const std::string dates[3] = {doc.author.empty() ? "" : in.date, "", ""};
  for (int i = 0; i < 3; ++i) {
    const double x = box.left + i * (column + gap);
    SetSansFont(cr, 10, true);
    ShowText(cr, x, top, heads[i]);
    Rule(cr, x, x + column, top + 5);
    SetSansFont(cr, 8);
    const char* labels[3] = {i == 2 ? "Index" : "Name", "Datum",
                             i == 2 ? "Änderung" : "Unterschrift"};
    for (int row = 0; row < 3; ++row) {
      // The lines lie at top + 32, + 64 and + 96, the last one 24 above the bottom of the box.
      // Labels hang 9 below their line and values stand 4 above it.
      const double line = top + 32 + row * 32;
      ShowText(cr, x, line + 9, labels[row]);
      Rule(cr, x, x + column, line, 0.4);
      const std::string value = row == 0 ? names[i] : row == 1 ? dates[i] : "";
      if (!value.empty()) {
        SetSansFont(cr, 10);
        ShowText(cr, x + 2, line - 4, value, Align::kLeft, column - 4);
        // Back to the small font, which the next row's label needs.
        SetSansFont(cr, 8);
      }
    }
  }
}

}  // namespace

PdfPage CoverPage(const ReportInput& input, const std::vector<ContentsEntry>& contents) {
  PdfPage page;
  // Both arguments are captured by value, so the page can be drawn after the caller's objects are
  // gone.
  page.draw = [input, contents](cairo_t* cr, double, double) { Draw(cr, input, contents); };
  return page;
}

}  // namespace mulvorak
