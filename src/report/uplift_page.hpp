// The report's page "Nachweis der Auftriebssicherheit": the uplift of the empty tank in
// ground water with its values, both ratios and the anchoring the tank lacks. Printed after
// the result tables and before the summary, only for a tank with ground water.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/results.hpp"
#include "data/working_values.hpp"
#include "report/page_layout.hpp"

namespace mulvorak::report {

inline constexpr std::string_view kUpliftTitle = "Nachweis der Auftriebssicherheit";

// The lines of the page after its page header (code page 437, each with its margin); none
// without ground water.
std::vector<std::string> UpliftLines(const WorkingValues& values,
                                     const CalculationResults& results);

// A page of its own (the page header, then the lines) when the tank has ground water.
void PrintUpliftPage(PageLayout& page);

}  // namespace mulvorak::report
