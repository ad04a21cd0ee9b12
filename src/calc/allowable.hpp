// The allowable stresses of the three safety levels (operation, installation, pressure
// tests) and the section values of the tank wall per mm of length.
#pragma once

#include "calc/failure.hpp"
#include "calc/results.hpp"
#include "data/working_values.hpp"

namespace mulvorak {

// A zero safety factor or an overflow is the failure.
StageOutcome<AllowableResult> ComputeAllowable(const WorkingValues& in);

}  // namespace mulvorak
