/*
 * Builds the uplift page as a list of finished text lines and sends them to the page layout one by
 * one. The table rows and the anchoring take their values from the output-field table by label,
 * while the two ratios of the verdict line are read straight from the uplift result. A result
 * without uplift gives an empty list, and that empty list is what keeps the page from being
 * printed.
 */
#include "report/uplift_page.hpp"

#include <cstddef>
#include <optional>
#include <stdexcept>

#include "data/number_format.hpp"
#include "study/judgement.hpp"
#include "study/verification_quantities.hpp"

namespace mulvorak::report {
namespace {

// Text longer than the width stays whole, so it pushes the columns after it to the right instead
// of being cut.
std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// One row of the table, read from the output-field table: value in its picture, unit,
// label, explanation.
struct Row {
  std::string_view label;
  std::string_view explanation;  // code page 437
};
// Each label must match one of the uplift stage's output fields exactly, or FieldOf throws. The
// literals are split after an escape such as \x84 because a following c, b or d would be read as a
// further hex digit.
constexpr Row kRows[] = {
    {"B",
     "Auftrieb, eingetauchte Kreisfl\x84"
     "che"},
    {"G-St", "Mantel abgerostet (t-eff-I)"},
    {"G-Boden",
     "\x9A"
     "berdeckung und Zwickel"},
    {"G-Beton", "Betonplatte (unter Wasser leichter)"},
    {"G-stb", "haltend: G-St + G-Boden + G-Beton"},
    {"eta", "Sicherheit G-stb / B"},
    {"alpha-Auftrieb", "1,3 \xFA B / G-stb <= 1"},
    {"alpha-UPL", "B / (0,9 \xFA G-stb) <= 1, EN 1997-1"},
};

const OutputField& FieldOf(std::string_view label) {
  for (const OutputField* f : OutputFieldsOf(OutputStage::kUplift, std::nullopt))
    if (f->label == label) return *f;
  throw std::logic_error("report: no uplift field " + std::string(label));
}

// A field without a value counts as 0, so a missing R-erf leads to the line that no anchoring is
// needed.
double ValueOf(std::string_view label, const WorkingValues& in, const CalculationResults& r) {
  return FieldOf(label).value(in, r).value_or(0);
}

std::string Right(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// A picture's text without its leading blanks.
std::string Trimmed(std::string text) {
  // On text of blanks alone the search gives npos, and erase then empties the string.
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

// A length in the free format without its framing blanks.
std::string Free(double value) {
  std::string text = FreeFormat(value);
  text.erase(0, text.find_first_not_of(' '));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::vector<std::string> UpliftLines(const WorkingValues& in, const CalculationResults& r) {
  std::vector<std::string> lines;
  if (!r.uplift) return lines;
  // Blank lines bypass this helper and are stored empty, without the margin.
  const auto margin = [&lines](std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    lines.push_back(std::string(kMargin) + text);
  };
  // Centres the title over the 72 columns of the table: its 32 characters get 20 blanks in front.
  // The subtraction is unsigned, so the title must not grow beyond 72.
  margin(std::string((72 - kUpliftTitle.size()) / 2, ' ') + std::string(kUpliftTitle));
  margin(std::string(kHeading1));
  lines.emplace_back();
  margin(
      "Leerer Tank im Grundwasser, je mm Mantell\x84"
      "nge; die B\x94"
      "den (Tankenden)");
  margin("sind nicht erfasst; das Eigengewicht des Tanks wirkt haltend.");
  margin("Wasserstand h-Gw = " + Free(in.hGw) +
         " mm \x81"
         "ber der Sohle, Gel\x84"
         "nde bei " +
         Free(static_cast<float>(double{in.d} + in.hF)) + " mm,");
  margin("Betonplatte d-Beton = " + Free(in.dBeton) + " mm.");
  lines.emplace_back();
  margin(
      " Ergebnis   Dimen.  Bezeichnung     Erl\x84"
      "uterungen");
  // The rules give the column widths 10, 6, 14 and 36, which with three gaps of two make 72. The
  // row loop pads to the same widths, so both change together.
  margin("----------  ------  --------------  " + std::string(36, '-'));
  for (const Row& row : kRows) {
    const OutputField& f = FieldOf(row.label);
    const double value = ValueOf(row.label, in, r);
    margin(Right(FormatPicture(f.picture, value), 10) + "  " + Padded(std::string(f.unit), 6) +
           "  " + Padded(std::string(row.label), 14) + "  " + std::string(row.explanation));
  }
  margin("----------  ------  --------------  " + std::string(36, '-'));
  lines.emplace_back();
  const float alphaAuftrieb = r.uplift->alphaAuftrieb, alphaUpl = r.uplift->alphaUpl;
  margin("alpha-Auftrieb = " + Trimmed(FormatPicture("####.###", alphaAuftrieb)) +
         (RatioPasses(alphaAuftrieb) ? "  erf\x81llt" : "  nicht erf\x81llt") +
         ",  alpha-UPL = " + Trimmed(FormatPicture("####.###", alphaUpl)) +
         (RatioPasses(alphaUpl) ? "  erf\x81llt" : "  nicht erf\x81llt"));
  const double rErf = ValueOf("R-erf", in, r);
  if (rErf > 0) {
    // 1 N/mm is 1 kN/m; the total in kN.
    margin("erforderliche Verankerung R-erf = " + Trimmed(FormatPicture("#####.##", rErf)) +
           " kN/m");
    // The total has a line only when the field yields a value; 150000 N is printed as 150.0 kN.
    if (const std::optional<double> total = FieldOf("R-erf-gesamt").value(in, r))
      margin(
          "  \x81"
          "ber die Mantell\x84"
          "nge L-A: R-erf-gesamt = " +
          Trimmed(FormatPicture("#######.#", *total / 1000)) + " kN");
  } else {
    margin("Keine Verankerung erforderlich (1,3 \xFA B <= G-stb).");
  }
  return lines;
}

void PrintUpliftPage(PageLayout& page) {
  const std::vector<std::string> lines = UpliftLines(page.In().values, page.In().results);
  // Tested before HeaderPage, which would otherwise start a page holding nothing but its header.
  if (lines.empty()) return;
  page.HeaderPage();
  for (const std::string& line : lines) page.Line(line);
}

}  // namespace mulvorak::report
