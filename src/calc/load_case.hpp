// One operating load case: the derived quantities, the beta check, the alpha iterations at
// the springline angles and at crown and bottom chosen by N-variabel, and the springline
// search. ComputeLoadCase (calculation.hpp) is this with the standard step bound.
#pragma once

#include "calc/calculation.hpp"
#include "calc/results.hpp"
#include "data/working_values.hpp"

namespace mulvorak {

// An iteration that has made this many steps without ending is a failure (NoConvergence).
inline constexpr int kMaxIterationSteps = 1000;

struct LoadCaseOptions {
  int maxSteps = kMaxIterationSteps;  // per angle in the springline search, per crown/bottom run
};

LoadCaseOutcome ComputeLoadCaseWith(const WorkingValues& in, float pI,
                                    const LoadCaseOptions& options);

// The failure of an iteration that reached the step bound; alpha is its last value.
CalcFailure NoConvergenceFailure(float alpha);

}  // namespace mulvorak
