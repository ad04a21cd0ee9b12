// Sigma-xS-R-d (9), Sigma-x-d (66) and alpha-axial (14). Comparisons are strict or not
// exactly as the rules of the check state them; each stored value is rounded to float once.
#include "calc/buckling.hpp"

#include <cmath>

namespace mulvorak {

float BucklingLengthFactor(float r, float t, float l, float e, float fy, FiniteGuard& g) {
  const double rd = r, td = t, ld = l;
  const double lOverR = g.Quotient(ld, rd);
  const double rOverT = g.Quotient(rd, td);
  if (lOverR <= 0.5 * std::sqrt(rOverT)) {
    // Short shell.
    const double rOverL = g.Quotient(rd, ld);
    return g.Store(g.Quotient(rOverL * rOverL * 1.5 * td, rd) + 1);
  }
  const double eOverFy = g.Quotient(e, fy);
  if (rOverT <= 150 && 550 <= eOverFy && eOverFy <= 900) return 1.0f;
  const float c = g.Store(1 - g.Quotient(0.4 * ld, rd) * std::sqrt(g.Quotient(td, rd)) - 0.2);
  return c < 0.6 ? 0.6f : c;
}

float BucklingReduction(float lambda, FiniteGuard& g) {
  const double l = lambda;
  if (lambda <= 0.25) return 1.0f;
  if (lambda <= 1) return g.Store(1.233 - 0.933 * l);
  if (lambda <= 1.5) return g.Store(0.3 / (l * l * l));
  return g.Store(0.2 / (l * l));
}

float BucklingSafetyFactor(float lambda) {
  if (lambda <= 0.25) return 1.1f;
  if (lambda <= 2) return static_cast<float>(((double{lambda} - 0.25) * 0.318 / 1.75 + 1) * 1.1);
  return 1.45f;
}

BucklingResult ComputeBucklingChecked(const WorkingValues& in, float sigmaML, FiniteGuard& g) {
  BucklingResult b;
  const double r = in.rI, t = in.tEffI, fy = in.fYkI;
  b.c = BucklingLengthFactor(in.rI, in.tEffI, in.lA, in.eI, in.fYkI, g);
  b.sigmaI = g.Store(g.Quotient(double{b.c} * 0.605 * in.eI * t, r));
  b.lambda = g.Store(std::sqrt(g.Quotient(fy, b.sigmaI)));
  b.kappa = BucklingReduction(b.lambda, g);
  b.sigmaK = g.Store(double{b.kappa} * fy);
  b.gammaM = BucklingSafetyFactor(b.lambda);
  b.sigmaXSRd = g.Store(g.Quotient(b.sigmaK, b.gammaM));
  b.loc = in.fSetz == 1 ? Location::First : Location::Sohle;
  // The design axial stress always takes the operating safety factor.
  b.sigmaXd = g.Store(double{sigmaML} * in.sB);
  b.alphaAxial = g.Store(g.Quotient(b.sigmaXd, b.sigmaXSRd));
  return b;
}

}  // namespace mulvorak
