// The two assembly states before the tank is buried: the first pressure test in the 120
// degree sand bed (ED) and the installation state under the backfill (EZ), from closed
// formulas with fixed coefficients.
#pragma once

#include "calc/failure.hpp"
#include "calc/results.hpp"
#include "data/working_values.hpp"

namespace mulvorak {

// ED (with a sand-bed test) and EZ; a zero divisor or an overflow is the failure.
StageOutcome<AssemblyResult> ComputeAssembly(const WorkingValues& in);

}  // namespace mulvorak
