// The second solution of the ring by finite differences on the half ring, and its comparison
// with the closed form. Everything here is double: the closed form's float rounding is far
// below the mesh's error, and the check must not share a rounding path with it.
#include "calc/ring_check.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "calc/constants.hpp"

namespace mulvorak {

namespace {

// A band matrix of the half ring's difference equations, held by row: the entries of row i
// at columns i-2 .. i+4 (two below the diagonal, two above it and the two more that row
// exchanges can bring in).
class BandSystem {
 public:
  explicit BandSystem(int n) : n_(n), ab_(static_cast<size_t>(n) * kWidth, 0.0) {}
  double& At(int row, int col) {
    return ab_[static_cast<size_t>(row) * kWidth + col - row + kBelow];
  }
  int Size() const { return n_; }

  // Gaussian elimination with row pivoting on both right-hand sides at once, then back
  // substitution into them. False on a zero pivot.
  bool Solve(std::vector<double>& r1, std::vector<double>& r2) {
    for (int i = 0; i < n_; ++i) {
      const int last = std::min(i + kBelow, n_ - 1);
      const int right = std::min(i + kBelow + kAbove, n_ - 1);
      int pivot = i;
      for (int r = i + 1; r <= last; ++r) {
        if (std::fabs(At(r, i)) > std::fabs(At(pivot, i))) pivot = r;
      }
      if (pivot != i) {
        for (int c = i; c <= right; ++c) std::swap(At(i, c), At(pivot, c));
        std::swap(r1[i], r1[pivot]);
        std::swap(r2[i], r2[pivot]);
      }
      const double d = At(i, i);
      if (d == 0) return false;
      for (int r = i + 1; r <= last; ++r) {
        const double f = At(r, i) / d;
        if (f == 0) continue;
        At(r, i) = 0;
        for (int c = i + 1; c <= right; ++c) At(r, c) -= f * At(i, c);
        r1[r] -= f * r1[i];
        r2[r] -= f * r2[i];
      }
    }
    for (int i = n_ - 1; i >= 0; --i) {
      const int right = std::min(i + kBelow + kAbove, n_ - 1);
      double s1 = r1[i], s2 = r2[i];
      for (int c = i + 1; c <= right; ++c) {
        s1 -= At(i, c) * r1[c];
        s2 -= At(i, c) * r2[c];
      }
      r1[i] = s1 / At(i, i);
      r2[i] = s2 / At(i, i);
    }
    return true;
  }

