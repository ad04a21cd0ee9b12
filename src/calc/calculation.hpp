// The whole computation of one tank as one call: the checked stages of the calculation in
// the order the result screens show them. The dialogue calls the same stages one at a time
// (it shows each load case before the next stage is computed).
#pragma once

#include <optional>
#include <variant>

#include "calc/failure.hpp"
#include "calc/load_case.hpp"
#include "calc/results.hpp"
#include "data/working_values.hpp"

namespace mulvorak {

// How the operating load cases of one calculation are computed: those after NB on two worker
// threads (started once, kept while the program runs) beside NB, where the machine has more
// than one core, or one after the other. The results are the same bits either way.
enum class LoadCaseThreads { kWhereCores, kOne };

// Every operating case of the load-case table that its rule computes, with its pressure. A
// failure of an earlier case in the table counts before those of later ones, as when they are
// computed in this order.
using OperatingLoadCases = PerCase<LoadCaseOutcome>;
OperatingLoadCases ComputeOperatingLoadCases(
    const WorkingValues& in, LoadCaseThreads threads = LoadCaseThreads::kWhereCores);

// The operating cases (ComputeOperatingLoadCases), assembly states, allowable stresses,
// longitudinal bending, verification with buckling; the first failing stage ends it with its
// failure.
using CalculationOutcome = std::variant<CalculationResults, CalcFailure>;
CalculationOutcome RunCalculation(const WorkingValues& in,
                                  LoadCaseThreads threads = LoadCaseThreads::kWhereCores);

}  // namespace mulvorak
