// The PDF form read back with the poppler tools: every report line is real text in its
// columns (pdftotext -layout gives the text form back), the pages are A4 and as many as the
// report's, the font is embedded, the document info holds title and report date, and the
// bytes do not depend on when they were made. A picture of the example tank's first report
// page (page 4, after the cover, the summary and the sketch), checked by eye, lies beside
// these tests: reference/example_page1.png, made by `mulvorak --print EXAMPLE -o ex.pdf --date
// 05.03.2007` and `pdftoppm -png -gray -r 100 -f 4 -l 4 -singlefile ex.pdf` (the tests compare
// text, not pixels).
#include "report/pdf_document.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "common/example_tank.hpp"
#include "data/data_file.hpp"
#include "report/pdf_tools.hpp"
#include "report/report_fixtures.hpp"
#include "report/report_forms.hpp"
#include "study/input_chain.hpp"

namespace mulvorak {
namespace {

using testing::Attribute;
using testing::Info;
using testing::Normalised;
using testing::Pages;
using testing::PdfFile;
using testing::Words;

// The report of a stored tank that computes (`what` names it in the failure).
ReportInput ComputedReport(const LineArray& lines, const char* what) {
  const InputChainResult run = RunInputChain(lines);
  if (!run.results()) throw std::logic_error(std::string(what) + " must compute");
  ReportInput input;
  input.values = run.values;
  input.results = *run.results();
  input.projectText = lines[1];
  input.positionText = lines[2];
  input.dataFileName = "TANK1.ZUB";
  input.date = "05.03.2007";
  return input;
}

// The example tank with every case, computed: the report of real numbers.
ReportInput ComputedExampleTank() {
  return ComputedReport(testing::ExampleTankLines(), "the example tank");
}

// A stored tank whose allowable stresses overflow every column: report lines of up to 274
// characters with the overflow mark.
ReportInput OverflowingTank() {
  std::ifstream file(std::string(MULVORAK_TESTS_DIR) +
                         "/../fuzz/corpus/fuzz_chain/regression_unit_weight_1e39.zub",
                     std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  LineArray lines;
  ReadDataFile(bytes, lines);
  return ComputedReport(lines, "the overflowing tank");
}

TEST(ReportPdf, TextComesBackLineForLineOnA4PagesWithAnEmbeddedFont) {
  struct Tank {
    std::function<ReportInput()> input;
    const char* title;
  };
  const Tank tanks[] = {
      {testing::PlainTank, "Mulvorak TANK1.ZUB - Tanklager Nord, Erweiterung 2007"},
      {testing::SettledTank, "Mulvorak TANK1.ZUB - Tanklager Nord, Erweiterung 2007"},
      {testing::FullTank, "Mulvorak TANK1.ZUB - Tanklager Nord, Erweiterung 2007"},
      {ComputedExampleTank, "Mulvorak TANK1.ZUB - Tanklager S\u00fcd"},
      {OverflowingTank, "Mulvorak TANK1.ZUB"},
  };
  for (const Tank& tank : tanks) {
    SCOPED_TRACE(tank.title);
    const ReportInput input = tank.input();
    const std::size_t pageCount = BuildReportPages(input).size();
    const PdfFile pdf(RenderReport(input, ReportFormat::kPdf));

    // The cover, the summary set as a table and the sketch, the report's pages but its last
    // (the summary), a page of ring diagrams for each operating load case, then the
    // derivation. Each report page comes back line for line between the running header and
    // the footer.
    const std::size_t diagramPages = 1 + input.results.operating[LoadCase::DB].has_value() +
                                     input.results.operating[LoadCase::WD].has_value();
    Pages text = Normalised(RenderReport(input, ReportFormat::kText), '\f');
    Pages pdfText = Normalised(pdf.Tool("pdftotext", "-layout"), '\f');
    ASSERT_EQ(text.size(), pageCount);
    ASSERT_GT(pdfText.size(), 2 + pageCount + diagramPages);
    ASSERT_FALSE(text.back().empty());
    EXPECT_EQ(text.back()[13].find("Zusammenfassung der Nachweise"), 27u);
    text.pop_back();
    const std::string summary = [&] {
      std::string all;
      for (const std::string& line : pdfText[1]) all += line + "\n";
      return all;
    }();
    EXPECT_NE(summary.find("Zusammenfassung der Nachweise"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Nachweis"), std::string::npos) << summary;
    Pages reportPages(pdfText.begin() + 3, pdfText.begin() + 3 + static_cast<long>(text.size()));
    for (auto& page : reportPages) {
      ASSERT_GE(page.size(), 2u);
      EXPECT_NE(page.front().find("TANK1.ZUB"), std::string::npos) << page.front();
      EXPECT_NE(page.back().find(" von " + std::to_string(pdfText.size())), std::string::npos)
          << page.back();
      page.erase(page.begin());
      page.pop_back();
      while (!page.empty() && page.front().empty()) page.erase(page.begin());
      while (!page.empty() && page.back().empty()) page.pop_back();
    }
    EXPECT_EQ(reportPages, text);

    const std::string info = pdf.Tool("pdfinfo", "-isodates");
    EXPECT_EQ(Info(info, "Pages"), std::to_string(pdfText.size()));
    EXPECT_EQ(Info(info, "Page size"), "595.276 x 841.89 pts (A4)");
    EXPECT_EQ(Info(info, "Page rot"), "0");
    EXPECT_EQ(Info(info, "Title"), tank.title);
    EXPECT_EQ(Info(info, "Author"), "(none)");  // no "Aufgestellt" name given
    EXPECT_EQ(Info(info, "CreationDate"), "2007-03-05T00:00:00Z");
    EXPECT_EQ(Info(info, "ModDate"), "(none)");

    // Below the two heading lines one row per font: name, type (one or two words), encoding,
    // then emb, sub, uni, object number and generation.
    const std::string fonts = pdf.Tool("pdffonts");
    std::istringstream rows(fonts);
    std::string row;
    std::getline(rows, row);
    std::getline(rows, row);
    int fontCount = 0;
    while (std::getline(rows, row)) {
      const std::vector<std::string> words = Words(row);
      ASSERT_GE(words.size(), 7u) << fonts;
      ++fontCount;
      EXPECT_NE(words[0].find("+DejaVuSans"), std::string::npos) << fonts;
      EXPECT_EQ(words[words.size() - 5], "yes") << "not embedded:\n" << fonts;
    }
    EXPECT_GE(fontCount, 1) << fonts;
  }
}

// The creation date is the report's, never the clock's: the same report gives the same bytes,
// another date other bytes.
TEST(ReportPdf, BytesDependOnTheReportOnly) {
  ReportInput input = testing::SettledTank();
  const std::string first = RenderReport(input, ReportFormat::kPdf);
  EXPECT_EQ(first.substr(0, 5), "%PDF-");
  EXPECT_EQ(RenderReport(input, ReportFormat::kPdf), first);
  EXPECT_NE(first.find("/CreationDate (20070305000000)"), std::string::npos);
  input.date = "31.12.2010";
  const std::string later = RenderReport(input, ReportFormat::kPdf);
  EXPECT_NE(later.find("/CreationDate (20101231000000)"), std::string::npos);
}

// A full grid (64 lines of 80 characters, from the first column to the last) stays inside the
// page with at least 10 mm to every edge, and comes back unchanged.
TEST(PdfDocument, AFullTextPageFitsWithMargins) {
  std::vector<std::string> lines;
  for (int row = 0; row < kTextRows; ++row) {
    std::string line = std::to_string(row + 1) + (row % 2 ? " Ä" : " W");
    line += std::string(static_cast<std::size_t>(kTextColumns) - line.size() + 1, 'W');
    line.replace(line.size() - 2, 2, "Z");  // "Ä" takes two bytes for one column
    lines.push_back(line);
  }
  PdfDocument document({"Raster", "01.01.2000", "", "", "", ""});
  document.AddPage({lines, {}});
  const PdfFile pdf(document.Finish());
  EXPECT_EQ(Normalised(pdf.Tool("pdftotext", "-layout"), '\f'), Pages{lines});

  constexpr double kMm10 = 72 / 25.4 * 10;
  const std::string boxes = pdf.Tool("pdftotext", "-bbox");
  int words = 0;
  for (std::size_t at = boxes.find("<word "); at != std::string::npos;
       at = boxes.find("<word ", at + 1)) {
    const std::string word = boxes.substr(at, boxes.find('>', at) - at);
    ++words;
    EXPECT_GE(Attribute(word, "xMin"), kMm10) << word;
    EXPECT_GE(Attribute(word, "yMin"), kMm10) << word;
    EXPECT_LE(Attribute(word, "xMax"), kA4Width - kMm10) << word;
    EXPECT_LE(Attribute(word, "yMax"), kA4Height - kMm10) << word;
  }
  EXPECT_GE(words, kTextRows);

  PdfDocument tooMuch({"", "01.01.2000", "", "", "", ""});
  EXPECT_THROW(tooMuch.AddPage({std::vector<std::string>(kTextRows + 1, "x"), {}}),
               std::logic_error);
  EXPECT_THROW(PdfDocument({"", "2000-01-01", "", "", "", ""}), std::logic_error);
}

// A number too wide for its column makes a report line longer than the grid (the overflow
// mark and every digit): its page is set condensed, every character comes back and stays inside
// the margins; the next page is set at the usual size again.
TEST(PdfDocument, APageWithALineWiderThanTheGridIsSetCondensedAndLosesNothing) {
  std::string wide = "      %1000000000000000000000000000000000000000.000  kN/m^3";
  while (wide.size() < 3 * kTextColumns) wide += " %-1234567890123456789.00";
  const std::vector<std::string> page = {"Seite 1", "", wide, "Ende"};
  const std::vector<std::string> normal = {"Seite 2 WWWW"};
  PdfDocument document({"Breit", "01.01.2000", "", "", "", ""});
  document.AddPage({page, {}});
  document.AddPage({normal, {}});
  const PdfFile pdf(document.Finish());
  EXPECT_EQ(Normalised(pdf.Tool("pdftotext", "-layout"), '\f'), (Pages{page, normal}));

  constexpr double kMm10 = 72 / 25.4 * 10;
  const std::string boxes = pdf.Tool("pdftotext", "-bbox");
  for (std::size_t at = boxes.find("<word "); at != std::string::npos;
       at = boxes.find("<word ", at + 1)) {
    const std::string word = boxes.substr(at, boxes.find('>', at) - at);
    EXPECT_GE(Attribute(word, "xMin"), kMm10) << word;
    EXPECT_LE(Attribute(word, "xMax"), kA4Width - kMm10) << word;
  }
  // The line of the second page (one word for the tools): its columns of the usual grid.
  const std::size_t w = boxes.rfind("<word ");
  const std::string last = boxes.substr(w, boxes.find('>', w) - w);
  EXPECT_NEAR(Attribute(last, "xMax") - Attribute(last, "xMin"),
              static_cast<double>(normal[0].size()) * kTextColumnWidth, 0.5)
      << last;
}

// A grey picture of one page as pdftoppm -gray renders it (a binary PGM).
class GreyPage {
 public:
  GreyPage(const PdfFile& pdf, int page) {
    const std::string p = std::to_string(page);
    const std::string pgm =
        pdf.Tool("pdftoppm", "-gray -r " + std::to_string(kDpi) + " -f " + p + " -l " + p);
    std::istringstream in(pgm);
    std::string magic;
    int maxValue = 0;
    in >> magic >> width_ >> height_ >> maxValue;
    in.get();
    EXPECT_EQ(magic, "P5");
    EXPECT_EQ(maxValue, 255);
    pixels_.assign(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(pixels_.size(), static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  }
  // The grey (0 black, 255 white) at a point of the page, in points from its top left corner.
  int At(double x, double y) const {
    const auto column = static_cast<std::size_t>(x / 72 * kDpi);
    const auto row = static_cast<std::size_t>(y / 72 * kDpi);
    const std::size_t at = row * static_cast<std::size_t>(width_) + column;
    return at < pixels_.size() ? static_cast<unsigned char>(pixels_[at]) : -1;
  }

 private:
  static constexpr int kDpi = 36;
  int width_ = 0, height_ = 0;
  std::string pixels_;
};

// A page carries lines and a drawing over them: the lines stay text on the grid, the drawing
// lies where it drew, its labels are set in the embedded face of the text, and what it sets
// (here the colour white) ends with its page. Such pages follow the report's pages.
TEST(PdfDocument, APageCarriesLinesAndADrawing) {
  const ReportInput input = testing::PlainTank();
  const ReportPages report = BuildReportPages(input);
  PdfDocument document(ReportPdfInfo(input));
  const std::vector<PdfPage> pages = ReportPdfPages(input, report);
  for (const PdfPage& page : pages) document.AddPage(page);
  double width = 0, height = 0;
  constexpr double kGridWidth = kTextColumns * kTextColumnWidth;
  document.AddPage({{"Seite 3", "Ring"}, [&](cairo_t* cr, double w, double h) {
                      width = w;
                      height = h;
                      cairo_rectangle(cr, kTextLeft, TextRowTop(4), kGridWidth,
                                      16 * kTextLinePitch);
                      cairo_fill(cr);
                      SetMonospaceFont(cr, 8);
                      cairo_move_to(cr, kTextLeft, TextRowTop(30));
                      cairo_show_text(cr, "Biegemoment");
                      cairo_set_source_rgb(cr, 1, 1, 1);
                    }});
  document.AddPage({{std::string(kTextColumns, 'M')}, {}});
  const PdfFile pdf(document.Finish());
  EXPECT_EQ(width, kA4Width);
  EXPECT_EQ(height, kA4Height);

  const std::size_t drawn = pages.size();  // the index of the drawn page
  EXPECT_EQ(Info(pdf.Tool("pdfinfo"), "Pages"), std::to_string(drawn + 2));
  const Pages text = Normalised(pdf.Tool("pdftotext", "-layout"), '\f');
  ASSERT_EQ(text.size(), drawn + 2);
  ASSERT_GE(text[drawn].size(), 3u);
  EXPECT_EQ(text[drawn][0], "Seite 3");
  EXPECT_EQ(text[drawn][1], "Ring");
  EXPECT_EQ(Words(text[drawn].back()), std::vector<std::string>{"Biegemoment"});

  const GreyPage picture(pdf, static_cast<int>(drawn) + 1);
  EXPECT_EQ(picture.At(kA4Width / 2, TextRowTop(12)), 0);    // inside the filled box
  EXPECT_EQ(picture.At(kA4Width / 2, TextRowTop(24)), 255);  // below it
  EXPECT_EQ(picture.At(kA4Width / 2, TextRowTop(2)), 255);   // above it
  // The line of M on the next page is dark: black again, not the drawing's white.
  const GreyPage next(pdf, static_cast<int>(drawn) + 2);
  int darkest = 255;
  for (double x = kTextLeft; x < kTextLeft + kGridWidth; x += 2)
    for (double y = TextRowTop(0); y < TextRowTop(1); y += 1)
      darkest = std::min(darkest, next.At(x, y));
  EXPECT_LT(darkest, 128);

  const std::string fonts = pdf.Tool("pdffonts");
  EXPECT_EQ(fonts.find("DejaVuSansMono"), fonts.rfind("DejaVuSansMono")) << "one face:\n" << fonts;
  EXPECT_THROW(document.AddPage({{}, [](cairo_t*, double, double) {}}), std::logic_error);
}

}  // namespace
}  // namespace mulvorak
