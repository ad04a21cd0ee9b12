// Laws that every correct ring solution obeys and that can be checked from its results: the
// two zone formulas meet at 45 degrees, the converged alpha reproduces the normal force it
// came from, the normal force is the sum of its parts, the bending has the sign the loads
// give it, and an internal overpressure raises the ring force. A verification case names the
// laws it applies to its tank; each law gives one checked row per place and load case.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/results.hpp"
#include "data/working_values.hpp"
#include "study/verification_case.hpp"

namespace mulvorak {

// One checked quantity of a case, as the report shows it.
struct QuantityCheck {
  std::string quantity;
  std::string unit;
  std::string expected;   // the expected value as written, or the condition ("> 0")
  std::string got;        // the program's value
  std::string tolerance;  // "± 0.0005", "± 0.001 %", or "" for a condition
  bool passed = false;
  std::string note;  // the source or the reason of the tolerance
};

bool IsKnownLaw(std::string_view name);
bool LawNeedsTolerance(std::string_view name);
// Whether the law runs the finite-element solver (ccx).
bool LawNeedsSolver(std::string_view name);

// The names of the laws, in the order the report explains them.
std::vector<std::string_view> LawNames();
// What the law states and why it holds, in a sentence or two (the report's explanation).
std::string_view LawStatement(std::string_view name);

// The rows of one law for a finished calculation.
std::vector<QuantityCheck> CheckLaw(const LawLine& law, const WorkingValues& in,
                                    const CalculationResults& results);

// The shortest text that reads back to the same float ("-24.8", "0.001648", "2040.9").
std::string FloatText(double value);

}  // namespace mulvorak
