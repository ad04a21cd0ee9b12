// The derivation of the values that decide, for a checking engineer to follow by hand: for
// every utilisation ratio and for the governing point of each load case the chain from the
// inputs to the ratio, as lines "label = formula = numbers = result unit" with the equation
// number of the screens. Every number is a value the calculation stored (or the report's own
// printed stresses); nothing is computed a second time here, a formula is only chosen by the
// stored values. The PDF report typesets them (derivation_pages.hpp).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "report/report.hpp"

namespace mulvorak {

// One line of the derivation, UTF-8. `numbers` is the formula with the values put in; it is
// empty where the value is an input or a value with no formula of its own.
struct DerivationLine {
  std::string label;     // "S-mb-F"
  std::string formula;   // "S-m-F + M-F / W-Tank"
  std::string numbers;   // "-3.176 + 1234.56 / 7.4817"
  std::string result;    // "161.831", the stored value at its printed digits
  std::string unit;      // "N/mm²"; empty for a ratio
  std::string equation;  // "51"; empty where the screens give none
};

struct DerivationSection {
  std::string title;               // "Normaler Betrieb (NB)"
  std::vector<std::string> notes;  // sentences before the lines (what governs, and where)
  std::vector<DerivationLine> lines;
};

// The sections in order: wall and allowable stresses, earth pressures, every load case that
// is computed in the order of the load-case table, then the settlement and the buckling
// chain (f-max != 0).
std::vector<DerivationSection> BuildDerivation(const ReportInput& input);

// The derivation's lines of the ring check of an operating case ("Kontrolle der Ringlösung:
// zweite Lösung (1440 Elemente), größte Abweichung 0.004 %", then where and the limit),
// UTF-8; none without it.
std::vector<std::string> RingCheckLines(const RingCheckResult& check, LoadCase c);

// A value at a fixed number of decimals, "-0.000" written as "0.000".
std::string FixedText(double value, int decimals);

// The line as one text: "label = formula = numbers = result unit".
std::string DerivationText(const DerivationLine& line);

}  // namespace mulvorak
