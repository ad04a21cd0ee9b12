// The two assembly states before the tank is buried: the first pressure test in the 120
// degree sand bed (ED) and the installation state under the backfill (EZ), from closed
// formulas with fixed coefficients.
#pragma once

#include "calc/checked.hpp"
#include "calc/results.hpp"
#include "data/working_values.hpp"

namespace mulvorak {

// The same as ComputeAssembly, with every stored value passed through the guard.
AssemblyResult ComputeAssemblyChecked(const WorkingValues& in, FiniteGuard& guard);

}  // namespace mulvorak
