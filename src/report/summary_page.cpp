#include "report/summary_page.hpp"

#include <cstddef>
#include <optional>
#include <stdexcept>

#include "data/load_cases.hpp"
#include "data/number_format.hpp"
#include "platform/cp437.hpp"
#include "study/input_chain.hpp"

namespace mulvorak {

namespace {

std::string Padded(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.resize(width, ' ');
  return out;
}

std::string Right(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// The columns of a row: label, case, location, ratio, limit, the judgement of the ratio and
// the mark of the governing row; the explanation on the line below, under the case.
constexpr std::size_t kLabelWidth = 11, kCaseWidth = 4, kLocationWidth = 5;
constexpr std::string_view kGap = "  ";
constexpr std::string_view kLimitPicture = "##.###";
const std::string kExplanationIndent(kLabelWidth + kGap.size(), ' ');

}  // namespace

std::string_view PassText(bool passes) { return passes ? "erf\x81llt" : "nicht erf\x81llt"; }

std::string_view RowLocation(const SummaryRow& row) {
  return row.located ? LocationText(row.location) : "-";
}

VerdictSummary SummariseVerdict(const WorkingValues& values, const CalculationResults& results,
                                const TextTable& texts) {
  VerdictSummary s;
  if (values.originalCurvature) s.curvature = Utf8ToCp437(kOriginalCurvatureNote);
  s.judgement = JudgeResults(results);
  const RatioColumns columns = RatiosOf(results);
  std::string cases;
  for (int i = 0; i < kRatioCount; ++i) {
    const std::optional<Ratio>& r = columns[static_cast<std::size_t>(i)];
    if (!r) continue;
    SummaryRow row;
    row.label = kRatioLabels[static_cast<std::size_t>(i)];
    row.equation = RatioEquation(i);
    const int entry = RatioTextEntry(i);
    row.explanation = entry < 0 ? std::string(RatioExplanation(i))
                                : texts.at(static_cast<std::size_t>(entry));
    row.located = RatioHasLocation(i);
    row.caseCode = RatioCase(i);
    row.location = r->location;
    row.ratio = r->value;
    row.passes = RatioPasses(r->value);
    row.governing = s.judgement.maxRatio && s.judgement.ratioIndex == i;
    s.rows.push_back(row);
    // Each case has two ratios, membrane first: name it once.
    if (!row.caseCode.empty() && i % 2 == 0)
      cases += (cases.empty() ? "" : ", ") + std::string(row.caseCode);
  }
  s.verdict = VerdictWords(s.judgement);
  s.covers = "Erfasst: Ringspannungen (" + cases + ")";
  if (columns[kAlphaAxial]) s.covers += ", Axialbeulen aus Setzung";
  s.excludes = columns[kAlphaAuftrieb] ? "Nicht erfasst: u.a. B\x94"
                                         "den, Stutzen, Verankerung"
                                       : "Nicht erfasst: u.a. Auftrieb im Grundwasser, B\x94"
                                         "den, Stutzen, Verankerung";
  // The range of the tank standard: diameters of 800 to 3000 mm, lengths up to six diameters.
  if (values.d < 800 || values.d > 3000)
    s.notes.emplace_back(
        "Durchmesser au\xE1"
        "erhalb 800-3000 mm (EN 12285-1)");
  if (values.lA > 6 * double{values.d})
    s.notes.emplace_back(
        "L\x84nge L-A \x81"
        "ber 6\xFA"
        "D (EN 12285-1)");
  return s;
}

}  // namespace mulvorak

namespace mulvorak::report {

std::vector<std::string> SummaryLines(const VerdictSummary& s) {
  std::vector<std::string> lines;
  const auto margin = [&lines](std::string_view text) {
    std::string line(kMargin);
    line += text;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
  };
  const std::string rule(72, '-');
  // The title stands in the middle of the 72 columns, the rule of the results pages under it.
  margin(std::string((72 - kSummaryTitle.size()) / 2, ' ') + std::string(kSummaryTitle));
  margin(kHeading1);
  lines.emplace_back();
  margin(Padded("Bezeichnung", kLabelWidth) + std::string(kGap) + Padded("Fall", kCaseWidth) +
         std::string(kGap) + Padded("Ort", kLocationWidth) + std::string(kGap) + "Ausnutzung" +
         std::string(kGap) + "Grenze" + std::string(kGap) + "Nachweis");
  margin(kExplanationIndent + "Erl\x84uterung");
  margin(rule);
  for (const SummaryRow& row : s.rows) {
    // A label longer than its column (alpha-Auftrieb) takes the case column of a ratio
    // without a load case.
    const bool wide = row.label.size() > kLabelWidth && row.caseCode.empty();
    std::string line = wide ? Padded(row.label, kLabelWidth + kGap.size() + kCaseWidth)
                            : Padded(row.label, kLabelWidth) + std::string(kGap) +
                                  Padded(row.caseCode.empty() ? "-" : row.caseCode, kCaseWidth);
    line += std::string(kGap) + Padded(RowLocation(row), kLocationWidth) + std::string(kGap) +
            Right(FormatPicture(kRatioPicture, row.ratio), 10) + std::string(kGap) +
            FormatPicture(kLimitPicture, row.limit) + std::string(kGap) +
            Padded(PassText(row.passes), PassText(false).size());
    if (row.governing) line += std::string(kGap) + "ma\xE1gebend";
    margin(line);
    margin(kExplanationIndent + row.explanation);
  }
  margin(rule);
  lines.emplace_back();
  margin(s.verdict);
  lines.emplace_back();
  margin(s.covers);
  margin(s.excludes);
  if (!s.notes.empty()) {
    lines.emplace_back();
    for (const std::string& note : s.notes) margin("Hinweis: " + note);
  }
  if (!s.curvature.empty()) {
    lines.emplace_back();
    margin(s.curvature);
  }
  return lines;
}

void PrintSummaryPage(PageLayout& page) {
  // The cases that the working values call for must be those the verification holds, or the
  // verdict would judge other cases than the pages before it print.
  const WorkingValues& v = page.In().values;
  const VerificationResult& ver = page.In().results.verification;
  bool consistent = ver.buckling.has_value() == (v.fMax != 0);
  for (const LoadCaseRow& row : kLoadCases)
    if (ver.cases[row.id].has_value() != row.computed(v)) consistent = false;
  if (!consistent)
    throw std::logic_error(
        "report: the verification holds other load cases than the inputs call for");
  page.HeaderPage();
  const VerdictSummary summary = SummariseVerdict(v, page.In().results, page.In().texts);
  for (const std::string& line : SummaryLines(summary)) page.Line(line);
}

}  // namespace mulvorak::report
