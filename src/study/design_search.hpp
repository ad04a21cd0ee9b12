// The design search: every candidate value of one input computed through the input chain
// and judged, and the answer. For the wall t-I the answer is the smallest candidate from
// which on every larger candidate passes; for the earth cover h-F and the traffic load p-Ver
// it is the largest candidate up to which every smaller one passes (searching upwards).
// With no such candidate there is no answer.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/data_file.hpp"
#include "data/parameter_table.hpp"
#include "study/judgement.hpp"
#include "study/study_axis.hpp"

namespace mulvorak {

namespace design_labels {
// The labels of the inputs that the parameter table lets a design search vary, in its order
// and with ", " between them, as one text at compile time.
constexpr std::size_t Length() {
  std::size_t n = 0;
  for (const Parameter& p : kParameters)
    if (p.study.design.searched) n += (n == 0 ? 0 : 2) + p.label.size();
  return n;
}
inline constexpr std::array<char, Length()> kText = [] {
  std::array<char, Length()> text{};
  std::size_t at = 0;
  for (const Parameter& p : kParameters) {
    if (!p.study.design.searched) continue;
    if (at > 0) {
      text[at++] = ',';
      text[at++] = ' ';
    }
    for (char c : p.label) text[at++] = c;
  }
  return text;
}();
}  // namespace design_labels

// The inputs a design search varies ("t-I, h-F, p-Ver"), the first the default.
inline constexpr std::string_view kDesignLabels(design_labels::kText.data(),
                                                design_labels::kText.size());
// The input a design search varies when none is named: the wall thickness t-I.
inline constexpr std::string_view kDefaultDesignLabel = [] {
  for (const Parameter& p : kParameters)
    if (p.study.design.searched) return p.label;
  return std::string_view();
}();
bool IsDesignLabel(std::string_view label);
// True when the answer is the smallest passing value (t-I), false for the largest.
bool SearchesSmallest(std::string_view label);

// The default candidates, each a multiple of its step, so that the answer is a plate one can
// order or a round value: t-I from the first multiple above c-1-I + c-2-I up to 50 mm in
// steps of 0.5 mm (..., 7.0, 7.5, 8.0); h-F from 1000 to 10000 mm in steps of 250 mm; p-Ver
// from 0 to 0.2 N/mm^2 in steps of 0.005 N/mm^2. A step given in place of the default one
// (above 0) moves the start to the first of its multiples that the input may take (above
// the allowances, at least 1000 mm, at least 0).
StudyRange DefaultDesignRange(const LineArray& lines, std::string_view label,
                              std::optional<double> step = std::nullopt);

struct DesignCandidate {
  std::string text;  // the field text
  float value = 0;   // as the mask reads it
  Judgement judgement;
  RatioColumns ratios = {};  // the uplift's also where the ring's computation failed
};

// The range of a search whose input also lets the empty tank float (the cover of a tank in
// ground water): the smallest candidate from which on the uplift holds, and the checks that
// bound it at each end, empty where the candidates end first.
struct DesignRange {
  std::size_t from = 0;
  std::string fromCheck;  // "alpha-Auftrieb", or the failed field below it ("h-Gw")
  std::string toCheck;    // "alpha-EZ-mb", or the failed field above it ("h-F")
};

struct DesignSearch {
  std::string label;
  std::vector<DesignCandidate> candidates;  // in the axis' order, from A upwards
  std::optional<std::size_t> answer;        // index of the answer in candidates (a range's end)
  std::optional<DesignRange> range = {};    // with ground water for the cover, when there is one
};

// Each candidate is the file's lines with the field set to the candidate's text; the
// candidates are shared out among `threads` threads as the points of a sweep.
DesignSearch RunDesignSearch(const LineArray& lines, const StudyAxis& axis, int threads,
                             ChainOptions options = {});

// The answer of a search over judged candidates (ascending values).
std::optional<std::size_t> DesignAnswer(std::string_view label,
                                        const std::vector<DesignCandidate>& candidates);
// The range of the cover of a tank in ground water (candidates with the uplift's ratios):
// its start from the uplift, its end from the ring; the answer is its end. Nothing for
// another input or a tank without ground water (the answer is DesignAnswer's then).
std::optional<DesignRange> DesignRangeOf(std::string_view label,
                                         const std::vector<DesignCandidate>& candidates,
                                         std::optional<std::size_t>& answer);

// The answer in words (code page 437), as the table ends and the dialogue shows it:
// "Antwort: t-I = 7.5 mm (der kleinste Wert, ab dem jeder gr\x94\xE1ere besteht)", or
// that there is none; a range: "Antwort: h-F von 2000 bis 4250 mm (unten begrenzt durch
// alpha-Auftrieb, oben durch alpha-EZ-mb)".
std::string DesignAnswerText(const DesignSearch& search);

}  // namespace mulvorak
