#include "report/report.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/data_file.hpp"
#include "platform/cp437.hpp"
#include "common/golden.hpp"
#include "report/report_fixtures.hpp"
#include "report/report_forms.hpp"

namespace mulvorak {
namespace {

using testing::FullTank;
using testing::PlainTank;
using testing::PrinterLines;
using testing::PrinterPages;
using testing::SettledTank;

int CountLinesWith(const std::vector<std::string>& lines, const std::string& cp437) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.find(cp437) != std::string::npos;
  }));
}

bool HasLine(const std::vector<std::string>& lines, const std::string& cp437) {
  return std::find(lines.begin(), lines.end(), cp437) != lines.end();
}

struct Fixture {
  const char* name;
  std::function<ReportInput()> make;
};
const Fixture kFixtures[] = {
    {"plain", PlainTank},
    {"settled", SettledTank},
    {"full", FullTank},
};

// The goldens were reviewed line by line against the layout rules of the report: page
// header, listing rows and their conditions, templates, the stress columns and the page
// breaks. Rewrite with MULVORAK_UPDATE_GOLDEN=1 and review the difference like code.
// NAME.prn holds the pages before the summary, which stay as they always were; the summary
// page, the last, has a golden of its own, NAME_summary.prn. Together they are the report.
TEST(ReportGolden, WholeReportsMatchTheirGoldenFiles) {
  for (const Fixture& f : kFixtures) {
    SCOPED_TRACE(f.name);
    ReportPages pages = BuildReportPages(f.make());
    ASSERT_GE(pages.size(), 3u);
    const ReportPages summary = {pages.back()};
    pages.pop_back();
    testing::ExpectMatchesGolden(Cp437Form(pages), "report", std::string(f.name) + ".prn",
                                 testing::GoldenText::kPrinterStream);
    testing::ExpectMatchesGolden(Cp437Form(summary), "report", std::string(f.name) + "_summary.prn",
                                 testing::GoldenText::kPrinterStream);
    EXPECT_EQ(BuildReport(f.make()), Cp437Form(pages) + Cp437Form(summary));
  }
}

TEST(ReportPages, NoPageHoldsMoreThanTheFullPage) {
  for (const Fixture& f : kFixtures) {
    SCOPED_TRACE(f.name);
    for (const auto& page : PrinterPages(BuildReport(f.make()))) EXPECT_LE(page.size(), 64u);
  }
}

