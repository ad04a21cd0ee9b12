// The summary page's model: a row per computed ratio in the order of W10 with its judgement
// against 1, the governing row, the verdict and what it covers; and the page refuses
// verification results that do not hold the cases the inputs call for.
#include "report/summary_page.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "report/report.hpp"
#include "report/report_fixtures.hpp"

namespace mulvorak {
namespace {

std::vector<std::string> Labels(const VerdictSummary& s) {
  std::vector<std::string> labels;
  for (const SummaryRow& row : s.rows) labels.emplace_back(row.label);
  return labels;
}

TEST(SummaryPage, RowsOfTheComputedRatiosInTheOrderOfW10) {
  const ReportInput plain = testing::PlainTank();
  const VerdictSummary p = SummariseVerdict(plain.values, plain.results, plain.texts);
  EXPECT_EQ(Labels(p),
            (std::vector<std::string>{"alpha-EZ-m", "alpha-EZ-mb", "alpha-NB-m", "alpha-NB-mb"}));
  EXPECT_TRUE(p.judgement.passes);
  ASSERT_EQ(p.rows.size(), 4u);
  const SummaryRow& ezMb = p.rows[1];
  EXPECT_EQ(ezMb.caseCode, "EZ");
  EXPECT_EQ(ezMb.equation, "7-25");
  EXPECT_EQ(ezMb.explanation, "Einbauzustand Membran+Biegung");
  EXPECT_EQ(ezMb.location, Location::First);
  EXPECT_EQ(ezMb.ratio, 0.1066785f);
  EXPECT_EQ(ezMb.limit, 1.0f);
  EXPECT_TRUE(ezMb.passes);
  for (const SummaryRow& row : p.rows) EXPECT_EQ(row.governing, &row == &ezMb) << row.label;
  EXPECT_EQ(p.verdict,
            "Nachweis erf\x81llt: gr\x94\xE1te Ausnutzung 0.107 (alpha-EZ-mb, EZ, First)");
  EXPECT_EQ(p.covers, "Erfasst: Ringspannungen (EZ, NB)");
  EXPECT_EQ(p.excludes,
            "Nicht erfasst: u.a. Auftrieb im Grundwasser, B\x94"
            "den, Stutzen, Verankerung");

  // Every case, the settlement and ground water: eleven rows of the ring and buckling, the
  // two of the uplift last; the buckling ratio fails and governs.
  const ReportInput full = testing::FullTank();
  const VerdictSummary f = SummariseVerdict(full.values, full.results, full.texts);
  ASSERT_EQ(f.rows.size(), 13u);
  EXPECT_EQ(f.rows.front().label, "alpha-ED-m");
  const SummaryRow& axial = f.rows[10];
  EXPECT_EQ(axial.label, "alpha-axial");
  EXPECT_EQ(axial.caseCode, "");
  EXPECT_FALSE(axial.passes);
  EXPECT_TRUE(axial.governing);
  EXPECT_FALSE(f.judgement.passes);
  EXPECT_EQ(f.covers, "Erfasst: Ringspannungen (ED, EZ, NB, DB, WD), Axialbeulen aus Setzung");
  for (std::size_t i : {11u, 12u}) {
    const SummaryRow& uplift = f.rows[i];
    EXPECT_EQ(uplift.label, i == 11 ? "alpha-Auftrieb" : "alpha-UPL");
    EXPECT_FALSE(uplift.located);
    EXPECT_EQ(uplift.caseCode, "");
    EXPECT_EQ(uplift.ratio,
              i == 11 ? full.results.uplift->alphaAuftrieb : full.results.uplift->alphaUpl);
    EXPECT_FALSE(uplift.passes);
    EXPECT_FALSE(uplift.governing);
  }
  // With the uplift computed it is no longer among what the verdict leaves out.
  EXPECT_EQ(f.excludes,
            "Nicht erfasst: u.a. B\x94"
            "den, Stutzen, Verankerung");
  const std::vector<std::string> lines = report::SummaryLines(f);
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "      alpha-Auftrieb     -           1.232   1.000  nicht erf\x81llt"),
            lines.end());
}

// The notes on the range of the tank standard: information only, the verdict stays.
TEST(SummaryPage, ScopeNotesForDiameterAndLength) {
  struct Case {
    float d, lA;
    std::vector<std::string> notes;
  };
  const std::string diameter =
      "Durchmesser au\xE1"
      "erhalb 800-3000 mm (EN 12285-1)";
  const std::string length =
      "L\x84nge L-A \x81"
      "ber 6\xFA"
      "D (EN 12285-1)";
  const Case cases[] = {
      {2500, 0, {}},
      {2500, 15000, {}},  // exactly 6 D
      {2500, 15001, {length}},
      {800, 0, {}},
      {3000, 0, {}},
      {799, 0, {diameter}},
      {3200, 20000, {diameter, length}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.d) + " " + std::to_string(c.lA));
    ReportInput in = testing::PlainTank();
    in.values.d = c.d;
    in.values.lA = c.lA;
    const VerdictSummary s = SummariseVerdict(in.values, in.results, in.texts);
    EXPECT_EQ(s.notes, c.notes);
    EXPECT_TRUE(s.judgement.passes);
    const std::vector<std::string> lines = report::SummaryLines(s);
    for (const std::string& note : c.notes)
      EXPECT_NE(std::find(lines.begin(), lines.end(), "      Hinweis: " + note), lines.end());
  }
}

// The one rule for a ratio: exactly 1 passes, anything above fails, on its row and in the
// verdict.
TEST(SummaryPage, ARatioOfExactlyOnePasses) {
  ReportInput in = testing::PlainTank();
  in.results.verification.cases[LoadCase::NB]->alphaMb = 1.0f;
  VerdictSummary s = SummariseVerdict(in.values, in.results, in.texts);
  EXPECT_TRUE(s.rows[3].passes);
  EXPECT_TRUE(s.judgement.passes);
  const std::vector<std::string> lines = report::SummaryLines(s);
  EXPECT_NE(
      std::find(
          lines.begin(), lines.end(),
          "      alpha-NB-mb  NB    Sohle       1.000   1.000  erf\x81llt        ma\xE1gebend"),
      lines.end());

  in.results.verification.cases[LoadCase::NB]->alphaMb = 1.0001f;
  s = SummariseVerdict(in.values, in.results, in.texts);
  EXPECT_FALSE(s.rows[3].passes);
  EXPECT_FALSE(s.judgement.passes);
  EXPECT_EQ(s.verdict,
            "Nachweis NICHT erf\x81llt: gr\x94\xE1te Ausnutzung 1.000 (alpha-NB-mb, NB, Sohle)");
}

TEST(SummaryPage, VerificationWithoutTheCasesTheInputsCallForIsRefused) {
  const std::function<void(ReportInput&)> changes[] = {
      [](ReportInput& in) {
        in.results.verification.cases[LoadCase::ED] = CaseVerification{};
      },  // no sand bed
      [](ReportInput& in) {
        in.results.verification.cases[LoadCase::DB] = CaseVerification{};
      },                                                                             // p-B = 0
      [](ReportInput& in) { in.results.verification.buckling = BucklingResult{}; },  // f-max = 0
  };
  for (const auto& change : changes) {
    ReportInput in = testing::PlainTank();
    change(in);
    EXPECT_THROW(BuildReportPages(in), std::logic_error);
  }
  EXPECT_NO_THROW(BuildReportPages(testing::PlainTank()));
}

}  // namespace
}  // namespace mulvorak
