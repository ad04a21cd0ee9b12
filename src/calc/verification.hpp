// The stress verification: hoop stresses of the five load cases at crown, bottom and
// springline, the governing membrane and membrane-plus-bending stress of each case (with
// the settlement comparison for the operating cases), and the utilisation ratios.
#pragma once

#include "calc/checked.hpp"
#include "calc/results.hpp"
#include "data/working_values.hpp"

namespace mulvorak {

// The same as ComputeVerification, with every stored value passed through the guard.
VerificationResult ComputeVerificationChecked(const WorkingValues& in, const LoadCaseResult& nb,
                                              const LoadCaseResult* db,
                                              const LoadCaseResult* wd,
                                              const AssemblyResult& assembly,
                                              const AllowableResult& allowable,
                                              const LongitudinalResult& longitudinal,
                                              FiniteGuard& guard);

}  // namespace mulvorak