// Lines per page, counted by hand from the layout rules: 13 header lines; the listing has
// 32 lines after W-1, +1 L-A, +6 W-2 opening and first rows, +2 traffic load, +2 slab,
// +3 safety factors, then the soil block (6, +1 typed lambda-Betr., +1 typed E-S, +3 ground
// water, +2 settlement). The results page starts with 18 lines, the intermediate results add
// 10 (+1 per conditional row, +3 settlement rows, +7 buckling block), the section forces 11
// (+1 per case beyond EZ and NB). The stress table needs 17 (+5 per further case) and starts
// a page of 15 lines when it does not fit; the comparison stresses need 9 (+2 for DB and WD
// each) and print 8 (+2 each).
TEST(ReportPages, BlocksMoveToANewPageExactlyWhenTheyDoNotFit) {
  struct Case {
    const char* what;
    std::function<ReportInput()> make;
    int pageLength;
    std::vector<std::size_t> linesPerPage;
    bool continuation;   // soil block on the continuation page 2
    int stressPage;      // 1-based page of the stress table
    int comparisonPage;  // 0: no comparison stresses
  };
  const Case cases[] = {
      // 47 listing lines; results 30 + 11 = 41, the stress table fits (41 <= 64 - 17).
      {"plain", PlainTank, 64, {47, 58}, false, 2, 0},
      // 41 + 17 = 58 exactly fills a page of 58: the stress table stays.
      {"plain, page of 58", PlainTank, 58, {47, 58}, false, 2, 0},
      // One line less and it moves to a results page of its own: 15 + 17.
      {"plain, page of 57", PlainTank, 57, {47, 41, 32}, false, 3, 0},
      // Listing 46 + 12; results 39 + 12 = 51 > 64 - 22: the stress table moves, the
      // comparison stresses follow it (37 + 10).
      {"settled", SettledTank, 64, {58, 51, 47}, false, 3, 3},
      // The fullest listing: 46 + 13 = 59; results 40 + 14 = 54; stress table 15 + 32 and
      // comparison 12 more.
      {"full", FullTank, 64, {59, 54, 59}, false, 3, 3},
      // Page of 59: the soil block exactly fills page 1 and stays; the comparison stresses
      // (47 > 59 - 13) move to page 4: 15 + 12.
      {"full, page of 59", FullTank, 59, {59, 54, 47, 27}, false, 3, 4},
      // Page of 58: the soil block moves to the continuation page (18 + 13).
      {"full, page of 58", FullTank, 58, {46, 31, 54, 47, 27}, true, 4, 5},
  };
  const std::string stressTitle = std::string(37, ' ') + "Spannungen";
  const std::string comparisonTitle = std::string(28, ' ') + "Vergleichsspannungen [N/mm\xFD]";
  const std::string continuationHead =
      "      Auflistung aller Eingabe-Daten                   Fortsetzung von Seite 1";
  const std::string soilTitle = std::string(30, ' ') + "Eingaben fuer Bodenwerte";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReportInput in = c.make();
    in.pageLength = c.pageLength;
    auto pages = PrinterPages(BuildReport(in));
    // The summary page ends every report, after the pages that this test counts.
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.back()[13], std::string(27, ' ') + "Zusammenfassung der Nachweise");
    pages.pop_back();
    // With ground water the page of the uplift stands before it.
    if (in.results.uplift) {
      EXPECT_EQ(pages.back()[13], std::string(26, ' ') + "Nachweis der Auftriebssicherheit");
      pages.pop_back();
    }
    std::vector<std::size_t> sizes;
    for (const auto& page : pages) sizes.push_back(page.size());
    EXPECT_EQ(sizes, c.linesPerPage);

    for (std::size_t p = 0; p < pages.size(); ++p) {
      // The page line of the header carries the page number.
      const std::string seite = "Seite " + std::to_string(p + 1);
      ASSERT_FALSE(pages[p].empty());
      EXPECT_EQ(pages[p][0].substr(pages[p][0].size() - seite.size()), seite) << "page " << p + 1;
      EXPECT_EQ(HasLine(pages[p], stressTitle), static_cast<int>(p) + 1 == c.stressPage)
          << "page " << p + 1;
      EXPECT_EQ(HasLine(pages[p], comparisonTitle), static_cast<int>(p) + 1 == c.comparisonPage)
          << "page " << p + 1;
    }
    ASSERT_GE(pages.size(), 2u);
    // The continuation page begins with its own head right after the page header.
    EXPECT_EQ(pages[1][13] == continuationHead, c.continuation);
    EXPECT_EQ(HasLine(pages[0], soilTitle), !c.continuation);
  }
}

