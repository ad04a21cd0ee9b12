// Set-up and solution of the ring system, the coefficient functions and the point forces.
// Every stored value is one formula evaluated in double and rounded to float once, in the
// order of operations of the method; pi is the double constant kPi.
#include "calc/ring_solution.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include "calc/constants.hpp"

namespace mulvorak {

namespace {

// The alpha that the closed forms are evaluated with: exactly 3 is replaced.
float FormAlpha(float alpha) { return alpha == 3.0f ? kAlphaInPlaceOf3 : alpha; }

// The crown, phi = 0 (only cos and sin of 0 are used there).
constexpr RingAngle kCrown{0.0f, 1.0, 0.0, 1.0, 0.0f, 0.0f};

}  // namespace

void SetUpRing(float alpha, float beta, RingSystem& sys, FiniteGuard& g) {
  const float al = FormAlpha(alpha);
  sys.alpha = al;
  sys.beta = beta;
  for (float& x : sys.X) x = 0;

  const double dAl = al, be = beta;
  sys.k = g.Store(std::sqrt(dAl + 1));
  sys.c = g.Store(std::sqrt(dAl + 1 + be));
  sys.a = g.Store(std::sqrt((dAl / 2 + sys.c + 1) / 2));
  sys.b = g.Store(std::sqrt((sys.c - dAl / 2 - 1) / 2));
  const double k = sys.k, c = sys.c, a = sys.a, b = sys.b;
  // q = e^(-b pi 1.5) is not stored; g1, g2, g3 each use the same double value.
  const double q = std::exp(-b * kPi * 1.5);
  const double arg = a * kPi * 1.5;
  sys.g1 = g.Store(1 + q * std::cos(arg));
  sys.g2 = g.Store(1 - q * std::cos(arg));
  sys.g3 = g.Store(q * std::sin(arg));
  const double g1 = sys.g1, g2 = sys.g2, g3 = sys.g3;

  const double c2 = c * c, k2 = k * k, a2 = a * a, b2 = b * b;
  const double sqrt2 = std::sqrt(2.0);
  auto& K = sys.K;

  K[1][1] = g.Store((c2 + 3 * k2) * kPi / (4 * c2 * k2));
  K[2][1] = g.Store(be / (c2 * k2));
  K[3][1] = K[4][1] = K[5][1] = 0;

  K[1][2] = g.Store(1 / sqrt2);
  K[2][2] = K[1][2];
  K[3][2] = -K[1][2];
  K[4][2] = -K[1][2];
  K[5][2] = K[1][2];

  if (al == 0) {
    K[1][3] = g.Store((1 - kPi / 4) / sqrt2);
    K[2][3] = g.Store(kPi / (sqrt2 * 4));
    K[3][3] = g.Store((kPi / 4 + 1) / sqrt2);
    K[4][3] = g.Store((2 - kPi / 4) / sqrt2);
    K[5][3] = g.Store((-3 - kPi / 4) / sqrt2);
  } else {
    const double s = g.Store(k * kPi / 4);  // stored before its sine and cosine
    const double sinS = std::sin(s), cosS = std::cos(s);
    K[1][3] = g.Store((1 / k) * sinS);
    K[2][3] = g.Store(cosS);
    K[3][3] = g.Store(-k * sinS);
    K[4][3] = g.Store(-k2 * cosS);
    K[5][3] = g.Store(k * k * k * sinS);
  }

  K[1][4] = g.Store((b * g2 + a * g3) / c);
  K[2][4] = g.Store(-g1);
  K[3][4] = g.Store(b * g2 - a * g3);
  K[4][4] = g.Store((a2 - b2) * g1 - 2 * b * a * g3);
  K[5][4] = g.Store(-b * (3 * a2 - b2) * g2 + (a2 - 3 * b2) * a * g3);

  K[1][5] = g.Store((a * g2 - b * g3) / c);
  K[2][5] = g.Store(-g3);
  K[3][5] = g.Store(-a * g2 - b * g3);
  K[4][5] = g.Store(2 * b * a * g1 + (a2 - b2) * g3);
  K[5][5] = g.Store((a2 - 3 * b2) * a * g2 + (3 * a2 - b2) * b * g3);

  // Right-hand side: the general form only (al is never exactly 3 here).
  K[1][6] = g.Store(-be / ((3 - dAl) * 12 * (9 - 3 * dAl + be)));
  K[2][6] = 0;
  K[3][6] = g.Store(double{K[1][6]} * (-4));
  K[4][6] = 0;
  K[5][6] = g.Store(double{K[1][6]} * 16);
}

void SolveRing(RingSystem& sys, FiniteGuard& g) {
  auto& K = sys.K;
  auto& X = sys.X;
  // The stores here are plain roundings to float; an overflow or a NaN leaves a non-finite
  // entry in the reduced system or in X (a non-finite factor f spreads into every entry of
  // its row), and the sweep at the end finds it.
  for (int j = 1; j <= 4; ++j) {
    // Largest magnitude, strictly greater than the maximum so far: the first of equal rows.
    float max = 0;
    int pivot = j;
    for (int i = j; i <= 5; ++i) {
      if (std::fabs(K[i][j]) > max) {
        max = std::fabs(K[i][j]);
        pivot = i;
      }
    }
    for (int l = j; l <= 6; ++l) std::swap(K[j][l], K[pivot][l]);
    if (K[j][j] == 0) {
      g.Fail();
      return;
    }
    for (int i = j + 1; i <= 5; ++i) {
      const float f = static_cast<float>(double{K[i][j]} / K[j][j]);
      K[i][j] = 0;
      for (int l = j + 1; l <= 6; ++l) K[i][l] = static_cast<float>(K[i][l] - double{K[j][l]} * f);
    }
  }
  for (int i = 5; i >= 1; --i) {
    float s = K[i][6];
    for (int l = i + 1; l <= 5; ++l) s = static_cast<float>(s - double{K[i][l]} * X[l]);
    if (K[i][i] == 0) {
      g.Fail();
      return;
    }
    X[i] = static_cast<float>(double{s} / K[i][i]);
  }
  bool finite = true;
  for (int i = 1; i <= 5; ++i) {
    finite = finite && std::isfinite(X[i]);
    for (int l = i; l <= 6; ++l) finite = finite && std::isfinite(K[i][l]);
  }
  if (!finite) g.Fail();
}

std::optional<RingSystem> SolveRingAt(float alpha, float beta, Curvature curvature) {
  FiniteGuard guard;
  RingSystem sys;
  sys.curvature = curvature;
  SetUpRing(alpha, beta, sys, guard);
  if (!guard.Failed()) SolveRing(sys, guard);
  if (guard.Failed()) return std::nullopt;
  return sys;
}

RingAngle MakeRingAngle(float phi, FiniteGuard& g) {
  RingAngle ra;
  const double p = phi;
  ra.phi = phi;
  ra.cosPhi = std::cos(p);
  ra.sinPhi = std::sin(p);
  ra.cos2Phi = std::cos(2 * p);
  ra.u = g.Store(p - kPi / 4);
  ra.w = g.Store(7 * kPi / 4 - p);
  return ra;
}

Coefficients UpperZoneCoefficients(const RingSystem& sys, float alpha, const RingAngle& ra,
                                   FiniteGuard& g) {
  const double al = FormAlpha(alpha);
  const double p = ra.phi, k = sys.k;
  const double x1 = sys.X[1], x2 = sys.X[2], x3 = sys.X[3];
  Coefficients r;
  // Load term of the unbedded zone.
  r.m = g.Store(2 * ra.cos2Phi / ((3 - al) * 12));
  r.n = g.Store(double{r.m} * (-4));
  r.m = g.Store(x1 / (k * k) + r.m + ra.cosPhi * x2);
  r.n = g.Store(r.n - ra.cosPhi * x2);
  if (al == 0) {
    r.m = g.Store(x3 * p * ra.sinPhi + r.m);
    r.n = g.Store((2 * ra.cosPhi - ra.sinPhi * p) * x3 + r.n);
  } else {
    const double cosKPhi = std::cos(k * p);
    r.m = g.Store(cosKPhi * x3 + r.m);
    r.n = g.Store(r.n - k * k * x3 * cosKPhi);
  }
  return r;
}

Coefficients UpperZoneCoefficients(const RingSystem& sys, float alpha, float phi, FiniteGuard& g) {
  return UpperZoneCoefficients(sys, alpha, MakeRingAngle(phi, g), g);
}

Coefficients BeddedZoneCoefficients(const RingSystem& sys, float alpha, const RingAngle& ra,
                                    FiniteGuard& g) {
  const double a = sys.a, b = sys.b, c = sys.c;
  const double x1 = sys.X[1], x4 = sys.X[4], x5 = sys.X[5];
  const double u = ra.u, w = ra.w;
  const double eU = std::exp(-b * u), eW = std::exp(-b * w);
  const double f = g.Store(eU * std::cos(a * u) + eW * std::cos(a * w));
  const double gg = g.Store(eU * std::sin(a * u) + eW * std::sin(a * w));
  const double den = (9 - 3 * double{alpha} + sys.beta) * 4;
  const double a2b2 = a * a - b * b;
  Coefficients r;
  r.m = g.Store(x1 / (c * c) + x4 * f + x5 * gg);
  r.m = g.Store(2 * ra.cos2Phi / den + r.m);
  // With F'' = (b^2 - a^2) F + 2ab G and G'' = (b^2 - a^2) G - 2ab F (u and w alike).
  if (sys.curvature == Curvature::kTrue) {
    r.n = g.Store(-x4 * (a2b2 * f - 2 * b * a * gg));
    r.n = g.Store(r.n - (2 * b * a * f + a2b2 * gg) * x5);
  } else {
    r.n = g.Store(-x4 * (a2b2 * f + 2 * b * a * gg));
    r.n = g.Store(r.n - (2 * b * a * f - a2b2 * gg) * x5);
  }
  r.n = g.Store(r.n - 8 * ra.cos2Phi / den);
  return r;
}

Coefficients BeddedZoneCoefficients(const RingSystem& sys, float alpha, float phi, FiniteGuard& g) {
  return BeddedZoneCoefficients(sys, alpha, MakeRingAngle(phi, g), g);
}

Coefficients BottomCoefficients(const RingSystem& sys, float alpha, FiniteGuard& g) {
  const double a = sys.a, b = sys.b, c = sys.c;
  const double x1 = sys.X[1], x4 = sys.X[4], x5 = sys.X[5];
  const double u = g.Store(kPi * 3 / 4);
  const double eU = std::exp(-b * u);
  const double f = g.Store(2 * eU * std::cos(a * u));
  const double gg = g.Store(2 * eU * std::sin(a * u));
  const double den = (9 - 3 * double{alpha} + sys.beta) * 4;
  const double a2b2 = a * a - b * b;
  Coefficients r;
  r.m = g.Store(x1 / (c * c) + x4 * f + x5 * gg);
  r.m = g.Store(2 / den + r.m);
  // The X5 term is m'' in both forms; the original form turns the sign of 2ab G in the X4 term.
  if (sys.curvature == Curvature::kTrue) {
    r.n = g.Store(-x4 * (a2b2 * f - 2 * b * a * gg));
  } else {
    r.n = g.Store(-x4 * (a2b2 * f + 2 * b * a * gg));
  }
  r.n = g.Store((-2 * b * a * f - a2b2 * gg) * x5 + r.n);
  r.n = g.Store(r.n - 8 / den);
  return r;
}

CrownCoefficients CrownCoefficientsAt(const RingSystem& sys, float alpha, float pFirstUlme,
                                      const RingFrame& frame, FiniteGuard& g) {
  CrownCoefficients cr;
  cr.mn = UpperZoneCoefficients(sys, alpha, kCrown, g);
  const double r = frame.r;
  cr.wF = g.Store(g.Quotient(double{cr.mn.m} * pFirstUlme * (r * r * r * r),
                             double{frame.e} * frame.iTank));
  return cr;
}

PointForces EvaluatePoint(const RingSystem& sys, Coefficients mn, float alpha,
                          const PointLoad& load, const RingFrame& frame, FiniteGuard& g) {
  const double r = frame.r, m = mn.m, n = mn.n, p = load.p;
  PointForces pf;
  pf.m = g.Store(-(n + m) * p * (r * r));
  pf.nr = g.Store((-n - (double{alpha} + 1) * m + sys.X[1]) * p * r);
  pf.n0 = g.Store(-double{load.pR0} * r);
  pf.nt = load.nt;
  pf.n = g.Store(double{pf.n0} + pf.nt + pf.nr + load.pI * r);
  const float next = g.Store(g.Quotient(-1.5 * pf.n * (r * r), double{frame.e} * frame.iTank));
  // Tension (and a zero force) leaves alpha at +0.
  pf.alpha = next > 0 ? next : 0.0f;
  return pf;
}

std::optional<CalcFailure> CheckRing(float alpha, float alphaGrenz, float beta) {
  if (alpha > alphaGrenz) {
    return CalcFailure{FailureKind::Alpha, alpha, alphaGrenz};
  }
  const double dd = double{alpha} * alpha - 4 * double{beta};
  const float d = std::fabs(dd) <= std::numeric_limits<float>::max()
                      ? static_cast<float>(dd)
                      : (dd > 0 ? 1 : -1) * std::numeric_limits<float>::infinity();
  if (d >= 0) {
    return CalcFailure{FailureKind::Discriminant, d, 0};
  }
  return std::nullopt;
}

}  // namespace mulvorak