 private:
  static constexpr int kBelow = 2, kAbove = 2, kWidth = 2 * kBelow + kAbove + 1;
  int n_;
  std::vector<double> ab_;
};

// The node of index j reflected into 0..last (the ring is symmetric about crown and bottom).
int Mirror(int j, int last) {
  if (j < 0) return -j;
  if (j > last) return 2 * last - j;
  return j;
}

}  // namespace

std::optional<RingProfile> SolveRingEquation(const RingEquation& eq) {
  const int last = eq.intervals;
  if (last < 8 || last % 4 != 0) return std::nullopt;
  const int n = last + 1;
  const double h = kPi / last, h2 = h * h, h4 = h2 * h2;
  BandSystem sys(n);
  const double d4[5] = {1, -4, 6, -4, 1};
  const double d2[5] = {0, 1, -2, 1, 0};
  for (int j = 0; j < n; ++j) {
    // Bedding H: 0 above 45 degrees, 1 below, half at the node on the border (the node's
    // share of the bedded arc).
    const double bedding = 4 * j < last ? 0.0 : (4 * j == last ? 0.5 : 1.0);
    for (int d = -2; d <= 2; ++d) {
      sys.At(j, Mirror(j + d, last)) += d4[d + 2] / h4 + (2 + eq.alpha) * d2[d + 2] / h2;
    }
    sys.At(j, j) += 1 + eq.alpha + eq.beta * bedding;
  }
  std::vector<double> load(n), unit(n, 1.0);
  for (int j = 0; j < n; ++j) {
    load[j] = eq.q.empty() ? 0.5 * std::cos(2 * (j * h)) : eq.q[j];
  }
  if (!sys.Solve(load, unit)) return std::nullopt;

  RingProfile prof;
  if (eq.inextensible) {
    // X1 such that the trapezoidal integral of w = load + X1 * unit vanishes.
    double tl = 0, tu = 0;
    for (int j = 0; j < n; ++j) {
      const double weight = (j == 0 || j == last) ? 0.5 : 1.0;
      tl += weight * load[j];
      tu += weight * unit[j];
    }
    if (tu == 0) return std::nullopt;
    prof.x1 = -tl / tu;
  }
  prof.w.resize(n);
  for (int j = 0; j < n; ++j) prof.w[j] = load[j] + prof.x1 * unit[j];
  prof.curvature.resize(n);
  for (int j = 0; j < n; ++j) {
    prof.curvature[j] =
        (prof.w[Mirror(j - 1, last)] - 2 * prof.w[j] + prof.w[Mirror(j + 1, last)]) / h2;
  }
  for (int j = 0; j < n; ++j) {
    if (!std::isfinite(prof.w[j]) || !std::isfinite(prof.curvature[j])) return std::nullopt;
  }
  return prof;
}

double RingDeviation::Largest() const { return std::max({m, n, moment}); }

std::vector<Coefficients> ClosedFormProfile(const RingSystem& sys, float alpha, FiniteGuard& g) {
  std::vector<Coefficients> cf(181);
  for (int deg = 0; deg <= 180; ++deg) {
    const float phi = static_cast<float>(deg * kPi / 180);
    if (deg <= 45) {
      cf[deg] = UpperZoneCoefficients(sys, alpha, phi, g);
    } else if (deg < 180) {
      cf[deg] = BeddedZoneCoefficients(sys, alpha, phi, g);
    } else {
      cf[deg] = BottomCoefficients(sys, alpha, g);
    }
  }
  return cf;
}

std::optional<RingDeviation> CompareRing(const RingSystem& sys, float alpha, int intervals) {
  if (intervals % 180 != 0) return std::nullopt;
  FiniteGuard guard;
  const std::vector<Coefficients> cf = ClosedFormProfile(sys, alpha, guard);
  if (guard.Failed()) return std::nullopt;
  RingEquation eq;
  eq.alpha = sys.alpha;
  eq.beta = sys.beta;
  eq.intervals = intervals;
  const std::optional<RingProfile> fd = SolveRingEquation(eq);
  if (!fd) return std::nullopt;

  const int step = intervals / 180;
  double scaleM = 0, scaleN = 0, scaleMoment = 0;
  for (const Coefficients& c : cf) {
    scaleM = std::max(scaleM, std::fabs(double{c.m}));
    scaleN = std::max(scaleN, std::fabs(double{c.n}));
    scaleMoment = std::max(scaleMoment, std::fabs(double{c.n} + c.m));
  }
  if (scaleM == 0 || scaleN == 0 || scaleMoment == 0) return std::nullopt;
  RingDeviation dev;
  for (int deg = 0; deg <= 180; ++deg) {
    const int j = deg * step;
    const double dm = std::fabs(fd->w[j] - cf[deg].m) / scaleM * 100;
    const double dn = std::fabs(fd->curvature[j] - cf[deg].n) / scaleN * 100;
    const double dMoment =
        std::fabs(fd->Moment(j) + (double{cf[deg].n} + cf[deg].m)) / scaleMoment * 100;
    if (dm > dev.m) dev.m = dm, dev.angleM = deg;
    if (dn > dev.n) dev.n = dn, dev.angleN = deg;
    if (dMoment > dev.moment) dev.moment = dMoment, dev.angleMoment = deg;
  }
  return dev;
}

std::optional<RingDeviation> CheckRingAt(float alpha, float beta, int intervals,
                                         Curvature curvature) {
  const std::optional<RingSystem> sys = SolveRingAt(alpha, beta, curvature);
  if (!sys) return std::nullopt;
  return CompareRing(*sys, alpha, intervals);
}

RingCheckResult CheckTankRing(const PerCase<LoadCaseResult>& operating, Curvature curvature) {
  RingCheckResult result;
  result.elements = 2 * kRingCheckIntervals;
  result.tolerance = kRingCheckTolerancePercent;
  for (const LoadCaseRow& row : kLoadCases) {
    const LoadCaseResult* c = operating.Get(row.id);
    if (!row.operating || !c) continue;
    CaseRingCheck check;
    check.deviation = -1;
    const float alphas[] = {c->alphaF, c->alphaS, c->alphaU};
    for (int i = 0; i < 3; ++i) {
      // The same alpha as an earlier place gives the same comparison.
      if ((i > 0 && alphas[i] == alphas[0]) || (i > 1 && alphas[i] == alphas[1])) continue;
      const std::optional<RingDeviation> dev =
          CheckRingAt(alphas[i], c->pressures.beta, kRingCheckIntervals, curvature);
      if (!dev) {
        check.formed = false;
        check.alpha = alphas[i];
        break;
      }
      const double largest = dev->Largest();
      if (largest <= check.deviation) continue;
      check.alpha = alphas[i];
      check.deviation = largest;
      if (largest == dev->moment) {
        check.quantity = 'M', check.angle = dev->angleMoment;
      } else if (largest == dev->n) {
        check.quantity = 'n', check.angle = dev->angleN;
      } else {
        check.quantity = 'm', check.angle = dev->angleM;
      }
    }
    if (!check.formed) check.deviation = 0;
    result.cases[row.id] = check;
  }
  return result;
}

}  // namespace mulvorak
