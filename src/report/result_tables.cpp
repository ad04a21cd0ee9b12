#include "report/result_tables.hpp"

#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/load_cases.hpp"
#include "data/number_format.hpp"
#include "study/verification_quantities.hpp"

namespace mulvorak::report {

namespace {

// What the rows read: the working values and the stored results.
struct Sources {
  // Both are references into the input held by the page layout, so a Sources object must not
  // outlive that input.
  const WorkingValues& v;
  const CalculationResults& r;
};

// A result the working values call for must have been stored by the computation.
template <class T>
const T& Need(const std::optional<T>& value, const char* what) {
  // The returned reference points into the optional itself, so the results have to outlive its
  // use.
  if (!value) throw std::logic_error(std::string("report: the results hold no ") + what);
  return *value;
}

// Powers of ten are single-precision values (10^6 and 10^8 are exact) divided into the
// stored value.
float Divided(float value, float power) {
  // The division runs in double and is rounded to single precision once: 2500000 with power 1e6
  // gives 2.5.
  return static_cast<float>(static_cast<double>(value) / power);
}

// A line of the intermediate results or the buckling check: the output field it prints in
// its own unit, or (no field) a display product or constant; and when it is printed.
struct ResultRow {
  std::string_view templ;
  int entry;
  const FlatField* field;  // null: the value below
  double (*value)(const Sources&);
  bool (*when)(const Sources&);
};

constexpr bool Always(const Sources&) { return true; }
constexpr bool Settled(const Sources& s) { return s.v.fMax != 0; }

// The intermediate results; "²" is byte 0xFD of code page 437. The settlement moment carries
// equation 21 for F-Setz = 1 and 24 otherwise.
constexpr ResultRow kIntermediateRows[] = {
    {"####.###           lambda-Betrieb     40  ", 91, &Field("lambda-Betr."), nullptr,
     [](const Sources& s) { return s.v.jnLambdaBetr == 0; }},
    {"####.###    N/mm\xFD  E-S                41  ", 82, &Field("E-S"), nullptr,
     [](const Sources& s) { return s.v.jnES == 0; }},
    {"####.###    mm     t-eff               7  ", 106, &Field("t-eff-I"), nullptr, Always},
    {"####.###    mm\xFD/mm A-Tank             48  ", 152, &Field("A-Tank"), nullptr, Always},
    {"####.###   mm^3/mm W-Tank             49  ", 153, &Field("W-Tank"), nullptr, Always},
    {"####.###   mm^4/mm I-Tank              6  ", 93, &Field("I-Tank"), nullptr, Always},
    // f-T, the load factor of the shell, is the constant 1.5.
    {"####.###           f-T                    ", 107, nullptr,
     [](const Sources&) -> double { return 1.5f; }, Always},
    {"####.###    mm     w-F-nB             10  ", 149, &Field("w-F-nB"), nullptr, Always},
    {"####.###    mm     w-F-dB             10  ", 150, &Field("w-F-dB"), nullptr,
     [](const Sources& s) { return s.v.pB != 0; }},
    {"#####.###   Nmm    max-M-L / 10^6     21  ", 159, nullptr,
     [](const Sources& s) -> double {
       return Divided(Need(s.r.longitudinal.maxML, "max-M-L"), 1e6f);
     },
     [](const Sources& s) { return s.v.fMax != 0 && s.v.fSetz == 1; }},
    {"#####.###   Nmm    max-M-L / 10^6     24  ", 159, nullptr,
     [](const Sources& s) -> double {
       return Divided(Need(s.r.longitudinal.maxML, "max-M-L"), 1e6f);
     },
     [](const Sources& s) { return s.v.fMax != 0 && s.v.fSetz != 1; }},
    {"#####.###   mm^3   W-L-Tank / 10^6    56  ", 157, nullptr,
     [](const Sources& s) -> double { return Divided(s.r.longitudinal.wLTank, 1e6f); }, Settled},
    {"#####.###   mm^4   I-L-Tank / 10^8    22  ", 155, nullptr,
     [](const Sources& s) -> double { return Divided(s.r.longitudinal.iLTank, 1e8f); }, Settled},
    {"###.####    bar    p-a-B              64  ", 103, nullptr,
     [](const Sources& s) -> double { return InBar(s.r.Normal().pressures.pAB); }, Always},
    {"###.####    bar    p-a-P              65  ", 105, nullptr,
     [](const Sources& s) -> double { return InBar(s.r.Normal().pressures.pAP); },
     [](const Sources& s) { return s.v.pP < 0; }},
};

// The buckling check, printed with settlements only.
constexpr ResultRow kBucklingRows[] = {
    {"####.###    N/mm\xFD  Sigma-m-L          57  ", 173, &Field("Sigma-m-L"), nullptr, Always},
    {"####.###    N/mm\xFD  Sigma-x-d          66  ", 174, &Field("Sigma-x-d"), nullptr, Always},
    {"####.###    N/mm\xFD  Sigma-xS-R-d       (9) ", 175, &Field("Sigma-xS-R-d"), nullptr, Always},
    {"####.###           S-x-d/S-xS-R-d    (14) ", 176, &Field("alpha-axial"), nullptr, Always},
};

// The value a row prints; a field the working values call for must have been computed.
double RowValue(const ResultRow& row, const Sources& s) {
  if (row.value != nullptr) return row.value(s);
  const std::optional<double> value = row.field->value(s.v, s.r);
  if (!value)
    throw std::logic_error("report: the results hold no " + std::string(row.field->label));
  return *value;
}

void PrintRows(PageLayout& page, const Sources& s, std::span<const ResultRow> rows) {
  for (const ResultRow& row : rows) {
    if (row.when(s)) page.Value(row.templ, row.entry, RowValue(row, s));
  }
}

// A case that is printed, with its section forces and its verification (the stresses).
struct PrintedCase {
  const LoadCaseRow* row;
  SectionForceSet set;
  const CaseVerification* verification;
};

std::vector<PrintedCase> PrintedCases(const Sources& s) {
  std::vector<PrintedCase> cases;
  for (const LoadCaseRow& row : kLoadCases) {
    if (!row.computed(s.v)) continue;
    const SectionForceSet set = Need(CaseForces(s.r, row.id), "section forces of a load case");
    const CaseVerification& verification =
        Need(s.r.verification.cases[row.id], "verification of a load case");
    cases.push_back({&row, set, &verification});
  }
  return cases;
}

std::string Picture(std::string_view templ, double value) { return FormatPicture(templ, value); }

// The heads of a table of the load cases: its title, then the lines of the quantities, their
// units and the equations, each behind its label in a column `labelWidth` wide, and the rule.
void PrintCaseHeads(PageLayout& page, int titleIndent, int titleEntry, std::string_view quantity,
                    std::size_t labelWidth, int firstEntry) {
  page.Indented(titleIndent, page.Text(titleEntry));
  page.Empty();
  int entry = firstEntry;
  for (std::string_view label :
       {quantity, std::string_view("Dimension"), std::string_view("Gleichungen")}) {
    std::string line(label);
    line.resize(labelWidth, ' ');
    page.Margin(line + page.Text(entry++));
  }
  page.Margin(page.Text(183));
}

void PrintSectionForces(PageLayout& page, const std::vector<PrintedCase>& cases) {
  page.Empty();
  page.Empty();
  PrintCaseHeads(page, 35, 111, "Schnittkraft", 18, 180);
  for (const PrintedCase& c : cases) {
    std::string line(c.row->forceLabel);
    // N and M alternate for First, Sohle and Ulme. Six pictures of 9 characters behind the
    // 18-character label make a line of 72 characters while the values fit their pictures.
    for (float value : {c.set.nF, c.set.mF, c.set.nS, c.set.mS, c.set.zugehNU, c.set.mU}) {
      line += Picture("######.##", value);
    }
    page.Margin(line);
  }
  page.Empty();
}

void PrintStressTable(PageLayout& page, const Sources& s, const std::vector<PrintedCase>& cases) {
  // The heads take 7 lines, each case 5.
  const int need = 7 + 5 * static_cast<int>(cases.size());
  if (!page.Fits(need)) page.ResultsPage();

  constexpr std::string_view kBlank8 = "        ";
  constexpr std::string_view kBlank17 = "                 ";
  constexpr std::string_view kStress = "######.#";
  const AllowableResult& a = s.r.allowable;

  page.Empty();
  PrintCaseHeads(page, 37, 184, "Spannungen", 24, 185);
  for (const PrintedCase& c : cases) {
    const CaseVerification& v = *c.verification;
    const float sM[3] = {v.sMF, v.sMS, v.sMU};
    // S-m+b and S-m-b stand in the columns 2, 4, 6, S-m in the columns 1, 3, 5.
    std::string plus(c.row->stressLabel);
    std::string membrane = std::string(kBlank17) + "  S-m  ";
    std::string minus = std::string(kBlank17) + "  S-m-b";
    for (int i = 0; i < 3; ++i) {
      plus += kBlank8;
      plus += Picture(kStress, v.sMPb[i]);
      if (i > 0) membrane += kBlank8;
      membrane += Picture(kStress, sM[i]);
      minus += kBlank8;
      minus += Picture(kStress, v.sMMb[i]);
    }
    const AllowablePair zul = AllowableFor(a, c.row->limits);
    std::string allowable(c.row->allowLabel);
    for (int i = 0; i < 3; ++i) {
      allowable += Picture(kStress, zul.m);
      allowable += Picture(kStress, zul.mb);
    }
    page.Margin(plus);
    page.Margin(membrane);
    page.Margin(minus);
    page.Margin(allowable);
    page.Margin(page.Text(183));
  }
}

// The settlement comparison stresses of an operating case that is computed, in the table's
// order.
std::vector<std::pair<const LoadCaseRow*, ComparisonStresses>> Comparisons(const Sources& s) {
  std::vector<std::pair<const LoadCaseRow*, ComparisonStresses>> out;
  for (const LoadCaseRow& row : kLoadCases) {
    if (!row.operating || !row.computed(s.v)) continue;
    const std::string what(row.code);
    const CaseVerification& c =
        Need(s.r.verification.cases[row.id], ("verification of " + what).c_str());
    out.emplace_back(&row, Need(c.comparison, ("comparison stresses of " + what).c_str()));
  }
  return out;
}

void PrintComparisonStresses(PageLayout& page, const Sources& s) {
  const auto comparisons = Comparisons(s);
  // The heads take 7 lines, each operating case 2.
  const int need = 7 + 2 * static_cast<int>(comparisons.size());
  if (!page.Fits(need)) page.ResultsPage();

  page.Empty();
  page.Empty();
  page.Indented(28, page.Text(188));
  page.Empty();
  page.Margin(kHeading7);
  page.Margin(kHeading8);
  for (const auto& [row, comparison] : comparisons) {
    // The m value with its equations 59/60 at the crown (58/61 elsewhere), then the mb value
    // with 62 (63); the explanations are those of the case's two ratios.
    const std::string suffix(row->suffix);
    for (int k = 0; k < 2; ++k) {
      const StressWithLocation& stress = k == 0 ? comparison.m : comparison.mb;
      const bool crown = stress.loc == Location::First;
      std::string templ = "#####.#   ";
      templ += LocationText(stress.loc);
      templ += k == 0 ? "  max-Sigma-v-m-" + suffix + (crown ? "  59/60  " : "  58/61  ")
                      : "  max-Sigma-v-mb-" + suffix + (crown ? "   62   " : "   63   ");
      templ += page.Text(row->ratioEntry + k);
      page.Margin(Picture(templ, stress.value));
    }
  }
}

}  // namespace

void PrintResultTables(PageLayout& page) {
  const Sources s{page.In().values, page.In().results};
  // Collected before the results page begins, so a section-force set that is absent or an A-Tank
  // of 0 throws before any result is laid out.
  const std::vector<PrintedCase> cases = PrintedCases(s);

  page.ResultsPage();
  page.Empty();
  page.Margin(kHeading5);
  page.Margin(kHeading6);

  page.Empty();
  page.Indented(22, page.Text(90));
  page.Empty();
  PrintRows(page, s, kIntermediateRows);
  // The buckling rows themselves are unconditional. This test alone keeps them from demanding
  // Sigma-m-L and the buckling check when there is no settlement.
  if (s.v.fMax != 0) {
    page.Empty();
    page.Indented(30, page.Text(172));
    page.Empty();
    PrintRows(page, s, kBucklingRows);
  }

  PrintSectionForces(page, cases);
  PrintStressTable(page, s, cases);
  // Comparison stresses belong to settlements as well, and CaseComparison relies on this test for
  // NB.
  if (s.v.fMax != 0) PrintComparisonStresses(page, s);
}

}  // namespace mulvorak::report