// Lines of the input listing, written by hand from the templates (UTF-8 here).
TEST(ReportListing, EdgeCaseLines) {
  struct Case {
    const char* what;
    std::function<void(ReportInput&)> change;
    const char* line;
  };
  const Case cases[] = {
      {"E-I 210000 fills all ten positions", [](ReportInput&) {},
       "      210000.000  N/mm²  E-I          E-Modul Innen-/einwandiger Tank"},
      {"1 000 000 is written in full after %", [](ReportInput& in) { in.values.eI = 1000000; },
       "      %1000000.000  N/mm²  E-I          E-Modul Innen-/einwandiger Tank"},
      {"gamma-B-Erd 20 kN/m^3 (held as 20e-6 N/mm^3)", [](ReportInput&) {},
       "          20.000  kN/m^3 gamma-B-Erd  Spez. Gew. des Bodens der Erddeckung"},
      {"blank N-variabel", [](ReportInput&) {},
       "      Es wird eine nicht konstante Normalkraft angenommen"},
      {"N-variabel F", [](ReportInput& in) { in.values.nVariabel = 'F'; },
       "      Der Beiwert \"alpha\" wird am First berechnet"},
      {"N-variabel S", [](ReportInput& in) { in.values.nVariabel = 'S'; },
       "      Der Beiwert \"alpha\" wird an der Sohle berechnet"},
      {"N-variabel U", [](ReportInput& in) { in.values.nVariabel = 'U'; },
       "      Der Beiwert \"alpha\" wird an der Ulme berechnet"},
      {"no sand bed", [](ReportInput&) {},
       "      Die erstmalige Druckpruefung erfolgt nicht im Sandbett"},
      {"the data-file name unchanged", [](ReportInput&) {},
       "      Auflistung aller Eingabe-Daten             Eingabe-Datei :  TANK1.ZUB"},
      {"the page line", [](ReportInput&) {},
       "      05.03.2007      Programm-Name: Mulvorak - Stand: 12.10.2006      Seite 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReportInput in = PlainTank();
    c.change(in);
    EXPECT_TRUE(HasLine(PrinterLines(BuildReport(in)), Utf8ToCp437(c.line))) << c.line;
  }
  const auto full = PrinterLines(BuildReport(FullTank()));
  EXPECT_TRUE(HasLine(full, "      Die erstmalige Druckpruefung erfolgt im Sandbett (120\xF8)"));
}

// A file that already holds a byte the printer takes as a control code ("←" is ESC) prints
// it as '?': the report never sends the printer a control sequence.
TEST(ReportListing, ControlCodesOfAFileArePrintedAsQuestionMarks) {
  const ReportInput plain = PlainTank();
  LineArray lines;
  lines[1] = "\x1B[0m Tank \x15 1";
  lines[2] = "Pos\x7F";
  const ReportInput in =
      FileReportInput(plain.values, plain.results, lines, plain.dataFileName, plain.date);
  const std::string printed = BuildReport(in);
  EXPECT_NE(printed.find("?[0m Tank ? 1"), std::string::npos);
  EXPECT_NE(printed.find("Pos?"), std::string::npos);
  const auto controls = std::count_if(printed.begin(), printed.end(), [](char c) {
    return IsCp437Control(static_cast<unsigned char>(c)) && c != '\r' && c != '\n' && c != '\f';
  });
  EXPECT_EQ(controls, 0);
}

// Lines of the result tables, written by hand from the templates.
TEST(ReportResults, EdgeCaseLines) {
  struct Case {
    const char* what;
    std::function<ReportInput()> make;
    const char* line;
  };
  const Case cases[] = {
      // max-M-L 1.0308351e10 Nmm / 10^6 fills the "#####.###" picture.
      {"F-Setz 1: equation 21", SettledTank,
       "      10308.350   Nmm    max-M-L / 10^6     21  Biegemoment in Laengsrichtung"},
      {"F-Setz 1.2: equation 24",
       [] {
         ReportInput in = SettledTank();
         in.values.fSetz = 1.2f;
         return in;
       },
       "      10308.350   Nmm    max-M-L / 10^6     24  Biegemoment in Laengsrichtung"},
      {"membrane comparison at Sohle: 58/61", SettledTank,
       "         12.5   Sohle  max-Sigma-v-m-nB  58/61  Normalbetrieb Membran"},
      // 40.25 rounds half away from zero.
      {"membrane-plus-bending comparison at First: 62", SettledTank,
       "         40.3   First  max-Sigma-v-mb-nB   62   Normalbetrieb Membran+Biegung"},
      {"membrane comparison at First: 59/60", SettledTank,
       "         15.0   First  max-Sigma-v-m-wD  59/60  Wiederkehr. Druckpr. Membran"},
      {"membrane-plus-bending comparison at Sohle: 63", SettledTank,
       "         35.8   Sohle  max-Sigma-v-mb-wD   63   Wied. Druckpr. Membran+Biegung"},
      // 10 * 0.0335 N/mm^2; the free integer position takes the zero.
      {"a test vacuum lists p-a-P in bar", FullTank,
       "        0.3350    bar    p-a-P              65  Pruef-Aussendr. fuer Endboeden"},
      {"a derived lambda-Betr. among the intermediate results", PlainTank,
       "         0.500           lambda-Betrieb     40  Erddruckbeiwert Betriebszust."},
      // alpha-axial = 525 / 180.25.
      {"alpha-axial", SettledTank,
       "         2.913           S-x-d/S-xS-R-d    (14) Ausnutzunsgrad Axialdruck"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(HasLine(PrinterLines(BuildReport(c.make())), Utf8ToCp437(c.line))) << c.line;
  }
}

// Conditional rows: how many lines carry a text, by fixture.
TEST(ReportResults, ConditionalRowsFollowTheInputs) {
  struct Case {
    std::function<ReportInput()> make;
    const char* fixture;
    const char* text;
    int count;
  };
  const Case cases[] = {
      // Section-force row and stress-table label of the first pressure test: sand bed only.
      {PlainTank, "plain", "erstmal. Druckpr.", 0},
      {FullTank, "full", "erstmal. Druckpr.", 2},
      // Pressure-less operation only with p-B != 0 (its deflection row, its two table rows).
      {SettledTank, "settled", "drucklos. Betrieb ", 0},
      {SettledTank, "settled", "w-F-dB", 0},
      {FullTank, "full", "drucklos. Betrieb ", 2},
      {FullTank, "full", "w-F-dB", 1},
      // Recurring test rows with any p-P != 0, p-a-P only for a vacuum.
      {PlainTank, "plain", "wiederk. Druckpr.", 0},
      {SettledTank, "settled", "wiederk. Druckpr.", 2},
      {SettledTank, "settled", "p-a-P", 0},
      {FullTank, "full", "p-a-P", 1},
      // A typed lambda-Betr. / E-S is listed with the inputs, a derived one as a result.
      {PlainTank, "plain", "lambda-Betr. ", 0},
      {PlainTank, "plain", "lambda-Betrieb", 1},
      {SettledTank, "settled", "lambda-Betr. ", 1},
      {SettledTank, "settled", "lambda-Betrieb", 0},
      {PlainTank, "plain", "E-S   ", 1},
      {FullTank, "full", "E-S   ", 1},
      // Traffic load, slab and ground water rows of the listing.
      {PlainTank, "plain", "psi", 0},
      {PlainTank, "plain", "gamma-Beton", 0},
      {PlainTank, "plain", "-Gw", 0},
      {SettledTank, "settled", "-Gw", 3},
      // Without settlement no settlement rows, buckling block or comparison stresses.
      {PlainTank, "plain", "/ 10^", 0},
      {SettledTank, "settled", "/ 10^", 3},
      {PlainTank, "plain", "Beulsicherheitsnachweis", 0},
      {PlainTank, "plain", "max-Sigma-v", 0},
      {SettledTank, "settled", "max-Sigma-v", 4},
      {FullTank, "full", "max-Sigma-v", 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountLinesWith(PrinterLines(BuildReport(c.make())), c.text), c.count)
        << c.fixture << ": " << c.text;
  }
}

// The five stress-table lines of normal operation in the plain tank, by hand with
// A-Tank = W-Tank = 6: N-F -21.6, M-F 30; N-S -45, M-S -42; zugeh-N-U -18, M-U 33.6.
// S-m = N / 6: -3.6, -7.5, -3.0; S-m+b = (N + M) / 6: 1.4, -14.5, 2.6;
// S-m-b = (N - M) / 6: -8.6, -0.5, -8.6; zul-S 156.7 and 235.0 (operation).
TEST(ReportStresses, NormalOperationRowsStandInTheirColumns) {
  const std::string b8(8, ' '), b17(17, ' '), m = "      ";
  const std::vector<std::string> expected = {
      m + "normaler Betrieb   S-m+b" + b8 + "     1.4" + b8 + "   -14.5" + b8 + "     2.6",
      m + b17 + "  S-m  " + "    -3.6" + b8 + "    -7.5" + b8 + "    -3.0",
      m + b17 + "  S-m-b" + b8 + "    -8.6" + b8 + "    -0.5" + b8 + "    -8.6",
      m + "     (Gln. 42/43)  zul-S" + "   156.7   235.0   156.7   235.0   156.7   235.0",
      m + std::string(72, '-'),
  };
  const auto lines = PrinterLines(BuildReport(PlainTank()));
  const auto at = std::find(lines.begin(), lines.end(), expected[0]);
  ASSERT_NE(at, lines.end());
  ASSERT_GE(lines.end() - at, 5);
  EXPECT_EQ(std::vector<std::string>(at, at + 5), expected);
}

TEST(ReportErrors, MissingResultsAreRefused) {
  const std::function<void(ReportInput&)> missing[] = {
      [](ReportInput& in) { in.values.pB = 0.05f; },      // no pressure-less operation stored
      [](ReportInput& in) { in.values.jnSandbett = 1; },  // no first pressure test stored
      [](ReportInput& in) { in.values.fMax = 10; },       // no max-M-L stored
  };
  for (const auto& change : missing) {
    ReportInput in = PlainTank();
    change(in);
    EXPECT_THROW(BuildReport(in), std::logic_error);
  }
}

}  // namespace
}  // namespace mulvorak
