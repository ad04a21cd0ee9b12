// Which operating load cases a tank has. The stages of its calculation are run in their
// order by the staged run above the computation.
#pragma once

#include "data/working_values.hpp"

namespace mulvorak {

// The operating load cases of a tank: normal operation with p-B; pressure-less operation
// only for a non-zero p-B; the recurring pressure test only for a non-zero p-P.
inline bool HasPressurelessCase(const WorkingValues& in) { return in.pB != 0; }
inline bool HasRecurringTestCase(const WorkingValues& in) { return in.pP != 0; }

}  // namespace mulvorak
