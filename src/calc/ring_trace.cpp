/*
 * Solves the ring again at crown, springline and bottom with the alphas a finished load case left,
 * and records the intermediate values beside the section forces. Each point runs the same chain:
 * SolveRingAt gives the system, the zone's coefficient function gives m and n, and EvaluatePoint
 * turns them into forces. Nothing is iterated here, so the alpha that the resulting normal force
 * implies is reported next to the one used. A failure at one point discards the whole trace.
 */
#include "calc/ring_trace.hpp"

#include <cmath>
#include <cstddef>

#include "calc/constants.hpp"
#include "calc/ring_solution.hpp"

namespace mulvorak {

namespace {

constexpr int kFirstBedded = 46;  // degrees: from here the bedded zone's coefficients

}  // namespace

std::optional<RingTrace> TraceRingSolution(const WorkingValues& v, const LoadCaseResult& result) {
  const Pressures& pr = result.pressures;
  const Curvature curvature = v.originalCurvature ? Curvature::kOriginal : Curvature::kTrue;
  const RingFrame frame{v.rI, v.eI, pr.iTank};
  struct Point {
    Location loc;
    int angle;
    // The system may be solved at one alpha and its coefficients evaluated at another, so a point
    // carries both.
    float systemAlpha, alpha, p, pR0, nt;  // system and coefficients
  };
  // Zero counts as not stored: either(0, 1.2f) gives 1.2, either(0.8f, 1.2f) gives 0.8.
  const auto either = [](float stored, float otherwise) {
    return stored != 0 ? stored : otherwise;
  };
  const float crown = either(result.systemAlphaF, result.alphaF);
  const float bottom = either(result.systemAlphaS, result.alphaS);
  const Point points[3] = {
      {Location::First, 0, crown, crown, pr.pFirstUlme, pr.pR0FU, result.ntF},
      {Location::Ulme, result.fiMU, either(result.systemAlphaU, result.alphaU),
       either(result.pointAlphaU, result.alphaU), pr.pFirstUlme, pr.pR0FU, result.ntU},
      {Location::Sohle, 180, bottom, either(result.bottomAlphaS, bottom), pr.pSohle, pr.pR0SU,
       result.ntS},
  };
  RingTrace out;
  for (std::size_t i = 0; i < 3; ++i) {
    const Point& at = points[i];
    RingTracePoint& t = out[i];
    t.loc = at.loc;
    t.angle = at.angle;
    t.originalCurvature = v.originalCurvature;
    t.r = v.rI;
    t.p = at.p;
    t.pR0 = at.pR0;
    t.pI = result.pI;
    const std::optional<RingSystem> sys = SolveRingAt(at.systemAlpha, pr.beta, curvature);
    if (!sys) return std::nullopt;
    // For alpha 3 exactly this shows 3.001, the value of the set-up, while pointAlpha keeps 3.
    t.alpha = sys->alpha;
    t.pointAlpha = at.alpha;
    t.beta = sys->beta;
    t.k = sys->k;
    t.c = sys->c;
    t.a = sys->a;
    t.b = sys->b;
    for (std::size_t j = 1; j <= 5; ++j) t.x[j] = sys->X[j];
    FiniteGuard guard;
    const double a = sys->a, b = sys->b;
    // F and G as the coefficient functions form them (shown, not used again).
    const auto fg = [&](double u, double w, bool twice) {
      const double eU = std::exp(-b * u), eW = std::exp(-b * w);
      t.f = static_cast<float>(twice ? 2 * eU * std::cos(a * u)
                                     : eU * std::cos(a * u) + eW * std::cos(a * w));
      t.g = static_cast<float>(twice ? 2 * eU * std::sin(a * u)
                                     : eU * std::sin(a * u) + eW * std::sin(a * w));
    };
    Coefficients mn;
    if (at.angle == 180) {
      t.zone = RingTracePoint::Zone::kBottom;
      t.cosPhi = -1;
      t.cos2Phi = 1;
      // At phi = pi both bedded-zone arguments coincide: pi - pi/4 = 7 pi/4 - pi = 3 pi/4. The two
      // terms of F and G are then equal, so fg doubles the first and its w does not enter the
      // result.
      t.u = static_cast<float>(kPi * 3 / 4);
      fg(t.u, 0, true);
      mn = BottomCoefficients(*sys, at.alpha, guard);
    } else {
      const RingAngle angle = MakeRingAngle(static_cast<float>(at.angle * kPi / 180), guard);
      t.cosPhi = static_cast<float>(angle.cosPhi);
      t.cos2Phi = static_cast<float>(angle.cos2Phi);
      t.cosKPhi = static_cast<float>(std::cos(double{sys->k} * angle.phi));
      // 45 degrees still belongs to the upper zone, where zone, u and w keep their defaults.
      if (at.angle < kFirstBedded) {
        mn = UpperZoneCoefficients(*sys, at.alpha, angle, guard);
      } else {
        t.zone = RingTracePoint::Zone::kBedded;
        t.u = angle.u;
        t.w = angle.w;
        fg(t.u, t.w, false);
        mn = BeddedZoneCoefficients(*sys, at.alpha, angle, guard);
      }
    }
    t.m = mn.m;
    t.n = mn.n;
    const PointForces forces =
        EvaluatePoint(*sys, mn, at.alpha, {at.p, at.pR0, at.nt, result.pI}, frame, guard);
    // One test covers angle, coefficients and forces, since they all share this point's guard.
    if (guard.Failed()) return std::nullopt;
    t.mForce = forces.m;
    t.nr = forces.nr;
    t.n0 = forces.n0;
    t.nt = forces.nt;
    t.nForce = forces.n;
    t.alphaOfN = forces.alpha;
  }
  return out;
}

}  // namespace mulvorak
