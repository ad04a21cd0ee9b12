// Hand-made report inputs: working values and results filled with chosen numbers, so that
// the report tests do not depend on the computation. A-Tank = W-Tank = 6 (t-eff = 6 mm), so
// every printed stress is (N ± M) / 6 and easy to check by hand.
#pragma once

#include <string>
#include <vector>

#include "report/report.hpp"

namespace mulvorak::testing {

// No p-B, p-P, sand bed, settlement, traffic load, slab or ground water; lambda-Betr. and
// E-S derived. Two pages.
ReportInput PlainTank();

// The plain tank with L-A, traffic load, slab, ground water, a typed lambda-Betr., a
// positive test pressure and a settlement with F-Setz = 1. Three pages.
ReportInput SettledTank();

// Every condition on: p-B, a test vacuum, a sand-bed test (all five load cases), typed
// lambda-Betr. and E-S, ground water above the crown, settlement with F-Setz = 1.2.
// The fullest input listing (59 lines) and three pages.
ReportInput FullTank();

// The printer lines of a code page 437 report, each without its CR LF. Every line must end
// with CR LF (a failure is added otherwise).
std::vector<std::string> PrinterLines(const std::string& report);

// The pages of a code page 437 report: the lines between the form-feed lines (which belong to
// no page). The report must end with a form-feed line and hold no other bare CR, LF or form
// feed.
std::vector<std::vector<std::string>> PrinterPages(const std::string& report);

}  // namespace mulvorak::testing
