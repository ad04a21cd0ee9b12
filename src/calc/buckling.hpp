// The axial buckling check of the shell under the longitudinal compression that a
// settlement causes: length factor, ideal and characteristic buckling stress, the partial
// safety factor, and the utilisation alpha-axial.
#pragma once

#include "calc/checked.hpp"
#include "calc/results.hpp"
#include "data/working_values.hpp"

namespace mulvorak {

// The length factor C of a shell of radius r, wall t and length l with modulus e and yield
// strength fy: the short-shell form, 1 for a medium shell of moderate slenderness, or the
// long-shell form with its floor 0.6.
float BucklingLengthFactor(float r, float t, float l, float e, float fy, FiniteGuard& guard);

// The reduction factor kappa of the slenderness lambda (joints at 0.25, 1 and 1.5).
float BucklingReduction(float lambda, FiniteGuard& guard);

// The partial safety factor gamma-M of the slenderness lambda (joints at 0.25 and 2).
float BucklingSafetyFactor(float lambda);

// The whole check for the settlement stress Sigma-m-L, every stored value through the guard.
BucklingResult ComputeBucklingChecked(const WorkingValues& in, float sigmaML, FiniteGuard& guard);

}  // namespace mulvorak
