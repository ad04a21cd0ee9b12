// Allowable stresses in the order 42, 44, 46 (membrane), 43, 45, 47 (membrane plus bending,
// 1.5 times the membrane limit of the same level), then A-Tank and W-Tank.
#include "calc/allowable.hpp"

#include "calc/checked.hpp"

namespace mulvorak {

namespace {

AllowableResult Allowable(const WorkingValues& in, FiniteGuard& g) {
  AllowableResult a;
  const double fy = in.fYkI, t = in.tEffI;
  a.zulSigmaMB = g.Store(g.Quotient(fy, in.sB));
  a.zulSigmaME = g.Store(g.Quotient(fy, in.sE));
  a.zulSigmaMP = g.Store(g.Quotient(fy, in.sP));
  a.zulSigmaMbB = g.Store(g.Quotient(fy, in.sB) * 1.5);
  a.zulSigmaMbE = g.Store(g.Quotient(fy, in.sE) * 1.5);
  a.zulSigmaMbP = g.Store(g.Quotient(fy, in.sP) * 1.5);
  a.aTank = in.tEffI;
  a.wTank = g.Store(t * t / 6);
  return a;
}

}  // namespace

StageOutcome<AllowableResult> ComputeAllowable(const WorkingValues& in) {
  return Guarded([&](FiniteGuard& g) { return Allowable(in, g); });
}

}  // namespace mulvorak
