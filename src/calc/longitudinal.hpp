// Longitudinal bending of the whole tank as a beam from an uneven settlement of the bed:
// the section values about a transverse axis, the settlement moment and stress, and the
// comparison stresses in which that stress acts together with the hoop stresses at crown
// and bottom.
#pragma once

#include "calc/checked.hpp"
#include "calc/failure.hpp"
#include "calc/results.hpp"
#include "data/working_values.hpp"

namespace mulvorak {

// The section values, and max-M-L and Sigma-m-L for f-max != 0; a zero L-A or an overflow
// is the failure.
StageOutcome<LongitudinalResult> ComputeLongitudinal(const WorkingValues& in);

// The comparison stresses of one operating load case with Sigma-m-L, from its membrane
// stresses and edge values at crown and bottom, every stored value through the guard.
ComparisonStresses CompareWithSettlementChecked(const WorkingValues& in, float sigmaML, float sMF,
                                                float sMS, float sFPlus, float sFMinus,
                                                float sSPlus, float sSMinus, FiniteGuard& guard);

}  // namespace mulvorak
