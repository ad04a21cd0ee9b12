// The lanes with SSE2, the processor's AVX-512 or AVX build where it has one (the same bits),
// the solved lane taken out and an angle placed in a lane.
#include "calc/ring_lanes.hpp"

#include "calc/ring_lanes_kernel.hpp"

namespace mulvorak {

bool HasLaneKernel(LaneKernel kernel) {
  static const bool avx = __builtin_cpu_supports("avx");
  static const bool avx512 = __builtin_cpu_supports("avx512f") &&
                             __builtin_cpu_supports("avx512dq");
  switch (kernel) {
    case LaneKernel::kSse2: return true;
    case LaneKernel::kAvx: return avx;
    case LaneKernel::kAvx512: return avx512;
  }
  return false;
}

LaneKernel WidestLaneKernel() {
  static const LaneKernel kernel = HasLaneKernel(LaneKernel::kAvx512) ? LaneKernel::kAvx512
                                   : HasLaneKernel(LaneKernel::kAvx)  ? LaneKernel::kAvx
                                                                      : LaneKernel::kSse2;
  return kernel;
}

void SetUpAndSolveLanesWith(LaneKernel kernel, const float (&alpha)[kLanes], float beta,
                            RingLanes& lanes) {
  switch (kernel) {
    case LaneKernel::kAvx512: return SetUpAndSolveLanesAvx512(alpha, beta, lanes);
    case LaneKernel::kAvx: return SetUpAndSolveLanesAvx(alpha, beta, lanes);
    case LaneKernel::kSse2: break;
  }
  SetUpAndSolveInLanes(alpha, beta, lanes);
}

void SetUpAndSolveLanes(const float (&alpha)[kLanes], float beta, RingLanes& lanes) {
  SetUpAndSolveLanesWith(WidestLaneKernel(), alpha, beta, lanes);
}

void StepSpringlineLanesWith(LaneKernel kernel, const SpringlineFrame& frame,
                             const RingSystem* shared, SpringlineLanes& lanes) {
  switch (kernel) {
    case LaneKernel::kAvx512: return StepSpringlineLanesAvx512(frame, shared, lanes);
    case LaneKernel::kAvx: return StepSpringlineLanesAvx(frame, shared, lanes);
    case LaneKernel::kSse2: break;
  }
  StepInLanes(frame, shared, lanes);
}

void StepSpringlineLanes(const SpringlineFrame& frame, const RingSystem* shared,
                         SpringlineLanes& lanes) {
  StepSpringlineLanesWith(WidestLaneKernel(), frame, shared, lanes);
}

void PlaceAngle(SpringlineLanes& s, int l, const RingAngle& angle, bool bedded, float alpha) {
  s.active[l] = true;
  s.alpha[l] = alpha;
  s.phi[l] = angle.phi;
  s.cosPhi[l] = angle.cosPhi;
  s.sinPhi[l] = angle.sinPhi;
  s.cos2Phi[l] = angle.cos2Phi;
  s.u[l] = angle.u;
  s.w[l] = angle.w;
  s.bedded[l] = bedded;
}

void TakeLane(const RingLanes& s, int l, RingSystem& sys) {
  sys.alpha = s.alpha[l];
  sys.beta = s.beta;
  sys.k = s.k[l];
  sys.c = s.c[l];
  sys.a = s.a[l];
  sys.b = s.b[l];
  sys.g1 = s.g1[l];
  sys.g2 = s.g2[l];
  sys.g3 = s.g3[l];
  for (int i = 0; i < 6; ++i) sys.X[i] = s.X[i][l];
}

}  // namespace mulvorak
