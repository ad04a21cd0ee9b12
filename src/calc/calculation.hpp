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

// The operating load cases of a tank: normal operation with p-B; pressure-less operation
// only for a non-zero p-B; the recurring pressure test only for a non-zero p-P.
inline bool HasPressurelessCase(const WorkingValues& in) { return in.pB != 0; }
inline bool HasRecurringTestCase(const WorkingValues& in) { return in.pP != 0; }

// How the operating load cases of one calculation are computed: DB and WD on two worker
// threads (started once, kept while the program runs) beside NB, where the machine has more
// than one core, or one after the other. The results are the same bits either way.
enum class LoadCaseThreads { kWhereCores, kOne };

// NB with p-B, and DB and WD where the tank has them. A failure of NB is the one that counts
// before those of DB and WD, DB's before WD's, as when they are computed in this order.
struct OperatingLoadCases {
  LoadCaseOutcome nb;
  std::optional<LoadCaseOutcome> db, wd;
};
OperatingLoadCases ComputeOperatingLoadCases(
    const WorkingValues& in, LoadCaseThreads threads = LoadCaseThreads::kWhereCores);

// NB, DB, WD (ComputeOperatingLoadCases), assembly states, allowable stresses, longitudinal bending,
// verification with buckling; the first failing stage ends it with its failure.
using CalculationOutcome = std::variant<CalculationResults, CalcFailure>;
CalculationOutcome RunCalculation(const WorkingValues& in,
                                  LoadCaseThreads threads = LoadCaseThreads::kWhereCores);

}  // namespace mulvorak
