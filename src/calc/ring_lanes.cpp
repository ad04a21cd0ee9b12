// The lanes with SSE2, the processor's AVX-512 or AVX build where it has one (the same bits),
// the solved lane taken out and an angle placed in a lane.
#include "calc/ring_lanes.hpp"

#include <cpuid.h>

#include "calc/ring_lanes_kernel.hpp"

namespace mulvorak {

namespace {

// What the processor and the system offer the lanes, asked with two cpuid leaves when the
// first lane runs: GCC's __builtin_cpu_supports asks every leaf when the program starts, and
// in a virtual machine each cpuid costs microseconds that every batch call would pay.
struct LaneFeatures {
  bool avx = false;
  bool avx512 = false;  // AVX-512 F and DQ
};

LaneFeatures AskProcessor() {
  LaneFeatures features;
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_OSXSAVE) || !(c & bit_AVX)) return features;
  // The registers the system saves: XMM and YMM for AVX, opmask and ZMM as well for AVX-512.
  unsigned low = 0, high = 0;
  asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  if ((low & 0x6) != 0x6) return features;
  features.avx = true;
  if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return features;
  features.avx512 = (b & bit_AVX512F) && (b & bit_AVX512DQ) && (low & 0xe6) == 0xe6;
  return features;
}

}  // namespace

bool HasLaneKernel(LaneKernel kernel) {
  static const LaneFeatures features = AskProcessor();
  switch (kernel) {
    case LaneKernel::kSse2: return true;
    case LaneKernel::kAvx: return features.avx;
    case LaneKernel::kAvx512: return features.avx512;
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

void StepSpringlineGroupsWith(LaneKernel kernel, std::span<const SpringlineGroup> groups) {
  switch (kernel) {
    case LaneKernel::kAvx512: return StepSpringlineGroupsAvx512(groups);
    case LaneKernel::kAvx: return StepSpringlineGroupsAvx(groups);
    case LaneKernel::kSse2: break;
  }
  StepGroups(groups);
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
