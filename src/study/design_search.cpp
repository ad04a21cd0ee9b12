#include "study/design_search.hpp"

#include <cmath>

#include "data/parameter_table.hpp"
#include "study/sweep.hpp"

namespace mulvorak {

namespace {

// The design search's facts of an input, from its row of the parameter table; for a label
// that is no input, those of none.
DesignDefault DesignOf(std::string_view label) {
  for (const Parameter& p : kParameters)
    if (p.label == label) return p.study.design;
  return {};
}

// The multiples k * step with k a whole number, from the first at or above (strictly above)
// `low`. The allowances are sums of floats: a value within 1/10000 of a step below a multiple
// counts as that multiple, so 0.3 + 4.2 (4.4999998 in floats) still leaves the plate 4.5 out.
double FirstMultiple(double low, double step, bool strictly) {
  constexpr double kSlack = 1e-4;
  const double k = strictly ? std::floor(low / step + kSlack) + 1 : std::ceil(low / step - kSlack);
  return k * step;
}

}  // namespace

bool IsDesignLabel(std::string_view label) { return DesignOf(label).searched; }

bool SearchesSmallest(std::string_view label) { return DesignOf(label).smallest; }

StudyRange DefaultDesignRange(const LineArray& lines, std::string_view label,
                              std::optional<double> step) {
  const DesignDefault d = DesignOf(label);
  // The wall must leave t-eff-I > 0: its range starts above the allowances.
  const double low = d.aboveAllowances ? double{LoadedFieldValue(lines, "c-1-I")} +
                                             LoadedFieldValue(lines, "c-2-I")
                                       : d.low;
  const double s = step && *step > 0 ? *step : d.step;
  return {FirstMultiple(low, s, d.aboveAllowances), d.to, s};
}

std::optional<std::size_t> DesignAnswer(std::string_view label,
                                        const std::vector<DesignCandidate>& candidates) {
  const std::size_t n = candidates.size();
  std::size_t run = 0;  // passing candidates from the end the search starts at
  if (SearchesSmallest(label)) {
    while (run < n && candidates[n - 1 - run].judgement.passes) ++run;
    if (run == 0) return std::nullopt;
    return n - run;
  }
  while (run < n && candidates[run].judgement.passes) ++run;
  if (run == 0) return std::nullopt;
  return run - 1;
}

DesignSearch RunDesignSearch(const LineArray& lines, const StudyAxis& axis, int threads,
                             ChainOptions options) {
  DesignSearch search;
  search.label = axis.label;
  const Sweep sweep = RunSweep(lines, {axis}, threads, {}, options);
  search.candidates.reserve(axis.size());
  for (std::size_t k = 0; k < axis.size(); ++k)
    search.candidates.push_back({axis.texts[k], axis.values[k], sweep.points[k].judgement});
  search.answer = DesignAnswer(axis.label, search.candidates);
  return search;
}

std::string DesignAnswerText(const DesignSearch& s) {
  const bool smallest = SearchesSmallest(s.label);
  if (s.answer)
    return "Antwort: " + s.label + " = " + s.candidates[*s.answer].text + " " +
           std::string(FindParameter(s.label).unit) +
           (smallest ? " (der kleinste Wert, ab dem jeder gr\x94\xE1"
                       "ere besteht)"
                     : " (der gr\x94\xE1te Wert, bis zu dem jeder kleinere besteht)");
  if (s.candidates.empty()) return "Antwort: keine (kein Wert von " + s.label + ")";
  return "Antwort: keine (schon der " + std::string(smallest ? "gr\x94\xE1te" : "kleinste") +
         " Wert von " + s.label + " besteht nicht)";
}

}  // namespace mulvorak
