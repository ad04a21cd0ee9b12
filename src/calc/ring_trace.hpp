// The ring solution at the governing points of an operating load case, for the derivation a
// checking engineer follows by hand: the system at the point's final alpha (its auxiliary
// values and X1 to X5), the coefficients m and n at the point's angle and the section forces
// they give: the functions of the load case's last step, evaluated once more.
#pragma once

#include <optional>

#include "calc/results.hpp"
#include "data/working_values.hpp"

namespace mulvorak {

// Crown, springline, bottom; empty when a system cannot be solved at the alpha the load case
// left (never for a case that computed).
std::optional<RingTrace> TraceRingSolution(const WorkingValues& v, const LoadCaseResult& result);

}  // namespace mulvorak
