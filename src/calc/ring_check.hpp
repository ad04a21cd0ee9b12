// The ring check: a second solution of the bedded ring, by finite differences and independent
// of the closed form, and its comparison with the closed form's m, n and -(n + m) over the
// ring. The ring equation, in the load-normalised form of the closed form (w = m, w'' = n):
//   w'''' + (2 + alpha) w'' + (1 + alpha + beta H(phi)) w = q(phi) + X1,   integral of w = 0,
// with H = 1 on the bedded zone 45..315 degrees, q = cos(2 phi) / 2 the earth load and X1 the
// multiplier of the inextensibility condition.
#pragma once

#include <optional>
#include <vector>

#include "calc/ring_solution.hpp"

namespace mulvorak {

// Intervals of the half ring 0..180 degrees of the per-tank check (a quarter degree each).
inline constexpr int kRingCheckIntervals = 720;

// The largest deviation of the second solution from the closed form that the per-tank check
// still accepts, in percent of the largest magnitude of the same quantity over the ring.
// Measured over the grid alpha 0..20 x beta 50..5e4: on this mesh n and -(n + m) deviate by
// at most 0.036 % (0.14 % on half the mesh, 0.014 % on twice it: the mesh's second-order
// error), m by at most 0.068 % (the float rounding of the closed form at beta 5e4, the same on
// every mesh). The limit is about twice the largest of these; a wrong sign in the curvature
// deviates by 10 % and more.
inline constexpr double kRingCheckTolerancePercent = 0.15;

// One ring equation on the half ring (the ring is symmetric about the crown-bottom axis).
struct RingEquation {
  double alpha = 0;
  double beta = 0;           // bedding on 45..315 degrees; 0: a free ring
  int intervals = 720;       // of 0..180 degrees, a multiple of 4 (a node at 45 degrees)
  std::vector<double> q;     // load at each node 0..intervals; empty: the earth load cos(2 phi)/2
  bool inextensible = true;  // the condition integral w = 0 with its multiplier X1
};

// Deflection w and curvature w'' at the nodes phi_j = j * pi / intervals, j = 0..intervals.
struct RingProfile {
  double x1 = 0;  // the multiplier X1
  std::vector<double> w;
  std::vector<double> curvature;  // w''
  // Load-normalised moment -(w'' + w) at node j (M = -(n + m) p r^2).
  double Moment(int j) const { return -(curvature[j] + w[j]); }
};

// The second solution: five-point differences for w'''', three-point for w'', the bedding
// taken at half its value at the node on 45 degrees, a banded elimination with row pivoting.
// Empty on a singular system.
std::optional<RingProfile> SolveRingEquation(const RingEquation& eq);

// Largest deviations of the second solution from the closed form over the whole degrees
// 0..180, each relative to the largest magnitude of the closed form's quantity, in percent.
struct RingDeviation {
  double m = 0, n = 0, moment = 0;              // m, n and -(n + m)
  int angleM = 0, angleN = 0, angleMoment = 0;  // where each is largest
  double Largest() const;
};

// The closed form's m and n at whole degrees 0..180 (upper zone to 45, bedded zone from 46,
// bottom at 180) for a solved system.
std::vector<Coefficients> ClosedFormProfile(const RingSystem& sys, float alpha, FiniteGuard& g);

// The closed form of the system against a second solution on `intervals` (a multiple of 180)
// at the same alpha and beta. Empty when either cannot be formed.
std::optional<RingDeviation> CompareRing(const RingSystem& sys, float alpha, int intervals);

// Set-up and solution of the closed form at alpha and beta, then CompareRing.
std::optional<RingDeviation> CheckRingAt(float alpha, float beta,
                                         int intervals = kRingCheckIntervals,
                                         Curvature curvature = Curvature::kTrue);

// The per-tank check: each operating case's closed form, with the curvature the calculation
// used, against the second solution at each of its final alphas (crown, bottom, springline);
// the largest deviation of each case.
RingCheckResult CheckTankRing(const PerCase<LoadCaseResult>& operating, Curvature curvature);

}  // namespace mulvorak
