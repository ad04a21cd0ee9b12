/*
 * Turns the report's pages into the bytes of the chosen form. RenderReport builds the pages once;
 * the printer and text forms join their lines, while the PDF form goes through ReportPdfPages.
 * That method sorts the printer pages into titled parts by the headings found in them, adds the
 * drawn pages, numbers everything for the contents and wraps each drawing with header and footer.
 * The drawings run only later, in PdfDocument::AddPage, so they hold copies of what they draw
 * from.
 */
#include "report/report_forms.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "data/blanks.hpp"
#include "data/load_cases.hpp"
#include "platform/cp437.hpp"
#include "report/cover_page.hpp"
#include "report/derivation_pages.hpp"
#include "report/fe_report.hpp"
#include "report/page_furniture.hpp"
#include "report/page_layout.hpp"
#include "report/ring_picture.hpp"
#include "report/summary_pdf_page.hpp"
#include "report/system_sketch.hpp"
#include "report/uplift_page.hpp"

namespace mulvorak {

namespace {

struct NamedFormat {
  std::string_view name;
  ReportFormat format;
};
constexpr NamedFormat kFormats[] = {
    {"cp437", ReportFormat::kCp437},
    {"text", ReportFormat::kText},
    {"pdf", ReportFormat::kPdf},
};
// The extensions must be in lower case, because EndsWithIgnoringCase folds the file name but not
// these.
constexpr NamedFormat kExtensions[] = {
    {".pdf", ReportFormat::kPdf},
    {".txt", ReportFormat::kText},
};

// Folds A to Z only, without the locale: "TANK1.PDF" ends with ".pdf", and bytes outside ASCII
// must match exactly. The size test comes first because remove_prefix must not cut more than the
// text holds.
bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  text.remove_prefix(text.size() - end.size());
  for (std::size_t i = 0; i < end.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a')
                                                    : text[i];
    if (c != end[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<ReportFormat> ReportFormatNamed(std::string_view name) {
  for (const NamedFormat& f : kFormats)
    if (f.name == name) return f.format;
  return std::nullopt;
}

std::optional<ReportFormat> ReportFormatOfFile(std::string_view fileName) {
  for (const NamedFormat& f : kExtensions)
    if (EndsWithIgnoringCase(fileName, f.name)) return f.format;
  return std::nullopt;
}

std::string Cp437Form(const ReportPages& pages) {
  std::string out;
  for (const ReportPage& page : pages) {
    for (const std::string& line : page) {
      out += line;
      out += "\r\n";
    }
    // Follows the last page as well, unlike the form feed in TextForm.
    out += "\f\r\n";
  }
  return out;
}

std::string TextForm(const ReportPages& pages) {
  std::string out;
  for (const ReportPage& page : pages) {
    // The first page is known by its address, so three pages get two form feeds and a page may
    // equal the first in content. Without pages the loop does not run and front() is not reached.
    if (&page != &pages.front()) out += '\f';
    for (const std::string& line : page) {
      out += Cp437ToUtf8(line);
      out += '\n';
    }
  }
  return out;
}

PdfInfo ReportPdfInfo(const ReportInput& input) {
  PdfInfo info;
  // The file name is code page 437 and is converted here; the texts of input.document are UTF-8
  // already and go in as they are.
  const std::string file = Cp437ToUtf8(input.dataFileName);
  info.title = "Mulvorak " + file;
  const std::string project = ProjectOf(input), position = PositionOf(input);
  if (!project.empty()) info.title += " - " + project;
  info.date = input.date;
  info.author = input.document.author;
  info.subject = kReportSubject;
  info.keywords = "Statische Berechnung; Windels; erdgedeckter Stahltank; " + file;
  if (!position.empty()) info.keywords += "; " + position;
  info.creator = "Mulvorak " + input.document.programVersion;
  return info;
}

PdfPage RingDiagramPage(const ReportInput& input, std::string_view caseCode,
                        const LoadCaseResult& result) {
  PdfPage page;
  // Blank lines fill rows 0 to 51, so the table starts at row 52 and has 64 - 52 = 12 rows left. A
  // longer table would make AddPage throw.
  page.lines.assign(kRingTableRow, std::string());
  for (const std::string& line : RingTableLines(result)) page.lines.push_back(line);
  // The box ends at the top of row 51, which keeps that row free between picture and table: 51
  // rows of 11.5 pt are 586.5 pt of height.
  const PictureBox box{kTextLeft, TextRowTop(0), kTextColumns * kTextColumnWidth,
                       TextRowTop(kRingTableRow - 1) - TextRowTop(0)};
  const std::string title = RingPictureTitle(input.dataFileName, input.projectText, caseCode);
  // Captured by value: the drawing runs after this method has returned, when references to its
  // locals would dangle.
  page.draw = [box, title, result](cairo_t* cr, double, double) {
    DrawRingPicture(cr, box, result, title);
  };
  return page;
}

PdfPage SketchPage(const ReportInput& input) {
  PdfPage page;
  const ContentBox c = PageContent();
  const PictureBox box{c.left, c.top, c.Width(), c.bottom - c.top};
  const std::string title = SketchTitle(input.dataFileName, input.projectText);
  // Copies only the two parts of the input that the sketch needs. The pointer passed on points
  // into the drawing's own copy of uplift, or is null when there is no uplift result.
  page.draw = [box, title, values = input.values, uplift = input.results.uplift](cairo_t* cr,
                                                                                 double, double) {
    DrawSystemSketch(cr, box, values, title, uplift ? &*uplift : nullptr);
  };
  return page;
}

std::vector<PdfPage> ReportPdfPages(const ReportInput& input, const ReportPages& pages) {
  // The parts after the cover, each with its title in the contents.
  struct Part {
    std::string title;
    std::vector<PdfPage> pages;
  };
  std::vector<Part> parts;
  // The summary, the printer's last page, is set as a table of its own right after the cover;
  // its model is the printer page's.
  parts.push_back({std::string(kSummaryTitle),
                   {SummaryPdfPage(SummariseVerdict(input.values, input.results, input.texts))}});
  parts.push_back({"Systemskizze", {SketchPage(input)}});
  Part listing{"Auflistung aller Eingabe-Daten", {}};
  Part results{"Ergebnisse mit Zwischenwerten, Schnittkräfte und Spannungen", {}};
  Part uplift{std::string(report::kUpliftTitle), {}};
  Part fe{std::string(kFePageTitle), {}};
  // Leaves out the last page, the printer's summary. Written as p + 1 because size() - 1 would
  // wrap round for an empty report.
  for (std::size_t p = 0; p + 1 < pages.size(); ++p) {
    const ReportPage& page = pages[p];
    // The comparison with the continuum stands last before the summary, over one page or more.
    if (!fe.pages.empty() ||
        std::find(page.begin(), page.end(),
                  std::string(report::kMargin) + std::string(kFePageTitle)) != page.end()) {
      PdfPage& pdfPage = fe.pages.emplace_back();
      for (const std::string& line : page) pdfPage.lines.push_back(Cp437ToUtf8(line));
      continue;
    }
    // Tested before the results, which would otherwise take this page, since they keep every page
    // left over after their first. Each uplift page must show the title itself.
    const bool upliftPage = std::any_of(page.begin(), page.end(), [](const std::string& line) {
      return line.find(report::kUpliftTitle) != std::string::npos;
    });
    if (upliftPage) {
      PdfPage& pdfPage = uplift.pages.emplace_back();
      for (const std::string& line : page) pdfPage.lines.push_back(Cp437ToUtf8(line));
      continue;
    }
    const bool resultsPage = std::any_of(page.begin(), page.end(), [](const std::string& line) {
      return line.find(report::kHeading4) != std::string::npos;
    });
    // The page with heading 4 opens the results, and later pages stay there even without it. If it
    // stands on the third page, pages 1 and 2 are the listing.
    Part& part = resultsPage || !results.pages.empty() ? results : listing;
    PdfPage& pdfPage = part.pages.emplace_back();
    for (const std::string& line : page) pdfPage.lines.push_back(Cp437ToUtf8(line));
  }
  parts.push_back(std::move(listing));
  // Parts without pages are dropped, or the contents would name them with the page number of the
  // next part.
  if (!results.pages.empty()) parts.push_back(std::move(results));
  if (!uplift.pages.empty()) parts.push_back(std::move(uplift));
  if (!fe.pages.empty()) parts.push_back(std::move(fe));
  const CalculationResults& r = input.results;
  const auto diagrams = [&](std::string_view code, const LoadCaseResult& result) {
    parts.push_back({"Ringschnittgrößen " + LoadCaseName(code) + " (" + std::string(code) + ")",
                     {RingDiagramPage(input, code, result)}});
  };
  for (const LoadCaseRow& row : kLoadCases) {
    if (const LoadCaseResult* c = r.operating.Get(row.id)) diagrams(row.code, *c);
  }
  parts.push_back({kDerivationTitle, DerivationPages(input)});

  // The cover is page 1; the contents name the first page of every part.
  std::vector<ContentsEntry> contents;
  // Counts on a cover of exactly one page. Summary is then 2, sketch 3, and a listing of two pages
  // starts at 4, which puts the part after it at 6.
  int next = 2;
  for (const Part& part : parts) {
    contents.push_back({part.title, next});
    next += static_cast<int>(part.pages.size());
  }
  std::vector<PdfPage> out = {CoverPage(input, contents)};
  for (Part& part : parts)
    for (PdfPage& page : part.pages) out.push_back(std::move(page));

  // Header and footer on every page, over what the page draws.
  const PageFurniture furniture = FurnitureOf(input);
  // The total is known only now that all pages are in place, so the footers cannot be set earlier.
  const int total = static_cast<int>(out.size());
  for (int i = 0; i < total; ++i) {
    PdfPage& page = out[static_cast<std::size_t>(i)];
    // The old drawing is moved into the new one before page.draw is assigned, so the wrapper calls
    // it and not itself.
    page.draw = [draw = std::move(page.draw), furniture, i, total](cairo_t* cr, double w,
                                                                   double h) {
      // Text pages have no drawing, and calling an empty std::function throws.
      if (draw) {
        // Save and restore keep the font, colour or clip a drawing sets from reaching the header
        // and footer.
        cairo_save(cr);
        draw(cr, w, h);
        cairo_restore(cr);
      }
      DrawPageFurniture(cr, furniture, i + 1, total);
    };
  }
  return out;
}

std::string RenderReport(const ReportInput& input, ReportFormat format) {
  const ReportPages pages = BuildReportPages(input);
  switch (format) {
    case ReportFormat::kCp437: return Cp437Form(pages);
    case ReportFormat::kText: return TextForm(pages);
    // Leaves the switch for the PDF code below; a PdfError from there passes to the caller.
    case ReportFormat::kPdf: break;
  }
  PdfDocument pdf(ReportPdfInfo(input));
  for (const PdfPage& page : ReportPdfPages(input, pages)) pdf.AddPage(page);
  return pdf.Finish();
}

}  // namespace mulvorak
