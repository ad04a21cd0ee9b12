// Set-ups and solutions of the ring system for several alphas at once (one beta), so that
// the springline search can step several angles side by side. Every lane performs exactly
// the operations of SetUpRing and SolveRing, in the same order: the same bits as one by one.
#pragma once

#include "calc/ring_solution.hpp"

namespace mulvorak {

inline constexpr int kLanes = 8;

struct RingLanes {
  float beta = 0;
  float alpha[kLanes] = {};  // as in RingSystem (kAlphaInPlaceOf3 for exactly 3)
  float k[kLanes] = {}, c[kLanes] = {}, a[kLanes] = {}, b[kLanes] = {};
  float g1[kLanes] = {}, g2[kLanes] = {}, g3[kLanes] = {};
  float X[6][kLanes] = {};
  // A value beyond the float range, a zero pivot or a non-finite entry: the lane's solution
  // is not usable (where SetUpRing and SolveRing note a failure in their guard).
  bool failed[kLanes] = {};
};

// SetUpRing and SolveRing for alpha[l] in lane l, with AVX where the processor has it.
void SetUpAndSolveLanes(const float (&alpha)[kLanes], float beta, RingLanes& lanes);

// The two builds of it, for the tests: SSE2 (every x86-64 processor) and AVX.
enum class LaneKernel { kSse2, kAvx };
bool HasLaneKernel(LaneKernel kernel);
void SetUpAndSolveLanesWith(LaneKernel kernel, const float (&alpha)[kLanes], float beta,
                            RingLanes& lanes);

// Lane l as a solved system: what the coefficient functions and the point forces read (K,
// which they do not read, is not kept).
void TakeLane(const RingLanes& lanes, int lane, RingSystem& sys);

}  // namespace mulvorak
