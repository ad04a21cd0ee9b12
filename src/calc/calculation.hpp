// The whole computation of one tank as one call: the checked stages of the calculation in
// the order the result screens show them. The dialogue calls the same stages one at a time
// (it shows each load case before the next is computed).
#pragma once

#include <variant>

#include "calc/failure.hpp"
#include "calc/results.hpp"
#include "data/working_values.hpp"

namespace mulvorak {

// The operating load cases of a tank: normal operation with p-B; pressure-less operation
// only for a non-zero p-B; the recurring pressure test only for a non-zero p-P.
inline bool HasPressurelessCase(const WorkingValues& in) { return in.pB != 0; }
inline bool HasRecurringTestCase(const WorkingValues& in) { return in.pP != 0; }

// NB, DB, WD (ComputeLoadCase), assembly states, allowable stresses, longitudinal bending,
// verification with buckling; the first failing stage ends it with its failure.
using CalculationOutcome = std::variant<CalculationResults, CalcFailure>;
CalculationOutcome RunCalculation(const WorkingValues& in);

}  // namespace mulvorak
