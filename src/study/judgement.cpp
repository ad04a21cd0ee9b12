/*
 * Turns a finished calculation into a verdict and its German wording. The ratios are laid out in a
 * table with one fixed index per check; one scan over it finds whether all pass and which is
 * largest, and a failed ring check can then overturn a pass. The index kept in the judgement later
 * leads back to label, load case and location when the words are built. A run that stopped early
 * skips the table and carries its failure notice instead.
 */
#include "study/judgement.hpp"

#include <cstdio>

#include "data/blanks.hpp"
#include "data/number_format.hpp"
#include "study/failure_notice.hpp"

namespace mulvorak {
namespace {

// The first of a case's two ratios, as the order of kRatioLabels has it.
std::size_t FirstRatio(const LoadCaseRow& row) { return 2 * CaseIndex(row.id); }

}  // namespace

// A case with index 1 fills columns 2 (membrane) and 3 (with bending); a case without a
// verification leaves its pair empty, which the scan skips rather than counting as zero.
RatioColumns RatiosOf(const VerificationResult& v) {
  RatioColumns columns;
  for (const LoadCaseRow& row : kLoadCases) {
    if (const CaseVerification* c = v.cases.Get(row.id)) {
      columns[FirstRatio(row)] = Ratio{c->alphaM, c->governingM.loc};
      columns[FirstRatio(row) + 1] = Ratio{c->alphaMb, c->governingMb.loc};
    }
  }
  if (v.buckling) columns[kAlphaAxial] = Ratio{v.buckling->alphaAxial, v.buckling->loc};
  return columns;
}

RatioColumns RatiosOf(const VerificationResult& verification,
                      const std::optional<UpliftResult>& uplift) {
  RatioColumns columns = RatiosOf(verification);
  if (uplift) {
    columns[kAlphaAuftrieb] = Ratio{uplift->alphaAuftrieb};
    columns[kAlphaUpl] = Ratio{uplift->alphaUpl};
  }
  return columns;
}

RatioColumns RatiosOf(const CalculationResults& results) {
  return RatiosOf(results.verification, results.uplift);
}

// Integer division undoes the pairing: index 3 gives row 1. Indices from alpha-axial on belong to
// no case.
std::string_view RatioCase(int index) {
  const auto i = static_cast<std::size_t>(index);
  return i < 2 * kLoadCaseCount ? kLoadCases[i / 2].code : std::string_view();
}

// The three ratios behind the load cases must be sorted out first, because their halved index lies
// past the last row of the table.
std::string_view RatioEquation(int index) {
  const auto i = static_cast<std::size_t>(index);
  if (index == kAlphaAuftrieb) return "(A1)";
  if (index == kAlphaUpl) return "(A2)";
  if (index == kAlphaAxial) return "(14)";
  const LoadCaseRow& row = kLoadCases.at(i / 2);
  return i % 2 == 0 ? row.equationM : row.equationMb;
}

int RatioTextEntry(int index) {
  const auto i = static_cast<std::size_t>(index);
  if (index >= kAlphaAuftrieb) return -1;
  if (index == kAlphaAxial) return 171;
  return kLoadCases.at(i / 2).ratioEntry + static_cast<int>(i % 2);
}

std::string_view RatioExplanation(int index) {
  if (index == kAlphaAuftrieb) return "Auftrieb: 1,3 B / G-stb (leerer Tank)";
  if (index == kAlphaUpl) return "Auftrieb UPL: B / (0,9 G-stb)";
  return {};
}

namespace {

// A failed ring check fails the calculation whatever its ratios.
Judgement WithRingCheck(Judgement j, const VerificationResult& verification) {
  // The largest ratio stays in the judgement, so callers can still show it beside the failed
  // check.
  if (!verification.ringCheck) return j;
  if (const std::optional<LoadCase> failed = verification.ringCheck->FailedCase()) {
    j.passes = false;
    j.ringCheckCase = failed;
    j.screen = "W10";
    j.field = "ring-check";
    j.message = RingCheckFailureWords(*verification.ringCheck, *failed);
  }
  return j;
}

}  // namespace

// Leaves the uplift's two ratios out, unlike JudgeResults.
Judgement JudgeVerification(const VerificationResult& verification) {
  return WithRingCheck(JudgeColumns(RatiosOf(verification)), verification);
}

Judgement JudgeResults(const CalculationResults& results) {
  return WithRingCheck(JudgeColumns(RatiosOf(results)), results.verification);
}

Judgement JudgeColumns(const RatioColumns& columns) {
  Judgement j;
  j.passes = true;
  for (int i = 0; i < kRatioCount; ++i) {
    const std::optional<Ratio>& r = columns[static_cast<std::size_t>(i)];
    if (!r) continue;
    if (!RatioPasses(r->value)) j.passes = false;
    // With 0.7, 1.2, 1.2 the second governs: the strict comparison lets no later equal ratio
    // replace it.
    if (!j.maxRatio || r->value > *j.maxRatio) {
      j.maxRatio = r->value;
      j.ratioIndex = i;
      j.location = r->location;
    }
  }
  return j;
}

std::string DeviationText(double percent) {
  char buf[32];
  // The format is chosen before rounding, so 0.9996 is written as 1.000 and 1 as 1.0.
  std::snprintf(buf, sizeof buf, percent < 1 ? "%.3f" : "%.1f", percent);
  return buf;
}

std::string RingCheckFailureWords(const RingCheckResult& check, LoadCase failed) {
  const CaseRingCheck& c = *check.cases[failed];
  std::string words =
      "Kontrolle der Ringl\x94sung nicht bestanden (" + std::string(CaseRow(failed).code) + ": ";
  // Without a second solution there is no deviation to quote, so this is tested first.
  if (!c.formed) return words + "zweite L\x94sung nicht bildbar)";
  return words + "Abweichung " + DeviationText(c.deviation) + " % > " +
         DeviationText(check.tolerance) + " %)";
}

std::string GoverningWords(const Judgement& j) {
  // As the ratio's row of W10 shows it (picture "####.###"), without the leading blanks.
  std::string value = FormatPicture(kRatioPicture, j.maxRatio.value_or(0));
  value.erase(0, value.find_first_not_of(' '));
  std::string words =
      value + " (" + std::string(kRatioLabels.at(static_cast<std::size_t>(j.ratioIndex))) + ", ";
  // Cuts the trailing comma and blank before closing the bracket.
  if (!RatioHasLocation(j.ratioIndex)) return words.substr(0, words.size() - 2) + ")";
  if (const std::string_view code = RatioCase(j.ratioIndex); !code.empty())
    words += std::string(code) + ", ";
  return words + LocationText(j.location) + ")";
}

std::string VerdictWords(const Judgement& j, std::string_view joint) {
  std::string words = j.passes ? "Nachweis erf\x81llt" : "Nachweis NICHT erf\x81llt";
  words += joint;
  // Comes before the ratio's branch, since such a judgement usually holds a largest ratio too,
  // which may be below 1.
  if (j.ringCheckCase) return words + j.message;
  if (j.maxRatio) return words + "gr\x94\xE1te Ausnutzung " + GoverningWords(j);
  // The literal is split after the escape because the f that follows would be read as another hex
  // digit.
  return words +
         "Pr\x81"
         "fung nicht bestanden (Men\x81 " +
         j.screen + ", " + j.field + "): " + j.message;
}

Judgement Judge(const InputChainResult& run) {
  Judgement j;
  // A failed mask check or computation: where and why, as the mask shows it.
  const auto failed = [&j](const FailureNotice& notice) {
    // The verdict stays at its default of not passed and no ratio is set, which leads VerdictWords
    // to its last branch.
    j.screen = std::string(notice.screen);
    j.field = std::string(notice.label);
    j.message = WithoutFramingBlanks(notice.message);
    return j;
  };
  if (run.maskFailure()) return failed(NoticeOf(*run.maskFailure()));
  if (run.calcFailure()) return failed(NoticeOf(*run.calcFailure()));
  // Neither failure is held here, so the outcome holds results and the pointer is not null.
  return JudgeResults(*run.results());
}

}  // namespace mulvorak
