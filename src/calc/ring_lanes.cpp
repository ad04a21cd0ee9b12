// The lanes with SSE2, the processor's AVX build where it has AVX (the same bits), the solved
// lane taken out and an angle placed in a lane.
#include "calc/ring_lanes.hpp"

#include "calc/ring_lanes_kernel.hpp"

namespace mulvorak {

bool HasLaneKernel(LaneKernel kernel) {
  static const bool avx = __builtin_cpu_supports("avx");
  return kernel == LaneKernel::kSse2 || avx;
}

void SetUpAndSolveLanesWith(LaneKernel kernel, const float (&alpha)[kLanes], float beta,
                            RingLanes& lanes) {
  if (kernel == LaneKernel::kAvx) {
    SetUpAndSolveLanesAvx(alpha, beta, lanes);
  } else {
    SetUpAndSolveInLanes(alpha, beta, lanes);
  }
}

void SetUpAndSolveLanes(const float (&alpha)[kLanes], float beta, RingLanes& lanes) {
  static const LaneKernel kernel =
      HasLaneKernel(LaneKernel::kAvx) ? LaneKernel::kAvx : LaneKernel::kSse2;
  SetUpAndSolveLanesWith(kernel, alpha, beta, lanes);
}

void StepSpringlineLanesWith(LaneKernel kernel, const SpringlineFrame& frame,
                             const RingSystem* shared, SpringlineLanes& lanes) {
  if (kernel == LaneKernel::kAvx) {
    StepSpringlineLanesAvx(frame, shared, lanes);
  } else {
    StepInLanes(frame, shared, lanes);
  }
}

void StepSpringlineLanes(const SpringlineFrame& frame, const RingSystem* shared,
                         SpringlineLanes& lanes) {
  static const LaneKernel kernel =
      HasLaneKernel(LaneKernel::kAvx) ? LaneKernel::kAvx : LaneKernel::kSse2;
  StepSpringlineLanesWith(kernel, frame, shared, lanes);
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
