// The continuum comparison as the program shows it: the lines of the page "Vergleich mit
// einem FE-Kontinuumsmodell" (the report's page before the summary, and the text of
// mulvorak --fe), and its JSON section "fe".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "study/fe_comparison.hpp"

namespace mulvorak {

inline constexpr std::string_view kFePageTitle = "Vergleich mit einem FE-Kontinuumsmodell";

// The lines in UTF-8, at most 72 characters each; `umlauts` false writes ae, oe, ue, ss as
// the printed report does.
std::vector<std::string> FeComparisonLines(const FeComparison& fe, bool umlauts);

// Windels / FE, or nothing when the FE value is 0.
std::optional<double> FeRatio(double windels, double fe);

// The member "fe": {...} over several lines, its inner lines indented by `indent` and two
// blanks per level, without a line end after it.
std::string FeJsonMember(const FeComparison& fe, std::string_view indent);

// The document of mulvorak --fe NAME --json: {"file": ..., "fe": {...}} and a line end.
std::string FeJson(std::string_view fileName, const FeComparison& fe);

}  // namespace mulvorak
