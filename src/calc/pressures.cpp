// Earth pressures, ring loads, end-cap pressures, I-Tank, beta and alpha-grenz. Each stored
// value is one formula evaluated in double and rounded to float once.
#include "calc/pressures.hpp"

#include <cmath>

#include "calc/constants.hpp"

namespace mulvorak {

namespace {

// Depth factors of the 45-degree points in units of r: below the crown and above the bottom.
constexpr double kDepth45 = 0.293;
constexpr double kHeight45 = 1.707;

}  // namespace

Pressures ComputePressuresChecked(const WorkingValues& in, FiniteGuard& g) {
  Pressures p;
  // Working copies r, t, E; double for the intermediate terms.
  const double r = in.rI, t = in.tEffI, e = in.eI, d = in.d;
  const double hGw = in.hGw, hF = in.hF;
  const double gErd = in.gammaBErd, gEGw = in.gammaBEGw, gHin = in.gammaBHin, gHGw = in.gammaBHGw,
               gBeton = in.gammaBeton, gW = in.gammaW;
  const double dBeton = in.dBeton, psi = in.psi, pVer = in.pVer, lambda = in.lambdaBetr,
               fSetz = in.fSetz;

  p.pEG = g.Store(g.Quotient((r * r - (r - t) * (r - t)) * in.gammaSt * kPi, d));

  if (hGw <= r) {
    p.gwCase = 'A';
  } else if (hGw >= d) {
    p.gwCase = 'B';
  } else {
    p.gwCase = 'C';
  }

  if (p.gwCase == 'B') {
    p.pErd = g.Store((d - hGw + hF) * gErd + (hGw - d) * gEGw);
    p.pErd = g.Store((gBeton - gErd) * dBeton + p.pErd);
    p.pWF = g.Store((hGw - d) * gW);
    p.pGwS = g.Store(gW * hGw);
    p.pWU = g.Store((hGw - r) * gW);
    p.pW45 = g.Store((hGw - kHeight45 * r) * gW);
    p.pF = g.Store(double{p.pEG} + p.pErd + p.pWF + psi * pVer);
    p.pS = g.Store((double{p.pF} - p.pWF) * fSetz + p.pGwS);
    p.pU = g.Store((r * gHGw + p.pErd) * lambda + p.pWU);
    p.pV = g.Store((gW + gHGw) * kDepth45 * r + p.pF);
    p.pH = g.Store((gHGw * kDepth45 * r + p.pErd) * lambda + p.pW45);
  } else {
    // Cases A and C share the cover, crown and bottom pressures.
    p.pErd = g.Store(gErd * hF + (gBeton - gErd) * dBeton);
    p.pWF = 0;
    p.pGwS = g.Store(gW * hGw);
    p.pF = g.Store(double{p.pEG} + p.pErd + psi * pVer);
    p.pS = g.Store(double{p.pF} * fSetz + p.pGwS);
    if (p.gwCase == 'A') {
      p.pWU = 0;
      p.pU = g.Store((r * gHin + p.pErd) * lambda);
    } else {
      p.pWU = g.Store((hGw - r) * gW);
      p.pW45 = g.Store((hGw - kHeight45 * r) * gW);
      p.pU = g.Store(((d - hGw) * gHin + p.pErd + (hGw - r) * gHGw) * lambda + p.pWU);
    }
    if (p.gwCase == 'C' && kHeight45 * r < hGw) {
      // Water above the upper 45-degree points.
      p.pV = g.Store((d - hGw) * gHin + p.pF + (gW + gHGw) * (hGw - kHeight45 * r));
      p.pH = g.Store(((d - hGw) * gHin + (hGw - kHeight45 * r) * gHGw + p.pErd) * lambda + p.pW45);
    } else {
      p.pV = g.Store(gHin * kDepth45 * r + p.pF);
      p.pH = g.Store((gHin * kDepth45 * r + p.pErd) * lambda);
    }
  }

  // Mean, cos 2phi and 45-degree parts, and the two loads of the ring solution.
  p.pT1 = g.Store((double{p.pV} - p.pH) / 2);
  p.pR0FU = g.Store((double{p.pF} + p.pU) / 2);
  p.pR1FU = g.Store((double{p.pF} - p.pU) / 2);
  p.pFirstUlme = g.Store(double{p.pR1FU} * 2 + p.pT1);
  p.pR0SU = g.Store((double{p.pS} + p.pU) / 2);
  p.pR1SU = g.Store((double{p.pS} - p.pU) / 2);
  p.pSohle = g.Store(double{p.pR1SU} * 2 + p.pT1);

  // End caps: only a vacuum (negative pressure) adds to the outer pressure.
  p.pAB = g.Store(lambda * psi * pVer - std::fmin(double{in.pB}, 0.0) + p.pU);
  p.pAP = g.Store(lambda * psi * pVer - std::fmin(double{in.pP}, 0.0) + p.pU);

  p.iTank = g.Store(t * t * t / 12);
  p.beta = g.Store(g.Quotient(r * r * r * in.eS, e * p.iTank));
  p.alphaGrenz = AlphaGrenz(p.beta);
  return p;
}

StageOutcome<Pressures> ComputePressures(const WorkingValues& in) {
  return Guarded([&](FiniteGuard& g) { return ComputePressuresChecked(in, g); });
}

float AlphaGrenz(float beta) {
  const double b = beta;
  double a;
  if (b <= 100) {
    a = 1.1 * std::sqrt(b);
  } else if (b <= 200) {
    a = 11 + 0.05 * (b - 100);
  } else if (b <= 400) {
    a = 16 + 0.02 * (b - 200);
  } else if (b <= 1000) {
    a = 20 + 0.01 * (b - 400);
  } else if (b <= 2000) {
    a = 26 + 0.002 * (b - 1000);
  } else if (b <= 10000) {
    a = 28 + 0.001 * (b - 2000);
  } else if (b <= 50000) {
    a = 36 + 0.0001 * (b - 10000);
  } else {
    return 0.0f;  // beyond the table: the beta check fails
  }
  return static_cast<float>(a);
}

std::optional<CalcFailure> CheckBeta(float beta) {
  if (!(beta > 50000.0f)) return std::nullopt;
  return CalcFailure{FailureKind::Beta, beta, 50000.0f};
}

PressureEquations PressureEquationNumbers(const WorkingValues& in) {
  const double r = in.rI, d = in.d, hGw = in.hGw;
  PressureEquations eq;
  eq.pF = hGw >= d ? "7-17" : "7- 3";
  eq.pS = hGw == 0 ? "7- 4" : (hGw < d ? "7- 9" : "7-18");
  eq.pU = hGw <= r ? "7- 5" : (hGw < d ? "7-11" : "7-19");
  const bool below45 = hGw <= kHeight45 * r;
  eq.pV = below45 ? "7- 6" : (hGw < d ? "7-12" : "7-20");
  eq.pH = below45 ? "7- 7" : (hGw < d ? "7-14" : "7-21");
  return eq;
}

}  // namespace mulvorak
