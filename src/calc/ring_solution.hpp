// The ring bedded in the soil: for a normal-force parameter alpha and the bedding parameter
// beta, the 5x5 system of the transition conditions at 45 degrees, its solution X1..X5, the
// coefficient functions m and n of the upper (unbedded) and the bedded zone, the point
// forces they give, and the two validity checks of alpha.
#pragma once

#include <optional>

#include "calc/checked.hpp"
#include "calc/failure.hpp"
#include "calc/results.hpp"

namespace mulvorak {

// At alpha = 3 exactly the closed special forms of the right-hand side and of the upper-zone
// load terms do not join their neighbours; the set-up and the upper-zone and crown
// coefficients take the general forms at this alpha instead.
inline constexpr float kAlphaInPlaceOf3 = 3.001f;

// The curvature n of the bedded zone and the bottom: the second derivative of the
// deflection m (kTrue), or the method's original formula with two signs of its sine terms
// turned (kOriginal), which underestimates the springline moment of small, stiff rings
// (beta < 1000) and is kept only to compare with old printouts.
enum class Curvature { kTrue, kOriginal };

// One set-up and solution. Rows and columns count from 1 (row and column 0 unused);
// column 6 is the right-hand side. X[1..5] hold the solution once SolveRing has run.
struct RingSystem {
  Curvature curvature = Curvature::kTrue;  // of the coefficient functions; kept by SetUpRing
  float alpha = 0;  // the alpha of the set-up (kAlphaInPlaceOf3 for exactly 3)
  float beta = 0;
  float k = 0, c = 0, a = 0, b = 0;  // auxiliary values of alpha and beta
  float g1 = 0, g2 = 0, g3 = 0;
  float K[6][7] = {};
  float X[6] = {};
};

// Fills the system for alpha and beta (X cleared).
void SetUpRing(float alpha, float beta, RingSystem& sys, FiniteGuard& guard);

// Gaussian elimination with row pivoting, then back substitution into X; K is left reduced
// to upper triangular form. A zero pivot or a non-finite value is noted in the guard (the
// solution is then not usable).
void SolveRing(RingSystem& sys, FiniteGuard& guard);

// Set-up and solution at one alpha and beta; empty on a zero pivot or a non-finite value.
std::optional<RingSystem> SolveRingAt(float alpha, float beta,
                                      Curvature curvature = Curvature::kTrue);

// Load-normalised coefficients at one point: m scales the deflection, n is its companion.
struct Coefficients {
  float m = 0;
  float n = 0;
};

// What the coefficient functions need of an angle apart from alpha: formed once per angle
// (the springline search visits the same angles at every step).
struct RingAngle {
  float phi = 0;  // radians
  double cosPhi = 0, sinPhi = 0, cos2Phi = 0;
  float u = 0;  // bedded zone: phi - pi/4
  float w = 0;  // bedded zone: 7 pi/4 - phi
};
RingAngle MakeRingAngle(float phi, FiniteGuard& guard);

// Upper zone, 0 <= phi <= 45 degrees (phi in radians). alpha is the current alpha (load
// terms and the tests alpha = 0 and alpha = 3).
Coefficients UpperZoneCoefficients(const RingSystem& sys, float alpha, float phi,
                                   FiniteGuard& guard);
Coefficients UpperZoneCoefficients(const RingSystem& sys, float alpha, const RingAngle& angle,
                                   FiniteGuard& guard);
// Bedded zone, phi from 46 degrees: n = m'' (or the original formula, sys.curvature).
Coefficients BeddedZoneCoefficients(const RingSystem& sys, float alpha, float phi,
                                    FiniteGuard& guard);
Coefficients BeddedZoneCoefficients(const RingSystem& sys, float alpha, const RingAngle& angle,
                                    FiniteGuard& guard);
// Bottom, phi = pi: n = m'' (or the original formula, sys.curvature).
Coefficients BottomCoefficients(const RingSystem& sys, float alpha, FiniteGuard& guard);

// The ring quantities a point evaluation and the crown deflection need.
struct RingFrame {
  float r = 0;      // radius
  float e = 0;      // modulus E
  float iTank = 0;  // I-Tank
};

// Crown, phi = 0, with the crown deflection w-F of the load p (First/Ulme).
struct CrownCoefficients {
  Coefficients mn;
  float wF = 0;  // w-F, mm
};
CrownCoefficients CrownCoefficientsAt(const RingSystem& sys, float alpha, float pFirstUlme,
                                      const RingFrame& frame, FiniteGuard& guard);

// The loads of one point: its ring load p, its mean pressure p-r0, its Nt and the case
// pressure p-i.
struct PointLoad {
  float p = 0;
  float pR0 = 0;
  float nt = 0;
  float pI = 0;
};

// Moment and normal force at a point, with the alpha the normal force implies (tension: 0).
struct PointForces {
  float m = 0;   // M, Nmm/mm
  float n0 = 0;  // N0, N/mm
  float nt = 0;  // Nt, N/mm
  float nr = 0;  // Nr, N/mm
  float n = 0;   // N = N0 + Nt + Nr + p-i * r
  float alpha = 0;
};
PointForces EvaluatePoint(const RingSystem& sys, Coefficients mn, float alpha,
                          const PointLoad& load, const RingFrame& frame, FiniteGuard& guard);

// The checks at the start of every iteration step, in order: alpha > alpha-grenz, then
// d = alpha^2 - 4 beta >= 0.
std::optional<CalcFailure> CheckRing(float alpha, float alphaGrenz, float beta);

}  // namespace mulvorak
