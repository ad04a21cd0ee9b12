// The lanes compiled with AVX-512 F and DQ (this file alone, see CMakeLists.txt): eight lanes
// to a register. Called only where the processor has both.
#include <span>

#include "calc/ring_lanes_kernel.hpp"

#if !defined(__AVX512F__) || !defined(__AVX512DQ__)
#error "ring_lanes_avx512.cpp must be compiled with -mavx512f -mavx512dq"
#endif

namespace mulvorak {

void SetUpAndSolveLanesAvx512(const float (&alpha)[kLanes], float beta, RingLanes& lanes) {
  SetUpAndSolveInLanes(alpha, beta, lanes);
}

void StepSpringlineLanesAvx512(const SpringlineFrame& frame, const RingSystem* shared,
                               SpringlineLanes& lanes) {
  StepInLanes(frame, shared, lanes);
}

void StepSpringlineGroupsAvx512(std::span<const SpringlineGroup> groups) { StepGroups(groups); }

}  // namespace mulvorak
