// Steps of the springline search for several angles at once (one load case): in every lane
// the two checks, the set-up and solution of the ring system at the lane's alpha, the
// coefficients of the lane's zone, the point forces and the convergence test. Every lane
// performs exactly the operations of CheckRing, SetUpRing, SolveRing, the coefficient
// functions and EvaluatePoint, in the same order: the same bits as one by one.
#pragma once

#include <span>

#include "calc/lane_kernel.hpp"
#include "calc/ring_solution.hpp"

namespace mulvorak {

// Two groups of eight, interleaved register by register: while one group waits for a
// division or a rounding, the other computes.
inline constexpr int kLanes = 16;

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

// SetUpRing and SolveRing for alpha[l] in lane l, with the widest registers the processor has.
void SetUpAndSolveLanes(const float (&alpha)[kLanes], float beta, RingLanes& lanes);

// The same with a named build of the lanes (lane_kernel.hpp).
void SetUpAndSolveLanesWith(LaneKernel kernel, const float (&alpha)[kLanes], float beta,
                            RingLanes& lanes);

// Lane l as a solved system: what the coefficient functions and the point forces read (K,
// which they do not read, is not kept).
void TakeLane(const RingLanes& lanes, int lane, RingSystem& sys);

// What every step of one springline search shares: the limits of the checks, the ring and
// the loads of the springline points (Nt = p-t1 r / 2 cos 2 phi).
struct SpringlineFrame {
  float beta = 0;
  float alphaGrenz = 0;
  float p = 0;    // ring load (p First/Ulme)
  float pR0 = 0;  // mean pressure
  float pT1 = 0;
  float pI = 0;  // case pressure
  RingFrame ring;
  Curvature curvature = Curvature::kTrue;  // of the bedded zone's n
};

// The lanes of the springline search. The search places an angle and a start value in a
// lane; a step leaves the point of the step in the lane and its new alpha in alpha.
struct SpringlineLanes {
  bool active[kLanes] = {};  // an angle is placed (the other lanes' results mean nothing)
  float alpha[kLanes] = {};  // in: the start value of the step; out: the step's alpha
  // The lane's angle (RingAngle as doubles) and its zone: bedded from 46 degrees.
  double phi[kLanes] = {}, cosPhi[kLanes] = {}, sinPhi[kLanes] = {}, cos2Phi[kLanes] = {};
  double u[kLanes] = {}, w[kLanes] = {};
  bool bedded[kLanes] = {};
  // The step's results: the point forces (alpha in alpha), each valid only when neither
  // checkFailed nor failed is set.
  float m[kLanes] = {}, n0[kLanes] = {}, nt[kLanes] = {}, nr[kLanes] = {}, n[kLanes] = {};
  // One of the two checks failed at the start value: nothing else of the step was computed
  // (CheckRing says which and with which numbers).
  bool checkFailed[kLanes] = {};
  // A value beyond the float range, a zero pivot, a non-finite entry or a zero divisor in the
  // set-up, the solution, the coefficients or the point forces: the step is not usable.
  bool failed[kLanes] = {};
  // The convergence test of the step: |alpha - start| <= 0.0001 alpha.
  bool converged[kLanes] = {};
};

// Places an angle with its zone and start value in lane l.
void PlaceAngle(SpringlineLanes& lanes, int lane, const RingAngle& angle, bool bedded, float alpha);

// One step in every active lane, from the lanes' own set-ups and solutions, or (shared not
// null) from that one solution in every lane; the shared solution's own failure is the
// caller's to note.
void StepSpringlineLanes(const SpringlineFrame& frame, const RingSystem* shared,
                         SpringlineLanes& lanes);
void StepSpringlineLanesWith(LaneKernel kernel, const SpringlineFrame& frame,
                             const RingSystem* shared, SpringlineLanes& lanes);

// The lanes of one search with its frame and the solution they share (null: each lane's own
// set-up and solution).
struct SpringlineGroup {
  const SpringlineFrame* frame = nullptr;
  const RingSystem* shared = nullptr;
  SpringlineLanes* lanes = nullptr;
};
// One step of several searches in one call (the operating load cases side by side): the
// systems of up to kMaxLaneGroups of them are solved together, their operations interleaved.
inline constexpr int kMaxLaneGroups = 3;
void StepSpringlineGroupsWith(LaneKernel kernel, std::span<const SpringlineGroup> groups);

}  // namespace mulvorak
