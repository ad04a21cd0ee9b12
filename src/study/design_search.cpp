#include "study/design_search.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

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
    // With five candidates of which the last two pass, run is 2 and the answer is index 3. A pass
    // below a failing candidate does not count.
    return n - run;
  }
  while (run < n && candidates[run].judgement.passes) ++run;
  if (run == 0) return std::nullopt;
  return run - 1;
}

namespace {

// The uplift of a candidate holds: computed, and both ratios at most 1.
bool UpliftHolds(const DesignCandidate& c) {
  const std::optional<Ratio>& a = c.ratios[kAlphaAuftrieb];
  const std::optional<Ratio>& u = c.ratios[kAlphaUpl];
  return a && u && RatioPasses(a->value) && RatioPasses(u->value);
}

// The ring of a candidate holds: every check of the masks and the calculation passed and
// every ratio but the uplift's is at most 1.
bool RingHolds(const DesignCandidate& c) {
  if (!c.judgement.maxRatio) return false;
  for (int i = 0; i < kAlphaAuftrieb; ++i) {
    const std::optional<Ratio>& r = c.ratios[static_cast<std::size_t>(i)];
    if (r && !RatioPasses(r->value)) return false;
  }
  return true;
}

// The check that fails a candidate's uplift: the larger ratio, or the failed field where it
// could not be computed.
std::string UpliftCheck(const DesignCandidate& c) {
  const std::optional<Ratio>& a = c.ratios[kAlphaAuftrieb];
  const std::optional<Ratio>& u = c.ratios[kAlphaUpl];
  if (a && u) return std::string(kRatioLabels[u->value > a->value ? kAlphaUpl : kAlphaAuftrieb]);
  return c.judgement.field;
}

// The check that fails a candidate's ring: the failed field, or its largest ratio above 1.
std::string RingCheck(const DesignCandidate& c) {
  if (!c.judgement.maxRatio) return c.judgement.field;
  int worst = -1;
  for (int i = 0; i < kAlphaAuftrieb; ++i) {
    const std::optional<Ratio>& r = c.ratios[static_cast<std::size_t>(i)];
    if (r && (worst < 0 || r->value > c.ratios[static_cast<std::size_t>(worst)]->value)) worst = i;
  }
  return worst < 0 ? std::string() : std::string(kRatioLabels[static_cast<std::size_t>(worst)]);
}

}  // namespace

std::optional<DesignRange> DesignRangeOf(std::string_view label,
                                         const std::vector<DesignCandidate>& candidates,
                                         std::optional<std::size_t>& answer) {
  if (!DesignOf(label).upliftBelow) return std::nullopt;
  const bool water = std::any_of(candidates.begin(), candidates.end(), [](const auto& c) {
    return c.ratios[kAlphaAuftrieb].has_value();
  });
  if (!water) return std::nullopt;
  answer.reset();
  // From the end: the uplift holds for every candidate from `from` on.
  const std::size_t n = candidates.size();
  std::size_t from = n;
  while (from > 0 && UpliftHolds(candidates[from - 1])) --from;
  if (from == n || !RingHolds(candidates[from])) return std::nullopt;
  std::size_t to = from;
  while (to + 1 < n && RingHolds(candidates[to + 1])) ++to;
  answer = to;
  DesignRange range;
  range.from = from;
  if (from > 0) range.fromCheck = UpliftCheck(candidates[from - 1]);
  if (to + 1 < n) range.toCheck = RingCheck(candidates[to + 1]);
  return range;
}

DesignSearch RunDesignSearch(const LineArray& lines, const StudyAxis& axis, int threads,
                             ChainOptions options) {
  DesignSearch search;
  search.label = axis.label;
  const Sweep sweep = RunSweep(lines, {axis}, threads, {}, options);
  search.candidates.reserve(axis.size());
  for (std::size_t k = 0; k < axis.size(); ++k)
    search.candidates.push_back({axis.texts[k], axis.values[k], sweep.points[k].judgement,
                                 sweep.points[k].ratios});
  search.answer = DesignAnswer(axis.label, search.candidates);
  if (std::optional<DesignRange> range =
          DesignRangeOf(axis.label, search.candidates, search.answer))
    search.range = std::move(range);
  return search;
}

std::string DesignAnswerText(const DesignSearch& s) {
  const bool smallest = SearchesSmallest(s.label);
  if (s.range && s.answer) {
    const DesignRange& r = *s.range;
    const auto bound = [](const std::string& check) {
      return check.empty() ? std::string("das Ende der Werte") : "durch " + check;
    };
    return "Antwort: " + s.label + " von " + s.candidates[r.from].text + " bis " +
           s.candidates[*s.answer].text + " " + std::string(FindParameter(s.label).unit) +
           " (unten begrenzt " + bound(r.fromCheck) + ", oben " + bound(r.toCheck) + ")";
  }
  if (!s.answer && DesignOf(s.label).upliftBelow && !s.candidates.empty() &&
      std::any_of(s.candidates.begin(), s.candidates.end(),
                  [](const DesignCandidate& c) { return c.ratios[kAlphaAuftrieb].has_value(); }))
    return "Antwort: keine (kein Wert von " + s.label +
           ", bei dem Auftrieb und Ring zugleich bestehen)";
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
