// The derived quantities of a load-case computation: the earth and ground-water pressures on
// the shell, their split into mean, cos 2phi and 45-degree parts, the two ring loads p, the
// end-cap pressures, I-Tank, beta and alpha-grenz, with the beta check.
#pragma once

#include <optional>

#include "calc/checked.hpp"
#include "calc/failure.hpp"
#include "calc/results.hpp"
#include "data/working_values.hpp"

namespace mulvorak {

// The derived quantities and earth pressures, every stored value passed through the guard (a
// zero divisor or an overflow is noted there instead of leaving inf or NaN).
Pressures ComputePressuresChecked(const WorkingValues& in, FiniteGuard& guard);
// The same with a guard of its own: the pressures or the division-by-zero failure.
StageOutcome<Pressures> ComputePressures(const WorkingValues& in);

// The equation numbers of the pressure rows of "Menü W-4" for the ground-water level.
PressureEquations PressureEquationNumbers(const WorkingValues& in);

// alpha-grenz of beta, piecewise; 0 above 50000, where the beta check fails.
float AlphaGrenz(float beta);

// The beta check: beta > 50000 fails.
std::optional<CalcFailure> CheckBeta(float beta);

}  // namespace mulvorak
