// The lanes compiled with AVX (this file alone, see CMakeLists.txt): four lanes to a register.
// Called only where the processor has AVX.
#include <span>

#include "calc/ring_lanes_kernel.hpp"

#if !defined(__AVX__)
#error "ring_lanes_avx.cpp must be compiled with -mavx"
#endif

namespace mulvorak {

void SetUpAndSolveLanesAvx(const float (&alpha)[kLanes], float beta, RingLanes& lanes) {
  SetUpAndSolveInLanes(alpha, beta, lanes);
}

void StepSpringlineLanesAvx(const SpringlineFrame& frame, const RingSystem* shared,
                            SpringlineLanes& lanes) {
  StepInLanes(frame, shared, lanes);
}

void StepSpringlineGroupsAvx(std::span<const SpringlineGroup> groups) { StepGroups(groups); }

}  // namespace mulvorak
