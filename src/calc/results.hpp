// The results of a tank calculation as plain structs: what the result screens, the printed
// report and the JSON output show. Every value is single precision, as stored by the
// computation; a value that a condition leaves uncomputed sits in an empty optional.
#pragma once

#include <array>
#include <cmath>
#include <optional>

#include "data/load_cases.hpp"

namespace mulvorak {

enum class Location { First, Sohle, Ulme };  // crown, bottom, springline
const char* LocationText(Location loc);      // "First", "Sohle", "Ulme"

// Derived quantities and earth pressures of one load-case computation.
struct Pressures {
  char gwCase = 'A';  // ground-water situation: 'A' h-Gw <= r, 'B' h-Gw >= D, 'C' between
  float pEG = 0;      // p-EG, dead weight of the shell
  float pErd = 0;     // p-Erd, earth (and slab) cover pressure at crown level
  float pWF = 0;      // p-w-F
  float pWU = 0;      // p-w-U
  float pW45 = 0;     // p-w-45
  float pGwS = 0;     // p-Gw-S
  float pF = 0;       // p-F
  float pS = 0;       // p-S
  float pU = 0;       // p-U
  float pV = 0;       // p-v
  float pH = 0;       // p-h
  float pT1 = 0;      // p-t1
  float pR0FU = 0, pR1FU = 0, pR0SU = 0, pR1SU = 0;  // p-r0-FU, p-r1-FU, p-r0-SU, p-r1-SU
  float pFirstUlme = 0;                              // p (First/Ulme), equation " 3"
  float pSohle = 0;                                  // p (Sohle), equation "17"
  float pAB = 0;    // p-a-B, N/mm^2 (screens and report show 10x in bar)
  float pAP = 0;    // p-a-P
  float iTank = 0;  // I-Tank, mm^4/mm
  float beta = 0;
  float alphaGrenz = 0;  // alpha-grenz
};

// Equation numbers of the pressure rows of "Menü W-4", chosen by the ground-water level.
struct PressureEquations {
  const char* pF;  // "7- 3" / "7-17"
  const char* pS;  // "7- 4" / "7- 9" / "7-18"
  const char* pU;  // "7- 5" / "7-11" / "7-19"
  const char* pV;  // "7- 6" / "7-12" / "7-20"
  const char* pH;  // "7- 7" / "7-14" / "7-21"
};

// The ring section forces of one load case.
struct SectionForceSet {
  float mF = 0, nF = 0;  // M-F, N-F
  float mS = 0, nS = 0;  // M-S, N-S
  float mU = 0;          // M-U: min-M-U or max-M-U
  float zugehNU = 0;     // zugeh-N-U
};

// One point of the ring profile: the section forces at a whole angle from the crown, with
// the alpha that the normal force there implies (what the point evaluation leaves).
struct RingPoint {
  int angle = 0;
  float m = 0;
  float n = 0;
  float alpha = 0;
};                                       // M Nmm/mm, N N/mm
inline constexpr int kRingPoints = 118;  // 0 (crown), 20..135 (springline angles), 180 (bottom)

// Everything one operating load case (normal, pressure-less, recurring test) leaves.
struct LoadCaseResult {
  float pI = 0;  // case pressure
  Pressures pressures;
  float alphaF = 0, alphaS = 0, alphaU = 0;
  float mF = 0, nF = 0, n0F = 0, ntF = 0, nrF = 0;
  float mS = 0, nS = 0, n0S = 0, ntS = 0, nrS = 0;
  bool mUIsMin = true;  // p (First/Ulme) > 0: min-M-U governs, otherwise max-M-U
  float mU = 0;         // the governing springline moment
  int fiMU = 0;         // fi-min-M-U / fi-max-M-U, whole degrees from the crown
  float zugehNU = 0, n0U = 0, ntU = 0, nrU = 0;
  // The alphas of the last solution: the system of the crown's and of the bottom's final
  // step, the bottom's coefficients, and (at a fixed alpha) the springline's system and
  // coefficients; 0 where the point's own iteration solved at the alpha it ended with.
  float systemAlphaF = 0, systemAlphaS = 0, bottomAlphaS = 0, systemAlphaU = 0, pointAlphaU = 0;
  float wF = 0;      // crown deflection, mm
  int cycles = 0;    // iterations that ended on a rounding cycle
  int maxSteps = 0;  // largest step count of one iteration
  // Crown, every springline angle as its search or angle loop left it, bottom.
  std::array<RingPoint, kRingPoints> ring{};
  SectionForceSet Set() const { return {mF, nF, mS, nS, mU, zugehNU}; }
};

// The line loads and the section forces of the assembly states (the load cases of the table
// that are not operating cases), each state that the table's rule computes; M-U is the
// table's springline moment of the state.
struct AssemblyResult {
  float gT = 0, qE = 0;     // G-T, Q-E, N/mm
  std::optional<float> gW;  // G-W, N/mm: only with a sand-bed test
  PerCase<SectionForceSet> states;
};

struct AllowableResult {
  float zulSigmaMB = 0, zulSigmaMbB = 0;  // zul-Sigma-m-B, zul-Sigma-mb-B
  float zulSigmaME = 0, zulSigmaMbE = 0;  // zul-Sigma-m-E, zul-Sigma-mb-E
  float zulSigmaMP = 0, zulSigmaMbP = 0;  // zul-Sigma-m-P, zul-Sigma-mb-P
  float aTank = 0;                        // A-Tank, mm^2/mm
  float wTank = 0;                        // W-Tank, mm^3/mm
};

// The pair (membrane, membrane plus bending) a load case is measured against.
struct AllowablePair {
  float m = 0, mb = 0;
};
inline AllowablePair AllowableFor(const AllowableResult& a, CaseLimits limits) {
  switch (limits) {
    case CaseLimits::Operation: return {a.zulSigmaMB, a.zulSigmaMbB};
    case CaseLimits::Installation: return {a.zulSigmaME, a.zulSigmaMbE};
    case CaseLimits::Test: return {a.zulSigmaMP, a.zulSigmaMbP};
  }
  return {};
}

struct LongitudinalResult {
  float wLTank = 0;              // W-L-Tank, mm^3
  float iLTank = 0;              // I-L-Tank, mm^4
  std::optional<float> maxML;    // max-M-L, Nmm (f-max != 0)
  std::optional<float> sigmaML;  // Sigma-m-L, N/mm^2 (f-max != 0)
};

struct StressWithLocation {
  float value = 0;  // signed
  Location loc = Location::First;
};

// Settlement comparison stresses of one operating load case.
struct ComparisonStresses {
  StressWithLocation m;   // max-Sigma-v-m-..
  StressWithLocation mb;  // max-Sigma-v-mb-..
};

// The stress verification of one load case.
struct CaseVerification {
  float sMF = 0, sMbF = 0, sMS = 0, sMbS = 0, sMU = 0, sMbU = 0;  // S-m-F .. S-mb-U
  // The two edge stresses at First, Sohle, Ulme (the index of Location): S-m+b = S-m + M /
  // W-Tank and S-m-b = S-m - M / W-Tank; S-mb is the one PlusEdgeGoverns picks.
  float sMPb[3] = {}, sMMb[3] = {};
  StressWithLocation governingM, governingMb;    // after the settlement comparison
  std::optional<ComparisonStresses> comparison;  // operating cases with f-max != 0
  float alphaM = 0, alphaMb = 0;                 // utilisation ratios
};

// Membrane plus bending at a point: the edge value of larger magnitude, with its sign; a tie
// (a moment of 0 too) takes the minus edge.
inline bool PlusEdgeGoverns(float plus, float minus) { return std::fabs(plus) > std::fabs(minus); }

struct BucklingResult {
  float c = 0;           // length factor C
  float sigmaI = 0;      // ideal buckling stress
  float lambda = 0;      // slenderness
  float kappa = 0;       // reduction factor
  float sigmaK = 0;      // characteristic buckling stress
  float gammaM = 0;      // partial safety factor
  float sigmaXSRd = 0;   // Sigma-xS-R-d
  float sigmaXd = 0;     // Sigma-x-d
  float alphaAxial = 0;  // alpha-axial
  Location loc = Location::First;
};

// The ring check of one operating load case: the second solution of the ring against the
// closed form at the case's final alphas (crown, bottom, springline), its largest deviation
// over the ring in percent of the largest magnitude of the quantity concerned.
struct CaseRingCheck {
  float alpha = 0;       // the final alpha of the largest deviation
  double deviation = 0;  // percent
  char quantity = 'M';   // 'm', 'n' or 'M' (the moment coefficient -(n + m))
  int angle = 0;         // where it is largest, whole degrees from the crown
  bool formed = true;    // false: a solution could not be formed (the check then fails)
};

// The ring check of every operating load case, with the mesh and the limit it was made with.
struct RingCheckResult {
  int elements = 0;      // intervals of the second solution's mesh over the whole ring
  double tolerance = 0;  // the largest deviation accepted, percent
  PerCase<CaseRingCheck> cases;
  // The first operating case whose check failed, if one did.
  std::optional<LoadCase> FailedCase() const {
    for (const LoadCaseRow& row : kLoadCases) {
      const CaseRingCheck* c = cases.Get(row.id);
      if (c && (!c->formed || !(c->deviation <= tolerance))) return row.id;
    }
    return std::nullopt;
  }
};

// Every load case that the table's rule computes has its verification.
struct VerificationResult {
  PerCase<CaseVerification> cases;
  std::optional<BucklingResult> buckling;    // f-max != 0
  std::optional<RingCheckResult> ringCheck;  // where the calculation asked for it
};

// The uplift of the empty tank in ground water, per mm of shell length (N/mm, R-erf-gesamt N).
struct UpliftResult {
  float b = 0;                      // B, the buoyancy
  float gSt = 0;                    // G-St, the corroded wall
  float gBoden = 0;                 // G-Boden, the cover and the two shoulders
  float gBeton = 0;                 // G-Beton, the slab
  float gStb = 0;                   // G-stb = G-St + G-Boden + G-Beton
  float eta = 0;                    // eta = G-stb / B
  float alphaAuftrieb = 0;          // alpha-Auftrieb = 1.3 B / G-stb
  float alphaUpl = 0;               // alpha-UPL = 1.0 B / (0.9 G-stb)
  float rErf = 0;                   // R-erf = max(0, 1.3 B - G-stb)
  std::optional<float> rErfGesamt;  // R-erf-gesamt = R-erf L-A, with L-A only
  // The geometry the weights stand on, as the derivation writes it out (mm, mm^2).
  float aB = 0;                      // the submerged area of the circle
  float coverWet = 0, coverDry = 0;  // the cover's height below and above the water
  float shoulders = 0;               // the area of the two shoulders, 2 r^2 - pi r^2 / 2
  float shouldersWet = 0;            // their part below the water
  float slabWet = 0, slabDry = 0;    // the slab's thickness below and above the water
};

// Everything of a whole calculation, in the order the screens show it.
// The ring solution at one governing point of an operating case (crown, the governing
// springline angle, bottom), for the derivation: the system at the point's final alpha, the
// coefficients m and n at the angle and the section forces they give (calc/ring_trace).
struct RingTracePoint {
  enum class Zone { kUpper, kBedded, kBottom };
  Location loc = Location::First;
  int angle = 0;  // degrees from the crown
  Zone zone = Zone::kUpper;
  bool originalCurvature = false;  // n by the method's original formula
  float alpha = 0, beta = 0;       // of the set-up (alpha 3 taken as kAlphaInPlaceOf3)
  float pointAlpha = 0;            // of the coefficients' load terms and of Nr
  float k = 0, c = 0, a = 0, b = 0;
  std::array<float, 6> x{};                    // X1 .. X5 at [1] .. [5]
  float cosPhi = 0, cos2Phi = 0, cosKPhi = 0;  // at the angle phi (cos k phi: upper zone)
  float u = 0, w = 0;            // bedded zone: phi - pi/4, 7 pi/4 - phi; bottom: u = 3 pi/4
  float f = 0, g = 0;            // bedded zone and bottom: F and G of u (and w)
  float m = 0, n = 0;            // the coefficients at the angle
  float p = 0, pR0 = 0, pI = 0;  // ring load, mean pressure p-r0, case pressure p-i
  float r = 0;                   // r-I
  float mForce = 0, nr = 0, n0 = 0, nt = 0, nForce = 0;  // M, Nr, N0, Nt, N
  float alphaOfN = 0;                                    // the alpha N implies
};
using RingTrace = std::array<RingTracePoint, 3>;  // crown, springline, bottom

struct CalculationResults {
  PerCase<LoadCaseResult> operating;  // the operating cases the table's rule computes
  PerCase<RingTrace> ringTraces;      // the ring solution at the governing points of each
  AssemblyResult assembly;
  AllowableResult allowable;
  LongitudinalResult longitudinal;
  VerificationResult verification;
  // With ground water; it needs no result of the ring and is there from the run's start.
  std::optional<UpliftResult> uplift;

  // Normal operation, always computed: its derived pressures are those of every case.
  const LoadCaseResult& Normal() const { return *operating[LoadCase::NB]; }
};

// The section forces of a load case (assembly state or operating case), empty when it is
// not computed.
inline std::optional<SectionForceSet> CaseForces(const PerCase<LoadCaseResult>& operating,
                                                 const AssemblyResult& assembly, LoadCase c) {
  if (CaseRow(c).operating) {
    const LoadCaseResult* result = operating.Get(c);
    return result ? std::optional<SectionForceSet>(result->Set()) : std::nullopt;
  }
  return assembly.states[c];
}
inline std::optional<SectionForceSet> CaseForces(const CalculationResults& r, LoadCase c) {
  return CaseForces(r.operating, r.assembly, c);
}

}  // namespace mulvorak
