// One operating load case: the derived quantities, the beta check, the alpha iterations at
// the springline angles and at crown and bottom chosen by N-variabel, and the springline
// search.
#pragma once

#include <span>
#include <vector>

#include "calc/failure.hpp"
#include "calc/results.hpp"
#include "calc/lane_kernel.hpp"
#include "data/working_values.hpp"

namespace mulvorak {

// An iteration that has made this many steps without ending is a failure (NoConvergence).
inline constexpr int kMaxIterationSteps = 1000;

struct LoadCaseOptions {
  int maxSteps = kMaxIterationSteps;  // per angle in the springline search, per crown/bottom run
  // The springline angles side by side and the solution at alpha 0 made once; false: the
  // straightforward way, one angle after the other and every set-up anew (the same bits).
  bool sideBySide = true;
  // The build of the lanes (the tests and benchmarks try each); by default the widest the
  // processor has. The same bits with every build.
  LaneKernel kernel = WidestLaneKernel();
};

// One operating load case with case pressure pI: either the results or the failure.
using LoadCaseOutcome = StageOutcome<LoadCaseResult>;
LoadCaseOutcome ComputeLoadCase(const WorkingValues& in, float pI);
// The same with another step bound.
LoadCaseOutcome ComputeLoadCaseWith(const WorkingValues& in, float pI,
                                    const LoadCaseOptions& options);
// The operating load cases of one tank, one for each case pressure, each outcome as
// ComputeLoadCaseWith gives it: their springline searches side by side, the lanes of all
// stepped in one call.
std::vector<LoadCaseOutcome> ComputeLoadCasesWith(const WorkingValues& in,
                                                  std::span<const float> pIs,
                                                  const LoadCaseOptions& options = {});

}  // namespace mulvorak
