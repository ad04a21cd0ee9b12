// The allowable stresses of the three safety levels (operation, installation, pressure
// tests) and the section values of the tank wall per mm of length.
#pragma once

#include "calc/checked.hpp"
#include "calc/results.hpp"
#include "data/working_values.hpp"

namespace mulvorak {

// The same as ComputeAllowable, with every stored value passed through the guard.
AllowableResult ComputeAllowableChecked(const WorkingValues& in, FiniteGuard& guard);

}  // namespace mulvorak
