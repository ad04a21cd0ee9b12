// The stress verification: hoop stresses of the five load cases at crown, bottom and
// springline, the governing membrane and membrane-plus-bending stress of each case (with
// the settlement comparison for the operating cases), and the utilisation ratios.
#pragma once

#include "calc/failure.hpp"
#include "calc/results.hpp"
#include "data/load_cases.hpp"
#include "data/working_values.hpp"

namespace mulvorak {

// The verification of every load case that the table's rule computes (each operating case
// among `operating`, the assembly states from `assembly`), each against its allowable
// stresses, the settlement as the working values say, and the buckling check; a zero divisor
// or an overflow is the failure.
StageOutcome<VerificationResult> ComputeVerification(const WorkingValues& in,
                                                     const PerCase<LoadCaseResult>& operating,
                                                     const AssemblyResult& assembly,
                                                     const AllowableResult& allowable,
                                                     const LongitudinalResult& longitudinal);

}  // namespace mulvorak
