// The PDF report as the document a checking engineer signs, read back with the poppler tools:
// the cover's fields and contents, the running header and "Seite x von y" on every page, every
// word inside the 10 mm margin, the document info, and the derivation's results equal to the
// --json values at their printed digits. Pictures of each new page type, checked by eye, lie
// in reference/ (pdf_cover.png page 1, pdf_summary.png page 2, pdf_sketch.png page 3,
// pdf_derivation.png page 10),
// made from the full tank reference/VOLL.ZUB by `mulvorak --print VOLL -o voll.pdf --date
// 05.03.2007 --author "Dipl.-Ing. A. Müller" --revision A` and `pdftoppm -png -r 60 -f N -l N
// -singlefile voll.pdf`; the tests compare text and numbers, not pixels.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/example_tank.hpp"
#include "common/json_of_lines.hpp"
#include "data/digest.hpp"
#include "report/cover_page.hpp"
#include "report/derivation.hpp"
#include "report/derivation_pages.hpp"
#include "report/page_furniture.hpp"
#include "report/pdf_tools.hpp"
#include "report/report_forms.hpp"
#include "report/summary_page.hpp"
#include "platform/cp437.hpp"
#include "study/input_chain.hpp"

namespace mulvorak {
namespace {

using testing::Info;
using testing::Normalised;
using testing::Pages;
using testing::PdfFile;

// The example tank with everything a report can hold: all five load cases, the settlement
// and buckling check, and beyond the example ground water between springline and crown
// (h-Gw 1800 mm), a traffic load (p-Ver 0.01 N/mm²) and a concrete slab (d-Beton 200 mm), on
// a wall of 12 mm so that the ring solution converges.
LineArray FullTankLines() {
  std::ifstream file(std::string(MULVORAK_TESTS_DIR) + "/report/reference/VOLL.ZUB",
                     std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  LineArray lines;
  if (ReadDataFile(bytes, lines) == 0) throw std::logic_error("reference/VOLL.ZUB is missing");
  return lines;
}

struct Tank {
  const char* what;
  LineArray lines;
};
std::vector<Tank> Tanks() {
  LineArray waterAboveCrown = FullTankLines();
  SetInputField(waterAboveCrown, "h-Gw", "3500");
  return {{"plain example tank", testing::PlainExampleTankLines()},
          {"example tank", testing::ExampleTankLines()},
          {"full tank", FullTankLines()},
          {"ground water above the crown", waterAboveCrown}};
}

ReportInput ReportOf(const LineArray& lines) {
  const InputChainResult run = RunInputChain(lines);
  if (!run.results()) throw std::logic_error("the tank must compute");
  ReportInput input;
  input.values = run.values;
  input.results = *run.results();
  input.projectText = lines[1];
  input.positionText = lines[2];
  input.dataFileName = "TANK1.ZUB";
  input.date = "05.03.2007";
  input.document.programVersion = MULVORAK_VERSION;
  input.document.fileChanged = "01.03.2007 14:05";
  input.document.fileDigest = Sha256Hex(WriteDataFile(lines));
  return input;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(VerificationDocument, EveryPageHasItsHeaderAndItsPageNumberAndStaysInsideTheMargins) {
  constexpr double kMm10 = 72 / 25.4 * 10;
  for (const Tank& tank : Tanks()) {
    SCOPED_TRACE(tank.what);
    const PdfFile pdf(RenderReport(ReportOf(tank.lines), ReportFormat::kPdf));
    const Pages pages = Normalised(pdf.Tool("pdftotext", "-layout"), '\f');
    ASSERT_GE(pages.size(), 6u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
      SCOPED_TRACE(i + 1);
      ASSERT_GE(pages[i].size(), 2u);
      // The header: project, position and file; the footer: date, version and the page.
      const std::string& header = pages[i].front();
      EXPECT_EQ(header.rfind("Tanklager S\u00fcd \u00b7 Pos. 1 T1", 0), 0u) << header;
      EXPECT_EQ(header.substr(header.size() - 9), "TANK1.ZUB") << header;
      const std::string footer = std::regex_replace(pages[i].back(), std::regex(" {2,}"), "|");
      EXPECT_EQ(footer, "05.03.2007 \u00b7 Mulvorak " MULVORAK_VERSION "|Seite " +
                            std::to_string(i + 1) + " von " + std::to_string(pages.size()));
    }
    const auto boxes = testing::WordBoxes(pdf.Tool("pdftotext", "-bbox"));
    ASSERT_EQ(boxes.size(), pages.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_GT(boxes[i].size(), 20u) << "page " << i + 1;
      for (const testing::WordBox& w : boxes[i]) {
        EXPECT_GE(w.xMin, kMm10) << "page " << i + 1 << ": " << w.element;
        EXPECT_GE(w.yMin, kMm10) << "page " << i + 1 << ": " << w.element;
        EXPECT_LE(w.xMax, kA4Width - kMm10) << "page " << i + 1 << ": " << w.element;
        EXPECT_LE(w.yMax, kA4Height - kMm10) << "page " << i + 1 << ": " << w.element;
      }
    }
  }
}

// Nothing is drawn inside the 10 mm margin either, lines and fills included: every page of
// the full tank, rendered in grey, is white there.
TEST(VerificationDocument, NothingIsDrawnInTheMargin) {
  const PdfFile pdf(RenderReport(ReportOf(FullTankLines()), ReportFormat::kPdf));
  const int pages = std::stoi(Info(pdf.Tool("pdfinfo"), "Pages"));
  constexpr int kDpi = 72;                              // a pixel a point
  const int margin = static_cast<int>(72 / 25.4 * 10);  // whole pixels inside 10 mm
  for (int p = 1; p <= pages; ++p) {
    const std::string n = std::to_string(p);
    std::istringstream in(pdf.Tool("pdftoppm",
                                   "-gray -r " + std::to_string(kDpi) + " -f " + n + " -l " + n));
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    in.get();
    const std::string pixels((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    int drawn = 0, inked = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const bool dark =
            static_cast<unsigned char>(pixels[static_cast<std::size_t>(y * width + x)]) < 250;
        inked += dark;
        if (dark && (x < margin || y < margin || x >= width - margin || y >= height - margin))
          ++drawn;
      }
    EXPECT_EQ(drawn, 0) << "page " << p << ": pixels in the margin";
    EXPECT_GT(inked, 1000) << "page " << p << " is blank";
  }
}

// The summary follows the cover, set as a table: a row per computed ratio with its values
// and judgement as the summary's model has them, the governing row named, and the verdict
// in large type.
TEST(VerificationDocument, SummaryIsATableWithTheVerdictInLargeType) {
  for (const Tank& tank : Tanks()) {
    SCOPED_TRACE(tank.what);
    const ReportInput input = ReportOf(tank.lines);
    const VerdictSummary summary = SummariseVerdict(input.values, input.results, input.texts);
    const PdfFile pdf(RenderReport(input, ReportFormat::kPdf));
    const Pages pages = Normalised(pdf.Tool("pdftotext", "-layout"), '\f');
    const std::vector<std::string>& page = pages.at(1);
    ASSERT_GE(page.size(), summary.rows.size() + 4);
    EXPECT_EQ(page[std::min<std::size_t>(page.size() - 1, 4)].find_first_not_of(' '),
              page[std::min<std::size_t>(page.size() - 1, 4)]
                  .find("Zusammenfassung der Nachweise"));
    const std::string text = Joined(page);
    const std::string verdict = Cp437ToUtf8(summary.verdict);
    EXPECT_NE(text.find(verdict.substr(0, verdict.find(": "))), std::string::npos) << text;
    for (const SummaryRow& row : summary.rows) {
      std::smatch m;
      const std::regex line(
          "(^|\n)" + std::string(row.label) + " +" +
          std::regex_replace(std::string(row.equation), std::regex("[()]"), "\\$&") + " +.* +" +
          (row.caseCode.empty() ? std::string("\u2013") : std::string(row.caseCode)) + " +" +
          std::string(RowLocation(row)) +
          " +([0-9.]+) +1\\.000 +(erf\u00fcllt|nicht erf\u00fcllt)\n");
      ASSERT_TRUE(std::regex_search(text, m, line)) << row.label << "\n" << text;
      EXPECT_EQ(m[2].str(), FixedText(row.ratio, 3)) << row.label;
      EXPECT_EQ(m[3].str(), row.passes ? "erf\u00fcllt" : "nicht erf\u00fcllt") << row.label;
      if (row.governing) {
        EXPECT_NE(text.find("der ma\u00dfgebende Nachweis, " + std::string(row.label)),
                  std::string::npos);
      }
    }
    // The verdict's words are the largest on the page.
    double verdictHeight = 0, rowHeight = 0;
    const auto boxes = testing::WordBoxes(pdf.Tool("pdftotext", "-bbox"));
    for (const testing::WordBox& w : boxes.at(1)) {
      const double h = w.yMax - w.yMin;
      if (w.text == "erf\u00fcllt") {
        verdictHeight = std::max(verdictHeight, h);
        rowHeight = rowHeight == 0 ? h : std::min(rowHeight, h);
      }
    }
    EXPECT_GT(verdictHeight, 2.5 * rowHeight);
  }
}

// The cover names what was verified, from which file and with what, and who signs; its
// contents point to the pages where each part starts.
TEST(VerificationDocument, CoverNamesFileProgramSignersAndTheContentsPages) {
  const LineArray lines = testing::ExampleTankLines();
  ReportInput input = ReportOf(lines);
  input.document.author = "Dipl.-Ing. A. M\u00fcller";
  input.document.checker = "Pr\u00fcfingenieur B. Ober";
  input.document.revision = "B";
  input.document.verification = "Verifikation: 12 F\u00e4lle bestanden (mulvorak --selftest)";
  const PdfFile pdf(RenderReport(input, ReportFormat::kPdf));
  const Pages pages = Normalised(pdf.Tool("pdftotext", "-layout"), '\f');
  const std::string cover = Joined(pages.at(0));
  const std::string digest = Sha256Hex(WriteDataFile(lines)).substr(0, 16);
  for (const std::string& expected :
       {std::string("Statische Berechnung"), std::string("nach dem Verfahren von Windels"),
        std::string("Tanklager S\u00fcd"), std::string("Pos. 1 T1"), std::string("TANK1.ZUB"),
        std::string("01.03.2007 14:05"), digest + " (erste 16 Stellen)",
        std::string("Mulvorak " MULVORAK_VERSION " (Stand: 12.10.2006)"), std::string("05.03.2007"),
        input.document.verification, std::string("Aufgestellt"), std::string("Gepr\u00fcft"),
        std::string("Index"), input.document.author, input.document.checker})
    EXPECT_NE(cover.find(expected), std::string::npos) << expected << "\n" << cover;
  EXPECT_EQ(cover.find(Sha256Hex(WriteDataFile(lines)).substr(0, 17)), std::string::npos)
      << "16 hex digits, not more";

  // Each contents line ends with its page; that page shows the part.
  const std::map<std::string, std::string> shows = {
      {"Systemskizze", "Systemskizze \u2013 TANK1.ZUB"},
      {"Auflistung aller Eingabe-Daten", "Auflistung aller Eingabe-Daten"},
      {"Ergebnisse mit Zwischenwerten", "E r g e b n i s s e"},
      {"Ringschnittgr\u00f6\u00dfen Normaler Betrieb (NB)", "Normaler Betrieb (NB)"},
      {"Ringschnittgr\u00f6\u00dfen Druckloser Betrieb (DB)", "Druckloser Betrieb (DB)"},
      {"Ringschnittgr\u00f6\u00dfen Wiederkehrende Druckpr\u00fcfung (WD)", "(WD)"},
      {kDerivationTitle, kDerivationTitle},
  };
  int found = 0;
  for (const std::string& line : pages[0]) {
    std::smatch m;
    if (!std::regex_match(line, m, std::regex("(\\S.*\\S) {3,}(\\d+)"))) continue;
    for (const auto& [title, mark] : shows) {
      if (m[1].str().rfind(title, 0) != 0) continue;
      ++found;
      const std::size_t page = std::stoul(m[2].str());
      ASSERT_LE(page, pages.size()) << line;
      EXPECT_NE(Joined(pages[page - 1]).find(mark), std::string::npos) << line;
    }
  }
  EXPECT_EQ(found, static_cast<int>(shows.size())) << cover;

  const std::string info = pdf.Tool("pdfinfo");
  EXPECT_EQ(Info(info, "Author"), input.document.author);
  EXPECT_EQ(Info(info, "Creator"), "Mulvorak " MULVORAK_VERSION);
  EXPECT_EQ(Info(info, "Subject"), kReportSubject);
  EXPECT_EQ(Info(info, "Keywords"),
            "Statische Berechnung; Windels; erdgedeckter Stahltank; TANK1.ZUB; Pos. 1 T1");
}

// Without names the fields stay empty for the pen, and a report from inputs that are not the
// saved file says so in place of a digest.
TEST(VerificationDocument, CoverLeavesTheFieldsBlankAndNamesAMissingDigest) {
  ReportInput input = ReportOf(testing::PlainExampleTankLines());
  input.document.fileDigest.clear();
  input.document.fileChanged.clear();
  input.document.fileNote = "Eingaben nicht gespeichert (weichen von der Datei ab)";
  const PdfFile pdf(RenderReport(input, ReportFormat::kPdf));
  const std::vector<std::string> cover = Normalised(pdf.Tool("pdftotext", "-layout"), '\f').at(0);
  const std::string text = Joined(cover);
  EXPECT_NE(text.find("SHA-256                       Eingaben nicht gespeichert"),
            std::string::npos)
      << text;
  // The rows under the three fields hold their captions alone.
  for (const std::string& line : cover) {
    const std::string words = std::regex_replace(line, std::regex(" +"), " ");
    if (words.find("Name") != std::string::npos) {
      EXPECT_EQ(words, "Name Name Index");
    }
    if (words.find("Datum") != std::string::npos) {
      EXPECT_EQ(words, "Datum Datum Datum");
    }
  }
  EXPECT_EQ(text.find("05.03.2007\n"), text.find("05.03.2007"))
      << "the date only beside Berichtsdatum";
}

// The JSON value a derivation label stands for, in the section of its load case.
const nlohmann::json* JsonValue(const nlohmann::json& j, const std::string& section,
                                const std::string& label) {
  const auto at = [&](std::initializer_list<const char*> path) -> const nlohmann::json* {
    const nlohmann::json* node = &j;
    for (const char* key : path) {
      if (!node->is_object() || !node->contains(key)) return nullptr;
      node = &(*node)[key];
    }
    return node;
  };
  if (section == "Auftrieb") {
    const auto* v = at({"uplift", label.c_str()});
    return v && v->is_number() ? v : nullptr;
  }
  for (const char* group : {"allowable", "intermediate", "longitudinal", "buckling", "inputs"})
    if (const auto* v = at({group, label.c_str()}); v && v->is_number()) return v;
  std::smatch m;
  if (std::regex_search(section, m, std::regex("\\((ED|EZ|NB|DB|WD)\\)$"))) {
    const std::string code = m[1];
    if (const auto* v = at({"verification", code.c_str(), label.c_str()}); v && v->is_number())
      return v;
    if (const auto* v = at({"verification", code.c_str(), label.c_str(), "value"})) return v;
  }
  return nullptr;
}

// Every result of the derivation, as pdftotext reads it from the PDF, is the value --json
// writes for the same label at the digits printed; every ratio the calculation computed has
// its line.
TEST(VerificationDocument, DerivationResultsAreTheJsonValuesAtTheirPrintedDigits) {
  for (const Tank& tank : Tanks()) {
    SCOPED_TRACE(tank.what);
    const nlohmann::json json =
        nlohmann::json::parse(testing::JsonOfLines("TANK1.ZUB", tank.lines).json);
    const PdfFile pdf(RenderReport(ReportOf(tank.lines), ReportFormat::kPdf));
    const Pages pages = Normalised(pdf.Tool("pdftotext", "-layout"), '\f');
    std::size_t first = 0;  // the page that starts with the title (the cover names it too)
    while (first < pages.size() &&
           Joined(pages[first]).find(std::string("\n") + kDerivationTitle + "\n") ==
               std::string::npos)
      ++first;
    ASSERT_LT(first, pages.size());

    // The lines of the derivation: continued rows (indented under the "=") joined to their
    // line, the equation numbers at the right taken off. No line is cut short.
    std::vector<std::pair<std::string, std::string>> lines;  // section, line
    std::string section;
    for (std::size_t p = first; p < pages.size(); ++p) {
      for (std::size_t i = 1; i + 1 < pages[p].size(); ++i) {
        std::string row = std::regex_replace(pages[p][i], std::regex(" {2,}Gl\\. .+$"), "");
        const std::size_t start = row.find_first_not_of(' ');
        if (start == std::string::npos) continue;
        row.erase(0, start);
        EXPECT_EQ(row.find("\u2026"), std::string::npos) << row;
        if (start > 0 && !lines.empty()) {
          lines.back().second += " " + row;
        } else if (row.find(" = ") != std::string::npos) {
          lines.emplace_back(section, row);
        } else if (row.back() != '.') {  // a heading; the notes end with a full stop
          section = row;
        }
      }
    }
    int compared = 0;
    std::map<std::string, int> ratios;
    for (const auto& [where, line] : lines) {
      std::smatch m;
      ASSERT_TRUE(std::regex_search(line, m,
                                    std::regex("^(.+?) = .* = (-?\\d+(\\.(\\d+))?)(e[-+]\\d+)?"
                                               "( \\S+)?$")))
          << line;
      const std::string label = m[1], printed = m[2];
      const int decimals = static_cast<int>(m[4].length());
      const nlohmann::json* value = JsonValue(json, where, label);
      if (!value) continue;  // a value the JSON does not hold (p-Gw-S without ground water)
      ++compared;
      if (label.rfind("alpha-", 0) == 0) ++ratios[label];
      EXPECT_EQ(printed, FixedText(value->get<float>(), decimals)) << where << ": " << line;
    }
    // Every ratio of the verification appears once, and nothing else was left unmatched.
    int computedRatios = 0;
    for (const auto& [code, c] : json["verification"].items())
      for (const auto& [key, v] : c.items())
        if (key.rfind("alpha-", 0) == 0) {
          ++computedRatios;
          EXPECT_EQ(ratios[key], 1) << key;
        }
    if (json.contains("buckling")) {
      ++computedRatios;
      EXPECT_EQ(ratios["alpha-axial"], 1);
    }
    if (!json["uplift"].is_null()) {
      computedRatios += 2;
      EXPECT_EQ(ratios["alpha-Auftrieb"], 1);
      EXPECT_EQ(ratios["alpha-UPL"], 1);
    }
    EXPECT_EQ(static_cast<int>(ratios.size()), computedRatios);
    EXPECT_GE(compared, 20 + computedRatios);
  }
}

// The derivation's numbers are those of the results, whatever they are: a hand-made result
// set shows its own numbers in the hoop stress of the governing point, and the sign of the
// bending term follows the stored stress.
TEST(Derivation, PutsInTheStoredValuesAndTheSignTheVerificationKept) {
  ReportInput input = ReportOf(testing::PlainExampleTankLines());
  CalculationResults& r = input.results;
  r.allowable.aTank = 6;
  r.allowable.wTank = 6;
  r.operating[LoadCase::NB]->nF = -12;
  r.operating[LoadCase::NB]->mF =
      60;  // S-m+b-F = -12/6 + 60/6 = 8, S-m-b-F = -12; the verification keeps -12
  r.verification.cases[LoadCase::NB]->sMF = -2;
  r.verification.cases[LoadCase::NB]->sMPb[0] = 8;
  r.verification.cases[LoadCase::NB]->sMMb[0] = -12;
  r.verification.cases[LoadCase::NB]->sMbF = -12;
  r.verification.cases[LoadCase::NB]->governingMb = {-12, Location::First};
  r.verification.cases[LoadCase::NB]->alphaMb = 0.125f;
  r.allowable.zulSigmaMbB = 96;
  const std::vector<DerivationSection> sections = BuildDerivation(input);
  const DerivationSection* nb = nullptr;
  for (const DerivationSection& s : sections)
    if (s.title == "Normaler Betrieb (NB)") nb = &s;
  ASSERT_NE(nb, nullptr);
  std::map<std::string, std::string> text;
  for (const DerivationLine& line : nb->lines) text[line.label] = DerivationText(line);
  EXPECT_EQ(
      text["S-mb-F"],
      "S-mb-F = S-m-F \u2212 M-F / W-Tank = (-2.000) \u2212 60.00 / 6.0000 = -12.000 N/mm\u00b2");
  EXPECT_EQ(text["alpha-NB-mb"],
            "alpha-NB-mb = |S-mb| / zul-Sigma-mb-B = |-12.000| / 96.000 = 0.125");
  // M-F -60: S-m+b-F = -12 is the edge kept, with the plus sign.
  r.operating[LoadCase::NB]->mF = -60;
  r.verification.cases[LoadCase::NB]->sMPb[0] = -12;
  r.verification.cases[LoadCase::NB]->sMMb[0] = 8;
  for (const DerivationSection& s : BuildDerivation(input))
    for (const DerivationLine& line : s.lines)
      if (s.title == "Normaler Betrieb (NB)" && line.label == "S-mb-F") {
        EXPECT_EQ(line.formula, "S-m-F + M-F / W-Tank");
      }
}

// Many tanks beside the four above: every ground-water situation (A none or below the
// springline, C between springline and crown, B above the crown), thin and thick walls,
// small and large rings, shallow and deep covers, with and without traffic and settlement.
std::vector<Tank> ManyTanks() {
  std::vector<Tank> tanks;
  for (const char* hGw : {"0", "1000", "1800", "3500", "6000"})
    for (const char* rI : {"800", "1250", "2000"})
      for (const char* tI : {"5", "8", "12", "25"})
        for (const char* hF : {"500", "1000", "3000"})
          for (const char* fMax : {"0", "10"}) {
            LineArray lines = FullTankLines();
            SetInputField(lines, "h-Gw", hGw);
            SetInputField(lines, "r-I", rI);
            SetInputField(lines, "t-I", tI);
            SetInputField(lines, "h-F", hF);
            SetInputField(lines, "f-max", fMax);
            if (!RunInputChain(lines).results()) continue;
            tanks.push_back({"", lines});
          }
  return tanks;
}

// The numbers of a derivation line evaluated as written: + and − (U+2212), · and /, the
// powers ², ³ and ⁴, √(…), |…|, e^(…), cos(…), sin(…), π, max(…; …), parentheses, and
// "·10⁻⁶" after a unit weight. Empty when the text holds anything else (a word, a σ of the
// comparison stress). Beside the value, its magnitude: the same expression with every sum
// taken of magnitudes, the scale against which the rounding of the numbers put in counts.
struct Evaluated {
  double value = 0, magnitude = 0;
};
class Numbers {
 public:
  static std::optional<Evaluated> Evaluate(const std::string& text) {
    Numbers n{text};
    const std::optional<Evaluated> v = n.Sum();
    n.Blanks();
    if (!v || n.at_ != text.size()) return std::nullopt;
    return v;
  }

 private:
  using E = std::optional<Evaluated>;
  explicit Numbers(const std::string& text) : text_(text) {}
  void Blanks() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }
  bool Take(const std::string& token) {
    Blanks();
    if (text_.compare(at_, token.size(), token) != 0) return false;
    at_ += token.size();
    return true;
  }
  static E Of(double value, double magnitude) { return Evaluated{value, magnitude}; }
  E Sum() {
    E v = Product();
    while (v) {
      if (Take("+")) {
        const E r = Product();
        v = r ? Of(v->value + r->value, v->magnitude + r->magnitude) : std::nullopt;
      } else if (Take("\u2212")) {
        const E r = Product();
        v = r ? Of(v->value - r->value, v->magnitude + r->magnitude) : std::nullopt;
      } else break;
    }
    return v;
  }
  E Product() {
    E v = Power();
    while (v) {
      if (Take("\u00b7")) {
        const E r = Power();
        v = r ? Of(v->value * r->value, v->magnitude * r->magnitude) : std::nullopt;
      } else if (Take("/")) {
        const E r = Power();
        v = r ? Of(v->value / r->value, v->magnitude / std::fabs(r->value)) : std::nullopt;
      } else break;
    }
    return v;
  }
  E Power() {
    E v = Primary();
    while (v) {
      int k = Take("\u00b2") ? 2 : Take("\u00b3") ? 3 : Take("\u2074") ? 4 : 0;
      if (k == 0) break;
      v = Of(std::pow(v->value, k), std::pow(v->magnitude, k));
    }
    return v;
  }
  // A function of a sum: its value, and a magnitude that keeps the argument's scale.
  E Function(double (*f)(double), double scale) {
    const E v = Sum();
    if (!v || !Take(")")) return std::nullopt;
    return Of(f(v->value), std::fabs(f(v->value)) + scale * v->magnitude);
  }
  E Primary() {
    Blanks();
    if (Take("(")) {
      const E v = Sum();
      return v && Take(")") ? v : std::nullopt;
    }
    if (Take("\u221a(")) {
      const E v = Sum();
      return v && Take(")") ? Of(std::sqrt(v->value), std::sqrt(v->magnitude)) : std::nullopt;
    }
    if (Take("e^(")) {
      const E v = Sum();
      if (!v || !Take(")")) return std::nullopt;
      return Of(std::exp(v->value), std::exp(v->value) * (1 + v->magnitude));
    }
    if (Take("cos(")) return Function([](double x) { return std::cos(x); }, 1);
    if (Take("sin(")) return Function([](double x) { return std::sin(x); }, 1);
    if (Take("|")) {
      const E v = Sum();
      return v && Take("|") ? Of(std::fabs(v->value), v->magnitude) : std::nullopt;
    }
    if (Take("max(")) {
      const E a = Sum();
      if (!a || !Take(";")) return std::nullopt;
      const E b = Sum();
      if (!b || !Take(")")) return std::nullopt;
      return a->value >= b->value ? a : b;
    }
    if (Take("\u03c0")) return Of(3.14159265359, 3.14159265359);
    std::size_t end = at_;
    if (end < text_.size() && text_[end] == '-') ++end;
    while (end < text_.size() &&
           (std::isdigit(static_cast<unsigned char>(text_[end])) || text_[end] == '.' ||
            text_[end] == 'e' ||
            ((text_[end] == '+' || text_[end] == '-') && (text_[end - 1] == 'e'))))
      ++end;
    if (end == at_ || (end == at_ + 1 && text_[at_] == '-')) return std::nullopt;
    const double v = std::stod(text_.substr(at_, end - at_));
    at_ = end;
    if (v == 10 && Take("\u207b\u2076")) return Of(1e-6, 1e-6);
    return Of(v, std::fabs(v));
  }

  const std::string& text_;
  std::size_t at_ = 0;
};

// One unit of the last printed digit of a result ("161.831": 0.001).
double LastUnit(const std::string& result) {
  const auto point = result.find('.');
  return point == std::string::npos
             ? 1
             : std::pow(10.0, -static_cast<double>(result.size() - point - 1));
}

TEST(Derivation, EveryLineOfManyTanksReproducesItsPrintedResultFromItsNumbers) {
  // Put in as printed, the numbers of a line give its result at its printed digits: within
  // half a unit of the last digit, and a little more for the rounding of the numbers put in
  // (each at least 6 significant digits). A value printed with too few digits (kappa 0.0001)
  // or a wrong number put in is far outside.
  int evaluated = 0, lines = 0;
  for (const Tank& tank : ManyTanks()) {
    for (const DerivationSection& s : BuildDerivation(ReportOf(tank.lines))) {
      for (const DerivationLine& line : s.lines) {
        if (line.numbers.empty()) continue;
        ++lines;
        const std::optional<Evaluated> value = Numbers::Evaluate(line.numbers);
        if (!value) continue;
        ++evaluated;
        const double printed = std::stod(line.result), unit = LastUnit(line.result);
        EXPECT_LE(std::fabs(value->value - printed), 0.5 * unit + 1e-5 * value->magnitude)
            << s.title << ": " << DerivationText(line) << " gives " << value->value;
      }
    }
  }
  EXPECT_GE(evaluated, lines * 9 / 10) << "most lines evaluate";
  EXPECT_GE(lines, 3000);
}

TEST(Derivation, AWideLineIsWrappedUnderItsEqualsSignAndNeverCut) {
  // Every line of many tanks laid out for the page and for a narrow column (which wraps
  // nearly every line, down to single words): each row fits, the rows hold the line's words
  // in order, and a continued row starts under the first "=".
  cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* cr = cairo_create(surface);
  SetSansFont(cr, 8.5);
  int wrapped = 0;
  for (const Tank& tank : ManyTanks()) {
    for (const DerivationSection& s : BuildDerivation(ReportOf(tank.lines))) {
      for (const DerivationLine& line : s.lines) {
        for (const double width : {DerivationLineWidth(), 120.0}) {
          const std::vector<DerivationRow> rows = LayOutDerivationLine(line, width);
          std::string joined;
          for (const DerivationRow& row : rows) {
            EXPECT_LE(row.indent + TextWidth(cr, row.text), width + 1e-9) << row.text;
            joined += (joined.empty() ? "" : " ") + row.text;
          }
          std::string whole = DerivationText(line);
          if (rows.size() > 1) {
            ++wrapped;
            const double under = std::min(TextWidth(cr, line.label + " "), width / 3);
            for (std::size_t i = 1; i < rows.size(); ++i)
              EXPECT_TRUE(rows[i].indent == under || rows[i].indent == under + TextWidth(cr, "= "))
                  << whole;
          }
          // Rows break at blanks (a word wider than the narrow column between characters).
          const auto noBlanks = [](std::string t) {
            t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
            return t;
          };
          EXPECT_EQ(noBlanks(joined), noBlanks(whole));
          if (width > 200) {
            EXPECT_EQ(joined, whole);
          }
        }
      }
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  EXPECT_GE(wrapped, 1000);
}

TEST(VerificationDocument, TheSummarysVerdictOfAVeryLargeRatioIsWrappedWhole) {
  // A ratio of 3E+38 prints all its digits: the verdict goes on below, to its last word.
  ReportInput input = ReportOf(FullTankLines());
  input.results.verification.cases[LoadCase::NB]->alphaMb = 3.0e38f;
  const PdfFile pdf(RenderReport(input, ReportFormat::kPdf));
  const Pages pages = Normalised(pdf.Tool("pdftotext", "-layout"), '\f');
  std::string summary;
  for (const auto& page : pages)
    if (Joined(page).find("Zusammenfassung der Nachweise") != std::string::npos &&
        Joined(page).find("Ausnutzung") != std::string::npos)
      summary = Joined(page);
  ASSERT_FALSE(summary.empty());
  // The verdict stands above the table's head (whose explanations give way by design).
  summary = summary.substr(0, summary.find("Nachweis  "));
  EXPECT_EQ(summary.find("\u2026"), std::string::npos) << summary;
  const std::string words = std::regex_replace(summary, std::regex("\\s+"), " ");
  EXPECT_NE(words.find("gr\u00f6\u00dfte Ausnutzung"), std::string::npos) << words;
  EXPECT_NE(words.find("(alpha-NB-mb, NB,"), std::string::npos) << words;
}

TEST(Derivation, TheRingSolutionOfEachOperatingCaseLiesOnItsIterationsEnd) {
  // The ring solution at each governing point is that of the load case's last step: its M
  // and N are the load case's own, bit for bit, at crown and bottom; at the springline, whose
  // search keeps only the alpha it ended with, within the iteration's convergence (1E-4 of
  // alpha), and so is the alpha that N implies.
  double worst = 0;
  int points = 0;
  for (const Tank& tank : ManyTanks()) {
    const ReportInput input = ReportOf(tank.lines);
    int sections = 0;
    for (const DerivationSection& s : BuildDerivation(input))
      sections += s.title.rfind("Ringl\u00f6sung ", 0) == 0 ? 1 : 0;
    int operating = 0;
    for (const LoadCaseRow& row : kLoadCases) {
      const LoadCaseResult* c = input.results.operating.Get(row.id);
      if (!c) continue;
      ++operating;
      const RingTrace* trace = input.results.ringTraces.Get(row.id);
      ASSERT_NE(trace, nullptr) << row.code;
      const float stored[3][2] = {{c->mF, c->nF}, {c->mU, c->zugehNU}, {c->mS, c->nS}};
      const float alpha[3] = {c->alphaF, c->alphaU, c->alphaS};
      for (int i = 0; i < 3; ++i) {
        const RingTracePoint& t = (*trace)[static_cast<std::size_t>(i)];
        const double scale = std::fabs(stored[i][0]) + std::fabs(stored[i][1]) * input.values.rI;
        worst = std::max(worst, std::fabs(t.mForce - stored[i][0]) / scale);
        EXPECT_NEAR(t.mForce, stored[i][0], 2e-3 * scale) << row.code << " point " << i;
        if (i != 1 || c->systemAlphaU != 0) {
          EXPECT_EQ(t.mForce, stored[i][0]) << row.code << " point " << i;
          EXPECT_EQ(t.nForce, stored[i][1]) << row.code << " point " << i;
        }
        EXPECT_NEAR(t.nForce, stored[i][1], 2e-3 * std::fabs(stored[i][1]) + 1e-6)
            << row.code << " point " << i << " nVariabel " << input.values.nVariabel << " cycles "
            << c->cycles;
        if (t.alphaOfN > 0) {
          EXPECT_NEAR(t.alphaOfN, alpha[i], 2e-3 * alpha[i]) << row.code;
        }
        ++points;
      }
    }
    EXPECT_EQ(sections, operating);
  }
  EXPECT_GE(points, 300);
  EXPECT_LT(worst, 2e-3);
}

TEST(FixedText, RoundsToTheDecimalsWithoutANegativeZero) {
  EXPECT_EQ(FixedText(-0.0004, 3), "0.000");
  EXPECT_EQ(FixedText(-0.0006, 3), "-0.001");
  EXPECT_EQ(FixedText(161.8314, 3), "161.831");
  // As the report's pages round: the stored value's 7 significant digits, a tie away from
  // zero (5608.625 is exact in binary, where printf would round to even).
  EXPECT_EQ(FixedText(9191613440.0, 0), "9191613000");
  EXPECT_EQ(FixedText(5608.625f, 2), "5608.63");
  EXPECT_EQ(FixedText(-5608.625f, 2), "-5608.63");
  EXPECT_EQ(FixedText(0.00012345f, 4), "0.0001");
}

}  // namespace
}  // namespace mulvorak
