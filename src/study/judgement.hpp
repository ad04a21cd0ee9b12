// Whether a tank passes: every mask check and every check of the calculation passed, every
// utilisation ratio of the verification that was computed is at most 1, when the
// buckling check ran, alpha-axial is at most 1 and, in ground water, both ratios of the
// uplift of the empty tank are at most 1. The judgement also names what governs: the
// failed check with its message, or the largest ratio with its load case and location.
// Every front end takes its verdict from here: W10's verdict line, the report's summary page,
// the JSON, --check and the studies (design search, sweeps).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "calc/results.hpp"
#include "data/load_cases.hpp"
#include "study/input_chain.hpp"

namespace mulvorak {

// The utilisation ratios in the order of the verification screen: the membrane and the
// membrane-plus-bending ratio of each load case of the table, alpha-axial, and then the two
// ratios of the uplift of the empty tank (the 1.3-fold safety and the uplift limit state).
inline constexpr int kAlphaAxial = 2 * static_cast<int>(kLoadCaseCount);
inline constexpr int kAlphaAuftrieb = kAlphaAxial + 1;
inline constexpr int kAlphaUpl = kAlphaAxial + 2;
inline constexpr int kRatioCount = kAlphaUpl + 1;
inline constexpr std::array<std::string_view, kRatioCount> kRatioLabels = [] {
  std::array<std::string_view, kRatioCount> labels{};
  for (std::size_t i = 0; i < kLoadCaseCount; ++i) {
    labels[2 * i] = kLoadCases[i].ratioM;
    labels[2 * i + 1] = kLoadCases[i].ratioMb;
  }
  labels[static_cast<std::size_t>(kAlphaAxial)] = "alpha-axial";
  labels[static_cast<std::size_t>(kAlphaAuftrieb)] = "alpha-Auftrieb";
  labels[static_cast<std::size_t>(kAlphaUpl)] = "alpha-UPL";
  return labels;
}();
static_assert(kRatioLabels[kRatioCount - 1] == "alpha-UPL");

// The uplift's ratios hold for the whole tank: they have no location.
inline constexpr bool RatioHasLocation(int index) { return index < kAlphaAuftrieb; }

struct Ratio {
  float value = 0;
  Location location = Location::First;
};

// The ratios of a verification by the index of kRatioLabels; those not computed are empty.
using RatioColumns = std::array<std::optional<Ratio>, kRatioCount>;
RatioColumns RatiosOf(const VerificationResult& verification);
// Those of the ring and buckling and, with ground water, the two of the uplift.
RatioColumns RatiosOf(const VerificationResult& verification,
                      const std::optional<UpliftResult>& uplift);
RatioColumns RatiosOf(const CalculationResults& results);

// The load-case code of a ratio ("NB" for alpha-NB-mb); alpha-axial has none ("").
std::string_view RatioCase(int index);
// The equation number ("7-27", "(14)") and the text-table entry of its explanation (161-171)
// of a ratio, as the verification screen shows them; the uplift's ratios have no entry in
// the text table (-1) but an explanation of their own (RatioExplanation, code page 437).
std::string_view RatioEquation(int index);
int RatioTextEntry(int index);
std::string_view RatioExplanation(int index);

// The one rule for a single ratio: it passes when it is at most 1 (exactly 1 passes).
inline bool RatioPasses(float ratio) { return ratio <= 1.0f; }

struct Judgement {
  bool passes = false;
  // The calculation ran through: the largest ratio, its index in kRatioLabels and location.
  std::optional<float> maxRatio;
  int ratioIndex = 0;
  Location location = Location::First;
  // A check failed: the mask ("W-1" ... "W-3") or computation that failed, the label of the
  // field concerned and the message's words without their framing blanks (code page 437).
  std::string screen;
  std::string field;
  std::string message;
  // The ring check failed for this operating case: the calculation is not trusted, whatever
  // its ratios (message: what was found, in code page 437).
  std::optional<LoadCase> ringCheckCase;
};

// "Kontrolle der Ringlösung nicht bestanden (NB: Abweichung 12.3 % > 0.15 %)" (code page
// 437) of a ring check that failed, for its first failed case.
std::string RingCheckFailureWords(const RingCheckResult& check, LoadCase failed);
// "12.3", "0.036": a deviation in percent as the outputs write it (three places after the
// point below 1 %, one above).
std::string DeviationText(double percent);

// Judges a run of the input chain. Of equal largest ratios the first in kRatioLabels order
// governs.
Judgement Judge(const InputChainResult& run);
// Judges a calculation that ran through, by its verification (what W10 and the report hold)
// and, with ground water, its uplift.
Judgement JudgeVerification(const VerificationResult& verification);
Judgement JudgeResults(const CalculationResults& results);
Judgement JudgeColumns(const RatioColumns& columns);

// The verdict in words (code page 437), the joint between its two halves as the caller sets
// it (": " on W10 and in the report, ", " behind a file name); here in UTF-8:
//   "Nachweis erfüllt: größte Ausnutzung 0.729 (alpha-EZ-mb, EZ, Sohle)"
//   "Nachweis NICHT erfüllt: größte Ausnutzung 1.523 (alpha-axial, Sohle)"
//   "Nachweis NICHT erfüllt: Prüfung nicht bestanden (Menü W-1, r-I): <message>"
std::string VerdictWords(const Judgement& judgement, std::string_view joint = ": ");
// The picture of a ratio on W10 and in the report's summary: three decimals, rounded as the
// pictures round; a ratio of 10000 or more is written in full after "%".
inline constexpr std::string_view kRatioPicture = "####.###";
// "0.729 (alpha-EZ-mb, EZ, Sohle)": the largest ratio in that picture, its check, load case
// (none for alpha-axial) and location (none for the uplift: "1.548 (alpha-UPL)"). Only for a judgement with a largest ratio.
std::string GoverningWords(const Judgement& judgement);

}  // namespace mulvorak
