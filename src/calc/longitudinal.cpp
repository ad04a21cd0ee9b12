// W-L-Tank, I-L-Tank, max-M-L (equation 21 with the factor 9.6 for F-Setz = 1, otherwise 24
// with 16) and Sigma-m-L, and the settlement comparison of one operating load case.
#include "calc/longitudinal.hpp"

#include <cmath>

#include "calc/constants.hpp"

namespace mulvorak {

namespace {

// sigma-v = sqrt(sigma-L^2 + s * sigma * sigma-L + sigma^2), added in this order; s is the
// sign factor of the point (+1 on the compressed side of the longitudinal bending).
float ComparisonStress(double sigmaL, double sigma, double s, FiniteGuard& g) {
  double sum = sigmaL * sigmaL;
  sum = sum + s * sigma * sigmaL;
  sum = sum + sigma * sigma;
  return g.Store(std::sqrt(sum));
}

LongitudinalResult Longitudinal(const WorkingValues& in, FiniteGuard& g) {
  LongitudinalResult l;
  const double r = in.rI, t = in.tEffI;
  l.wLTank = g.Store(r * r * kPi * t);      // 56
  l.iLTank = g.Store(r * r * r * kPi * t);  // 22
  if (in.fMax != 0) {
    // F-Setz = 1 puts the compressed side at the crown (equation 21), any other value at
    // the bottom with the larger factor (equation 24).
    const double factor = in.fSetz == 1 ? 9.6 : 16;
    const double lA = in.lA;
    const float m = g.Store(g.Quotient(double{in.fMax} * factor * in.eI * l.iLTank, lA * lA));
    l.maxML = m;
    l.sigmaML = g.Store(g.Quotient(m, l.wLTank));  // 57
  }
  return l;
}

}  // namespace

StageOutcome<LongitudinalResult> ComputeLongitudinal(const WorkingValues& in) {
  return Guarded([&](FiniteGuard& g) { return Longitudinal(in, g); });
}

ComparisonStresses CompareWithSettlementChecked(const WorkingValues& in, float sigmaML, float sMF,
                                                float sMS, float sFPlus, float sFMinus,
                                                float sSPlus, float sSMinus, FiniteGuard& g) {
  const double sF = in.fSetz == 1 ? 1.0 : -1.0;
  const double sS = -sF;
  ComparisonStresses c;

  // Membrane: a tie names the bottom.
  const float vF = ComparisonStress(sigmaML, sMF, sF, g);
  const float vS = ComparisonStress(sigmaML, sMS, sS, g);
  c.m = vF > vS ? StressWithLocation{vF, Location::First} : StressWithLocation{vS, Location::Sohle};

  // Membrane plus bending: the larger of the two edge values at each point; a tie between
  // crown and bottom names the crown.
  const float vFPlus = ComparisonStress(sigmaML, sFPlus, sF, g);
  const float vFMinus = ComparisonStress(sigmaML, sFMinus, sF, g);
  const float vSPlus = ComparisonStress(sigmaML, sSPlus, sS, g);
  const float vSMinus = ComparisonStress(sigmaML, sSMinus, sS, g);
  const float mF = vFPlus > vFMinus ? vFPlus : vFMinus;
  const float mS = vSPlus > vSMinus ? vSPlus : vSMinus;
  c.mb = mF < mS ? StressWithLocation{mS, Location::Sohle}
                 : StressWithLocation{mF, Location::First};
  return c;
}

}  // namespace mulvorak
