// The summary page's model: a row per computed ratio in the order of W10 with its judgement
// against 1, the governing row, the verdict and what it covers; and the page refuses
// verification results that do not hold the cases the inputs call for.
#include "report/summary_page.hpp"

#include <gtest/gtest.h>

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

  // Every case and the settlement: eleven rows, the buckling ratio fails and governs.
  const ReportInput full = testing::FullTank();
  const VerdictSummary f = SummariseVerdict(full.values, full.results, full.texts);
  ASSERT_EQ(f.rows.size(), 11u);
  EXPECT_EQ(f.rows.front().label, "alpha-ED-m");
  const SummaryRow& axial = f.rows.back();
  EXPECT_EQ(axial.label, "alpha-axial");
  EXPECT_EQ(axial.caseCode, "");
  EXPECT_FALSE(axial.passes);
  EXPECT_TRUE(axial.governing);
  EXPECT_FALSE(f.judgement.passes);
  EXPECT_EQ(f.covers, "Erfasst: Ringspannungen (ED, EZ, NB, DB, WD), Axialbeulen aus Setzung");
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
