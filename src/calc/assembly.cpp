// Shell and water weights, the backfill load and the section forces of ED and EZ. Each
// stored value is one formula evaluated in double, factors in the order of the equations,
// and rounded to float once.
#include "calc/assembly.hpp"

#include "calc/checked.hpp"
#include "calc/constants.hpp"

namespace mulvorak {

namespace {

AssemblyResult Assembly(const WorkingValues& in, FiniteGuard& g) {
  AssemblyResult a;
  const double r = in.rI, t = in.tEffI, pP = in.pP;

  a.gT = g.Store(double{in.gammaSt} * 2 * kPi * r * t);

  if (in.jnSandbett == 1) {
    a.gW = g.Store(double{in.gammaW} * kPi * (r * r));
    // G = G-T + G-W enters every equation as one term; a test vacuum (p-P < 0) lowers the
    // normal forces through r * p-P.
    const double w = double{a.gT} + double{a.gW};
    SectionForceSet ed;
    ed.mF = g.Store(w * 0.0632 * r);         // 27
    ed.nF = g.Store(w * 0.2047 + r * pP);    // 28
    ed.mS = g.Store(w * 0.0911 * r);         // 29
    ed.nS = g.Store(w * -0.4041 + r * pP);   // 30
    ed.mU = g.Store(w * -0.077 * r);         // 31, min-M-U
    ed.zugehNU = g.Store(w * -0.3091 + r * pP);  // 32
    a.ed = ed;
  }

  a.qE = g.Store(double{in.lambdaEinbau} * in.gammaBHin * 0.5 * kPi * (r * r));

  const double gT = a.gT, qE = a.qE;
  a.ez.mF = g.Store((gT * 0.0452 - qE * 0.0947) * r);    // 34
  a.ez.nF = g.Store(gT * 0.161 - qE * 0.5);              // 35
  a.ez.mS = g.Store((gT * 0.0418 - qE * 0.0947) * r);    // 36
  a.ez.nS = g.Store(gT * -0.479 - qE * 0.5);             // 37
  a.ez.mU = g.Store((gT * -0.0474 + qE * 0.087) * r);    // 38, max-M-U
  a.ez.zugehNU = g.Store(gT * -0.25 - qE * 0.318);       // 39
  return a;
}

}  // namespace

StageOutcome<AssemblyResult> ComputeAssembly(const WorkingValues& in) {
  return Guarded([&](FiniteGuard& g) { return Assembly(in, g); });
}

}  // namespace mulvorak
