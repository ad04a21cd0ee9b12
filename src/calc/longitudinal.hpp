// Longitudinal bending of the whole tank as a beam from an uneven settlement of the bed:
// the section values about a transverse axis, the settlement moment and stress, and the
// comparison stresses in which that stress acts together with the hoop stresses at crown
// and bottom.
#pragma once

#include "calc/checked.hpp"
#include "calc/results.hpp"
#include "data/working_values.hpp"

namespace mulvorak {

// The same as ComputeLongitudinal, with every stored value passed through the guard.
LongitudinalResult ComputeLongitudinalChecked(const WorkingValues& in, FiniteGuard& guard);

// The same as CompareWithSettlement, with every stored value passed through the guard.
ComparisonStresses CompareWithSettlementChecked(const WorkingValues& in, float sigmaML,
                                                float sMF, float sMS, float sFPlus,
                                                float sFMinus, float sSPlus, float sSMinus,
                                                FiniteGuard& guard);

}  // namespace mulvorak
