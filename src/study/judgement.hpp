// Whether a tank passes: every mask check and every check of the calculation passed, every
// utilisation ratio of the verification that was computed is at most 1 and, when the
// buckling check ran, alpha-axial is at most 1. The judgement also names what governs: the
// failed check with its message, or the largest ratio with its load case and location.
// The screens and the report show the ratios only; the studies (design search, sweeps) judge.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calc/results.hpp"
#include "study/input_chain.hpp"

namespace mulvorak {

// The utilisation ratios in the order of the verification screen, alpha-axial last.
inline constexpr int kRatioCount = 11;
inline constexpr std::array<std::string_view, kRatioCount> kRatioLabels = {
    "alpha-ED-m", "alpha-ED-mb", "alpha-EZ-m", "alpha-EZ-mb", "alpha-NB-m", "alpha-NB-mb",
    "alpha-DB-m", "alpha-DB-mb", "alpha-WD-m", "alpha-WD-mb", "alpha-axial"};
inline constexpr int kAlphaAxial = kRatioCount - 1;

struct Ratio {
  float value = 0;
  Location location = Location::First;
};

// The ratios of a verification by the index of kRatioLabels; those not computed are empty.
using RatioColumns = std::array<std::optional<Ratio>, kRatioCount>;
RatioColumns RatiosOf(const VerificationResult& verification);

// The load-case code of a ratio ("NB" for alpha-NB-mb); alpha-axial has none ("").
std::string_view RatioCase(int index);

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
};

// Judges a run of the input chain. Of equal largest ratios the first in kRatioLabels order
// governs.
Judgement Judge(const InputChainResult& run);

}  // namespace mulvorak
