/*
 * Searches a design value by trying a whole range: every candidate is computed as a sweep over one
 * axis, then the unbroken run of passing candidates is measured from the end where passing is
 * expected. DesignAnswer returns an index into the candidates, which must be in ascending order,
 * and DesignAnswerText puts it into words.
 */
#include "study/design_search.hpp"

#include "data/parameter_table.hpp"
#include "study/sweep.hpp"

namespace mulvorak {

bool IsDesignLabel(std::string_view label) {
  return label == "t-I" || label == "h-F" || label == "p-Ver";
}

bool SearchesSmallest(std::string_view label) { return label == "t-I"; }

StudyRange DefaultDesignRange(const LineArray& lines, std::string_view label) {
  if (label == "t-I") {
    constexpr double kStep = 0.5;
    // The range starts one step above the two allowances: with 2 and 1 it runs from 3.5 to 50.
    const double allowances = double{LoadedFieldValue(lines, "c-1-I")} + LoadedFieldValue(lines, "c-2-I");
    return {allowances + kStep, 50, kStep};
  }
  if (label == "h-F") return {1000, 10000, 250};
  return {0, 0.2, 0.005};
}

std::optional<std::size_t> DesignAnswer(std::string_view label,
                                        const std::vector<DesignCandidate>& candidates) {
  const std::size_t n = candidates.size();
  std::size_t run = 0;  // passing candidates from the end the search starts at
  if (SearchesSmallest(label)) {
    while (run < n && candidates[n - 1 - run].judgement.passes) ++run;
    if (run == 0) return std::nullopt;
    // With five candidates of which the last two pass, run is 2 and the answer is index 3. A pass
    // below a failing candidate does not count.
    return n - run;
  }
  while (run < n && candidates[run].judgement.passes) ++run;
  if (run == 0) return std::nullopt;
  return run - 1;
}

DesignSearch RunDesignSearch(const LineArray& lines, const StudyAxis& axis, int threads) {
  DesignSearch search;
  search.label = axis.label;
  const Sweep sweep = RunSweep(lines, {axis}, threads);
  search.candidates.reserve(axis.size());
  // The sweep has this single axis, so point k belongs to value k.
  for (std::size_t k = 0; k < axis.size(); ++k)
    search.candidates.push_back({axis.texts[k], axis.values[k], sweep.points[k].judgement});
  search.answer = DesignAnswer(axis.label, search.candidates);
  return search;
}

std::string DesignAnswerText(const DesignSearch& s) {
  const bool smallest = SearchesSmallest(s.label);
  // The literal is split after \xE1 because a hex escape swallows every hex digit that follows,
  // and the "e" of "ere" is one.
  if (s.answer)
    return "Antwort: " + s.label + " = " + s.candidates[*s.answer].text + " " +
           std::string(FindParameter(s.label).unit) +
           (smallest ? " (der kleinste Wert, ab dem jeder gr\x94\xE1" "ere besteht)"
                     : " (der gr\x94\xE1te Wert, bis zu dem jeder kleinere besteht)");
  if (s.candidates.empty()) return "Antwort: keine (kein Wert von " + s.label + ")";
  return "Antwort: keine (schon der " + std::string(smallest ? "gr\x94\xE1te" : "kleinste") +
         " Wert von " + s.label + " besteht nicht)";
}

}  // namespace mulvorak
